#pragma once

#include "kit/report/ReportModel.h"

namespace masterdata {

// "Jegyzőkönyvekben használt szabványok - jogszabályok listája": the cited items of the bulk
// replacement (rows with jogszabszam and jogszabszov), the number at the left and the title
// beside it, wrapped; A4 portrait.
kit::report::Document citationListDocument(kit::report::RowSource& items);

// The title of the list.
inline QString citationListTitle() {
  return QStringLiteral("Jegyzőkönyvekben használt szabványok - jogszabályok listája");
}

}  // namespace masterdata
