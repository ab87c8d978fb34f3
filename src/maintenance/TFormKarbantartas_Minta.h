#pragma once

#include <QVariant>

#include "kit/forms/TFormSablon03.h"

namespace core {
class TDM;
}
namespace kit::ui {
class ValueLabel;
}

namespace maintenance {

// "Karbantartási terv minta készítése": the maintenance plan templates on the first page, their
// numbered tasks with the six frequencies on the second. A new task goes after the current one;
// saving it (or changing a task's number) numbers the tasks 1, 2, 3 … again, as deleting one
// does. Saving a task stamps its template as changed. A template is duplicated with its tasks
// ("Duplikálás <F4>") and deleted with them.
class TFormKarbantartas_Minta : public kit::forms::TFormSablon03 {
  Q_OBJECT

 public:
  explicit TFormKarbantartas_Minta(core::TDM& dm, QWidget* parent = nullptr);

  kit::ui::ValueLabel* LabelRemaining = nullptr;  // the characters the task's text may still take

  // "Duplikálás indítása": the current template with its tasks; false when nothing was done.
  bool duplicateTemplate();

 private:
  void showRemaining();
  void showSavedTask(const QVariant& task);

  core::TDM& dm_;
  int newNumber_ = 1;
};

}  // namespace maintenance
