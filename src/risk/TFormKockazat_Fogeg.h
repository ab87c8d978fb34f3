#pragma once

#include <QVariant>
#include <memory>

#include "AnalysisStore.h"
#include "HealthSurveyRules.h"
#include "kit/forms/TFormSablon05.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace core {
class TDM;
}
namespace kit::ui {
class DBGrid;
class ValueLabel;
}  // namespace kit::ui

namespace risk {

// "Foglalkozásegészségügyi felmérés": the occupational-health surveys of the working site, one
// a technology. The list with the survey's heading data comes first; "Felmérő adatok" holds
// every exposure of the survey in eleven sections with the chemicals used, the protective
// equipment and the psychosocial factors chosen from their code lists; "Értékelő lap" rates
// each exposure against six health outcomes; "Szöveges értékelés" is free text. F5 prints.
class TFormKockazat_Fogeg : public kit::forms::TFormSablon05 {
  Q_OBJECT

 public:
  explicit TFormKockazat_Fogeg(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormKockazat_Fogeg() override;

  enum Page { List = 0, SurveyData = 1, Evaluation = 2, TextEvaluation = 3 };

  kit::ui::ValueLabel* LabelPartner = nullptr;  // "Gazdálkodó szervezet (Partner):"
  QPushButton* ButtonCopySurvey = nullptr;      // "Vizsgálat másolása"
  QScrollArea* ScrollSurvey = nullptr;          // the eleven sections
  std::vector<QPushButton*> SectionButtons;     // "Tevékenység" … "Pszichológiai"
  std::vector<QWidget*> Sections;               // each section's heading
  QPushButton* ButtonMachines = nullptr;        // "Géppark frissítése"
  kit::ui::DBGrid* GridChemicals = nullptr;     // "Felhasznált vegyi anyagok"
  QPushButton* ButtonAddChemical = nullptr;     // "Új anyag felvétele"
  QPushButton* ButtonDeleteChemical = nullptr;  // "Anyagok törlése"
  kit::ui::DBGrid* GridEquipmentCodes = nullptr;
  kit::ui::DBGrid* GridEquipment = nullptr;
  kit::ui::DBGrid* GridPsychosocialCodes = nullptr;
  kit::ui::DBGrid* GridPsychosocial = nullptr;
  QTableWidget* TableEvaluation = nullptr;  // "Értékelő lap"

  kit::data::Dataset& chemicals() const { return *chemicals_; }
  kit::data::Dataset& psychosocial() const { return *psychosocial_; }
  kit::data::Dataset& equipment() const { return *equipment_; }
  kit::data::Dataset& psychosocialCodes() const { return *psychosocialCodes_; }
  kit::data::Dataset& equipmentCodes() const { return *equipmentCodes_; }

  // The commands; false when nothing was done.
  bool copySurvey();
  bool refreshMachines();
  bool addChemical();
  bool deleteChemical();
  bool addPsychosocial();
  bool removePsychosocial();
  bool removeAllPsychosocial();
  bool addEquipment();
  bool removeEquipment();
  bool removeAllEquipment();
  // Writes a likelihood (1 … 4) into a cell of the evaluation sheet; the survey is edited.
  bool rateCell(int row, int column, int likelihood);
  bool print();

  health::EvaluationGrid shownGrid() const { return grid_; }

 protected:
  void beforeShowing() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildSurveyPage();
  QWidget* buildEvaluationPage();
  QWidget* buildTextPage();
  QWidget* buildChemicals(QWidget* parent);
  QWidget* buildCodeListPair(QWidget* parent, kit::data::Dataset& codes, kit::data::Dataset& listed,
                             kit::ui::DBGrid*& codeGrid, kit::ui::DBGrid*& listGrid, bool psychosocialTints);
  void followSurvey();
  void showGrid();
  AnalysisSite site() const;
  bool refuseWhileEditing();
  bool refuseWithoutSurvey();
  void reloadSurveys(const QVariant& current);
  void reopen(kit::data::Dataset& list);

  core::TDM& dm_;
  std::unique_ptr<kit::data::Dataset> chemicals_, psychosocial_, equipment_, psychosocialCodes_,
      equipmentCodes_;
  health::EvaluationGrid grid_ = health::freshGrid();
  int hovered_ = -1;  // the evaluation cell under the mouse
  bool reloading_ = false;
  bool listsOpen_ = false;
  QVariant followed_;  // the survey the lists were read for
};

}  // namespace risk
