#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "NextInspection.h"

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace equipment {

// The due and overdue inspections of the machines: which inspections of a machine come next,
// which machines are due this year or in a month of this year, which are overdue. The rules are
// pure functions; the machines are read with their protocol history in one statement for a
// site or for the whole database, so a search costs the same few round trips for ten machines
// or twenty thousand. The query window and the command-line list share them.

// The five questions of the query window.
enum class QueryMode {
  NextOfMachines = 1,      // the next inspections of chosen machines of a site
  DueThisYear = 2,         // machines of a site with an inspection due this year
  DueInMonthAnywhere = 3,  // machines of the whole database due in a month of this year
  DueInMonthAtSite = 4,    // machines of a site due in a month of this year (withdrawn ones left out)
  Overdue = 5,             // machines of a site with an inspection due in an earlier year
};

// One machine as the searches read it, with its newest protocol and its history.
struct QueriedMachine {
  QVariant key, partner, site;
  QString nev, tipus, gyartasiszam, leltariszam, gepfocsoport, veszelyesseg, statusz;
  MachineIntervals intervals;
  bool hasProtocol = false;
  ProtocolFacts newest;  // the newest protocol by date of issue (one without a date counts last)
  InspectionHistory history;
  QString pnev;                          // the machine's partner
  QString tnev, tisz, ttelepules, tcim;  // the machine's own site
};

// The next inspections of a machine as the query window computes them: the rule on the
// machine's newest protocol and own intervals, per type; the preliminary base date also counts
// an inspection before use for the chosen machines only.
NextInspections queryInspections(const QueriedMachine& machine, QueryMode mode);

// Whether the dates make the machine a result of the mode: a date of this year (mode 2), of
// this year's `month` (modes 3 and 4), of an earlier year (mode 5); every machine in mode 1.
// A missing date ("Hiányzó adat!", none at all) never counts.
bool isResult(QueryMode mode, const NextInspections& next, const QDate& today, int month);

// One row of the result list; a date is invalid where the list shows none.
struct DueRow {
  int kod = 0;  // running number from 1
  QString gepneve, tipus, gyartasiszam, leltariszam, gepfocsoport, veszelyesseg;
  QDate idoszakos, szerkezeti, fovizsgalat, gepvizsgalat;
  QString pnev, tnev, tisz, ttelepules, tcim;
};
// The row of a machine: the chosen machines (mode 1) and the overdue ones (mode 5) show the
// dates that apply to the machine (no safety date after an inspection before use, no structural
// or main date for a technological machine or a support stand, a checking date only after a
// checking inspection or one before use); the other modes all four dates computed.
DueRow dueRow(const QueriedMachine& machine, const NextInspections& next, QueryMode mode, int kod);

// What to search: the mode, the site (modes 1, 2, 4, 5), the contract-only switch (mode 3), the
// month (modes 3 and 4), today and, for mode 1, the chosen machines.
struct DueSearch {
  QueryMode mode = QueryMode::DueThisYear;
  QVariant partner, site;
  bool contractOnly = false;
  int month = 1;
  QDate today;
  QVariantList machines;
};

// The machines a search examines, with everything its rules read, in partner and name order:
// the site's (or the whole database's) machines not scrapped, without the withdrawn ones in
// mode 4, of contract partners only when asked in mode 3, the chosen ones in mode 1. One
// statement.
std::vector<QueriedMachine> readQueriedMachines(kit::data::Connection& connection, const DueSearch& search);

// The result list of a search, numbered from 1; `examined`, when given, the number of machines
// examined.
std::vector<DueRow> searchDue(kit::data::Connection& connection, const DueSearch& search,
                              int* examined = nullptr);

// What the query window chooses from: every partner by name, the sites of one partner (parameter
// `parampkod`) in key order, and the machines in use of one site (parameters `pkod`, `tkod`) by
// name.
std::unique_ptr<kit::data::Dataset> dueSearchPartners(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> dueSearchSites(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> dueSearchMachines(kit::data::Connection& connection);

}  // namespace equipment
