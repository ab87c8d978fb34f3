#pragma once

#include <optional>

#include "kit/forms/TemplatePointPicker.h"

class QPlainTextEdit;

namespace core {
class TDM;
}

namespace equipment {

// The values of a template point that the template editor copies into the point it edits.
struct PickedPoint {
  QString szoveg;       // the wording of the check
  QString jogszab;      // legal reference: "szabvány" or "jogszabály"
  QString jogszabnev;   // number + " " + title
  QString jogszabpont;  // the section cited
  QString vizsgalatm;   // the way of checking
  QString jogszabszov;  // title
  QString jogszabszam;  // number
};

// "Gépvizsgálati mintajegyzőkönyvek pont másolása": every inspection template and the points of
// the template under the cursor, to take a point's wording and legal reference into another
// template; the last position is kept for the run of the program.
class TFormGep_JKMinta_Pont : public kit::forms::TemplatePointPicker {
  Q_OBJECT

 public:
  explicit TFormGep_JKMinta_Pont(core::TDM& dm, QWidget* parent = nullptr);

  // The point chosen by the last "Kiválasztás".
  PickedPoint picked() const;

  QPlainTextEdit* MemoSzoveg = nullptr;

  // Forgets the remembered position (for tests: a new run of the program).
  static void forgetPosition() { forgetPositions(); }
};

// Shows the point picker modally; the chosen point's values, nothing when the user left it.
std::optional<PickedPoint> pickTemplatePoint(core::TDM& dm, QWidget* parent = nullptr);

}  // namespace equipment
