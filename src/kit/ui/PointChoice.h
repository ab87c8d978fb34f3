#pragma once

#include <QVariant>
#include <QVariantHash>

namespace kit::ui {

// A point chosen from the points of a template (the template point pickers): the template and
// point keys, the values of the point's row, and whether its sub-points are to come along.
struct PointChoice {
  QVariant templateKey;
  QVariant pointKey;
  QVariantHash values;  // every column of the point's row
  bool withSubPoints = false;
};

}  // namespace kit::ui
