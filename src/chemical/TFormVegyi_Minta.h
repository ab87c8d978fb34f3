#pragma once

#include <QVariant>
#include <functional>
#include <optional>

#include "kit/forms/TFormSablon02.h"
#include "kit/report/PreparedDocument.h"

class QPushButton;

namespace core {
class TDM;
}

namespace chemical {

class MarkPanel;

// "Vegyi minták": the shared data sheets of substances in the CLP scheme (H and P statements,
// the GHS pictograms, the hazard classes 01 ... 09), with their components, protective equipment,
// first-aid measures and properties, on seven pages. The free-text fields offer their phrases on
// a right click, the statement fields the official statements. In picking mode it returns the
// chosen template's key, for the risk estimates.
class TFormVegyi_Minta : public kit::forms::TFormSablon02 {
  Q_OBJECT

 public:
  explicit TFormVegyi_Minta(core::TDM& dm, QWidget* parent = nullptr);

  // The key chosen by the last "Kiválasztás".
  const QVariant& chosenKey() const { return chosenKey_; }

  QPushButton* ButtonCopy = nullptr;         // "Vegyianyag másolása"
  QPushButton* ButtonPictograms = nullptr;   // the information button of the pictograms
  QPushButton* ButtonClasses = nullptr;      // the information button of the hazard classes
  QPushButton* ButtonHideEditing = nullptr;  // "Szerkesztő mező elrejtése"
  QPushButton* ButtonShowEditing = nullptr;  // "Szerkesztő mező felfedése"
  MarkPanel* PanelPictograms = nullptr;
  MarkPanel* PanelClasses = nullptr;

  // Opens or closes a panel of marks (each on its own) and brings it to the front.
  void togglePanel(MarkPanel* panel);
  bool print();

 protected:
  bool takeChoice() override;
  void showEvent(QShowEvent* event) override;

 private:
  core::TDM& dm_;
  QVariant chosenKey_;
};

// Shows the templates in picking mode; the chosen template's key, nothing when the user left.
std::optional<QVariant> pickChemicalTemplate(core::TDM& dm, QWidget* parent = nullptr);

}  // namespace chemical
