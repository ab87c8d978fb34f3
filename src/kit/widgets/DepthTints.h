#pragma once

#include <QColor>

#include "Colors.h"
#include "kit/data/DatasetModel.h"

namespace kit::ui {

// The tint of a row of a numbered point list by the point's depth: main points the
// strongest, each level below lighter, from the fifth level on none (an invalid colour).
inline QColor depthTint(int depth) {
  switch (depth) {
    case 1: return fromSettingsColor(0x003D97F1);
    case 2: return fromSettingsColor(0x0076C8F3);
    case 3: return fromSettingsColor(0x00A8D9F7);
    case 4: return fromSettingsColor(0x00C5E8F9);
    default: return {};
  }
}

// The rows of a point list painted by the depth in `depthField` (a selected row keeps the
// selection's colour).
inline kit::data::DatasetModel::RowStyle depthTintRowStyle(const QString& depthField) {
  return [depthField](const kit::data::Dataset& d, int row, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    const int field = d.fieldIndex(depthField);
    if (field < 0) return {};
    const QColor tint = depthTint(d.valueAt(row, field).toInt());
    return tint.isValid() ? QVariant(tint) : QVariant();
  };
}

}  // namespace kit::ui
