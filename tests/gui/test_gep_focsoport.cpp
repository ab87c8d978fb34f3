/*
 * Drives the machine main-group window against a test database: the groups listed one page at a
 * time, a preselected group made current with its points in number order, a point picked or the
 * window left, and points and groups edited through the rolled-down panels. initTestCase loads the
 * delivered scripts once and sets the page limit to three. init empties both tables and inserts
 * seven groups and five points before every test, so each test starts from the same rows. Every
 * test reads what the window reported through a RecordingMessages object of its own.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "equipment/TFormGepFocsoport.h"
#include "kit/forms/ListPanel.h"
#include "kit/widgets/DBGrid.h"
#include "support/ListedValues.h"
#include "support/RecordingMessages.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using equipment::TFormGepFocsoport;
using kit::data::Dataset;

// The main groups and their points, as the template editor's picker and for editing.
class TestGepFocsoport : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Points into the module's data module; it is set in initTestCase and used by every test after
  // that.
  core::TDM* dm_ = nullptr;

  // init deletes and reinserts the groups before each test, so their keys change from test to
  // test; tests look them up by name instead of fixing numbers.
  int groupKey(const QString& name) {
    return module_.sql("select gep_focsoport_kod from gep_focsoport where nev = $1", {name})
        .value(0, 0)
        .toInt();
  }
  // The group to position on is set before the window is shown. The default empty QVariant is what
  // listsAndOrder passes.
  std::unique_ptr<TFormGepFocsoport> open(const QVariant& group = {}) {
    auto w = std::make_unique<TFormGepFocsoport>(*dm_);
    w->setPreselectedGroup(group);
    return shown(std::move(w));
  }
  // qobject_cast gives null when the panel's control for the column is not a QLineEdit; callers
  // hand the result straight to typeText or call it.
  static QLineEdit* edit(kit::forms::ListPanel& list, const char* column) {
    return qobject_cast<QLineEdit*>(list.PanelAlap->control(column));
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    // The point table is loaded after the group table, whose keys its rows carry in
    // gep_focsoportpont_gpont.
    for (const char* script : {"kaq_user.sql", "gep_focsoport.sql", "gep_focsoportpont.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    dm_->currentUser = "teszt";
    dm_->settings.limitNum = 3;  // the groups take more than one page
    module_.useDefaultColors();
  }
  // Points are deleted before groups. The five numbered groups are inserted before Daru and
  // Targonca, so with limitNum 3 the first page holds only numbered groups, and a preselected Daru
  // or Targonca has to be reached beyond it.
  void init() {
    dm_->ZConnection.execScript("delete from gep_focsoportpont; delete from gep_focsoport");
    module_.sql("insert into gep_focsoport (nev) select 'Csoport ' || i from generate_series(1, 5) i");
    module_.sql("insert into gep_focsoport (nev) values ('Daru'), ('Targonca')");
    // Points entered out of order: 1.10 must come after 1.9, 2 after 1.10.
    module_.sql(
        "insert into gep_focsoportpont (gep_focsoportpont_gpont, pont, nev, sorszamszov) select $1, n, 'Pont "
        "' || n, "
        "s from (values ('2', '02.'), ('1.10', '01.10.'), ('1', '01.'), ('1.9', '01.09.')) v(n, s)",
        {groupKey("Targonca")});
    // Daru gets a single point, '1', named 'Daru pont'. badPointNumberRefused edits this row and
    // pickMainGroupPointFunction expects its key back.
    module_.sql(
        "insert into gep_focsoportpont (gep_focsoportpont_gpont, pont, nev, sorszamszov) values ($1, '1', "
        "'Daru "
        "pont', '01.')",
        {groupKey("Daru")});
  }

  void listsAndOrder();
  void pickerReturnsThePointOfThePreselectedGroup();
  void leavingKeepsNoChoice();
  void pickMainGroupPointFunction();
  void pointEditedWithItsSortKey_data();
  void pointEditedWithItsSortKey();
  void badPointNumberRefused();
  void mainGroupAddedAndGuardedDelete();
#ifdef VAREKO_PICTURES
  void screenshot();
#endif
};

// With limitNum 3 only the first three groups are listed, and locate finds Csoport 2 among them.
// No group is preselected, and none of the numbered groups has points, so the points query is
// empty.
void TestGepFocsoport::listsAndOrder() {
  RecordingMessages messages;
  auto w = open();
  QCOMPARE(w->windowTitle(), QString("Gépfőcsoport és pontjainak megadása"));
  QCOMPARE(listedValues(w->groups().query(), "nev"),
           QStringList({"Csoport 1", "Csoport 2", "Csoport 3"}));  // paged
  QVERIFY(w->groups().query().locate("nev", "Csoport 2"));
  QVERIFY(w->points().query().isEmpty());
  auto& model = *w->groups().DBGrid->model();
  QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Sorszám"));
  QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Megnevezés"));
  auto& points = *w->points().DBGrid->model();
  QCOMPARE(points.headerData(0, Qt::Horizontal).toString(), QString("Sorszám"));
  QCOMPARE(points.headerData(1, Qt::Horizontal).toString(), QString("Pont leírása"));
  // The edit fields and commands are rolled up at first.
  QVERIFY(!w->rolledDown());
  QVERIFY(!w->points().PanelAlap->isVisible());
  QVERIFY(w->ButtonPick->isVisible() && w->ButtonExit->isVisible());
}

// Targonca's points come back ordered by their sort keys, not by their numbers as text. As strings
// '01.' < '01.09.' < '01.10.' < '02.', which gives 1, 1.9, 1.10, 2, although '1.10' sorts before
// '1.9' as plain text.
void TestGepFocsoport::pickerReturnsThePointOfThePreselectedGroup() {
  RecordingMessages messages;
  // Targonca is on the last page of the groups.
  auto w = open(groupKey("Targonca"));
  QCOMPARE(w->groups().query().value("nev").toString(), QString("Targonca"));
  QCOMPARE(listedValues(w->points().query(), "pont"), QStringList({"1", "1.9", "1.10", "2"}));
  // locate makes 1.10 the current point, so the pick returns that row's key. Only Targonca has a
  // point '1.10', so the lookup by pont alone matches one row.
  QVERIFY(w->points().query().locate("pont", "1.10"));
  QTest::mouseClick(w->ButtonPick, Qt::LeftButton);
  QCOMPARE(w->result(), int(QDialog::Accepted));
  QCOMPARE(w->chosenPoint(),
           std::optional<int>(module_
                                  .sql("select gep_focsoportpont_kod from gep_focsoportpont where "
                                       "pont = '1.10'")
                                  .value(0, 0)
                                  .toInt()));
}

// Exit rejects the dialog, and chosenPoint stays empty even though Daru's only point is current.
void TestGepFocsoport::leavingKeepsNoChoice() {
  RecordingMessages messages;
  auto w = open(groupKey("Daru"));
  QTest::mouseClick(w->ButtonExit, Qt::LeftButton);
  QCOMPARE(w->result(), int(QDialog::Rejected));
  QVERIFY(!w->chosenPoint());
}

void TestGepFocsoport::pickMainGroupPointFunction() {
  RecordingMessages messages;
  const int daru = groupKey("Daru");
  // pickMainGroupPoint runs the dialog modally, so the single-shot timer fires inside its event
  // loop, where the dialog is the active modal widget. A QVERIFY or QCOMPARE that fails in the
  // lambda returns from the lambda only and records the failure.
  QTimer::singleShot(0, [] {
    auto* w = qobject_cast<TFormGepFocsoport*>(QApplication::activeModalWidget());
    QVERIFY(w);
    QCOMPARE(w->groups().query().value("nev").toString(), QString("Daru"));
    w->ButtonPick->click();
  });
  const std::optional<int> chosen = equipment::pickMainGroupPoint(*dm_, daru, nullptr);
  QCOMPARE(chosen, std::optional<int>(
                       module_
                           .sql("select gep_focsoportpont_kod from gep_focsoportpont where nev = 'Daru "
                                "pont'")
                           .value(0, 0)
                           .toInt()));
  // The second round leaves with Exit, so the function returns no value. If no modal window is
  // active, the lambda does nothing and the test would wait on the dialog.
  QTimer::singleShot(0, [] {
    if (auto* w = qobject_cast<TFormGepFocsoport*>(QApplication::activeModalWidget())) w->ButtonExit->click();
  });
  QVERIFY(!equipment::pickMainGroupPoint(*dm_, daru, nullptr));
}

// The sort key pads each part to two digits and ends every part with a dot. The stored number
// drops a closing dot, and the position is the last part as a number: '1.2.10' gives '01.02.10.'
// and 10, and '1.11.' is stored as '1.11' with key '01.11.' and position 11.
void TestGepFocsoport::pointEditedWithItsSortKey_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("sortKey");
  QTest::addColumn<int>("position");
  QTest::newRow("one part") << "3"
                            << "3"
                            << "03." << 3;
  QTest::newRow("three parts") << "1.2.10"
                               << "1.2.10"
                               << "01.02.10." << 10;
  QTest::newRow("closing dot") << "1.11."
                               << "1.11"
                               << "01.11." << 11;
}

// Insert on the points grid starts a new row for the current group, Targonca; F2 in the number
// field saves it. Only the number is typed; the name is set on the dataset directly.
void TestGepFocsoport::pointEditedWithItsSortKey() {
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  QFETCH(QString, sortKey);
  QFETCH(int, position);
  RecordingMessages messages;
  auto w = open(groupKey("Targonca"));
  QTest::mouseClick(w->ButtonRollDown, Qt::LeftButton);
  QVERIFY(w->points().PanelAlap->isVisible());
  w->points().DBGrid->setFocus();
  QTest::keyClick(w->points().DBGrid, Qt::Key_Insert);
  QVERIFY(w->points().query().isEditing());
  typeText(edit(w->points(), "pont"), typed);
  w->points().query().setValue("nev", "Új pont");
  QTest::keyClick(edit(w->points(), "pont"), Qt::Key_F2);
  // An empty message list means the typed number was accepted and saved.
  QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
  const auto row = module_.sql(
      "select pont, sorszamszov, sorszam, gep_focsoportpont_gpont from gep_focsoportpont where nev "
      "= 'Új pont'");
  QCOMPARE(row.rowCount(), 1);
  QCOMPARE(row.value(0, 0).toString(), stored);
  QCOMPARE(row.value(0, 1).toString(), sortKey);
  QCOMPARE(row.value(0, 2).toInt(), position);
  QCOMPARE(row.value(0, 3).toInt(), groupKey("Targonca"));
  // Listed in the order of the numbers.
  const QStringList order = listedValues(w->points().query(), "sorszamszov");
  QStringList sorted = order;
  sorted.sort();
  QCOMPARE(order, sorted);
  QVERIFY(order.contains(sortKey));
}

void TestGepFocsoport::badPointNumberRefused() {
  RecordingMessages messages;
  auto w = open(groupKey("Daru"));
  w->rollDown();
  w->points().DBGrid->setFocus();
  // Return on the grid edits the current point, Daru's only one, '1'. selectAll makes the typing
  // replace that number instead of appending to it.
  QTest::keyClick(w->points().DBGrid, Qt::Key_Return);
  QVERIFY(w->points().query().isEditing());
  edit(w->points(), "pont")->selectAll();
  typeText(edit(w->points(), "pont"), "1.a");
  QTest::keyClick(edit(w->points(), "pont"), Qt::Key_F2);
  QCOMPARE(messages.texts(), QStringList{TFormGepFocsoport::badNumberMessage()});
  // Nothing lost: still in editing with what was typed; the stored row unchanged.
  QVERIFY(w->points().query().isEditing());
  QCOMPARE(edit(w->points(), "pont")->text(), QString("1.a"));
  QCOMPARE(module_.sql("select pont from gep_focsoportpont where nev = 'Daru pont'").value(0, 0).toString(),
           QString("1"));
}

// Daru has one point, so Delete on the groups grid is refused with the message and the row stays.
// Insert and F2 then add a group, which becomes current with an empty points list.
void TestGepFocsoport::mainGroupAddedAndGuardedDelete() {
  RecordingMessages messages;
  auto w = open(groupKey("Daru"));
  w->rollDown();
  // A group with points is not deleted.
  w->groups().DBGrid->setFocus();
  QTest::keyClick(w->groups().DBGrid, Qt::Key_Delete);
  QCOMPARE(messages.texts(),
           QStringList{"A főcsoporthoz még tartoznak pontok! A törlés nem hajtható végre!"});
  QCOMPARE(module_.sql("select count(*) from gep_focsoport where nev = 'Daru'").value(0, 0).toInt(), 1);
  // A new group, typed and saved.
  QTest::keyClick(w->groups().DBGrid, Qt::Key_Insert);
  typeText(edit(w->groups(), "nev"), "Emelőgép");
  QTest::keyClick(edit(w->groups(), "nev"), Qt::Key_F2);
  QCOMPARE(module_.sql("select count(*) from gep_focsoport where nev = 'Emelőgép'").value(0, 0).toInt(), 1);
  // Its points list is empty and new points go to it.
  QCOMPARE(w->groups().query().value("nev").toString(), QString("Emelőgép"));
  QVERIFY(w->points().query().isEmpty());
}

#ifdef VAREKO_PICTURES
// A picture of the window (for the documentation).
void TestGepFocsoport::screenshot() {
  // Built only with VAREKO_PICTURES. The short wait gives the resized, rolled-down window time to
  // lay out before it is grabbed to a PNG in the screens folder.
  const QString folder = screensFolder();
  RecordingMessages messages;
  auto w = open(groupKey("Targonca"));
  w->rollDown();
  w->resize(1040, 700);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGepFocsoport.png"));
}
#endif

QTEST_MAIN(TestGepFocsoport)
#include "test_gep_focsoport.moc"
