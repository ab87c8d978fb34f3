/*
 * Registers the window-backed implementations of two maintenance pickers. The signatory picker
 * opens the signatory window and turns a cancelled pick into an empty optional. The plan template
 * picker lists the templates in a selection dialog and returns the chosen template's key.
 */
#include "PickerWindows.h"

#include <QApplication>

#include "MaintenanceStore.h"
#include "Pickers.h"
#include "TFormAlairas.h"
#include "core/DM.h"
#include "kit/forms/TDBSelectData.h"

namespace maintenance {

void installPickerWindows() {
  // A cancelled pick becomes nullopt, so callers of kit::ui::pick only ever get a real choice.
  kit::ui::installPicker(pickers::Signatory, [](core::TDM& dm) -> std::optional<SignatoryChoice> {
    SignatoryChoice chosen = pickSignatory(dm, QApplication::activeWindow());
    if (chosen.cancelled) return std::nullopt;
    return chosen;
  });

  // The templates by name in a selection list; none there, nothing is asked.
  kit::ui::installPicker(pickers::PlanTemplate, [](core::TDM& dm) -> std::optional<QVariant> {
    const std::unique_ptr<kit::data::Dataset> templates = templateChoices(dm.ZConnection);
    templates->open();
    kit::forms::TDBSelectData select;
    select.DialogCaption = QStringLiteral("Karbantartási terv minta kiválasztása");
    select.ListSource = templates.get();
    select.ListField = QStringLiteral("nev");
    select.KeyField = QStringLiteral("karbantartas_minta_kod");
    select.GridColumns = {{"nev", "Karbantartási terv megnevezése"}};
    // The || short-circuits, so an empty template list returns nullopt without showing the dialog.
    // After a confirmed dialog, the key is read from the templates' current row.
    if (templates->isEmpty() || !select.Execute(QApplication::activeWindow())) return std::nullopt;
    return templates->value(QStringLiteral("karbantartas_minta_kod"));
  });
}

}  // namespace maintenance
