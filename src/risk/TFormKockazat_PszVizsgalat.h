#pragma once

#include <QVariant>

#include "AnalysisStore.h"
#include "kit/forms/TFormSablon03.h"

class QDialog;
class QLabel;
class QPushButton;

namespace core {
class TDM;
}
namespace kit::forms {
class FloatingList;
}
namespace kit::ui {
class ValueLabel;
}

namespace risk {

// "Pszichoszociális vizsgálat": the psychosocial examinations of the working site. Page one
// lists them with their data; an examination is made from a psychosocial template (its
// questions copied) or copied from another one. Page two holds its questions: for each one
// that applies at the workplace the examiner ticks "Megállapítás" and grades the harm, which
// gives the risk level. F5 prints the examination with its findings grouped by level.
class TFormKockazat_PszVizsgalat : public kit::forms::TFormSablon04 {
  Q_OBJECT

 public:
  explicit TFormKockazat_PszVizsgalat(core::TDM& dm, QWidget* parent = nullptr);

  // Page one.
  QPushButton* ButtonCopyExamination = nullptr;  // "Vizsgálat másolása"
  QPushButton* ButtonEmployee = nullptr;         // beside "Dolgozó neve:", disabled: the name is typed
  kit::forms::FloatingList* TownList = nullptr;
  // Page two.
  kit::ui::ValueLabel* LabelHeading = nullptr;  // "Címsor:" the current point's text
  QPushButton* ButtonAllFindings = nullptr;     // "Minden vizsgálati kérdés kijelölve"
  QPushButton* ButtonNoFindings = nullptr;      // "Egy vizsgálati kérdés sincs kijelölve"
  QPushButton* ButtonHelp = nullptr;            // "Magyarázat": shows and hides PanelHelp
  QWidget* PanelHelp = nullptr;
  QPushButton* ButtonLevels = nullptr;  // opens LevelsWindow
  QDialog* LevelsWindow = nullptr;  // "Kockázati szintek meghatározása és a hozzájuk tartozó értékelés"

  // The commands; false when nothing was done.
  bool newExamination();
  bool copyExamination();
  bool markEveryPoint(bool finding);
  bool print();
  void showLevels();

  static QString helpLines();  // the two lines of the help panel, joined by a line break

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildPointPage();
  void followPoint();
  AnalysisSite site() const;
  bool refuseWhileEditing();
  void reloadExaminations(const QVariant& current);

  core::TDM& dm_;
};

}  // namespace risk
