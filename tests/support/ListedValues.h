#pragma once

#include <QStringList>

#include "kit/data/Dataset.h"

// The values of one column of a list, in the order the list shows its rows.
inline QStringList listedValues(const kit::data::Dataset& list, const QString& column) {
  QStringList values;
  const int field = list.fieldIndex(column);
  for (int row = 0; row < list.recordCount(); ++row) values << list.valueAt(row, field).toString();
  return values;
}
