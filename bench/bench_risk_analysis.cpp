// The risk analysis of a site made from a risk template of 500 points (20 hazard groups of 24
// points each, with remarks and proposals of a realistic length), directly and over a slow link
// (the latency proxy, 25 ms each way): its time and round trips against a bare
// connect-and-one-query baseline. The analysis and its points are written with one statement
// and the site renumbered with one, whatever the number of points.
//
// Each measure is a run function of its own, called by main() directly and over the slow link;
// they share the template filled in once (`Fixture`). The analysis document of 500 printable
// points is prepared and written to PDF without the database.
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
#include "masterdata/EmployeeRules.h"
#include "risk/AnalysisDocuments.h"
#include "risk/AnalysisStore.h"
#include "risk/RiskMatrix.h"

using kit::data::Connection;
using kit::data::ConnectionParams;

namespace {

constexpr int Groups = 20;
constexpr int PointsPerGroup = 24;
constexpr int Repeats = 5;

// What the measures share: the template and the working site.
struct Fixture {
  QVariant templateKey;
  risk::AnalysisSite site{1, 1};
  int points = 0;
};
Fixture fixture;

void fill(Connection& setup) {
  for (const char* script : {"kockazat_minta.sql", "kockazat_mintapont.sql", "kockazat_elemzes.sql",
                             "kockazat_elemzespont.sql", "kockazat_elemzesvegyi.sql"})
    bench::runDeliveredScript(setup, script);
  fixture.templateKey = setup
                            .exec(QStringLiteral("insert into kockazat_minta (nev, tipus) values "
                                                 "('Irodai és raktári munkahelyek', 'Munkahely') "
                                                 "returning kockazat_minta_kod"))
                            .value(0, 0);
  // Group points, then their points, with the sort keys and endpoint flags the template editor
  // stores.
  setup.exec(
      QStringLiteral(
          "insert into kockazat_mintapont (kockazat_mintapont_tkod, ertek, szulo, melyseg, sorszam, "
          "sorszamszov, "
          "szuloszov, engedely, szoveg, eszrevetel, javaslat) "
          "select $1, ertek, szulo, melyseg, sorszam, sorszamszov, szuloszov, engedely, szoveg, eszrevetel, "
          "javaslat from ("
          "select g::text as ertek, null as szulo, 1 as melyseg, g as sorszam, lpad(g::text, 2, '0') || '.' "
          "as "
          "sorszamszov, null as szuloszov, '0' as engedely, 'Veszélyforrások csoportja ' || g as szoveg, "
          "null as eszrevetel, null as javaslat from generate_series(1, $2::int) g "
          "union all "
          "select g || '.' || i, g::text, 2, i, lpad(g::text, 2, '0') || '.' || lpad(i::text, 2, '0') || "
          "'.', "
          "lpad(g::text, 2, '0') || '.', '1', "
          "'A munkavégzés során fellépő veszély megnevezése, a munkaeszköz és a munkakörnyezet leírása ' || "
          "g || '.' || i, "
          "repeat('A munkavállaló a munkaterületen megcsúszhat, elbotolhat, leeshet. ', 3), "
          "repeat('A közlekedési utakat tisztán, akadálymentesen kell tartani, a sérült burkolatot ki kell "
          "javítani. ', 2) "
          "from generate_series(1, $2::int) g, generate_series(1, $3::int) i) p order by sorszamszov"),
      {fixture.templateKey, Groups, PointsPerGroup});
  fixture.points =
      setup
          .exec(QStringLiteral("select count(*) from kockazat_mintapont where kockazat_mintapont_tkod = $1"),
                {fixture.templateKey})
          .value(0, 0)
          .toInt();
  setup.exec(QStringLiteral("analyze"));
}

// "Új" in the analysis window: the analysis and its points from the template, the site
// renumbered; the median of a few runs, each removed again afterwards.
void runCreate(const char* title, const ConnectionParams& params) {
  std::printf("%s\n", title);
  Connection c;
  bench::connectBaseline(c, params);
  const char* link = bench::linkOf(params);
  const risk::AnalysisDefaults defaults{QStringLiteral("Adat Ágnes"), QStringLiteral("Vég Elek"),
                                        QStringLiteral("B-123"),      QStringLiteral("Raktár"),
                                        QStringLiteral("Győr"),       QDate(2026, 12, 1)};
  const core::AuditStamp stamp{QStringLiteral("bench"), QDateTime::currentDateTime()};

  std::vector<double> times;
  long long roundTrips = 0;
  int copied = 0;
  for (int run = 0; run < Repeats; ++run) {
    QElapsedTimer timer;
    c.resetRoundTrips();
    timer.start();
    const QVariant analysis =
        risk::createAnalysis(c, fixture.site, fixture.templateKey, defaults, QDate::currentDate(), stamp);
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
    roundTrips = c.roundTrips();
    copied =
        c.exec(
             QStringLiteral("select count(*) from kockazat_elemzespont where kockazat_elemzespont_tkod = $1"),
             {analysis})
            .value(0, 0)
            .toInt();
    risk::deleteAnalysis(c, fixture.site, analysis);
  }
  std::sort(times.begin(), times.end());
  const double ms = times[times.size() / 2];
  const char* what = "create an analysis from a 500-point template";
  std::printf("  %-46s %9.2f ms  %5lld round trips  %5d of %d points\n", what, ms, roundTrips, copied,
              fixture.points);
  bench::figure(what, link, ms, "ms");
  bench::figure(what, link, double(roundTrips), "round trips");
}

// The analysis document (F5) of 500 printable, assessed points: prepared, and written to PDF.
void runDocument() {
  std::printf("The document, no database\n");
  risk::AnalysisPrint print;
  print.analysis = {{"sorszam", 3},
                    {"nev", QStringLiteral("Irodai és raktári munkahelyek")},
                    {"minta_tipus", QStringLiteral("Munkahely")},
                    {"kelthely", QStringLiteral("Győr")},
                    {"datum_keltido", QDate(2026, 12, 1)},
                    {"vegezte", QStringLiteral("Vég Elek")},
                    {"beosztas", QStringLiteral("B-123")}};
  print.partnerName = QStringLiteral("Raktár Kft.");
  print.types = {{1, QStringLiteral("Gép")}, {2, QStringLiteral("Munkahely")}};
  print.today = QDate(2026, 12, 13);
  for (int g = 1; g <= Groups; ++g) {
    print.points.push_back({{"ertek", QString::number(g)},
                            {"melyseg", 1},
                            {"engedely", QStringLiteral("0")},
                            {"nyomtathato", true},
                            {"szoveg", QStringLiteral("Veszélyforrások csoportja %1").arg(g)}});
    for (int i = 1; i <= PointsPerGroup; ++i) {
      const int consequence = 1 + (g + i) % 5, probability = 1 + (g * i) % 5;
      const int critical = risk::criticality(probability, consequence).value_or(0);
      print.points.push_back(
          {{"ertek", QStringLiteral("%1.%2").arg(g).arg(i)},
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
  QElapsedTimer timer;
  timer.start();
  const kit::report::PreparedDocument prepared = kit::report::prepare(risk::analysisDocument(print));
  const double prepareMs = double(timer.nsecsElapsed()) / 1e6;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("kockazatelemzes.pdf"));
  timer.restart();
  const bool written = kit::report::writePdf(prepared, pdf);
  const double writeMs = double(timer.nsecsElapsed()) / 1e6;
  std::printf("  %d points, %d pages: prepared in %.1f ms, PDF written in %.1f ms (%lld KiB)%s\n",
              int(print.points.size()), int(prepared.pages.size()), prepareMs, writeMs,
              QFileInfo(pdf).size() / 1024, written ? "" : "  (the PDF was not written)");
  bench::figure("prepare the 500-point analysis document", bench::kNoLink, prepareMs, "ms");
  bench::figure("write the 500-point analysis document as PDF", bench::kNoLink, writeMs, "ms");
  bench::figure("pages of the 500-point analysis document", bench::kNoLink, double(prepared.pages.size()),
                "pages");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // the PDF needs fonts
  runDocument();
  return bench::withOwnDatabase("bench_risk_analysis",
                                [&](Connection& setup, const ConnectionParams& params) {
                                  fill(setup);
                                  bench::directAndOverSlowLink(params, runCreate);
                                });
}
