/*
 * Renders the risk analysis and risk evaluation documents to page pictures in the screens folder.
 * The first slot reuses one analysis print for five documents, changing its date, statements and
 * military flag between writes, so the order of those writes decides what each picture shows. The
 * second slot builds an evaluation print from literal rows plus points taken from the analysis
 * sample. It sets the process-wide program folder before printing and clears it afterwards.
 */
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "kit/sys/ProgramFolder.h"
#include "risk/EvaluationDocuments.h"
#include "support/AnalysisSample.h"
#include "support/PagePictures.h"

using namespace kit::report;
using namespace risk;
using namespace analysis_sample;

// The pages of the printed risk analysis documents as pictures for docs/screens/, through the
// PDF as printed.
class RiskPictures : public QObject {
  Q_OBJECT

  QString folder_;

 private slots:
  // Qt Test runs this before the other slots, so both slots write to this folder.
  void initTestCase() { folder_ = screensFolder(); }

  // Every page of a full analysis document (substances, Defence Forces), the job sheet, the first
  // pages of both chemical versions and the simplified document.
  void analysisDocuments() {
    AnalysisPrint print = sample();
    print.military = true;
    print.doctor = true;
    // The white fill makes the whole stamp opaque, a white box behind the blue ring and name.
    print.stamp = QImage(300, 120, QImage::Format_RGB32);
    print.stamp.fill(Qt::white);
    {
      // The painter lives in its own block, so drawing finishes before the print uses the stamp.
      QPainter painter(&print.stamp);
      painter.setPen(QPen(Qt::darkBlue, 4));
      painter.drawEllipse(10, 10, 280, 100);
      painter.drawText(QRect(10, 10, 280, 100), Qt::AlignCenter, "Kovács Béla");
    }
    // A heavily weighted extra assessed point at 1.2 with a two-line proposal.
    Row extra = assessed("1.2");
    extra["javaslat"] = "Az elszívó berendezés rendszeres tisztítása.\nA hegesztők védőpajzsának cseréje.";
    extra["hataridoszov"] = "6 évente";
    extra["kovetkezmeny"] = 5;
    extra["valoszinuseg"] = 4;
    extra["kritikussag"] = "9";
    extra["sullyozas"] = 4;
    extra["intezkedes"] = "A kockázat olyan mértékű, hogy sürgős intézkedést igényel";
    // Inserting at begin() + 3 needs the sample to hold at least three points. The deeper point
    // 1.2.1 then goes directly after it, at index 4.
    print.points.insert(print.points.begin() + 3, extra);
    Row deep = point("1.2.1", true);
    deep["eszrevetel"] = "A védőkesztyűk állapota megfelelő.";
    print.points.insert(print.points.begin() + 4, deep);
    print.substances = {substance("Aceton"), substance("Toluol")};
    // Every document written before the military flag is cleared below is printed with military
    // set to true.
    print.analysis["datum_keltido"] = QDate(2021, 9, 14);
    print.statements = delivered("fixdata_hp_mondat.sql");
    writePagePictures(prepare(analysisDocument(print)), folder_, "kockazatelemzes-dokumentum");
    writePagePictures(prepare(risk::jobDataSheet(print)), folder_, "kockazatelemzes-adatlap");
    writePagePictures(prepare(chemicalDocument(print)), folder_, "kockazatelemzes-vegyi-hp", 4);
    // The second chemical document reuses the same print with an earlier date and the other
    // statement file, so the two versions differ only in those.
    print.analysis["datum_keltido"] = QDate(2016, 3, 7);
    print.statements = delivered("fixdata_rs_mondat.sql");
    writePagePictures(prepare(chemicalDocument(print)), folder_, "kockazatelemzes-vegyi-rs", 5);
    // Only the simplified document is printed without the military flag.
    print.military = false;
    writePagePictures(prepare(risk::simplifiedDocument(print)), folder_, "kockazatelemzes-egyszerusitett");
  }

  // Every page of a risk evaluation and of its action plan: two analyses, two jobs with their
  // exposures, the significant and high risks shown, the doctor signing; the fixed pages in the
  // delivered wording.
  void evaluationDocuments() {
    // Points the program folder at the distribution directory so the evaluation can find the
    // delivered wording. It is cleared again at the end of the slot.
    kit::sys::setProgramFolder(VAREKO_DIST_DIR);
    EvaluationPrint p;
    p.evaluation = {{"nev", "2016. évi értékelés"},
                    {"kelthely", "Szeged"},
                    {"datum_keltido", QDate(2016, 3, 7)},
                    {"datum_elozoido", QDate(2013, 3, 1)},
                    {"datum_kovetkezoido", QDate(2019, 3, 1)},
                    {"felulvizsg", true},
                    {"vizsgvegezte", "Kovács Béla"},
                    {"beosztas", "MV-1234/2010"},
                    {"teljesszam", "42"},
                    {"ferfiszam", "30"},
                    {"noszam", "12"},
                    {"k_jelentos", true},
                    {"k_nagy", true},
                    {"orvos", "Dr. Orvos Ottó"},
                    {"zaradek",
                     "A kockázatértékelést a telephely bejárása és a munkavállalók meghallgatása "
                     "alapján készítettük."},
                    {"muszvezeto", "Műszaki Márton"},
                    {"mvvezeto", "Védő Vilma\rMV-555/2012"}};
    // A partner row and a separate site row, each with its own address.
    p.partner = {{"nev", "Acélszerkezet Kft."}, {"isz", "6720"},
                 {"telepules", "Szeged"},       {"cim", "Fő utca 1."},
                 {"telefon", "62/111-222"},     {"teaor", "2511"},
                 {"vezeto", "Nagy Péter"},      {"vezetomegsz", "ügyvezető"}};
    p.site = {{"nev", "Szerelőcsarnok"}, {"isz", "6728"},           {"telepules", "Szeged"},
              {"cim", "Ipari út 5."},    {"telefon", "62/333-444"}, {"teaor", "2512"}};
    // The owner is filled positionally.
    p.owner = {"Vareko Bt.", "1111", "Budapest", "Kő utca 2.", "1/222-3333", "12345678-2-06"};
    p.doctor = true;
    // Builds one exposure row from its key, its text and its szulo value.
    const auto exposure = [](const QString& key, const QString& text, const QString& level) {
      return Row{{"sorszamszov", key}, {"expozicio", text}, {"szulo", level}};
    };
    // Each job pairs its data row with its exposure rows. The office job has none, so a job
    // without exposures is printed too.
    p.jobs = {{{{"feor", "7325"},
                {"munkakor", "Hegesztő"},
                {"letszam", "8"},
                {"ferfi", "8"},
                {"nok", "0"},
                {"osztaly", "C"},
                {"javaslat", "Elszívás a hegesztőállásokon, hallásvédő használata."}},
               {exposure("01", "Fizikai kóroki tényezők", "1"), exposure("0101", "Zaj", "0"),
                exposure("0102", "Hősugárzás", "2"), exposure("02", "Kémiai kóroki tényezők", "1"),
                exposure("0201", "Hegesztési füst", "0")}},
              {{{"feor", "4112"},
                {"munkakor", "Irodai ügyintéző"},
                {"letszam", "3"},
                {"ferfi", "1"},
                {"nok", "2"},
                {"osztaly", "A"}},
               {}}};
    // The points come from the analysis sample, extended with one high and one significant risk.
    AnalysisPrint a = sample();
    Row high = assessed("1.2");
    high["szulo"] = "1";
    high["kovetkezmeny"] = 5;
    high["valoszinuseg"] = 5;
    high["kritikussag"] = "10";
    high["sullyozas"] = 5;
    high["intezkedes"] = "A kockázat olyan mértékű, hogy azonnali intézkedést, felfüggesztést igényel";
    Row significant = assessed("1.1");
    significant["szulo"] = "1";
    significant["sullyozas"] = 4;
    significant["kritikussag"] = "8";
    significant["intezkedes"] = "A kockázat olyan mértékű, hogy sürgős intézkedést igényel";
    // A copy is changed, so the sample stays untouched. Index 1 is overwritten, which needs at
    // least two sample points, and the high risk is appended last.
    std::vector<QVariantHash> points = a.points;
    points.push_back(high);
    points[1] = significant;
    // Both analyses share the same points. The numbers 3 and 12 named below both appear in these
    // entries.
    p.analyses = {{1, 12, 3, points}, {2, 1, 12, points}};
    p.analysisNames = {{3, "Hegesztő munkahely"}, {12, "Szerelőcsarnok gépei"}};
    p.psychosocial = {"Pszichoszociális vizsgálat 2016"};
    p.surveys = {"Fémfelületek festése"};
    p.types = a.types;
    p.stamp = QImage(300, 120, QImage::Format_RGB32);
    p.stamp.fill(Qt::white);
    {
      QPainter painter(&p.stamp);
      painter.setPen(QPen(Qt::darkBlue, 4));
      painter.drawEllipse(10, 10, 280, 100);
      painter.drawText(QRect(10, 10, 280, 100), Qt::AlignCenter, "Kovács Béla");
    }
    // Fixing today keeps anything the documents derive from it the same on every run.
    p.today = QDate(2026, 12, 13);
    writePagePictures(prepare(evaluationDocument(p)), folder_, "kockazatertekeles-dokumentum");
    writePagePictures(prepare(actionPlanDocument(p)), folder_, "kockazatertekeles-intezkedesi-terv");
    // Clears the program folder again, so later code does not inherit the distribution directory.
    kit::sys::setProgramFolder({});
  }
};

QTEST_MAIN(RiskPictures)
#include "risk_pictures.moc"
