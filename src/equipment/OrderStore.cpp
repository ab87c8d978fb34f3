/*
 * Builds the queries behind the order windows and their printing. It makes datasets for a site's
 * orders and for one stored order, and single statements that read what a new order copies from
 * its machine, site, partner and preliminary inspection. Table, key and foreign-key names all come
 * from orderTable, so both variants share the same code.
 */
#include "OrderStore.h"

#include "NextInspection.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"

namespace equipment {

using kit::data::Connection;
using kit::data::Dataset;

std::unique_ptr<Dataset> siteOrders(Connection& connection, OrderVariant variant) {
  const QString table = orderTable(variant);
  auto d = std::make_unique<Dataset>(connection, table);
  // :pkod and :tkod are left for the caller to bind. The update table and key field let the list
  // save back into the variant's table.
  d->sqlLines() = {"select *", "from " + table,
                   QStringLiteral("where (%1_pkod=:pkod) and (%1_tkod=:tkod)").arg(table), "order by gepnev"};
  d->setUpdateTable(table);
  d->setKeyField(table + QStringLiteral("_kod"));
  return d;
}

OrderMachineAndSite orderMachineAndSite(Connection& connection, const QVariant& machine,
                                        const QVariant& partner, const QVariant& site) {
  // One row whatever is found: the machine and the site joined to it when they exist.
  const kit::data::Result found = connection.exec(
      QStringLiteral(
          "select m.nev, m.gyartasiszam, m.leltariszam, t.isz, t.telepules, t.cim from (select 1) one "
          "left join gep_munkaeszkoz m on m.gep_munkaeszkoz_kod = $1 and m.gep_munkaeszkoz_pkod = $2 "
          "and m.gep_munkaeszkoz_tkod = $3 left join telephely t on t.telephely_pkod = $2 and "
          "t.telephely_kod = $3"),
      {machine, partner, site});
  // Null columns come out as empty strings.
  const auto text = [&](const char* column) { return found.value(0, QLatin1String(column)).toString(); };
  OrderMachineAndSite copied;
  // A machine counts as found when its name came back non-null.
  copied.machineFound = !found.value(0, QStringLiteral("nev")).isNull();
  copied.nev = text("nev");
  copied.gyartasiszam = text("gyartasiszam");
  copied.leltariszam = text("leltariszam");
  copied.isz = text("isz");
  copied.telepules = text("telepules");
  copied.cim = text("cim");
  return copied;
}

QVariant preliminaryCommissioningDate(Connection& connection, const QVariant& machine) {
  // Ordering by the key after the date, with null dates last, makes the choice deterministic among
  // protocols of the same issue date.
  const kit::data::Result protocol = connection.exec(
      QStringLiteral(
          "select datum_mviuzem from gep_jegyzokonyv where gep_jegyzokonyv_gkod = $1 and tipus = $2 "
          "order by datum_keltido desc nulls last, gep_jegyzokonyv_kod desc limit 1"),
      {machine, preliminaryInspection()});
  // No matching row gives a null QVariant; a found row may still carry a null date.
  return protocol.rowCount() > 0 ? protocol.value(0, QStringLiteral("datum_mviuzem")) : QVariant();
}

QString partnerLeaderRecipient(Connection& connection, const QVariant& partner) {
  const kit::data::Result row = connection.exec(
      QStringLiteral("select vezeto, vezetomegsz from partner where partner_kod = $1"), {partner});
  return row.rowCount() > 0 ? leaderRecipientName(row.value(0, QStringLiteral("vezeto")).toString(),
                                                  row.value(0, QStringLiteral("vezetomegsz")).toString())
                            : QString();
}

std::unique_ptr<Dataset> storedOrder(Connection& connection, OrderVariant variant, const QVariant& order) {
  const QString table = orderTable(variant);
  // Unlike siteOrders, no update table or key field is set here. The dataset is returned unopened,
  // with :kod already bound.
  auto d = std::make_unique<Dataset>(connection);
  d->sqlLines() = {"select *", "from " + table, QStringLiteral("where %1_kod = :kod").arg(table)};
  d->setParam(QStringLiteral("kod"), order);
  return d;
}

}  // namespace equipment
