#pragma once

#include <QVariant>

#include "MaintenanceStore.h"
#include "kit/forms/TFormSablon03.h"
#include "kit/report/PreparedDocument.h"

class QComboBox;
class QPushButton;

namespace core {
class TDM;
}
namespace kit::forms {
class EditPanel;
class FloatingList;
}  // namespace kit::forms

namespace maintenance {

// "Karbantartási terv készítése": the maintenance plans of the working site on the first page,
// the tasks of the current plan on the second (their frequencies, who performs them and the
// operating hours are edited there; a plan gets its tasks from its template only). A plan is
// made from a machine of the site and a template, can be duplicated, filtered by machine, and
// printed as "Gépkarbantartási terv".
class TFormKarbantartas_JK : public kit::forms::TFormSablon04 {
  Q_OBJECT

 public:
  explicit TFormKarbantartas_JK(core::TDM& dm, QWidget* parent = nullptr);

  QPushButton* ButtonDuplicatePlan = nullptr;        // "Meglévő Karbantartási terv duplikálása"
  kit::forms::EditPanel* PanelSignatures = nullptr;  // who prepared and who approved the plan
  kit::forms::FloatingList* TownList = nullptr;      // the towns under "Kelt helye:"
  QWidget* PanelCopying = nullptr;                   // "Pontok másolása"

  // --- The machine filter (the filter button)
  QWidget* PanelFilter = nullptr;
  QComboBox* ComboFilter = nullptr;  // "Gép gyáriszáma szerinti szűrés:"; the first item lists all
  QPushButton* ButtonFilterApply = nullptr;  // "Szűrés aktíválása"
  QPushButton* ButtonFilterClose = nullptr;  // "Szűrő ablak bezárása"
  // Lists only the plans of one machine of the site (nothing: all of them), in the order of the
  // bold title, from the first page.
  void filterByMachine(const QVariant& machine);

  // --- Commands; false when nothing was done (the user was told why where it matters)
  bool newPlan();
  bool duplicatePlan();
  bool print();

 protected:
  void beforeShowing() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  SiteContext context() const;
  void buildFilterPanel();
  void fillFilterChoices();
  void closeFilter();
  kit::report::PreparedDocument planPages();

  core::TDM& dm_;
  QVariant filterMachine_;
};

}  // namespace maintenance
