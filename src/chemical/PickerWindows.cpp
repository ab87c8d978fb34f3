/*
 * Registers the two chemical pickers. Each lambda opens its window modally, parented to whichever
 * window is active when the pick is made.
 */
#include "PickerWindows.h"

#include <QApplication>

#include "Pickers.h"
#include "TFormVegyi_Minta.h"
#include "TFormVegyianyag.h"

namespace chemical {

void installPickerWindows() {
  kit::ui::installPicker(pickers::ChemicalTemplate, [](core::TDM& dm) {
    return pickChemicalTemplate(dm, QApplication::activeWindow());
  });
  kit::ui::installPicker(pickers::Substance, [](core::TDM& dm) -> std::optional<QVariantHash> {
    // Only the row of the choice goes back, not its separate text fields.
    if (const auto chosen = pickSubstance(dm, QApplication::activeWindow())) return chosen->row;
    return std::nullopt;
  });
}

}  // namespace chemical
