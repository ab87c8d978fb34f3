/*
 * Drives the machine inspection template window TFormGep_Minta against a real test database
 * through key clicks, button clicks and its public methods, then checks the outcome both in the
 * form's datasets and with SQL read back from gep_minta and gep_mintapont. initTestCase loads the
 * delivered table scripts once, and init empties both tables before each test. The helpers insert
 * templates and points with plain SQL and let core::renumberPoints derive the rest of the tree
 * columns. Pickers are replaced with ScopedPicker lambdas, and dialogs are captured or answered
 * through RecordingMessages, so no test waits for a user.
 */
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "core/PointTreeStore.h"
#include "equipment/Pickers.h"
#include "equipment/TFormGep_Minta.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/widgets/DBGrid.h"
#include "masterdata/Pickers.h"
#include "support/ListedValues.h"
#include "support/RecordingMessages.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using equipment::TFormGep_Minta;
using kit::data::Dataset;
using kit::ui::ScopedPicker;

// The inspection template editor on a real database: the template list with its header line
// and duplicate, the point tree (new sub-points, "Fő pont", the depth limit, deleting with the
// renumbering, repairing, Backspace to the parent), and the wording and legal reference taken
// from the pickers, whose cancel paths write nothing.
class TestGepMinta : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_, which owns the data module; it is set in initTestCase and stays valid
  // for the whole run.
  core::TDM* dm_ = nullptr;

  // Every template gets the type 'Fővizsgálat'; the generated key comes back through the returning
  // clause, so callers can attach points to it.
  int addTemplate(const QString& name, const QString& group = "Emelőgépek") {
    return module_
        .one(
            "insert into gep_minta (nev, csoport, tipus) values ($1, $2, 'Fővizsgálat') returning "
            "gep_minta_kod",
            {name, group})
        .toInt();
  }
  // Points given as "number|text"; their tree columns are filled by the renumbering.
  void addPoints(int owner, const QStringList& numbers) {
    // Each entry is only a dotted number; the text, parent, depth and position are all computed
    // from it, so the list must name every ancestor before its children.
    for (const QString& number : numbers) {
      // The parent is the number without its last segment: "2.3.1" gives "2.3", while a main point
      // like "1" gives an empty string, which nullif turns into SQL null.
      const QString parent = number.contains('.') ? number.section('.', 0, -2) : QString();
      module_.sql(
          "insert into gep_mintapont (gep_mintapont_tkod, szulo, ertek, melyseg, sorszam, szoveg) values "
          "($1, "
          "nullif($2, ''), $3, $4, $5, $6)",
          {owner, parent, number, int(number.count('.')) + 1, number.section('.', -1).toInt(),
           "Pont " + number});
    }
    // This runs once after all inserts, because tree() orders by sorszamszov, and only the
    // renumbering writes that column.
    core::renumberPoints(dm_->ZConnection, core::PointTable::machineTemplate(), owner);  // keys and flags
  }
  // The template's points as "number:parent:depth:endpoint" in list order.
  QStringList tree(int owner) {
    // The "C" collation compares bytes, so the zero-padded keys sort as a depth-first walk: "01."
    // comes before "01.01.", which comes before "01.02.".
    const auto rows = module_.sql(
        "select ertek, coalesce(szulo, ''), melyseg, engedely from gep_mintapont where "
        "gep_mintapont_tkod = $1 order by sorszamszov collate \"C\"",
        {owner});
    QStringList list;
    for (int row = 0; row < rows.rowCount(); ++row)
      list << QStringLiteral("%1:%2:%3:%4")
                  .arg(rows.value(row, 0).toString(), rows.value(row, 1).toString(),
                       rows.value(row, 2).toString(), rows.value(row, 3).toString());
    return list;
  }
  std::unique_ptr<TFormGep_Minta> open() { return shown(std::make_unique<TFormGep_Minta>(*dm_)); }
  // Page 1 is the points page, and focus goes to its grid before the tests send it keys.
  static void toPoints(TFormGep_Minta& w) {
    w.showPage(1);
    w.DBGridPont->setFocus();
  }
  // The memo bound to "szoveg" on the points panel receives the text, and F2 pressed on it stores
  // the pending insert or edit.
  static void typeAndSave(TFormGep_Minta& w, const QString& text) {
    auto* memo = qobject_cast<QPlainTextEdit*>(w.points().PanelAlap->control("szoveg"));
    typeText(memo, text);
    QTest::keyClick(memo, Qt::Key_F2);
  }

 private slots:
  // This runs once per test run: the scripts create the user, machine group, template and
  // catalogue tables, and the catalogue is read only after they exist.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"kaq_user.sql", "gep_focsoport.sql", "gep_focsoportpont.sql", "gep_csoport.sql", "gep_minta.sql",
          "gep_mintapont.sql", "fixdata_szabvany.sql", "fixdata_szabvany_csoport.sql",
          "fixdata_jogszabaly.sql", "fixdata_jogszabaly_csoport.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    dm_->currentUser = "teszt";
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
  }
  // Points are deleted before templates, so every test starts with two empty tables; the list
  // limit is switched off here because a test may change it.
  void init() {
    dm_->ZConnection.execScript("delete from gep_mintapont; delete from gep_minta");
    dm_->settings.limit = false;
  }

  void headerLineAndSorting();
  void firstPointOfAnEmptyTemplate();
  void newSubPointAndMainPoint();
  void depthLimit();
  void deleteRenumbersAndMovesDescendants();
  void deleteRefusedWithChildren();
  void backspaceGoesToTheParent();
  void pickersWriteOnlyAChoice();
  void copyPointOnlyWhileEditing();
  void duplicateKeepsTheNumbering();
  void duplicateOfATemplateDeletedMeanwhile();
  void deletingATemplateTakesItsPoints();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// The empty window is scoped so that it is destroyed before the templates are inserted and the
// real window is opened.
void TestGepMinta::headerLineAndSorting() {
  {
    auto empty = open();  // no template: F9 has no points page to show
    QTest::keyClick(empty->DBGridTorzs, Qt::Key_F9);
    QCOMPARE(empty->PageControl->currentPage(), 0);
  }
  addTemplate("Daru fővizsgálat", "Emelőgépek");
  addTemplate("Autóemelő", "Szervizgépek");
  auto w = open();
  QCOMPARE(w->windowTitle(), QString("Gépvizsgálati minta jegyzőkönyv felvétele"));
  // By default the list starts with "Autóemelő", and the header line joins group and name as
  // "group. name".
  QCOMPARE(w->master().query().text("nev"), QString("Autóemelő"));
  QCOMPARE(w->PanelTorzsNev->text(), QString("Szervizgépek. Autóemelő"));
  // Sorting by group puts "Emelőgépek" before "Szervizgépek", so the header follows the new first
  // row, the crane template.
  QVERIFY(w->master().sortBy("csoport"));
  QCOMPARE(w->PanelTorzsNev->text(), QString("Emelőgépek. Daru fővizsgálat"));
  // "Csoport:" shows the stored group even when the group list no longer has it.
  auto* group = qobject_cast<QComboBox*>(w->master().PanelAlap->control("csoport"));
  QVERIFY(group);
  QVERIFY(w->master().query().locate("nev", "Autóemelő"));
  QCOMPARE(group->currentText(), QString("Szervizgépek"));
}

// In an empty template, Insert makes point "1": depth 1, no parent, marked as an endpoint, with
// key "01.".
void TestGepMinta::firstPointOfAnEmptyTemplate() {
  const int owner = addTemplate("Üres");
  auto w = open();
  toPoints(*w);
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  QCOMPARE(w->points().query().state(), Dataset::State::Insert);
  typeAndSave(*w, "Általános állapot");
  QCOMPARE(tree(owner), QStringList{"1::1:1"});
  QCOMPARE(module_.one("select sorszamszov from gep_mintapont"), QString("01."));
  QCOMPARE(w->points().query().text("ertek"), QString("1"));
}

// Insert on "2.3" proposes its first child, "2.3.1", at depth 3; "Fő pont" can only be pressed
// while that insert is pending.
void TestGepMinta::newSubPointAndMainPoint() {
  const int owner = addTemplate("Daru");
  addPoints(owner, {"1", "2", "2.1", "2.2", "2.3"});
  auto w = open();
  toPoints(*w);
  QVERIFY(w->points().query().locate("ertek", "2.3"));
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  QVERIFY(w->ButtonMainPoint->isEnabled());
  typeAndSave(*w, "Kötélvizsgálat");
  QVERIFY(!w->ButtonMainPoint->isEnabled());
  QCOMPARE(w->points().query().text("ertek"), QString("2.3.1"));  // the cursor returns to it
  QCOMPARE(w->points().query().value("melyseg").toInt(), 3);
  // "Fő pont" makes the new point the last main point.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  w->ButtonMainPoint->click();
  typeAndSave(*w, "Dokumentáció");
  // Gaining a child clears the endpoint flag of "2.3", and the main point goes after the last one,
  // "2", as "3".
  QCOMPARE(tree(owner), (QStringList{"1::1:1", "2::1:0", "2.1:2:2:1", "2.2:2:2:1", "2.3:2:2:0",
                                     "2.3.1:2.3:3:1", "3::1:1"}));
}

// Depth is capped at 7, so only a point at depth 6 or less can take a sub-point; the refused call
// shows the message and leaves the list in Browse.
void TestGepMinta::depthLimit() {
  RecordingMessages messages;
  const int owner = addTemplate("Mély");
  addPoints(owner, {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.1.1", "1.1.1.1.1.1", "1.1.1.1.1.1.1"});
  auto w = open();
  toPoints(*w);
  QVERIFY(w->points().query().locate("ertek", "1.1.1.1.1.1.1"));
  QVERIFY(!w->newPoint());
  QCOMPARE(messages.texts(), QStringList{"Csak 7-es mélységig vehet fel pontot!"});
  QCOMPARE(w->points().query().state(), Dataset::State::Browse);
  QVERIFY(w->points().query().locate("ertek", "1.1.1.1.1.1"));
  QVERIFY(w->newPoint());  // depth 7 is still allowed
  // This drops the insert that the allowed call started, so the edit check below begins from
  // Browse.
  w->points().query().cancel();
  // Not while the template itself is being edited.
  messages.clear();
  w->master().query().edit();
  QVERIFY(!w->newPoint());
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
  w->master().query().cancel();
}

// The confirmation is answered yes in advance. Deleting "1.2" moves "1.3" up to "1.2", and its
// children "1.3.1" and "1.3.2" become "1.2.1" and "1.2.2" with parent "1.2".
void TestGepMinta::deleteRenumbersAndMovesDescendants() {
  RecordingMessages messages;
  messages.answer(true);
  const int owner = addTemplate("Törlés");
  addPoints(owner, {"1", "1.1", "1.2", "1.3", "1.3.1", "1.3.2"});
  auto w = open();
  toPoints(*w);
  QVERIFY(w->points().query().locate("ertek", "1.2"));
  QTest::keyClick(w->DBGridPont, Qt::Key_Delete);
  QCOMPARE(tree(owner), (QStringList{"1::1:0", "1.1:1:2:1", "1.2:1:2:0", "1.2.1:1.2:3:1", "1.2.2:1.2:3:1"}));
  QCOMPARE(module_.one(
               "select string_agg(sorszamszov, ' ' order by sorszamszov collate \"C\") from gep_mintapont"),
           QString("01. 01.01. 01.02. 01.02.01. 01.02.02."));
  // The list shows the new numbers at once, on the point that followed the deleted one.
  QCOMPARE(listedValues(w->points().query(), "ertek"), (QStringList{"1", "1.1", "1.2", "1.2.1", "1.2.2"}));
  QCOMPARE(w->points().query().text("szoveg"), QString("Pont 1.3"));
  QCOMPARE(w->points().query().text("ertek"), QString("1.2"));
}

// A point with children is refused with a message, and both rows stay.
void TestGepMinta::deleteRefusedWithChildren() {
  RecordingMessages messages;
  const int owner = addTemplate("Szülő");
  addPoints(owner, {"1", "1.1"});
  auto w = open();
  toPoints(*w);
  QVERIFY(w->points().query().locate("ertek", "1"));
  QTest::keyClick(w->DBGridPont, Qt::Key_Delete);
  QCOMPARE(messages.texts(), QStringList{"A szülőponthoz tartoznak gyermek pontok, így az nem törölhető!"});
  QCOMPARE(tree(owner).size(), 2);
}

// Each Backspace moves the cursor one level up the number: "2.1.1" goes to "2.1", then to "2"; on
// a main point it stays put.
void TestGepMinta::backspaceGoesToTheParent() {
  const int owner = addTemplate("Vissza");
  addPoints(owner, {"1", "2", "2.1", "2.1.1"});
  auto w = open();
  toPoints(*w);
  QVERIFY(w->points().query().locate("ertek", "2.1.1"));
  QTest::keyClick(w->DBGridPont, Qt::Key_Backspace);
  QCOMPARE(w->points().query().text("ertek"), QString("2.1"));
  QTest::keyClick(w->DBGridPont, Qt::Key_Backspace);
  QCOMPARE(w->points().query().text("ertek"), QString("2"));
  QTest::keyClick(w->DBGridPont, Qt::Key_Backspace);  // a main point has no parent
  QCOMPARE(w->points().query().text("ertek"), QString("2"));
}

// The point is set up as a 'szabvány' reference with its old values, so any write shows up as a
// changed field.
void TestGepMinta::pickersWriteOnlyAChoice() {
  const int owner = addTemplate("Hivatkozás");
  addPoints(owner, {"1"});
  module_.sql(
      "update gep_mintapont set jogszab = 'szabvány', jogszabszam = 'MSZ 1', jogszabszov = 'Régi', "
      "jogszabnev = "
      "'MSZ 1 Régi', szoveg = 'Eredeti szöveg'");
  auto w = open();
  toPoints(*w);
  Dataset& p = w->points().query();
  // Left without a choice: nothing changes, not even the edit state.
  {
    // Both cancelling pickers live in this block, so they are gone before the choosing picker
    // below is installed.
    ScopedPicker reference(masterdata::pickers::CatalogueItem, [](core::TDM&, masterdata::CatalogueKind) {
      return std::optional<masterdata::CatalogueEntry>();
    });
    ScopedPicker mainGroupPoint(equipment::pickers::MainGroupPoint,
                                [](core::TDM&, int) { return std::optional<int>(); });
    QVERIFY(!w->pickReference());
    QVERIFY(!w->takeMainGroupText());
    QCOMPARE(p.state(), Dataset::State::Browse);
    QCOMPARE(p.text("jogszabnev"), QString("MSZ 1 Régi"));
    QCOMPARE(p.text("szoveg"), QString("Eredeti szöveg"));
  }
  // A choice is written as number, title and their name; the catalogue of the point's kind is asked.
  ScopedPicker reference(masterdata::pickers::CatalogueItem, [](core::TDM&, masterdata::CatalogueKind kind) {
    return std::optional(masterdata::CatalogueEntry{
        "MSZ EN 13001", kind == masterdata::CatalogueKind::Standards ? QString("Daruk 'biztonsága'")
                                                                     : QString("nem szabvány")});
  });
  QVERIFY(w->pickReference());
  QCOMPARE(p.state(), Dataset::State::Edit);
  QTest::keyClick(w->DBGridPont, Qt::Key_F2);
  QCOMPARE(module_.one("select jogszabszam || '|' || jogszabszov || '|' || jogszabnev from gep_mintapont"),
           QString("MSZ EN 13001|Daruk 'biztonsága'|MSZ EN 13001 Daruk 'biztonsága'"));
  // Another kind than the two: neither button does anything.
  module_.sql("update gep_mintapont set jogszab = null");
  p.refresh();
  QVERIFY(!w->pickReference());
  QVERIFY(!w->pasteReference());
}

void TestGepMinta::copyPointOnlyWhileEditing() {
  RecordingMessages messages;
  const int owner = addTemplate("Másolás");
  addPoints(owner, {"1"});
  auto w = open();
  toPoints(*w);
  // The optional lets this picker be reset before the cancelling one is installed, so the two
  // never overlap.
  std::optional<ScopedPicker<QVariantHash, core::TDM&>> picker;
  picker.emplace(equipment::pickers::TemplatePoint, [](core::TDM&) {
    return std::optional(QVariantHash{{"szoveg", "Másolt szöveg"}, {"vizsgalatm", "Szemrevételezés"}});
  });
  QVERIFY(!w->copyPoint());
  QCOMPARE(messages.texts(), QStringList{"Csak szerkesztési állapotban lehet pontot másolni!"});
  w->points().query().edit();
  QVERIFY(w->copyPoint());
  QCOMPARE(w->points().query().text("szoveg"), QString("Másolt szöveg"));
  picker.reset();
  ScopedPicker cancelled(equipment::pickers::TemplatePoint,
                         [](core::TDM&) { return std::optional<QVariantHash>(); });
  // A cancelled copy writes nothing, so "vizsgalatm" keeps the value from the earlier copy.
  QVERIFY(!w->copyPoint());
  QCOMPARE(w->points().query().text("vizsgalatm"), QString("Szemrevételezés"));
}

// The name is 55 characters; adding " - Duplikálva" (13) makes 68, and the copy's name is cut to
// 60, which ends in " - Du".
void TestGepMinta::duplicateKeepsTheNumbering() {
  const int owner = addTemplate(QString(55, QChar(u'á')));
  addPoints(owner, {"1", "1.1", "2"});
  auto w = open();
  QVERIFY(w->duplicateTemplate());
  QCOMPARE(w->master().query().value("gep_minta_kod").toInt(), owner);  // back on the source
  const int copy =
      module_.one("select gep_minta_kod from gep_minta where gep_minta_kod <> $1", {owner}).toInt();
  QCOMPARE(module_.one("select nev from gep_minta where gep_minta_kod = $1", {copy}),
           (QString(55, QChar(u'á')) + " - Duplikálva").left(60));
  // Equal trees mean numbers, parents, depths and endpoint flags are all copied, not renumbered.
  QCOMPARE(tree(copy), tree(owner));
}

// A template deleted meanwhile (at another workstation) is not duplicated: the user is told, and
// no copy or point is written.
void TestGepMinta::duplicateOfATemplateDeletedMeanwhile() {
  // The rows are removed after the window has loaded them, so the form still lists a template that
  // no longer exists.
  RecordingMessages messages;
  const int owner = addTemplate("Máshol törölt");
  addPoints(owner, {"1", "1.1"});
  auto w = open();
  module_.sql("delete from gep_mintapont");
  module_.sql("delete from gep_minta");
  QVERIFY(!w->duplicateTemplate());
  QCOMPARE(messages.texts(), QStringList{"A duplikálni kívánt jegyzőkönyv már nem található!"});
  QCOMPARE(module_.one("select count(*) from gep_minta"), QString("0"));
  QCOMPARE(module_.one("select count(*) from gep_mintapont"), QString("0"));
}

// Confirming the deletion of "Törlendő" removes it and its two points; "Marad" and its single
// point remain.
void TestGepMinta::deletingATemplateTakesItsPoints() {
  RecordingMessages messages;
  messages.answer(true);
  const int owner = addTemplate("Törlendő");
  addPoints(owner, {"1", "1.1"});
  const int other = addTemplate("Marad");
  addPoints(other, {"1"});
  auto w = open();
  QVERIFY(w->master().query().locate("gep_minta_kod", owner));
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Delete);
  QCOMPARE(module_.one("select count(*) from gep_minta"), QString("1"));
  QCOMPARE(module_.one("select count(*) from gep_mintapont"), QString("1"));
}

#ifdef VAREKO_PICTURES
// Writes the window's pages (for the documentation).
void TestGepMinta::screenshots() {
  // This is built only with VAREKO_PICTURES. The short waits let pending events run before each
  // page is grabbed into the screens folder.
  const QString folder = screensFolder();
  const int owner = addTemplate("Híddaru fővizsgálata");
  addTemplate("Villamos targonca időszakos vizsgálata", "Targoncák");
  addPoints(owner, {"1", "1.1", "1.2", "2", "2.1", "2.1.1", "2.1.1.1", "3"});
  auto w = open();
  w->resize(1100, 760);
  QVERIFY(w->master().query().locate("gep_minta_kod", owner));
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGep_Minta.png"));
  toPoints(*w);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGep_Minta_pontok.png"));
}
#endif

// The class is declared in this file, so its moc output is included at the end.
QTEST_MAIN(TestGepMinta)
#include "test_gep_minta.moc"
