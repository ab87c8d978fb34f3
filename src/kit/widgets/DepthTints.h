#pragma once

#include <QColor>
#include <functional>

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

// The rows of a point list painted by the depth `depthOf` gives a row (a selected row keeps
// the selection's colour).
inline kit::data::DatasetModel::RowStyle depthTintRowStyle(
    std::function<int(const kit::data::Dataset&, int row)> depthOf) {
  return [depthOf = std::move(depthOf)](const kit::data::Dataset& d, int row, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    const QColor tint = depthTint(depthOf(d, row));
    return tint.isValid() ? QVariant(tint) : QVariant();
  };
}

// The same by the depth stored in `depthField`.
inline kit::data::DatasetModel::RowStyle depthTintRowStyle(const QString& depthField) {
  return depthTintRowStyle([depthField](const kit::data::Dataset& d, int row) {
    const int field = d.fieldIndex(depthField);
    return field < 0 ? 0 : d.valueAt(row, field).toInt();
  });
}

}  // namespace kit::ui
