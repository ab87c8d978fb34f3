#pragma once

#include <QGroupBox>

#include "NextInspection.h"

class QLabel;

namespace equipment {

// "Következő felülvizsgálat(ok) időpontja ": the four next-inspection dates of a machine, as the
// machine register and the protocol window show them.
class NextInspectionBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit NextInspectionBox(QWidget* parent = nullptr);
  void show(const NextInspections& next);
  void clear();

  QLabel* LabelStructural = nullptr;  // "Szerkezeti vizsgálat:"
  QLabel* LabelMain = nullptr;        // "Fővizsgálat:"
  QLabel* LabelSafety = nullptr;      // "Bizt. techn. vizsgálat:"
  QLabel* LabelChecking = nullptr;    // "Ellenörző vizsgálat:"
};

}  // namespace equipment
