// Saving a partner together with its seat, directly and over a slow link (the latency proxy,
// 25 ms each way): a new partner and a changed one, as the partner window saves them (BEGIN, the
// statements and COMMIT in one round trip, with the commit marker), on a database without the
// marker table (the COMMIT in a round trip of its own), and, as the baseline, the same save with
// each statement waiting for the answer of the one before (the partner posted, the seat read,
// the seat posted, COMMIT). Time and round trips of each.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/sys/Clock.h"
#include "masterdata/PartnerRules.h"

using kit::data::Connection;
using kit::data::ConnectionParams;
using kit::data::Dataset;

namespace {

constexpr int kRepeats = 15;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The save with every statement waiting for the answer before it: the partner posted, its seat
// read and posted, COMMIT.
void saveWaitingForEachAnswer(Connection& c, Dataset& partner, const core::AuditStamp& stamp) {
  kit::data::Transaction transaction(c);
  const bool added = partner.state() == Dataset::State::Insert;
  partner.post();
  Dataset seat(c, QStringLiteral("telephely"));
  seat.setSql(QStringLiteral(
      "select *\nfrom telephely\nwhere telephely_pkod=:pkod\norder by telephely_kod asc\nlimit 1"));
  seat.setKeyField(QStringLiteral("telephely_kod"));
  seat.setParam(QStringLiteral("pkod"), partner.value(QStringLiteral("partner_kod")));
  seat.open();
  if (added || seat.isEmpty()) {
    seat.append();
    seat.setValue(QStringLiteral("telephely_pkod"), partner.value(QStringLiteral("partner_kod")));
  } else {
    seat.edit();
  }
  masterdata::copySeat(partner, seat);
  const QString prefix = added ? QStringLiteral("c_") : QStringLiteral("m_");
  seat.setValue(prefix + QStringLiteral("userid"), stamp.user);
  seat.setValue(prefix + QStringLiteral("date"), stamp.now.date());
  seat.setValue(prefix + QStringLiteral("time"), stamp.time());
  seat.post();
  transaction.commit();
}

enum class Way { OneRoundTrip, WithoutMarkerTable, WaitingForEachAnswer };

void run(const char* title, const ConnectionParams& params) {
  std::printf("%s\n", title);
  const char* link = bench::linkOf(params);
  Connection c;
  bench::connectBaseline(c, params);
  const QHash<QString, QString> keys = {
      {"partner", "partner_kod"}, {"telephely", "telephely_kod"}, {"commit_marker", "commit_marker_kod"}};
  struct Measure {
    Way way;
    const char* name;
  };
  for (const Measure& measure : {Measure{Way::OneRoundTrip, "one round trip"},
                                 Measure{Way::WithoutMarkerTable, "without the marker table"},
                                 Measure{Way::WaitingForEachAnswer, "baseline: each statement waiting"}}) {
    QHash<QString, QString> known = keys;
    if (measure.way == Way::WithoutMarkerTable) known.remove(QStringLiteral("commit_marker"));
    c.setKeyColumns(known);
    Dataset partner(c, QStringLiteral("partner"));
    partner.setSql(QStringLiteral("select *\nfrom partner\nwhere partner_kod = 0"));
    partner.open();
    std::vector<double> added, changed;
    qint64 addedTrips = 0, changedTrips = 0;
    QElapsedTimer timer;
    for (int i = 0; i < kRepeats; ++i) {
      for (const bool adding : {true, false}) {
        if (adding) {
          partner.append();
          partner.setValue(QStringLiteral("nev"), QStringLiteral("Mérés %1 Kft.").arg(i));
          partner.setValue(QStringLiteral("isz"), QStringLiteral("6720"));
          partner.setValue(QStringLiteral("telepules"), QStringLiteral("Szeged"));
        } else {
          partner.edit();
          partner.setValue(QStringLiteral("cim"), QStringLiteral("Fő utca %1.").arg(i));
        }
        const core::AuditStamp stamp{QStringLiteral("bench"), kit::sys::Clock::now()};
        c.resetRoundTrips();
        timer.restart();
        if (measure.way == Way::WaitingForEachAnswer)
          saveWaitingForEachAnswer(c, partner, stamp);
        else
          masterdata::savePartner(c, partner, stamp);
        (adding ? added : changed).push_back(double(timer.nsecsElapsed()) / 1e6);
        (adding ? addedTrips : changedTrips) = c.roundTrips();
      }
    }
    for (const bool adding : {true, false}) {
      const QString name = QStringLiteral("%1 partner with seat, %2")
                               .arg(adding ? QStringLiteral("new") : QStringLiteral("changed"))
                               .arg(QLatin1String(measure.name));
      const double ms = median(adding ? added : changed);
      const qint64 trips = adding ? addedTrips : changedTrips;
      std::printf("  %-60s %9.2f ms  %3lld round trips\n", qPrintable(name), ms, trips);
      bench::figure(name, link, ms, "ms");
      bench::figure(name, link, double(trips), "round trips");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::withOwnDatabase("bench_partner_save", [&](Connection& setup, const ConnectionParams& params) {
    for (const char* script : {"partner.sql", "telephely.sql", "commit_marker.sql"})
      bench::runDeliveredScript(setup, script);
    // Other partners and sites, so that the seat is found among many.
    setup.execScript(
        "insert into partner (nev) select 'Partner ' || i from generate_series(1, 5000) i; "
        "insert into telephely (telephely_pkod, nev) select partner_kod, nev from partner; "
        "insert into telephely (telephely_pkod, nev) select partner_kod, 'Raktár' from partner; analyze");
    bench::directAndOverSlowLink(params,
                                 [&](const char* title, const ConnectionParams& p) { run(title, p); });
  });
}
