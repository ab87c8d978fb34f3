/*
 * Registers the colour picker. The dialog opens over the active window, starting from the current
 * colour or from white when that is invalid; a cancelled dialog yields no value.
 */
#include "PickerWindows.h"

#include <QApplication>
#include <QColorDialog>

#include "Pickers.h"

namespace core {

void installPickerWindows() {
  kit::ui::installPicker(pickers::Color, [](const QColor& current) -> std::optional<QColor> {
    const QColor chosen =
        QColorDialog::getColor(current.isValid() ? current : QColor(Qt::white), QApplication::activeWindow(),
                               QStringLiteral("Szín kiválasztása"));
    if (!chosen.isValid()) return std::nullopt;  // cancelled
    return chosen;
  });
}

}  // namespace core
