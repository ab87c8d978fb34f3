#pragma once

#include "CatalogueRules.h"
#include "kit/report/ReportModel.h"

namespace masterdata {

// "Szabványok teljes listája" / "Jogszabályok teljes listája": the number and title of every
// catalogue row of `rows` (the rows the window has loaded), A4 portrait.
kit::report::Document catalogueListDocument(CatalogueKind kind, kit::report::RowSource& rows);

}  // namespace masterdata
