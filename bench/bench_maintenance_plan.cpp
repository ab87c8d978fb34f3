// A maintenance plan of a site made from a template of 500 tasks and duplicated, directly and
// over a slow link (the latency proxy, 25 ms each way): time and round trips, against a template
// of 5 tasks. The plan and its tasks are written with one statement, whatever the number of
// tasks, and so is the copy. The plan document of 500 tasks is prepared and written to PDF
// without the database.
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
#include "maintenance/MaintenanceDocuments.h"
#include "maintenance/MaintenanceRules.h"
#include "maintenance/MaintenanceStore.h"

using kit::data::Connection;
using kit::data::ConnectionParams;

namespace {

// Two template sizes, so the round-trip counts can be compared between 5 and 500 tasks. Repeats is
// odd, so the median is a single middle run (index 2 of 5).
constexpr int LargeTemplate = 500;
constexpr int SmallTemplate = 5;
constexpr int Repeats = 5;

// What the measures share: the templates and the machine of the working site.
struct Fixture {
  // Set by fill before any measure runs. The site is built from 1, 1, the same values the machine
  // is inserted with.
  QVariant small, large, machine;
  maintenance::SiteContext site{1, 1};
};
// A global, because runPlans is handed over by name and so cannot capture these keys.
Fixture fixture;

// Inserts the template and takes its key from the returning clause. It then inserts all its tasks
// in one insert … select over generate_series, so a larger template costs no more statements.
QVariant addTemplate(Connection& setup, const QString& name, int tasks) {
  const QVariant key =
      setup
          .exec(QStringLiteral(
                    "insert into karbantartas_minta (nev) values ($1) returning karbantartas_minta_kod"),
                {name})
          .value(0, 0);
  // n < 10 gets a leading zero: 7 gives "07.", 12 gives "12.". The text is cut to 150 characters.
  // n % 6 sets exactly one of the six interval columns, for example n = 7 → naponta, n = 6 →
  // szuksegszerint.
  setup.exec(
      QStringLiteral("insert into karbantartas_mintapont (karbantartas_mintapont_tkod, sorszam, sorszamszov, "
                     "szoveg, naponta, hetente, havonta, felevente, evente, szuksegszerint) "
                     "select $1, n, case when n < 10 then '0' else '' end || n || '.', "
                     "left('A kenési pontok zsírzása, az olajszint ellenőrzése és utántöltése, ' || n, 150), "
                     "n % 6 = 1, n % 6 = 2, n % 6 = 3, n % 6 = 4, n % 6 = 5, n % 6 = 0 "
                     "from generate_series(1, $2::int) n"),
      {key, tasks});
  return key;
}

// Runs the delivered table scripts in the listed order. It then adds the machine and the two
// templates, all on the setup connection before any measured one.
void fill(Connection& setup) {
  for (const char* script : {"gep_munkaeszkoz.sql", "karbantartas_minta.sql", "karbantartas_mintapont.sql",
                             "karbantartas_jk.sql", "karbantartas_jkpont.sql"})
    bench::runDeliveredScript(setup, script);
  fixture.machine =
      setup
          .exec(QStringLiteral("insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, "
                               "nev, gyartasiszam) values (1, 1, 'Híddaru', 'HD-1') "
                               "returning gep_munkaeszkoz_kod"))
          .value(0, 0);
  fixture.small = addTemplate(setup, QStringLiteral("Kompresszor"), SmallTemplate);
  fixture.large = addTemplate(setup, QStringLiteral("Gyártósor"), LargeTemplate);
  // Refreshes the planner statistics after the bulk inserts, before anything is timed.
  setup.exec(QStringLiteral("analyze"));
}

// The times become medians. The trip counts are those of the last run, so they are only meaningful
// if every run takes the same number.
struct Measure {
  double createMs = 0, duplicateMs = 0;
  long long createTrips = 0, duplicateTrips = 0;
};

// A plan made from the template and duplicated; the median of a few runs, each removed again.
Measure measure(Connection& c, const QVariant& templateKey) {
  // One stamp is shared by every create and duplicate in the loop.
  const core::AuditStamp stamp{QStringLiteral("bench"), QDateTime::currentDateTime()};
  std::vector<double> create, duplicate;
  Measure m;
  for (int run = 0; run < Repeats; ++run) {
    QElapsedTimer timer;
    // The counter is reset before each timed call, so each count covers only that call.
    c.resetRoundTrips();
    timer.start();
    const QVariant plan = maintenance::createPlan(c, fixture.site, fixture.machine, templateKey, stamp);
    create.push_back(double(timer.nsecsElapsed()) / 1e6);
    m.createTrips = c.roundTrips();
    c.resetRoundTrips();
    timer.restart();
    const QVariant copy = maintenance::duplicatePlan(c, fixture.site, plan, stamp);
    duplicate.push_back(double(timer.nsecsElapsed()) / 1e6);
    m.duplicateTrips = c.roundTrips();
    // The copy is removed before the plan it was made from. Both go each run, so the tables are
    // the same size at the start of every repeat.
    maintenance::deletePlan(c, fixture.site, copy);
    maintenance::deletePlan(c, fixture.site, plan);
  }
  // Sorting and taking index size / 2 gives the median, which keeps a single slow run out of the
  // result.
  std::sort(create.begin(), create.end());
  std::sort(duplicate.begin(), duplicate.end());
  m.createMs = create[create.size() / 2];
  m.duplicateMs = duplicate[duplicate.size() / 2];
  return m;
}

// Measures both templates on one connection. It prints all four results and reports only the
// 500-task figures.
void runPlans(const char* title, const ConnectionParams& params) {
  std::printf("%s\n", title);
  Connection c;
  bench::connectBaseline(c, params);
  const char* link = bench::linkOf(params);
  const Measure small = measure(c, fixture.small);
  const Measure large = measure(c, fixture.large);
  const auto line = [](const char* what, double ms, long long trips) {
    std::printf("  %-46s %9.2f ms  %5lld round trips\n", what, ms, trips);
  };
  line("create a plan from a 5-task template", small.createMs, small.createTrips);
  line("create a plan from a 500-task template", large.createMs, large.createTrips);
  line("duplicate a plan of 5 tasks", small.duplicateMs, small.duplicateTrips);
  line("duplicate a plan of 500 tasks", large.duplicateMs, large.duplicateTrips);
  // Creating and duplicating each take one statement whatever the task count, so differing round
  // trips between 5 and 500 tasks are printed as a warning.
  if (large.createTrips != small.createTrips || large.duplicateTrips != small.duplicateTrips)
    std::printf("  ROUND TRIPS DEPEND ON THE NUMBER OF TASKS\n");
  bench::figure("create a maintenance plan from a 500-task template", link, large.createMs, "ms");
  bench::figure("create a maintenance plan from a 500-task template", link, double(large.createTrips),
                "round trips");
  bench::figure("duplicate a maintenance plan of 500 tasks", link, large.duplicateMs, "ms");
  bench::figure("duplicate a maintenance plan of 500 tasks", link, double(large.duplicateTrips),
                "round trips");
}

// The plan document of 500 tasks: prepared, and written to PDF.
void runDocument() {
  std::printf("The plan document, no database\n");
  // Filled by hand; no connection is involved.
  maintenance::PlanPrint print;
  print.site = {QStringLiteral("Alfa Kft. Központi telephely"), QStringLiteral("6720"),
                QStringLiteral("Szeged"), QStringLiteral("Fő u. 1."), QStringLiteral("(62)123-456")};
  print.plan = {{"gep_nev", QStringLiteral("Gyártósor")},
                {"gep_gyartasiszam", QStringLiteral("GY-2020-1")},
                {"kelthely", QStringLiteral("Szeged")},
                {"datum_keltido", QDate(2026, 12, 14)},
                {"vegezte", QStringLiteral("Karbantartó Károly")},
                {"jovahagyta", QStringLiteral("Főnök Ferenc")}};
  // Same interval pattern as addTemplate (n % 6). "uzemora" is n × 10, so task 3 gets "30".
  for (int n = 1; n <= LargeTemplate; ++n)
    print.tasks.push_back({{"sorszam", n},
                           {"szoveg", QStringLiteral("A kenési pontok zsírzása, az olajszint ellenőrzése és "
                                                     "utántöltése a gyártó utasítása szerint, %1")
                                          .arg(n)},
                           {"naponta", n % 6 == 1},
                           {"hetente", n % 6 == 2},
                           {"havonta", n % 6 == 3},
                           {"felevente", n % 6 == 4},
                           {"evente", n % 6 == 5},
                           {"szuksegszerint", n % 6 == 0},
                           {"vegezte", QStringLiteral("Karbantartó")},
                           {"uzemora", QString::number(n * 10)}});
  QElapsedTimer timer;
  timer.start();
  // planDocument is built inside the argument of prepare, so its build time is counted in
  // prepareMs.
  const kit::report::PreparedDocument prepared = kit::report::prepare(maintenance::planDocument(print));
  const double prepareMs = double(timer.nsecsElapsed()) / 1e6;
  // The PDF is removed with the directory when runDocument returns; its size is read before that.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("karbantartasi-terv.pdf"));
  timer.restart();
  const bool written = kit::report::writePdf(prepared, pdf);
  const double writeMs = double(timer.nsecsElapsed()) / 1e6;
  std::printf("  %d tasks, %d pages: prepared in %.1f ms, PDF written in %.1f ms (%lld KiB)%s\n",
              LargeTemplate, int(prepared.pages.size()), prepareMs, writeMs, QFileInfo(pdf).size() / 1024,
              written ? "" : "  (the PDF was not written)");
  bench::figure("prepare the 500-task maintenance plan document", bench::kNoLink, prepareMs, "ms");
  bench::figure("write the 500-task maintenance plan document as PDF", bench::kNoLink, writeMs, "ms");
  bench::figure("pages of the 500-task maintenance plan document", bench::kNoLink,
                double(prepared.pages.size()), "pages");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // the PDF needs fonts
  // Needs no database, so it runs before any database is made.
  runDocument();
  // The exit status is whatever withOwnDatabase returns; the document measure above does not
  // affect it.
  return bench::withOwnDatabase("bench_maintenance_plan",
                                [&](Connection& setup, const ConnectionParams& params) {
                                  fill(setup);
                                  bench::directAndOverSlowLink(params, runPlans);
                                });
}
