#pragma once

#include <optional>

#include "CatalogueRules.h"
#include "kit/forms/TFormSablon02.h"

class QComboBox;
class QFrame;
class QLabel;

namespace core {
class TDM;
}

namespace masterdata {

// The catalogue of standards (TFormSzabvany) and of legislation (TFormJogszabaly): one window
// class, described for each catalogue.
//
// Kept in it: the list sorted by the column whose title is clicked, the number searched as it
// is typed, several rows selected at once for the group assignment ("Csoportos értékadás"), and
// for standards, after an existing standard is saved, the offer to carry its new number and
// title into every template and protocol point that cites it.
//
// Picking mode (setPickingMode): the list filtered by group ("*" for all), "Kiválasztás" and
// "Kilépés"; a user with the catalogue's right may roll the edit fields down to add a missing
// row meanwhile. The choice is kept for the whole program run (lastChoice): leaving with
// "Kilépés" keeps the previous one, which the template editor then pastes.
class CatalogueWindow : public kit::forms::TFormSablon02 {
  Q_OBJECT

 public:
  CatalogueWindow(core::TDM& dm, CatalogueKind kind, QWidget* parent = nullptr);

  CatalogueKind kind() const { return kind_; }
  // The last row chosen in the catalogue's picker during this run; empty before the first.
  static CatalogueEntry lastChoice(CatalogueKind kind);
  static void forgetChoices();  // for tests: the state of a fresh start

  // Writes a group combo's text into that column of every selected row (the current row's
  // pending edit is saved with them), in one transaction.
  void assignToSelected(const QString& column);
  // The propagation after an existing standard was saved: carries its number and title into
  // the points that cite its number as it was before the edit.
  void propagate();

  // Picking: the group filter and its hint.
  QComboBox* ComboGroupFilter = nullptr;
  QLabel* LabelGroupHint = nullptr;
  // The question after an existing standard is saved, and the progress of the propagation.
  QFrame* PanelPropagate = nullptr;
  QPushButton* ButtonPropagateYes = nullptr;  // "Igen"
  QPushButton* ButtonPropagateNo = nullptr;   // "Nem"
  QFrame* PanelProgress = nullptr;
  QLabel* LabelTemplateCount = nullptr;  // "..." until counted
  QLabel* LabelProtocolCount = nullptr;
  QPushButton* ButtonProgressOk = nullptr;  // "Rendben"

 protected:
  void beforeShowing() override;
  bool takeChoice() override;
  void showEditing(bool shown) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void readGroups();
  void filterByGroup();
  void listAll();
  void askAboutPropagation();
  void placePanel(QFrame* panel);
  void print();

  core::TDM& dm_;
  CatalogueKind kind_;
  // The stored number of the row being edited, taken when the edit began: the number the
  // points cite until the propagation rewrites them.
  QString numberBeforeEdit_;
  QVariant keyEdited_;
};

class TFormSzabvany : public CatalogueWindow {
  Q_OBJECT
 public:
  explicit TFormSzabvany(core::TDM& dm, QWidget* parent = nullptr)
      : CatalogueWindow(dm, CatalogueKind::Standards, parent) {}
};

class TFormJogszabaly : public CatalogueWindow {
  Q_OBJECT
 public:
  explicit TFormJogszabaly(core::TDM& dm, QWidget* parent = nullptr)
      : CatalogueWindow(dm, CatalogueKind::Legislation, parent) {}
};

// The pickers of the template editor: show the catalogue in picking mode and return the last
// choice of the run (the previous one when the user left with "Kilépés").
CatalogueEntry pickFromCatalogue(core::TDM& dm, CatalogueKind kind, QWidget* parent = nullptr);
// The same, but nothing when the user left with "Kilépés": a caller that writes the choice
// into a row writes nothing then.
std::optional<CatalogueEntry> chooseFromCatalogue(core::TDM& dm, CatalogueKind kind,
                                                  QWidget* parent = nullptr);

}  // namespace masterdata
