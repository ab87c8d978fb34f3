#pragma once

#include <QDate>
#include <QString>

#include "OrderRules.h"
#include "kit/report/ReportModel.h"
#include "session/ReportHeaders.h"

namespace equipment {

// The printed orders of a machine: the restart order, the commissioning order and the
// permission for use. No widgets and no database: the windows hand over the order's row and the
// headers.

// The Logo and MH switches of the settings.
struct OrderPrintOptions {
  bool logo = false;      // the owner's certification picture beside the title
  bool military = false;  // the Defence Forces header and the copies block
};

// A composite document of two A4 portrait reports, both headed by "Nyilvántartási száma:" with
// the order's key and the page number over a rule (the first one also by the Defence Forces
// header with the military option):
// - the order itself: title and legal line, the machine and its place, the dates of the
//   variant, the thirteen supporting documents (verdict and date only for the ticked ones), the
//   date of purchase, the owner line at the foot;
// - the remarks, the clause, the recipients (names only for the ticked ones), place and date of
//   issue, the signature of the one who orders it, and with the military option the copies.
// `order`: one row of gep_inditas or gep_uzemeltetes (its first row), every column by name.
// `partnerName`: the order's partner, as the Defence Forces header prints it.
kit::report::Document orderDocument(OrderPrint print, kit::report::RowSource& order,
                                    const session::OwnerData& owner, const QString& partnerName,
                                    const OrderPrintOptions& options, const QDate& today);

}  // namespace equipment
