#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "EditPanel.h"
#include "kit/data/Dataset.h"

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kit::ui {
class DBGrid;
}

namespace kit::forms {

class PageSwitcher;
class PagingBar;

// One list of a window with everything that belongs to it: the paging bar, the search field,
// the grid, the edit fields, and its command bar (DBNavPanel, placed by the window). The
// window templates are made of one or more of these.
class ListPanel : public QWidget {
  Q_OBJECT

 public:
  // The commands a command bar may offer.
  enum class Command { New, Post, Delete, Cancel, Print, Help, Refresh, Other };
  struct Button {
    Command command;
    QString caption;  // "Új tétel <Insert>"
    const char* name;
  };
  struct GridColumn {
    QString column;
    QString title;
    int width = 0;
  };
  struct Options {
    bool paged = true;
    std::vector<Button> buttons = standardButtons();
    int fieldColumns = 1;  // the edit fields side by side in that many columns
    // The deletion question before a row is deleted; a list of small detail rows that are
    // deleted at once (the jobs of an employee) goes without it.
    bool askBeforeDelete = true;
    // The search text is a person's or company's name: trimmed, capitalised and searched as a
    // case-sensitive prefix. Otherwise (codes, titles) it is searched as typed, as a prefix
    // in any letter case.
    bool searchNames = true;
  };
  // A column the search field may search, with the caption of the field while it does
  // ("Keresés számra:").
  struct SearchColumn {
    QString column;
    QString caption;
  };
  // "Új tétel <Insert>", "Rögzítés <F2>", "Törlés <Delete>", "Visszavonás <Esc>",
  // "Nyomtatás <F5>", help, "Tábla frissítése".
  static std::vector<Button> standardButtons();

  ListPanel(std::unique_ptr<kit::data::Dataset> query, const std::vector<GridColumn>& columns,
            const std::vector<FieldSpec>& fields, const QString& searchColumn, Options options,
            QWidget* navParent, QWidget* parent = nullptr);
  ~ListPanel() override;

  kit::data::Dataset& query() const { return *query_; }

  kit::ui::DBGrid* DBGrid = nullptr;
  QFrame* PanelFind = nullptr;
  QLabel* LabelFind = nullptr;  // "Keresés:", or the caption of the column searched
  QLineEdit* EditFind = nullptr;
  PagingBar* Panel_SzuresSav = nullptr;  // nullptr when the list is not paged
  EditPanel* PanelAlap = nullptr;
  QWidget* DBNavPanel = nullptr;
  QVBoxLayout* contentLayout() const { return layout_; }

  // More fields of the same row than one panel holds, on pages switched by their buttons (and by
  // the key the window passes on): the first call puts the constructor's fields on the first
  // page, captioned `firstCaption`, and every call adds a page. A page is a column of widgets:
  // the window may add its own below the fields (fieldPage(i)->layout()). The required-field
  // check before saving covers every page.
  EditPanel* addFieldPage(const QString& firstCaption, const QString& caption,
                          const std::vector<FieldSpec>& fields, int columns = 1);
  // One more panel of fields of the same row, for the window to place (a second group on a
  // page); painted and checked before saving like the others.
  EditPanel* addFieldPanel(QWidget* parent, const std::vector<FieldSpec>& fields, int columns = 1);
  PageSwitcher* FieldPages = nullptr;  // nullptr until a page is added
  QWidget* fieldPage(int index) const;
  // The fields of every page, the constructor's first.
  const std::vector<EditPanel*>& fieldPanels() const { return fieldPanels_; }
  // The button of a command, or nullptr.
  QPushButton* button(Command command) const;
  // Adds a button of the window's own to the command bar.
  QPushButton* addButton(const QString& caption, const char* name);

  // What each command does beyond the convention; set by the window.
  std::function<void()> onPrint;
  // Unset, "Súgó" opens the help window on the description of the program.
  std::function<void()> onHelp;
  // Runs after a successful save or delete (counts, renumbering, dependent lists).
  std::function<void()> afterChange;
  // Runs last after a successful save; `inserted` tells a new row from a changed one.
  std::function<void(bool inserted)> afterSave;
  // Runs after an edit was undone by the command or the Esc key.
  std::function<void()> afterCancel;
  // Whether another list of the window is being edited: the commands that would leave or
  // replace this list's row are refused then too.
  std::function<bool()> busyElsewhere;
  // Checked before the deletion question: false (after telling the user) keeps the row.
  std::function<bool(kit::data::Dataset&)> mayRemove;
  // Checked before a new row is started: false (after telling the user) starts none, as a
  // detail list does while it has no master row.
  std::function<bool(kit::data::Dataset&)> mayAdd;
  // Saves the row being edited, inside the save's transaction; by default the row alone. A
  // master whose dependent rows follow it replaces it, so that both are saved or neither.
  std::function<void(kit::data::Dataset&)> postRow;
  // Deletes the current row; by default the row alone. A master whose details go with it
  // replaces it (in one transaction).
  std::function<void(kit::data::Dataset&)> removeRow;

  void commandNew();
  // Enter on a row: starts editing the current row and puts the focus on its first field;
  // false when there is no row, it is edited already, or the edit was refused (and said why).
  bool editCurrentRow();
  bool commandPost();
  void commandDelete();
  void commandCancel();
  void commandRefresh();
  void commandPrint();
  // Opens the list from page 1 with the process's paging state.
  void openList();
  // True (after telling the user) when the list, or another list of the window, is being
  // edited.
  bool refuseIfEditing();
  void openSearch(const QString& firstCharacter);
  void closeSearch();
  void applyColors();

  // Lets the user choose the column the search field searches by clicking its title in the
  // grid; the first one is searched at first. The title of the column searched is drawn bold
  // and the search field takes its caption.
  void setSearchColumns(const std::vector<SearchColumn>& columns);
  // Makes one of them the column searched (as a click on its title does).
  void setSearchColumn(const QString& column);
  const QString& searchColumn() const { return searchColumn_; }

  // A column whose title, clicked, reloads the list from its first page in the column's order
  // (refused during an edit). The title of the order is drawn bold.
  struct SortColumn {
    QString column;
    QString orderBy;  // "order by szam"
  };
  // The first one is the order at first.
  void setSortColumns(const std::vector<SortColumn>& columns);
  // Reloads the list in a sort column's order (as a click on its title does); false when
  // refused.
  bool sortBy(const QString& column);
  const QString& sortColumn() const { return sortColumn_; }

  // The list shows the rows of the current user's working context: applyWorkingContext() puts
  // the partner and site keys into the query's parameters `partnerParam` and `siteParam`, and a
  // new row takes them from there into `partnerColumn` and `siteColumn` (not stamped when
  // empty). The templates apply it each time they are shown, before their beforeShowing().
  void bindToWorkingContext(const QString& partnerParam, const QString& siteParam,
                            const QString& partnerColumn = {}, const QString& siteColumn = {});
  bool boundToWorkingContext() const { return !contextParams_.first.isEmpty(); }
  // Reads the working context into the bound parameters; nothing for an unbound list. A failure
  // to read it is shown and leaves both keys null (the list shows no rows).
  void applyWorkingContext();

  // Several rows may be selected (with Ctrl and Shift) for a command on all of them.
  void setMultiSelect(bool on);
  // The keys of the selected rows, in the order of the list.
  QVariantList selectedKeys() const;

  // The keyboard conventions for a key pressed anywhere in the panel's window while this
  // list is the active one. Returns what happened.
  enum class KeyResult { NotHandled, Handled, CloseWindow, FocusNext };
  KeyResult handleKey(QKeyEvent* event);
  // What FocusNext does in `window`, given its focusNextChild: the focus goes on to the next
  // control that takes typing. A field that only shows a value is passed over by Enter, as it
  // is by the first control of an edit (Tab still stops at it, to read and copy it).
  static void focusNextField(QWidget* window, const std::function<bool()>& focusNextChild);

 private:
  void followState();
  void search(const QString& text);
  void markSearchColumn();
  void markTitle(const QString& column);

  std::unique_ptr<kit::data::Dataset> query_;
  std::vector<EditPanel*> fieldPanels_;
  QString searchColumn_;
  std::vector<SearchColumn> searchColumns_;
  std::vector<SortColumn> sortColumns_;
  QString sortColumn_;
  QStringList gridFields_;
  bool askBeforeDelete_ = true;
  bool searchNames_ = true;
  QVBoxLayout* layout_ = nullptr;
  QHBoxLayout* navLayout_ = nullptr;
  std::vector<std::pair<Command, QPushButton*>> buttons_;
  bool searching_ = false;
  std::pair<QString, QString> contextParams_;  // partner, site
};

}  // namespace kit::forms
