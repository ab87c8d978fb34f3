#pragma once

#include <QVariant>
#include <memory>

#include "AnalysisStore.h"
#include "EvaluationStore.h"
#include "kit/forms/PrintChoices.h"
#include "kit/forms/TFormSablon02.h"
#include "kit/report/PreparedDocument.h"

class QPushButton;

namespace core {
class TDM;
}
namespace kit::forms {
class FloatingList;
}
namespace kit::ui {
class DBGrid;
class ValueLabel;
}  // namespace kit::ui

namespace risk {

// "Kockázatértékelés": the risk evaluations of the working site. Under the list six pages: the
// evaluation's data; the partner and the site as identified; the head-counts and the jobs with
// their occupational-health class; the analyses, and the surveys and psychosocial examinations
// of the site, each included in the evaluation or left out by a double click; the signatures
// and the closing clause. Each evaluation keeps its own lists of what it includes.
class TFormKockazat_Ertekeles : public kit::forms::TFormSablon02 {
  Q_OBJECT

 public:
  explicit TFormKockazat_Ertekeles(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormKockazat_Ertekeles() override;

  enum Page { Data = 0, Identification = 1, Jobs = 2, Analyses = 3, OtherDocuments = 4, Signatures = 5 };

  kit::forms::ListPanel& jobs() const { return *jobs_; }
  kit::data::Dataset& analyses() const { return *analyses_; }
  kit::data::Dataset& surveys() const { return *surveys_; }
  kit::data::Dataset& psychosocial() const { return *psychosocial_; }
  const evaluation::Inclusions& inclusions() const { return inclusions_; }

  kit::forms::FloatingList* TownList = nullptr;
  QPushButton* ButtonExaminer = nullptr;       // "Vizsgáló személy kiválasztása"
  QPushButton* ButtonSafetyManager = nullptr;  // the picker beside "Munkavédelmi vezető:"
  QPushButton* ButtonExposure = nullptr;       // "Expozicíó"
  QPushButton* ButtonJobTitle = nullptr;       // "Munkakör módosítása"
  QPushButton* ButtonCopyJob = nullptr;        // "Munkaköri adatok másolása"
  kit::ui::DBGrid* GridAnalyses = nullptr;
  kit::ui::DBGrid* GridSurveys = nullptr;
  kit::ui::DBGrid* GridPsychosocial = nullptr;
  kit::ui::ValueLabel* LabelManager = nullptr;  // "A cég vezetője:"

  // The commands; false when nothing was done.
  // Includes the current row of the list of that kind, or leaves it out; an evaluation not yet
  // saved is saved first, and nothing is linked when that save fails.
  bool toggle(evaluation::Included kind);
  bool pickExaminer();
  bool pickSafetyManager();
  bool chooseJobTitle();
  // "Expozicíó": the exposure editor of the current job (modal).
  bool editExposures();
  enum class Print { Evaluation, ActionPlan };
  bool print(Print document);
  bool openPrintPanel();
  bool copyJob();

 protected:
  void beforeShowing() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildIdentificationPage();
  void buildJobsPage();
  void buildDocumentPages();
  void buildSignaturesPage();
  void followEvaluation();
  AnalysisSite site() const;
  bool refuseWhileEditing();
  QVariant evaluationKey() const;

  kit::report::PreparedDocument printed(Print document);

  core::TDM& dm_;
  std::vector<kit::forms::PrintChoice> printChoices_;
  kit::forms::ListPanel* jobs_ = nullptr;
  std::unique_ptr<kit::data::Dataset> analyses_, surveys_, psychosocial_;
  evaluation::Inclusions inclusions_;
  std::vector<std::pair<QString, kit::ui::ValueLabel*>> identification_;  // column of partner/site, its label
};

}  // namespace risk
