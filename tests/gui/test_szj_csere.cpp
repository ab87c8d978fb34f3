/*
 * Drives the standard and act replacement window through QtTest against a live test database.
 * initTestCase() must run first: it starts the module, loads the delivered scripts, reads the
 * catalogue and sets dm_. init() then rebuilds the same catalogue and citation rows before every
 * test. A test opens the window with open() or openAndQuery(), acts with clicks and keys, and
 * checks the outcome twice: on screen through listed() and the labels, and in the tables through
 * count(). Data-driven cases pair a _data() function with the test of the same name, which reads
 * each row through QFETCH.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/forms/ListPanel.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/widgets/DBGrid.h"
#include "masterdata/CitationListDocument.h"
#include "masterdata/TFormGep_SzJCsere.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using masterdata::CitationKind;
using masterdata::TFormGep_SzJCsere;

// The bulk replacement of a standard or an act in the inspection templates and protocols, driven
// with keys and clicks against a real database: the query panel and its search options, the
// two kinds, the catalogue's search, taking a replacement over, the replacement itself with its
// scope and counters, and the printed list of the cited items.
class TestSzjCsere : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Stays null until initTestCase() copies it from the started module, and every helper
  // dereferences it, so none of them may run before that.
  core::TDM* dm_ = nullptr;

  // Runs the statement on the window's own connection and returns row 0, column 0 as an int. For
  // example, a count of gep_mintapont rows citing 'MSZ EN 1' right after init() gives 2, one for
  // section 4.1 and one for 4.2.
  int count(const QString& sql) { return dm_->ZConnection.exec(sql).value(0, 0).toInt(); }

  // The returned pointer owns the window, so the window is destroyed when the test's local goes
  // out of scope. The next test then starts with fresh queries.
  std::unique_ptr<TFormGep_SzJCsere> open() { return shown(std::make_unique<TFormGep_SzJCsere>(*dm_)); }
  // Opens the window and answers the query panel with "Igen" after choosing its options.
  std::unique_ptr<TFormGep_SzJCsere> openAndQuery(bool slow = false, bool notInForce = false,
                                                  bool english = false) {
    // Each option is clicked only when asked for, because a click toggles the control away from
    // the defaults that opensWithTheQueryPanel checks: Quick is selected and both boxes are
    // unticked.
    auto w = open();
    if (slow) QTest::mouseClick(w->RadioSlow, Qt::LeftButton);
    if (notInForce) QTest::mouseClick(w->CheckNotInForce, Qt::LeftButton);
    if (english) QTest::mouseClick(w->CheckEnglish, Qt::LeftButton);
    // "Igen" comes last, so the query runs with the options that were just set.
    QTest::mouseClick(w->ButtonYes, Qt::LeftButton);
    return w;
  }
  // The cited items listed: "name / section", sorted (sections of one name come in any order).
  static QStringList listed(TFormGep_SzJCsere& w) {
    // Reads the dataset behind the cited-items grid, not the grid text. A null section gives an
    // empty string, so "MSZ 2" comes out as "MSZ 2 Régi szabvány / " with a trailing space.
    Dataset& items = w.citedItems().query();
    QStringList names;
    for (int row = 0; row < items.recordCount(); ++row)
      names << items.valueAt(row, items.fieldIndex("jogszabnev")).toString() + " / " +
                   items.valueAt(row, items.fieldIndex("jogszabpont")).toString();
    // Sorting makes the comparison independent of the query's row order; "EN 3 …" sorts before
    // every "MSZ …" entry.
    names.sort();
    return names;
  }
  // Makes a cited item current, by its number and section.
  static void selectCited(TFormGep_SzJCsere& w, const QString& number, const QString& point) {
    // Takes the first row whose number and section both match. An empty point matches a null
    // section, because a null value converts to an empty string.
    Dataset& items = w.citedItems().query();
    for (int row = 0; row < items.recordCount(); ++row) {
      if (items.valueAt(row, items.fieldIndex("jogszabszam")).toString() == number &&
          items.valueAt(row, items.fieldIndex("jogszabpont")).toString() == point) {
        // Moving the current row is what refreshes the read-only "old" fields below the list, as
        // selectedItemIsShownBelowTheList shows.
        items.moveTo(row);
        return;
      }
    }
    QFAIL(qPrintable("no cited item " + number + " " + point));
  }
  // Inserts one citation row into gep_mintapont or gep_jegyzokonyvpont. The table name is spliced
  // into the SQL text, while the values go in as parameters. nullif turns an empty section into
  // SQL null, and jogszabnev comes from masterdata::citationName. The listed output shows what
  // that name looks like: number "MSZ EN 1" with title "Gépek biztonsága" gives "MSZ EN 1 Gépek
  // biztonsága".
  void addPoint(const char* table, const QString& kind, const QString& number, const QString& title,
                const QString& point) {
    dm_->ZConnection.exec(
        QStringLiteral("insert into %1 (jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont) values "
                       "($1, $2, $3, $4, nullif($5, ''))")
            .arg(QLatin1String(table)),
        {kind, number, title, masterdata::citationName(number, title), point});
  }

 private slots:
  // The order matters: the module must be started before dm_ can be taken, and the scripts must
  // have run before readCatalogue() reads the tables they create.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"fixdata_szabvany.sql", "fixdata_jogszabaly.sql", "gep_minta.sql", "gep_mintapont.sql",
          "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql", "gep_jegyzokonyvpont.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    module_.useDefaultColors();
  }
  // Citations are deleted before the catalogues. The catalogue holds four standards: MSZ EN 1 (in
  // force), MSZ 2 (not in force), EN 3 (English) and MSZ EN 4, which no point cites and so serves
  // as the replacement target. It also holds one act in force and one act out of force.
  void init() {
    dm_->ZConnection.execScript(R"(
      delete from gep_mintapont; delete from gep_jegyzokonyvpont;
      delete from fixdata_szabvany; delete from fixdata_jogszabaly;
      insert into fixdata_szabvany (szam, szoveg, hatalyos, angol) values
        ('MSZ EN 1', 'Gépek biztonsága', true, false), ('MSZ 2', 'Régi szabvány', false, false),
        ('EN 3', 'English edition', true, true), ('MSZ EN 4', 'Új szabvány', true, false);
      insert into fixdata_jogszabaly (szam, szoveg, hatalyos) values
        ('1993. évi XCIII.', 'a munkavédelemről', true), ('2/2016. NGM', 'Hatályon kívül', false);
    )");
    // MSZ EN 1 is cited by two template sections, so a replacement can touch more than one row.
    // MSZ 2 has no section at all.
    addPoint("gep_mintapont", "szabvány", "MSZ EN 1", "Gépek biztonsága", "4.1");
    addPoint("gep_mintapont", "szabvány", "MSZ EN 1", "Gépek biztonsága", "4.2");
    addPoint("gep_mintapont", "szabvány", "MSZ 2", "Régi szabvány", "");
    addPoint("gep_mintapont", "szabvány", "EN 3", "English edition", "5");
    addPoint("gep_mintapont", "jogszabály", "1993. évi XCIII.", "a munkavédelemről", "2. §");
    addPoint("gep_mintapont", "jogszabály", "2/2016. NGM", "Hatályon kívül", "");
    // The protocol points are what the slow query lists. MSZ 9 appears only here, so it shows up
    // only when "slow" is chosen.
    addPoint("gep_jegyzokonyvpont", "szabvány", "MSZ EN 1", "Gépek biztonsága", "4.1");
    addPoint("gep_jegyzokonyvpont", "szabvány", "MSZ 9", "Csak jegyzőkönyvben", "1");  // only in a protocol
    addPoint("gep_jegyzokonyvpont", "jogszabály", "1993. évi XCIII.", "a munkavédelemről", "2. §");
  }

  // QtTest runs these private slots in declaration order. It calls init() before each one, and it
  // runs a slot once per row of its _data() function.
  void opensWithTheQueryPanel();
  void noClosesTheWindow();
  void citedItems_data();
  void citedItems();
  void newQueryShowsThePanelAgain();
  void refreshRunsTheSameQuery();
  void selectedItemIsShownBelowTheList();
  void catalogueSearchFromALetter();
  void takeOverAndClear();
  void replaceRefusedWithoutANewNumber();
  void replaceInScope_data();
  void replaceInScope();
  void replaceRefusedByTheServerChangesNothing();
  void printsTheListOfCitedItems();
  void keys();
#ifdef VAREKO_PICTURES
  // Compiled only when pictures are requested, so ordinary runs write no files.
  void screenshot();
#endif
};

// Checks the window's state before "Igen" is answered: panel texts, option defaults, zero
// counters, both catalogues open and no cited-items query open yet.
void TestSzjCsere::opensWithTheQueryPanel() {
  auto w = open();
  QCOMPARE(w->windowTitle(), QString("Szabvány - Jogszabály csere"));
  QVERIFY(w->windowState().testFlag(Qt::WindowMaximized));
  QVERIFY(w->PanelQuery->isVisible());
  QVERIFY(w->PanelQuery->findChild<QLabel*>()->text() == "Figyelmeztetés a felhasználónak");
  QCOMPARE(w->PanelQuery->findChild<QLabel*>("LabelQueryText")->text(),
           QString("Az alkalmazott szabványok lekérdezése több percig is\neltarthat. Szeretné folytatni a "
                   "folyamatot?"));
  QVERIFY(w->RadioQuick->isChecked());
  QVERIFY(!w->RadioSlow->isChecked());
  QVERIFY(!w->CheckNotInForce->isChecked());
  QVERIFY(!w->CheckEnglish->isChecked());
  QVERIFY(w->CheckTemplates->isChecked());
  QVERIFY(!w->CheckProtocols->isChecked());
  QCOMPARE(w->LabelTemplatesCount->text(), QString("0"));
  QCOMPARE(w->LabelProtocolsCount->text(), QString("0"));
  // Both catalogues are open; the standards are shown.
  QCOMPARE(w->kind(), CitationKind::Standard);
  QCOMPARE(w->LabelCitedTitle->text(), QString("Alkalmazott szabványok"));
  QCOMPARE(w->LabelCatalogueTitle->text(), QString("Adatbázisban lévő szabványok"));
  // These counts are the init() fixture rows: four standards and two acts.
  QCOMPARE(w->catalogue(CitationKind::Standard).query().recordCount(), 4);
  QCOMPARE(w->catalogue(CitationKind::Legislation).query().recordCount(), 2);
  QCOMPARE(w->catalogue().query().text("szam"), QString("EN 3"));  // by number
  QCOMPARE(w->LabelCatalogueCount->text(), QString("4"));
  QVERIFY(!w->citedItems().query().isOpen());  // nothing listed before the answer
  // The content is centred and leaves 45 pixels under it.
  QWidget* content = w->findChild<QWidget*>("PanelClient");
  // A QRect's bottom() is top + height − 1, so adding 1 gives the content's lower edge. That edge
  // must be exactly 45 pixels above the window's.
  QCOMPARE(content->geometry().bottom() + 1, w->height() - 45);
  // The left and right margins may differ by one pixel, which allows an odd leftover width to be
  // split unevenly.
  QVERIFY(qAbs(content->geometry().left() - (w->width() - content->geometry().right() - 1)) <= 1);
}

// Answering "Nem" closes the window without running any query.
void TestSzjCsere::noClosesTheWindow() {
  auto w = open();
  QTest::mouseClick(w->ButtonNo, Qt::LeftButton);
  QVERIFY(!w->isVisible());
  // Closing closes the queries.
  QVERIFY(!w->catalogue(CitationKind::Standard).query().isOpen());
  QVERIFY(!w->catalogue(CitationKind::Legislation).query().isOpen());
  QVERIFY(!w->citedItems().query().isOpen());
}

// Row by row: quick lists the template citations, which are four standard rows. Slow lists the
// protocol citations, MSZ 9 and MSZ EN 1 4.1. "Not in force" keeps only MSZ 2, and English keeps
// only EN 3. For acts, quick gives both acts, slow gives only the one cited in a protocol, and the
// English option changes nothing.
void TestSzjCsere::citedItems_data() {
  QTest::addColumn<bool>("slow");
  QTest::addColumn<bool>("notInForce");
  QTest::addColumn<bool>("english");
  QTest::addColumn<bool>("legislation");
  QTest::addColumn<QStringList>("items");
  QTest::newRow("standards, quick: the templates")
      << false << false << false << false
      << QStringList{"EN 3 English edition / 5", "MSZ 2 Régi szabvány / ", "MSZ EN 1 Gépek biztonsága / 4.1",
                     "MSZ EN 1 Gépek biztonsága / 4.2"};
  QTest::newRow("standards, slow: the protocols, with the one cited only there")
      << true << false << false << false
      << QStringList{"MSZ 9 Csak jegyzőkönyvben / 1", "MSZ EN 1 Gépek biztonsága / 4.1"};
  QTest::newRow("standards no longer in force")
      << false << true << false << false << QStringList{"MSZ 2 Régi szabvány / "};
  QTest::newRow("standards in English")
      << false << false << true << false << QStringList{"EN 3 English edition / 5"};
  QTest::newRow("legislation, quick")
      << false << false << false << true
      << QStringList{"1993. évi XCIII. a munkavédelemről / 2. §", "2/2016. NGM Hatályon kívül / "};
  QTest::newRow("legislation, slow") << true << false << false << true
                                     << QStringList{"1993. évi XCIII. a munkavédelemről / 2. §"};
  QTest::newRow("legislation no longer in force")
      << false << true << false << true << QStringList{"2/2016. NGM Hatályon kívül / "};
  QTest::newRow("legislation: the English filter is ignored")
      << false << false << true << true
      << QStringList{"1993. évi XCIII. a munkavédelemről / 2. §", "2/2016. NGM Hatályon kívül / "};
}

// The options are chosen before the query runs. The kind is switched afterwards, so the act rows
// show that switching reuses the options already answered.
void TestSzjCsere::citedItems() {
  QFETCH(bool, slow);
  QFETCH(bool, notInForce);
  QFETCH(bool, english);
  QFETCH(bool, legislation);
  QFETCH(QStringList, items);
  RecordingMessages messages;
  auto w = openAndQuery(slow, notInForce, english);
  QVERIFY(!w->PanelQuery->isVisible());
  if (legislation) QTest::mouseClick(w->ButtonJogszabaly, Qt::LeftButton);
  QCOMPARE(listed(*w), items);
  QCOMPARE(w->LabelCitedCount->text(), QString::number(items.size()));
  QCOMPARE(w->LabelCitedTitle->text(),
           legislation ? QString("Alkalmazott jogszabályok") : QString("Alkalmazott szabványok"));
  QCOMPARE(w->LabelCatalogueTitle->text(),
           legislation ? QString("Adatbázisban lévő jogszabályok") : QString("Adatbázisban lévő szabványok"));
  // The catalogue count follows the shown kind: 2 acts or 4 standards.
  QCOMPARE(w->LabelCatalogueCount->text(), legislation ? QString("2") : QString("4"));
  // updateTable names the catalogue table that the shown list edits, which shows that the two
  // kinds are backed by different tables.
  QCOMPARE(w->catalogue().query().updateTable(),
           legislation ? QString("fixdata_jogszabaly") : QString("fixdata_szabvany"));
  QVERIFY(w->catalogue().DBGrid->isVisible());
  QCOMPARE(w->citedItems().DBGrid->accessibleName(), w->LabelCitedTitle->text());
  // And back to the standards with the same options.
  if (legislation) {
    QTest::mouseClick(w->ButtonSzabvany, Qt::LeftButton);
    QCOMPARE(w->kind(), CitationKind::Standard);
    QCOMPARE(w->LabelCatalogueCount->text(), QString("4"));
    QCOMPARE(w->LabelCitedTitle->text(), QString("Alkalmazott szabványok"));
    QVERIFY(!listed(*w).isEmpty());
  }
  // No combination of options may raise a message.
  QCOMPARE(messages.texts(), QStringList{});
}

// The first query lists the 4 template citations. After a new slow query the list holds the 2
// protocol citations, and the window stays open.
void TestSzjCsere::newQueryShowsThePanelAgain() {
  auto w = openAndQuery();
  QCOMPARE(listed(*w).size(), 4);
  QTest::mouseClick(w->ButtonNewQuery, Qt::LeftButton);
  QVERIFY(w->PanelQuery->isVisible());
  QTest::mouseClick(w->RadioSlow, Qt::LeftButton);
  QTest::mouseClick(w->ButtonYes, Qt::LeftButton);
  QVERIFY(!w->PanelQuery->isVisible());
  QCOMPARE(listed(*w).size(), 2);
  QVERIFY(w->isVisible());
}

// The query first runs slow, listing 2 rows. The panel is then hidden instead of answered, so
// Quick never takes effect.
void TestSzjCsere::refreshRunsTheSameQuery() {
  auto w = openAndQuery(true);
  QCOMPARE(listed(*w).size(), 2);
  // Options changed on the panel without "Igen" do not change what "Frissítés" runs.
  QTest::mouseClick(w->ButtonNewQuery, Qt::LeftButton);
  QTest::mouseClick(w->RadioQuick, Qt::LeftButton);
  w->PanelQuery->hide();
  // The new citation goes into the protocols, so it can only appear if "Frissítés" reran the slow
  // query. The expected 3 rows confirm that it did.
  addPoint("gep_jegyzokonyvpont", "szabvány", "MSZ 10", "Új a jegyzőkönyvben", "2");
  QTest::mouseClick(w->ButtonRefresh, Qt::LeftButton);
  QCOMPARE(listed(*w), (QStringList{"MSZ 10 Új a jegyzőkönyvben / 2", "MSZ 9 Csak jegyzőkönyvben / 1",
                                    "MSZ EN 1 Gépek biztonsága / 4.1"}));
  QCOMPARE(w->LabelCitedCount->text(), QString("3"));
}

// The list is sorted by name, so row 0 is EN 3. Key_Down moves to MSZ 2, whose null section shows
// as an empty field.
void TestSzjCsere::selectedItemIsShownBelowTheList() {
  auto w = openAndQuery();
  Dataset& items = w->citedItems().query();
  QCOMPARE(items.currentRow(), 0);
  QCOMPARE(w->EditOldNumber->text(), QString("EN 3"));
  QCOMPARE(w->EditOldPoint->text(), QString("5"));
  QCOMPARE(w->MemoOldTitle->toPlainText(), QString("English edition"));
  QTest::keyClick(w->citedItems().DBGrid, Qt::Key_Down);
  QCOMPARE(items.currentRow(), 1);
  QCOMPARE(w->EditOldNumber->text(), QString("MSZ 2"));
  QCOMPARE(w->EditOldPoint->text(), QString(""));
  QCOMPARE(w->MemoOldTitle->toPlainText(), QString("Régi szabvány"));
  QVERIFY(w->EditOldNumber->isReadOnly() && w->EditOldPoint->isReadOnly() && w->MemoOldTitle->isReadOnly());
}

// The catalogue is ordered by number, and the search is case-insensitive.
void TestSzjCsere::catalogueSearchFromALetter() {
  auto w = openAndQuery();
  kit::forms::ListPanel& list = w->catalogue();
  list.DBGrid->setFocus();
  // A digit does not open the search field.
  QTest::keyClick(list.DBGrid, Qt::Key_4);
  QVERIFY(!list.PanelFind->isVisible());
  // A letter opens it holding the letter; each change finds the first number it begins.
  QTest::keyClicks(list.DBGrid, "m");
  QVERIFY(list.PanelFind->isVisible());
  QCOMPARE(list.EditFind->text(), QString("m"));
  QCOMPARE(list.query().text("szam"), QString("MSZ 2"));
  // The field now holds "msz en 4", which matches MSZ EN 4. Backspace leaves "msz en ", whose
  // first match is MSZ EN 1.
  QTest::keyClicks(list.EditFind, "sz en 4");
  QCOMPARE(list.query().text("szam"), QString("MSZ EN 4"));
  QTest::keyClick(list.EditFind, Qt::Key_Backspace);
  QCOMPARE(list.query().text("szam"), QString("MSZ EN 1"));
  QTest::keyClick(list.EditFind, Qt::Key_Return);  // Enter closes it
  QVERIFY(!list.PanelFind->isVisible());
  QVERIFY(w->isVisible());
  QCOMPARE(list.query().text("szam"), QString("MSZ EN 1"));
  // Leaving it closes it too.
  QTest::keyClicks(list.DBGrid, "E");
  QVERIFY(list.PanelFind->isVisible());
  QCOMPARE(list.query().text("szam"), QString("EN 3"));
  w->EditNewNumber->setFocus();
  QVERIFY(!list.PanelFind->isVisible());
}

// "Átvesz" copies the number and title from the current catalogue row. It overwrites the typed
// title and empties the typed section.
void TestSzjCsere::takeOverAndClear() {
  auto w = openAndQuery();
  w->catalogue().query().locate("szam", "MSZ EN 4");
  typeText(w->EditNewPoint, "7.1");
  typeText(w->EditNewTitle, "kézzel írt");
  QTest::mouseClick(w->ButtonTake, Qt::LeftButton);
  QCOMPARE(w->EditNewNumber->text(), QString("MSZ EN 4"));
  QCOMPARE(w->EditNewTitle->text(), QString("Új szabvány"));
  QCOMPARE(w->EditNewPoint->text(), QString(""));
  typeText(w->EditNewPoint, "3.2");
  // "Töröl" empties only the number and the section.
  QTest::mouseClick(w->ButtonClear, Qt::LeftButton);
  QCOMPARE(w->EditNewNumber->text(), QString(""));
  QCOMPARE(w->EditNewPoint->text(), QString(""));
  QCOMPARE(w->EditNewTitle->text(), QString("Új szabvány"));  // the title stays
  // From the legislation catalogue when it is shown.
  QTest::mouseClick(w->ButtonJogszabaly, Qt::LeftButton);
  w->catalogue().query().locate("szam", "2/2016. NGM");
  QTest::mouseClick(w->ButtonTake, Qt::LeftButton);
  QCOMPARE(w->EditNewNumber->text(), QString("2/2016. NGM"));
  QCOMPARE(w->EditNewTitle->text(), QString("Hatályon kívül"));
}

// A number made only of spaces counts as missing. The counters are preset to 5 and 6 to show that
// they are reset to 0 even when the replacement is refused.
void TestSzjCsere::replaceRefusedWithoutANewNumber() {
  RecordingMessages messages;
  auto w = openAndQuery();
  selectCited(*w, "MSZ EN 1", "4.1");
  typeText(w->EditNewTitle, "Cím szám nélkül");
  typeText(w->EditNewNumber, "   ");
  w->LabelTemplatesCount->setText("5");
  w->LabelProtocolsCount->setText("6");
  QTest::mouseClick(w->ButtonReplace, Qt::LeftButton);
  QCOMPARE(messages.texts(), QStringList{"Nincs megadva az új szabvány vagy jogszabály száma!"});
  QCOMPARE(w->LabelTemplatesCount->text(), QString("0"));
  QCOMPARE(w->LabelProtocolsCount->text(), QString("0"));
  // Both template rows of MSZ EN 1 remain, and the typed title was written nowhere.
  QCOMPARE(count("select count(*) from gep_mintapont where jogszabszam = 'MSZ EN 1'"), 2);
  QCOMPARE(count("select count(*) from gep_mintapont where jogszabszov = 'Cím szám nélkül'"), 0);
  QCOMPARE(w->EditNewTitle->text(), QString("Cím szám nélkül"));  // nothing typed is lost

  // With nothing listed there is nothing to replace and nothing to tell.
  messages.clear();
  dm_->ZConnection.exec("delete from gep_mintapont");
  QTest::mouseClick(w->ButtonRefresh, Qt::LeftButton);
  QCOMPARE(w->LabelCitedCount->text(), QString("0"));
  QTest::mouseClick(w->ButtonReplace, Qt::LeftButton);
  QCOMPARE(messages.texts(), QStringList{});
}

// The "Shown" columns are the counter label texts, and the "Changed" columns are rows counted in
// the tables. With an empty new point every section in scope keeps its own section. With 6.3 only
// rows with section 4.1 change, so the templates change 1 row (4.2 stays) and the protocols change
// 1.
void TestSzjCsere::replaceInScope_data() {
  QTest::addColumn<bool>("templates");
  QTest::addColumn<bool>("protocols");
  QTest::addColumn<QString>("newPoint");
  QTest::addColumn<QString>("templatesShown");
  QTest::addColumn<QString>("protocolsShown");
  QTest::addColumn<int>("templatesChanged");
  QTest::addColumn<int>("protocolsChanged");
  // MSZ EN 1 is cited by the template points 4.1 and 4.2 and by the protocol point 4.1.
  QTest::newRow("templates, every section") << true << false << ""
                                            << "2"
                                            << "0" << 2 << 0;
  QTest::newRow("protocols, every section") << false << true << ""
                                            << "0"
                                            << "1" << 0 << 1;
  QTest::newRow("both, every section") << true << true << ""
                                       << "2"
                                       << "1" << 2 << 1;
  QTest::newRow("both, section 4.1 to 6.3") << true << true << "6.3"
                                            << "1"
                                            << "1" << 1 << 1;
  QTest::newRow("neither") << false << false << ""
                           << "0"
                           << "0" << 0 << 0;
}

// The template scope starts ticked and the protocol scope starts unticked, so each box is clicked
// only when the row wants the other state.
void TestSzjCsere::replaceInScope() {
  QFETCH(bool, templates);
  QFETCH(bool, protocols);
  QFETCH(QString, newPoint);
  QFETCH(QString, templatesShown);
  QFETCH(QString, protocolsShown);
  QFETCH(int, templatesChanged);
  QFETCH(int, protocolsChanged);
  RecordingMessages messages;
  auto w = openAndQuery();
  if (!templates) QTest::mouseClick(w->CheckTemplates, Qt::LeftButton);
  if (protocols) QTest::mouseClick(w->CheckProtocols, Qt::LeftButton);
  selectCited(*w, "MSZ EN 1", "4.1");
  // The target comes from the catalogue through "Átvesz", which fills its number and title. Only
  // the section is typed.
  w->catalogue().query().locate("szam", "MSZ EN 4");
  QTest::mouseClick(w->ButtonTake, Qt::LeftButton);
  typeText(w->EditNewPoint, newPoint);
  QTest::mouseClick(w->ButtonReplace, Qt::LeftButton);
  QCOMPARE(messages.texts(), QStringList{});
  QCOMPARE(w->LabelTemplatesCount->text(), templatesShown);
  QCOMPARE(w->LabelProtocolsCount->text(), protocolsShown);
  // The section condition is added only when a new point was given. Otherwise the replaced rows
  // keep 4.1 and 4.2.
  const QString changed = newPoint.isEmpty() ? QString() : QString(" and jogszabpont = '%1'").arg(newPoint);
  // The template rows must also carry the rebuilt name "MSZ EN 4 Új szabvány", not just the new
  // number.
  QCOMPARE(
      count("select count(*) from gep_mintapont where jogszabszam = 'MSZ EN 4' and jogszabnev = 'MSZ EN 4 Új "
            "szabvány'" +
            changed),
      templatesChanged);
  QCOMPARE(count("select count(*) from gep_jegyzokonyvpont where jogszabszam = 'MSZ EN 4'" + changed),
           protocolsChanged);
  // Template citations of MSZ EN 1 that are left: 2 minus those changed, for example 2 − 1 = 1 in
  // the 6.3 row, where 4.2 stays.
  QCOMPARE(count("select count(*) from gep_mintapont where jogszabszam = 'MSZ EN 1'"), 2 - templatesChanged);
  // The list shows the citations as they are now.
  const QStringList now = listed(*w);
  // The list is the quick template query, so it reflects only template changes. With no new point
  // the replaced row keeps section 4.1.
  QCOMPARE(now.contains("MSZ EN 4 Új szabvány / " + (newPoint.isEmpty() ? QString("4.1") : newPoint)),
           templatesChanged > 0);
  QCOMPARE(now.contains("MSZ EN 1 Gépek biztonsága / 4.1"), templatesChanged == 0);
  QCOMPARE(w->LabelCitedCount->text(), QString::number(now.size()));
}

// A check constraint makes the protocol update fail. Templates stay ticked by default, so both
// scopes are in play. Afterwards neither table has changed: the template rows were not replaced
// even though their update hit no constraint.
void TestSzjCsere::replaceRefusedByTheServerChangesNothing() {
  dm_->ZConnection.exec(
      "alter table gep_jegyzokonyvpont add constraint jegyzokonyv_cim check (jogszabszov <> 'Új szabvány')");
  RecordingMessages messages;
  auto w = openAndQuery();
  QTest::mouseClick(w->CheckProtocols, Qt::LeftButton);
  selectCited(*w, "MSZ EN 1", "4.1");
  w->catalogue().query().locate("szam", "MSZ EN 4");
  QTest::mouseClick(w->ButtonTake, Qt::LeftButton);
  QTest::mouseClick(w->ButtonReplace, Qt::LeftButton);
  // The constraint is dropped before any assertion, so a failing check cannot leave it behind for
  // later tests.
  dm_->ZConnection.exec("alter table gep_jegyzokonyvpont drop constraint jegyzokonyv_cim");
  QCOMPARE(messages.texts().size(), 1);
  QVERIFY2(messages.texts().first().contains("jegyzokonyv_cim"), qPrintable(messages.texts().first()));
  QCOMPARE(w->LabelTemplatesCount->text(), QString("0"));
  QCOMPARE(w->LabelProtocolsCount->text(), QString("0"));
  QCOMPARE(count("select count(*) from gep_mintapont where jogszabszam = 'MSZ EN 1'"), 2);
  QCOMPARE(count("select count(*) from gep_jegyzokonyvpont where jogszabszam = 'MSZ EN 1'"), 1);
  // The filled number is kept, so the user can retry without picking it again.
  QCOMPARE(w->EditNewNumber->text(), QString("MSZ EN 4"));  // ready to try again
}

// Prints the cited list and checks its page size, texts and layout. It also checks that printing
// keeps the selection and that an empty list prints nothing.
void TestSzjCsere::printsTheListOfCitedItems() {
  // A title long enough to wrap, listed right before "MSZ 2".
  addPoint("gep_mintapont", "szabvány", "MSZ 1:2011",
           QString("Gépek biztonsága. A tervezés általános elvei. Kockázatértékelés és kockázatcsökkentés. ")
               .repeated(2),
           "6.2");
  auto w = openAndQuery();
  RecordingPreviews previews;
  selectCited(*w, "MSZ 2", "");
  // The current row is remembered so that printing can be checked not to move the selection.
  const int row = w->citedItems().query().currentRow();
  QTest::mouseClick(w->ButtonPrintList, Qt::LeftButton);
  QCOMPARE(previews.count(), 1);
  const kit::report::PreparedDocument& doc = previews.last();
  QCOMPARE(doc.pageCount(), 1);
  const kit::report::PreparedPage& page = doc.pages.front();
  QCOMPARE(page.size, QSizeF(210, 297));  // A4 portrait
  const QStringList texts = page.texts();
  QCOMPARE(texts.first(), QString("Jegyzőkönyvekben használt szabványok - jogszabályok listája"));
  for (const char* text :
       {"EN 3", "English edition", "MSZ 2", "Régi szabvány", "MSZ EN 1", "Gépek biztonsága", "MSZ 1:2011"})
    QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
  // Both template sections of MSZ EN 1 print as separate lines.
  QCOMPARE(texts.count("MSZ EN 1"), 2);  // one line for each cited section
  // The number at the left, its title beside it on the same line.
  const auto* number = page.find("MSZ 2");
  const auto* title = page.find("Régi szabvány");
  QVERIFY(number && title);
  QVERIFY(number->rect.right() <= title->rect.left());
  QCOMPARE(number->rect.top(), title->rect.top());
  // The long title wraps into lines of its own column, and the next item comes below them.
  const auto* longNumber = page.find("MSZ 1:2011");
  QVERIFY(longNumber);
  QVERIFY(longNumber->rect.top() < number->rect.top());
  // Counts the items in the title column that start between the long item's top and MSZ 2's top.
  // At least two such lines proves the title wrapped, and their lowest bottom edge must not
  // overlap MSZ 2.
  int lines = 0;
  double bottom = 0;
  for (const kit::report::PreparedItem& item : page.items) {
    if (item.rect.left() != title->rect.left() || item.rect.top() < longNumber->rect.top() ||
        item.rect.top() >= number->rect.top())
      continue;
    ++lines;
    bottom = std::max(bottom, item.rect.bottom());
  }
  QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
  QVERIFY(number->rect.top() >= bottom);
  QCOMPARE(w->citedItems().query().currentRow(), row);  // the selection stays

  // F5 prints it too; an empty list prints nothing.
  QTest::keyClick(w->citedItems().DBGrid, Qt::Key_F5);
  QCOMPARE(previews.count(), 2);
  // After the template citations are deleted and the list refreshed, neither F5 nor the button
  // produces a preview, so the count stays at 2.
  dm_->ZConnection.exec("delete from gep_mintapont");
  QTest::mouseClick(w->ButtonRefresh, Qt::LeftButton);
  QTest::keyClick(w->citedItems().DBGrid, Qt::Key_F5);
  QTest::mouseClick(w->ButtonPrintList, Qt::LeftButton);
  QCOMPARE(previews.count(), 2);
}

// Return moves focus from the new number to the new title and then to the new section, without
// closing the window.
void TestSzjCsere::keys() {
  auto w = openAndQuery();
  // Enter outside a grid moves to the next control.
  w->EditNewNumber->setFocus();
  QTest::keyClick(w->EditNewNumber, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), w->EditNewTitle);
  QTest::keyClick(w->EditNewTitle, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), w->EditNewPoint);
  QVERIFY(w->isVisible());
  // Esc in the search field closes the field; elsewhere it closes the window.
  QTest::keyClicks(w->catalogue().DBGrid, "M");
  QVERIFY(w->catalogue().PanelFind->isVisible());
  QTest::keyClick(w->catalogue().EditFind, Qt::Key_Escape);
  QVERIFY(!w->catalogue().PanelFind->isVisible());
  QVERIFY(w->isVisible());
  // Esc on the grid closes the window, and closing also closes the cited-items query.
  QTest::keyClick(w->citedItems().DBGrid, Qt::Key_Escape);
  QVERIFY(!w->isVisible());
  QVERIFY(!w->citedItems().query().isOpen());
}

#ifdef VAREKO_PICTURES
// Writes a picture of the window (for the documentation).
void TestSzjCsere::screenshot() {
  // showNormal and a fixed size make the picture independent of the screen. The short waits let
  // the layout settle before grab(). The first picture shows the query panel; the second shows a
  // selected citation with a replacement taken over.
  const QString folder = screensFolder();
  auto w = open();
  w->showNormal();
  w->resize(1280, 760);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGep_SzJCsere-1.png"));
  QTest::mouseClick(w->ButtonYes, Qt::LeftButton);
  selectCited(*w, "MSZ EN 1", "4.1");
  w->catalogue().query().locate("szam", "MSZ EN 4");
  QTest::mouseClick(w->ButtonTake, Qt::LeftButton);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGep_SzJCsere.png"));
}
#endif

// Generates main(), which creates the application and runs the slots. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSzjCsere)
#include "test_szj_csere.moc"
