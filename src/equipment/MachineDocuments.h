#pragma once

#include <QString>

#include "kit/report/ReportModel.h"
#include "session/ReportHeaders.h"

namespace equipment {

// The printed documents of the machine register: the data sheet of one machine and the list of
// machines. No widgets: the windows hand over the rows and the headers.

// Who the machines belong to as printed: the working site in the register, the partner or the
// site chosen in the list window. All empty: the lines stay empty.
struct SiteHeader {
  QString name, postalCode, town, street, telephone;
};

// The Logo and Adoszam switches of the settings.
struct SheetOptions {
  bool logo = false;
  bool taxNumber = false;
};

// "Gép / munkaeszköz nyilvántartási adatlapja" (A4 portrait) of the first row of `machine` (a
// row of gep_munkaeszkoz): the operator (the site), the basic data, the manufacturer, the
// lifting classification with the inspection intervals, the main technical data as rich text,
// and the owner line with the tax number (printed when the Adoszam switch is on) below.
kit::report::Document machineDataSheet(kit::report::RowSource& machine, const SiteHeader& site,
                                       const session::OwnerData& owner, const SheetOptions& options);

// "Gépek listája" (A4 landscape): the number of machines, whose they are and the owner's logo,
// then one band per row of `machines`, the page number below.
kit::report::Document machineListDocument(kit::report::RowSource& machines, const SiteHeader& header,
                                          const session::OwnerData& owner, const SheetOptions& options);

}  // namespace equipment
