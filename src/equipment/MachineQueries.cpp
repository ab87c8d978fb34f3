/*
 * Answers the due-inspection searches of the query window. readQueriedMachines runs the single
 * statement that machinesStatement builds and turns each row into a QueriedMachine through column
 * indexes that MachineColumns finds once. searchDue then computes each machine's next dates with
 * queryInspections, keeps the machines that isResult accepts and builds their rows with dueRow.
 * machinesStatement and readQueriedMachines must agree on parameter numbering: $1 to $7 are the
 * inspection type names; $8 is the key array in NextOfMachines, or $8 the partner and $9 the site
 * in the site modes; DueInMonthAnywhere binds only seven. The readOnlyList helpers give the window
 * its choice lists.
 */
#include "MachineQueries.h"

#include "MachineRules.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Result.h"

namespace equipment {

// NextOfMachines picks RuleVariant::QueryOneMachine and every other mode QuerySearch;
// nextInspections decides what the two variants change.
NextInspections queryInspections(const QueriedMachine& machine, QueryMode mode) {
  return nextInspections(
      machine.history, machine.intervals, machine.newest,
      mode == QueryMode::NextOfMachines ? RuleVariant::QueryOneMachine : RuleVariant::QuerySearch);
}

// any() applies the mode's test to each of the four dates and skips invalid ones, so a machine
// whose dates are all invalid is a result only in NextOfMachines. Example with today in year Y and
// month 3: a main date in March of Y passes modes 3 and 4, and a safety date in year Y−1 passes
// Overdue.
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
    // Only the year is compared, so a date earlier in the current year is not overdue, even when
    // that month has passed.
    case QueryMode::Overdue: return any([&](const QDate& d) { return d.year() < today.year(); });
  }
  // Reached only for a value outside the enumerators, such as an integer cast to QueryMode.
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
  // Modes 2, 3 and 4 copy all four computed dates without the per-group filtering below; an
  // invalid date stays invalid and the list shows it empty.
  if (mode != QueryMode::NextOfMachines && mode != QueryMode::Overdue) {
    row.idoszakos = next.safetyDate;
    row.szerkezeti = next.structuralDate;
    row.fovizsgalat = next.mainDate;
    row.gepvizsgalat = next.checkingDate;
    return row;
  }
  const QString newest = machine.newest.tipus;
  // Compares the newest protocol's type name with the before-use name. A before-use protocol hides
  // the safety date but shows the checking date.
  const bool beforeUse = newest == inspectionBeforeUse();
  if (!beforeUse) row.idoszakos = next.safetyDate;
  // gepfocsoport comes from the statement through coalesce(..., ''), so a machine with no main
  // group is treated like any other group and gets both dates.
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
  // Every mode leaves out scrapped machines, that is, machines with a scrap date.
  QString where = QStringLiteral("g.datum_selejtezes is null");
  switch (search.mode) {
    case QueryMode::NextOfMachines:
      where += QStringLiteral(" and g.gep_munkaeszkoz_kod = any($8::integer[])");
      break;
    case QueryMode::DueInMonthAnywhere:
      // Mode 3 gets no scope subquery (see below), so this condition on the partner alias p only
      // ever enters the outer statement, where partner p is joined. A condition on p must not
      // reach the subquery, which reads gep_munkaeszkoz alone.
      if (search.contractOnly) where += QStringLiteral(" and p.szerzodeses");
      break;
    case QueryMode::DueInMonthAtSite:
      where += QStringLiteral(" and coalesce(g.statusz, '') <> 'Kivonva'");
      // Mode 4 also leaves out withdrawn machines and then takes the same partner and site filter
      // as modes 2 and 5.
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
  // The CTE h groups protocols by partner, site and machine. max ... filter gives the latest date
  // of each type, with $6 or $7 both counting as a checking inspection. Each array_agg(...)[1]
  // takes one field of a single newest protocol: dated before undated, and the higher key on a
  // tie. The left join matches on all three keys, so protocols filed under another partner or site
  // of the same machine are not counted. van_jegyzokonyv is true only when such a group joined.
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
             "g.gyartasiszam, g.leltariszam, coalesce(g.gepfocsoport, '') as gepfocsoport, g.veszelyesseg, "
             "g.statusz, g.idobizt, g.idoszerk, g.idofov, g.datum_selejtezes, p.nev as pnev, t.nev as tnev, "
             "t.isz as tisz, t.telepules as ttelepules, t.cim as tcim, h.gkod is not null as "
             "van_jegyzokonyv, "
             "h.ntipus, h.nfajta, h.ncsop, h.ndatum, h.elozetes, h.hasznalat, h.bizt, h.szerk, h.fo, "
             "h.ellenorzo "
             "from gep_munkaeszkoz g join partner p on p.partner_kod = g.gep_munkaeszkoz_pkod "
             "left join telephely t on t.telephely_kod = g.gep_munkaeszkoz_tkod "
             "left join h on h.gkod = g.gep_munkaeszkoz_kod and h.pkod = g.gep_munkaeszkoz_pkod "
             "and h.tkod = g.gep_munkaeszkoz_tkod "
             "where ") +
         where + QStringLiteral(" order by g.gep_munkaeszkoz_pkod, g.nev, g.gep_munkaeszkoz_kod");
}

// The columns of the statement, found by name once for all the rows (a search may read tens of
// thousands).
struct MachineColumns {
  // Every name must match a column or alias of machinesStatement; renaming an alias there means
  // changing it here too.
  explicit MachineColumns(const kit::data::Result& r)
      : key(r.columnIndex(QStringLiteral("gep_munkaeszkoz_kod"))),
        partner(r.columnIndex(QStringLiteral("gep_munkaeszkoz_pkod"))),
        site(r.columnIndex(QStringLiteral("gep_munkaeszkoz_tkod"))),
        nev(r.columnIndex(QStringLiteral("nev"))),
        tipus(r.columnIndex(QStringLiteral("tipus"))),
        gyartasiszam(r.columnIndex(QStringLiteral("gyartasiszam"))),
        leltariszam(r.columnIndex(QStringLiteral("leltariszam"))),
        gepfocsoport(r.columnIndex(QStringLiteral("gepfocsoport"))),
        veszelyesseg(r.columnIndex(QStringLiteral("veszelyesseg"))),
        statusz(r.columnIndex(QStringLiteral("statusz"))),
        idobizt(r.columnIndex(QStringLiteral("idobizt"))),
        idoszerk(r.columnIndex(QStringLiteral("idoszerk"))),
        idofov(r.columnIndex(QStringLiteral("idofov"))),
        selejtezes(r.columnIndex(QStringLiteral("datum_selejtezes"))),
        pnev(r.columnIndex(QStringLiteral("pnev"))),
        tnev(r.columnIndex(QStringLiteral("tnev"))),
        tisz(r.columnIndex(QStringLiteral("tisz"))),
        ttelepules(r.columnIndex(QStringLiteral("ttelepules"))),
        tcim(r.columnIndex(QStringLiteral("tcim"))),
        vanJegyzokonyv(r.columnIndex(QStringLiteral("van_jegyzokonyv"))),
        ntipus(r.columnIndex(QStringLiteral("ntipus"))),
        nfajta(r.columnIndex(QStringLiteral("nfajta"))),
        ncsop(r.columnIndex(QStringLiteral("ncsop"))),
        ndatum(r.columnIndex(QStringLiteral("ndatum"))),
        elozetes(r.columnIndex(QStringLiteral("elozetes"))),
        hasznalat(r.columnIndex(QStringLiteral("hasznalat"))),
        bizt(r.columnIndex(QStringLiteral("bizt"))),
        szerk(r.columnIndex(QStringLiteral("szerk"))),
        fo(r.columnIndex(QStringLiteral("fo"))),
        ellenorzo(r.columnIndex(QStringLiteral("ellenorzo"))) {}
  int key, partner, site, nev, tipus, gyartasiszam, leltariszam, gepfocsoport, veszelyesseg, statusz, idobizt,
      idoszerk, idofov, selejtezes, pnev, tnev, tisz, ttelepules, tcim, vanJegyzokonyv, ntipus, nfajta, ncsop,
      ndatum, elozetes, hasznalat, bizt, szerk, fo, ellenorzo;
};

// A list that only reads, with the key its rows are found by.
std::unique_ptr<kit::data::Dataset> readOnlyList(kit::data::Connection& connection, const QStringList& lines,
                                                 const QString& key) {
  // The dataset gets no update table, only the key field its rows are located by.
  auto list = std::make_unique<kit::data::Dataset>(connection);
  list->sqlLines() = lines;
  list->setKeyField(key);
  return list;
}

}  // namespace

std::vector<QueriedMachine> readQueriedMachines(kit::data::Connection& connection, const DueSearch& search) {
  // The order must match $1 to $7 of machinesStatement; the sixth and seventh both feed the
  // ellenorzo column.
  QVariantList params{preliminaryInspection(),     inspectionBeforeUse(), periodicSafetyInspection(),
                      structuralInspection(),      mainInspection(),      checkingInspection(),
                      periodicCheckingInspection()};
  // In mode 1 the chosen keys go in as one array parameter ($8) for = any($8::integer[]).
  if (search.mode == QueryMode::NextOfMachines) params << kit::data::keyArray(search.machines);
  // These three modes bind the partner as $8 and the site as $9; mode 3 binds nothing more.
  if (search.mode == QueryMode::DueThisYear || search.mode == QueryMode::DueInMonthAtSite ||
      search.mode == QueryMode::Overdue)
    params << search.partner << search.site;
  const kit::data::Result r = connection.exec(machinesStatement(search), params);
  std::vector<QueriedMachine> machines;
  machines.reserve(size_t(r.rowCount()));
  const MachineColumns c(r);
  for (int row = 0; row < r.rowCount(); ++row) {
    const auto text = [&](int column) { return r.value(row, column).toString(); };
    const auto date = [&](int column) { return r.value(row, column).toDate(); };
    QueriedMachine m;
    m.key = r.value(row, c.key);
    m.partner = r.value(row, c.partner);
    m.site = r.value(row, c.site);
    m.nev = text(c.nev);
    m.tipus = text(c.tipus);
    m.gyartasiszam = text(c.gyartasiszam);
    m.leltariszam = text(c.leltariszam);
    m.gepfocsoport = text(c.gepfocsoport);
    m.veszelyesseg = text(c.veszelyesseg);
    m.statusz = text(c.statusz);
    // The intervals come from the machine's own idobizt, idoszerk and idofov, with its scrap date
    // and veszelyesseg.
    m.intervals = {text(c.idobizt), text(c.idoszerk), text(c.idofov), date(c.selejtezes), m.veszelyesseg};
    m.pnev = text(c.pnev);
    m.tnev = text(c.tnev);
    m.tisz = text(c.tisz);
    m.ttelepules = text(c.ttelepules);
    m.tcim = text(c.tcim);
    m.hasProtocol = r.value(row, c.vanJegyzokonyv).toBool();
    // For a machine with no joined protocols these columns are null, so the texts become empty and
    // the date invalid; hasProtocol is then false.
    m.newest = {text(c.ntipus), text(c.nfajta), text(c.ncsop), date(c.ndatum)};
    m.history.preliminary = date(c.elozetes);
    m.history.beforeUse = date(c.hasznalat);
    m.history.safety = date(c.bizt);
    m.history.structural = date(c.szerk);
    m.history.main = date(c.fo);
    m.history.checking = date(c.ellenorzo);
    machines.push_back(std::move(m));
  }
  return machines;
}

std::vector<DueRow> searchDue(kit::data::Connection& connection, const DueSearch& search, int* examined) {
  const std::vector<QueriedMachine> machines = readQueriedMachines(connection, search);
  // Counts every machine read, results or not.
  if (examined) *examined = int(machines.size());
  std::vector<DueRow> rows;
  for (const QueriedMachine& machine : machines) {
    const NextInspections next = queryInspections(machine, search.mode);
    // The running number is taken from the rows kept so far. If five machines are read and only
    // the second and fourth pass, they get 1 and 2.
    if (isResult(search.mode, next, search.today, search.month))
      rows.push_back(dueRow(machine, next, search.mode, int(rows.size()) + 1));
  }
  return rows;
}

std::unique_ptr<kit::data::Dataset> dueSearchPartners(kit::data::Connection& connection) {
  return readOnlyList(connection, {"select *", "from partner", "order by nev"},
                      QStringLiteral("partner_kod"));
}

std::unique_ptr<kit::data::Dataset> dueSearchSites(kit::data::Connection& connection) {
  // The caller must set :parampkod to the partner key before opening.
  return readOnlyList(
      connection,
      {"select *", "from telephely", "where telephely_pkod=:parampkod", "order by telephely_kod asc"},
      QStringLiteral("telephely_kod"));
}

std::unique_ptr<kit::data::Dataset> dueSearchMachines(kit::data::Connection& connection) {
  // The caller sets :pkod and :tkod; only machines without a scrap date are listed.
  return readOnlyList(connection,
                      {"select *", "from gep_munkaeszkoz", "where (gep_munkaeszkoz_pkod=:pkod) and",
                       "(gep_munkaeszkoz_tkod=:tkod) and", "(datum_selejtezes is null)", "order by nev"},
                      QStringLiteral("gep_munkaeszkoz_kod"));
}

}  // namespace equipment
