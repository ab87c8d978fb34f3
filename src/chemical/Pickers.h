#pragma once

#include <QVariant>
#include <QVariantHash>

#include "kit/ui/Pickers.h"

namespace core {
class TDM;
}

// The pickers of the chemical windows (kit/ui/Pickers.h); the windows that pick are installed
// by chemical::installPickerWindows().
namespace chemical::pickers {

// A chemical template (its key), from the template window in picking mode.
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> ChemicalTemplate{
    "chemical::pickers::ChemicalTemplate"};
// A substance of the chemical catalogue: its row, every column by name.
inline constexpr kit::ui::PickerKey<QVariantHash, core::TDM&> Substance{"chemical::pickers::Substance"};

}  // namespace chemical::pickers
