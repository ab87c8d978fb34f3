/*
 * Drives the risk-evaluation window against a live database and checks what it writes. One
 * analysis, one survey and one psychosocial examination are created once for the signed-in site.
 * init clears only the evaluation tables, so these three stay available to every test to be
 * included. Evaluations are created through the window by newEvaluation; inclusions are made by
 * toggle or key presses and read back with links(). Job rows, exposures and documents are checked
 * through their tables and through RecordingPreviews and RecordingMessages.
 */
#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>

#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/ValueLabel.h"
#include "masterdata/Pickers.h"
#include "risk/PickerWindows.h"
#include "risk/Pickers.h"
#include "risk/TFormKockazat_Ertekeles.h"
#include "risk/TFormKockazatert_Ertekeles_Expozicio.h"
#include "support/PartnerSite.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using kit::ui::ScopedPicker;
using risk::TFormKockazat_Ertekeles;
using risk::evaluation::Included;

// The risk evaluations of a site on a real database, driven as a user would: a new evaluation
// with the site's doctor, the documents included by Enter or a double click into each
// evaluation's own lists, the jobs with their FEOR title and their copy, and the delete.
class TestKockazatErtekeles : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ once it has started.
  core::TDM* dm_ = nullptr;
  int partner_ = 0, site_ = 0;
  // Keys of the three documents made in initTestCase, which evaluations include.
  int analysis_ = 0, survey_ = 0, examination_ = 0;

  QString one(const QString& sql, const QVariantList& params = {}) { return module_.one(sql, params); }
  std::unique_ptr<TFormKockazat_Ertekeles> open() {
    return shown(std::make_unique<TFormKockazat_Ertekeles>(*dm_));
  }
  // Looks in each field panel of the list for a control bound to the column and returns the first
  // found, or nullptr if no panel has it.
  static QWidget* field(TFormKockazat_Ertekeles& w, const char* column) {
    for (kit::forms::EditPanel* panel : w.list().fieldPanels())
      if (QWidget* control = panel->control(column)) return control;
    return nullptr;
  }
  // Insert on the focused grid opens a row, the name is typed, and F2 on the name field posts. The
  // returned key is that of the row the query is on afterwards.
  int newEvaluation(TFormKockazat_Ertekeles& w, const QString& name) {
    w.DBGrid->setFocus();
    QTest::keyClick(w.DBGrid, Qt::Key_Insert);
    typeText(field(w, "nev"), name);
    QTest::keyClick(field(w, "nev"), Qt::Key_F2);
    return w.query().value("kockazat_ertekeles_kod").toInt();
  }
  // Three lists joined by '|': included analyses, psychosocial examinations, then surveys.
  // concat_ws skips a NULL list, so an evaluation with only an analysis gives just that key, and
  // one with none gives an empty string.
  QString links(int evaluation) {
    return one(
        "select concat_ws('|', (select string_agg(elemzes_kod::text, ',') from kockazat_ertekelespontok "
        "where "
        "kockazat_ertekelespontok_tkod = $1), (select string_agg(pszelemzes_kod::text, ',') from "
        "kockazat_ertekelespszpontok where kockazat_ertekelespszpontok_tkod = $1), (select "
        "string_agg(felmero_kod::text, ',') from kockazat_ertekelesfelmero where "
        "kockazat_ertekelesfelmero_tkod "
        "= $1))",
        {evaluation});
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    risk::installPickerWindows();
    module_.start();
    dm_ = module_.dm.get();
    // Scripts run with owner, partner and site tables before the risk tables.
    for (const char* script :
         {"kaq_user.sql", "tulajdonos.sql", "partner.sql", "telephely.sql", "fixdata_helyseg.sql",
          "alairas.sql", "kockazat_tipus.sql", "kockazat_elemzes.sql", "kockazat_elemzespont.sql",
          "kockazat_ertekeles.sql", "kockazat_ertekelesosztaly.sql", "kockazat_ertekelespontok.sql",
          "kockazat_ertekelespszpontok.sql", "fixdata_expozicio.sql", "kockazat_ertekelesexpozicio.sql",
          "kockazat_felmero.sql", "kockazat_ertekelesfelmero.sql", "kockazat_pszelemzes.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    // The partner gets a manager and the site a doctor, both read back by the identification test.
    const PartnerSite keys =
        addPartnerWithSite(module_.dm->ZConnection, "Gyár Kft.", {{"vezeto", "Vezető Viktor"}}, "Üzem",
                           {{"isz", "6720"}, {"telepules", "Szeged"}, {"orvos_nev", "Dr. Orvos Olga"}});
    partner_ = keys.partner;
    site_ = keys.site;
    QVERIFY(module_.signInAt(partner_, site_));
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
    // Made once with numbers and keys of the signed-in partner and site, so each evaluation window
    // lists them.
    analysis_ = one("insert into kockazat_elemzes (kockazat_elemzes_pkod, kockazat_elemzes_tkod, sorszam, "
                    "nev) values "
                    "($1, $2, 1, 'Raktár') returning kockazat_elemzes_kod",
                    {partner_, site_})
                    .toInt();
    survey_ = one("insert into kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, technologia) "
                  "values ($1, "
                  "$2, 'Festés') returning kockazat_felmero_kod",
                  {partner_, site_})
                  .toInt();
    examination_ =
        one("insert into kockazat_pszelemzes (kockazat_pszelemzes_pkod, kockazat_pszelemzes_tkod, nev) "
            "values ($1, $2, 'Stressz') returning kockazat_pszelemzes_kod",
            {partner_, site_})
            .toInt();
  }
  void init() {
    // Child link, job and exposure tables are emptied before the evaluations. The documents made
    // in initTestCase are kept.
    dm_->ZConnection.execScript(
        "delete from kockazat_ertekelesexpozicio; delete from kockazat_ertekelesosztaly; delete from "
        "kockazat_ertekelespontok; delete from kockazat_ertekelespszpontok; delete from "
        "kockazat_ertekelesfelmero; "
        "delete from kockazat_ertekeles");
  }

  void newEvaluationAndItsIdentification();
  void eachEvaluationIncludesItsOwnDocuments();
  void jobsWithTheirTitlesAndCopies();
  void deleteTakesEverything();
  void exposuresOfAJob();
  void bothDocumentsPrint();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

void TestKockazatErtekeles::newEvaluationAndItsIdentification() {
  auto w = open();
  const int e = newEvaluation(*w, "Éves értékelés");
  QVERIFY(e > 0);
  // The doctor is taken from the site. Both flags start false, which PostgreSQL renders as 'f'.
  QCOMPARE(one("select concat_ws('|', kockazat_ertekeles_pkod, kockazat_ertekeles_tkod, nev, orvos, "
               "felulvizsg, k_nagy) "
               "from kockazat_ertekeles"),
           QString("%1|%2|Éves értékelés|Dr. Orvos Olga|f|f").arg(partner_).arg(site_));
  // Identification is page 1 of the field pages. The partner's name must appear on some value
  // label, and the manager label shows the partner's vezeto.
  w->list().FieldPages->requestPage(TFormKockazat_Ertekeles::Identification);
  QCOMPARE(w->list().FieldPages->currentPage(), 1);
  bool partnerShown = false;
  for (auto* label : w->findChildren<kit::ui::ValueLabel*>())
    partnerShown = partnerShown || label->text() == "Gyár Kft.";
  QVERIFY(partnerShown);
  QCOMPARE(w->LabelManager->text(), QString("Vezető Viktor"));
}

// Two evaluations of the site: each keeps what it includes; an evaluation being entered is saved
// before anything is linked to it.
void TestKockazatErtekeles::eachEvaluationIncludesItsOwnDocuments() {
  auto w = open();
  // Return on the analyses grid includes the current analysis, the only one. The two toggles add
  // the survey and the examination, so links lists all three.
  const int a = newEvaluation(*w, "A");
  w->list().FieldPages->requestPage(TFormKockazat_Ertekeles::Analyses);
  w->GridAnalyses->setFocus();
  QTest::keyClick(w->GridAnalyses, Qt::Key_Return);
  QVERIFY(w->inclusions().analyses.contains(analysis_));
  QVERIFY(w->toggle(Included::Survey));
  QVERIFY(w->toggle(Included::Psychosocial));
  QCOMPARE(links(a), QString("%1|%2|%3").arg(analysis_).arg(examination_).arg(survey_));
  // A second evaluation, entered and not saved: the toggle saves it, then links.
  w->DBGrid->setFocus();
  // B stays in insert while the toggle runs. The toggle must save it first, which the not-editing
  // check and its new key show.
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  typeText(field(*w, "nev"), "B");
  QVERIFY(w->toggle(Included::Analysis));
  QVERIFY(!w->query().isEditing());
  const int b = w->query().value("kockazat_ertekeles_kod").toInt();
  QVERIFY(b != a);
  QCOMPARE(links(b), QString("%1").arg(analysis_));
  // A second toggle of the same kind removes the inclusion, leaving B with no links.
  QVERIFY(w->toggle(Included::Analysis));  // left out of B again
  QCOMPARE(links(b), QString());
  QVERIFY(w->inclusions().analyses.isEmpty());
  // Back on A: its own lists, untouched by B.
  QVERIFY(w->query().locate("kockazat_ertekeles_kod", a));
  QVERIFY(w->inclusions().analyses.contains(analysis_));
  QVERIFY(w->inclusions().surveys.contains(survey_));
  QCOMPARE(links(a), QString("%1|%2|%3").arg(analysis_).arg(examination_).arg(survey_));
}

void TestKockazatErtekeles::jobsWithTheirTitlesAndCopies() {
  RecordingMessages messages;
  auto w = open();
  // Without any evaluation the title picker is refused with a message and returns false.
  QVERIFY(!w->chooseJobTitle());
  QCOMPARE(messages.texts(), QStringList{"Előbb a kockázatértékelés kell felvenni!"});
  const int e = newEvaluation(*w, "Munkakörök");
  w->list().FieldPages->requestPage(TFormKockazat_Ertekeles::Jobs);
  kit::forms::ListPanel& jobs = w->jobs();
  jobs.DBGrid->setFocus();
  QTest::keyClick(jobs.DBGrid, Qt::Key_Insert);
  QVERIFY(jobs.query().isEditing());
  // Typed title and headcount are saved with commandPost, and the new job's key is kept.
  typeText(jobs.PanelAlap->control("munkakor"), "Lakatos");
  typeText(jobs.PanelAlap->control("letszam"), "4");
  QVERIFY(jobs.commandPost());
  const int job = jobs.query().value("kockazat_ertekelesosztaly_kod").toInt();
  {
    // The picker's answer "7223 Gépi forgácsoló" is stored as feor 7223 and munkakor "Gépi
    // forgácsoló", replacing the typed "Lakatos" while the headcount 4 stays.
    ScopedPicker feor(masterdata::pickers::Occupation,
                      [](core::TDM&) { return std::optional<QString>("7223 Gépi forgácsoló"); });
    QVERIFY(w->chooseJobTitle());
  }
  QCOMPARE(one("select concat_ws('|', kockazat_ertekelesosztaly_tkod, feor, munkakor, letszam) from "
               "kockazat_ertekelesosztaly where kockazat_ertekelesosztaly_kod = $1",
               {job}),
           QString("%1|7223|Gépi forgácsoló|4").arg(e));
  module_.sql(
      "update kockazat_ertekelesosztaly set javaslat = 'Fülvédő' where kockazat_ertekelesosztaly_kod = $1",
      {job});
  // Two exposures of the job, a heading and its item, tied to the evaluation and the job.
  module_.sql(
      "insert into kockazat_ertekelesexpozicio (kockazat_ertekelesexpozicio_tkod, "
      "kockazat_ertekelesexpozicio_okod, "
      "sorszamszov, expozicio, szulo) values ($1, $2, '01', 'Fizikai', '1'), ($1, $2, '0101', 'Zaj', '0')",
      {e, job});
  {
    ScopedPicker copied(risk::pickers::EvaluationJobToCopy,
                        [job](core::TDM&) { return std::optional<QVariant>(job); });
    // The copy becomes the current job. It takes title code, name, proposal and both exposures,
    // listed in sorszamszov order.
    QVERIFY(w->copyJob());
  }
  const int copy = jobs.query().value("kockazat_ertekelesosztaly_kod").toInt();
  QVERIFY(copy != job);
  QCOMPARE(one("select concat_ws('|', feor, munkakor, javaslat, (select string_agg(expozicio, ',' order by "
               "sorszamszov) "
               "from kockazat_ertekelesexpozicio where kockazat_ertekelesexpozicio_okod = $1)) from "
               "kockazat_ertekelesosztaly where kockazat_ertekelesosztaly_kod = $1",
               {copy}),
           QString("7223|Gépi forgácsoló|Fülvédő|Fizikai,Zaj"));
  // Deleting a job takes its exposures.
  messages.answer(true);
  QTest::keyClick(jobs.DBGrid, Qt::Key_Delete);
  QCOMPARE(one("select count(*) from kockazat_ertekelesexpozicio where kockazat_ertekelesexpozicio_okod = $1",
               {copy}),
           QString("0"));
  QCOMPARE(one("select count(*) from kockazat_ertekelesosztaly"), QString("1"));
}

void TestKockazatErtekeles::deleteTakesEverything() {
  RecordingMessages messages;
  auto w = open();
  const int e = newEvaluation(*w, "Törlendő");
  // The survey link and a job are both present, so the delete must remove rows from three tables.
  QVERIFY(w->toggle(Included::Survey));
  module_.sql(
      "insert into kockazat_ertekelesosztaly (kockazat_ertekelesosztaly_tkod, munkakor) values ($1, "
      "'Raktáros')",
      {e});
  messages.answer(true);
  w->DBGrid->setFocus();
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  // The confirmation asked before deleting, answered yes above.
  QCOMPARE(messages.shown().last().text, QString("Végrehajtható a KOCKÁZATÉRTÉKELÉS törlése?"));
  QCOMPARE(one("select (select count(*) from kockazat_ertekeles) + (select count(*) from "
               "kockazat_ertekelesosztaly) + "
               "(select count(*) from kockazat_ertekelesfelmero)"),
           QString("0"));
  QVERIFY(w->query().isEmpty());
}

// The exposure editor of a job: items with their heading from the catalogue, Enter in the
// catalogue adds, the heading goes with the last item; the proposal is saved when it closes.
void TestKockazatErtekeles::exposuresOfAJob() {
  // A catalogue of one heading, "Fizikai", with two items under it, replacing whatever catalogue
  // the scripts loaded.
  dm_->ZConnection.execScript(
      "delete from fixdata_expozicio; insert into fixdata_expozicio (sorszamszov, expozicio, "
      "szulo) values ('01', 'Fizikai', '1'), ('0101', 'Zaj', '0'), ('0102', 'Rezgés', '2')");
  auto w = open();
  const int e = newEvaluation(*w, "Expozíciók");
  const int job =
      one("insert into kockazat_ertekelesosztaly (kockazat_ertekelesosztaly_tkod, munkakor) values ($1, "
          "'Lakatos') returning kockazat_ertekelesosztaly_kod",
          {e})
          .toInt();
  // The job was inserted behind the window, so the jobs query is refreshed before locating it.
  w->jobs().query().refresh();
  QVERIFY(w->jobs().query().locate("kockazat_ertekelesosztaly_kod", job));
  // Edits the jobs panel's current row, with the evaluation window as parent.
  risk::TFormKockazatert_Ertekeles_Expozicio editor(*dm_, w->jobs(), w.get());
  editor.show();
  const auto listed = [&] {
    return one(
        "select string_agg(expozicio, ',' order by sorszamszov) from kockazat_ertekelesexpozicio where "
        "kockazat_ertekelesexpozicio_okod = $1",
        {job});
  };
  QVERIFY(editor.catalogue().locate("expozicio", "Zaj"));
  editor.GridCatalogue->setFocus();
  // Return on an item adds it together with its heading, so "Fizikai,Zaj" is listed from one
  // keypress.
  QTest::keyClick(editor.GridCatalogue, Qt::Key_Return);
  QCOMPARE(listed(), QString("Fizikai,Zaj"));
  QVERIFY(editor.catalogue().locate("expozicio", "Rezgés"));
  // Adding an item already listed returns false and writes nothing.
  QVERIFY(editor.addExposure());
  QVERIFY(!editor.addExposure());  // listed already
  QCOMPARE(listed(), QString("Fizikai,Zaj,Rezgés"));
  QVERIFY(editor.exposures().locate("expozicio", "Rezgés"));
  // Removing "Rezgés" leaves "Zaj", so the heading stays.
  QVERIFY(editor.removeExposure());
  QCOMPARE(listed(), QString("Fizikai,Zaj"));
  QVERIFY(editor.exposures().locate("expozicio", "Fizikai"));
  // Removing "Zaj", the last item under the heading, takes the heading too and leaves the list
  // empty.
  QVERIFY(!editor.removeExposure());  // a heading is not removed alone
  QVERIFY(editor.exposures().locate("expozicio", "Zaj"));
  QVERIFY(editor.removeExposure());
  QCOMPARE(listed(), QString());
  // The proposal typed into the editor is saved when it closes.
  auto* memo = editor.findChild<QWidget*>("javaslat");
  QVERIFY(memo);
  typeText(memo, "Fülvédő");
  // Closing posts the job row with the typed proposal, so the query is out of edit and the value
  // is stored.
  editor.ButtonClose->click();
  QVERIFY(!w->jobs().query().isEditing());
  QCOMPARE(
      one("select javaslat from kockazat_ertekelesosztaly where kockazat_ertekelesosztaly_kod = $1", {job}),
      QString("Fülvédő"));
}

// F5 prints the evaluation with what it includes, F6 its action plan; nothing while it is edited.
void TestKockazatErtekeles::bothDocumentsPrint() {
  RecordingMessages messages;
  RecordingPreviews previews;
  // The analysis is made job-type, and its points are replaced by a group "Közlekedés" and an item
  // under it with class 4. The action plan joins their texts as "Közlekedés - Csúszós padló".
  module_.sql("update kockazat_elemzes set minta_tipus = 'Munkakör' where kockazat_elemzes_kod = $1",
              {analysis_});
  module_.sql("delete from kockazat_elemzespont where kockazat_elemzespont_tkod = $1", {analysis_});
  module_.sql(
      "insert into kockazat_elemzespont (kockazat_elemzespont_tkod, ertek, szulo, sorszamszov, szoveg, "
      "engedely, nyomtathato, sullyozas, kovetkezmeny) values ($1, '2', null, '02.', 'Közlekedés', '0', "
      "true, null, null), ($1, '2.1', '2', '02.01.', 'Csúszós padló', '1', true, 4, 3)",
      {analysis_});
  auto w = open();
  const int e = newEvaluation(*w, "Éves");
  // Set behind the window, then refreshed so the window sees it before printing.
  module_.sql("update kockazat_ertekeles set k_jelentos = true where kockazat_ertekeles_kod = $1", {e});
  w->query().refresh();
  QVERIFY(w->toggle(Included::Analysis));
  QVERIFY(w->toggle(Included::Survey));
  // F5 prints the evaluation with the included survey's technology and analysis name.
  QTest::keyClick(w->DBGrid, Qt::Key_F5);
  QCOMPARE(previews.count(), 1);
  QStringList texts;
  for (const auto& page : previews.last().pages) texts += page.texts();
  QVERIFY(texts.join('\n').contains("Festés"));
  QVERIFY(texts.join('\n').contains("Raktár"));
  QTest::keyClick(w->DBGrid, Qt::Key_F6);
  QCOMPARE(previews.count(), 2);
  texts.clear();
  for (const auto& page : previews.last().pages) texts += page.texts();
  QVERIFY2(texts.join('\n').contains("Közlekedés - Csúszós padló"), qPrintable(texts.join(" | ").left(3000)));
  // While the evaluation is edited nothing is printed.
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  QTest::keyClick(w->DBGrid, Qt::Key_F5);
  QCOMPARE(previews.count(), 2);
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
}

#ifdef VAREKO_PICTURES
// Writes the window's pages (for the documentation).
void TestKockazatErtekeles::screenshots() {
  const QString folder = screensFolder();
  auto w = open();
  w->resize(1100, 800);
  newEvaluation(*w, "Éves kockázatértékelés");
  QVERIFY(w->toggle(Included::Analysis));
  // Each field page is shown, then captured to its own file, after a short wait for painting.
  const std::pair<int, const char*> pages[] = {
      {TFormKockazat_Ertekeles::Data, "TFormKockazat_Ertekeles.png"},
      {TFormKockazat_Ertekeles::Jobs, "TFormKockazat_Ertekeles_munkakorok.png"},
      {TFormKockazat_Ertekeles::Analyses, "TFormKockazat_Ertekeles_dokumentumok.png"}};
  for (const auto& [page, file] : pages) {
    w->list().FieldPages->requestPage(page);
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/" + file));
  }
}
#endif

QTEST_MAIN(TestKockazatErtekeles)
#include "test_kockazat_ertekeles.moc"
