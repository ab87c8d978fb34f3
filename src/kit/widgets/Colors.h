#pragma once

#include <QColor>
#include <QWidget>

#include "kit/ui/SettingsColors.h"

namespace kit::ui {

// Paints a widget's background in a colour of the settings (nothing for an invalid colour).
inline void paintBackground(QWidget* widget, const QColor& color) {
  if (!widget || !color.isValid()) return;
  widget->setAutoFillBackground(true);
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, color);
  widget->setPalette(p);
}

}  // namespace kit::ui
