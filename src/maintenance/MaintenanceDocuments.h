#pragma once

#include <QString>
#include <QVariantHash>
#include <vector>

#include "kit/report/ReportModel.h"

// The printed documents of maintenance: the plan of a machine and the protocol of a log entry.
// No widgets and no database: the windows hand over the rows, every column by name (a missing
// column prints empty).
namespace maintenance {

using Row = QVariantHash;

// The working site as the documents head it.
struct PrintedSite {
  QString name, postalCode, town, street, telephone;
};

// "Cím: <postal code>, <town>, <street>,  Tel.: <telephone>"
QString siteAddressLine(const PrintedSite& site);
// What a frequency column prints for a flag: a tick when it is true, nothing otherwise (NULL
// included).
QString tickOf(const QVariant& flag);
// "<place>, <date as 2013. 05. 07.>", the parts that are given.
QString placeAndDate(const QVariant& place, const QVariant& date);

// "Gépkarbantartási terv" (A4 landscape): the site, the machine, one row per task in task order
// with a tick under "Gyakoriság" for each frequency, "Üzemóra" and "Karbantartást végzi", then
// "Kelt:" and the signatures "készítette" and "jóváhagyta".
struct PlanPrint {
  PrintedSite site;
  Row plan;                // karbantartas_jk
  std::vector<Row> tasks;  // karbantartas_jkpont, in task order
};
kit::report::Document planDocument(const PlanPrint& print);

// "Gép / munkaeszköz karbantartási jegyzőkönyv" (A4 portrait) of one log entry: the operator
// (the site and the machine's place), the machine's data from the register, the maintenance
// data, the short description, "Kelt:" and the maintenance worker's signature.
struct LogPrint {
  PrintedSite site;
  Row entry;    // karbantartas_knaplo
  Row machine;  // gep_munkaeszkoz
};
kit::report::Document logDocument(const LogPrint& print);

}  // namespace maintenance
