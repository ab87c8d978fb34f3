#pragma once

#include <QVariant>
#include <array>
#include <functional>
#include <optional>

#include "AnalysisStore.h"
#include "kit/data/DatasetModel.h"
#include "kit/forms/PrintChoices.h"
#include "kit/forms/TFormSablon03.h"
#include "kit/forms/TemplatePointPicker.h"
#include "kit/report/PreparedDocument.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace core {
class TDM;
}
namespace kit::forms {
class FloatingList;
}  // namespace kit::forms
namespace chemical {
class MarkPanel;
}

namespace risk {

// "Kockázatelemzés": the risk analyses of the working site. Page one lists them with their data
// on three sub-pages (F10); page two holds the points of the current analysis, copied from its
// risk template, where each endpoint is assessed with a consequence and a probability class
// (the criticality matrix gives its risk class and measure text), a responsible person and a
// deadline; page three, for the type "Veszélyes kémiai anyagok", lists the hazardous substances
// taken from the chemical catalogue. It prints the analysis (F5), the job data sheet (F6, type
// "Munkakör"), the chemical document (F7) and the simplified analysis (F8).
class TFormKockazat_Elemzes : public kit::forms::TFormSablon04 {
  Q_OBJECT

 public:
  explicit TFormKockazat_Elemzes(core::TDM& dm, QWidget* parent = nullptr);

  enum class Print { Analysis, JobSheet, Chemical, Simplified };

  kit::forms::ListPanel& substances() const { return *substances_; }

  // Page one.
  QPushButton* ButtonExaminer = nullptr;      // the signatory picker beside "Név:"
  QPushButton* ButtonCopyAnalysis = nullptr;  // "Vizsgálat másolása"
  QPushButton* ButtonToday = nullptr;         // "Aktuális dátum megadása"
  kit::forms::FloatingList* TownList = nullptr;
  // Page two.
  QPushButton* ButtonAllPrintable = nullptr;   // "Minden pont kijelőlve"
  QPushButton* ButtonNonePrintable = nullptr;  // "Egy pont sincs kijelőlve"
  QPushButton* ButtonLowRisk = nullptr;        // "Alacsony kockázat"
  QPushButton* ButtonClearRisk = nullptr;      // "Kockázat törlése"
  QWidget* PanelAssessment = nullptr;          // only for an endpoint
  QComboBox* ComboConsequence = nullptr;       // "Következmény:"
  QComboBox* ComboProbability = nullptr;       // "Valószínűség:"
  QLabel* LabelCriticality = nullptr;
  QPushButton* ButtonProbabilityHelp = nullptr;  // "Súgó": shows and hides PanelProbabilityHelp
  QTableWidget* PanelProbabilityHelp = nullptr;  // "Valószínűség" with its "Gyakoriság"
  QPushButton* ButtonResponsible = nullptr;      // the picker beside "A végrehajtásért felelős neve:"
  QPushButton* ButtonCopyTexts = nullptr;        // "Másol"
  QPushButton* ButtonMeasures = nullptr;         // "Javaslatok intézkedésre" (type "Munkakör")
  QWidget* PanelMeasures = nullptr;              // "Intézkedések "
  QPushButton* ButtonGenerate = nullptr;         // "Generálás"
  QPushButton* ButtonEditTitle = nullptr;        // "Vizsgált pont címének módosítása"
  // Page three.
  QPushButton* ButtonCatalogue = nullptr;      // the catalogue picker
  QPushButton* ButtonCopySubstance = nullptr;  // "Vegyianyag másolása"
  QPushButton* ButtonSymbols = nullptr;        // toggles the hazard symbols
  chemical::MarkPanel* PanelSymbols = nullptr;

  // The commands; false when nothing was done.
  bool newAnalysis();
  bool copyAnalysis();
  bool recordTemplate();
  bool dateToday();
  bool pickExaminer();
  bool bulk(BulkCommand command);
  bool chooseConsequence(int index);  // the drop-down's position; -1 clears
  bool chooseProbability(int index);
  bool togglePrintable();  // the letter A
  bool pickResponsible();
  bool copyTexts();
  bool generateMeasures();
  bool editTitle();
  bool takeFromCatalogue();
  bool copySubstance();
  bool print(Print document);
  // Whether the analysis shown has the document (the job sheet and the chemical document belong
  // to their types of analysis).
  bool printable(Print document) const;
  bool openPrintPanel();

  static QString noResponsibleMessage();

 protected:
  void beforeShowing() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMasterPages();
  void buildPointPage();
  void buildSubstancePage();
  void followAnalysis();
  void followPoint();
  void rememberDefaults();
  AnalysisSite site() const;
  bool refuseWhileEditing();
  void reloadAnalyses(const QVariant& current);
  kit::report::PreparedDocument printed(Print document);
  // The documents of the print dialog and their keys, made once with the window.
  std::vector<kit::forms::PrintChoice> makePrintChoices();

  core::TDM& dm_;
  std::vector<kit::forms::PrintChoice> printChoices_;
  kit::forms::ListPanel* substances_ = nullptr;
  int substancePage_ = 2;
  bool rememberFirst_ = false;  // the first analysis listed gives the defaults
  std::array<QCheckBox*, 6> measureChecks_{};
};

}  // namespace risk
