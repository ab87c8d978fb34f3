/*
 * Drives the risk-analysis window against a live database the way a user would, checking each
 * result in the tables it writes. Every test starts from emptied analysis, template, substance and
 * contact tables, builds its own template with addTemplate, and creates analyses through the
 * window with newAnalysis so the window's own insert path runs. Pickers are answered by
 * ScopedPicker lambdas, message boxes by RecordingMessages and print previews by
 * RecordingPreviews, so no dialog blocks. Results are read back through one() or point() as single
 * strings joined with '|' or '/' and compared whole.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <optional>

#include "chemical/ChemicalWindowPieces.h"
#include "chemical/Pickers.h"
#include "core/DM.h"
#include "core/PointTreeStore.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/PreparedDocument.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/DBGrid.h"
#include "risk/PickerWindows.h"
#include "risk/Pickers.h"
#include "risk/RiskMatrix.h"
#include "risk/TFormKockazat_Elemzes.h"
#include "support/PartnerSite.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using kit::ui::ScopedPicker;
using risk::TFormKockazat_Elemzes;
using Print = TFormKockazat_Elemzes::Print;

// The risk analyses of a site on a real database, driven as a user would: a new analysis from a
// risk template, its points assessed with the two classes (the matrix, the bold red rows), the
// bulk commands, the measure kinds drawn, copies, the template made of an analysis, deletion
// with renumbering, the hazardous substances of a chemical analysis, and the four documents.
class TestKockazatElemzes : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ once it has started; the module keeps ownership.
  core::TDM* dm_ = nullptr;
  // Keys of the partner and site made once in initTestCase and signed in at, so every analysis
  // created here belongs to them.
  int partner_ = 0, site_ = 0;

  // Runs a query and returns its single value as text, which is why results are built into one
  // joined string in SQL.
  QString one(const QString& sql, const QVariantList& params = {}) { return module_.one(sql, params); }
  // Inserts a template and its points from dotted numbers. For "1.2" the parent is "1", the depth
  // is two dots plus... one dot plus one, so 2, and the position is the last section, 2. For a
  // top-level "1" the parent is empty, and nullif stores NULL. Text, remark and proposal are the
  // number with a prefix, so point "1.1" reads "Pont 1.1".
  int addTemplate(const QString& name, const QString& type, const QStringList& numbers) {
    const int key =
        one("insert into kockazat_minta (nev, tipus) values ($1, $2) returning kockazat_minta_kod",
            {name, type})
            .toInt();
    for (const QString& number : numbers) {
      // section(0, -2) keeps all sections but the last, so "3.4.2" gives "3.4"; without a dot
      // there is no parent.
      const QString parent = number.contains('.') ? number.section('.', 0, -2) : QString();
      module_.sql(
          "insert into kockazat_mintapont (kockazat_mintapont_tkod, szulo, ertek, melyseg, sorszam, szoveg, "
          "eszrevetel, javaslat) values ($1, nullif($2::text, ''), $3::text, $4, $5, 'Pont ' || $3::text, 'É "
          "' "
          "|| $3::text, 'J ' || $3::text)",
          {key, parent, number, int(number.count('.')) + 1, number.section('.', -1).toInt()});
    }
    // Runs only after every point is inserted, so the renumbering sees the whole tree of the
    // template.
    core::renumberPoints(dm_->ZConnection, core::PointTable::riskTemplate(), key);
    return key;
  }
  // Each call builds a fresh window on the shared data module and passes it through shown() before
  // returning it.
  std::unique_ptr<TFormKockazat_Elemzes> open() {
    return shown(std::make_unique<TFormKockazat_Elemzes>(*dm_));
  }
  // A new analysis made through the window from the template.
  int newAnalysis(TFormKockazat_Elemzes& w, int templateKey) {
    // The picker answers with the given key only for this scope, so a later Insert in the same
    // window still meets whatever answers afterwards.
    ScopedPicker picker(risk::pickers::AnalysisTemplate,
                        [templateKey](core::TDM&) { return std::optional<QVariant>(templateKey); });
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Insert);
    // Reads the key of the row the window is on after the insert, which is the analysis just made.
    return w.master().query().value("kockazat_elemzes_kod").toInt();
  }
  // Switches to the points page and focuses its grid before locating, so following key clicks
  // reach the points grid. A failed locate ends only this helper; the caller carries on.
  static void toPoint(TFormKockazat_Elemzes& w, const QString& number) {
    w.showPage(1);
    w.DBGridPont->setFocus();
    QVERIFY(w.points().query().locate("ertek", number));
  }
  // columns is spliced into the select list as an SQL expression. The analysis key and the dotted
  // number are passed as parameters.
  QString point(int analysis, const QString& number, const QString& columns) {
    return one(
        QString("select %1 from kockazat_elemzespont where kockazat_elemzespont_tkod = $1 and ertek = $2")
            .arg(columns),
        {analysis, number});
  }

 private slots:
  void initTestCase() {
    // Skips the whole class when no test server is configured.
    REQUIRE_TEST_SERVER();
    // The real pickers, for the tests that do not answer for them (the responsible of a partner
    // without contacts is told so before any window).
    risk::installPickerWindows();
    // The picker windows are installed before the module starts, so they are already in place when
    // a window is first built.
    module_.start();
    dm_ = module_.dm.get();
    // Scripts run in this order, with the tables that others refer to, such as users, partners and
    // sites, created first.
    for (const char* script :
         {"kaq_user.sql", "partner.sql", "telephely.sql", "partner_kapcsolat.sql", "fixdata_helyseg.sql",
          "kockazat_tipus.sql", "kockazat_minta.sql", "kockazat_mintapont.sql", "kockazat_elemzes.sql",
          "kockazat_elemzespont.sql", "kockazat_elemzesvegyi.sql", "fixdata_vegyianyag.sql",
          "fixdata_hp_mondat.sql", "fixdata_rs_mondat.sql", "alairas.sql"})
      module_.runDeliveredScript(script);
    // Read after every script has run, so the catalogue covers all the tables just created.
    dm_->readCatalogue();
    // The site's doctor is set here, because a new analysis or evaluation may take it from the
    // site.
    const PartnerSite keys = addPartnerWithSite(module_.dm->ZConnection, "Raktár Kft.", {}, "Központi raktár",
                                                {{"orvos_nev", "Dr. Orvos Olga"}});
    partner_ = keys.partner;
    site_ = keys.site;
    QVERIFY(module_.signInAt(partner_, site_));
    // Also set before any window opens. init switches limit off before each test.
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
  }
  void init() {
    // Child rows are deleted before the rows they hang from: substances and points before
    // analyses, template points before templates. The contacts are emptied too, so no partner has
    // a responsible contact.
    dm_->ZConnection.execScript(
        "delete from kockazat_elemzesvegyi; delete from kockazat_elemzespont; delete from kockazat_elemzes; "
        "delete "
        "from kockazat_mintapont; delete from kockazat_minta; delete from fixdata_vegyianyag; delete from "
        "partner_kapcsolat");
    // Reset before each test, so a setting changed in one test does not carry into the next.
    dm_->settings.limit = false;
    dm_->settings.mh = false;
  }

  void newAnalysisFromATemplate();
  void newAnalysisCostsTheSameForAnyTemplate();
  void assessingPoints();
  void bulkCommandsAndTheLetterA();
  void measureKindsAreDrawn();
  void copyRecordAndDelete();
  void substancesOfAChemicalAnalysis();
  void everyDocumentPrints();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

void TestKockazatElemzes::newAnalysisFromATemplate() {
  // Collects message texts in place of shown boxes. The first block expects exactly one message,
  // because no template exists yet.
  RecordingMessages messages;
  {
    auto w = open();
    QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
    QCOMPARE(messages.texts(), QStringList{"Nincsen felvéve mintajegyzőkönyv!"});
  }
  const int tmpl = addTemplate("Raktári munka", "Gép", {"1", "1.1", "1.2", "2"});
  auto w = open();
  // Left without a template: nothing is made.
  {
    // An empty optional stands for closing the picker without a choice. The count that follows
    // proves no analysis row was left behind.
    ScopedPicker left(risk::pickers::AnalysisTemplate, [](core::TDM&) { return std::optional<QVariant>(); });
    QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
  }
  QCOMPARE(one("select count(*) from kockazat_elemzes"), QString("0"));
  const int analysis = newAnalysis(*w, tmpl);
  QVERIFY(analysis > 0);
  // The analysis takes its name and its template's name and type from the template. It is numbered
  // 1 as the site's first, and it is tied to the signed-in partner and site.
  QCOMPARE(one("select nev || '|' || minta_nev || '|' || minta_tipus || '|' || sorszam || '|' || "
               "kockazat_elemzes_pkod || '/' || kockazat_elemzes_tkod from kockazat_elemzes"),
           QString("Raktári munka|Raktári munka|Gép|1|%1/%2").arg(partner_).arg(site_));
  w->showPage(1);
  // Four points, one for each number handed to addTemplate.
  QCOMPARE(w->points().query().recordCount(), 4);
  QCOMPARE(w->PanelTorzsNev->text(), QString("Raktári munka"));
  // A group point has no assessment; an endpoint has.
  QVERIFY(w->points().query().locate("ertek", "1"));
  // "1" is a group because "1.1" and "1.2" hang from it, so the assessment panel hides. On "1.1",
  // an endpoint, the panel shows.
  QVERIFY(!w->PanelAssessment->isVisible());
  QVERIFY(w->points().query().locate("ertek", "1.1"));
  QVERIFY(w->PanelAssessment->isVisible());
  // The substances' page belongs to chemical analyses only.
  QVERIFY(!w->PageControl->isPageShown(2));
}

void TestKockazatElemzes::newAnalysisCostsTheSameForAnyTemplate() {
  // 100 top-level numbers, each with four children, give 500 points, against the 3 of the small
  // template.
  QStringList big;
  for (int n = 1; n <= 100; ++n) {
    big << QString::number(n);
    for (int k = 1; k <= 4; ++k) big << QString("%1.%2").arg(n).arg(k);
  }
  const int small = addTemplate("Kicsi", "Gép", {"1", "1.1", "2"});
  const int large = addTemplate("Nagy", "Gép", big);
  auto w = open();
  // Counts database round trips over creating the analysis and visiting the points page and back.
  // If points were fetched or written one by one, the 500-point template would cost far more than
  // the 3-point one.
  const auto cost = [&](int tmpl) {
    const long long before = dm_->ZConnection.roundTrips();
    newAnalysis(*w, tmpl);
    w->showPage(1);
    w->showPage(0);
    return dm_->ZConnection.roundTrips() - before;
  };
  // The small template is measured first and the large one second, in the same window, so both
  // runs start from a window that has already loaded.
  const long long forSmall = cost(small), forLarge = cost(large);
  QCOMPARE(forLarge, forSmall);
  QVERIFY2(forLarge <= 20, qPrintable(QString::number(forLarge)));
  // Checks that all 500 points were still copied, so the equal cost does not come from skipped
  // points.
  QCOMPARE(
      one("select count(*) from kockazat_elemzespont p join kockazat_elemzes e on e.kockazat_elemzes_kod = "
          "p.kockazat_elemzespont_tkod where e.minta_kod = $1",
          {large}),
      QString("500"));
}

void TestKockazatElemzes::assessingPoints() {
  RecordingMessages messages;
  const int analysis = newAnalysis(*open(), addTemplate("Raktár", "Gép", {"1", "1.1", "1.2"}));
  auto w = open();
  toPoint(*w, "1.1");
  // Consequence 3 and probability 3 ("Lehetséges"): criticality 4, class 3, bold red.
  w->ComboConsequence->setCurrentIndex(2);
  emit w->ComboConsequence->activated(2);
  w->ComboProbability->setCurrentIndex(2);
  emit w->ComboProbability->activated(2);
  // F2 on the points grid posts the edited point before the database is read.
  QTest::keyClick(w->DBGridPont, Qt::Key_F2);
  QCOMPARE(point(analysis, "1.1",
                 "kovetkezmeny || '/' || valoszinuseg || '/' || kritikussag || '/' || sullyozas "
                 "|| '/' || intezkedes"),
           QString("3/3/4/3/A kockázat olyan mértékű, hogy intézkedést igényel"));
  QCOMPARE(w->LabelCriticality->text(), QString("4"));
  // "Súgó" beside the drop-downs shows what frequency each probability class stands for.
  QVERIFY(!w->PanelProbabilityHelp->isVisible());
  w->ButtonProbabilityHelp->click();
  QVERIFY(w->PanelProbabilityHelp->isVisible());
  // Five probability classes; row 2, the third, is the class chosen above.
  const QTableWidget& help = *w->PanelProbabilityHelp;
  QCOMPARE(help.horizontalHeaderItem(0)->text(), QString("Valószínűség"));
  QCOMPARE(help.horizontalHeaderItem(1)->text(), QString("Gyakoriság"));
  QCOMPARE(help.rowCount(), 5);
  QCOMPARE(help.item(2, 0)->text(), QString("Lehetséges"));
  QCOMPARE(help.item(2, 1)->text(), QString("Műszakonként 30 perc - 2 óra"));
  w->ButtonProbabilityHelp->click();
  QVERIFY(!w->PanelProbabilityHelp->isVisible());
  // Column 1 of the current point's row must be painted red for class 3.
  const QModelIndex row = w->DBGridPont->model()->index(w->points().query().currentRow(), 1);
  QCOMPARE(w->DBGridPont->model()->data(row, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  // Only one class changed to empty: the point keeps its criticality, class and measure.
  QTest::keyClick(w->ComboProbability, Qt::Key_Delete);
  QCOMPARE(
      point(analysis, "1.1", "coalesce(valoszinuseg::text, '-') || '/' || kritikussag || '/' || sullyozas"),
      QString("-/4/3"));
  // Consequence 1 with any probability: nothing to do.
  toPoint(*w, "1.2");
  // Index 0 is consequence 1 and index 4 is probability 5. The stored result, criticality 0 and
  // class 1, shows that consequence 1 decides it whatever the probability.
  w->ComboConsequence->setCurrentIndex(0);
  emit w->ComboConsequence->activated(0);
  w->ComboProbability->setCurrentIndex(4);
  emit w->ComboProbability->activated(4);
  // commandPost saves the point here; the earlier point was saved with F2.
  QVERIFY(w->points().commandPost());
  QCOMPARE(point(analysis, "1.2", "kritikussag || '/' || sullyozas || '/' || intezkedes"),
           QString("0/1/A kockázat jelentéktelen, nincs szükség intézkedésre"));
  // Enter edits an endpoint from its remark; a responsible person needs a responsible contact.
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QCOMPARE(w->points().query().state(), Dataset::State::Edit);
  QCOMPARE(QApplication::focusWidget(), w->points().PanelAlap->control("eszrevetel"));
  w->points().commandCancel();
  // Cleared so only the message raised by the responsible button is compared. init emptied the
  // contacts, so no responsible contact exists.
  messages.clear();
  w->ButtonResponsible->click();
  QCOMPARE(messages.texts(), QStringList{TFormKockazat_Elemzes::noResponsibleMessage()});
}

void TestKockazatElemzes::bulkCommandsAndTheLetterA() {
  const int analysis = newAnalysis(*open(), addTemplate("Raktár", "Gép", {"1", "1.1", "2"}));
  auto w = open();
  w->showPage(1);
  // One token per point, in sorszamszov order. The token holds consequence, probability,
  // criticality, class and printable flag, with '-' for NULL. "1101-" means consequence 1,
  // probability 1, criticality 0, class 1, printable unset.
  const QString all =
      "select string_agg(coalesce(kovetkezmeny::text, '-') || coalesce(valoszinuseg::text, '-') || "
      "coalesce(kritikussag, '-') || coalesce(sullyozas::text, '-') || coalesce(nyomtathato::text, "
      "'-'), ' ' order by sorszamszov) from kockazat_elemzespont where kockazat_elemzespont_tkod = $1";
  // The low-risk command fills all three points, groups included, and leaves the printable flag
  // unset.
  w->ButtonLowRisk->click();
  QCOMPARE(one(all, {analysis}), QString("1101- 1101- 1101-"));
  w->ButtonAllPrintable->click();
  QCOMPARE(one(all, {analysis}), QString("1101true 1101true 1101true"));
  // Clearing zeroes the four assessment values and keeps the printable flag set just before.
  w->ButtonClearRisk->click();
  QCOMPARE(one(all, {analysis}), QString("0000true 0000true 0000true"));
  QCOMPARE(w->points().query().text("ertek"), QString("1"));  // back on the first point
  w->ButtonNonePrintable->click();
  QCOMPARE(one(all, {analysis}), QString("0000false 0000false 0000false"));
  toPoint(*w, "2");
  // The A key flips the current point's printable flag, so two presses bring it back to false.
  QTest::keyClick(w->DBGridPont, Qt::Key_A);
  QCOMPARE(point(analysis, "2", "nyomtathato::text"), QString("true"));
  QTest::keyClick(w->DBGridPont, Qt::Key_A);
  QCOMPARE(point(analysis, "2", "nyomtathato::text"), QString("false"));
}

void TestKockazatElemzes::measureKindsAreDrawn() {
  // A template of type "Munkakör". The measures button is checked visible on its endpoint.
  const int analysis = newAnalysis(*open(), addTemplate("Targoncavezető", "Munkakör", {"1", "1.1"}));
  auto w = open();
  toPoint(*w, "1.1");
  QVERIFY(w->ButtonMeasures->isVisible());
  w->ButtonMeasures->click();
  QVERIFY(w->PanelMeasures->isVisible());
  // The fixed draw reads draws in order through next, captured by reference. Comparing next with 6
  // afterwards proves the generate button took exactly six draws, and setFixed({}) restores the
  // normal draw.
  std::vector<int> draws{51, 50, 100, 1, 75, 20};
  size_t next = 0;
  kit::sys::RandomDraw::setFixed([&] { return draws[next++]; });
  w->ButtonGenerate->click();
  kit::sys::RandomDraw::setFixed({});
  QCOMPARE(next, size_t(6));
  // Six measure-kind flags written for point 1.1 from the six fixed draws.
  QCOMPARE(point(analysis, "1.1",
                 "muszaki || '/' || oktatas || '/' || szervezes || '/' || szabalyozas || '/' || "
                 "ellenorzes || '/' || egyenivedeszk"),
           QString("true/false/true/false/true/false"));
}

void TestKockazatElemzes::copyRecordAndDelete() {
  RecordingMessages messages;
  // Pre-answers every confirmation with yes, which the later delete needs.
  messages.answer(true);
  const int tmpl = addTemplate("Raktár", "Gép", {"1", "1.1"});
  auto w = open();
  const int first = newAnalysis(*w, tmpl);
  const int second = newAnalysis(*w, tmpl);
  const int third = newAnalysis(*w, tmpl);
  // Three analyses from one template on one site get the numbers 1, 2 and 3 in order of creation.
  QCOMPARE(one("select string_agg(sorszam::text, ',' order by kockazat_elemzes_kod) from kockazat_elemzes"),
           QString("1,2,3"));
  // A copy of the first: " - Duplikálva", its points.
  ScopedPicker copied(risk::pickers::AnalysisToCopy,
                      [first](core::TDM&) { return std::optional<QVariant>(first); });
  // The copy becomes the current master row. It is named after the first analysis with the suffix
  // and numbered 4, the next free number.
  w->ButtonCopyAnalysis->click();
  const int copy = w->master().query().value("kockazat_elemzes_kod").toInt();
  QCOMPARE(one("select nev || '|' || sorszam from kockazat_elemzes where kockazat_elemzes_kod = $1", {copy}),
           QString("Raktár - Duplikálva|4"));
  QCOMPARE(one("select count(*) from kockazat_elemzespont where kockazat_elemzespont_tkod = $1", {copy}),
           QString("2"));
  // A template made of it.
  QVERIFY(w->master().query().locate("kockazat_elemzes_kod", first));
  // Made from the first analysis after locating it. The template gets the analysis name with "
  // (Import)", the type "Gép" of its template, and both of its points.
  w->ButtonRecordAsTemplate->click();
  QCOMPARE(messages.texts().last(), QString("A jegyzőkönyv felkerült a minták közé: Raktár (Import)"));
  QCOMPARE(one("select count(*) from kockazat_mintapont p join kockazat_minta m on m.kockazat_minta_kod = "
               "p.kockazat_mintapont_tkod where m.nev = 'Raktár (Import)' and m.tipus = 'Gép'"),
           QString("2"));
  // Deleting the second renumbers the rest.
  QVERIFY(w->master().query().locate("kockazat_elemzes_kod", second));
  // Confirmed by the pre-set answer. The remaining three are renumbered 1, 2, 3 in key order, so
  // the copy moves from 4 to 3, and the deleted analysis's points go with it.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Delete);
  QCOMPARE(
      one("select string_agg(kockazat_elemzes_kod || ':' || sorszam, ',' order by kockazat_elemzes_kod) from "
          "kockazat_elemzes"),
      QString("%1:1,%2:2,%3:3").arg(first).arg(third).arg(copy));
  QCOMPARE(one("select count(*) from kockazat_elemzespont where kockazat_elemzespont_tkod = $1", {second}),
           QString("0"));
}

void TestKockazatElemzes::substancesOfAChemicalAnalysis() {
  RecordingMessages messages;
  // The quantity value has 15 characters. The check further down expects the first 10 in the
  // substance row.
  module_.sql(
      "insert into fixdata_vegyianyag (nev, euszam, veszely, r_mondat, s_mondat, gyarto, v_mennyiseg_1) "
      "values ('Aceton', '200-662-2', 'F, Xi, ', 'R11', 'S9', 'Vegyszer Kft.', '123456789012345')");
  const int analysis = newAnalysis(*open(), addTemplate("Festés", "Veszélyes kémiai anyagok", {"1", "1.1"}));
  // The date is set before the window opens, so the chemical analysis is dated in 2016 when first
  // loaded.
  module_.sql("update kockazat_elemzes set datum_keltido = '2016-12-31'");
  auto w = open();
  // Page 2 shows only because the template type is the chemical one. In the first test a "Gép"
  // analysis hides it.
  QVERIFY(w->PageControl->isPageShown(2));
  w->showPage(2);
  QCOMPARE(w->substances().PanelAlap->control("rmondat")->accessibleName(), QString("R mondat"));
  // Insert opens a new substance row. The catalogue button then fills it from the picker's first
  // catalogue row, and the worker count is typed before posting.
  QTest::keyClick(w->substances().DBGrid, Qt::Key_Insert);
  QVERIFY(w->substances().query().isEditing());
  ScopedPicker substance(chemical::pickers::Substance, [this](core::TDM&) {
    return std::optional(module_.sql("select * from fixdata_vegyianyag").row(0));
  });
  w->ButtonCatalogue->click();
  typeText(w->substances().PanelAlap->control("dolgozoszam"), "12");
  QVERIFY(w->substances().commandPost());
  // Renamed columns taken; a value longer than the substance's column cut to it.
  QCOMPARE(one("select nev || '|' || eu || '|' || jel || '|' || rmondat || '|' || v_mennyiseg_1 || '|' || "
               "dolgozoszam "
               "from kockazat_elemzesvegyi where kockazat_elemzesvegyi_tkod = $1",
               {analysis}),
           QString("Aceton|200-662-2|F, Xi, |R11|1234567890|12"));
  // A symbol appended; the copy from another analysis leaves the quantities.
  w->ButtonSymbols->click();
  // Activating the first symbol appends it after the existing "F, Xi, " text. The edit is then
  // cancelled, so the stored row keeps its old value.
  emit w->PanelSymbols->list()->itemActivated(w->PanelSymbols->list()->item(0));
  QCOMPARE(w->substances().query().text("jel"), QString("F, Xi, E, "));
  w->substances().commandCancel();
  // The only substance row so far is the copy's source.
  const QString source = one("select kockazat_elemzesvegyi_kod from kockazat_elemzesvegyi");
  ScopedPicker analysisSubstance(risk::pickers::AnalysisSubstance,
                                 [source](core::TDM&) { return std::optional<QVariant>(source); });
  w->ButtonCopySubstance->click();
  // The copy keeps the name but not the worker count, so its dolgozoszam reads '-'.
  QCOMPARE(one("select string_agg(nev || '|' || coalesce(dolgozoszam, '-'), ',' order by "
               "kockazat_elemzesvegyi_kod) "
               "from kockazat_elemzesvegyi"),
           QString("Aceton|12,Aceton|-"));
  // Dated in 2017: H and P.
  module_.sql("update kockazat_elemzes set datum_keltido = '2017-01-01'");
  // After redating to 2017, going back to the list and refreshing reloads the analysis. The
  // statement field's label then changes from R to H.
  w->showPage(0);
  w->master().commandRefresh();
  QCOMPARE(w->substances().PanelAlap->control("rmondat")->accessibleName(), QString("H mondat"));
}

void TestKockazatElemzes::everyDocumentPrints() {
  RecordingMessages messages;
  // A job-type analysis whose point 1.1 is made printable and assessed, so the documents have
  // content.
  const int job = newAnalysis(*open(), addTemplate("Targoncavezető", "Munkakör", {"1", "1.1"}));
  module_.sql(
      "update kockazat_elemzespont set nyomtathato = true, kovetkezmeny = 3, valoszinuseg = 3, kritikussag "
      "= '4', sullyozas = 3, intezkedes = 'A kockázat olyan mértékű, hogy intézkedést igényel' where ertek = "
      "'1.1'");
  // A chemical analysis with one substance, needed for the chemical document.
  const int chemical = newAnalysis(*open(), addTemplate("Festés", "Veszélyes kémiai anyagok", {"1"}));
  module_.sql("insert into kockazat_elemzesvegyi (kockazat_elemzesvegyi_tkod, nev) values ($1, 'Aceton')",
              {chemical});
  auto w = open();
  RecordingPreviews previews;
  // Joins every page's texts of the latest preview into one string to search.
  const auto textOf = [&] {
    QString all;
    for (const auto& page : previews.last().pages) all += page.texts().join('\n') + '\n';
    return all;
  };
  QVERIFY(w->master().query().locate("kockazat_elemzes_kod", job));
  // Each key prints one document of the job analysis. The third expects "Pont 1.1", the point text
  // addTemplate wrote.
  for (const auto& [key, document, expected] :
       std::vector<std::tuple<Qt::Key, Print, QString>>{{Qt::Key_F5, Print::Analysis, "Kockázatelemzés"},
                                                        {Qt::Key_F6, Print::JobSheet, "VIZSGÁLATI ADATLAP"},
                                                        {Qt::Key_F8, Print::Simplified, "Pont 1.1"}}) {
    previews.clear();
    QTest::keyClick(w->DBGridTorzs, key);
    QVERIFY2(!previews.empty(), qPrintable(expected));
    QVERIFY2(textOf().contains(expected), qPrintable(expected));
  }
  // The chemical document only for the chemical analysis with substances.
  previews.clear();
  // F7 on the job analysis opens no preview. On the chemical analysis it does and shows the
  // substance.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F7);
  QVERIFY(previews.empty());
  QVERIFY(w->master().query().locate("kockazat_elemzes_kod", chemical));
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F7);
  QVERIFY(!previews.empty());
  QVERIFY(textOf().contains("Aceton"));
  // None of the five key presses may have raised a message.
  QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('\n')));
}

#ifdef VAREKO_PICTURES
// Writes the window's pages (for the documentation).
void TestKockazatElemzes::screenshots() {
  // The point "1.2" gets class 3 so the points shot shows an assessed row.
  const QString folder = screensFolder();
  const int analysis =
      newAnalysis(*open(), addTemplate("Targoncavezető", "Munkakör", {"1", "1.1", "1.2", "2", "2.1"}));
  module_.sql(
      "update kockazat_elemzespont set kovetkezmeny = 4, valoszinuseg = 3, kritikussag = '6', sullyozas = 3 "
      "where ertek = '1.2' and kockazat_elemzespont_tkod = $1",
      {analysis});
  auto w = open();
  w->resize(1100, 760);
  // Short waits let the resized window lay out and paint before each grab.
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormKockazat_Elemzes.png"));
  toPoint(*w, "1.2");
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormKockazat_Elemzes_pontok.png"));
}
#endif

QTEST_MAIN(TestKockazatElemzes)
#include "test_kockazat_elemzes.moc"
