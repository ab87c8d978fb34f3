#pragma once

#include <QVariantHash>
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

// "Vegyianyagok": the shared catalogue of substances in the older labelling scheme (R and S
// phrases, the symbols E ... N), made or changed after 2016 with H and P statements in the same
// columns (the captions and the list's tint follow the row's dates). Hazard marks are taken from
// two panels of clickable entries; a row can be copied and printed as a data sheet. In picking
// mode it returns the chosen substance's texts.
class TFormVegyianyag : public kit::forms::TFormSablon02 {
  Q_OBJECT

 public:
  explicit TFormVegyianyag(core::TDM& dm, QWidget* parent = nullptr);

  // The texts picking returns, and the whole row for the caller's further columns.
  struct Choice {
    QString nev, euszam, cas, veszely, r_mondat, s_mondat;
    QVariantHash row;
  };
  const Choice& choice() const { return choice_; }

  QPushButton* ButtonCopy = nullptr;         // "Vegyianyag másolása"
  QPushButton* ButtonSymbols = nullptr;      // the information button of the symbols
  QPushButton* ButtonNatures = nullptr;      // the information button of the natures
  QPushButton* ButtonHideEditing = nullptr;  // "Szerkesztő mező elrejtése"
  QPushButton* ButtonShowEditing = nullptr;  // "Szerkesztő mező felfedése"
  MarkPanel* PanelSymbols = nullptr;
  MarkPanel* PanelNatures = nullptr;

  // Opens one panel of marks, or closes it; nothing while the other one is open.
  void togglePanel(MarkPanel* panel);
  bool print();
  // The captions of the phrase fields by the current row's dates.
  void followScheme();

 protected:
  bool takeChoice() override;

 private:
  core::TDM& dm_;
  Choice choice_;
};

// Shows the catalogue in picking mode; the choice, nothing when the user left it.
std::optional<TFormVegyianyag::Choice> pickSubstance(core::TDM& dm, QWidget* parent = nullptr);

}  // namespace chemical
