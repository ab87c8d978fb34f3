/*
 * Rebuilds the shared schedule tables from the site's machines and their inspection protocols. It
 * reads the machines and the protocols, groups the protocol dates by machine and by inspection
 * type, and hands each machine to buildSchedule(). Plans that come back listed are written with
 * two set-based inserts inside one transaction, and the key sequence is then reset. Positions are
 * the link between the two inserts: the n-th plan becomes key n, and its year rows are given that
 * same number. The two Dataset factories read the stored plan back for the schedule window.
 */
#include "ScheduleStore.h"

#include <QHash>
#include <QStringList>

#include "InspectionSchedule.h"
#include "NextInspection.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Transaction.h"

namespace equipment {

namespace {

// Pasted as the column list of the year-row insert, where the values m0..m11 land in this order.
// It must therefore match the order of `cells` and of scheduleMonthColumns().
const char* const kMonthColumns =
    "januar, februar, marcius, aprilis, majus, junius, julius, augusztus, szeptember, oktober, november, "
    "december";

}  // namespace

ScheduleRebuild rebuildSchedule(kit::data::Connection& connection, const QVariant& partner,
                                const QVariant& site, const QDate& today) {
  ScheduleRebuild result;
  // The machines in name order; the main group is judged here, where a machine without one
  // is not lost to a comparison with NULL.
  const kit::data::Result machines = connection.exec(
      QStringLiteral(
          "select gep_munkaeszkoz_kod, coalesce(gepfocsoport, '') as gepfocsoport, nev, tipus, gyartasiszam, "
          "gyarttasev, "
          "leltariszam, telepiteshelye, teherbiras, uzmcsop, idobizt, idoszerk, idofov, datum_selejtezes "
          "from gep_munkaeszkoz where gep_munkaeszkoz_pkod = $1 and gep_munkaeszkoz_tkod = $2 "
          "order by nev, gep_munkaeszkoz_kod"),
      {partner, site});
  // Only the four schedule types are read, which is why the type dispatch below can send whatever
  // is not one of the first three to `main`.
  const kit::data::Result protocols = connection.exec(
      QStringLiteral(
          "select gep_jegyzokonyv_gkod, tipus, datum_keltido from gep_jegyzokonyv "
          "where gep_jegyzokonyv_pkod = $1 and gep_jegyzokonyv_tkod = $2 and tipus in ($3, $4, $5, $6)"),
      {partner, site, preliminaryInspection(), periodicSafetyInspection(), structuralInspection(),
       mainInspection()});
  // Keyed by machine key. Each matching protocol's date of issue goes into that machine's list for
  // its type, in the order the rows arrive.
  QHash<qlonglong, ScheduleProtocols> history;
  for (int row = 0; row < protocols.rowCount(); ++row) {
    ScheduleProtocols& p = history[protocols.value(row, QStringLiteral("gep_jegyzokonyv_gkod")).toLongLong()];
    const QString type = protocols.value(row, QStringLiteral("tipus")).toString();
    const QDate date = protocols.value(row, QStringLiteral("datum_keltido")).toDate();
    (type == preliminaryInspection()      ? p.preliminary
     : type == periodicSafetyInspection() ? p.safety
     : type == structuralInspection()     ? p.structural
                                          : p.main)
        .push_back(date);
  }

  std::vector<MachineSchedule> plans;
  for (int row = 0; row < machines.rowCount(); ++row) {
    const auto value = [&](const char* column) { return machines.value(row, QLatin1String(column)); };
    const auto text = [&](const char* column) { return value(column).toString(); };
    // A machine whose main group is not planned is skipped and not counted in `machinesRead`.
    if (!takesPartInSchedule(text("gepfocsoport"))) continue;
    ++result.machinesRead;
    const ScheduleMachine machine{.nev = text("nev"),
                                  .tipus = text("tipus"),
                                  .gyartasiszam = text("gyartasiszam"),
                                  .gyarttasev = text("gyarttasev"),
                                  .leltariszam = text("leltariszam"),
                                  .telepiteshelye = text("telepiteshelye"),
                                  .teherbiras = text("teherbiras"),
                                  .uzmcsop = text("uzmcsop"),
                                  .idobizt = text("idobizt"),
                                  .idoszerk = text("idoszerk"),
                                  .idofov = text("idofov"),
                                  .scrapped = value("datum_selejtezes").toDate()};
    // QHash::value returns an empty ScheduleProtocols for a machine with no protocols, so such a
    // machine is still planned.
    MachineSchedule plan =
        buildSchedule(machine, history.value(value("gep_munkaeszkoz_kod").toLongLong()), today);
    // Only listed plans are kept, and a plan's position in `plans` decides its stored key.
    if (plan.listed) plans.push_back(std::move(plan));
  }
  // Returning before the transaction opens leaves the stored plan untouched.
  if (result.machinesRead == 0) return result;
  // This can be 0 while `machinesRead` is not. The old plan is then deleted and nothing is written
  // in its place.
  result.machinesPlanned = int(plans.size());

  // The machine rows by column, and the year rows with the position of their machine.
  QStringList names, types, serials, years, inventories, places, loads, groups;
  // Each year row's owner is i + 1, which matches the `with ordinality` number of its machine in
  // the first insert. For example, two years on the first plan and one on the second give owners
  // 1, 1, 2.
  QList<qlonglong> owners, planYears;
  // cells[m] holds month m of every year row, in the same order as `owners` and `planYears`.
  std::array<QStringList, 12> cells;
  for (size_t i = 0; i < plans.size(); ++i) {
    const MachineSchedule& p = plans[i];
    names << p.gepnev;
    types << p.tipus;
    serials << p.gyartasiszam;
    years << p.gyarttasev;
    inventories << p.leltariszam;
    places << p.telepiteshelye;
    loads << p.teherbiras;
    groups << p.uzmcsop;
    for (const ScheduleYear& y : p.years) {
      owners << qlonglong(i + 1);
      planYears << y.year;
      for (int m = 0; m < 12; ++m) cells[m] << y.months[m];
    }
  }
  using kit::data::intArray;
  using kit::data::textArray;
  kit::data::Transaction transaction(connection);
  // The year rows go before the machine rows their `ukod` points at.
  connection.exec(QStringLiteral("delete from gep_utemterv_ido"));
  connection.exec(QStringLiteral("delete from gep_utemterv"));
  // The keys are 1 to n in the order of the plans, so that the year rows can name them; the key
  // sequence goes on after them (it starts again at 1 with every rebuild).
  connection.exec(
      QStringLiteral(
          "insert into gep_utemterv (gep_utemterv_kod, gep_utemterv_pkod, gep_utemterv_tkod, gepnev, "
          "tipus, gyartasiszam, gyarttasev, leltariszam, telepiteshelye, teherbiras, uzmcsop) "
          "select o, $1, $2, nullif(n, ''), nullif(t, ''), "
          "nullif(g, ''), nullif(e, ''), nullif(l, ''), nullif(h, ''), nullif(b, ''), nullif(c, '') "
          "from unnest($3::text[], $4::text[], $5::text[], $6::text[], $7::text[], $8::text[], "
          "$9::text[], $10::text[]) with ordinality as u(n, t, g, e, l, h, b, c, o)"),
      {partner, site, textArray(names), textArray(types), textArray(serials), textArray(years),
       textArray(inventories), textArray(places), textArray(loads), textArray(groups)});
  // $1 holds the owners and $2 the years; month m is $(m + 3), so January is $3 and December is
  // $14.
  QVariantList params{intArray(owners), intArray(planYears)};
  QStringList unnested{QStringLiteral("$1::integer[]"), QStringLiteral("$2::integer[]")};
  QStringList selected{QStringLiteral("u"), QStringLiteral("y::text")};
  for (int m = 0; m < 12; ++m) {
    params << textArray(cells[m]);
    unnested << QStringLiteral("$%1::text[]").arg(m + 3);
    // Empty cells become NULL, and the year is stored as text in `vizsgaltev`.
    selected << QStringLiteral("nullif(m%1, '')").arg(m);
  }
  QStringList aliases{QStringLiteral("u"), QStringLiteral("y")};
  for (int m = 0; m < 12; ++m) aliases << QStringLiteral("m%1").arg(m);
  // A multi-argument unnest zips the fourteen arrays position by position, giving one row per year
  // row as v(u, y, m0..m11).
  connection.exec(
      QStringLiteral("insert into gep_utemterv_ido (gep_utemterv_ido_ukod, vizsgaltev, %1) select %2 "
                     "from unnest(%3) as v(%4)")
          .arg(QLatin1String(kMonthColumns), selected.join(QStringLiteral(", ")),
               unnested.join(QStringLiteral(", ")), aliases.join(QStringLiteral(", "))),
      params);
  // With 3 plans this is setval(3, true), so the next key is 4. With 0 plans it is setval(1,
  // false), so the next key is 1.
  connection.exec(
      QStringLiteral("select setval('gep_utemterv_gep_utemterv_kod_seq', greatest($1, 1), $1 > 0)"),
      {result.machinesPlanned});
  transaction.commit();
  return result;
}

// Every column of the stored machine rows, keyed by `gep_utemterv_kod` for saving and locating
// rows.
std::unique_ptr<kit::data::Dataset> scheduledMachineList(kit::data::Connection& connection) {
  auto machines = std::make_unique<kit::data::Dataset>(connection);
  machines->sqlLines() = {"select *", "from gep_utemterv", "order by gepnev"};
  machines->setKeyField(QStringLiteral("gep_utemterv_kod"));
  return machines;
}

// The `:ukod` parameter is set to one machine's key; the rows are ordered by the text year in
// `vizsgaltev`.
std::unique_ptr<kit::data::Dataset> scheduleYearList(kit::data::Connection& connection) {
  auto years = std::make_unique<kit::data::Dataset>(connection);
  years->sqlLines() = {"select *", "from gep_utemterv_ido", "where gep_utemterv_ido_ukod=:ukod",
                       "order by vizsgaltev asc"};
  years->setKeyField(QStringLiteral("gep_utemterv_ido_kod"));
  return years;
}

}  // namespace equipment
