/*
 * Drives the occupational-health survey window against a live test database as a user would, and
 * checks both the widgets and the rows written. initTestCase loads the delivered table scripts
 * once, creates one partner with a site, signs in there, seeds the protective-equipment and
 * psychosocial code lists and fixes the clock. init empties the survey tables, machines and
 * chemical templates before each test, so every test builds its own surveys with addSurvey. Tests
 * open the window through open(), reach edit controls by column with field(), and read stored
 * values back as text with one(). Message boxes, print previews and pickers are recorded or
 * answered by scoped helpers.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <optional>

#include "chemical/Pickers.h"
#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/PreparedDocument.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/ValueLabel.h"
#include "risk/HealthSurveyRules.h"
#include "risk/PickerWindows.h"
#include "risk/Pickers.h"
#include "risk/TFormKockazat_Fogeg.h"
#include "support/PagePictures.h"
#include "support/PartnerSite.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using kit::ui::ScopedPicker;
using risk::TFormKockazat_Fogeg;

// The occupational-health surveys of a site on a real database, driven as a user would: a new
// survey through its sections, the machines, the chemicals taken from a template, the protective
// equipment and psychosocial factors taken from their code lists, the evaluation sheet, the
// print; moving between surveys, copying and deleting them.
class TestKockazatFogeg : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ in initTestCase; null until then.
  core::TDM* dm_ = nullptr;
  // Keys of the one partner and site made in initTestCase; every survey the tests insert belongs
  // to them.
  int partner_ = 0, site_ = 0;

  // Returns the first value of the query as text, so every database comparison in this file is a
  // string comparison.
  QString one(const QString& sql, const QVariantList& params = {}) { return module_.one(sql, params); }
  // Builds the survey window on the shared data module and passes it through shown() before any
  // test touches it.
  std::unique_ptr<TFormKockazat_Fogeg> open() { return shown(std::make_unique<TFormKockazat_Fogeg>(*dm_)); }
  // Searches every edit panel of the window and returns the first control bound to `column`, or
  // null when no panel has one.
  static QWidget* field(TFormKockazat_Fogeg& w, const char* column) {
    for (kit::forms::EditPanel* panel : w.findChildren<kit::forms::EditPanel*>())
      if (QWidget* control = panel->control(column)) return control;
    return nullptr;
  }
  // A survey with `rows` rows in each list and its sheet as given.
  int addSurvey(const QString& technology, int rows, const QString& tabla = {}) {
    // nullif turns an empty `tabla` into NULL, which is how a survey "without a sheet" is stored;
    // the new key comes back through returning.
    const int key =
        one("insert into kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, technologia, "
            "tabla) values ($1, $2, $3, nullif($4, '')) returning kockazat_felmero_kod",
            {partner_, site_, technology, tabla})
            .toInt();
    // Chemicals are named "<technology> anyag <n>" for n from 1 to `rows`, so the first row of
    // every survey reads "<technology> anyag 1".
    module_.sql(
        "insert into kockazat_felmerovegyi (kockazat_felmerovegyi_tkod, nev) select $1, $2 || ' anyag ' || n "
        "from generate_series(1, $3::int) n",
        {key, technology, rows});
    // Equipment codes are '6' followed by n padded to two digits, e.g. rows = 3 gives 601, 602 and
    // 603; szulo false marks each as an item, not a group.
    module_.sql(
        "insert into kockazat_felmeroeve (kockazat_felmeroeve_tkod, szuloszov, nev, szulo) select $1, '6' || "
        "lpad(n::text, 2, '0'), $2 || ' kesztyű ' || n, false from generate_series(1, $3::int) n",
        {key, technology, rows});
    // Psychosocial codes are '01' followed by the padded n, e.g. 0101 and 0102 for rows = 2, each
    // with szulo '0'.
    module_.sql(
        "insert into kockazat_felmeropszicho (kockazat_felmeropszicho_tkod, szuloszov, nev, szulo) select "
        "$1, "
        "'01' || lpad(n::text, 2, '0'), $2 || ' tényező ' || n, '0' from generate_series(1, $3::int) n",
        {key, technology, rows});
    return key;
  }
  // Joins the texts of all pages, one per line, so a contains() check also finds a text whatever
  // page it landed on.
  static QString texts(const kit::report::PreparedDocument& doc) {
    QStringList all;
    for (const auto& page : doc.pages) all += page.texts();
    return all.join('\n');
  }

 private slots:
  void initTestCase() {
    // Comes first: every step below needs the database.
    REQUIRE_TEST_SERVER();
    // Installs the real picker windows; tests that answer a picker themselves replace one with a
    // ScopedPicker for a block.
    risk::installPickerWindows();
    module_.start();
    dm_ = module_.dm.get();
    // Loaded once for the whole case; init only deletes rows, so the tables stay.
    for (const char* script :
         {"kaq_user.sql", "partner.sql", "telephely.sql", "gep_munkaeszkoz.sql", "kockazat_felmero.sql",
          "kockazat_felmerovegyi.sql", "kockazat_felmeropszicho.sql", "kockazat_felmeroeve.sql",
          "fixdata_pszichoalap.sql", "fixdata_egyenivedelem.sql", "fixdata_vegyianyag_minta.sql"})
      module_.runDeliveredScript(script);
    // Read after the scripts, so the catalogue includes the tables they created.
    dm_->readCatalogue();
    // The site's address is given as column-value pairs.
    const PartnerSite keys =
        addPartnerWithSite(module_.dm->ZConnection, "Festő Kft.", {}, "Üzem",
                           {{"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Fő tér 1."}});
    partner_ = keys.partner;
    site_ = keys.site;
    // The window works on the signed-in partner and site: the partner label shows this name, and a
    // new survey gets these two keys.
    QVERIFY(module_.signInAt(partner_, site_));
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
    // Two groups (szulo true) with one item each; picking the item Védőkesztyű in
    // newSurveyThroughItsSections must bring its group row 6 along.
    module_.sql(
        "insert into fixdata_egyenivedelem (szuloszov, nev, szabvany, szulo) values ('6', 'Kézvédelem', "
        "null, "
        "true), ('601', 'Védőkesztyű', 'MSZ EN 388', false), ('1', 'Fejvédelem', null, true), ('101', "
        "'Védősisak', 'MSZ EN 397', false)");
    // Two groups with one factor each, used for the group and factor rules of
    // newSurveyThroughItsSections.
    module_.sql(
        "insert into fixdata_pszichoalap (szuloszov, nev, szulo) values ('01', 'Munkaszervezés', '1'), "
        "('0101', 'Túlóra', '0'), ('02', 'Kapcsolatok', '1'), ('0201', 'Konfliktus', '2')");
    // Fixed so that a new survey's datum_kelt equals the literal date compared in
    // newSurveyThroughItsSections; released in cleanupTestCase.
    kit::sys::Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  }
  void init() {
    // Runs before each test, so each starts with no surveys, lists, machines or chemical
    // templates, while the partner, site and code lists from initTestCase stay.
    dm_->ZConnection.execScript(
        "delete from kockazat_felmerovegyi; delete from kockazat_felmeropszicho; delete from "
        "kockazat_felmeroeve; delete from kockazat_felmero; delete from gep_munkaeszkoz; "
        "delete from fixdata_vegyianyag_minta");
  }
  // Gives the clock back to real time once every test has run.
  void cleanupTestCase() { kit::sys::Clock::setFixed(std::nullopt); }

  void newSurveyThroughItsSections();
  void movingBetweenSurveys();
  void copyAndDelete();
  void printing();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// One new survey taken through every page: saving, the section jumps, machines, a sheet cell, a
// chemical, equipment and psychosocial factors; the single message allowed is the final
// confirmation.
void TestKockazatFogeg::newSurveyThroughItsSections() {
  RecordingMessages messages;
  auto w = open();
  QCOMPARE(w->LabelPartner->text(), QString("Festő Kft."));
  // No survey: the further pages stay closed.
  w->showPage(TFormKockazat_Fogeg::SurveyData);
  QCOMPARE(w->PageControl->currentPage(), 0);
  // Insert on the survey list starts a new survey in the query.
  QTest::keyClick(w->list().DBGrid, Qt::Key_Insert);
  Dataset& s = w->query();
  QVERIFY(s.isEditing());
  typeText(field(*w, "technologia"), "Festés");
  // The Post button saves; only after it does the row carry its database key.
  w->list().button(kit::forms::ListPanel::Command::Post)->click();
  QVERIFY(!s.isEditing());
  const int survey = s.value("kockazat_felmero_kod").toInt();
  // concat_ws skips NULLs, so a column left empty would shift every later field; the expected row
  // shows the fixed date, a sheet of 54 '1's and three false flags printed as f.
  QCOMPARE(one("select concat_ws('|', kockazat_felmero_pkod, kockazat_felmero_tkod, technologia, datum_kelt, "
               "tabla, "
               "bio_expozicio, veg_k_benzol, psz_pszicho) from kockazat_felmero"),
           QString("%1|%2|Festés|2026-12-14|%3|f|f|f").arg(partner_).arg(site_).arg(QString(54, '1')));

  // The survey data: the jump buttons, fields, the machines of the site.
  w->showPage(TFormKockazat_Fogeg::SurveyData);
  // With a survey present, the survey-data page now opens.
  QCOMPARE(w->PageControl->currentPage(), 1);
  QCOMPARE(int(w->SectionButtons.size()), 11);
  QCOMPARE(w->SectionButtons.back()->text(), QString("Pszichológiai"));
  // The ninth section; the scroll position must equal its top, or the scrollbar's maximum when the
  // section sits too low to reach the top.
  w->SectionButtons[8]->click();
  QCOMPARE(w->ScrollSurvey->verticalScrollBar()->value(),
           std::min(w->Sections[8]->y(), w->ScrollSurvey->verticalScrollBar()->maximum()));
  QVERIFY(w->ScrollSurvey->verticalScrollBar()->value() > 0);
  // With no machines at the site the call returns false and leaves the survey in browse state.
  QVERIFY2(!w->refreshMachines(), "no machines: nothing changes");
  QVERIFY(!s.isEditing());
  module_.sql(
      "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gyartasiszam) values "
      "($1, "
      "$2, 'Szórópisztoly', 'SZ-1'), ($1, $2, 'Kompresszor', 'K-7')",
      {partner_, site_});
  // The button starts editing and writes one line per machine as "name Gysz: number", in name
  // order: Kompresszor comes first though inserted second.
  w->ButtonMachines->click();
  QVERIFY(s.isEditing());
  QCOMPARE(s.text("tev_gepek"), QString("Kompresszor Gysz: K-7\nSzórópisztoly Gysz: SZ-1"));
  typeText(field(*w, "tev_fno"), "2");
  typeText(field(*w, "tev_fferfi"), "5");
  auto* exposure = qobject_cast<QComboBox*>(field(*w, "veg_expozicio"));
  // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's pick
  // would.
  exposure->setCurrentIndex(exposure->findText("van"));
  emit exposure->activated(exposure->currentIndex());
  // The sheet: "3" on noise x light accident, through the survey's own edit.
  QVERIFY(w->rateCell(6, 2, 3));
  QCOMPARE(w->TableEvaluation->item(6, 2)->text(), QString("3"));
  w->list().button(kit::forms::ListPanel::Command::Post)->click();
  QVERIFY(!s.isEditing());
  // Cell (6, 2) is character 39 of tabla: the 54 cells are stored row by row, 6 per row, so 6 * 6
  // + 2 = 38 counting from zero; length stays 54.
  QCOMPARE(
      one("select concat_ws('|', tev_fno, tev_fferfi, veg_expozicio, substr(tabla, 39, 1), length(tabla), "
          "tev_gepek) from kockazat_felmero"),
      QString("2|5|van|3|54|Kompresszor Gysz: K-7\nSzórópisztoly Gysz: SZ-1"));
  QCOMPARE(w->PageControl->currentPage(), 1);  // the page stays after the save

  // A chemical from a template: its statements under the survey's names, CAS and EU number empty.
  const QString chemical =
      one("insert into fixdata_vegyianyag_minta (nev, veszely, h_mondat, p_mondat) values "
          "('Hígító', 'GHS02, GHS07', 'H225 H336', 'P210') returning fixdata_vegyianyag_minta_kod");
  {
    // An empty answer stands for leaving the picker: addChemical returns false and nothing is
    // added; the block ends the override before the next one.
    ScopedPicker left(chemical::pickers::ChemicalTemplate,
                      [](core::TDM&) { return std::optional<QVariant>(); });
    QVERIFY(!w->addChemical());
  }
  QCOMPARE(w->chemicals().recordCount(), 0);
  {
    // The key is captured by value, since the picker may be called after this line.
    ScopedPicker chosen(chemical::pickers::ChemicalTemplate,
                        [chemical](core::TDM&) { return std::optional<QVariant>(chemical.toInt()); });
    w->ButtonAddChemical->click();
  }
  // The template's h_mondat and p_mondat arrive as r_mondat and s_mondat; coalesce shows the empty
  // CAS number as '-'.
  QCOMPARE(one("select concat_ws('|', kockazat_felmerovegyi_tkod, nev, veszely, r_mondat, s_mondat, "
               "coalesce(cas, '-')) "
               "from kockazat_felmerovegyi"),
           QString("%1|Hígító|GHS02, GHS07|H225 H336|P210|-").arg(survey));
  QCOMPARE(w->chemicals().recordCount(), 1);

  // Protective equipment: the item brings its group; again: nothing; Delete takes both.
  QVERIFY(w->equipmentCodes().locate("nev", "Védőkesztyű"));
  w->GridEquipmentCodes->setFocus();
  QTest::keyClick(w->GridEquipmentCodes, Qt::Key_Return);
  QCOMPARE(one("select string_agg(szuloszov || ' ' || nev || ' ' || szulo, ', ' order by szuloszov) from "
               "kockazat_felmeroeve"),
           QString("6. Kézvédelem true, 601 Védőkesztyű false"));
  // The same item again adds nothing: the count stays at the group and item rows.
  QTest::keyClick(w->GridEquipmentCodes, Qt::Key_Return);
  QCOMPARE(one("select count(*) from kockazat_felmeroeve"), QString("2"));
  QVERIFY(w->equipment().locate("nev", "Védőkesztyű"));
  // Delete on the item in the survey's own list removes the group row with it, leaving none.
  QTest::keyClick(w->GridEquipment, Qt::Key_Delete);
  QCOMPARE(one("select count(*) from kockazat_felmeroeve"), QString("0"));

  // Psychosocial factors: a group row is not added alone; a factor brings its group once.
  QVERIFY(w->psychosocialCodes().locate("nev", "Munkaszervezés"));
  // With the group row current, nothing is added.
  QVERIFY(!w->addPsychosocial());
  QVERIFY(w->psychosocialCodes().locate("nev", "Túlóra"));
  QVERIFY(w->addPsychosocial());
  // The same factor a second time is refused.
  QVERIFY(!w->addPsychosocial());
  QVERIFY(w->psychosocialCodes().locate("nev", "Konfliktus"));
  QVERIFY(w->addPsychosocial());
  QCOMPARE(
      one("select string_agg(szuloszov || ' ' || nev, ', ' order by szuloszov) from kockazat_felmeropszicho"),
      QString("01 Munkaszervezés, 0101 Túlóra, 0201 Konfliktus"));
  // Set before the call, so its confirmation is answered yes.
  messages.answer(true);
  QVERIFY(w->removeAllPsychosocial());
  QCOMPARE(messages.shown().last().text,
           QString("Minden adat törlésre kerül a pszichológiai ártalmak közül!\n Végrehajtható a törlés?"));
  QCOMPARE(one("select count(*) from kockazat_felmeropszicho"), QString("0"));
  // The confirmation is the one message of the whole test; any other would be listed in the
  // failure text.
  QVERIFY2(messages.texts().size() == 1, qPrintable(messages.texts().join('\n')));
}

// Each survey shows its own lists and sheet; a survey without a sheet shows every cell "1";
// moving costs the same round trips for short lists as for long ones.
void TestKockazatFogeg::movingBetweenSurveys() {
  // The first sheet ends in "4", which is cell (8, 5): 8 * 6 + 5 = 53 from zero, the last of 54;
  // the second survey has no sheet; the third's sheet starts with "2", cell (0, 0).
  const int first = addSurvey("Alfa", 2, QString(53, '1') + "4");
  const int second = addSurvey("Béta", 150);
  const int third = addSurvey("Gamma", 3, "2" + QString(53, '1'));
  auto w = open();
  Dataset& s = w->query();
  QList<qint64> trips;
  // The window opens on the first survey; each move reads the same statements.
  for (const int survey : {second, third, first}) {
    // Reset before each move, so the count covers only that locate; the second survey's 150 rows
    // against 2 and 3 show that longer lists cost no more statements.
    dm_->ZConnection.resetRoundTrips();
    QVERIFY(s.locate("kockazat_felmero_kod", survey));
    trips << dm_->ZConnection.roundTrips();
    // After a move each list stands on its first row, named from the survey's technology.
    QCOMPARE(w->chemicals().text("nev"), s.text("technologia") + " anyag 1");
    QCOMPARE(w->equipment().text("nev"), s.text("technologia") + " kesztyű 1");
    QCOMPARE(w->psychosocial().text("nev"), s.text("technologia") + " tényező 1");
  }
  QCOMPARE(trips.at(1), trips.at(0));
  QCOMPARE(trips.at(2), trips.at(0));
  // The loop ended on the first survey, with its 2 chemicals and its sheet.
  QCOMPARE(w->chemicals().recordCount(), 2);
  QCOMPARE(w->TableEvaluation->item(8, 5)->text(), QString("4"));
  QVERIFY(s.locate("kockazat_felmero_kod", second));
  // A NULL sheet is shown as 54 cells of "1".
  QCOMPARE(risk::health::encodeGrid(w->shownGrid()), QString(54, '1'));
  QCOMPARE(w->TableEvaluation->item(8, 5)->text(), QString("1"));
  QVERIFY(s.locate("kockazat_felmero_kod", third));
  QCOMPARE(w->TableEvaluation->item(0, 0)->text(), QString("2"));
  // A new survey starts with a fresh sheet and empty lists; undone, the survey shown comes back.
  QTest::keyClick(w->list().DBGrid, Qt::Key_Insert);
  QCOMPARE(w->TableEvaluation->item(0, 0)->text(), QString("1"));
  QCOMPARE(w->chemicals().recordCount(), 0);
  // Two Escapes are needed: the first leaves the field for the list, the second cancels the
  // insert.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // from the field to the list
  QTest::keyClick(w->list().DBGrid, Qt::Key_Escape);             // undone
  QVERIFY(!s.isEditing());
  // Cancelling returns to the survey shown before, with its 3 chemicals and its own sheet.
  QCOMPARE(s.value("kockazat_felmero_kod").toInt(), third);
  QCOMPARE(w->chemicals().recordCount(), 3);
  QCOMPARE(w->TableEvaluation->item(0, 0)->text(), QString("2"));
}

void TestKockazatFogeg::copyAndDelete() {
  RecordingMessages messages;
  {
    auto w = open();
    w->ButtonCopySurvey->click();
    // With no surveys, copying only shows this message.
    QCOMPARE(messages.texts(), QStringList{"Nincsen másolható jegyzőkönyv"});
  }
  // The small survey's sheet has "3" in cell (0, 0); the large one has 200 rows in each list.
  const int small = addSurvey("Kicsi", 1, "3" + QString(53, '1'));
  const int large = addSurvey("Nagy", 200);
  auto w = open();
  QList<qint64> trips;
  for (const int source : {small, large}) {
    // A picker per loop pass, answering with that pass's source key.
    ScopedPicker chosen(risk::pickers::HealthSurveyToCopy,
                        [source](core::TDM&) { return std::optional<QVariant>(source); });
    dm_->ZConnection.resetRoundTrips();
    w->ButtonCopySurvey->click();
    trips << dm_->ZConnection.roundTrips();
  }
  // Copying 200 rows per list takes as many round trips as copying 1.
  QCOMPARE(trips.at(1), trips.at(0));
  // After a copy the list stands on the new survey, named "<source technology> - Duplikálva"; the
  // large survey was copied last.
  QCOMPARE(w->query().text("technologia"), QString("Nagy - Duplikálva"));
  QCOMPARE(w->chemicals().recordCount(), 200);
  // The small survey's copy has its sheet and its lists too.
  QVERIFY(w->query().locate("technologia", "Kicsi - Duplikálva"));
  QCOMPARE(w->TableEvaluation->item(0, 0)->text(), QString("3"));
  QCOMPARE(w->equipment().recordCount(), 1);
  // Deleting a copy takes its lists.
  const int copy = w->query().value("kockazat_felmero_kod").toInt();
  // Yes to the delete confirmation; the grid is focused first so the Delete key reaches it.
  messages.answer(true);
  w->list().DBGrid->setFocus();
  QTest::keyClick(w->list().DBGrid, Qt::Key_Delete);
  QCOMPARE(one("select count(*) from kockazat_felmero where kockazat_felmero_kod = $1", {copy}),
           QString("0"));
  QCOMPARE(one("select count(*) from kockazat_felmerovegyi where kockazat_felmerovegyi_tkod = $1", {copy}),
           QString("0"));
  // Left are the two sources and the other copy.
  QCOMPARE(one("select count(*) from kockazat_felmero"), QString("3"));
}

// F5 prints the current survey; refused while it is edited; "nincs" leaves out the chemicals.
void TestKockazatFogeg::printing() {
  RecordingMessages messages;
  RecordingPreviews previews;
  // The update sets the exposure that makes the chemicals print and a worker total of 3 for the
  // printed line.
  const int survey = addSurvey("Festés", 2);
  module_.sql(
      "update kockazat_felmero set veg_expozicio = 'van', tev_fno = 3 where kockazat_felmero_kod = $1",
      {survey});
  auto w = open();
  QTest::keyClick(w->list().DBGrid, Qt::Key_F5);
  QCOMPARE(previews.count(), 1);
  QString printed = texts(previews.last());
  // The literals are UTF-8, hence fromUtf8.
  for (const char* expected : {"FOGLALKOZÁS-EGÉSZSÉGÜGYI FELMÉRÉS", "Üzem", "Festés",
                               "Technológiában foglalkoztatott dolgozók száma összesen: 3", "Festés anyag 1",
                               "GHS/CLP veszély jelképek", "ÉRTÉKELŐ LAP"})
    QVERIFY2(printed.contains(QString::fromUtf8(expected)), expected);
  module_.sql("update kockazat_felmero set veg_expozicio = 'nincs' where kockazat_felmero_kod = $1",
              {survey});
  // Refreshed so the window sees the direct database update before printing again.
  w->query().refresh();
  QTest::keyClick(w->list().DBGrid, Qt::Key_F5);
  QCOMPARE(previews.count(), 2);
  printed = texts(previews.last());
  QVERIFY(!printed.contains("Festés anyag 1"));
  QVERIFY(!printed.contains("GHS/CLP veszély jelképek"));
  // While the survey is edited nothing is printed.
  QVERIFY(w->rateCell(0, 0, 2));
  QTest::keyClick(w->list().DBGrid, Qt::Key_F5);
  QCOMPARE(previews.count(), 2);
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
}

#ifdef VAREKO_PICTURES
void TestKockazatFogeg::screenshots() {
  const QString folder = screensFolder();
  RecordingPreviews previews;
  // Characters 1 to 38 are "1", cell (6, 2) is "3" and the 15 cells after it are "2".
  const int survey =
      addSurvey("Festés, szórópisztolyos felületkezelés", 2, QString(38, '1') + "3" + QString(15, '2'));
  module_.sql(
      "update kockazat_felmero set nev = 'Mérő Márton', adatszolgaltato = 'Adat Ágnes', datum_kelt = "
      "'2026-12-10', tev_nev = 'Fémfelületek festése festőkabinban', tev_fno = 2, tev_fferfi = 5, tev_sno = "
      "1, "
      "tev_kezmosas = 'hideg-meleg vizes', tev_muszak = '2', mk_allo = '70', mk_jaro = '30', mk_kenyszertest "
      "= "
      "true, psz_pszicho = false, kli_munkakli = 'meleg', veg_expozicio = 'van', veg_k_toluol = true, "
      "bio_expozicio = false, por_expozicio = true, por_mert = 'igen', por_munkaido = '2 óra', por_kno = 2, "
      "zaj_expozicio = true, zaj_mert = 'igen', zaj_munkaido = '4 óra', zaj_klferfi = 5, vib_expozicio = "
      "false, "
      "sug_expozicio = false where kockazat_felmero_kod = $1",
      {survey});
  auto w = open();
  // A fixed size; each qWait lets the window lay out and paint before grab().
  w->resize(1100, 760);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormKockazat_Fogeg.png"));
  w->showPage(TFormKockazat_Fogeg::SurveyData);
  w->SectionButtons[3]->click();
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormKockazat_Fogeg_felmero.png"));
  w->showPage(TFormKockazat_Fogeg::Evaluation);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormKockazat_Fogeg_ertekelo.png"));
  // Back on the list page, whose grid takes F5.
  w->showPage(0);
  QTest::keyClick(w->list().DBGrid, Qt::Key_F5);
  // Writes a picture of each page of the printed survey under the given name.
  writePagePictures(previews.last(), folder, "foglalkozas-egeszsegugyi-felmeres");
}
#endif

// The moc output is included here because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestKockazatFogeg)
#include "test_kockazat_fogeg.moc"
