/*
 * Shows the staged employee rows in a read-only grid where several rows can be selected, and
 * copies the selected rows into the working site. Selecting and clearing rows is wired straight to
 * the grid's own slots. Copying reads the selection through selectedRows(), sorted into grid
 * order. It then calls copyStagedEmployees inside runCommand with the stored partner, site and
 * user and the current time. After a successful copy the count inserted is added to copied_ and
 * the selection is cleared. showEvent applies the colours of the installed form environment.
 */
#include "TFormDolgozo_Excel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "kit/data/DbError.h"
#include "kit/sys/Clock.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"

namespace masterdata {

// The rows are moved into a model that the dialog owns as its Qt parent; connection_ is only a
// reference, so the Connection must outlive the dialog. Partner, site and user are kept for every
// copy.
TFormDolgozo_Excel::TFormDolgozo_Excel(kit::data::Connection& connection, QList<StagedEmployee> rows,
                                       const QVariant& partner, const QVariant& site, const QString& user,
                                       QWidget* parent)
    : QDialog(parent), connection_(connection), partner_(partner), site_(site), user_(user) {
  setObjectName(QStringLiteral("TFormDolgozo_Excel"));
  setWindowTitle(QStringLiteral("Dolgozók Excel táblából importálása"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(795, 498);
  resize(1100, 640);

  auto* layout = new QVBoxLayout(this);
  model_ = new StagedEmployeesModel(std::move(rows), this);
  DBGrid = new QTableView(this);
  DBGrid->setObjectName(QStringLiteral("DBGrid"));
  DBGrid->setAccessibleName(windowTitle());
  DBGrid->setModel(model_);
  // Several rows are chosen as in a list of files: a click chooses one, Ctrl adds, Shift spans.
  DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid->verticalHeader()->hide();
  // Row height is the font height plus 6 pixels of padding.
  DBGrid->verticalHeader()->setDefaultSectionSize(DBGrid->fontMetrics().height() + 6);
  DBGrid->horizontalHeader()->setHighlightSections(false);
  // Columns are sized once, to the rows present at construction.
  DBGrid->resizeColumnsToContents();
  layout->addWidget(DBGrid, 1);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("DBNavPanel"));
  auto* buttons = new QHBoxLayout(bar);
  buttons->addStretch(1);
  // Buttons are neither auto-default nor focusable, so focus stays on the grid and Enter is not
  // taken by a button.
  const auto button = [&](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, bar);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
    return b;
  };
  ButtonSelectAll = button(QStringLiteral("Mind kijelöl"), "ButtonSelectAll");
  ButtonSelectNone = button(QStringLiteral("Kijelölés visszavonása"), "ButtonSelectNone");
  ButtonCopy = button(QStringLiteral("Kijelölt tételek másolása"), "ButtonCopy");
  ButtonClose = button(QStringLiteral("Bezárás <Esc>"), "ButtonClose");
  buttons->addStretch(1);
  layout->addWidget(bar);

  connect(ButtonSelectAll, &QPushButton::clicked, DBGrid, &QTableView::selectAll);
  connect(ButtonSelectNone, &QPushButton::clicked, DBGrid, &QTableView::clearSelection);
  connect(ButtonCopy, &QPushButton::clicked, this, [this] { copySelected(); });
  // Close rejects like Esc, so exec() returns Rejected whether or not anything was copied;
  // copied() tells the caller how many rows went in.
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

QList<StagedEmployee> TFormDolgozo_Excel::selectedRows() const {
  QModelIndexList chosen = DBGrid->selectionModel()->selectedRows();
  // The selection model returns rows in the order they were selected, so they are sorted by row.
  // Selecting row 5 and then Ctrl-clicking row 2 yields rows 2, 5.
  std::sort(chosen.begin(), chosen.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QList<StagedEmployee> rows;
  // Grid rows map one to one onto the model's rows, since the grid shows model_ directly.
  for (const QModelIndex& index : chosen) rows << model_->rows().at(index.row());
  return rows;
}

int TFormDolgozo_Excel::copySelected() {
  const QList<StagedEmployee> rows = selectedRows();
  // With no selection nothing is sent to the database and no message is shown.
  if (rows.isEmpty()) return 0;
  int inserted = 0;
  // Nothing was inserted; the rows stay selected for another try.
  if (!kit::ui::runCommand([&] {
        inserted = copyStagedEmployees(connection_, rows, partner_, site_, {user_, kit::sys::Clock::now()});
      }))
    return 0;
  // copied_ grows only after a successful command.
  copied_ += inserted;
  // What was copied is no longer chosen, so that a second click does not copy it again.
  DBGrid->clearSelection();
  // The message follows every successful copy, including one where copyStagedEmployees reports 0
  // rows.
  kit::ui::warn(QStringLiteral("Másolási folyamat befejeződött!"));
  return inserted;
}

void TFormDolgozo_Excel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Show events from the window system, such as a restore from minimized, skip both the colouring
  // and the focus step.
  if (event->spontaneous()) return;
  // Without an installed form environment the dialog keeps the default palette.
  if (auto* env = kit::ui::installedFormEnvironment()) {
    const kit::ui::FormColors colors = env->colors();
    kit::ui::paintBackground(this, colors.form);
    kit::ui::paintBackground(findChild<QWidget*>(QStringLiteral("DBNavPanel")), colors.dbNav);
    // The grid in the colours of the program's lists.
    QString style;
    // An invalid colour adds no rule. If both are invalid, the empty style sheet clears any
    // earlier grid style.
    if (colors.grid.isValid())
      style += QStringLiteral("QTableView { background-color: %1; selection-background-color: #1f4e79; }")
                   .arg(colors.grid.name());
    if (colors.gridTitle.isValid())
      style += QStringLiteral(
                   " QHeaderView::section { background-color: %1; padding: 3px; border: 1px solid #b0b0b0; }")
                   .arg(colors.gridTitle.name());
    DBGrid->setStyleSheet(style);
  }
  // Focus goes to the grid, so arrow keys and Shift/Ctrl selection work at once.
  DBGrid->setFocus();
}

}  // namespace masterdata
