#pragma once

#include "kit/forms/TFormSablon02.h"
#include "maintenance/Signatory.h"

namespace core {
class TDM;
}

namespace maintenance {

// The signatories: the people who sign documents, with their certificate number or position.
// Kept in this window, and picked from it by the protocols, analyses, evaluations and the
// accident register.
class TFormAlairas : public kit::forms::TFormSablon02 {
  Q_OBJECT

 public:
  explicit TFormAlairas(core::TDM& dm, QWidget* parent = nullptr);

  // Picking mode (setPickingMode): "Kiválasztás" chooses the current row, "Kilépés"
  // cancels. Users with the u_alairas right may roll the edit panel down to add a missing
  // signatory meanwhile.
  QString chosenName() const { return chosenName_; }
  QString chosenPosition() const { return chosenPosition_; }

 protected:
  void beforeShowing() override;
  bool takeChoice() override;

 private:
  core::TDM& dm_;
  QString chosenName_, chosenPosition_;
};

// The signatory picker: shows the signatory window in picking mode.
SignatoryChoice pickSignatory(core::TDM& dm, QWidget* parent = nullptr);

}  // namespace maintenance
