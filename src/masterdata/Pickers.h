#pragma once

#include <QString>

#include "CatalogueRules.h"
#include "kit/ui/Pickers.h"

namespace core {
class TDM;
}

// The pickers of the partner, employee and catalogue windows (kit/ui/Pickers.h); the windows
// that pick are installed by masterdata::installPickerWindows().
namespace masterdata::pickers {

// An entry of the catalogue of standards or of legislation (its number and title), from the
// catalogue window in picking mode.
inline constexpr kit::ui::PickerKey<CatalogueEntry, core::TDM&, CatalogueKind> CatalogueItem{
    "masterdata::pickers::CatalogueItem"};
// The workbook "Importálás Excelből" reads (its path), from the open dialog.
inline constexpr kit::ui::PickerKey<QString> Workbook{"masterdata::pickers::Workbook"};

// An occupation of the FEOR list, as "<code> <name>" ("7223 Lakatos"), from the occupation tree.
inline constexpr kit::ui::PickerKey<QString, core::TDM&> Occupation{"masterdata::pickers::Occupation"};

}  // namespace masterdata::pickers
