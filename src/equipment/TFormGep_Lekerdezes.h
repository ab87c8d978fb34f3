#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "MachineQueries.h"
#include "kit/report/PreparedDocument.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace core {
class TDM;
}
namespace kit::data {
class Dataset;
}
namespace kit::ui {
class DBGrid;
}
namespace kit::forms {
class PageSwitcher;
}

namespace equipment {

class NextInspectionBox;

// "Lekérdezések": the planning questions about due inspections, not bound to the working context.
// Five questions chosen by their radio buttons (the chosen one bold, only its controls shown): the
// next inspections of chosen machines of a site, the machines due this year, the machines due in
// a month anywhere in the database or at a site, and the overdue ones. The partner, its sites and
// the site's machines are chosen on the left; the answers fill the result list, printed as the
// query's list.
class TFormGep_Lekerdezes : public QDialog {
  Q_OBJECT

 public:
  explicit TFormGep_Lekerdezes(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormGep_Lekerdezes() override;

  std::vector<QRadioButton*> RadioModes;            // the five questions, in order
  kit::forms::PageSwitcher* PageControl = nullptr;  // "Partnerek", "Telephelyek"
  kit::ui::DBGrid* DBGridPartner = nullptr;
  kit::ui::DBGrid* DBGridTelephely = nullptr;
  kit::ui::DBGrid* DBGridGep = nullptr;
  QLabel* LabelMachineCount = nullptr;  // "<n> db"
  QStackedWidget* PanelModes = nullptr;
  NextInspectionBox* GroupNext = nullptr;       // mode 1: the current machine; mode 5: the current result
  QPushButton* ButtonSelectAll = nullptr;       // "Minden gép kijelőlése"
  QPushButton* ButtonSelectNone = nullptr;      // "Gépek kijelőlésének visszavonása"
  QPushButton* ButtonListSelected = nullptr;    // "Kijelölt gépek listázása"
  QComboBox* ComboMonthAnywhere = nullptr;      // mode 3
  QCheckBox* CheckContractOnly = nullptr;       // "Csak szerződéses partnerek listázása"
  QPushButton* ButtonSearchAnywhere = nullptr;  // mode 3 "Keresés indítása"
  QComboBox* ComboMonthAtSite = nullptr;        // mode 4
  QPushButton* ButtonSearchAtSite = nullptr;    // mode 4 "Keresés indítása"
  QProgressBar* ProgressSearch = nullptr;
  QLabel* LabelExamined = nullptr;  // machines examined
  QLabel* LabelFound = nullptr;     // rows found
  QTableWidget* GridResults = nullptr;
  QPushButton* ButtonPrintList = nullptr;  // "Listázott gépek nyomtatása"

  QueryMode mode() const { return mode_; }
  void chooseMode(QueryMode mode);
  // Runs the question of the chosen mode into the result list (mode 1: the selected machines).
  void search();
  const std::vector<DueRow>& results() const { return results_; }
  // Prints the list of the chosen mode; false when there is nothing to print.
  bool printList();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* buildModes();
  QWidget* buildChoosers();
  QWidget* buildModePanels();
  void partnerChosen();
  void siteChosen();
  void showCurrentMachine();
  void showResult(int row);
  void fillResults();
  DueSearch searchOf(QueryMode mode) const;

  core::TDM& dm_;
  std::unique_ptr<kit::data::Dataset> partners_, sites_, machines_;
  QueryMode mode_ = QueryMode::NextOfMachines;
  std::vector<DueRow> results_;
  DueSearch searched_;  // the search the results come from, for the printed list
};

}  // namespace equipment
