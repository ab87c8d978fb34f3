/*
 * Builds the one-list window template. setup() creates a ListPanel, which takes the query, and the
 * window keeps the panel's widgets under its own member names. setup() must run before the window
 * is shown or gets keys, and enablePicking() after it, since both use list_ and its panels
 * unchecked. Each non-spontaneous show paints the colours, applies the working context, runs
 * beforeShowing() and opens the list. Picking mode swaps the edit fields and command bar for the
 * pick bar, and choose() and leavePicker() end the modal run and set cancelled_.
 */
#include "TFormSablon02.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "PageSwitcher.h"
#include "kit/data/DbError.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"

namespace kit::forms {

using kit::data::Dataset;

TFormSablon02::TFormSablon02(QWidget* parent) : QDialog(parent) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  // The minimum width of 795 leaves the 787-pixel content a 4-pixel margin on each side: (795 −
  // 787) / 2 = 4.
  setMinimumSize(795, 498);
  resize(1024, 700);
}

TFormSablon02::~TFormSablon02() = default;

void TFormSablon02::setup(std::unique_ptr<kit::data::Dataset> query, const std::vector<GridColumn>& columns,
                          const std::vector<FieldSpec>& fields, const QString& searchColumn,
                          ListPanel::Options options) {
  // Ownership of the query moves into the ListPanel.
  list_ = new ListPanel(std::move(query), columns, fields, searchColumn, std::move(options), this, this);
  list_->setObjectName(QStringLiteral("PanelClient"));
  list_->contentLayout()->setContentsMargins(0, 4, 0, 4);
  PanelClient = list_;
  DBGrid = list_->DBGrid;
  // The list is named by the window's title, the title a person reads above it.
  DBGrid->setAccessibleName(windowTitle());
  // Keeps the grid's accessible name in step with later title changes as well.
  connect(this, &QWidget::windowTitleChanged, DBGrid, &QWidget::setAccessibleName);
  DBNavPanel = list_->DBNavPanel;
  PanelFind = list_->PanelFind;
  EditFind = list_->EditFind;
  Panel_SzuresSav = list_->Panel_SzuresSav;
  PanelAlap = list_->PanelAlap;
  using C = ListPanel::Command;
  ButtonNew = list_->button(C::New);
  ButtonPost = list_->button(C::Post);
  ButtonDelete = list_->button(C::Delete);
  ButtonCancel = list_->button(C::Cancel);
  ButtonPrint = list_->button(C::Print);
  ButtonHelp = list_->button(C::Help);
  ButtonRefresh = list_->button(C::Refresh);
  // Enter or a double click on a row: while picking it chooses the row, otherwise it starts
  // editing it.
  connect(DBGrid, &kit::ui::DBGrid::rowActivated, this, [this] {
    if (picking_) {
      choose();
    } else if (DBNavPanel->isVisible()) {
      list_->editCurrentRow();
    }
  });
}

void TFormSablon02::enablePicking(const Picking& picking) {
  pickingRight_ = picking.right;
  // The bar is a child of PanelClient and is placed next to PanelAlap, so setup() must already
  // have run.
  PanelPick = new QWidget(PanelClient);
  PanelPick->setObjectName(QStringLiteral("PanelPick"));
  pickBarLayout = new QHBoxLayout(PanelPick);
  pickBarLayout->setContentsMargins(0, 4, 0, 4);
  const auto button = [this](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, PanelPick);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    // The pick buttons take no focus, so clicking them leaves focus in the grid or the search
    // field.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  // The arrows are drawn, not said: the accessible names are the captions without them.
  ButtonRollDown = button(picking.rollDownCaption + QStringLiteral(" ▼"), "ButtonRollDown");
  ButtonRollUp = button(picking.rollUpCaption + QStringLiteral(" ▲"), "ButtonRollUp");
  ButtonRollDown->setAccessibleName(picking.rollDownCaption);
  ButtonRollUp->setAccessibleName(picking.rollUpCaption);
  ButtonPick = button(QStringLiteral("Kiválasztás"), "ButtonPick");
  ButtonExit = button(QStringLiteral("Kilépés"), "ButtonExit");
  pickBarLayout->addWidget(ButtonRollDown);
  pickBarLayout->addWidget(ButtonRollUp);
  pickBarLayout->addStretch(1);
  pickBarLayout->addWidget(ButtonPick);
  pickBarLayout->addWidget(ButtonExit);
  // Inserted just before PanelAlap, so the pick bar sits between the list and the edit fields.
  clientLayout()->insertWidget(clientLayout()->indexOf(PanelAlap), PanelPick);
  connect(ButtonPick, &QPushButton::clicked, this, [this] { choose(); });
  connect(ButtonExit, &QPushButton::clicked, this, [this] { leavePicker(); });
  connect(ButtonRollDown, &QPushButton::clicked, this, [this] { rollDown(); });
  connect(ButtonRollUp, &QPushButton::clicked, this, [this] { rollUp(); });
  // Starts out of picking mode: the bar is hidden and the editing part shown until the caller
  // turns picking on.
  setPickingMode(false);
}

void TFormSablon02::setPickingMode(bool picking) {
  picking_ = picking;
  // Every switch resets the outcome to cancelled and the fields to rolled up.
  cancelled_ = true;
  rolledDown_ = false;
  // Without enablePicking there is no bar, and only the editing part is shown or hidden.
  if (PanelPick) {
    PanelPick->setVisible(picking);
    ButtonRollUp->hide();
    ButtonRollDown->show();
  }
  showEditing(!picking);
}

void TFormSablon02::showEditing(bool shown) {
  // The fields, on their pages when the window has more than one.
  QWidget* fields = list_->FieldPages ? static_cast<QWidget*>(list_->FieldPages) : PanelAlap;
  fields->setVisible(shown);
  DBNavPanel->setVisible(shown);
}

void TFormSablon02::choose() {
  // A row in editing is refused first. takeChoice() then decides whether there is anything to
  // take, and only success clears cancelled_.
  if (refuseIfEditing() || !takeChoice()) return;
  cancelled_ = false;
  accept();
}

void TFormSablon02::leavePicker() {
  cancelled_ = true;
  // The hook runs before reject(), while the dialog is still open.
  leavingPicker();
  reject();
}

bool TFormSablon02::showEditingFor(const QString& right, bool shown) {
  // Refused in picking mode, where rollDown and rollUp govern the fields, and for users without
  // the right.
  if (picking_ || !kit::ui::formEnvironment().hasRight(right)) return false;
  // Only hiding is refused during an edit; showing never interrupts one.
  if (!shown && refuseIfEditing()) return false;
  showEditing(shown);
  return true;
}

void TFormSablon02::rollDown() {
  // Checks the right given in Picking; picking_ itself is not checked.
  if (!kit::ui::formEnvironment().hasRight(pickingRight_)) return;
  rolledDown_ = true;
  showEditing(true);
  ButtonRollDown->hide();
  ButtonRollUp->show();
}

void TFormSablon02::rollUp() {
  // Closing the fields is refused while a row is being edited, so an edit in progress is never
  // hidden.
  if (refuseIfEditing()) return;
  rolledDown_ = false;
  showEditing(false);
  ButtonRollUp->hide();
  ButtonRollDown->show();
}

void TFormSablon02::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows, such as a restore by the window system, skip the set-up. Every show by the
  // program repeats it, so each exec() reopens the list.
  if (event->spontaneous()) return;
  kit::ui::paintBackground(this, kit::ui::formEnvironment().colors().form);
  list_->applyColors();
  list_->applyWorkingContext();
  // Runs after the working context is applied and before openList(), so a window can prepare what
  // the opening uses.
  beforeShowing();
  list_->openList();
  DBGrid->setFocus();
}

void TFormSablon02::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Resize events can arrive before setup() has created the list.
  if (!list_) return;
  // The content has a fixed width and stays centred however wide the window is.
  const int w = width(), h = height();
  // Example: a 1024×700 window puts the content at x = (1024 − 787) / 2 = 118, 787 wide and 656
  // high, with the 44-pixel command bar across the full width at y = 656.
  PanelClient->setGeometry((w - contentWidth_) / 2, 0, contentWidth_, h - 44);
  DBNavPanel->setGeometry(0, h - 44, w, 44);
}

void TFormSablon02::keyPressEvent(QKeyEvent* event) {
  // The list decides what a key means; the window only carries out the result.
  switch (list_->handleKey(event)) {
    case ListPanel::KeyResult::Handled: return;
    case ListPanel::KeyResult::FocusNext:
      ListPanel::focusNextField(this, [this] { return focusNextChild(); });
      return;
    case ListPanel::KeyResult::CloseWindow:
      // While picking, closing goes through leavePicker(), so cancelled_ and the leavingPicker()
      // hook behave as for "Kilépés".
      if (picking_)
        leavePicker();
      else
        reject();
      return;
    case ListPanel::KeyResult::NotHandled: QDialog::keyPressEvent(event);
  }
}

}  // namespace kit::forms
