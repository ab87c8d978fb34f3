#pragma once

#include <QString>
#include <vector>

#include "MachineQueries.h"
#include "kit/report/ReportModel.h"

namespace equipment {

// The printed lists of the machine queries ("Következő gépvizsgálatok listája") and their
// comma-separated form for other programs. No widgets and no database.

// The dates a row prints, as "caption date" lines: the chosen machines' list prints every date
// it holds (the safety date only when there is no checking date); the other lists the safety
// date of a hazardous machine or else the checking date, and the structural and main dates
// unless the machine is a technological one.
QStringList printedDates(const DueRow& row, QueryMode mode);

// The list of the chosen machines (mode 1), with the partner and the site address in the page
// footer. The rows hold the document's data: they must outlive it.
kit::report::Document chosenMachinesDocument(kit::report::RowSource& rows, const QString& partnerName,
                                             const QString& siteAddress);
// The period a search (modes 2 to 5) looked at, as its list prints it: "2026. év", "2026. március",
// "2026 előtti évek".
QString searchedPeriod(const DueSearch& search);
// The list of a search (modes 2 to 5): the period searched in the title, each row with its
// partner, site and address.
kit::report::Document dueListDocument(kit::report::RowSource& rows, QueryMode mode, const QString& period);

// The rows as the documents read them (one TableRows for either list).
std::unique_ptr<kit::report::RowSource> dueListRows(const std::vector<DueRow>& rows, QueryMode mode);

// The rows as semicolon-separated text with a header line, dates as "2024-09-10", fields quoted
// when they hold a separator, a quote or a line break (the separator spreadsheets of Hungarian
// settings expect).
QString dueListCsv(const std::vector<DueRow>& rows);

}  // namespace equipment
