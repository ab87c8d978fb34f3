// Converting a machine inspection template of 2 000 points into a risk template, directly and
// over a slow link (the latency proxy, 25 ms each way): its time and round trips against a bare
// connect-and-one-query baseline. The template has the shape of a large real one: 10 main
// groups with a few check items each, 4 groups under each, 50 groups a level further down
// holding most of the check items (100 groups, 1 900 check items). The template and its points
// are read with one statement and written with one, whatever their number.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

#include "BenchSupport.h"
#include "core/PointTreeStore.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/DbError.h"
#include "risk/RiskTemplateStore.h"

using kit::data::Connection;
using kit::data::ConnectionParams;

namespace {

// The point numbers of the template, in their order.
QStringList templateNumbers() {
  QStringList numbers;
  for (int m = 1; m <= 10; ++m) {
    const QString main = QString::number(m);
    numbers << main;
    for (int i = 1; i <= 5; ++i) numbers << QStringLiteral("%1.%2").arg(main).arg(i);
    for (int g = 6; g <= 9; ++g) {
      const QString group = QStringLiteral("%1.%2").arg(main).arg(g);
      numbers << group;
      for (int i = 1; i <= 10; ++i) numbers << QStringLiteral("%1.%2").arg(group).arg(i);
      // 50 groups on the third level: every fourth second-level group holds two.
      const int deep = g == 6 ? 2 : 1;
      for (int d = 1; d <= deep; ++d) {
        const QString deepGroup = QStringLiteral("%1.%2").arg(group).arg(10 + d);
        numbers << deepGroup;
        for (int i = 1; i <= 29; ++i) numbers << QStringLiteral("%1.%2").arg(deepGroup).arg(i);
      }
    }
  }
  return numbers;
}

int machineTemplate = 0;
int machinePoints = 0;

void run(const char* title, const ConnectionParams& params) {
  std::printf("%s\n", title);
  Connection c;
  bench::connectBaseline(c, params);
  const char* link = bench::linkOf(params);
  QElapsedTimer timer;

  c.resetRoundTrips();
  timer.start();
  const QVariant key = risk::convertMachineTemplate(c, machineTemplate);
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  const long long roundTrips = c.roundTrips();
  const int riskPoints =
      c.exec(QStringLiteral("select count(*) from kockazat_mintapont where kockazat_mintapont_tkod = $1"),
             {key})
          .value(0, 0)
          .toInt();
  const char* what = "convert a 2 000-point machine template";
  std::printf("  %-46s %9.2f ms  %5lld round trips  %5d points  %4d risk points\n", what, ms, roundTrips,
              machinePoints, riskPoints);
  bench::figure(what, link, ms, "ms");
  bench::figure(what, link, double(roundTrips), "round trips");
  c.execScript(QStringLiteral("delete from kockazat_mintapont; delete from kockazat_minta"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::withOwnDatabase("bench_risk_conversion", [&](Connection& setup,
                                                             const ConnectionParams& params) {
    for (const char* script :
         {"gep_minta.sql", "gep_mintapont.sql", "kockazat_minta.sql", "kockazat_mintapont.sql"})
      bench::runDeliveredScript(setup, script);
    machineTemplate =
        setup
            .exec(QStringLiteral("insert into gep_minta (nev) values ('Daruk időszakos vizsgálata') "
                                 "returning gep_minta_kod"))
            .value(0, 0)
            .toInt();
    const QStringList numbers = templateNumbers();
    machinePoints = int(numbers.size());
    QStringList parents, positions;
    for (const QString& n : numbers) {
      const qsizetype dot = n.lastIndexOf(QLatin1Char('.'));
      parents << (dot < 0 ? QString() : n.left(dot));
      positions << n.mid(dot + 1);
    }
    setup.exec(QStringLiteral("insert into gep_mintapont (gep_mintapont_tkod, ertek, szulo, sorszam, szoveg) "
                              "select $1, v.e, v.s, v.p::smallint, 'Ellenőrizendő: ' || v.e "
                              "from unnest($2::text[], $3::text[], $4::text[]) as v(e, s, p)"),
               {machineTemplate, kit::data::textArray(numbers), kit::data::textArray(parents),
                kit::data::textArray(positions)});
    // Depths, sort keys and endpoint flags as the template editor stores them.
    core::renumberPoints(setup, core::PointTable::machineTemplate(), machineTemplate);
    setup.exec(QStringLiteral("analyze"));
    bench::directAndOverSlowLink(params, run);
  });
}
