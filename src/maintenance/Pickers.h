#pragma once

#include <QVariant>

#include "Signatory.h"
#include "kit/ui/Pickers.h"

namespace core {
class TDM;
}

// The pickers of the maintenance windows and the signatories (kit/ui/Pickers.h); the windows
// that pick are installed by maintenance::installPickerWindows(), the machine register's by
// equipment::installPickerWindows() (the register's folder builds on this one).
namespace maintenance::pickers {

// The person who signs a document, from the signatories' window in picking mode.
inline constexpr kit::ui::PickerKey<SignatoryChoice, core::TDM&> Signatory{"maintenance::pickers::Signatory"};

// The machine of a new maintenance plan (its key), one of the working site's, from the machine
// register in picking mode.
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> Machine{"maintenance::pickers::Machine"};

// The template a new maintenance plan is made from (its key), from the list of the templates.
inline constexpr kit::ui::PickerKey<QVariant, core::TDM&> PlanTemplate{"maintenance::pickers::PlanTemplate"};

}  // namespace maintenance::pickers
