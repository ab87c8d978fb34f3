/*
 * Drives the signatory maintenance window with simulated keys and clicks against a live test
 * database. It checks the one-list conventions and the picking mode. Each slot opens a fresh
 * window and reads results back in three ways: through the window's query dataset, through its
 * widgets and through direct SQL counts. initTestCase builds the schema, a test user holding the
 * signatory right and a 50-row page size once. init empties alairas, resets the settings.limit
 * flag and restores the right before every slot, so no slot depends on rows or switches left by
 * another. RecordingMessages captures message boxes and can preset their answers.
 */
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/PagingBar.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"
#include "maintenance/TFormAlairas.h"
#include "support/RecordingMessages.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using maintenance::TFormAlairas;

namespace {
// Expected text of the pending-edit warning; every command refused over an unsaved edit must show
// exactly this.
const QString kPending = QStringLiteral("Az adatok még szerkesztés alatt vannak. Először rögzítsük!");
}

// The signatory window driven with keys against a real database: the conventions of the
// one-list template (new, save, delete, undo, required fields, pending edits, search, paging)
// and the picking mode.
class TestAlairas : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_, which owns the data module; stays null until initTestCase has started
  // it.
  core::TDM* dm_ = nullptr;

  // Runs the statement and reads the first column of the first row as an int, so it is meant for
  // count(*) queries.
  int count(const QString& sql, const QVariantList& params = {}) {
    return dm_->ZConnection.exec(sql, params).value(0, 0).toInt();
  }
  // Inserts n rows in one server-side statement. Names are zero-padded to six digits so
  // alphabetical order equals numeric order; for n = 120 they run from 000001 to 000120, and
  // paging relies on page 3 starting at 000101.
  void addSignatories(int n) {
    dm_->ZConnection.exec(
        "insert into alairas (nev, beosztas) select 'Aláíró ' || lpad(i::text, 6, '0'), 'B-' || i "
        "from generate_series(1, $1) i",
        {n});
  }
  std::unique_ptr<TFormAlairas> open() { return shown(std::make_unique<TFormAlairas>(*dm_)); }
  // The edit panel's control for the column, cast to QLineEdit; the cast yields null if that
  // control is some other widget.
  QLineEdit* field(TFormAlairas& w, const char* column) {
    return qobject_cast<QLineEdit*>(w.editPanel()->control(column));
  }
  // Closing ZQueryUser makes the next permission check fetch the user row again, so the changed
  // u_alairas takes effect without reopening the window.
  void setRight(bool alairas) {
    dm_->ZConnection.exec("update kaq_user set u_alairas = $1 where felhasznalo = 'Teszt'", {alairas});
    dm_->ZQueryUser().close();
  }

 private slots:
  // Scripts run before readCatalogue so the catalogue sees the created tables. The stamp checks
  // later expect c_userid and m_userid to equal the currentUser value set here.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    module_.runDeliveredScript("kaq_user.sql");
    module_.runDeliveredScript("alairas.sql");
    dm_->readCatalogue();
    dm_->ZConnection.exec(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser, u_alairas) values ('Teszt', 'x', 'Teszt "
        "Elek', "
        "false, true)");
    dm_->currentUser = "teszt";
    // Page size for paging: 120 rows give pages of 50, 50 and 20.
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
  }
  // pagingSwitch changes settings.limit and the change persists across windows, so it is reset
  // here along with the table and the right.
  void init() {
    dm_->ZConnection.exec("delete from alairas");
    dm_->settings.limit = false;
    setRight(true);
  }

  // Qt Test runs these private slots in declaration order, calling init before each one.
  void insertAndSaveWithKeys();
  void deleteAsksFirst();
  void escapeReturnsUndoesThenCloses();
  void commandsDuringAnEditAreRefused();
  void rejectedSaveKeepsTheRow();
  void printNeedsRowsAndNoEdit();
  void searchAsYouType();
  void paging();
  void pagingSwitch();
  void openingCostsFixedRoundTrips();
  void pickingReturnsTheChosenRow();
  void pickingCancelledLeavesTheCaller();
  void rollDownNeedsTheRight();
  void signatoryAddedWhilePickingIsOffered();
#ifdef VAREKO_PICTURES
  void screenshot();
#endif
};

// Insert puts the dataset in Insert state, enables Post and disables New. F2 on an empty name is
// refused with the required-field warning, and the row stays in Insert. Enter moves focus from one
// field to the next, and a valid F2 returns to Browse with focus on the grid.
void TestAlairas::insertAndSaveWithKeys() {
  RecordingMessages messages;
  auto w = open();
  QCOMPARE(w->windowTitle(), QString("Aláírások"));
  QVERIFY(!w->ButtonPost->isEnabled());
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  QCOMPARE(w->query().state(), Dataset::State::Insert);
  QVERIFY(w->ButtonPost->isEnabled());
  QVERIFY(!w->ButtonNew->isEnabled());
  QCOMPARE(QApplication::focusWidget(), field(*w, "nev"));

  QTest::keyClick(field(*w, "nev"), Qt::Key_F2);  // empty name
  QCOMPARE(messages.texts(), QStringList{"A(z) Név nem maradhat üresen!"});
  QCOMPARE(messages.shown().last().title, QString("Figyelmeztetés a felhasználónak"));
  QCOMPARE(w->query().state(), Dataset::State::Insert);

  typeText(field(*w, "nev"), "Kovács Péter");
  QTest::keyClick(field(*w, "nev"), Qt::Key_Return);  // Enter moves to the next field
  QCOMPARE(QApplication::focusWidget(), field(*w, "beosztas"));
  typeText(field(*w, "beosztas"), "MV-123/2024");
  QTest::keyClick(field(*w, "beosztas"), Qt::Key_F2);
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QCOMPARE(QApplication::focusWidget(), w->DBGrid);
  // The new row carries the creation stamps (user and date) and no modification user yet.
  QCOMPARE(count("select count(*) from alairas where nev = 'Kovács Péter' and beosztas = 'MV-123/2024' and "
                 "c_userid = 'teszt' and c_date is not null and m_userid is null"),
           1);
  // The row counter of the paging bar follows the save.
  QCOMPARE(w->Panel_SzuresSav->Label_maxlines->text(), QString("1"));

  // Enter in the list edits the row; the change stamps the m_ columns.
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  QCOMPARE(w->query().state(), Dataset::State::Edit);
  field(*w, "nev")->selectAll();
  typeText(field(*w, "nev"), "Kovács Péterné");
  QTest::keyClick(field(*w, "nev"), Qt::Key_F2);
  QCOMPARE(count("select count(*) from alairas where nev = 'Kovács Péterné' and m_userid = 'teszt'"), 1);
  // Only the empty-name warning was shown over the whole slot, so neither save raised a message.
  QCOMPARE(messages.shown().size(), 1);
}

// The first Delete is answered no and must leave both rows. The second, answered yes, must update
// the database, the dataset and the counter.
void TestAlairas::deleteAsksFirst() {
  addSignatories(2);
  RecordingMessages messages;
  auto w = open();
  messages.answer(false);
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(messages.texts(), QStringList{"Végrehajtható a törlés?"});
  QVERIFY(messages.shown().last().question);
  QCOMPARE(count("select count(*) from alairas"), 2);
  messages.answer(true);
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(count("select count(*) from alairas"), 1);
  QCOMPARE(w->query().recordCount(), 1);
  QCOMPARE(w->Panel_SzuresSav->Label_maxlines->text(), QString("1"));
}

// Escape works in three steps. From a field it only returns focus to the list, keeping the edit.
// From the list with an edit pending it cancels the edit. From the list in Browse it closes the
// window. Nothing typed reaches the table.
void TestAlairas::escapeReturnsUndoesThenCloses() {
  addSignatories(1);
  auto w = open();
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  typeText(field(*w, "nev"), " módosítva");
  QTest::keyClick(field(*w, "nev"), Qt::Key_Escape);  // from an edit: back to the list, edit kept
  QCOMPARE(QApplication::focusWidget(), w->DBGrid);
  QCOMPARE(w->query().state(), Dataset::State::Edit);
  QVERIFY(w->isVisible());
  QTest::keyClick(w->DBGrid, Qt::Key_Escape);  // from the list: the edit is undone
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QCOMPARE(w->query().text("nev"), QString("Aláíró 000001"));
  QVERIFY(w->isVisible());
  QTest::keyClick(w->DBGrid, Qt::Key_Escape);  // then the window closes
  QVERIFY(!w->isVisible());
  QCOMPARE(count("select count(*) from alairas where nev like '%módosítva'"), 0);
}

// Opens an edit and makes it dirty. end(false) moves the cursor to the end without selecting, so
// the typed X is appended. The grid then gets focus so the keys go to the list.
void TestAlairas::commandsDuringAnEditAreRefused() {
  addSignatories(3);
  RecordingMessages messages;
  auto w = open();
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  field(*w, "nev")->end(false);
  typeText(field(*w, "nev"), "X");
  w->DBGrid->setFocus();
  // Five routes out of an edit: new, delete, move, refresh and page change. Each must be refused
  // with the pending warning, leaving state, current row and typed text unchanged.
  for (auto command : {std::function<void()>([&] { QTest::keyClick(w->DBGrid, Qt::Key_Insert); }),
                       std::function<void()>([&] { QTest::keyClick(w->DBGrid, Qt::Key_Delete); }),
                       std::function<void()>([&] { QTest::keyClick(w->DBGrid, Qt::Key_Down); }),
                       std::function<void()>([&] { w->commandRefresh(); }),
                       std::function<void()>([&] { w->Panel_SzuresSav->goToPage(2); })}) {
    // Cleared per command so each comparison sees only that command's message.
    messages.clear();
    command();
    QCOMPARE(messages.texts(), QStringList{kPending});
    // This title ends in an exclamation mark, unlike the required-field warning's; both are
    // compared exactly.
    QCOMPARE(messages.shown().last().title, QString("Figyelmeztetés a felhasználónak!"));
    QCOMPARE(w->query().state(), Dataset::State::Edit);
    QCOMPARE(w->query().currentRow(), 0);
    QCOMPARE(w->query().text("nev"), QString("Aláíró 000001X"));
  }
}

// A check constraint makes the server reject the insert. The error shown must name the constraint,
// and the row must stay in Insert with its text. Once the constraint is dropped, the same F2
// saves.
void TestAlairas::rejectedSaveKeepsTheRow() {
  dm_->ZConnection.exec("alter table alairas add constraint alairas_tiltott check (nev <> 'Tiltott Név')");
  RecordingMessages messages;
  auto w = open();
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  typeText(field(*w, "nev"), "Tiltott Név");
  QTest::keyClick(field(*w, "nev"), Qt::Key_F2);
  QCOMPARE(messages.shown().size(), 1);
  QVERIFY2(messages.texts().first().contains("alairas_tiltott"), qPrintable(messages.texts().first()));
  QCOMPARE(w->query().state(), Dataset::State::Insert);
  QCOMPARE(field(*w, "nev")->text(), QString("Tiltott Név"));
  dm_->ZConnection.exec("alter table alairas drop constraint alairas_tiltott");
  QTest::keyClick(field(*w, "nev"), Qt::Key_F2);
  QCOMPARE(count("select count(*) from alairas where nev = 'Tiltott Név'"), 1);

  // Text longer than its column cannot be typed.
  QCOMPARE(qobject_cast<kit::ui::DBEdit*>(field(*w, "nev"))->maxCharacters(), 100);
}

// onPrint is replaced with a counter, so F5 is observed without printing. On an empty list F5 does
// nothing and shows nothing.
void TestAlairas::printNeedsRowsAndNoEdit() {
  RecordingMessages messages;
  auto w = open();
  int printed = 0;
  w->list().onPrint = [&] { ++printed; };
  QTest::keyClick(w->DBGrid, Qt::Key_F5);  // an empty list prints nothing
  QCOMPARE(printed, 0);
  addSignatories(1);
  // Rows inserted after opening are not in the dataset until a refresh.
  w->commandRefresh();
  QTest::keyClick(w->DBGrid, Qt::Key_F5);
  QCOMPARE(printed, 1);
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  field(*w, "nev")->end(false);
  typeText(field(*w, "nev"), "x");
  w->DBGrid->setFocus();
  QTest::keyClick(w->DBGrid, Qt::Key_F5);  // nor over a pending edit
  QCOMPARE(printed, 1);
  QCOMPARE(messages.texts(), QStringList{kPending});
}

// A letter typed into the grid opens the search panel and is shown capitalised. Further typing
// matches names case-insensitively: "Kiss P" skips the first Kiss. Escape hides the panel again.
void TestAlairas::searchAsYouType() {
  dm_->ZConnection.exec("insert into alairas (nev) values ('Kiss Anna'), ('Kiss Péter'), ('Nagy Béla')");
  auto w = open();
  QVERIFY(w->PanelFind->isHidden());
  typeText(w->DBGrid, "k");  // a letter typed into the list opens the search field
  QVERIFY(w->PanelFind->isVisible());
  QCOMPARE(QApplication::focusWidget(), w->EditFind);
  QCOMPARE(w->EditFind->text(), QString("K"));
  typeText(w->EditFind, "iss p");
  QCOMPARE(w->EditFind->text(), QString("Kiss P"));
  QCOMPARE(w->query().text("nev"), QString("Kiss Péter"));
  w->EditFind->clear();
  typeText(w->EditFind, " nagy ");  // a surrounding blank: the trimmed name is searched
  QCOMPARE(w->query().text("nev"), QString("Nagy Béla"));
  QTest::keyClick(w->EditFind, Qt::Key_Escape);
  QVERIFY(w->PanelFind->isHidden());
}

// 120 rows at 50 per page give 3 pages, the last holding 20. The First and Prior buttons are
// disabled on page 1; Next and Last are disabled on the last page.
void TestAlairas::paging() {
  addSignatories(120);
  auto w = open();
  auto* bar = w->Panel_SzuresSav;
  QCOMPARE(bar->Label_maxlines->text(), QString("120"));
  QCOMPARE(bar->Label_Of_Max->text(), QString("/ 3"));
  QCOMPARE(bar->Label_Of_No->text(), QString("1"));
  QCOMPARE(bar->Label_limit->text(), QString("50"));
  QCOMPARE(w->query().recordCount(), 50);
  QVERIFY(!bar->SpeedButton_Of_First->isEnabled());
  QVERIFY(!bar->SpeedButton_Of_Prior->isEnabled());
  QVERIFY(bar->SpeedButton_Of_Next->isEnabled());
  bar->SpeedButton_Of_Last->click();
  QCOMPARE(bar->Label_Of_No->text(), QString("3"));
  QCOMPARE(w->query().recordCount(), 20);
  QVERIFY(!bar->SpeedButton_Of_Next->isEnabled());
  QVERIFY(!bar->SpeedButton_Of_Last->isEnabled());
  QVERIFY(bar->SpeedButton_Of_Prior->isEnabled());
  // A name on another page is not found.
  typeText(w->DBGrid, "Aláíró 000010");
  QCOMPARE(w->query().text("nev"), QString("Aláíró 000101"));
  bar->SpeedButton_Of_Prior->click();
  // Moving back a page makes its first row (000051) current.
  QCOMPARE(w->query().text("nev"), QString("Aláíró 000051"));
}

// Turning the limit off asks for confirmation first. A no keeps the 50-row page. A yes loads all
// 120 rows, hides the off button and the offset panel, and shows the on button.
void TestAlairas::pagingSwitch() {
  addSignatories(120);
  RecordingMessages messages;
  auto w = open();
  auto* bar = w->Panel_SzuresSav;
  messages.answer(false);
  bar->ButtonLimitOff->click();
  QCOMPARE(messages.shown().last().title, QString("Limit felügyelés"));
  QVERIFY(messages.texts().last().startsWith(
      "A sorlimit kikapcsolása a teljes tétellista megjelenítését eredményezi."));
  QCOMPARE(w->query().recordCount(), 50);
  messages.answer(true);
  bar->ButtonLimitOff->click();
  QCOMPARE(w->query().recordCount(), 120);
  QVERIFY(bar->ButtonLimitOff->isHidden());
  QVERIFY(bar->Panel_offset->isHidden());
  QVERIFY(!bar->ButtonLimitOn->isHidden());
  w->close();
  // The flag holds for the next window opened.
  auto next = open();
  QCOMPARE(next->query().recordCount(), 120);
  QVERIFY(next->Panel_SzuresSav->Panel_offset->isHidden());
  next->Panel_SzuresSav->ButtonLimitOn->click();
  QCOMPARE(next->query().recordCount(), 50);
  QVERIFY(!next->Panel_SzuresSav->Panel_offset->isHidden());
}

// With 100000 rows, any per-row fetch would show up in the round-trip count. Closing ZQueryUser
// first makes the user row part of the count, and the count is reset so only the opening is
// measured.
void TestAlairas::openingCostsFixedRoundTrips() {
  addSignatories(100000);
  dm_->ZQueryUser().close();
  dm_->ZConnection.resetRoundTrips();
  auto w = open();
  // The user row, the row count and one page.
  QCOMPARE(dm_->ZConnection.roundTrips(), 3);
  // The label shows the full total although only one page is fetched.
  QCOMPARE(w->Panel_SzuresSav->Label_maxlines->text(), QString("100000"));
  QCOMPARE(w->query().recordCount(), 50);
}

// Picking mode is set before show. The pick panel is visible, while editing and navigation are
// hidden. Pick returns the current row's name and position and accepts the dialog.
void TestAlairas::pickingReturnsTheChosenRow() {
  dm_->ZConnection.exec(
      "insert into alairas (nev, beosztas) values ('Szabó Éva', 'Bizonyítvány 7'), ('Tóth Ádám', 'Vezető')");
  auto w = std::make_unique<TFormAlairas>(*dm_);
  w->setPickingMode(true);
  w->show();
  QVERIFY(w->PanelPick->isVisible());
  QVERIFY(w->editPanel()->isHidden());
  QVERIFY(w->DBNavPanel->isHidden());
  w->query().locate("nev", "Tóth Ádám");
  w->ButtonPick->click();
  QVERIFY(!w->cancelled());
  QCOMPARE(w->chosenName(), QString("Tóth Ádám"));
  QCOMPARE(w->chosenPosition(), QString("Vezető"));
  QCOMPARE(w->result(), int(QDialog::Accepted));
}

// pickSignatory runs the window modally, so a zero-delay timer queued before the call fires inside
// the modal loop. It then presses a button on the active modal window.
void TestAlairas::pickingCancelledLeavesTheCaller() {
  dm_->ZConnection.exec("insert into alairas (nev, beosztas) values ('Szabó Éva', 'Bizonyítvány 7')");
  QString callerName = "Előző vizsgáló";
  QTimer::singleShot(0, [] {
    auto* w = qobject_cast<TFormAlairas*>(QApplication::activeModalWidget());
    QVERIFY(w);
    w->ButtonExit->click();
  });
  const auto choice = maintenance::pickSignatory(*dm_);
  QVERIFY(choice.cancelled);
  // Mirrors a caller that overwrites its value only when the choice was not cancelled.
  if (!choice.cancelled) callerName = choice.name;
  QCOMPARE(callerName, QString("Előző vizsgáló"));

  // With a single row, Pick returns that row without any locate.
  QTimer::singleShot(0, [] {
    auto* w = qobject_cast<TFormAlairas*>(QApplication::activeModalWidget());
    QVERIFY(w);
    w->ButtonPick->click();
  });
  const auto picked = maintenance::pickSignatory(*dm_);
  QVERIFY(!picked.cancelled);
  QCOMPARE(picked.name, QString("Szabó Éva"));
  QCOMPARE(picked.position, QString("Bizonyítvány 7"));
}

// Without the right, RollDown leaves the edit panel hidden. setRight closes the user query, so the
// next click reads the granted right. Then RollDown shows editing and navigation, and RollUp hides
// them again.
void TestAlairas::rollDownNeedsTheRight() {
  setRight(false);
  auto w = std::make_unique<TFormAlairas>(*dm_);
  w->setPickingMode(true);
  w->show();
  w->ButtonRollDown->click();
  QVERIFY(w->editPanel()->isHidden());
  setRight(true);
  w->ButtonRollDown->click();
  QVERIFY(w->editPanel()->isVisible());
  QVERIFY(w->DBNavPanel->isVisible());
  w->ButtonRollUp->click();
  QVERIFY(w->editPanel()->isHidden());
}

// The window is made active and waited for so the typed text reaches the edit fields. A row added
// through RollDown must appear in the picking list and be pickable after RollUp.
void TestAlairas::signatoryAddedWhilePickingIsOffered() {
  auto w = std::make_unique<TFormAlairas>(*dm_);
  w->setPickingMode(true);
  w->show();
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  w->ButtonRollDown->click();
  w->ButtonNew->click();
  typeText(field(*w, "nev"), "Új Aláíró");
  typeText(field(*w, "beosztas"), "Munkavédelmi előadó");
  w->ButtonPost->click();
  QCOMPARE(w->query().recordCount(), 1);
  w->ButtonRollUp->click();
  w->ButtonPick->click();
  QCOMPARE(w->chosenName(), QString("Új Aláíró"));
  QCOMPARE(w->chosenPosition(), QString("Munkavédelmi előadó"));
}

#ifdef VAREKO_PICTURES
// Writes the window's picture (for the documentation).
void TestAlairas::screenshot() {
  // Built only with VAREKO_PICTURES. The window is resized to a fixed size and given a short wait
  // to lay out before the grab is saved.
  const QString folder = screensFolder();
  dm_->ZConnection.exec(
      "insert into alairas (nev, beosztas) values ('Kovács Péter', 'MV-123/2024 munkavédelmi technikus'), "
      "('Szabó Éva', 'Munkavédelmi szakmérnök'), ('Tóth Ádám', 'Ügyvezető'), ('Nagy Béla', 'Üzemvezető'), "
      "('Kiss Anna', 'Foglalkozás-egészségügyi orvos'), ('Horváth Győző', 'Tűzvédelmi előadó')");
  auto w = open();
  w->resize(1100, 700);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormAlairas.png"));
}
#endif

// Builds the application object and runs the slots. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestAlairas)
#include "test_alairas.moc"
