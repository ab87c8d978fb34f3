#pragma once

#include "Signatory.h"
#include "kit/ui/Pickers.h"

namespace core {
class TDM;
}

// The pickers of the signatories (kit/ui/Pickers.h); the windows that pick are installed by
// maintenance::installPickerWindows().
namespace maintenance::pickers {

// The person who signs a document, from the signatories' window in picking mode.
inline constexpr kit::ui::PickerKey<SignatoryChoice, core::TDM&> Signatory{"maintenance::pickers::Signatory"};

}  // namespace maintenance::pickers
