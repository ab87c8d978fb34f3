/*
 * Tests the data-bound controls and the pick-from-list dialog against a live database reached
 * through TestDataModule. initTestCase starts the module once. Before every test, init rebuilds
 * the proba and lista tables and opens two Datasets: target_ over proba's single row and list_
 * over lista sorted by nev. Each test drives a widget with key clicks, focus moves, wheel events
 * or emitted signals. It then checks three things: what the widget shows, the dataset's state, and
 * what stored() reads back from the table. selector() builds the TDBSelectData that copies a nev
 * from list_ into target_'s vizsgalo.
 */
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/EditPanel.h"
#include "kit/forms/ListPanel.h"
#include "kit/forms/TDBSelectData.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBDateEdit.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"
#include "support/RecordingMessages.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using kit::forms::TDBSelectData;
using namespace kit::ui;

// The data-bound controls and the pick-from-list dialog against a real database.
class TestControls : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ in initTestCase and not owned here; every test reaches the connection
  // through it.
  core::TDM* dm_ = nullptr;
  // Replaced in init before each test, which destroys the previous datasets, so nothing may keep
  // pointers to them across tests.
  std::unique_ptr<Dataset> target_, list_;

  // A pick-from-list of the names of `lista` into proba.vizsgalo.
  std::unique_ptr<TDBSelectData> selector() {
    // The returned object holds raw pointers to list_ and target_, so it must be dropped before
    // the next init replaces them.
    auto select = std::make_unique<TDBSelectData>();
    select->ListSource = list_.get();
    // The chained assignment sets both ListField and KeyField to nev, so the picked row is written
    // and found by the same column.
    select->ListField = select->KeyField = "nev";
    select->DataSource = target_.get();
    select->DataField = "vizsgalo";
    return select;
  }

  // Queries the table directly rather than target_, so it shows what was really saved. proba has
  // one row, so cell (0, 0) is that row's value. The column name is spliced into the SQL, so only
  // literal column names are passed.
  QVariant stored(const char* column) {
    return dm_->ZConnection.exec(QString("select %1 from proba").arg(column)).value(0, 0);
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    // The data module must be running before dm_ can be taken from it.
    module_.start();
    dm_ = module_.dm.get();
  }
  void init() {
    // Dropping and recreating both tables gives each test the same starting data. It also undoes
    // columns added by a test, such as kesz. The column lengths matter: vizsgalo varchar(60) is
    // checked as the edit's limit, and besorolas varchar(12) is the column that cuts a combo text.
    dm_->ZConnection.execScript(R"(
      drop table if exists proba; drop table if exists lista;
      create table proba (proba_kod serial primary key, vizsgalo varchar(60), datum date, kategoria varchar(1),
                          besorolas varchar(12));
      create table lista (lista_kod serial primary key, nev varchar(60), adat varchar(1));
      insert into proba (vizsgalo, datum) values (null, '2024-05-07');
      insert into lista (nev, adat) values ('Kovács Péter', '0'), ('Kiss Anna', '1'), ('Nagy Béla', '0');
    )");
    // Opened only after the script runs, so the dataset sees the fresh tables and the single proba
    // row.
    target_ = std::make_unique<Dataset>(dm_->ZConnection);
    target_->setSql("select *\nfrom proba");
    target_->open();
    list_ = std::make_unique<Dataset>(dm_->ZConnection);
    // The order by nev makes Kiss Anna row 0, Kovács Péter row 1 and Nagy Béla row 2. Several
    // tests rely on those row numbers.
    list_->setSql("select *\nfrom lista\norder by nev");
    list_->open();
  }

  void maskConversion_data();
  void maskConversion();
  void emptyMaskedFieldShowsNothing_data();
  void emptyMaskedFieldShowsNothing();
  void dateDeleteEmptiesTheSavedRowAtOnce();
  void dateDeleteOnANewRowWaits();
  void comboStoresTextOrPosition();
  void editTakesTheColumnLengthAndCaptionName();
  void nameFieldIsTidiedWhenLeft();
  void enterPassesOverReadOnlyFields();
  void readOnlyChoicesRefuseChanges();
  void wheelMovesOneRow();
  void gridColumnsKeepTheirTitles_data();
  void gridColumnsKeepTheirTitles();
  void pickWritesAndSaves_data();
  void pickWritesAndSaves();
  void pickIntoARowBeingEditedDoesNotSave();
  void paintedRowsCannotBeForced();
  void findModes();
  void dialogAutoCompletesAndCancels();
};

// Each row maps a display mask to the Qt input mask it should become. Per the data, 9 becomes 0, 0
// becomes 9, L becomes A, and ";_" is appended. A mask that already carries ";1;_" ends with just
// ";_".
void TestControls::maskConversion_data() {
  QTest::addColumn<QString>("mask");
  QTest::addColumn<QString>("inputMask");
  QTest::newRow("telephone") << "(99)999-99-99"
                             << "(00)000-00-00;_";
  QTest::newRow("tax number") << "99999999-9-99"
                              << "00000000-0-00;_";
  QTest::newRow("statistical number") << "99999999-9999-999-99"
                                      << "00000000-0000-000-00;_";
  QTest::newRow("required digits and letters") << "00 LL"
                                               << "99 AA;_";
  QTest::newRow("with save flag") << "(99)999-99-99;1;_"
                                  << "(00)000-00-00;_";
}

void TestControls::maskConversion() {
  QFETCH(QString, mask);
  QFETCH(QString, inputMask);
  QCOMPARE(DBEdit::toInputMask(mask), inputMask);
}

// A masked field shows its value as stored when it is not being edited: nothing when it is
// empty, not the mask's blanks; the blanks appear while it is edited, and what is typed is
// stored exactly as with the mask always shown.
void TestControls::emptyMaskedFieldShowsNothing_data() {
  // Each row names the column, its mask, the blanks shown while editing, the keys typed, the value
  // expected in the row and the text shown after leaving.
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("mask");  // none: a date field
  QTest::addColumn<QString>("blanks");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QVariant>("stored");
  QTest::addColumn<QString>("shown");  // once left
  QTest::newRow("date") << "datum"
                        << ""
                        << "____.__.__."
                        << "20250102" << QVariant(QDate(2025, 1, 2)) << "2025.01.02.";
  QTest::newRow("postal code") << "vizsgalo"
                               << "9999"
                               << "____"
                               << "6720" << QVariant("6720") << "6720";
  // Only one digit is typed into a five-digit mask, and the row must get "4" without the trailing
  // blanks.
  QTest::newRow("count shorter than its mask") << "vizsgalo"
                                               << "99999"
                                               << "_____"
                                               << "4" << QVariant("4") << "4";
  // The mask's literal characters are stored with the digits: "301234567" becomes "(30)123-45-67".
  QTest::newRow("telephone") << "vizsgalo"
                             << "(99)999-99-99"
                             << "(__)___-__-__"
                             << "301234567" << QVariant("(30)123-45-67") << "(30)123-45-67";
  QTest::newRow("tax number") << "vizsgalo"
                              << "99999999-9-99"
                              << "________-_-__"
                              << "12345678213" << QVariant("12345678-2-13") << "12345678-2-13";
  QTest::newRow("statistical number")
      << "vizsgalo"
      << "99999999-9999-999-99"
      << "________-____-___-__"
      << "12345678123456789" << QVariant("12345678-1234-567-89") << "12345678-1234-567-89";
}

void TestControls::emptyMaskedFieldShowsNothing() {
  QFETCH(QString, column);
  QFETCH(QString, mask);
  QFETCH(QString, blanks);
  QFETCH(QString, typed);
  QFETCH(QVariant, stored);
  QFETCH(QString, shown);
  // Clears the date so the date row starts empty like vizsgalo, which init leaves null. The
  // refresh lets target_ see the change.
  dm_->ZConnection.exec("update proba set datum = null");
  target_->refresh();
  using Kind = kit::forms::FieldSpec::Kind;
  QWidget window;
  // The panel is parented to window, which deletes it. The besorolas field exists only as a place
  // to move focus to.
  auto* panel = new kit::forms::EditPanel(
      *target_,
      {{.caption = "Mező:", .column = column, .kind = mask.isEmpty() ? Kind::Date : Kind::Edit, .mask = mask},
       {.caption = "Besorolás:", .column = "besorolas"}},
      &window);
  window.show();
  window.activateWindow();
  // Focus-in and focus-out events are delivered only to an active window, and the whole test
  // depends on them.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* field = qobject_cast<QLineEdit*>(panel->control(column));
  auto* other = panel->control("besorolas");
  other->setFocus();
  QCOMPARE(field->displayText(), QString());

  // Entered and left without typing: nothing shown and the row untouched.
  field->setFocus();
  // Entering the field brings up the mask's blanks even though the value is still null.
  QCOMPARE(field->displayText(), blanks);
  other->setFocus();
  QCOMPARE(field->displayText(), QString());
  // Only entering and leaving must not put the dataset into Edit.
  QCOMPARE(target_->state(), Dataset::State::Browse);

  // Typed: stored as it always was, and shown after leaving.
  field->setFocus();
  typeText(field, typed);
  // The value reaches the dataset while typing, before the field is left.
  QCOMPARE(target_->value(column), stored);
  other->setFocus();
  QCOMPARE(field->displayText(), shown);
  // Posting and refreshing reloads the row from the database, so the second pair of checks covers
  // the saved value.
  target_->post();
  target_->refresh();
  QCOMPARE(field->displayText(), shown);
  QCOMPARE(target_->value(column), stored);

  // Edited again: the mask is back around the value.
  field->setFocus();
  // The value fills part of the mask, so length and the text without underscores are checked
  // separately. For "4" in a five-digit mask, the shown text keeps five characters and reduces to
  // "4".
  QCOMPARE(field->displayText().size(), blanks.size());
  QCOMPARE(field->displayText().remove('_'), shown);
  other->setFocus();
  QCOMPARE(target_->state(), Dataset::State::Browse);

  // Emptied in another way (a new row): shows nothing again.
  target_->append();
  QCOMPARE(field->displayText(), QString());
  target_->cancel();
}

void TestControls::dateDeleteEmptiesTheSavedRowAtOnce() {
  // The control is used without a window; key clicks go straight to the widget.
  DBDateEdit date(*target_, "datum");
  QCOMPARE(date.text(), QString("2024.05.07."));
  QCOMPARE(date.palette().color(QPalette::Base), filledDateColor());
  QTest::keyClick(&date, Qt::Key_Delete);
  // The dataset was in Browse, so Delete writes null to the database and posts at once.
  QVERIFY(stored("datum").isNull());  // in the database at once
  QCOMPARE(target_->state(), Dataset::State::Browse);
  QVERIFY(!date.isFilled());
  // The dots are removed first because an emptied control may still show separators.
  QCOMPARE(date.text().remove('.'), QString());
  QVERIFY(date.palette().color(QPalette::Base) != filledDateColor());
  // Typing a whole date writes it into the row.
  typeText(&date, "20250102");
  QCOMPARE(target_->value("datum").toDate(), QDate(2025, 1, 2));
}

void TestControls::dateDeleteOnANewRowWaits() {
  DBDateEdit date(*target_, "datum");
  // Append puts the dataset in Insert. Delete then only clears the value, and the count of 1 shows
  // no row was inserted.
  target_->append();
  target_->setValue("datum", QDate(2024, 1, 1));
  QTest::keyClick(&date, Qt::Key_Delete);
  QCOMPARE(target_->state(), Dataset::State::Insert);  // a new row is saved by its window
  QVERIFY(target_->value("datum").isNull());
  QCOMPARE(dm_->ZConnection.exec("select count(*) from proba").value(0, 0).toInt(), 1);
}

void TestControls::comboStoresTextOrPosition() {
  const QStringList categories{"0 - Nincs munkavállaló",
                               "1 - 1-9 fő munkavállaló",
                               "2 - 10-49 fő munkavállaló",
                               "3 - 50-249 fő munkavállaló",
                               "4 - 250-499 fő munkavállaló",
                               "5 - 500 vagy több munkavállaló",
                               "9 - A munkavállalók száma ismeretlen"};
  DBComboBox byPosition(*target_, "kategoria", categories, DBComboBox::Stores::Position);
  // kategoria is null in the fresh row, so nothing is selected.
  QCOMPARE(byPosition.currentIndex(), -1);
  byPosition.setCurrentIndex(6);
  // setCurrentIndex alone does not write the field; emitting activated imitates a user's choice,
  // which is what stores the value.
  emit byPosition.activated(6);
  // Position mode stores the index, so the seventh item stores "6", not its code 9.
  QCOMPARE(target_->text("kategoria"), QString("6"));  // the position, not the code
  target_->post();
  QCOMPARE(stored("kategoria").toString(), QString("6"));
  // itemFor gives -1 for a stored text that is not a valid position.
  QCOMPARE(DBComboBox::itemFor(categories, "x", DBComboBox::Stores::Position), -1);

  // Whole item texts are stored exactly, and a text cut to its column shows as its item.
  const QStringList forms{"Kft.\t", "Egyéni vállalkozó ", "Nonprofit Kft"};
  DBComboBox byText(*target_, "besorolas", forms, DBComboBox::Stores::ItemText);
  emit byText.activated(0);
  QCOMPARE(target_->text("besorolas"), QString("Kft.\t"));
  target_->post();
  QCOMPARE(stored("besorolas").toString(), QString("Kft.\t"));
  target_->edit();
  emit byText.activated(1);
  // "Egyéni vállalkozó " is cut to twelve characters, giving "Egyéni válla".
  QCOMPARE(target_->text("besorolas"), QString("Egyéni válla"));  // cut to varchar(12)
  target_->post();
  // The index is reset before refreshing, so only the reload from the stored cut text can select
  // item 1 again.
  byText.setCurrentIndex(-1);
  target_->refresh();
  QCOMPARE(byText.currentIndex(), 1);

  // A stored text that is no longer a choice (renamed or deleted in its list) is shown as it
  // is, for its row only; the choices stay the list's.
  const auto choices = [](const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
  };
  target_->edit();
  // "Bt." is no item; after posting it is shown and added as an extra choice for this row.
  target_->setValue("besorolas", "Bt.");
  target_->post();
  QCOMPARE(byText.currentText(), QString("Bt."));
  QCOMPARE(choices(byText), forms + QStringList{"Bt."});
  target_->edit();
  // Setting a listed value selects item 2 and removes the extra choice, without posting.
  target_->setValue("besorolas", "Nonprofit Kft");
  QCOMPARE(byText.currentIndex(), 2);
  QCOMPARE(choices(byText), forms);
  // Cancel brings back the stored "Bt.". setItems replaces the list, and the stored text is
  // appended again after the new items.
  target_->cancel();
  byText.setItems({"Zrt."});
  QCOMPARE(choices(byText), (QStringList{"Zrt.", "Bt."}));
}

void TestControls::editTakesTheColumnLengthAndCaptionName() {
  // Fields are given as designated initializers of FieldSpec; required marks vizsgalo for
  // checkRequired.
  kit::forms::EditPanel panel(
      *target_, {{.caption = "Vizsgáló neve:", .column = "vizsgalo", .required = true},
                 {.caption = "Dátum:", .column = "datum", .kind = kit::forms::FieldSpec::Kind::Date}});
  auto* edit = qobject_cast<DBEdit*>(panel.control("vizsgalo"));
  QVERIFY(edit);
  // The limit comes from the column's varchar(60), not from the spec.
  QCOMPARE(edit->maxCharacters(), 60);
  // The accessible name is the caption without its trailing colon.
  QCOMPARE(edit->accessibleName(), QString("Vizsgáló neve"));
  const auto labels = panel.findChildren<QLabel*>();
  QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [&](QLabel* l) { return l->buddy() == edit; }));
  QCOMPARE(panel.control("datum")->accessibleName(), QString("Dátum"));
  // Collects the message texts so the required-field warning can be compared.
  RecordingMessages messages;
  target_->edit();
  // In Edit with vizsgalo still null, the required check fails and reports the caption.
  QVERIFY(!panel.checkRequired());
  QCOMPARE(messages.texts(), QStringList{"A(z) Vizsgáló neve nem maradhat üresen!"});
}

void TestControls::nameFieldIsTidiedWhenLeft() {
  QWidget window;
  auto* panel = new kit::forms::EditPanel(
      *target_,
      {{.caption = "Vizsgáló:", .column = "vizsgalo", .kind = kit::forms::FieldSpec::Kind::Name},
       {.caption = "Besorolás:", .column = "besorolas"}},
      &window);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* name = qobject_cast<QLineEdit*>(panel->control("vizsgalo"));
  name->setFocus();
  // Leading and trailing spaces are trimmed, and each word is capitalized, including the part
  // after a hyphen.
  typeText(name, "  kovács-nagy péter ");
  // The tidying runs on focus-out, and the dataset gets the tidied text as well.
  panel->control("besorolas")->setFocus();  // leaving the field
  QCOMPARE(name->text(), QString("Kovács-Nagy Péter"));
  QCOMPARE(target_->text("vizsgalo"), QString("Kovács-Nagy Péter"));
}

// Enter moves on to the next field that takes typing; Tab still stops at a read-only field,
// whose value can be selected and copied there.
void TestControls::enterPassesOverReadOnlyFields() {
  // This local subclass exposes the protected focusNextChild so it can be passed as the step that
  // moves focus.
  struct Window : QWidget {
    bool next() { return focusNextChild(); }
  } window;
  using Kind = kit::forms::FieldSpec::Kind;
  dm_->ZConnection.exec("update proba set vizsgalo = 'Kiss Anna'");
  target_->refresh();
  auto* panel = new kit::forms::EditPanel(
      *target_,
      {{.caption = "Besorolás:", .column = "besorolas"},
       {.caption = "Vizsgáló:", .column = "vizsgalo", .readOnly = true},
       {.caption = "Dátum:", .column = "datum", .kind = Kind::Date, .readOnly = true},
       {.caption = "Kategória:", .column = "kategoria"}},
      &window);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QCOMPARE(panel->firstControl(), panel->control("besorolas"));
  panel->control("besorolas")->setFocus();
  // Starting at besorolas, the step skips the two read-only fields and lands on kategoria.
  kit::forms::ListPanel::focusNextField(&window, [&] { return window.next(); });
  QCOMPARE(QApplication::focusWidget(), panel->control("kategoria"));

  panel->control("besorolas")->setFocus();
  // Tab uses the normal focus chain, which still stops at the read-only vizsgalo.
  QTest::keyClick(panel->control("besorolas"), Qt::Key_Tab);
  auto* shown = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QCOMPARE(shown, panel->control("vizsgalo"));
  shown->selectAll();
  QCOMPARE(shown->selectedText(), QString("Kiss Anna"));
  // The field stays enabled and only read-only, which is why its text can be selected.
  QVERIFY(shown->isEnabled() && shown->isReadOnly());
}

// A drop-down or check box that only shows its value stays enabled and changes nothing by keys,
// clicks or the wheel.
void TestControls::readOnlyChoicesRefuseChanges() {
  // Adds a boolean column defaulting to true. Reopening target_ lets its select * pick up the new
  // column.
  dm_->ZConnection.exec("alter table proba add column kesz boolean default true");
  dm_->ZConnection.exec("update proba set kategoria = '1'");
  target_->close();
  target_->open();
  QWidget window;
  DBComboBox* combo = new DBComboBox(*target_, "kategoria", {"Első", "Második", "Harmadik"},
                                     DBComboBox::Stores::Position, false, &window);
  DBCheckBox* check = new DBCheckBox("Kész", *target_, "kesz", &window);
  setReadOnlyControl(combo);
  setReadOnlyControl(check);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(combo->isEnabled() && check->isEnabled());
  QVERIFY(isReadOnlyControl(combo) && isReadOnlyControl(check));
  combo->setFocus();
  // Each of these keys would normally change the combo: Down and End move, H would jump to
  // "Harmadik", and Space opens the list.
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_H, Qt::Key_Space}) QTest::keyClick(combo, key);
  QTest::mouseClick(combo, Qt::LeftButton);
  // A delta of -120 is one notch downward.
  QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(combo, &wheel);
  // The popup never opened, and the index is still the stored position 1.
  QVERIFY(!combo->view()->isVisible());
  QCOMPARE(combo->currentIndex(), 1);
  check->setFocus();
  QTest::keyClick(check, Qt::Key_Space);
  // Both the key and a direct click are refused, so the box stays checked as stored.
  check->click();
  QVERIFY(check->isChecked());
  // Refused changes leave the dataset in Browse.
  QCOMPARE(target_->state(), Dataset::State::Browse);
  QCOMPARE(target_->value("kategoria").toString(), QString("1"));
}

void TestControls::wheelMovesOneRow() {
  DBGrid grid(*list_, {{"nev", "Név"}});
  grid.show();
  QCOMPARE(list_->currentRow(), 0);
  // The event goes to the viewport, where a scroll area receives wheel events; -120 is one notch
  // down, 120 one notch up.
  const auto wheel = [&](int delta) {
    QWheelEvent event(QPointF(5, 5), grid.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &event);
  };
  wheel(-120);
  QCOMPARE(list_->currentRow(), 1);
  QCOMPARE(grid.currentIndex().row(), 1);
  wheel(-120);
  // lista has three rows, so the third notch down leaves the current row at 2.
  wheel(-120);  // past the last row it stays
  QCOMPARE(list_->currentRow(), 2);
  wheel(120);
  QCOMPARE(list_->currentRow(), 1);
}

void TestControls::gridColumnsKeepTheirTitles_data() {
  // The grid is resized to each width in turn, so the last row tests narrowing and then widening.
  QTest::addColumn<QList<int>>("gridWidths");  // the grid's widths, one after the other
  QTest::newRow("wide: the last column fills the rest") << QList<int>{600};
  QTest::newRow("narrow: the last column keeps its title") << QList<int>{160};
  QTest::newRow("narrow, then wide again: it stretches again") << QList<int>{160, 600};
}

// Declared widths narrower than the titles are raised to them; the last column stretches over
// the rest of the list, but never below its title's width.
void TestControls::gridColumnsKeepTheirTitles() {
  QFETCH(QList<int>, gridWidths);
  DBGrid grid(*list_, {{"nev", "Gyártási szám"}, {"adat", "A rögzítés időpontja és helye"}});
  // Both declared widths are narrower than their titles, so both must be raised.
  grid.setColumnWidths({20, 0});
  grid.show();
  QHeaderView* header = grid.horizontalHeader();
  // The titles are measured in the header font made bold.
  QFont bold = header->font();
  bold.setBold(true);
  const auto title = [&](const QString& text) { return QFontMetrics(bold).horizontalAdvance(text); };
  for (int width : gridWidths) {
    grid.resize(width, 200);
    // Lets the resize-driven layout run before the next width or the checks.
    QApplication::processEvents();
  }
  QVERIFY(header->sectionSize(0) >= title("Gyártási szám"));
  QVERIFY(header->sectionSize(1) >= title("A rögzítés időpontja és helye"));
  // The fill check applies only when the final width is 600, since a narrow grid may scroll.
  if (gridWidths.last() == 600)  // room enough: no empty strip after the last column
    QCOMPARE(header->sectionPosition(1) + header->sectionSize(1), grid.viewport()->width());
}

void TestControls::pickWritesAndSaves_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  // wfAdd puts a comma before the new name even when the column is empty.
  QTest::newRow("wfAdd into an empty column") << int(TDBSelectData::WriteMode::wfAdd) << ""
                                              << ",Kovács Péter";
  QTest::newRow("wfAdd after a value") << int(TDBSelectData::WriteMode::wfAdd) << "Nagy Béla"
                                       << "Nagy Béla,Kovács Péter";
  QTest::newRow("wfClear") << int(TDBSelectData::WriteMode::wfClear) << "Nagy Béla"
                           << "Kovács Péter";
}

void TestControls::pickWritesAndSaves() {
  QFETCH(int, mode);
  QFETCH(QString, before);
  QFETCH(QString, after);
  // nullif turns an empty "before" into null, so the empty case starts from a null column.
  dm_->ZConnection.exec("update proba set vizsgalo = nullif($1, '')", {before});
  target_->refresh();
  auto selectData = selector();
  TDBSelectData& select = *selectData;
  select.WriteField = TDBSelectData::WriteMode(mode);
  // locate moves list_'s current row, which is what chooseCurrent copies.
  QVERIFY(list_->locate("nev", "Kovács Péter"));
  // target_ is in Browse, so the choice is written and posted at once.
  QVERIFY(select.chooseCurrent());
  QCOMPARE(target_->state(), Dataset::State::Browse);  // saved at once
  QCOMPARE(stored("vizsgalo").toString(), after);
}

void TestControls::pickIntoARowBeingEditedDoesNotSave() {
  auto selectData = selector();
  TDBSelectData& select = *selectData;
  target_->edit();
  // No locate here, so the current row 0, Kiss Anna, is written. The row was already in Edit, so
  // it is left unsaved and the database still holds null.
  QVERIFY(select.chooseCurrent());
  QCOMPARE(target_->state(), Dataset::State::Edit);
  QCOMPARE(target_->text("vizsgalo"), QString("Kiss Anna"));
  QVERIFY(stored("vizsgalo").isNull());
}

void TestControls::paintedRowsCannotBeForced() {
  auto selectData = selector();
  TDBSelectData& select = *selectData;
  // The field is named in upper case while the column is adat; the row is still expected to be
  // matched.
  select.GridField = "ADAT";
  select.GridFieldValue = "1";
  QVERIFY(list_->locate("nev", "Kiss Anna"));
  // Kiss Anna's adat is '1', equal to GridFieldValue, so her row is painted.
  QVERIFY(select.isPainted(list_->currentRow()));
  QCOMPARE(TDBSelectData::paintedRowColor(), QColor(0xF1, 0x97, 0x3D));
  select.GridFieldForce = true;
  // With GridFieldForce set, a painted row cannot be chosen and nothing is written.
  QVERIFY(!select.chooseCurrent());
  QVERIFY(stored("vizsgalo").isNull());
  select.GridFieldForce = false;
  QVERIFY(select.chooseCurrent());
  QCOMPARE(stored("vizsgalo").toString(), QString("Kiss Anna"));
}

void TestControls::findModes() {
  auto selectData = selector();
  TDBSelectData& select = *selectData;
  // PartialKey matches a prefix of nev, and case counts.
  select.FindOptions = TDBSelectData::FindMode::PartialKey;
  QVERIFY(select.find("Na"));
  QCOMPARE(list_->text("nev"), QString("Nagy Béla"));
  QVERIFY(!select.find("na"));  // prefix search is case-sensitive
  select.FindOptions = TDBSelectData::FindMode::CaseInsensitive;
  // CaseInsensitive ignores case but needs the whole value, so "kiss" fails and "kiss anna" finds
  // the row.
  QVERIFY(!select.find("kiss"));  // the whole value
  QVERIFY(select.find("kiss anna"));
  QCOMPARE(list_->text("nev"), QString("Kiss Anna"));
}

void TestControls::dialogAutoCompletesAndCancels() {
  auto selectData = selector();
  TDBSelectData& select = *selectData;
  select.DialogCaption = "Vizsgáló kiválasztása";
  select.AutoComplete = true;
  // Execute blocks in the modal dialog's event loop, so the steps are queued to run inside it.
  // They find the dialog through activeModalWidget.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<kit::forms::TFormSelectData*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Vizsgáló kiválasztása"));
    typeText(dialog->EditFind, "Kov");
    QCOMPARE(dialog->EditFind->text(), QString("Kovács Péter"));
    // Autocomplete fills in the rest of the first match and selects the added part, so further
    // typing replaces it.
    QCOMPARE(dialog->EditFind->selectedText(), QString("ács Péter"));
    dialog->ButtonCancel->click();
  });
  // Cancel makes Execute return false and leaves the column null.
  QVERIFY(!select.Execute());
  QVERIFY(stored("vizsgalo").isNull());
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<kit::forms::TFormSelectData*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    typeText(dialog->EditFind, "Nagy");
    // Return accepts the completed "Nagy Béla"; the row was in Browse, so it is saved at once.
    QTest::keyClick(dialog->EditFind, Qt::Key_Return);
  });
  QVERIFY(select.Execute());
  QCOMPARE(stored("vizsgalo").toString(), QString("Nagy Béla"));
}

// QTEST_MAIN builds the application and runs the private slots in order. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
