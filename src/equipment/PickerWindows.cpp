/*
 * Registers at start the dialogs behind the equipment pickers. Each is a lambda handed to
 * kit::ui::installPicker and parented to the window that is active when the picker runs. The
 * machine pickers delegate to pickMachine, and the point pickers to their own dialogs. The
 * template and similar-machine pickers build a TDBSelectData selection list over a dataset and
 * read the key from the row the dialog leaves current.
 */
#include "PickerWindows.h"

#include <QApplication>

#include "InspectionTemplateStore.h"
#include "MachineStore.h"
#include "Pickers.h"
#include "ProtocolStore.h"
#include "TFormGepFocsoport.h"
#include "TFormGep_JKMinta_Pont.h"
#include "TFormGepek.h"
#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/forms/TDBSelectData.h"
#include "maintenance/Pickers.h"

namespace equipment {

using kit::data::Dataset;

void installPickerWindows() {
  kit::ui::installPicker(pickers::Machine, [](core::TDM& dm) -> std::optional<QVariant> {
    // Only the chosen machine's key is handed back; cancelling gives nullopt.
    if (const auto chosen = pickMachine(dm, QApplication::activeWindow())) return chosen->key;
    return std::nullopt;
  });
  // The machine of a new maintenance plan, from the same register.
  kit::ui::installPicker(maintenance::pickers::Machine, [](core::TDM& dm) -> std::optional<QVariant> {
    if (const auto chosen = pickMachine(dm, QApplication::activeWindow())) return chosen->key;
    return std::nullopt;
  });

  // The templates of the main group in a selection list; none there, nothing is asked.
  kit::ui::installPicker(
      pickers::ProtocolTemplate, [](core::TDM& dm, const QString& mainGroup) -> std::optional<QVariant> {
        // The template list lives only inside this call. It is opened here so that isEmpty can be
        // tested.
        const std::unique_ptr<Dataset> templates = inspectionTemplatesOfMainGroup(dm.ZConnection, mainGroup);
        templates->open();
        kit::forms::TDBSelectData select;
        select.DialogCaption = QStringLiteral("Mintajegyzőkönyv kiválasztása");
        select.ListSource = templates.get();
        select.ListField = QStringLiteral("nev");
        select.KeyField = QStringLiteral("gep_minta_kod");
        select.GridColumns = {{"nev", "Jegyzőkönyv neve"}, {"tipus", "Típus"}, {"fajta", "Fajta"}};
        // isEmpty is tested first, so an empty list returns nullopt without ever showing the
        // dialog. After a confirmed dialog the dataset's current row is the chosen one, and the
        // next line reads its key.
        if (templates->isEmpty() || !select.Execute(QApplication::activeWindow())) return std::nullopt;
        return templates->value(QStringLiteral("gep_minta_kod"));
      });

  kit::ui::installPicker(pickers::MainGroupPoint, [](core::TDM& dm, int mainGroupKey) {
    // The point dialog's own result is passed through unchanged.
    return pickMainGroupPoint(dm, mainGroupKey, QApplication::activeWindow());
  });

  kit::ui::installPicker(pickers::TemplatePoint, [](core::TDM& dm) -> std::optional<QVariantHash> {
    const auto picked = pickTemplatePoint(dm, QApplication::activeWindow());
    if (!picked) return std::nullopt;
    // The hash keys are the names of the columns the copied point is written to, each taken from
    // the same-named field of the picked point.
    return QVariantHash{{"szoveg", picked->szoveg},          {"jogszab", picked->jogszab},
                        {"jogszabnev", picked->jogszabnev},  {"jogszabpont", picked->jogszabpont},
                        {"vizsgalatm", picked->vizsgalatm},  {"jogszabszov", picked->jogszabszov},
                        {"jogszabszam", picked->jogszabszam}};
  });

  kit::ui::installPicker(pickers::SimilarMachine, [](Dataset& machines) -> std::optional<QVariant> {
    kit::forms::TDBSelectData select;
    select.DialogCaption = QStringLiteral("Hasonló gép/eszköz választása");
    select.ListSource = &machines;
    select.ListField = QStringLiteral("nev");
    select.KeyField = QStringLiteral("gep_munkaeszkoz_kod");
    select.GridColumns = {{"gep_munkaeszkoz_kod", "Azonosító"},
                          {"nev", "Gép/munkaeszköz neve"},
                          {"tipus", "Tíipus"},
                          {"gyartasiszam", "Gyártásiszám"}};
    // Here the dialog runs first and an empty list is checked only after it is confirmed. The
    // caller's dataset is left on the chosen row, which is read next.
    if (!select.Execute(QApplication::activeWindow()) || machines.isEmpty()) return std::nullopt;
    return machines.value(QStringLiteral("gep_munkaeszkoz_kod"));
  });
}

}  // namespace equipment
