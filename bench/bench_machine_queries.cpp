// The month search over the whole database ("Az adott hónapban mely partnernél ... kell vizsgálni
// gépeket") over 5 000 partners, 20 000 machines and 100 000 protocols, directly and over a slow
// link (the latency proxy, 25 ms each way): its time and round trips against a bare
// connect-and-one-query baseline. The machines are read with their newest protocol and the
// latest date of each inspection type in one grouped statement, whatever their number.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "BenchSupport.h"
#include "equipment/DueListDocuments.h"
#include "equipment/MachineQueries.h"
#include "kit/data/DbError.h"
#include "kit/report/PreparedDocument.h"
#include "kit/report/ReportEngine.h"

using kit::data::Connection;
using kit::data::ConnectionParams;

namespace {

void run(const char* title, const ConnectionParams& params) {
  std::printf("%s\n", title);
  Connection c;
  bench::connectBaseline(c, params);
  const char* link = bench::linkOf(params);
  QElapsedTimer timer;

  equipment::DueSearch search;
  search.today = QDate(2026, 12, 13);
  for (const bool contractOnly : {false, true}) {
    search.mode = equipment::QueryMode::DueInMonthAnywhere;
    search.month = 3;
    search.contractOnly = contractOnly;
    c.resetRoundTrips();
    timer.restart();
    int examined = 0;
    const auto rows = equipment::searchDue(c, search, &examined);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const char* what = contractOnly ? "March, contract partners" : "March, every partner";
    std::printf("  %-46s %9.2f ms  %5lld round trips  %6d machines  %5zu found\n", what, ms, c.roundTrips(),
                examined, rows.size());
    bench::figure(what, link, ms, "ms");
    bench::figure(what, link, double(c.roundTrips()), "round trips");
  }

  // What "vareko --due-list 3 --pdf" does after connecting: the search, the list, the PDF.
  search.contractOnly = false;
  timer.restart();
  const auto rows = equipment::searchDue(c, search);
  const auto table = equipment::dueListRows(rows, search.mode);
  const kit::report::PreparedDocument pages = kit::report::prepare(
      equipment::dueListDocument(*table, search.mode, equipment::searchedPeriod(search)));
  const QString pdf = QDir::temp().filePath(QStringLiteral("bench_due_list.pdf"));
  kit::report::writePdf(pages, pdf);
  const double ms = double(timer.nsecsElapsed()) / 1e6;
  QFile::remove(pdf);
  std::printf("  %-46s %9.2f ms  %5d pages\n", "command-line list of March to PDF", ms, pages.pageCount());
  bench::figure("command-line list of March to PDF", link, ms, "ms");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // the PDF needs fonts
  return bench::withOwnDatabase(
      "bench_machine_queries", [&](Connection& setup, const ConnectionParams& params) {
        for (const char* script : {"partner.sql", "telephely.sql", "gep_focsoport.sql", "gep_munkaeszkoz.sql",
                                   "gep_jegyzokonyv.sql"})
          bench::runDeliveredScript(setup, script);
        // Four machines a partner, five protocols a machine of the types the rule reads, dated over
        // the last years.
        setup.execScript(R"(
      insert into gep_focsoport (nev) values ('Emelőgépek'), ('Technológiai gép');
      insert into partner (nev, szerzodeses)
        select 'Partner ' || lpad(i::text, 5, '0'), i % 2 = 0 from generate_series(1, 5000) i;
      insert into telephely (telephely_pkod, nev) select partner_kod, 'Székhely' from partner;
      insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gepfocsoport, veszelyesseg,
                                   idobizt, idoszerk, idofov)
        select t.telephely_pkod, t.telephely_kod, 'Gép ' || k, case when k % 2 = 0 then 'Emelőgépek'
               else 'Technológiai gép' end, 'Veszélyes', '12', '6', '24'
        from telephely t, generate_series(1, 4) k;
      insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, gepnev,
                                   gepfocsop, tipus, fajta, datum_keltido)
        select g.gep_munkaeszkoz_pkod, g.gep_munkaeszkoz_tkod, g.gep_munkaeszkoz_kod, g.nev, g.gepfocsoport,
               (array['Munkavédelmi szempontú előzetes felülvizsgálat',
                      'Időszakos biztonságtechnikai felülvizsgálat', 'Szerkezeti vizsgálat', 'Fővizsgálat',
                      'Időszakos biztonságtechnikai felülvizsgálat'])[k],
               'Egyedigép vizsgálat', date '2021-01-01' + ((g.gep_munkaeszkoz_kod * 37 + k * 211) % 1800)
        from gep_munkaeszkoz g, generate_series(1, 5) k;
      analyze;
    )");
        bench::directAndOverSlowLink(params, run);
      });
}
