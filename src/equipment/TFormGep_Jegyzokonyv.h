#pragma once

#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "ProtocolRules.h"
#include "ProtocolStore.h"
#include "kit/forms/TFormSablon03.h"
#include "kit/report/PreparedDocument.h"
#include "maintenance/TFormAlairas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace core {
class TDM;
}

namespace kit::forms {
class EditPanel;
class FloatingList;
}  // namespace kit::forms

namespace equipment {

// The inspection protocols of the working site: on the first page the protocols with their
// data on four tabs (the machine and its next inspections, the inspection, the operating
// documents with the remarks, the Defence Forces data), on the second the points of the
// current protocol with the evaluation of the item under the cursor. A protocol is made from a
// machine of the site and an inspection template; it can be duplicated, turned back into a
// template and printed as the official protocol.
class TFormGep_Jegyzokonyv : public kit::forms::TFormSablon04 {
  Q_OBJECT

 public:
  explicit TFormGep_Jegyzokonyv(core::TDM& dm, QWidget* parent = nullptr);
  ~TFormGep_Jegyzokonyv() override;

  // --- The tabs of a protocol (F10 moves to the next)
  enum Tab { Data, InspectionData, Documents, Military };
  kit::forms::EditPanel* fields(Tab tab) const;
  QLabel* LabelSerialNumber = nullptr;               // the machine's serial number, on "Adatok"
  QPushButton* ButtonDuplicateProtocol = nullptr;    // "Meglévő jegyzőkönyv duplikálása"
  QPushButton* ButtonRefreshNext = nullptr;          // recomputes the next inspections
  QLabel* LabelStructural = nullptr;                 // "Szerkezeti vizsgálat:"
  QLabel* LabelMain = nullptr;                       // "Fővizsgálat:"
  QLabel* LabelSafety = nullptr;                     // "Bizt. techn. vizsgálat:"
  QLabel* LabelChecking = nullptr;                   // "Ellenörző vizsgálat:"
  QPushButton* ButtonSignatory = nullptr;            // "Aláíró kiválasztása"
  QPushButton* ButtonRemarkCommissioning = nullptr;  // "Üzembehelyezés"
  QPushButton* ButtonRemarkPeriodic = nullptr;       // "Időszakos vizsgálat"
  QPushButton* ButtonRemarkChecking = nullptr;       // "Ellenőrzés"
  kit::forms::FloatingList* TownList = nullptr;      // the towns under "Kelt helye:"

  // --- The machine filter ("Szűrés")
  QWidget* PanelFilter = nullptr;
  QComboBox* ComboFilter = nullptr;  // "Gép gyáriszáma szerinti szűrés:"; the first item lists all
  // Lists only the protocols of one machine of the site (nothing: all of them), in the current
  // order, from the first page.
  void filterByMachine(const QVariant& machine);

  // --- The evaluation of a point
  QPushButton* ButtonAllPassed = nullptr;     // "Minden pont megfelelt"
  QPushButton* ButtonNonePassed = nullptr;    // "Egy pont sem felelt meg"
  QPushButton* ButtonAllMarked = nullptr;     // "Minden pont kijelölve"
  QPushButton* ButtonNoneMarked = nullptr;    // "Egy pont sincs kijelölve"
  QPushButton* ButtonInverseMarks = nullptr;  // "Inverz kijelölés"

  // --- Commands; false when nothing was done (the user was told why where it matters)
  bool newProtocol();
  bool duplicateProtocol();
  bool recordAsTemplateCommand();
  bool pickSignatory();
  bool fillRemarks(RemarkButton button);
  bool applyBulk(BulkEvaluation button);
  bool evaluateCurrentPoint();  // Enter on a point
  bool print();

  // The next inspections of the current protocol as shown.
  void showNextInspections();

 protected:
  void beforeShowing() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ProtocolContext context() const;
  void buildDataTab();
  void buildInspectionTab();
  void buildDocumentsTab();
  void buildEvaluationBar();
  void buildFilterPanel();
  void fillFilterChoices();
  void followProtocol();
  void followPoint();
  void resultChosen();
  kit::report::PreparedDocument protocolPages();

  core::TDM& dm_;
  std::vector<kit::forms::EditPanel*> tabs_;
  std::unique_ptr<kit::data::Dataset> machine_;  // the current protocol's machine
  QVariant filterMachine_;
  bool settingResult_ = false;
};

}  // namespace equipment
