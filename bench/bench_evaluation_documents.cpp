// The printed risk evaluation and its action plan for an evaluation including six analyses of
// 500 points each (20 hazard groups of 24 assessed points, with remarks and proposals of a
// realistic length), every risk class shown: each prepared, and written to PDF, without the
// database. The summary and the action plan are built from the points at each print.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "kit/report/PreparedDocument.h"
#include "kit/report/ReportEngine.h"
#include "risk/EvaluationDocuments.h"
#include "risk/RiskMatrix.h"

namespace {

// Each analysis holds 20 group rows plus 24 points under each group, so 20 × (24 + 1) = 500 rows.
// Six analyses give 3 000 rows in all.
constexpr int Analyses = 6;
constexpr int Groups = 20;
constexpr int PointsPerGroup = 24;

// Builds the rows of one analysis in print order. Each group's heading row, with "ertek" = g,
// comes straight before its 24 points, whose "szulo" holds that same g. The seed shifts the scores
// so that the six analyses differ.
std::vector<QVariantHash> analysisPoints(int seed) {
  std::vector<QVariantHash> points;
  for (int g = 1; g <= Groups; ++g) {
    // A heading row has depth 1 and no score fields. Its "sorszamszov" is g padded to two digits
    // plus a dot, so g = 3 gives "03.".
    points.push_back({{"ertek", QString::number(g)},
                      {"sorszamszov", QStringLiteral("%1.").arg(g, 2, 10, QLatin1Char('0'))},
                      {"melyseg", 1},
                      {"engedely", QStringLiteral("0")},
                      {"nyomtathato", true},
                      {"szoveg", QStringLiteral("Veszélyforrások csoportja %1").arg(g)}});
    for (int i = 1; i <= PointsPerGroup; ++i) {
      // The modulo keeps both scores in 1..5. For example, g = 2, i = 3, seed = 1 gives
      // consequence 1 + 6 % 5 = 2 and probability 1 + 7 % 5 = 3. Mixing g, i and seed spreads the
      // points over the matrix.
      const int consequence = 1 + (g + i + seed) % 5, probability = 1 + (g * i + seed) % 5;
      // value_or(0) turns a pair that criticality gives no value for into 0. The text, the class
      // and the measure below are then derived from that one number.
      const int critical = risk::criticality(probability, consequence).value_or(0);
      // The class and the measure text both come from the same critical value, so the three score
      // fields of a point agree. The remark and proposal texts are repeated to give the documents
      // realistic paragraphs to wrap.
      points.push_back(
          {{"ertek", QStringLiteral("%1.%2").arg(g).arg(i)},
           {"szulo", QString::number(g)},
           {"sorszamszov",
            QStringLiteral("%1.%2.").arg(g, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0'))},
           {"melyseg", 2},
           {"engedely", QStringLiteral("1")},
           {"nyomtathato", true},
           {"szoveg", QStringLiteral("A munkavégzés során fellépő veszély megnevezése %1.%2").arg(g).arg(i)},
           {"eszrevetel",
            QStringLiteral("A munkavállaló a munkaterületen megcsúszhat, elbotolhat, leeshet. ").repeated(3)},
           {"javaslat",
            QStringLiteral("A közlekedési utakat tisztán, akadálymentesen kell tartani. ").repeated(2)},
           {"kovetkezmeny", consequence},
           {"valoszinuseg", probability},
           {"kritikussag", QString::number(critical)},
           {"sullyozas", risk::riskClass(critical)},
           {"intezkedes", risk::measureText(risk::riskClass(critical))},
           {"felelos", QStringLiteral("Felelős Ferenc")},
           {"hataridoszov", QStringLiteral("Folyamatos")}});
    }
  }
  return points;
}

// Times prepare and writePdf separately. The build time comes from the caller. It prints these
// with the page count and the file size, and reports four figures under the given name.
void measure(const char* what, const char* file, const kit::report::Document& document, double buildMs) {
  QElapsedTimer timer;
  timer.start();
  const kit::report::PreparedDocument prepared = kit::report::prepare(document);
  // nsecsElapsed / 1e6 gives milliseconds with fractions, finer than elapsed() would.
  const double prepareMs = double(timer.nsecsElapsed()) / 1e6;
  // The directory and the PDF inside it are removed when measure returns, so the file size is read
  // in the printf before that.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QString::fromUtf8(file));
  timer.restart();
  // A failed write does not stop the run. It is only flagged at the end of the printed line, where
  // QFileInfo reports a size of 0 for a missing file.
  const bool written = kit::report::writePdf(prepared, pdf);
  const double writeMs = double(timer.nsecsElapsed()) / 1e6;
  std::printf(
      "  %-16s %4d pages: built in %.1f ms, prepared in %.1f ms, PDF written in %.1f ms (%lld KiB)%s\n", what,
      int(prepared.pages.size()), buildMs, prepareMs, writeMs, QFileInfo(pdf).size() / 1024,
      written ? "" : "  (the PDF was not written)");
  const QString name = QString::fromUtf8(what);
  bench::figure(QStringLiteral("build the %1").arg(name), bench::kNoLink, buildMs, "ms");
  bench::figure(QStringLiteral("prepare the %1").arg(name), bench::kNoLink, prepareMs, "ms");
  bench::figure(QStringLiteral("write the %1 as PDF").arg(name), bench::kNoLink, writeMs, "ms");
  bench::figure(QStringLiteral("pages of the %1").arg(name), bench::kNoLink, double(prepared.pages.size()),
                "pages");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // the PDF needs fonts
  // Holds everything both documents read: the evaluation header, partner, site, type names,
  // analyses and jobs. No query is made.
  risk::EvaluationPrint print;
  // All five k_ flags are set to true. This same hash is what ClassFlags::of reads for the
  // action-plan table below.
  print.evaluation = {{"nev", QStringLiteral("Éves kockázatértékelés")},
                      {"kelthely", QStringLiteral("Győr")},
                      {"datum_keltido", QDate(2026, 12, 1)},
                      {"vizsgvegezte", QStringLiteral("Vég Elek")},
                      {"beosztas", QStringLiteral("B-123")},
                      {"k_nincsen", true},
                      {"k_alacsony", true},
                      {"k_kozepes", true},
                      {"k_jelentos", true},
                      {"k_nagy", true}};
  print.partner = {{"nev", QStringLiteral("Raktár Kft.")}, {"vezeto", QStringLiteral("Vezető Viktor")}};
  print.site = {{"nev", QStringLiteral("Központi raktár")}};
  print.types = {{1, QStringLiteral("Gép")}, {2, QStringLiteral("Munkahely")}};
  // A fixed today keeps the printed output the same from run to run.
  print.today = QDate(2026, 12, 13);
  for (int a = 1; a <= Analyses; ++a) {
    // The second value alternates 2, 1, 2, … as a goes 1..6, so both keys of print.types are used.
    // The seed passed is a itself.
    print.analyses.push_back({a, 1 + a % 2, a, analysisPoints(a)});
    print.analysisNames.push_back({a, QStringLiteral("Raktári munkahely %1").arg(a)});
  }
  // 30 jobs, each with a parent exposure row "01" and its child "0101".
  for (int j = 1; j <= 30; ++j)
    print.jobs.push_back(
        {{{"feor", QString::number(4000 + j)},
          {"munkakor", QStringLiteral("Raktári munkakör %1").arg(j)},
          {"letszam", "5"},
          {"osztaly", "B"},
          {"javaslat", QStringLiteral("Egyéni védőeszköz használata.")}},
         {{{"sorszamszov", "01"}, {"expozicio", QStringLiteral("Fizikai kóroki tényezők")}, {"szulo", "1"}},
          {{"sorszamszov", "0101"}, {"expozicio", QStringLiteral("Zaj")}, {"szulo", "0"}}}});
  // Prints 20 × 25 = 500 points per analysis.
  std::printf("The evaluation of %d analyses of %d points, no database\n", Analyses,
              Groups * (PointsPerGroup + 1));
  QElapsedTimer timer;
  timer.start();
  // Times the action-plan table on its own. Only its row count is kept, and the document builds
  // below make their own from print.
  const size_t planRows = risk::actionPlan(print.analyses, risk::ClassFlags::of(print.evaluation)).size();
  const double planMs = double(timer.nsecsElapsed()) / 1e6;
  std::printf("  the action-plan table alone: %zu rows in %.1f ms\n", planRows, planMs);
  bench::figure(QStringLiteral("build the action-plan table"), bench::kNoLink, planMs, "ms");
  timer.restart();
  // The build time covers evaluationDocument alone; measure adds the prepare and write times.
  const kit::report::Document evaluation = risk::evaluationDocument(print);
  measure("evaluation", "kockazatertekeles.pdf", evaluation, double(timer.nsecsElapsed()) / 1e6);
  // The restart keeps the plan's build time from including the evaluation's prepare and PDF write.
  timer.restart();
  const kit::report::Document plan = risk::actionPlanDocument(print);
  measure("action plan", "intezkedesi-terv.pdf", plan, double(timer.nsecsElapsed()) / 1e6);
  // Returns 0 whatever the PDF writes gave; a failed write shows only in the printed lines.
  return 0;
}
