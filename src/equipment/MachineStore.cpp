/*
 * Builds the Dataset objects of the machine register, its printing, the machine list window and
 * the main groups, each with its SQL lines and the named parameters its caller must set (:pkod,
 * :tkod, :gkod, :kod, :kodok). Alongside these are single-statement checks that read one row or a
 * count. Of the datasets built here, registerMachines is the one that sets an update table and key
 * field directly; the others rely on kit::data::tableQuery or are plain queries.
 */
#include "MachineStore.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/TableStatements.h"

namespace equipment {

using kit::data::Connection;
using kit::data::Dataset;

// ---------------------------------------------------------------- the register

std::unique_ptr<Dataset> registerMachines(Connection& connection) {
  auto rows = std::make_unique<Dataset>(connection, QStringLiteral("ZQueryGep_Munkaeszkoz"));
  rows->sqlLines() = {"select *", "from gep_munkaeszkoz",
                      "where (gep_munkaeszkoz_pkod=:pkod) and (gep_munkaeszkoz_tkod=:tkod)", "order by nev"};
  // Edits are written back to gep_munkaeszkoz, with rows identified by gep_munkaeszkoz_kod.
  rows->setUpdateTable(QStringLiteral("gep_munkaeszkoz"));
  rows->setKeyField(QStringLiteral("gep_munkaeszkoz_kod"));
  return rows;
}

// Every value other than ByKey orders by name.
QString machineOrder(MachineOrder order) {
  return order == MachineOrder::ByKey ? QStringLiteral("order by gep_munkaeszkoz_kod")
                                      : QStringLiteral("order by nev");
}

std::unique_ptr<Dataset> registerProtocols(Connection& connection) {
  auto protocols = std::make_unique<Dataset>(connection, QStringLiteral("ZQueryGep_Jegyzokonyv"));
  // Newest protocol first, protocols without a date of issue last, then by name.
  protocols->sqlLines() = {"select *", "from gep_jegyzokonyv",
                           "where (gep_jegyzokonyv_pkod=:pkod) and (gep_jegyzokonyv_tkod=:tkod) and "
                           "(gep_jegyzokonyv_gkod=:gkod)",
                           "order by datum_keltido desc nulls last, nev"};
  return protocols;
}

bool machineHasProtocols(Connection& connection, const QVariant& machine) {
  // limit 1 stops at the first protocol found; only existence matters.
  return connection
             .exec(QStringLiteral("select 1 from gep_jegyzokonyv where gep_jegyzokonyv_gkod = $1 limit 1"),
                   {machine})
             .rowCount() > 0;
}

std::unique_ptr<Dataset> similarMachines(Connection& connection) {
  auto machines = std::make_unique<Dataset>(connection, QStringLiteral("ZQueryGep_Masol"));
  // Lists machines of every partner and site, scrapped ones included.
  machines->sqlLines() = {
      "select gep_munkaeszkoz_kod, gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, tipus, "
      "gyartasiszam",
      "from gep_munkaeszkoz", "order by nev"};
  return machines;
}

QStringList mainGroupNames(Connection& connection) {
  const kit::data::Result rows =
      connection.exec(QStringLiteral("select nev from gep_focsoport order by nev"));
  QStringList names;
  for (int row = 0; row < rows.rowCount(); ++row) names << rows.value(row, QStringLiteral("nev")).toString();
  return names;
}

// ---------------------------------------------------------------- printing

SiteHeader printedHeader(const QVariantHash& row) {
  const auto text = [&](const char* column) { return row.value(QLatin1String(column)).toString(); };
  // The order must follow SiteHeader's fields (name, postalCode, town, street, telephone); a
  // column missing from the hash yields an empty string.
  return {text("nev"), text("isz"), text("telepules"), text("cim"), text("telefon")};
}

std::unique_ptr<Dataset> storedMachine(Connection& connection, const QVariant& machine) {
  auto one = std::make_unique<Dataset>(connection);
  one->sqlLines() = {"select *", "from gep_munkaeszkoz", "where gep_munkaeszkoz_kod = :kod"};
  one->setParam(QStringLiteral("kod"), machine);
  return one;
}

QStringList siteMachineListQuery(bool skipScrapped) {
  QStringList lines{QStringLiteral("select *"), QStringLiteral("from gep_munkaeszkoz"),
                    QStringLiteral("where (gep_munkaeszkoz_pkod=:pkod) and (gep_munkaeszkoz_tkod=:tkod)")};
  // A machine without a status has not been withdrawn: it stays on the list.
  if (skipScrapped) lines << QStringLiteral("and (coalesce(statusz, '') <> 'Kivonva')");
  lines << QStringLiteral("order by nev");
  return lines;
}

std::unique_ptr<Dataset> siteMachineList(Connection& connection, const QVariant& partner,
                                         const QVariant& site, bool skipScrapped) {
  auto machines = std::make_unique<Dataset>(connection);
  machines->sqlLines() = siteMachineListQuery(skipScrapped);
  machines->setParam(QStringLiteral("pkod"), partner);
  machines->setParam(QStringLiteral("tkod"), site);
  return machines;
}

// ---------------------------------------------------------------- the machine list window

bool listsByPartner(MachineListOption option) {
  return option != MachineListOption::All;
}

bool listsBySite(MachineListOption option) {
  return option == MachineListOption::WorkingPartnerAndSite ||
         option == MachineListOption::ChosenPartnerAndSite;
}

// The clauses chain: the partner line opens the where, and the site and status lines continue it
// with "and". The site options are never All, so a site line always follows a partner line.
// Example: All with skipScrapped gives just "where (coalesce(statusz, '') <> 'Kivonva')".
QStringList machineListQuery(MachineListOption option, bool skipScrapped) {
  QStringList lines{QStringLiteral("select *"), QStringLiteral("from gep_munkaeszkoz")};
  if (listsByPartner(option)) lines << QStringLiteral("where (gep_munkaeszkoz_pkod=:pkod)");
  if (listsBySite(option)) lines << QStringLiteral("and   (gep_munkaeszkoz_tkod=:tkod)");
  // A machine whose status was never given is not a withdrawn one.
  if (skipScrapped)
    lines << (listsByPartner(option) ? QStringLiteral("and (coalesce(statusz, '') <> 'Kivonva')")
                                     : QStringLiteral("where (coalesce(statusz, '') <> 'Kivonva')"));
  lines << QStringLiteral("order by nev");
  return lines;
}

std::unique_ptr<Dataset> listedMachines(Connection& connection) {
  // All without skipping: every machine of the table, by name.
  return kit::data::tableQuery(connection, QStringLiteral("gep_munkaeszkoz"),
                               machineListQuery(MachineListOption::All, false));
}

std::unique_ptr<Dataset> partnersToList(Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("partner"),
                               {"select *", "from partner", "order by nev"});
}

std::unique_ptr<Dataset> partnerSitesToList(Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("telephely"),
                               {"select *", "from telephely", "where telephely_pkod=:pkod", "order by nev"});
}

QStringList chosenMachinesQuery() {
  return {QStringLiteral("select *"), QStringLiteral("from gep_munkaeszkoz"),
          QStringLiteral("where gep_munkaeszkoz_kod = any(cast(:kodok as int[]))"),
          QStringLiteral("order by nev")};
}

std::unique_ptr<Dataset> chosenMachines(Connection& connection, const QVariantList& keys) {
  // The keys as an integer array literal: only numbers go into it.
  QStringList numbers;
  // Each key is turned into a number, so a key that is not numeric becomes 0. Example: keys 12 and
  // 7 give "{12,7}"; no keys give "{}", which matches no machine.
  for (const QVariant& key : keys) numbers << QString::number(key.toLongLong());
  auto chosen = std::make_unique<Dataset>(connection);
  chosen->sqlLines() = chosenMachinesQuery();
  chosen->setParam(QStringLiteral("kodok"), QStringLiteral("{%1}").arg(numbers.join(QLatin1Char(','))));
  return chosen;
}

// ---------------------------------------------------------------- the main groups

std::unique_ptr<Dataset> mainGroups(Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("gep_focsoport"),
                               {"select *", "from gep_focsoport", "order by nev"});
}

std::unique_ptr<Dataset> mainGroupPoints(Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("gep_focsoportpont"),
      {"select *", "from gep_focsoportpont", "where (gep_focsoportpont_gpont=:gkod)",
       QStringLiteral("order by ") + kit::data::pointNumberOrder(QStringLiteral("sorszamszov"))});
}

bool mainGroupHasPoints(Connection& connection, const QVariant& group) {
  return connection
             .exec(
                 QStringLiteral("select 1 from gep_focsoportpont where gep_focsoportpont_gpont = $1 limit 1"),
                 {group})
             .rowCount() > 0;
}

// Counts the groups whose name sorts before this group's name, which is its zero-based position in
// the name-ordered mainGroups list. A key that does not exist makes the comparison null and gives
// 0.
int mainGroupsBefore(Connection& connection, const QVariant& group) {
  return connection
      .exec(QStringLiteral("select count(*) as darab from gep_focsoport where nev < (select nev from "
                           "gep_focsoport where gep_focsoport_kod = $1)"),
            {group})
      .value(0, QStringLiteral("darab"))
      .toInt();
}

}  // namespace equipment
