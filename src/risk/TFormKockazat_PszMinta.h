#pragma once

#include "kit/forms/TFormSablon03.h"

class QPushButton;

namespace core {
class TDM;
class TemplatePointCommands;
}  // namespace core
namespace kit::ui {
class ValueLabel;
}

namespace risk {

// "Pszichoszociális felmérő minta jegyzőkönyv felvétele": the psychosocial questionnaires on
// the first page, the numbered questions and headings of the current one on the second (four
// levels deep). A new point is a sub-point of the current one (or a main point with "Fő pont");
// saving or deleting one renumbers the tree. A questionnaire is duplicated with its points, and
// printed (F5) as the blank survey form to be filled in by hand.
class TFormKockazat_PszMinta : public kit::forms::TFormSablon03 {
  Q_OBJECT

 public:
  explicit TFormKockazat_PszMinta(core::TDM& dm, QWidget* parent = nullptr);

  QPushButton* ButtonMainPoint = nullptr;       // "Fő pont"
  kit::ui::ValueLabel* LabelCounter = nullptr;  // the characters still free of the point's text

  static constexpr int TextWidth = 255;

  // The commands; false when nothing was done.
  bool duplicateTemplate();
  bool printBlankForm();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showCounter();

  core::TDM& dm_;
  core::TemplatePointCommands* pointCommands_ = nullptr;
};

}  // namespace risk
