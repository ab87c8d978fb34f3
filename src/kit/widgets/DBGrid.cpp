#include "DBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QWheelEvent>

#include "kit/data/DbError.h"
#include "kit/ui/Messages.h"

namespace kit::ui {

using kit::data::Dataset;

namespace {

// The width a column title needs to be read whole: the header's own measure of the title, and
// the difference bold makes, since the title of the searched or sorted column is drawn bold.
int titleWidth(const QHeaderView& header, int section) {
  const QString title =
      header.model() ? header.model()->headerData(section, Qt::Horizontal).toString() : QString();
  if (title.isEmpty()) return 0;
  QFont bold = header.font();
  bold.setBold(true);
  const int boldExtra =
      QFontMetrics(bold).horizontalAdvance(title) - QFontMetrics(header.font()).horizontalAdvance(title);
  return std::max(0, header.sectionSizeHint(section)) + std::max(0, boldExtra);
}

// Keeps the columns of a grid at least as wide as their titles. The widths a window declares
// are minimums raised to the title's width; the last column, stretched over the rest of the
// list, stops stretching and keeps its title's width when the rest is narrower (the list then
// scrolls sideways), and stretches again when there is room. It measures again when the
// fonts or the style (the title colours) change.
class ColumnWidthFloor : public QObject {
 public:
  explicit ColumnWidthFloor(QTableView* grid) : QObject(grid), grid_(grid) {
    setObjectName(QStringLiteral("ColumnWidthFloor"));
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    // A new model, or the same one reset, gives the header sections of the default width.
    if (grid->model()) connect(grid->model(), &QAbstractItemModel::modelReset, this, [this] { apply(true); });
  }

  void setDeclared(const QList<int>& widths) {
    declared_ = widths;
    apply(true);
  }

  // Raises the columns narrower than their titles; `declared`: sets the declared widths first
  // (otherwise the widths the user dragged the columns to are kept).
  void apply(bool declared = false) {
    QHeaderView* header = grid_->horizontalHeader();
    if (!header || !header->model() || applying_) return;
    applying_ = true;
    stretchWanted_ = stretchWanted_ || header->stretchLastSection();
    const int last = lastShownSection(*header);
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i) || (i == last && stretchWanted_)) continue;
      const int wanted = declared && i < declared_.size() ? declared_[i] : header->sectionSize(i);
      header->resizeSection(i, std::max(wanted, titleWidth(*header, i)));
    }
    fitLast(*header, last);
    applying_ = false;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
        if (watched == grid_->viewport()) apply();
        break;
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::Show:
        if (watched == grid_) apply();
        break;
      default: break;
    }
    return false;
  }

 private:
  static int lastShownSection(const QHeaderView& header) {
    for (int v = header.count() - 1; v >= 0; --v)
      if (!header.isSectionHidden(header.logicalIndex(v))) return header.logicalIndex(v);
    return -1;
  }

  void fitLast(QHeaderView& header, int last) {
    if (!stretchWanted_ || last < 0) return;
    const int declared = last < declared_.size() ? declared_[last] : 0;
    const int floor = std::max(declared, titleWidth(header, last));
    const int room = grid_->viewport()->width() - header.sectionPosition(last);
    const bool stretch = room >= floor;
    if (header.stretchLastSection() != stretch) header.setStretchLastSection(stretch);
    if (!stretch) header.resizeSection(last, floor);
  }

  QPointer<QTableView> grid_;
  QList<int> declared_;
  bool stretchWanted_ = false;
  bool applying_ = false;
};

ColumnWidthFloor& widthFloor(QTableView* grid) {
  auto* floor =
      grid->findChild<ColumnWidthFloor*>(QStringLiteral("ColumnWidthFloor"), Qt::FindDirectChildrenOnly);
  return floor ? *floor : *new ColumnWidthFloor(grid);
}

}  // namespace

DBGrid::DBGrid(Dataset& dataset, QList<kit::data::DatasetModel::Column> columns, QWidget* parent)
    : QTableView(parent), dataset_(dataset) {
  model_ = new kit::data::DatasetModel(dataset, std::move(columns), this);
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setFixedWidth(14);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  widthFloor(this);  // no column narrower than its title, even without declared widths

  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (following_ || !current.isValid() || current.row() == dataset_.currentRow()) return;
            try {
              dataset_.moveTo(current.row());
            } catch (const kit::data::DbError& e) {
              showError(e);
              followDataset();  // back to the row being edited
            }
          });
  connect(&dataset_, &Dataset::currentRowChanged, this, [this] { followDataset(); });
  connect(&dataset_, &Dataset::reset, this, [this] { followDataset(); });
  connect(this, &QTableView::doubleClicked, this, [this] { emit rowActivated(); });
}

void DBGrid::followDataset() {
  following_ = true;
  const int row = dataset_.currentRow();
  if (row >= 0 && row < model_->rowCount() && currentIndex().row() == row &&
      selectionMode() == QAbstractItemView::ExtendedSelection) {
    // The grid moved the dataset itself: the rows chosen with Ctrl and Shift stay chosen.
    scrollTo(currentIndex());
  } else if (row >= 0 && row < model_->rowCount()) {
    const QModelIndex index = model_->index(row, std::max(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
  } else {
    selectionModel()->clearSelection();
  }
  following_ = false;
}

void DBGrid::setColumnWidths(const QList<int>& widths) {
  widthFloor(this).setDeclared(widths);
}

void DBGrid::setColors(const QColor& background, const QColor& title) {
  QString style;
  if (background.isValid())
    style += QStringLiteral("QTableView { background-color: %1; selection-background-color: #1f4e79; }")
                 .arg(background.name());
  if (title.isValid())
    style += QStringLiteral(
                 " QHeaderView::section { background-color: %1; padding: 3px; border: 1px solid #b0b0b0; }")
                 .arg(title.name());
  setStyleSheet(style);
}

void DBGrid::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  try {
    if (delta < 0)
      dataset_.next();
    else
      dataset_.prior();
  } catch (const kit::data::DbError& e) {
    showError(e);
  }
  event->accept();
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier) {
    if (text.size() == 1 && (text[0].unicode() > 64 || text[0].isDigit()) && text[0].isPrint()) {
      emit searchRequested(text);
      event->accept();
      return;
    }
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit rowActivated();
    event->accept();
    return;
  }
  // Keys of the window's commands go to the window.
  switch (event->key()) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_F2:
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F9: event->ignore(); return;
    default: QTableView::keyPressEvent(event);
  }
}

}  // namespace kit::ui
