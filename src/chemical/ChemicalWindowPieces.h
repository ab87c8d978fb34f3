#pragma once

#include <QFrame>
#include <QVariantHash>
#include <functional>
#include <vector>

#include "ChemicalRules.h"

class QListWidget;
class QPushButton;
class QWidget;

namespace kit::data {
class Dataset;
}
namespace kit::data {
class Connection;
}
namespace kit::forms {
class ListPanel;
class TFormSablon02;
}  // namespace kit::forms

// What the catalogue and the template windows share: the panels of hazard marks, the copy of a
// row, the phrase menus of the text fields.
namespace chemical {

// A panel of clickable hazard marks under its hint; Enter or a double click on an entry hands
// its text to `chosen`. The entry under the mouse is painted RGB(242, 176, 104).
class MarkPanel : public QFrame {
  Q_OBJECT
 public:
  MarkPanel(const QString& name, const QString& hint, const std::vector<MarkEntry>& entries,
            QWidget* parent = nullptr);
  QListWidget* list() const { return list_; }
  std::function<void(const QString& text)> chosen;

 private:
  QListWidget* list_ = nullptr;
};

// The commands of the catalogue and the template windows above their list: "Vegyianyag
// másolása", the two information buttons of the panels of marks (placed below the list, the
// symbols appended to veszely, the natures or classes to veszely_jelleg), and "Szerkesztő mező
// elrejtése" / "felfedése" for a user with u_kockazat. The window decides how its information
// buttons open their panels.
struct SheetCommands {
  QPushButton* copy = nullptr;
  QPushButton* symbols = nullptr;
  QPushButton* natures = nullptr;
  QPushButton* hideEditing = nullptr;
  QPushButton* showEditing = nullptr;
  MarkPanel* symbolPanel = nullptr;
  MarkPanel* naturePanel = nullptr;
};
struct MarkPanelSpec {
  QString caption;  // the information button's caption and the panel's name
  std::vector<MarkEntry> entries;
};
SheetCommands addSheetCommands(kit::forms::TFormSablon02& window, const MarkPanelSpec& symbols,
                               const MarkPanelSpec& natures);

// The statements of a scheme for one phrase field: the first (R; H and EUH) or the second
// (S; P and combined P). A failure is shown and gives none.
std::vector<Statement> statementsFor(kit::data::Connection& connection, PhraseScheme scheme, bool second);

// Appends a hazard mark to a column of the current row, put into editing first; a text that
// does not fit the column is cut, and the user is told (the field's caption names it).
bool appendMarkTo(kit::data::Dataset& dataset, const QString& column, const QString& caption,
                  const QString& entry);

// "Vegyianyag másolása": after "Végrehajtható a másolás?", a new row with every non-empty column
// of the current one except the key, the name with " - Duplikálva" (cut to the column, and said
// so), saved at once. False when nothing was copied.
bool duplicateCurrentRow(kit::forms::ListPanel& list);

// A right-click menu on a text control: the phrases, a separator and "Mindent töröl". A phrase
// is appended as a new last line, "Mindent töröl" empties the column (and `alsoEmptied`); the
// row is put into editing first.
void addPhraseMenu(QWidget* control, kit::data::Dataset& dataset, const PhraseMenu& menu);

// A right-click menu of official statements on a one-line field: the codes by kind in submenus;
// a chosen code is appended as a hazard mark is ("H225, ").
void addStatementMenu(QWidget* control, kit::data::Dataset& dataset, const QString& column,
                      const QString& caption, std::function<std::vector<Statement>()> statements);

}  // namespace chemical
