#pragma once

#include <QDate>
#include <QString>

#include "kit/report/ReportModel.h"

namespace equipment {

// The printed inspection schedule of one machine (A4 landscape): the machine's data framed at
// the top, one row per year with its twelve month cells under the month names; in the page
// footer the legend, the plan row's number, the print date, the partner and the site, and the
// page of the pages. No widgets and no database.

// The machine as the plan stores it (`gep_utemterv`).
struct ScheduleHeader {
  QString gepnev, tipus, gyartasiszam, gyarttasev, teherbiras, leltariszam, uzmcsop, telepiteshelye;
  int key = 0;      // gep_utemterv_kod
  QString partner;  // the partner's name
  QString site;     // the site's name with its address
  QDate printed;    // the day of printing
};

// The month columns of the year rows (`gep_utemterv_ido`), January first.
const QStringList& scheduleMonthColumns();

// `years`: rows with "vizsgaltev" and the month columns.
kit::report::Document scheduleDocument(const ScheduleHeader& machine, kit::report::RowSource& years);

}  // namespace equipment
