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
  // The register and the protocols caption the checking inspection "Ellenörző vizsgálat:", the
  // query window "Ellenőrző vizsgálat:".
  explicit NextInspectionBox(QWidget* parent = nullptr,
                             const QString& checkingCaption = QStringLiteral("Ellenörző vizsgálat:"));
  void show(const NextInspections& next);
  void clear();

  QLabel* LabelStructural = nullptr;  // "Szerkezeti vizsgálat:"
  QLabel* LabelMain = nullptr;        // "Fővizsgálat:"
  QLabel* LabelSafety = nullptr;      // "Bizt. techn. vizsgálat:"
  QLabel* LabelChecking = nullptr;    // the checking inspection
};

}  // namespace equipment
