/*
 * Assembles one list of a window around a dataset it takes over: an optional paging bar, a hidden
 * search strip, a grid whose column titles choose the search or sort column, the edit panels, and
 * a command bar whose buttons call the command methods. The dataset's stateChanged signal drives
 * followState, which enables or disables buttons by whether a row is being edited. Commands that
 * would leave the current row go through refuseIfEditing first. Their database work runs inside
 * kit::ui::runCommand, which returns false on failure. handleKey maps the window's keys onto the
 * same commands.
 */
#include "ListPanel.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "PageSwitcher.h"
#include "PagingBar.h"
#include "TFormSablon02.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/text/TextHelpers.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/Help.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"

namespace kit::forms {

using kit::data::Dataset;

namespace {

// Closes the search field when it loses the focus.
class CloseOnFocusOut : public QObject {
 public:
  CloseOnFocusOut(QObject* parent, std::function<void()> close) : QObject(parent), close_(std::move(close)) {}
  // Returns false so the focus-out still reaches the line edit; closing here is what ends the
  // search when the user clicks elsewhere.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) close_();
    return false;
  }

 private:
  std::function<void()> close_;
};

// The grid's column titles, the title of the column searched drawn bold.
class SearchColumnHeader : public QHeaderView {
 public:
  explicit SearchColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  // The value -1, as QStringList::indexOf gives for a column not in the grid, marks no title; the
  // viewport update repaints the titles at once.
  void setMarked(int section) {
    marked_ = section;
    viewport()->update();
  }
  int marked() const { return marked_; }

 protected:
  // The bold font is set only around the base painting, and save/restore hands the next section
  // the painter as it was.
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    painter->save();
    QFont f = font();
    f.setBold(section == marked_);
    painter->setFont(f);
    QHeaderView::paintSection(painter, rect, section);
    painter->restore();
  }

 private:
  int marked_ = -1;
};

}  // namespace

std::vector<ListPanel::Button> ListPanel::standardButtons() {
  // The order of this list is the order of the buttons on the bar, since addButton puts each one
  // after those added before it.
  return {{Command::New, QStringLiteral("Új tétel <Insert>"), "ButtonNew"},
          {Command::Post, QStringLiteral("Rögzítés <F2>"), "ButtonPost"},
          {Command::Delete, QStringLiteral("Törlés <Delete>"), "ButtonDelete"},
          {Command::Cancel, QStringLiteral("Visszavonás <Esc>"), "ButtonCancel"},
          {Command::Print, QStringLiteral("Nyomtatás <F5>"), "ButtonPrint"},
          {Command::Help, QStringLiteral("Súgó"), "ButtonHelp"},
          {Command::Refresh, QStringLiteral("Tábla frissítése"), "ButtonRefresh"}};
}

ListPanel::ListPanel(std::unique_ptr<Dataset> query, const std::vector<GridColumn>& columns,
                     const std::vector<FieldSpec>& fields, const QString& searchColumn, Options options,
                     QWidget* navParent, QWidget* parent)
    : QWidget(parent),
      query_(std::move(query)),
      searchColumn_(searchColumn),
      askBeforeDelete_(options.askBeforeDelete),
      searchNames_(options.searchNames) {
  query_->setParent(this);
  // Every save of this list passes the row to the form environment's auditStamp before it is
  // posted.
  query_->beforePost.add([](Dataset& d) { kit::ui::formEnvironment().auditStamp(d); });
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(4);

  // Without paging, Panel_SzuresSav stays null, and every later use checks it first.
  if (options.paged) {
    Panel_SzuresSav = new PagingBar(*query_, this);
    // The bar may reload the query only when refuseIfEditing allows it, so a page change never
    // drops a pending edit; a refusal also tells the user why.
    Panel_SzuresSav->mayReopen = [this] { return !refuseIfEditing(); };
    layout_->addWidget(Panel_SzuresSav);
  }

  PanelFind = new QFrame(this);
  PanelFind->setObjectName(QStringLiteral("PanelFind"));
  PanelFind->setFrameShape(QFrame::StyledPanel);
  auto* find = new QHBoxLayout(PanelFind);
  find->setContentsMargins(6, 2, 6, 2);
  LabelFind = new QLabel(QStringLiteral("Keresés:"), PanelFind);
  EditFind = new QLineEdit(PanelFind);
  EditFind->setObjectName(QStringLiteral("EditFind"));
  EditFind->setAccessibleName(QStringLiteral("Keresés"));
  LabelFind->setBuddy(EditFind);
  auto* closeFind = new QPushButton(QStringLiteral("Kereső ablak bezárása"), PanelFind);
  closeFind->setAutoDefault(false);
  closeFind->setFocusPolicy(Qt::NoFocus);
  find->addWidget(LabelFind);
  find->addWidget(EditFind, 1);
  find->addWidget(closeFind);
  // The strip stays hidden until the grid's searchRequested signal opens it through openSearch.
  PanelFind->hide();
  layout_->addWidget(PanelFind);
  connect(closeFind, &QPushButton::clicked, this, [this] { closeSearch(); });
  // textEdited fires only for the user's typing, not for setText, so search rewriting the field
  // does not call search again; openSearch calls it explicitly for the same reason.
  connect(EditFind, &QLineEdit::textEdited, this, [this](const QString& text) { search(text); });
  // The filter is a child of EditFind, so it is deleted together with the field.
  EditFind->installEventFilter(new CloseOnFocusOut(EditFind, [this] { closeSearch(); }));

  QList<kit::data::DatasetModel::Column> gridColumns;
  QList<int> widths;
  for (const GridColumn& c : columns) {
    gridColumns.append({c.column, c.title});
    widths.append(c.width);
    // gridFields_ keeps the columns in grid order, so a header section number is an index into it.
    gridFields_.append(c.column);
  }
  DBGrid = new kit::ui::DBGrid(*query_, gridColumns, this);
  DBGrid->setObjectName(QStringLiteral("DBGrid"));
  // This header replaces the grid's own so that a title can be drawn bold; markTitle relies on it
  // by casting the grid's header back to this class.
  auto* header = new SearchColumnHeader(DBGrid);
  header->setHighlightSections(false);
  header->setStretchLastSection(true);
  header->setSectionsClickable(true);
  DBGrid->setHorizontalHeader(header);
  DBGrid->setColumnWidths(widths);
  // A click on a title sorts when sort columns are set and otherwise changes the searched column;
  // a column in neither list is ignored by both calls.
  connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
    const QString column = gridFields_.value(section);
    if (!sortColumns_.empty())
      sortBy(column);
    else
      setSearchColumn(column);
  });
  layout_->addWidget(DBGrid, 1);
  connect(DBGrid, &kit::ui::DBGrid::searchRequested, this, [this](const QString& c) { openSearch(c); });

  // The constructor's panel is always made and is first in fieldPanels_; with no fields it is
  // hidden until addFieldPage shows it on the first page.
  PanelAlap = new EditPanel(*query_, fields, this, options.fieldColumns);
  PanelAlap->setVisible(!fields.empty());
  layout_->addWidget(PanelAlap);
  fieldPanels_.push_back(PanelAlap);

  // With navParent, the bar belongs to the window, which places it; otherwise it goes at the
  // bottom of this panel.
  DBNavPanel = new QWidget(navParent ? navParent : this);
  DBNavPanel->setObjectName(QStringLiteral("DBNavPanel"));
  navLayout_ = new QHBoxLayout(DBNavPanel);
  navLayout_->setContentsMargins(8, 6, 8, 6);
  navLayout_->addStretch(1);
  navLayout_->addStretch(1);  // the commands go between the two, centred
  if (!navParent) layout_->addWidget(DBNavPanel);
  // Each button is kept with its command in buttons_, which button() and followState search;
  // Command::Other buttons get no connection here.
  for (const Button& b : options.buttons) {
    QPushButton* button = addButton(b.caption, b.name);
    buttons_.emplace_back(b.command, button);
    switch (b.command) {
      case Command::New: connect(button, &QPushButton::clicked, this, [this] { commandNew(); }); break;
      case Command::Post: connect(button, &QPushButton::clicked, this, [this] { commandPost(); }); break;
      case Command::Delete: connect(button, &QPushButton::clicked, this, [this] { commandDelete(); }); break;
      case Command::Cancel: connect(button, &QPushButton::clicked, this, [this] { commandCancel(); }); break;
      case Command::Print: connect(button, &QPushButton::clicked, this, [this] { commandPrint(); }); break;
      case Command::Refresh:
        connect(button, &QPushButton::clicked, this, [this] { commandRefresh(); });
        break;
      case Command::Help:
        connect(button, &QPushButton::clicked, this, [this] {
          // Without onHelp, the button falls back to the help topic of the program.
          if (onHelp)
            onHelp();
          else
            kit::ui::openHelp(kit::ui::kProgramHelpTopic);
        });
        break;
      case Command::Other: break;
    }
  }
  connect(query_.get(), &Dataset::stateChanged, this, [this] { followState(); });
  // Called once now, so the buttons already match the state the dataset starts in.
  followState();
}

ListPanel::~ListPanel() = default;

QPushButton* ListPanel::addButton(const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, DBNavPanel);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::NoFocus);
  // count() - 1 is the place before the trailing stretch, so each button lands to the right of the
  // previous ones and the group stays between the two stretches.
  navLayout_->insertWidget(navLayout_->count() - 1, button);
  return button;
}

QPushButton* ListPanel::button(Command command) const {
  // The first button of the command wins; a null result also makes handleKey swallow that
  // command's key without acting.
  for (const auto& [c, b] : buttons_)
    if (c == command) return b;
  return nullptr;
}

namespace {

// A page of fields: the panel at the top, room for the window's own widgets below it.
QWidget* fieldPageOf(EditPanel* panel) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  layout->addStretch(1);
  return page;
}

}  // namespace

EditPanel* ListPanel::addFieldPage(const QString& firstCaption, const QString& caption,
                                   const std::vector<FieldSpec>& fields, int columns) {
  // The switcher is created on the first call and inserted where PanelAlap sits in the layout;
  // fieldPageOf then moves PanelAlap into the first page's layout.
  if (!FieldPages) {
    FieldPages = new PageSwitcher(this);
    FieldPages->setObjectName(QStringLiteral("FieldPages"));
    layout_->insertWidget(layout_->indexOf(PanelAlap), FieldPages);
    // Shown explicitly, because the constructor hid it when it had no fields.
    PanelAlap->show();
    FieldPages->addPage(firstCaption, fieldPageOf(PanelAlap));
  }
  // The panel is created without a parent; fieldPageOf's layout gives it its page as parent.
  auto* panel = new EditPanel(*query_, fields, nullptr, columns);
  fieldPanels_.push_back(panel);
  FieldPages->addPage(caption, fieldPageOf(panel));
  return panel;
}

EditPanel* ListPanel::addFieldPanel(QWidget* parent, const std::vector<FieldSpec>& fields, int columns) {
  auto* panel = new EditPanel(*query_, fields, parent, columns);
  fieldPanels_.push_back(panel);
  return panel;
}

QWidget* ListPanel::fieldPage(int index) const {
  return FieldPages ? FieldPages->page(index) : nullptr;
}

void ListPanel::applyColors() {
  const kit::ui::FormColors colors = kit::ui::formEnvironment().colors();
  for (EditPanel* panel : fieldPanels_) kit::ui::paintBackground(panel, colors.panel);
  kit::ui::paintBackground(Panel_SzuresSav, colors.panel);
  kit::ui::paintBackground(DBNavPanel, colors.dbNav);
  DBGrid->setColors(colors.grid, colors.gridTitle);
}

void ListPanel::openList() {
  closeSearch();
  if (Panel_SzuresSav) Panel_SzuresSav->resetForShowing();
  kit::ui::runCommand([this] {
    query_->open();
    query_->first();
  });
}

void ListPanel::bindToWorkingContext(const QString& partnerParam, const QString& siteParam,
                                     const QString& partnerColumn, const QString& siteColumn) {
  // contextParams_ is set even when no columns are given, so the list counts as bound and its
  // parameters are filled; only the stamping of new rows is skipped.
  contextParams_ = {partnerParam, siteParam};
  if (partnerColumn.isEmpty() && siteColumn.isEmpty()) return;
  // The values are read from the parameters when each row is created, so a new row gets the keys
  // that applyWorkingContext last set, not those present at binding time.
  query_->onNewRecord.add([partnerParam, siteParam, partnerColumn, siteColumn](Dataset& d) {
    if (!partnerColumn.isEmpty()) d.setValue(partnerColumn, d.param(partnerParam));
    if (!siteColumn.isEmpty()) d.setValue(siteColumn, d.param(siteParam));
  });
}

void ListPanel::applyWorkingContext() {
  if (!boundToWorkingContext()) return;
  kit::ui::WorkingContextKeys keys;
  // If reading fails, keys keeps its default values, and those are written into both parameters.
  kit::ui::runCommand([&keys] { keys = kit::ui::formEnvironment().workingContext(); });
  query_->setParam(contextParams_.first, keys.partner);
  query_->setParam(contextParams_.second, keys.site);
}

void ListPanel::followState() {
  const bool editing = query_->isEditing();
  // New, Delete, Print and Refresh would leave or replace the edited row, so they are disabled
  // during an edit. Post is enabled only then. Cancel, Help and Other buttons are never touched
  // here.
  for (const auto& [command, button] : buttons_) {
    if (command == Command::Post) button->setEnabled(editing);
    if (command == Command::New || command == Command::Delete || command == Command::Print ||
        command == Command::Refresh)
      button->setEnabled(!editing);
  }
}

// ---------------------------------------------------------------- commands

bool ListPanel::refuseIfEditing() {
  // Refused when this query is editing, or when busyElsewhere is set and returns true; in every
  // other case nothing is shown and false is returned.
  if (!query_->isEditing() && !(busyElsewhere && busyElsewhere())) return false;
  kit::ui::refusePendingEdit();
  return true;
}

void ListPanel::commandNew() {
  if (refuseIfEditing()) return;
  bool added = false;
  // added is set only after append succeeds, so a refusal by mayAdd or an error from append leaves
  // the focus where it was; mayAdd runs inside the command, so its own errors are shown too.
  if (!kit::ui::runCommand([&] {
        if (mayAdd && !mayAdd(*query_)) return;
        query_->append();
        added = true;
      }) ||
      !added)
    return;
  // firstControl may be null, as for a panel without fields; then the focus stays put.
  if (QWidget* first = PanelAlap->firstControl()) first->setFocus();
}

bool ListPanel::editCurrentRow() {
  // Nothing happens on an empty list or during an edit that is already running.
  if (query_->isEmpty() || query_->isEditing()) return false;
  // An Abort: the window refused the edit and said why.
  if (!kit::ui::runCommand([this] { query_->edit(); })) return false;
  if (QWidget* first = PanelAlap->firstControl()) first->setFocus();
  return true;
}

bool ListPanel::commandPost() {
  if (!query_->isEditing()) return true;
  // The panels are checked in order, and the first that fails stops the save before anything is
  // written.
  for (EditPanel* panel : fieldPanels_) {
    if (panel->checkRequired()) continue;
    // The page of the field the check put the focus on comes to the front.
    if (FieldPages)
      for (int i = 0; i < FieldPages->pageCount(); ++i)
        if (FieldPages->page(i)->isAncestorOf(panel)) FieldPages->setCurrentPage(i);
    return false;
  }
  // Read before the post, because once the row is saved the state is no longer Insert.
  const bool inserting = query_->state() == Dataset::State::Insert;
  // In a transaction even for a row alone: a transaction that fails returns the row to
  // editing with what was typed, and a commit left unanswered by a broken connection is
  // settled once the server is back (see Dataset::post). On an error the row stays in editing
  // with everything typed.
  const bool saved = postRow ? kit::ui::runCommand([this] {
    kit::data::Transaction transaction(query_->connection());
    postRow(*query_);
    transaction.commit();
  })
                             : kit::ui::saveRow(*query_);
  if (!saved) return false;
  // A database error from the recount is swallowed: the row is already saved, so the save still
  // counts as successful and the callbacks below run.
  try {
    if (Panel_SzuresSav) Panel_SzuresSav->recount();
  } catch (const kit::data::DbError&) {
  }
  // The order is fixed: afterChange, then the focus back to the grid, then afterSave last.
  if (afterChange) afterChange();
  DBGrid->setFocus();
  if (afterSave) afterSave(inserting);
  return true;
}

void ListPanel::commandDelete() {
  if (refuseIfEditing() || query_->isEmpty()) return;
  bool mayGo = true;
  // mayRemove runs inside the command; an error thrown by it keeps the row just as a false return
  // does.
  if (!kit::ui::runCommand([&] { mayGo = !mayRemove || mayRemove(*query_); }) || !mayGo) return;
  if (askBeforeDelete_ && !kit::ui::confirmDelete()) return;
  // An Abort: the window refused the delete and told the user why.
  kit::ui::runCommand([this] {
    if (removeRow)
      removeRow(*query_);
    else
      query_->remove();
    if (Panel_SzuresSav) Panel_SzuresSav->recount();
    if (afterChange) afterChange();
  });
}

void ListPanel::commandCancel() {
  // Read before cancel, so afterCancel runs only when an edit was really undone.
  const bool editing = query_->isEditing();
  query_->cancel();
  DBGrid->setFocus();
  if (editing && afterCancel) afterCancel();
}

void ListPanel::commandRefresh() {
  if (refuseIfEditing()) return;
  kit::ui::runCommand([this] { query_->refresh(); });
}

// ---------------------------------------------------------------- search

void ListPanel::openSearch(const QString& firstCharacter) {
  PanelFind->show();
  EditFind->setFocus();
  EditFind->setText(firstCharacter);
  EditFind->setCursorPosition(EditFind->text().size());
  search(EditFind->text());
}

void ListPanel::closeSearch() {
  // Does nothing while search is rewriting the field's text (searching_), or when the strip is
  // missing or already hidden.
  if (!PanelFind || PanelFind->isHidden() || searching_) return;
  PanelFind->hide();
  if (DBGrid) DBGrid->setFocus();
}

void ListPanel::setSearchColumns(const std::vector<SearchColumn>& columns) {
  searchColumns_ = columns;
  // An empty list leaves the current search column and caption as they are.
  if (!columns.empty()) setSearchColumn(columns.front().column);
}

void ListPanel::setSearchColumn(const QString& column) {
  for (const SearchColumn& c : searchColumns_) {
    // Columns are matched in any letter case, but searchColumn_ takes its spelling from the list.
    // A column that is not listed changes nothing.
    if (c.column.compare(column, Qt::CaseInsensitive) != 0) continue;
    searchColumn_ = c.column;
    LabelFind->setText(c.caption);
    EditFind->setAccessibleName(captionName(c.caption));
    markSearchColumn();
    // An open search is repeated on the new column with the text already typed.
    if (!PanelFind->isHidden()) search(EditFind->text());
    return;
  }
}

void ListPanel::markSearchColumn() {
  markTitle(searchColumn_);
}

void ListPanel::markTitle(const QString& column) {
  auto* header = static_cast<SearchColumnHeader*>(DBGrid->horizontalHeader());
  // indexOf returns -1 for a column not shown in the grid, which marks no title.
  header->setMarked(int(gridFields_.indexOf(column)));
}

void ListPanel::setSortColumns(const std::vector<SortColumn>& columns) {
  sortColumns_ = columns;
  if (columns.empty()) return;
  sortColumn_ = columns.front().column;
  markTitle(sortColumn_);
}

bool ListPanel::sortBy(const QString& column) {
  const auto found = std::find_if(sortColumns_.begin(), sortColumns_.end(), [&](const SortColumn& c) {
    return c.column.compare(column, Qt::CaseInsensitive) == 0;
  });
  // The column is matched first, so a click on a title that is not a sort column is refused
  // without asking refuseIfEditing.
  if (found == sortColumns_.end() || refuseIfEditing()) return false;
  // The order clause is a line of its own; the page clause stays after it.
  QStringList& lines = query_->sqlLines();
  qsizetype at = -1;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].trimmed().startsWith(QLatin1String("order by"), Qt::CaseInsensitive)) at = i;
  if (at >= 0) {
    lines[at] = found->orderBy;
  } else {
    qsizetype limit = lines.size();
    while (limit > 0 && (lines[limit - 1].startsWith(QLatin1String("  LIMIT")) || lines[limit - 1].isEmpty()))
      --limit;
    lines.insert(limit, found->orderBy);
  }
  sortColumn_ = found->column;
  markTitle(sortColumn_);
  // openList closes the search, resets the paging bar and reopens the query on its first row.
  openList();
  return true;
}

void ListPanel::setMultiSelect(bool on) {
  DBGrid->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  // Back in single selection, the grid reselects the dataset's current row so the two agree.
  if (!on && query_->currentRow() >= 0) DBGrid->selectRow(query_->currentRow());
}

QVariantList ListPanel::selectedKeys() const {
  QList<int> rows;
  for (const QModelIndex& index : DBGrid->selectionModel()->selectedRows()) rows.append(index.row());
  // selectedRows promises no order, so the rows are sorted to give the keys in list order.
  std::sort(rows.begin(), rows.end());
  const int key = query_->fieldIndex(query_->keyField());
  QVariantList keys;
  // A row at or beyond recordCount is skipped; if the key field is not in the query, the result is
  // empty.
  for (int row : rows)
    if (key >= 0 && row < query_->recordCount()) keys.append(query_->valueAt(row, key));
  return keys;
}

void ListPanel::search(const QString& text) {
  if (!searchNames_) {
    // A code or a title is searched as it is typed.
    if (text.isEmpty() || query_->isEditing()) return;
    try {
      query_->locate(searchColumn_, text, {.caseInsensitive = true, .partialKey = true});
    } catch (const kit::data::DbError&) {
    }
    return;
  }
  // The field shows the name with capital initials; a blank at its end stays, so that the
  // next word can be typed, while the search itself uses the trimmed name.
  const QString name = kit::text::trimmedCapitalisedWords(text);
  // The trailing blank is kept only when there is a name: "kovács " keeps its blank after the
  // name, while "   " becomes empty, so the search is skipped.
  const QString shown = text.endsWith(QLatin1Char(' ')) && !name.isEmpty() ? name + QLatin1Char(' ') : name;
  if (shown != text) {
    // searching_ stops closeSearch from acting while setText replaces the field's text.
    searching_ = true;
    EditFind->setText(shown);
    EditFind->setCursorPosition(shown.size());
    searching_ = false;
  }
  if (name.isEmpty() || query_->isEditing()) return;
  try {
    // Case-sensitive, unlike the code search, because the field now holds the capitalised form.
    query_->locate(searchColumn_, name, {.partialKey = true});
  } catch (const kit::data::DbError&) {
  }
}

void ListPanel::commandPrint() {
  // Nothing is printed over a pending edit or from an empty list.
  if (refuseIfEditing() || query_->isEmpty()) return;
  if (onPrint) onPrint();
}

// ---------------------------------------------------------------- keyboard

void ListPanel::focusNextField(QWidget* window, const std::function<bool()>& focusNextChild) {
  const QWidget* start = window->focusWidget();
  // Bounded: a window whose every field is read-only comes back round to where it started.
  for (int step = 0; step < 200; ++step) {
    if (!focusNextChild()) return;
    const QWidget* now = window->focusWidget();
    if (!now || now == start || !kit::ui::isReadOnlyControl(now)) return;
  }
}

ListPanel::KeyResult ListPanel::handleKey(QKeyEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  const bool inList = focus == DBGrid;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter stays with a multi-line text (for a new line) and with the grid, where the window
      // decides what it does; in any other field it asks the window to move to the next field.
      if (qobject_cast<QPlainTextEdit*>(focus) || inList) return KeyResult::NotHandled;
      return KeyResult::FocusNext;
    case Qt::Key_Insert:
      // Insert and Delete act only from the grid, and only when the bar has that button; either
      // way they are reported Handled, so the key goes no further.
      if (inList && button(Command::New)) commandNew();
      return KeyResult::Handled;
    case Qt::Key_F2:
      if (button(Command::Post)) commandPost();
      return KeyResult::Handled;
    case Qt::Key_Delete:
      if (inList && button(Command::Delete)) commandDelete();
      return KeyResult::Handled;
    case Qt::Key_F5:
      if (button(Command::Print)) commandPrint();
      return KeyResult::Handled;
    case Qt::Key_Escape:
      // Esc works in steps. In the search field it closes the search; in another field it returns
      // to the grid; in the grid during an edit it cancels the edit; in an idle grid it closes the
      // window. From a field being edited, the first press goes to the grid, the second cancels
      // and the third closes.
      if (focus == EditFind) {
        closeSearch();
      } else if (!inList) {
        DBGrid->setFocus();
      } else if (query_->isEditing()) {
        commandCancel();  // undo the edit first; nothing typed is lost by closing
      } else {
        return KeyResult::CloseWindow;
      }
      return KeyResult::Handled;
    default: return KeyResult::NotHandled;
  }
}

}  // namespace kit::forms
