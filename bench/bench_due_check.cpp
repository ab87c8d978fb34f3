// The risk-evaluation due check of the partner window over 1 000 partners with two sites and
// three evaluations each, directly and over a slow link (the latency proxy, 25 ms each way):
// its time and round trips, against a bare connect-and-one-query baseline. The check reads the
// sites and evaluations of all the partners in two statements, writes the results that change
// in one, and reads the list again; a second run over the same data writes nothing.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "BenchSupport.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "masterdata/PartnerRules.h"

using kit::data::Connection;
using kit::data::ConnectionParams;
using kit::data::Dataset;

namespace {

void run(const char* title, const ConnectionParams& params) {
  std::printf("%s\n", title);
  Connection c;
  const double baseline = bench::connectBaseline(c, params);
  const char* link = bench::linkOf(params);
  QElapsedTimer timer;

  c.exec("update partner set check_kockazat = null");
  Dataset partners(c, "partner");
  partners.setSql("select *\nfrom partner\norder by nev");
  partners.setKeyField("partner_kod");
  partners.open();
  const QDate today(2026, 12, 11);
  for (const char* pass : {"due check, every result written", "due check again, nothing changes"}) {
    c.resetRoundTrips();
    timer.restart();
    masterdata::runDueCheck(c, partners, today, "bench");
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("  %-42s %9.2f ms  %5lld round trips  %6.2fx baseline\n", pass, ms, c.roundTrips(),
                ms / baseline);
    bench::figure(pass, link, ms, "ms");
    bench::figure(pass, link, double(c.roundTrips()), "round trips");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::withOwnDatabase("bench_due_check", [&](Connection& setup, const ConnectionParams& params) {
    for (const char* script : {"partner.sql", "telephely.sql", "kockazat_ertekeles.sql"})
      bench::runDeliveredScript(setup, script);
    setup.execScript(R"(
      insert into partner (nev) select 'Partner ' || lpad(i::text, 4, '0') from generate_series(1, 1000) i;
      insert into telephely (telephely_pkod, nev)
        select partner_kod, s.nev from partner, (values ('Székhely'), ('Telep')) s(nev);
      insert into kockazat_ertekeles (kockazat_ertekeles_pkod, kockazat_ertekeles_tkod, nev, datum_keltido,
                                      datum_kovetkezoido)
        select t.telephely_pkod, t.telephely_kod, 'Értékelés ' || k, date '2024-01-01' + k * 200,
               date '2026-06-01' + (t.telephely_kod % 400)
        from telephely t, generate_series(1, 3) k;
      analyze;
    )");
    bench::directAndOverSlowLink(params, run);
  });
}
