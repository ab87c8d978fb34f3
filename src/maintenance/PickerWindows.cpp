#include "PickerWindows.h"

#include <QApplication>

#include "Pickers.h"
#include "TFormAlairas.h"

namespace maintenance {

void installPickerWindows() {
  kit::ui::installPicker(pickers::Signatory, [](core::TDM& dm) -> std::optional<SignatoryChoice> {
    SignatoryChoice chosen = pickSignatory(dm, QApplication::activeWindow());
    if (chosen.cancelled) return std::nullopt;
    return chosen;
  });
}

}  // namespace maintenance
