/*
 * Registers one function for each of the three picker keys. Each opens its window over whichever
 * window is active and turns the outcome into an optional: the catalogue window's choice, an
 * occupation from the FEOR tree, or a workbook path from the open dialog.
 */
#include "PickerWindows.h"

#include <QApplication>
#include <QFileDialog>

#include "Pickers.h"
#include "TFormFeor.h"
#include "TFormSzabvany.h"
#include "core/DM.h"
#include "kit/sys/ProgramFolder.h"

namespace masterdata {

void installPickerWindows() {
  kit::ui::installPicker(pickers::CatalogueItem, [](core::TDM& dm, CatalogueKind kind) {
    return chooseFromCatalogue(dm, kind, QApplication::activeWindow());
  });
  kit::ui::installPicker(pickers::Occupation, [](core::TDM& dm) -> std::optional<QString> {
    TFormFeor picker(dm.ZConnection, QApplication::activeWindow());
    picker.exec();
    // A cancel and an empty choice both give no value, so callers get only a real occupation.
    if (picker.cancelled() || picker.chosenValue().isEmpty()) return std::nullopt;
    return picker.chosenValue();
  });
  kit::ui::installPicker(pickers::Workbook, []() -> std::optional<QString> {
    const QString path =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Importálás Excelből"),
                                     kit::sys::programFolder(), QStringLiteral("Excel (*.xls *.xlsx)"));
    if (path.isEmpty()) return std::nullopt;
    return path;
  });
}

}  // namespace masterdata
