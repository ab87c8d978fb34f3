/*
 * Tests the inspection template groups window and the picker that returns one point of a template,
 * both run against a test database. Before each test, init forgets the picker's remembered
 * position and refills five groups, three templates and their points, so no test sees what another
 * left behind. Window tests open a form through open and drive it with keys and clicks; picker
 * tests go through pick, which queues the driving lambda and then blocks in pickTemplatePoint
 * until the picker closes. RecordingMessages captures every message the windows show, so a test
 * can check their texts and answer questions.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "equipment/TFormGep_JKMinta_Pont.h"
#include "equipment/TFormJKMintaCsoport.h"
#include "kit/forms/PagingBar.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "support/ListedValues.h"
#include "support/RecordingMessages.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using equipment::PickedPoint;
using equipment::TFormGep_JKMinta_Pont;
using equipment::TFormJKMintaCsoport;
using kit::data::Dataset;

// The template groups window, and the picker that copies a point of one inspection template
// into another.
class TestJKMinta : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Set only in initTestCase, after module_.start(); open and pick both build their windows on it,
  // so neither may run before that.
  core::TDM* dm_ = nullptr;

  // Looks a template up by name, which works because init gives each template a different name.
  int templateKey(const QString& name) {
    return module_.one("select gep_minta_kod from gep_minta where nev = $1", {name}).toInt();
  }
  // A point number such as "1" occurs in more than one template, so the number is only looked up
  // within the named template's key.
  int pointKey(const QString& templateName, const QString& number) {
    return module_
        .one("select gep_mintapont_kod from gep_mintapont where gep_mintapont_tkod = $1 and ertek = $2",
             {templateKey(templateName), number})
        .toInt();
  }
  // Wraps the new window in shown() before returning it, so tests get a visible window they can
  // send keys to.
  template <class W>
  std::unique_ptr<W> open() {
    return shown(std::make_unique<W>(*dm_));
  }
  // Gathers the horizontal header titles in column order, for comparison with the expected column
  // titles.
  static QStringList headers(const QAbstractItemModel& model) {
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c) titles << model.headerData(c, Qt::Horizontal).toString();
    return titles;
  }
  // Runs `drive` on the picker once pickTemplatePoint has shown it.
  std::optional<PickedPoint> pick(std::function<void(TFormGep_JKMinta_Pont&)> drive) {
    // The zero-delay timer fires inside the modal loop that pickTemplatePoint runs, which is the
    // first moment the picker is the active modal widget; calling drive directly would find no
    // picker.
    QTimer::singleShot(0, [drive] {
      auto* w = qobject_cast<TFormGep_JKMinta_Pont*>(QApplication::activeModalWidget());
      if (!w) {
        qWarning("no picker shown");
        return;
      }
      drive(*w);
    });
    // Blocks until drive closes the picker; an empty optional means it was left without a choice.
    return equipment::pickTemplatePoint(*dm_, nullptr);
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script : {"kaq_user.sql", "gep_csoport.sql", "gep_minta.sql", "gep_mintapont.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    dm_->currentUser = "teszt";
    // With five groups and a limit of three, the groups window lists only the first three names in
    // name order.
    dm_->settings.limitNum = 3;  // the groups take more than one page
    module_.useDefaultColors();
  }
  void init() {
    // Must come before the tables are refilled, or a point remembered by an earlier test would be
    // looked for again.
    TFormGep_JKMinta_Pont::forgetPosition();
    // Points go first and templates before groups, as points refer to their template by key and
    // templates name their group.
    dm_->ZConnection.execScript("delete from gep_mintapont; delete from gep_minta; delete from gep_csoport");
    module_.sql(
        "insert into gep_csoport (nev) values ('Emelőgépek'), ('Targoncák'), ('Kéziszerszámok'), "
        "('Villamos gépek'), ('Présgépek')");
    // "Üres minta" has no group and no points; the picker tests use it as the empty template.
    module_.sql(
        "insert into gep_minta (csoport, nev, tipus) values ('Emelőgépek', 'Daru fővizsgálat', "
        "'Fővizsgálat'), ('Targoncák', 'Targonca időszakos', 'Időszakos biztonságtechnikai "
        "felülvizsgálat'), (null, 'Üres minta', null)");
    // Stored out of order: listed by the sort key, 1.10 after 1.9.
    module_.sql(
        "insert into gep_mintapont (gep_mintapont_tkod, szulo, ertek, melyseg, sorszamszov, szoveg, jogszab, "
        "jogszabnev, jogszabpont, vizsgalatm, jogszabszov, jogszabszam) select $1, s, e, m, k, 'Pont ' || e, "
        "'szabvány', 'MSZ 9721-1 Emelőgépek', e || '. pont', 'Szemrevételezés', 'Emelőgépek', 'MSZ 9721-1' "
        "from (values ('1.10', '1.10.1', 3, '01.10.01.'), ('', '2', 1, '02.'), ('1', '1.10', 2, '01.10.'), "
        "('', '1', 1, '01.'), ('1', '1.9', 2, '01.09.'), ('1.10.1', '1.10.1.1', 4, '01.10.01.01.'), "
        "('1.10.1.1', '1.10.1.1.1', 5, '01.10.01.01.01.')) v(s, e, m, k)",
        {templateKey("Daru fővizsgálat")});
    // These depth-one points fill no legal reference columns, so a picked point of this template
    // comes back with those fields empty.
    module_.sql(
        "insert into gep_mintapont (gep_mintapont_tkod, szulo, ertek, melyseg, sorszamszov, szoveg, "
        "vizsgalatm) values ($1, '', '1', 1, '01.', 'Villák állapota', 'Tapintásos'), ($1, '', '2', 1, "
        "'02.', 'Emelőlánc kopása', 'Mérőeszközös'), ($1, '', '3', 1, '03.', 'Fékek', 'Dinamikai')",
        {templateKey("Targonca időszakos")});
  }

  void groupWindowListsSavesAndFinds();
  void groupWindowRefusesAnEmptyNameAndAsksBeforeDelete();

  void pickerListsTemplatesAndTheirPoints();
  void choosingReturnsThePointsValues();
  void leavingReturnsNothing_data();
  void leavingReturnsNothing();
  void nextOpeningShowsTheLastPosition();
  void rememberedPointDeletedOrTemplateGone_data();
  void rememberedPointDeletedOrTemplateGone();
  void pointsTintedByDepth_data();
  void pointsTintedByDepth();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// ---------------------------------------------------------------- groups

void TestJKMinta::groupWindowListsSavesAndFinds() {
  // Captures any message instead of showing it, so a refusal would appear in texts() rather than
  // block the test.
  RecordingMessages messages;
  auto w = open<TFormJKMintaCsoport>();
  QCOMPARE(w->windowTitle(), QString("Gépek minta jegzőkönyvi csoportja"));
  QCOMPARE(headers(*w->DBGrid->model()), QStringList{"Csoportnév"});
  QVERIFY(w->Panel_SzuresSav);
  // Only the first page of three shows: "Targoncák" and "Villamos gépek" sort after "Présgépek".
  QCOMPARE(listedValues(w->query(), "nev"),
           (QStringList{"Emelőgépek", "Kéziszerszámok", "Présgépek"}));  // paged

  // A new group, saved with F2, takes its place in the order of names and stays current.
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  auto* name = qobject_cast<QLineEdit*>(w->editPanel()->control("nev"));
  QVERIFY(name);
  typeText(name, "Daruk");
  QTest::keyClick(name, Qt::Key_F2);
  QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QCOMPARE(w->query().text("nev"), QString("Daruk"));
  // "Daruk" sorts first and pushes "Présgépek" off the three-row page.
  QCOMPARE(listedValues(w->query(), "nev"), (QStringList{"Daruk", "Emelőgépek", "Kéziszerszámok"}));
  // The new row records the user set in initTestCase as its creator.
  QCOMPARE(module_.one("select c_userid from gep_csoport where nev = 'Daruk'"), QString("teszt"));

  // Renamed, the templates keep the name they stored.
  QVERIFY(w->query().locate("nev", "Emelőgépek"));
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  // Selecting all makes the typing replace the old name instead of extending it.
  name->selectAll();
  typeText(name, "Emelőgépek és daruk");
  QTest::keyClick(name, Qt::Key_F2);
  QCOMPARE(w->query().text("nev"), QString("Emelőgépek és daruk"));
  // The one template stored under "Emelőgépek" still carries the old group name after the rename.
  QCOMPARE(module_.one("select count(*) from gep_minta where csoport = 'Emelőgépek'"), QString("1"));

  // Typing into the list finds a group by the beginning of its name, letter case aside.
  w->DBGrid->setFocus();
  // A lower-case "k" still reaches "Kéziszerszámok", as the search ignores letter case.
  typeText(w->DBGrid, "k");
  QCOMPARE(w->query().text("nev"), QString("Kéziszerszámok"));
}

void TestJKMinta::groupWindowRefusesAnEmptyNameAndAsksBeforeDelete() {
  RecordingMessages messages;
  auto w = open<TFormJKMintaCsoport>();
  const QString before = module_.one("select count(*) from gep_csoport");

  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  auto* name = qobject_cast<QLineEdit*>(w->editPanel()->control("nev"));
  // Saves the new row with its name left empty, which the window must refuse.
  QTest::keyClick(name, Qt::Key_F2);
  QCOMPARE(messages.texts().size(), 1);
  QVERIFY2(messages.texts().first().contains("Csoport megnevezése"), qPrintable(messages.texts().first()));
  QCOMPARE(w->query().state(), Dataset::State::Insert);  // still there to be filled in
  QCOMPARE(module_.one("select count(*) from gep_csoport"), before);
  // Cancelling ends the pending insert, and clearing the messages leaves only the delete question
  // for the checks below.
  w->commandCancel();
  messages.clear();

  // Deleting asks first: no keeps the group, yes deletes it.
  QVERIFY(w->query().locate("nev", "Kéziszerszámok"));
  w->DBGrid->setFocus();
  // Sets the reply the recorded question will get, so the first Delete is answered no and the
  // second yes.
  messages.answer(false);
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(messages.texts(), QStringList{"Végrehajtható a törlés?"});
  QCOMPARE(module_.one("select count(*) from gep_csoport where nev = 'Kéziszerszámok'"), QString("1"));
  messages.answer(true);
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(module_.one("select count(*) from gep_csoport where nev = 'Kéziszerszámok'"), QString("0"));
  QVERIFY(!listedValues(w->query(), "nev").contains("Kéziszerszámok"));
}

// ---------------------------------------------------------------- point picker

void TestJKMinta::pickerListsTemplatesAndTheirPoints() {
  RecordingMessages messages;
  auto w = open<TFormGep_JKMinta_Pont>();
  QCOMPARE(w->windowTitle(), QString("Gépvizsgálati mintajegyzőkönyvek pont másolása"));
  QCOMPARE(headers(*w->DBGridMinta->model()),
           (QStringList{"Csoport", "Jegyzőkönyv neve", "Felvette", "Felvétel dátuma", "Felvétel ideje",
                        "Módosította", "Módosítás dátuma", "Módosítás ideje"}));
  QCOMPARE(headers(*w->DBGridPont->model()), (QStringList{"Sorszám", "Jegyzőkönyvi pont szövege"}));
  QCOMPARE(listedValues(w->templates(), "nev"),
           (QStringList{"Daru fővizsgálat", "Targonca időszakos", "Üres minta"}));
  // Listed by sorszamszov, where "01.09." sorts before "01.10.", so 1.9 precedes 1.10 even though
  // the rows were stored out of order.
  QCOMPARE(listedValues(w->points(), "ertek"),
           (QStringList{"1", "1.9", "1.10", "1.10.1", "1.10.1.1", "1.10.1.1.1", "2"}));
  // The read-only memo follows the current point, here the first point of the first template.
  QCOMPARE(w->MemoSzoveg->toPlainText(), QString("Pont 1"));
  QVERIFY(w->MemoSzoveg->isReadOnly());

  // The points follow the template under the cursor, moved by key.
  w->DBGridMinta->setFocus();
  QTest::keyClick(w->DBGridMinta, Qt::Key_Down);
  QCOMPARE(w->templates().text("nev"), QString("Targonca időszakos"));
  QCOMPARE(listedValues(w->points(), "szoveg"),
           (QStringList{"Villák állapota", "Emelőlánc kopása", "Fékek"}));
  QTest::keyClick(w->DBGridMinta, Qt::Key_Down);
  // The third template, "Üres minta", has no points, so both the list and the memo are empty.
  QVERIFY(w->points().isEmpty());
  QVERIFY(w->MemoSzoveg->toPlainText().isEmpty());
  // Nothing to choose in a template without points: the picker stays.
  w->ButtonPick->click();
  QVERIFY(w->isVisible());
  // The pick button does nothing without a current point, so the picker stays open and still
  // counts as cancelled.
  QVERIFY(w->cancelled());
}

void TestJKMinta::choosingReturnsThePointsValues() {
  RecordingMessages messages;
  const std::optional<PickedPoint> chosen = pick([](TFormGep_JKMinta_Pont& w) {
    // Runs inside the modal picker; locating "1.10" selects that point of the first template
    // before the button returns it.
    QVERIFY(w.points().locate("ertek", "1.10"));
    w.ButtonPick->click();
  });
  QVERIFY(chosen);
  QCOMPARE(chosen->szoveg, QString("Pont 1.10"));
  QCOMPARE(chosen->jogszab, QString("szabvány"));
  QCOMPARE(chosen->jogszabnev, QString("MSZ 9721-1 Emelőgépek"));
  QCOMPARE(chosen->jogszabpont, QString("1.10. pont"));
  QCOMPARE(chosen->vizsgalatm, QString("Szemrevételezés"));
  QCOMPARE(chosen->jogszabszov, QString("Emelőgépek"));
  QCOMPARE(chosen->jogszabszam, QString("MSZ 9721-1"));

  // Enter on a point of another template chooses it as well; no legal reference, none returned.
  const std::optional<PickedPoint> second = pick([](TFormGep_JKMinta_Pont& w) {
    QVERIFY(w.templates().locate("nev", "Targonca időszakos"));
    QVERIFY(w.points().locate("ertek", "3"));
    // Enter on the point list chooses as the pick button does; the memo check confirms the cursor
    // is on "Fékek".
    QTest::keyClick(w.DBGridPont, Qt::Key_Return);
    QCOMPARE(w.MemoSzoveg->toPlainText(), QString("Fékek"));
  });
  QVERIFY(second);
  QCOMPARE(second->szoveg, QString("Fékek"));
  QCOMPARE(second->vizsgalatm, QString("Dinamikai"));
  QVERIFY(second->jogszab.isEmpty() && second->jogszabnev.isEmpty() && second->jogszabszam.isEmpty());
}

void TestJKMinta::leavingReturnsNothing_data() {
  QTest::addColumn<bool>("escape");
  // The row tags name the two ways out: the exit button and Escape.
  QTest::newRow("Kilépés") << false;
  QTest::newRow("Esc") << true;
}

void TestJKMinta::leavingReturnsNothing() {
  QFETCH(bool, escape);
  RecordingMessages messages;
  // A point chosen before does not come back when the next picking is left.
  QVERIFY(pick([](TFormGep_JKMinta_Pont& w) { w.ButtonPick->click(); }));
  const std::optional<PickedPoint> left = pick([escape](TFormGep_JKMinta_Pont& w) {
    QVERIFY(w.points().locate("ertek", "2"));
    if (escape)
      QTest::keyClick(w.DBGridPont, Qt::Key_Escape);
    else
      w.ButtonExit->click();
  });
  // Leaving by either way yields an empty optional even though a point was current.
  QVERIFY(!left);
  QVERIFY(messages.texts().isEmpty());
}

void TestJKMinta::nextOpeningShowsTheLastPosition() {
  RecordingMessages messages;
  {
    auto w = open<TFormGep_JKMinta_Pont>();
    QVERIFY(w->templates().locate("nev", "Targonca időszakos"));
    QVERIFY(w->points().locate("ertek", "2"));
    // The picker is destroyed at the end of this block, and the next opening must still find
    // template and point.
    QTest::keyClick(w->DBGridPont, Qt::Key_Escape);  // left without a choice: remembered all the same
  }
  {
    auto w = open<TFormGep_JKMinta_Pont>();
    QCOMPARE(w->templates().text("nev"), QString("Targonca időszakos"));
    QCOMPARE(w->points().text("ertek"), QString("2"));
    QCOMPARE(w->MemoSzoveg->toPlainText(), QString("Emelőlánc kopása"));
    // The remembered position only moves the cursor; the reopened picker counts as cancelled until
    // something is chosen.
    QVERIFY(w->cancelled());
    QVERIFY(w->templates().locate("nev", "Daru fővizsgálat"));
    QVERIFY(w->points().locate("ertek", "1.9"));
    w->ButtonPick->click();
  }
  // Chosen: the next opening shows the choice.
  auto w = open<TFormGep_JKMinta_Pont>();
  QCOMPARE(w->templates().text("nev"), QString("Daru fővizsgálat"));
  QCOMPARE(w->points().text("ertek"), QString("1.9"));
  QVERIFY(messages.texts().isEmpty());
}

void TestJKMinta::rememberedPointDeletedOrTemplateGone_data() {
  QTest::addColumn<QString>("statement");
  QTest::addColumn<QString>("shownTemplate");
  QTest::addColumn<QString>("shownPoint");
  // If the remembered point is gone, the picker stays on its template and falls back to that
  // template's first point, "1".
  QTest::newRow("point deleted") << "delete from gep_mintapont where szoveg = 'Fékek'"
                                 << "Targonca időszakos"
                                 << "1";
  QTest::newRow("point moved to another template") << "update gep_mintapont set gep_mintapont_tkod = (select "
                                                      "gep_minta_kod from gep_minta where nev = 'Üres "
                                                      "minta') where szoveg = 'Fékek'"
                                                   << "Targonca időszakos"
                                                   << "1";
  // If the remembered template is gone, the picker falls back to the first template, "Daru
  // fővizsgálat", and its first point.
  QTest::newRow("template deleted")
      << "delete from gep_mintapont where gep_mintapont_tkod = (select "
         "gep_minta_kod from gep_minta where nev = 'Targonca időszakos'); delete "
         "from gep_minta where nev = 'Targonca időszakos'"
      << "Daru fővizsgálat"
      << "1";
}

void TestJKMinta::rememberedPointDeletedOrTemplateGone() {
  QFETCH(QString, statement);
  QFETCH(QString, shownTemplate);
  QFETCH(QString, shownPoint);
  RecordingMessages messages;
  {
    auto w = open<TFormGep_JKMinta_Pont>();
    QVERIFY(w->templates().locate("nev", "Targonca időszakos"));
    QVERIFY(w->points().locate("ertek", "3"));
    w->ButtonExit->click();
  }
  // Changes the data between the two openings, as another user might while the picker is closed.
  dm_->ZConnection.execScript(statement);
  auto w = open<TFormGep_JKMinta_Pont>();
  QCOMPARE(w->templates().text("nev"), shownTemplate);
  QCOMPARE(w->points().text("ertek"), shownPoint);
  // Whatever the fallback, the cursor stands on the first row of the points.
  QCOMPARE(w->points().currentRow(), 0);
  QVERIFY(messages.texts().isEmpty());
}

void TestJKMinta::pointsTintedByDepth_data() {
  QTest::addColumn<QString>("number");
  QTest::addColumn<int>("settingsColor");  // -1: the grid's own colour
  // The colour values are given in the settings form and turned into QColor by fromSettingsColor;
  // depth comes from the point's melyseg, 1 to 5.
  QTest::newRow("depth 1") << "1" << 0x003D97F1;
  QTest::newRow("depth 2") << "1.9" << 0x0076C8F3;
  QTest::newRow("depth 3") << "1.10.1" << 0x00A8D9F7;
  QTest::newRow("depth 4") << "1.10.1.1" << 0x00C5E8F9;
  // Past depth 4 no background is set, so the grid's own colour shows.
  QTest::newRow("depth 5") << "1.10.1.1.1" << -1;
}

void TestJKMinta::pointsTintedByDepth() {
  QFETCH(QString, number);
  QFETCH(int, settingsColor);
  RecordingMessages messages;
  auto w = open<TFormGep_JKMinta_Pont>();
  // The row's place in the listed order is its model row, as the grid shows the points in that
  // order.
  const int row = int(listedValues(w->points(), "ertek").indexOf(number));
  QVERIFY(row >= 0);
  const QAbstractItemModel& model = *w->DBGridPont->model();
  // Every column of the row must carry the same tint, or none at all.
  for (int c = 0; c < model.columnCount(); ++c) {
    const QVariant painted = model.data(model.index(row, c), Qt::BackgroundRole);
    if (settingsColor < 0)
      QVERIFY(!painted.isValid());
    else
      QCOMPARE(painted.value<QColor>(), kit::ui::fromSettingsColor(settingsColor));
  }
  // The templates are not tinted.
  QVERIFY(!w->DBGridMinta->model()->data(w->DBGridMinta->model()->index(0, 0), Qt::BackgroundRole).isValid());
}

#ifdef VAREKO_PICTURES
// Pictures of the windows (for the documentation).
void TestJKMinta::screenshots() {
  // The pictures are written to the folder screensFolder gives.
  const QString folder = screensFolder();
  RecordingMessages messages;
  {
    auto w = open<TFormJKMintaCsoport>();
    // The short wait lets the window paint before it is grabbed, or the picture could come out
    // blank.
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormJKMintaCsoport.png"));
  }
  auto w = open<TFormGep_JKMinta_Pont>();
  QVERIFY(w->points().locate("ertek", "1.10"));
  // A fixed size keeps the picture's layout the same from run to run.
  w->resize(1100, 700);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGep_JKMinta_Pont.png"));
}
#endif

// QTEST_MAIN builds the QApplication the widgets need and runs every private slot as a test.
QTEST_MAIN(TestJKMinta)
#include "test_jk_minta.moc"
