// The bulk replacement of a standard or act over 100 000 template points and 100 000 protocol
// points, directly and over a slow link (the latency proxy, 25 ms each way), without and with the
// indexes of the points on the number they cite: replacing a citation cited by a few hundred
// points of each table, one cited by 10 000 points of each, and one cited section; then the
// quick (templates) and slow (protocols) lists of the cited items. Time and round trips of each,
// against the bare updates of the same rows (one autocommitted statement a table) as the
// baseline.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "masterdata/LegalReferences.h"

using kit::data::Connection;
using kit::data::ConnectionParams;
using masterdata::Citation;

namespace {

constexpr int kPoints = 100000;  // in each table
constexpr int kRepeats = 5;

// The points of both tables: a quarter cite one of 200 acts, the rest standards: a tenth of all
// the points one much cited standard, the others one of 997 standards (about 70 points each),
// each cited at a few sections.
void fill(Connection& c) {
  for (const char* table : {"gep_mintapont", "gep_jegyzokonyvpont"}) {
    c.exec(QStringLiteral(R"(
      insert into %1 (jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont)
      select kind, number, 'Cím: ' || number, number || ' Cím: ' || number, (i % 4 + 1) || '.' || (i / 4 % 3 + 1)
      from (select i,
                   case when i % 4 = 0 then 'jogszabály' else 'szabvány' end as kind,
                   case when i % 4 = 0 then (i / 4 % 200) || '/2016. (XII. 1.) NGM rendelet'
                        when i % 10 = 1 then 'MSZ EN 60204-1:2019'
                        else 'MSZ EN ' || (i % 997) end as number
            from generate_series(1, $1) i) p)")
               .arg(QLatin1String(table)),
           {kPoints});
  }
  c.execScript(
      "insert into fixdata_szabvany (szam, szoveg, hatalyos, angol) select 'MSZ EN ' || i, 'Cím: MSZ EN ' || "
      "i, "
      "i % 7 <> 0, i % 5 = 0 from generate_series(0, 996) i; "
      "insert into fixdata_jogszabaly (szam, szoveg, hatalyos) select i || '/2016. (XII. 1.) NGM rendelet', "
      "'Cím', i % 3 <> 0 from generate_series(0, 199) i; "
      "analyze gep_mintapont; analyze gep_jegyzokonyvpont; analyze fixdata_szabvany; analyze "
      "fixdata_jogszabaly");
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Case {
  const char* measure;
  QString number;
  QString point;     // empty: every point of the number
  QString newPoint;  // point mode when both are given
};

void run(const char* title, const char* indexLabel, const ConnectionParams& params) {
  std::printf("%s, %s\n", title, indexLabel);
  const char* link = bench::linkOf(params);
  const QString suffix = QStringLiteral(", ") + QLatin1String(indexLabel);
  Connection c;
  c.open(params);
  QElapsedTimer timer;

  const std::vector<Case> cases = {
      {"replace a citation of ~70 points a table", QStringLiteral("MSZ EN 42"), {}, {}},
      {"replace a citation of 10 000 points a table", QStringLiteral("MSZ EN 60204-1:2019"), {}, {}},
      {"replace one cited section", QStringLiteral("MSZ EN 42"), QStringLiteral("3.2"),
       QStringLiteral("B.1")},
  };
  for (const Case& test : cases) {
    const int points =
        c.exec(QStringLiteral("select count(*) from gep_mintapont where jogszabszam = $1%1")
                   .arg(test.point.isEmpty() ? QString() : QStringLiteral(" and jogszabpont = $2")),
               test.point.isEmpty() ? QVariantList{test.number} : QVariantList{test.number, test.point})
            .value(0, 0)
            .toInt();
    // The baseline: the bare updates of the same points, one autocommitted statement a table,
    // there and back.
    std::vector<double> bare, replaced;
    const auto bareUpdate = [&](const QString& from, const QString& to) {
      timer.restart();
      for (const char* table : {"gep_mintapont", "gep_jegyzokonyvpont"}) {
        if (test.point.isEmpty())
          c.exec(
              QStringLiteral(
                  "update %1 set jogszabszam = $2, jogszabszov = $3, jogszabnev = $4 where jogszabszam = $1")
                  .arg(QLatin1String(table)),
              {from, to, QStringLiteral("Cím: ") + to,
               masterdata::citationName(to, QStringLiteral("Cím: ") + to)});
        else
          c.exec(QStringLiteral(
                     "update %1 set jogszabszov = $3, jogszabnev = $4, jogszabpont = $5 where jogszabszam "
                     "= $1 and jogszabpont = $2")
                     .arg(QLatin1String(table)),
                 {test.number, from, QStringLiteral("Cím: ") + test.number,
                  masterdata::citationName(test.number, QStringLiteral("Cím: ") + test.number), to});
      }
      bare.push_back(double(timer.nsecsElapsed()) / 1e6);
    };
    for (int i = 0; i < kRepeats; ++i) {
      if (test.point.isEmpty()) {
        bareUpdate(test.number, QStringLiteral("BENCH"));
        bareUpdate(QStringLiteral("BENCH"), test.number);
      } else {
        bareUpdate(test.point, test.newPoint);
        bareUpdate(test.newPoint, test.point);
      }
    }
    qint64 trips = 0;
    for (int i = 0; i < kRepeats; ++i) {
      const auto once = [&](const QString& from, const QString& fromPoint, const QString& to,
                            const QString& toPoint) {
        c.resetRoundTrips();
        timer.restart();
        const masterdata::ReplacementCounts counts = masterdata::replaceCitations(
            c, from, fromPoint, Citation{to, QStringLiteral("Cím: ") + to, toPoint},
            {.templates = true, .protocols = true});
        replaced.push_back(double(timer.nsecsElapsed()) / 1e6);
        trips = c.roundTrips();
        if (counts.templates < points)
          throw kit::data::DbError(QStringLiteral("%1: %2 points replaced, %3 expected")
                                       .arg(test.measure)
                                       .arg(counts.templates)
                                       .arg(points));
      };
      if (test.point.isEmpty()) {
        once(test.number, {}, QStringLiteral("BENCH"), {});
        once(QStringLiteral("BENCH"), {}, test.number, {});
      } else {
        once(test.number, test.point, test.number, test.newPoint);
        once(test.number, test.newPoint, test.number, test.point);
      }
    }
    const double bareMs = median(bare), ms = median(replaced);
    std::printf("  %-46s %6d points  %9.2f ms  %3lld round trips  %6.2fx bare updates (%.2f ms)\n",
                test.measure, points, ms, trips, ms / bareMs, bareMs);
    bench::figure(test.measure + suffix, link, ms, "ms");
    bench::figure(test.measure + suffix, link, double(trips), "round trips");
    bench::figure(QStringLiteral("baseline: bare updates, ") + test.measure + suffix, link, bareMs, "ms");
  }

  // The lists of the cited items: the quick one reads the templates, the slow one the protocols.
  for (const bool slow : {false, true}) {
    const QString measure = slow ? QStringLiteral("slow list of cited standards")
                                 : QStringLiteral("quick list of cited standards");
    std::vector<double> times;
    qint64 trips = 0;
    int rows = 0;
    for (int i = 0; i < kRepeats; ++i) {
      kit::data::Dataset items(c);
      masterdata::prepareCitedItems(items, {.kind = masterdata::CitationKind::Standard, .slowSearch = slow});
      c.resetRoundTrips();
      timer.restart();
      items.open();
      times.push_back(double(timer.nsecsElapsed()) / 1e6);
      trips = c.roundTrips();
      rows = items.recordCount();
    }
    const double ms = median(times);
    std::printf("  %-46s %6d items   %9.2f ms  %3lld round trips\n", qPrintable(measure), rows, ms, trips);
    bench::figure(measure + suffix, link, ms, "ms");
    bench::figure(measure + suffix, link, double(trips), "round trips");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::withOwnDatabase("bench_citation_replacement", [&](Connection& setup,
                                                                  const ConnectionParams& params) {
    for (const char* script :
         {"fixdata_szabvany.sql", "fixdata_jogszabaly.sql", "gep_minta.sql", "gep_mintapont.sql",
          "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql", "gep_jegyzokonyvpont.sql"})
      bench::runDeliveredScript(setup, script);
    QElapsedTimer timer;
    timer.start();
    fill(setup);
    std::printf("%d template points and %d protocol points written in %.0f ms\n", kPoints, kPoints,
                double(timer.nsecsElapsed()) / 1e6);
    // Without the indexes on the cited number first (a database before the upgrade step), then
    // with them (as the creation scripts and the upgrade step make them).
    setup.execScript(
        "drop index gep_mintapont_jogszabszam_idx; drop index gep_jegyzokonyvpont_jogszabszam_idx; analyze");
    bench::directAndOverSlowLink(
        params, [&](const char* title, const ConnectionParams& p) { run(title, "without index", p); });
    setup.execScript(
        "create index gep_mintapont_jogszabszam_idx on gep_mintapont (jogszabszam); "
        "create index gep_jegyzokonyvpont_jogszabszam_idx on gep_jegyzokonyvpont (jogszabszam); analyze");
    bench::directAndOverSlowLink(
        params, [&](const char* title, const ConnectionParams& p) { run(title, "with index", p); });
  });
}
