// Renumbering the points of a 2 000-point inspection template, directly and over a slow link
// (the latency proxy, 25 ms each way): the statements sent and the time, against a bare read
// of the same points as the baseline.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "BenchSupport.h"
#include "core/PointTreeStore.h"
#include "kit/data/Connection.h"
#include "kit/data/DbError.h"

using kit::data::Connection;
using kit::data::ConnectionParams;

namespace {

// fillTemplate numbers the main points from 2 to kMains + 1, that is 2 to 21, so that the first
// renumber has to move every point.
constexpr int kMains = 20;
constexpr int kChildren = 99;  // 20 x (1 + 99) = 2 000 points

// The template's points numbered from main point 2 on, as left by deleting main point 1
// without renumbering: every one of the 2 000 points gets a new number.
void fillTemplate(Connection& c, const QVariant& owner) {
  // The old rows of the owner are deleted first because run() is called once per link with the
  // same owner. Each run therefore starts from the same 2 000 points, whatever the previous run's
  // renumbering, deletion and addition left behind.
  c.exec(QStringLiteral("delete from gep_mintapont where gep_mintapont_tkod = $1"), {owner});
  // The cross join of m in 2..21 and k in 0..99 makes the rows. When k = 0 the row is main point
  // m, with no parent, depth 1 and sorszam m. Any other k gives child "m.k" under parent m, with
  // depth 2 and sorszam k. For example, m = 2 and k = 5 give ertek '2.5', szulo '2', melyseg 2,
  // sorszam 5 and szoveg 'Pont 2.5'.
  c.exec(
      QStringLiteral(
          "insert into gep_mintapont (gep_mintapont_tkod, szulo, ertek, melyseg, sorszam, szoveg, engedely) "
          "select $1, case when k = 0 then null else m::text end, "
          "case when k = 0 then m::text else m || '.' || k end, case when k = 0 then 1 else 2 end, "
          "case when k = 0 then m else k end, 'Pont ' || m || '.' || k, '0' "
          "from generate_series(2, $2::int + 1) m, generate_series(0, $3::int) k"),
      {owner, kMains, kChildren});
}

// Resets the connection's round-trip counter, times the one action, then prints and records both
// the milliseconds and the round trips under the name and link. It returns the milliseconds so
// that the first call can serve as the baseline for the later ones.
double measure(Connection& c, const char* name, const char* link, double baseline,
               const std::function<void()>& action) {
  c.resetRoundTrips();
  QElapsedTimer timer;
  timer.start();
  action();
  // nsecsElapsed divided by 1e6 keeps fractional milliseconds, which matter for fast direct runs.
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  std::printf("  %-52s %9.2f ms  %3lld round trips", name, ms, c.roundTrips());
  // A baseline of 0 marks the baseline measure itself, so no ratio is printed for it. An action of
  // 50 ms against a 10 ms read prints 5.00x.
  if (baseline > 0) std::printf("  %6.2fx read", ms / baseline);
  std::printf("\n");
  bench::figure(QString::fromUtf8(name), link, ms, "ms");
  bench::figure(QString::fromUtf8(name), link, double(c.roundTrips()), "round trips");
  return ms;
}

void run(const char* title, const ConnectionParams& params, const QVariant& owner) {
  std::printf("%s\n", title);
  const char* link = bench::linkOf(params);
  Connection c;
  c.open(params);
  fillTemplate(c, owner);
  const core::PointTable table = core::PointTable::machineTemplate();

  const double read =
      measure(c, "baseline: read the 2 000 points", link, 0, [&] { core::loadPoints(c, table, owner); });
  // The first renumber moves all 2 000 points, because the numbering starts at 2. The second runs
  // on the tree the first left, so it measures the cost when nothing differs; this order is what
  // gives the two labels their meaning.
  measure(c, "renumber, every point moved", link, read, [&] { core::renumberPoints(c, table, owner, true); });
  measure(c, "renumber, nothing to change", link, read, [&] { core::renumberPoints(c, table, owner, true); });
  // Point '1.1' exists only after the renumbering above, because fillTemplate began at main point
  // 2, so this lookup must follow it. value(0, 0) is the key in the first row and column.
  const QVariant first = c.exec(QStringLiteral("select gep_mintapont_kod from gep_mintapont where "
                                               "gep_mintapont_tkod = $1 and ertek = '1.1'"),
                                {owner})
                             .value(0, 0);
  // Main point 1 has 99 children, so deleting its first child leaves 98 siblings whose numbers
  // close up.
  measure(c, "delete 1.1 and renumber (98 siblings move)", link, read,
          [&] { core::removePoint(c, table, owner, first); });
  measure(c, "add a main point and renumber", link, read, [&] {
    core::addPoint(c, table, owner, {}, {{QStringLiteral("szoveg"), QStringLiteral("Új pont")}});
  });
  // The tree is reloaded after every change, and its first invariant violation is thrown as a
  // DbError. The bench then fails instead of reporting times for an unsound tree.
  const core::PointTree stored = core::loadPoints(c, table, owner);
  if (!stored.invariantViolations().isEmpty())
    throw kit::data::DbError(QStringLiteral("the renumbered tree is not sound: ") +
                             stored.invariantViolations().first());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::withOwnDatabase("bench_point_tree", [&](Connection& setup, const ConnectionParams& params) {
    bench::runDeliveredScript(setup, "gep_minta.sql");
    bench::runDeliveredScript(setup, "gep_mintapont.sql");
    // The template row is inserted once during setup, and its returned key is shared as the owner
    // by the direct run and the slow-link run.
    const QVariant owner =
        setup.exec(QStringLiteral("insert into gep_minta (nev) values ('Minta') returning gep_minta_kod"))
            .value(0, 0);
    bench::directAndOverSlowLink(params,
                                 [&](const char* title, const ConnectionParams& p) { run(title, p, owner); });
  });
}
