/*
 * Tests the catalogue windows for standards, legislation and standard groups against a test
 * database, driving them with keys, clicks and typed text as a user would. initTestCase runs the
 * delivered scripts, creates the two point tables with only their citation columns, and makes a
 * non-superuser the current user. Before each test, init resets every catalogue and point table to
 * two named groups plus '*' per catalogue, four standards and two pieces of legislation, and
 * forgets the windows' remembered choices. Helpers open a window in list or picking mode, reach
 * edit controls by column name, set rights and insert citing points. Results are checked in the
 * window's query and directly in the tables.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "kit/forms/PagingBar.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/widgets/DBGrid.h"
#include "masterdata/CatalogueDocuments.h"
#include "masterdata/TFormSzabvany.h"
#include "masterdata/TFormSzabvany_Csoport.h"
#include "support/ListedValues.h"
#include "support/RecordingMessages.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using masterdata::CatalogueEntry;
using masterdata::CatalogueKind;
using masterdata::CatalogueWindow;

namespace {
// The message expected when sorting is tried while a row is being edited.
const QString kPending = QStringLiteral("Az adatok még szerkesztés alatt vannak. Először rögzítsük!");
// A title that breaks statements built by quoting.
const QString kHostileTitle = QStringLiteral("Emelőgépek 'biztonsági' \"szabályzata\"; 100% -- vége\\");
}  // namespace

// The catalogues of standards and legislation driven as a user works them: the list, its
// sorting and search, saving, the group assignment over several rows, the propagation of an
// edited standard into the points that cite it, the picker with its group filter and roll-down
// panel, the group list, and the printed lists.
class TestSzabvany : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Set in initTestCase from module_; every helper and window is built on it.
  core::TDM* dm_ = nullptr;

  // Builds W on the data module and sets list or picking mode before the window is shown. The
  // caller owns the window returned, so it is destroyed when the pointer goes out of scope.
  template <class W>
  std::unique_ptr<W> open(bool picking = false) {
    auto w = std::make_unique<W>(*dm_);
    w->setPickingMode(picking);
    return shown(std::move(w));
  }
  // qobject_cast gives null when the column's control is not a line edit.
  static QLineEdit* edit(CatalogueWindow& w, const char* column) {
    return qobject_cast<QLineEdit*>(w.editPanel()->control(column));
  }
  static QComboBox* combo(CatalogueWindow& w, const char* column) {
    return qobject_cast<QComboBox*>(w.editPanel()->control(column));
  }
  // Writes both catalogue rights of the test user, then closes ZQueryUser so it is read again
  // before the next window asks.
  void setRights(bool szabvany, bool jogszabaly) {
    module_.sql("update kaq_user set u_szabvany = $1, u_jogszabaly = $2 where felhasznalo = 'Teszt'",
                {szabvany, jogszabaly});
    dm_->ZQueryUser().close();
  }
  // A point citing `number` in both point tables.
  void cite(const QString& kind, const QString& number, const QString& title, const QString& point) {
    // Each call inserts one row in each point table, with jogszabnev built as number, space,
    // title, which is the same form the propagation test expects after a rewrite.
    for (const char* table : {"gep_mintapont", "gep_jegyzokonyvpont"})
      module_.sql(
          QStringLiteral("insert into %1 (jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont) "
                         "values ($1, $2::text, $3::text, $2::text || ' ' || $3::text, $4)")
              .arg(table),
          {kind, number, title, point});
  }
  // Saves the row being edited with F2 from the number field.
  static void save(CatalogueWindow& w) { QTest::keyClick(edit(w, "szam"), Qt::Key_F2); }
  // Enter on the current row, a field typed over, F2.
  static void changeAndSave(CatalogueWindow& w, const char* column, const QString& text) {
    QTest::keyClick(w.DBGrid, Qt::Key_Return);
    // selectAll makes the typed text replace the old value instead of adding to it.
    edit(w, column)->selectAll();
    typeText(edit(w, column), text);
    save(w);
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script : {"kaq_user.sql", "fixdata_szabvany.sql", "fixdata_szabvany_csoport.sql",
                               "fixdata_jogszabaly.sql", "fixdata_jogszabaly_csoport.sql"})
      module_.runDeliveredScript(script);
    // The points as far as their citations go.
    for (const char* table : {"gep_mintapont", "gep_jegyzokonyvpont"})
      module_.sql(
          QStringLiteral(
              "create table %1 (%1_kod serial primary key, jogszab varchar(10), jogszabszam varchar(50), "
              "jogszabszov varchar(250), jogszabnev varchar(250), jogszabpont varchar(80))")
              .arg(table));
    // Read only after the point tables exist, so the catalogue includes them.
    dm_->readCatalogue();
    module_.sql(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser) values ('Teszt', 'x', 'Teszt Elek', "
        "false)");
    // Lower case, as typed at login; saved rows carry this value in c_userid and m_userid.
    dm_->currentUser = "teszt";
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
  }
  void init() {
    // Clears each catalogue's remembered last pick, so pickerRemembersTheLastChoice starts from
    // nothing.
    CatalogueWindow::forgetChoices();
    // The '*' row of each group table is kept, which groupListKeepsTheAllGroupsRow and the
    // pickers' '*' filter rely on.
    dm_->ZConnection.execScript(
        "delete from fixdata_szabvany; delete from fixdata_jogszabaly; delete from gep_mintapont; "
        "delete from gep_jegyzokonyvpont; delete from fixdata_szabvany_csoport where nev <> '*'; "
        "delete from fixdata_jogszabaly_csoport where nev <> '*'");
    module_.sql("insert into fixdata_szabvany_csoport (nev) values ('Emelőgépek'), ('Villamos')");
    module_.sql("insert into fixdata_jogszabaly_csoport (nev) values ('Rendelet'), ('Törvény')");
    // Sorted by number, these come as MSZ 9721-1, MSZ 9725, MSZ EN 1050 and MSZ EN 60204-1, the
    // order listSortedByTheTitleClicked checks.
    module_.sql(
        "insert into fixdata_szabvany (szam, szoveg, csoportb, csoporta, hatalyos, angol) values "
        "('MSZ EN 1050', 'Gépek biztonsága', 'Villamos', 'MSZ EN', true, false), "
        "('MSZ 9721-1', 'Emelőgépek. Biztonsági követelmények', 'Emelőgépek', 'MSZ', true, false), "
        "('MSZ EN 60204-1', 'Gépek villamos szerelése', 'Villamos', 'MSZ EN', true, true), "
        "('MSZ 9725', 'Emelőgépek vizsgálata', 'Emelőgépek', 'MSZ', false, false)");
    module_.sql(
        "insert into fixdata_jogszabaly (szam, szoveg, csoport, hatalyos) values "
        "('1993. évi XCIII. törvény', 'a munkavédelemről', 'Törvény', true), "
        "('47/1999. (VIII. 4.) GM rendelet', 'az emelőgép biztonsági szabályzatról', 'Rendelet', false)");
    // Paging is off and both rights are on for every test; tests that need otherwise change them
    // after this.
    dm_->settings.limit = false;
    setRights(true, true);
  }

  void listSortedByTheTitleClicked();
  void numberSearchedAsTyped();
  void newStandardNeverAsksAboutPoints();
  void editedStandardCarriedIntoItsPoints();
  void answeringNoLeavesThePoints();
  void renumberedStandardOnAnotherPageIsStillFound();
  void vanishedStandardIsReported();
  void legislationNeverAsks();
  void groupAssignmentWritesEverySelectedRow();
  void groupAssignmentSavesThePendingEdit();
  void pickerFiltersByGroup();
  void pickerRemembersTheLastChoice();
  void rollDownNeedsTheCataloguesRight_data();
  void rollDownNeedsTheCataloguesRight();
  void groupListKeepsTheAllGroupsRow();
  void printedLists_data();
  void printedLists();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// The list sorts by the clicked header's column: section 2 sorts by szoveg and section 0 by
// csoportb, while section 3 leaves the sort unchanged.
void TestSzabvany::listSortedByTheTitleClicked() {
  RecordingMessages messages;
  auto w = open<masterdata::TFormSzabvany>();
  QCOMPARE(w->windowTitle(), QString("Szabványok"));
  auto* grid = w->DBGrid;
  QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("Csoport"));
  QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("Szabvány száma"));
  QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Szabvány neve"));
  QVERIFY(!grid->isColumnHidden(0));
  QCOMPARE(w->list().sortColumn(), QString("szam"));
  QCOMPARE(listedValues(w->query(), "szam"),
           (QStringList{"MSZ 9721-1", "MSZ 9725", "MSZ EN 1050", "MSZ EN 60204-1"}));

  // Clicks 5 pixels inside a section's left edge, so the click lands on that section and not on
  // the border before it.
  const auto clickTitle = [&](int section) {
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      {grid->horizontalHeader()->sectionViewportPosition(section) + 5, 5});
  };
  clickTitle(2);
  QCOMPARE(w->list().sortColumn(), QString("szoveg"));
  QCOMPARE(listedValues(w->query(), "szoveg").first(), QString("Emelőgépek vizsgálata"));
  clickTitle(0);
  QCOMPARE(listedValues(w->query(), "csoportb"),
           (QStringList{"Emelőgépek", "Emelőgépek", "Villamos", "Villamos"}));
  clickTitle(3);  // the series does not sort
  QCOMPARE(w->list().sortColumn(), QString("csoportb"));

  // Not during an edit.
  w->query().edit();
  clickTitle(1);
  QCOMPARE(messages.texts(), QStringList{kPending});
  QCOMPARE(w->list().sortColumn(), QString("csoportb"));
  w->query().cancel();
}

// The 'M' typed on the grid and the rest typed into EditFind together make 'MSZ EN 6', and the
// current row moves to the first number that starts with it.
void TestSzabvany::numberSearchedAsTyped() {
  auto w = open<masterdata::TFormSzabvany>();
  QTest::keyClick(w->DBGrid, 'M');
  QTest::keyClicks(w->EditFind, "SZ EN 6");
  QVERIFY(w->PanelFind->isVisible());
  QCOMPARE(w->query().text("szam"), QString("MSZ EN 60204-1"));
}

// Insert puts the focus on the number field, and a new row saved with F2 returns to Browse without
// the propagation panel; c_userid receives the current user.
void TestSzabvany::newStandardNeverAsksAboutPoints() {
  auto w = open<masterdata::TFormSzabvany>();
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  QCOMPARE(QApplication::focusWidget(), edit(*w, "szam"));
  typeText(edit(*w, "szam"), "MSZ EN ISO 12100");
  typeText(edit(*w, "szoveg"), "Gépek biztonsága. Kockázatértékelés");
  save(*w);
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QVERIFY(w->PanelPropagate->isHidden());
  QCOMPARE(module_.one("select c_userid from fixdata_szabvany where szam = 'MSZ EN ISO 12100'"),
           QString("teszt"));
}

// Each point table gets four citations: the old number twice, one filed as jogszabály; the new
// number once; and another standard once. Renumbering the standard with a title full of quotes and
// answering yes rewrites only the two old-number rows, so both counts read 3.
void TestSzabvany::editedStandardCarriedIntoItsPoints() {
  cite("szabvány", "MSZ 9721-1", "Emelőgépek régi címe", "4.2");
  cite("jogszabály", "MSZ 9721-1", "Tévesen jogszabályként", "");  // the kind is not looked at
  cite("szabvány", "MSZ 9721-2", "Már az új szám", "1.1");         // counted afterwards too
  cite("szabvány", "MSZ 9725", "Más szabvány", "2");
  auto w = open<masterdata::TFormSzabvany>();
  QVERIFY(w->query().locate("szam", "MSZ 9721-1"));
  // Moving about the list before editing does not change which number the points cite.
  w->query().next();
  w->query().prior();
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  QCOMPARE(w->query().state(), Dataset::State::Edit);
  QCOMPARE(QApplication::focusWidget(), edit(*w, "szam"));
  edit(*w, "szam")->selectAll();
  typeText(edit(*w, "szam"), "MSZ 9721-2");
  edit(*w, "szoveg")->selectAll();
  typeText(edit(*w, "szoveg"), kHostileTitle);
  save(*w);
  QVERIFY(w->PanelPropagate->isVisible());
  w->ButtonPropagateYes->click();
  QVERIFY(w->PanelProgress->isVisible());
  // Three, as the two rewritten rows plus the one that already cited MSZ 9721-2.
  QCOMPARE(w->LabelTemplateCount->text(), QString("3"));
  QCOMPARE(w->LabelProtocolCount->text(), QString("3"));
  for (const char* table : {"gep_mintapont", "gep_jegyzokonyvpont"}) {
    const auto rows =
        module_.sql(QStringLiteral("select jogszab, jogszabszov, jogszabnev, jogszabpont from %1 "
                                   "where jogszabszam = 'MSZ 9721-2' order by %1_kod")
                        .arg(table));
    QCOMPARE(rows.rowCount(), 3);
    // Rows are in key order, so rows 0 and 1 are the rewritten ones and row 2 was inserted with
    // the new number.
    for (int row = 0; row < 2; ++row) {
      QCOMPARE(rows.value(row, 1).toString(), kHostileTitle);
      QCOMPARE(rows.value(row, 2).toString(), "MSZ 9721-2 " + kHostileTitle);
    }
    QCOMPARE(rows.value(2, 1).toString(), QString("Már az új szám"));  // it never cited the old number
    QCOMPARE(rows.value(0, 3).toString(), QString("4.2"));             // the point cited stays
    QCOMPARE(rows.value(1, 0).toString(), QString("jogszabály"));
    // The citation of MSZ 9725 is left untouched.
    QCOMPARE(module_.one(QStringLiteral("select count(*) from %1 where jogszabszam = 'MSZ 9725'").arg(table)),
             QString("1"));
  }
  // Closing the progress panel hides it and gives the focus back to the grid.
  w->ButtonProgressOk->click();
  QVERIFY(w->PanelProgress->isHidden());
  QCOMPARE(QApplication::focusWidget(), w->DBGrid);
}

// Answering no through the keyboard hides the question, leaves the old citation in place and keeps
// the window open.
void TestSzabvany::answeringNoLeavesThePoints() {
  cite("szabvány", "MSZ 9725", "Emelőgépek vizsgálata", "1");
  auto w = open<masterdata::TFormSzabvany>();
  QVERIFY(w->query().locate("szam", "MSZ 9725"));
  changeAndSave(*w, "szam", "MSZ 9725:2010");
  QVERIFY(w->PanelPropagate->isVisible());
  QTest::keyClick(w.get(), Qt::Key_Escape);  // Esc answers no
  QVERIFY(w->PanelPropagate->isHidden());
  QCOMPARE(module_.one("select count(*) from gep_mintapont where jogszabszam = 'MSZ 9725'"), QString("1"));
  QVERIFY(w->isVisible());
}

// Thirty filler standards, MSZ 1001 to MSZ 1030, with pages of 10 rows. MSZ 1001 sorts first and
// is current on opening, and renamed MSZ EN 9999 it sorts after every other number. Propagation
// must still find it without any message and rewrite its one citation.
void TestSzabvany::renumberedStandardOnAnotherPageIsStillFound() {
  RecordingMessages messages;
  module_.sql(
      "insert into fixdata_szabvany (szam, szoveg) select 'MSZ 1' || lpad(i::text, 3, '0'), 'Kitöltő ' || i "
      "from generate_series(1, 30) i");
  cite("szabvány", "MSZ 1001", "Kitöltő 1", "");
  dm_->settings.limit = true;
  dm_->settings.limitNum = 10;
  auto w = open<masterdata::TFormSzabvany>();
  QCOMPARE(w->query().text("szam"), QString("MSZ 1001"));
  changeAndSave(*w, "szam", "MSZ EN 9999");  // now on the last page
  w->ButtonPropagateYes->click();
  QVERIFY(messages.texts().isEmpty());
  QCOMPARE(module_.one("select count(*) from gep_jegyzokonyvpont where jogszabszam = 'MSZ EN 9999'"),
           QString("1"));
  QCOMPARE(w->LabelTemplateCount->text(), QString("1"));
  // Put back by hand, because init resets limit but not limitNum.
  dm_->settings.limitNum = 50;
}

// The renumbered row is deleted behind the window before yes is pressed. Propagation then reports
// the missing standard, shows no progress panel and leaves the citation alone.
void TestSzabvany::vanishedStandardIsReported() {
  RecordingMessages messages;
  cite("szabvány", "MSZ 9725", "Emelőgépek vizsgálata", "1");
  auto w = open<masterdata::TFormSzabvany>();
  QVERIFY(w->query().locate("szam", "MSZ 9725"));
  changeAndSave(*w, "szam", "MSZ 9725:2010");
  module_.sql("delete from fixdata_szabvany where szam = 'MSZ 9725:2010'");  // another workstation
  w->ButtonPropagateYes->click();
  QCOMPARE(messages.texts(), QStringList{"A cserélni kívánt szabvány nem található!"});
  QVERIFY(w->PanelProgress->isHidden());
  QCOMPARE(module_.one("select count(*) from gep_mintapont where jogszabszam = 'MSZ 9725'"), QString("1"));
}

// Saving a changed legislation title returns to Browse without the propagation question, and the
// citing point keeps its old title.
void TestSzabvany::legislationNeverAsks() {
  cite("jogszabály", "1993. évi XCIII. törvény", "a munkavédelemről", "54. §");
  auto w = open<masterdata::TFormJogszabaly>();
  QCOMPARE(w->windowTitle(), QString("Jogszabályok felvétele"));
  QCOMPARE(w->DBGrid->model()->headerData(1, Qt::Horizontal).toString(), QString("Jogszabály szám"));
  QCOMPARE(w->DBGrid->model()->headerData(2, Qt::Horizontal).toString(), QString("Jogszabály szöveg"));
  QVERIFY(w->query().locate("szam", "1993. évi XCIII. törvény"));
  changeAndSave(*w, "szoveg", "a munkavédelemről (egységes szerkezetben)");
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QVERIFY(w->PanelPropagate->isHidden());
  QCOMPARE(module_.one("select jogszabszov from gep_mintapont"), QString("a munkavédelemről"));
}

// Covers the three columns that have a group button: csoporta and csoportb of the standards, and
// csoport of the legislation. For each, a click with nothing selected writes nothing. Then the
// first and last rows, chosen with Ctrl, receive the value and the current user in m_userid, while
// the other rows keep what they had.
void TestSzabvany::groupAssignmentWritesEverySelectedRow() {
  struct Case {
    CatalogueKind kind;
    const char* column;
    QString value;
  };
  const Case cases[] = {{CatalogueKind::Standards, "csoporta", "MSZ EN ISO"},
                        {CatalogueKind::Standards, "csoportb", "Emelőgépek"},
                        {CatalogueKind::Legislation, "csoport", "Rendelet"}};
  for (const Case& c : cases) {
    // Called by hand so that each case starts from the same rows and rights.
    init();
    auto w = std::make_unique<CatalogueWindow>(*dm_, c.kind);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QString table = masterdata::catalogueTables(c.kind).table;
    // Column values in number order, with null shown as '-'. They are compared after the empty
    // click and show, per row, whether it already held the value.
    const QString before =
        module_.one(QStringLiteral("select string_agg(coalesce(%1, '-'), ',' order by szam) from %2")
                        .arg(c.column, table));
    // Nothing selected: nothing written.
    w->DBGrid->clearSelection();
    w->editPanel()->button(c.column)->click();
    QCOMPARE(module_.one(QStringLiteral("select string_agg(coalesce(%1, '-'), ',' order by szam) from %2")
                             .arg(c.column, table)),
             before);
    // The first and the last row, chosen with Ctrl.
    auto* model = w->DBGrid->model();
    const int last = model->rowCount() - 1;
    w->DBGrid->selectionModel()->select(model->index(0, 1),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::mouseClick(w->DBGrid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      w->DBGrid->visualRect(model->index(last, 1)).center());
    QCOMPARE(w->list().selectedKeys().size(), 2);
    // An editable combo takes the text typed (and begins an edit of the current row, saved with
    // the assignment); the others are chosen from.
    QComboBox* box = combo(*w, c.column);
    if (box->isEditable())
      box->setEditText(c.value);
    else
      box->setCurrentIndex(box->findText(c.value));
    w->editPanel()->button(c.column)->click();
    const auto rows =
        module_.sql(QStringLiteral("select szam, %1, m_userid from %2 order by szam").arg(c.column, table));
    for (int row = 0; row < rows.rowCount(); ++row) {
      const bool chosen = row == 0 || row == last;
      // A row holds the value if it was chosen or already had it; the entries of before follow the
      // same number order as rows.
      QCOMPARE(rows.value(row, 1).toString() == c.value, chosen || before.split(',')[row] == c.value);
      QCOMPARE(rows.value(row, 2).toString() == "teszt", chosen);
    }
    // After the assignment the query is back on the first chosen row, row 0.
    QCOMPARE(w->query().currentRow(), 0);  // back on the first row chosen
  }
}

// The title typed in the pending edit and the group chosen in the combo are both written by the
// group button, and the query ends in Browse.
void TestSzabvany::groupAssignmentSavesThePendingEdit() {
  auto w = open<masterdata::TFormSzabvany>();
  w->list().setMultiSelect(true);
  QVERIFY(w->query().locate("szam", "MSZ 9725"));
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  edit(*w, "szoveg")->selectAll();
  typeText(edit(*w, "szoveg"), "Emelőgépek időszakos vizsgálata");
  combo(*w, "csoportb")->setCurrentIndex(combo(*w, "csoportb")->findText("Villamos"));
  w->editPanel()->button("csoportb")->click();
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QCOMPARE(module_.one("select szoveg || '/' || csoportb from fixdata_szabvany where szam = 'MSZ 9725'"),
           QString("Emelőgépek időszakos vizsgálata/Villamos"));
}

// Picking mode hides the edit panel, the navigator and the group column, allows a single selection
// and starts on '*' with all four rows. activated is emitted by hand because setCurrentIndex alone
// does not emit it, and the filter is applied on that signal.
void TestSzabvany::pickerFiltersByGroup() {
  auto w = open<masterdata::TFormSzabvany>(true);
  QVERIFY(w->PanelPick->isVisible());
  QVERIFY(w->editPanel()->isHidden());
  QVERIFY(w->DBNavPanel->isHidden());
  QVERIFY(w->DBGrid->isColumnHidden(0));
  QCOMPARE(w->LabelGroupHint->text(), QString("<- válassza ki a megfelelő szabvány csoportot!"));
  QCOMPARE(w->ComboGroupFilter->currentText(), QString("*"));
  QCOMPARE(w->query().recordCount(), 4);
  QCOMPARE(w->DBGrid->selectionMode(), QAbstractItemView::SingleSelection);
  const int villamos = w->ComboGroupFilter->findText("Villamos");
  w->ComboGroupFilter->setCurrentIndex(villamos);
  emit w->ComboGroupFilter->activated(villamos);
  QCOMPARE(listedValues(w->query(), "szam"), (QStringList{"MSZ EN 1050", "MSZ EN 60204-1"}));
  QCOMPARE(w->list().sortColumn(), QString("szam"));
  w->list().sortBy("szoveg");
  QCOMPARE(listedValues(w->query(), "szoveg"), (QStringList{"Gépek biztonsága", "Gépek villamos szerelése"}));
  // Panel_SzuresSav's total follows the filtered row count: 2 for Villamos, and 4 again for '*'.
  QCOMPARE(w->Panel_SzuresSav->total(), 2);
  const int all = w->ComboGroupFilter->findText("*");
  w->ComboGroupFilter->setCurrentIndex(all);
  emit w->ComboGroupFilter->activated(all);
  QCOMPARE(w->query().recordCount(), 4);
  QCOMPARE(w->Panel_SzuresSav->total(), 4);

  auto j = open<masterdata::TFormJogszabaly>(true);
  QCOMPARE(j->LabelGroupHint->text(), QString("<- válassza ki a megfelelő jogszabály csoportot!"));
  const int rendelet = j->ComboGroupFilter->findText("Rendelet");
  j->ComboGroupFilter->setCurrentIndex(rendelet);
  emit j->ComboGroupFilter->activated(rendelet);
  QCOMPARE(listedValues(j->query(), "szam"), QStringList{"47/1999. (VIII. 4.) GM rendelet"});
}

void TestSzabvany::pickerRemembersTheLastChoice() {
  // The catalogue opens modally, so the answer is queued on a zero timer and runs inside the modal
  // loop on the active modal widget. An empty number leaves through ButtonExit; any other number
  // is located and picked.
  const auto pick = [this](CatalogueKind kind, const QString& number) {
    QTimer::singleShot(0, [number] {
      auto* w = qobject_cast<CatalogueWindow*>(QApplication::activeModalWidget());
      QVERIFY(w);
      if (number.isEmpty()) {
        w->ButtonExit->click();
        return;
      }
      QVERIFY(w->query().locate("szam", number));
      w->ButtonPick->click();
    });
    return masterdata::pickFromCatalogue(*dm_, kind);
  };
  // Leaving at the first use gives nothing; leaving later gives the previous choice.
  QCOMPARE(pick(CatalogueKind::Standards, {}).number, QString());
  const CatalogueEntry chosen = pick(CatalogueKind::Standards, "MSZ 9725");
  QCOMPARE(chosen.number, QString("MSZ 9725"));
  QCOMPARE(chosen.title, QString("Emelőgépek vizsgálata"));
  QCOMPARE(pick(CatalogueKind::Standards, {}).number, QString("MSZ 9725"));
  // Each catalogue keeps its own.
  QCOMPARE(pick(CatalogueKind::Legislation, {}).number, QString());
  QCOMPARE(pick(CatalogueKind::Legislation, "1993. évi XCIII. törvény").title, QString("a munkavédelemről"));
  QCOMPARE(CatalogueWindow::lastChoice(CatalogueKind::Standards).number, QString("MSZ 9725"));

  // The caller that writes the choice into a point learns that the user left without one.
  QTimer::singleShot(
      0, [] { qobject_cast<CatalogueWindow*>(QApplication::activeModalWidget())->ButtonExit->click(); });
  // chooseFromCatalogue gives an empty result when the user leaves, and otherwise the current row,
  // which is the list's first after a fresh open.
  QVERIFY(!masterdata::chooseFromCatalogue(*dm_, CatalogueKind::Standards));
  QTimer::singleShot(
      0, [] { qobject_cast<CatalogueWindow*>(QApplication::activeModalWidget())->ButtonPick->click(); });
  const auto chosenAgain = masterdata::chooseFromCatalogue(*dm_, CatalogueKind::Standards);
  QVERIFY(chosenAgain);
  QCOMPARE(chosenAgain->number, QString("MSZ 9721-1"));  // the first of the list
}

// The roll-down is allowed only with the right for the window's own catalogue: u_szabvany for
// standards and u_jogszabaly for legislation.
void TestSzabvany::rollDownNeedsTheCataloguesRight_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("szabvany");
  QTest::addColumn<bool>("jogszabaly");
  QTest::addColumn<bool>("rolls");
  QTest::newRow("standards with u_szabvany") << int(CatalogueKind::Standards) << true << false << true;
  QTest::newRow("standards with u_jogszabaly only")
      << int(CatalogueKind::Standards) << false << true << false;
  QTest::newRow("legislation with u_jogszabaly") << int(CatalogueKind::Legislation) << false << true << true;
  QTest::newRow("legislation with u_szabvany only")
      << int(CatalogueKind::Legislation) << true << false << false;
}

// When rolled down, the edit panel and navigator show and the grid allows extended selection;
// without the right, the click leaves picking mode as it was.
void TestSzabvany::rollDownNeedsTheCataloguesRight() {
  QFETCH(int, kind);
  QFETCH(bool, szabvany);
  QFETCH(bool, jogszabaly);
  QFETCH(bool, rolls);
  setRights(szabvany, jogszabaly);
  auto w = std::make_unique<CatalogueWindow>(*dm_, CatalogueKind(kind));
  w->setPickingMode(true);
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  w->ButtonRollDown->click();
  QCOMPARE(w->editPanel()->isVisible(), rolls);
  QCOMPARE(w->DBNavPanel->isVisible(), rolls);
  QCOMPARE(w->DBGrid->selectionMode(),
           rolls ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  if (!rolls) return;
  // A row added while picking can be chosen at once.
  w->ButtonNew->click();
  typeText(edit(*w, "szam"), "Új szám 1");
  typeText(edit(*w, "szoveg"), "Új cím");
  w->ButtonPost->click();
  // Rolling up hides the edit panel and returns to single selection before the new row is picked.
  w->ButtonRollUp->click();
  QVERIFY(w->editPanel()->isHidden());
  QCOMPARE(w->DBGrid->selectionMode(), QAbstractItemView::SingleSelection);
  QVERIFY(w->query().locate("szam", "Új szám 1"));
  w->ButtonPick->click();
  QCOMPARE(CatalogueWindow::lastChoice(CatalogueKind(kind)).title, QString("Új cím"));
}

void TestSzabvany::groupListKeepsTheAllGroupsRow() {
  RecordingMessages messages;
  // Every question is answered yes, so any refusal comes from the window itself: Delete and Enter
  // on the '*' row each show allGroupsKeptMessage and the row stays.
  messages.answer(true);
  auto w = open<masterdata::TFormSzabvany_Csoport>();
  QCOMPARE(w->windowTitle(), QString("Szabvány csoportok"));
  // The group list has no print button, so ButtonPrint is null.
  QVERIFY(!w->ButtonPrint);
  QCOMPARE(w->query().text("nev"), QString("*"));
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  QCOMPARE(messages.texts(),
           (QStringList{masterdata::allGroupsKeptMessage(), masterdata::allGroupsKeptMessage()}));
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QCOMPARE(module_.one("select count(*) from fixdata_szabvany_csoport where nev = '*'"), QString("1"));

  // A new group takes its place among the names.
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  auto* name = qobject_cast<QLineEdit*>(w->editPanel()->control("nev"));
  typeText(name, "Nyomástartó edények");
  QTest::keyClick(name, Qt::Key_F2);
  // The list is ordered by name with '*' first, and the saved new group becomes the current row.
  QCOMPARE(listedValues(w->query(), "nev"),
           (QStringList{"*", "Emelőgépek", "Nyomástartó edények", "Villamos"}));
  QCOMPARE(w->query().text("nev"), QString("Nyomástartó edények"));
  // Renamed, the standards keep the old name.
  QVERIFY(w->query().locate("nev", "Villamos"));
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  name->selectAll();
  typeText(name, "Villamosság");
  QTest::keyClick(name, Qt::Key_F2);
  // After Villamos is renamed, both standards filed under it still read Villamos.
  QCOMPARE(module_.one("select count(*) from fixdata_szabvany where csoportb = 'Villamos'"), QString("2"));
}

void TestSzabvany::printedLists_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("standards") << int(CatalogueKind::Standards)
                             << QStringList{"Szabványok teljes listája", "Szabvány száma",
                                            "Szabvány megnevezése", "MSZ 9721-1",
                                            "Emelőgépek. Biztonsági követelmények"};
  QTest::newRow("legislation") << int(CatalogueKind::Legislation)
                               << QStringList{"Jogszabályok teljes listája", "Jogszabály száma",
                                              "Jogszabály megnevezése", "1993. évi XCIII. törvény",
                                              "a munkavédelemről"};
}

// Adds 70 rows, Z 001 to Z 070, where row 7's title repeats long enough to wrap. The list document
// is prepared from a dataset ordered by number and must have at least two pages, with the title on
// the first page only and the column titles repeated.
void TestSzabvany::printedLists() {
  QFETCH(int, kind);
  QFETCH(QStringList, expected);
  const auto k = CatalogueKind(kind);
  const QString table = masterdata::catalogueTables(k).table;
  // Enough rows for several pages, one of them with a title that wraps over lines.
  module_.sql(QStringLiteral("insert into %1 (szam, szoveg) select 'Z ' || lpad(i::text, 3, '0'), "
                             "case when i = 7 then repeat('Nagyon hosszú cím ', 12) else 'Cím ' || i end "
                             "from generate_series(1, 70) i")
                  .arg(table));
  Dataset rows(dm_->ZConnection);
  rows.setSql(QStringLiteral("select * from %1 order by szam").arg(table));
  rows.open();
  kit::report::DatasetRows source(rows);
  const auto doc = kit::report::prepare(masterdata::catalogueListDocument(k, source));
  QVERIFY(doc.pageCount() >= 2);
  QStringList texts;
  for (const auto& page : doc.pages) texts += page.texts();
  for (const QString& text : expected) QVERIFY2(texts.contains(text), qPrintable(text));
  // The title only on the first page; the column titles on every page.
  QVERIFY(doc.pages[0].find(expected[0]));
  QVERIFY(!doc.pages[1].find(expected[0]));
  QVERIFY(doc.pages[1].find(expected[1]));
  // Every row printed once; the long title wraps inside its column and grows its row.
  QCOMPARE(texts.filter(QRegularExpression("^Z \\d{3}$")).size(), 70);
  const auto* seventh = doc.pages[0].find("Z 007");
  const auto* eighth = doc.pages[0].find("Z 008");
  QVERIFY(seventh && eighth);
  // Row 8 must start more than 10.5 below row 7 on the first page.
  QVERIFY(eighth->rect.top() - seventh->rect.top() > 8.5 + 2);
  int lines = 0;
  // Each text piece of the long title must lie between 54 and 197 across, with 0.01 allowed for
  // rounding, and there must be at least two such pieces.
  for (const auto& item : doc.pages[0].items) {
    if (!item.text.startsWith("Nagyon hosszú cím")) continue;
    ++lines;
    QVERIFY(item.rect.left() >= 10 + 44 - 0.01 && item.rect.right() <= 10 + 44 + 143 + 0.01);
  }
  QVERIFY(lines >= 2);
}

#ifdef VAREKO_PICTURES
// Writes the windows' pictures (for the documentation).
void TestSzabvany::screenshots() {
  const QString folder = screensFolder();
  // Each picture is taken at 1100 by 700 after a short wait, and the test fails if the file can't
  // be saved.
  const auto grab = [&](QWidget& w, const QString& name) {
    w.resize(1100, 700);
    QTest::qWait(50);
    QVERIFY(w.grab().save(folder + "/" + name + ".png"));
  };
  {
    auto w = open<masterdata::TFormSzabvany>();
    grab(*w, "TFormSzabvany");
    // Enter starts an edit of the current row, and F2 from the number field saves it before the
    // picture named for propagation is taken.
    QTest::keyClick(w->DBGrid, Qt::Key_Return);
    edit(*w, "szam")->setFocus();
    save(*w);
    grab(*w, "TFormSzabvany_propagation");
  }
  {
    auto w = open<masterdata::TFormSzabvany>(true);
    grab(*w, "TFormSzabvany_picker");
  }
  {
    auto w = open<masterdata::TFormJogszabaly>();
    grab(*w, "TFormJogszabaly");
  }
  {
    auto w = open<masterdata::TFormSzabvany_Csoport>();
    grab(*w, "TFormSzabvany_Csoport");
  }
}
#endif

QTEST_MAIN(TestSzabvany)
#include "test_szabvany.moc"
