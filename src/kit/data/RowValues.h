#pragma once

#include <QVariantHash>

#include "kit/data/Dataset.h"

namespace kit::data {

// The current row's values (while editing: as edited), every column by name; empty without a
// row. Documents are handed rows in this form.
inline QVariantHash rowValues(const Dataset& dataset) {
  QVariantHash row;
  if (dataset.isEmpty() && !dataset.isEditing()) return row;
  for (int f = 0; f < dataset.fieldCount(); ++f)
    row.insert(dataset.field(f).name, dataset.value(dataset.field(f).name));
  return row;
}

}  // namespace kit::data
