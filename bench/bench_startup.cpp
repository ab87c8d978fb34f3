// Start-up against an up-to-date database: connect, the creation check of every table of
// SQL/Create.ini and the upgrade check, as the program does at every start. Printed with its
// round trips against a bare connect-and-one-query baseline, directly and over a slow link
// (the latency proxy, 25 ms each way).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "BenchSupport.h"
#include "core/DM.h"
#include "core/ProgramVersion.h"
#include "core/SchemaSteps.h"
#include "kit/data/DbError.h"
#include "kit/sys/ProgramFolder.h"

using kit::data::Connection;
using kit::data::ConnectionParams;

namespace {

// Averages five repeats so one slow connect does not dominate. Each repeat builds a fresh
// Connection or TDM, so both timings include opening the connection.
void run(const char* title, const ConnectionParams& params) {
  const int repeats = 5;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < repeats; ++i) {
    Connection c;
    c.open(params);
    c.exec("select 1");
  }
  // Total nanoseconds over all repeats, converted to milliseconds and divided by 5: the mean time
  // of one connect plus one query.
  const double baseline = double(timer.nsecsElapsed()) / 1e6 / repeats;

  qint64 roundTrips = 0;
  timer.restart();
  for (int i = 0; i < repeats; ++i) {
    core::TDM dm;
    dm.ZConnection.open(params);
    core::SchemaSteps steps(dm);
    steps.runCreation();
    steps.runUpgrade(core::programVersion());
    // Overwritten on each repeat, so the figure printed is the last start-up's count, not a sum
    // over the five.
    roundTrips = dm.ZConnection.roundTrips();
  }
  const double startup = double(timer.nsecsElapsed()) / 1e6 / repeats;
  std::printf("%s\n", title);
  // The baseline's single round trip is printed as a constant; it is not counted from the
  // connection.
  std::printf("  %-46s %9.2f ms  %3d round trips\n", "baseline: connect + one query", baseline, 1);
  std::printf("  %-46s %9.2f ms  %3lld round trips  %5.2fx baseline\n", "start-up: connect + schema check",
              startup, roundTrips, startup / baseline);
  const char* link = bench::linkOf(params);
  bench::figure("baseline: connect + one query", link, baseline, "ms");
  bench::figure("start-up: connect + schema check", link, startup, "ms");
  bench::figure("start-up: connect + schema check", link, double(roundTrips), "round trips");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!bench::serverGiven()) return 1;
  kit::sys::setProgramFolder(QCoreApplication::applicationDirPath() + "/../bin");
  // The process id in the name lets several runs on one server each have a database of their own.
  const QString name = QString("bench_startup_%1").arg(QCoreApplication::applicationPid());
  try {
    const ConnectionParams params = bench::createDatabase(name);
    {
      // Builds the schema once, before run(), so the timed start-ups in run() only check an
      // up-to-date database. scriptsRun() then counts the scripts this first start executed.
      core::TDM dm;  // the first start builds the schema
      dm.ZConnection.open(params);
      core::SchemaSteps steps(dm);
      QElapsedTimer timer;
      timer.start();
      steps.runCreation();
      steps.runUpgrade(core::programVersion());
      const double ms = double(timer.nsecsElapsed()) / 1e6;
      std::printf("first start on an empty database: %d scripts, %.0f ms\n", int(steps.scriptsRun().size()),
                  ms);
      bench::figure("first start on an empty database", bench::kDirect, ms, "ms");
      bench::figure("first start on an empty database", bench::kDirect, double(steps.scriptsRun().size()),
                    "scripts");
    }
    bench::directAndOverSlowLink(params, run);
    // Reached only when every step before it succeeded; a DbError goes to the catch below, which
    // prints the message and returns 1.
    bench::dropDatabase(name);
  } catch (const kit::data::DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
