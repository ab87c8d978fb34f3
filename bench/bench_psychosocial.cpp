// The psychosocial examination of a site made from a template of the risk analysis benchmark's
// size (20 groups of 24 questions), directly and over a slow link (the latency proxy, 25 ms each
// way): its time and round trips against a bare connect-and-one-query baseline. The examination
// and its points are written with one statement and the site renumbered with one, whatever the
// number of questions. The printed examination of that size, every question a finding, is
// prepared and written to PDF without the database.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "kit/report/PreparedDocument.h"
#include "kit/report/ReportEngine.h"
#include "risk/PsychosocialDocuments.h"
#include "risk/PsychosocialRules.h"
#include "risk/PsychosocialStore.h"

using kit::data::Connection;
using kit::data::ConnectionParams;
namespace psz = risk::psychosocial;

namespace {

// 20 groups of 24 questions give 20 heading rows plus 480 question rows, 500 template points in
// all.
constexpr int Groups = 20;
constexpr int PointsPerGroup = 24;
// With five runs, the median taken after sorting is the third time.
constexpr int Repeats = 5;

// fill writes this once, and runCreate reads it for both the direct and the slow-link run.
struct Fixture {
  QVariant templateKey;
  risk::AnalysisSite site{1, 1};
  int points = 0;
};
// runCreate receives only a title and connection parameters, so the template key and point count
// reach it through this global.
Fixture fixture;

void fill(Connection& setup) {
  for (const char* script : {"kockazat_pszminta.sql", "kockazat_pszmintapont.sql", "kockazat_pszelemzes.sql",
                             "kockazat_pszelemzespont.sql"})
    bench::runDeliveredScript(setup, script);
  fixture.templateKey =
      setup
          .exec(QStringLiteral(
              "insert into kockazat_pszminta (nev) values ('Irodai és ügyfélszolgálati munkakörök') "
              "returning kockazat_pszminta_kod"))
          .value(0, 0);
  // The union joins two kinds of rows. Group rows have depth 1, engedely '0' and no parent;
  // question rows have depth 2, engedely '1' and parent g. sorszamszov is padded to two digits so
  // that text order matches numeric order: g = 3, i = 12 gives '03.12.' under '03.', and without
  // padding '10.' would sort before '2.'.
  setup.exec(
      QStringLiteral(
          "insert into kockazat_pszmintapont (kockazat_pszmintapont_tkod, ertek, szulo, melyseg, sorszam, "
          "sorszamszov, szuloszov, engedely, szoveg) "
          "select $1, ertek, szulo, melyseg, sorszam, sorszamszov, szuloszov, engedely, szoveg from ("
          "select g::text as ertek, null as szulo, 1 as melyseg, g as sorszam, lpad(g::text, 2, '0') || '.' "
          "as "
          "sorszamszov, null as szuloszov, '0' as engedely, 'Pszichoszociális tényezők csoportja ' || g as "
          "szoveg "
          "from generate_series(1, $2::int) g "
          "union all "
          "select g || '.' || i, g::text, 2, i, lpad(g::text, 2, '0') || '.' || lpad(i::text, 2, '0') || "
          "'.', "
          "lpad(g::text, 2, '0') || '.', '1', "
          "'Előfordul-e a munkavégzés során a munkaterhelésből, a munkaszervezésből vagy a munkahelyi "
          "kapcsolatokból eredő megterhelés? ' || g || '.' || i "
          "from generate_series(1, $2::int) g, generate_series(1, $3::int) i) p order by sorszamszov"),
      {fixture.templateKey, Groups, PointsPerGroup});
  // The template's point count is read back so that each run can print how many points it copied
  // against it, for example "500 of 500 points".
  fixture.points = setup
                       .exec(QStringLiteral("select count(*) from kockazat_pszmintapont where "
                                            "kockazat_pszmintapont_tkod = $1"),
                             {fixture.templateKey})
                       .value(0, 0)
                       .toInt();
  // The planner statistics are refreshed after the bulk insert, so the timed statements are not
  // planned on stale row counts.
  setup.exec(QStringLiteral("analyze"));
}

// "Új" in the examination window: the examination and its points from the template, the site
// renumbered; the median of a few runs, each removed again afterwards.
void runCreate(const char* title, const ConnectionParams& params) {
  std::printf("%s\n", title);
  Connection c;
  bench::connectBaseline(c, params);
  const char* link = bench::linkOf(params);
  const core::AuditStamp stamp{QStringLiteral("bench"), QDateTime::currentDateTime()};
  std::vector<double> times;
  long long roundTrips = 0;
  int copied = 0;
  for (int run = 0; run < Repeats; ++run) {
    QElapsedTimer timer;
    // The counter is reset for each run, and roundTrips keeps only the last run's count.
    c.resetRoundTrips();
    timer.start();
    const QVariant examination = psz::createExamination(c, fixture.site, fixture.templateKey, stamp);
    // The time is taken before the copied points are counted and the examination is deleted, so
    // neither of those adds to the measure.
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
    roundTrips = c.roundTrips();
    copied = c.exec(QStringLiteral("select count(*) from kockazat_pszelemzespont where "
                                   "kockazat_pszelemzespont_tkod = $1"),
                    {examination})
                 .value(0, 0)
                 .toInt();
    // The examination is removed so that the next run creates its own from the same starting site.
    psz::deleteExamination(c, fixture.site, examination);
  }
  std::sort(times.begin(), times.end());
  // The five sorted times have their median at index 2, so one slow outlier does not move the
  // figure.
  const double ms = times[times.size() / 2];
  const char* what = "create an examination from a 500-point template";
  std::printf("  %-48s %9.2f ms  %5lld round trips  %5d of %d points\n", what, ms, roundTrips, copied,
              fixture.points);
  bench::figure(what, link, ms, "ms");
  bench::figure(what, link, double(roundTrips), "round trips");
}

// The printed examination of 500 questions, each endpoint a finding graded in turn.
void runDocument() {
  std::printf("The document, no database\n");
  psz::ExaminationPrint print;
  // The examination header is given as a map of column names to values, so no database row is
  // needed.
  print.examination = {
      {"sorszam", 1},
      {"nev", QStringLiteral("Irodai és ügyfélszolgálati munkakörök")},
      {"kelthely", QStringLiteral("Szeged")},
      {"datum_kelt", QDate(2026, 12, 10)},
      {"datum_ujvizsg", QDate(2027, 12, 10)},
      {"vegezte", QStringLiteral("Dr. Orvos Olga")},
      {"beosztas", QStringLiteral("üzemorvos")},
      {"vegeztemv", QStringLiteral("Mérő Márton")},
      {"beosztasmv", QStringLiteral("munkavédelmi szakember")},
      {"javaslat", QStringLiteral("A túlórák csökkentése, havi csoportmegbeszélés. ").repeated(4)}};
  print.site = {{"nev", QStringLiteral("Központ")},
                {"isz", QStringLiteral("6720")},
                {"telepules", QStringLiteral("Szeged")},
                {"cim", QStringLiteral("Fő tér 1.")}};
  print.generalText = std::make_shared<QTextDocument>();
  print.generalText->setPlainText(
      QStringLiteral("Az általános rész bekezdése a vizsgálat céljáról és módszeréről. ").repeated(30));
  // Each of the 20 group headings has engedely '0' and depth 1 and is followed by its 24
  // questions, which makes 500 points.
  for (int g = 1; g <= Groups; ++g) {
    print.points.push_back({{"ertek", QString::number(g)},
                            {"melyseg", 1},
                            {"engedely", QStringLiteral("0")},
                            {"szoveg", QStringLiteral("Pszichoszociális tényezők csoportja %1").arg(g)}});
    for (int i = 1; i <= PointsPerGroup; ++i) {
      // The index (g + i) % 10 cycles through the first ten harm categories, so g = 1, i = 1 takes
      // entry 2. levelOfHarm then grades each finding from its own category.
      const QString harm = psz::harmCategories().at((g + i) % 10);
      print.points.push_back(
          {{"ertek", QStringLiteral("%1.%2").arg(g).arg(i)},
           {"melyseg", 2},
           {"engedely", QStringLiteral("1")},
           {"megallapitas", true},
           {"artalom", harm},
           {"kockazat", psz::levelOfHarm(harm)},
           {"szoveg", QStringLiteral("Előfordul-e a munkavégzés során megterhelés? %1.%2").arg(g).arg(i)}});
    }
  }
  QElapsedTimer timer;
  timer.start();
  // examinationDocument runs inside the timed span, so building the document counts toward
  // prepareMs.
  const kit::report::PreparedDocument prepared = kit::report::prepare(psz::examinationDocument(print));
  const double prepareMs = double(timer.nsecsElapsed()) / 1e6;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("pszichoszocialis.pdf"));
  timer.restart();
  // A failed write does not stop the bench; it is reported on the printed line instead.
  const bool written = kit::report::writePdf(prepared, pdf);
  const double writeMs = double(timer.nsecsElapsed()) / 1e6;
  std::printf("  %d points, %d pages: prepared in %.1f ms, PDF written in %.1f ms (%lld KiB)%s\n",
              int(print.points.size()), int(prepared.pages.size()), prepareMs, writeMs,
              QFileInfo(pdf).size() / 1024, written ? "" : "  (the PDF was not written)");
  bench::figure("prepare the 500-point psychosocial examination", bench::kNoLink, prepareMs, "ms");
  bench::figure("write the 500-point psychosocial examination as PDF", bench::kNoLink, writeMs, "ms");
  bench::figure("pages of the 500-point psychosocial examination", bench::kNoLink,
                double(prepared.pages.size()), "pages");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // the PDF needs fonts
  // The document run needs no database, so it runs before the database is set up.
  runDocument();
  return bench::withOwnDatabase("bench_psychosocial", [&](Connection& setup, const ConnectionParams& params) {
    fill(setup);
    // runCreate runs once directly and once over the slow link, on the same template.
    bench::directAndOverSlowLink(params, runCreate);
  });
}
