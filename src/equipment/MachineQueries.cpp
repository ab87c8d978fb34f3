#include "MachineQueries.h"

#include "MachineRules.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/Connection.h"
#include "kit/data/Result.h"

namespace equipment {

NextInspections queryInspections(const QueriedMachine& machine, QueryMode mode) {
  return nextInspections(
      machine.history, machine.intervals, machine.newest,
      mode == QueryMode::NextOfMachines ? RuleVariant::QueryOneMachine : RuleVariant::QuerySearch);
}

bool isResult(QueryMode mode, const NextInspections& next, const QDate& today, int month) {
  const auto any = [&next](const auto& counts) {
    for (const QDate& date : {next.safetyDate, next.structuralDate, next.mainDate, next.checkingDate})
      if (date.isValid() && counts(date)) return true;
    return false;
  };
  switch (mode) {
    case QueryMode::NextOfMachines: return true;
    case QueryMode::DueThisYear: return any([&](const QDate& d) { return d.year() == today.year(); });
    case QueryMode::DueInMonthAnywhere:
    case QueryMode::DueInMonthAtSite:
      return any([&](const QDate& d) { return d.year() == today.year() && d.month() == month; });
    case QueryMode::Overdue: return any([&](const QDate& d) { return d.year() < today.year(); });
  }
  return false;
}

DueRow dueRow(const QueriedMachine& machine, const NextInspections& next, QueryMode mode, int kod) {
  DueRow row;
  row.kod = kod;
  row.gepneve = machine.nev;
  row.tipus = machine.tipus;
  row.gyartasiszam = machine.gyartasiszam;
  row.leltariszam = machine.leltariszam;
  row.gepfocsoport = machine.gepfocsoport;
  row.veszelyesseg = machine.veszelyesseg;
  row.pnev = machine.pnev;
  row.tnev = machine.tnev;
  row.tisz = machine.tisz;
  row.ttelepules = machine.ttelepules;
  row.tcim = machine.tcim;
  if (mode != QueryMode::NextOfMachines && mode != QueryMode::Overdue) {
    row.idoszakos = next.safetyDate;
    row.szerkezeti = next.structuralDate;
    row.fovizsgalat = next.mainDate;
    row.gepvizsgalat = next.checkingDate;
    return row;
  }
  const QString newest = machine.newest.tipus;
  const bool beforeUse = newest == inspectionBeforeUse();
  if (!beforeUse) row.idoszakos = next.safetyDate;
  if (machine.gepfocsoport != technologicalMachine() && machine.gepfocsoport != supportStand()) {
    row.szerkezeti = next.structuralDate;
    row.fovizsgalat = next.mainDate;
  }
  if (isCheckingInspection(newest) || beforeUse) row.gepvizsgalat = next.checkingDate;
  return row;
}

namespace {

// The machines with their partner, site, newest protocol and latest date of each inspection
// type; the protocols are grouped once for all machines.
QString machinesStatement(const DueSearch& search) {
  QString where = QStringLiteral("g.datum_selejtezes is null");
  switch (search.mode) {
    case QueryMode::NextOfMachines:
      where += QStringLiteral(" and g.gep_munkaeszkoz_kod = any($8::integer[])");
      break;
    case QueryMode::DueInMonthAnywhere:
      if (search.contractOnly) where += QStringLiteral(" and p.szerzodeses");
      break;
    case QueryMode::DueInMonthAtSite:
      where += QStringLiteral(" and coalesce(g.statusz, '') <> 'Kivonva'");
      [[fallthrough]];
    case QueryMode::DueThisYear:
    case QueryMode::Overdue:
      where += QStringLiteral(" and g.gep_munkaeszkoz_pkod = $8 and g.gep_munkaeszkoz_tkod = $9");
      break;
  }
  // Only the protocols of the machines examined are grouped.
  const QString scope = search.mode == QueryMode::DueInMonthAnywhere
                            ? QString()
                            : QStringLiteral(
                                  " where j.gep_jegyzokonyv_gkod in (select g.gep_munkaeszkoz_kod from "
                                  "gep_munkaeszkoz g where ") +
                                  where + QStringLiteral(")");
  return QStringLiteral(
             "with h as (select j.gep_jegyzokonyv_pkod pkod, j.gep_jegyzokonyv_tkod tkod, "
             "j.gep_jegyzokonyv_gkod gkod, "
             "max(datum_keltido) filter (where tipus = $1) elozetes, "
             "max(datum_keltido) filter (where tipus = $2) hasznalat, "
             "max(datum_keltido) filter (where tipus = $3) bizt, "
             "max(datum_keltido) filter (where tipus = $4) szerk, "
             "max(datum_keltido) filter (where tipus = $5) fo, "
             "max(datum_keltido) filter (where tipus = $6 or tipus = $7) ellenorzo, "
             "(array_agg(tipus order by datum_keltido desc nulls last, gep_jegyzokonyv_kod desc))[1] ntipus, "
             "(array_agg(fajta order by datum_keltido desc nulls last, gep_jegyzokonyv_kod desc))[1] nfajta, "
             "(array_agg(gepfocsop order by datum_keltido desc nulls last, gep_jegyzokonyv_kod desc))[1] "
             "ncsop, "
             "(array_agg(datum_keltido order by datum_keltido desc nulls last, gep_jegyzokonyv_kod desc))[1] "
             "ndatum "
             "from gep_jegyzokonyv j") +
         scope +
         QStringLiteral(
             " group by 1, 2, 3) "
             "select g.gep_munkaeszkoz_kod, g.gep_munkaeszkoz_pkod, g.gep_munkaeszkoz_tkod, g.nev, g.tipus, "
             "g.gyartasiszam, g.leltariszam, coalesce(g.gepfocsoport, ''), g.veszelyesseg, g.statusz, "
             "g.idobizt, g.idoszerk, g.idofov, g.datum_selejtezes, p.nev, t.nev, t.isz, t.telepules, t.cim, "
             "h.gkod is not null, h.ntipus, h.nfajta, h.ncsop, h.ndatum, h.elozetes, h.hasznalat, h.bizt, "
             "h.szerk, h.fo, h.ellenorzo "
             "from gep_munkaeszkoz g join partner p on p.partner_kod = g.gep_munkaeszkoz_pkod "
             "left join telephely t on t.telephely_kod = g.gep_munkaeszkoz_tkod "
             "left join h on h.gkod = g.gep_munkaeszkoz_kod and h.pkod = g.gep_munkaeszkoz_pkod "
             "and h.tkod = g.gep_munkaeszkoz_tkod "
             "where ") +
         where + QStringLiteral(" order by g.gep_munkaeszkoz_pkod, g.nev, g.gep_munkaeszkoz_kod");
}

}  // namespace

std::vector<QueriedMachine> readQueriedMachines(kit::data::Connection& connection, const DueSearch& search) {
  QVariantList params{preliminaryInspection(),     inspectionBeforeUse(), periodicSafetyInspection(),
                      structuralInspection(),      mainInspection(),      checkingInspection(),
                      periodicCheckingInspection()};
  if (search.mode == QueryMode::NextOfMachines) params << kit::data::keyArray(search.machines);
  if (search.mode == QueryMode::DueThisYear || search.mode == QueryMode::DueInMonthAtSite ||
      search.mode == QueryMode::Overdue)
    params << search.partner << search.site;
  const kit::data::Result r = connection.exec(machinesStatement(search), params);
  std::vector<QueriedMachine> machines;
  machines.reserve(size_t(r.rowCount()));
  for (int row = 0; row < r.rowCount(); ++row) {
    const auto text = [&](int column) { return r.value(row, column).toString(); };
    const auto date = [&](int column) { return r.value(row, column).toDate(); };
    QueriedMachine m;
    m.key = r.value(row, 0);
    m.partner = r.value(row, 1);
    m.site = r.value(row, 2);
    m.nev = text(3);
    m.tipus = text(4);
    m.gyartasiszam = text(5);
    m.leltariszam = text(6);
    m.gepfocsoport = text(7);
    m.veszelyesseg = text(8);
    m.statusz = text(9);
    m.intervals = {text(10), text(11), text(12), date(13), m.veszelyesseg};
    m.pnev = text(14);
    m.tnev = text(15);
    m.tisz = text(16);
    m.ttelepules = text(17);
    m.tcim = text(18);
    m.hasProtocol = r.value(row, 19).toBool();
    m.newest = {text(20), text(21), text(22), date(23)};
    m.history.preliminary = date(24);
    m.history.beforeUse = date(25);
    m.history.safety = date(26);
    m.history.structural = date(27);
    m.history.main = date(28);
    m.history.checking = date(29);
    machines.push_back(std::move(m));
  }
  return machines;
}

std::vector<DueRow> searchDue(kit::data::Connection& connection, const DueSearch& search, int* examined) {
  const std::vector<QueriedMachine> machines = readQueriedMachines(connection, search);
  if (examined) *examined = int(machines.size());
  std::vector<DueRow> rows;
  for (const QueriedMachine& machine : machines) {
    const NextInspections next = queryInspections(machine, search.mode);
    if (isResult(search.mode, next, search.today, search.month))
      rows.push_back(dueRow(machine, next, search.mode, int(rows.size()) + 1));
  }
  return rows;
}

}  // namespace equipment
