#include "PickerWindows.h"

#include <QApplication>
#include <QFileDialog>

#include "Pickers.h"
#include "TFormSzabvany.h"
#include "kit/sys/ProgramFolder.h"

namespace masterdata {

void installPickerWindows() {
  kit::ui::installPicker(pickers::CatalogueItem, [](core::TDM& dm, CatalogueKind kind) {
    return chooseFromCatalogue(dm, kind, QApplication::activeWindow());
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
