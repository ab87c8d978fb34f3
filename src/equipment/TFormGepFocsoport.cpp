/*
 * Runs a dialog with two lists side by side: the machine main groups on the left and the numbered
 * points of the current group on the right. Each list is a ListPanel, and both put their navigator
 * panels into one shared command bar row. Whenever the group cursor moves, the group list opens,
 * or a group is saved, the point query is given that group's key and reopened. New points take the
 * group key, and their number is checked and normalised before they are posted. Rolled up, the
 * edit fields and command bars are hidden and the dialog works as a picker that ends in accept()
 * with a point key; rolled down, both lists can be edited.
 */
#include "TFormGepFocsoport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "MachineStore.h"
#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/FormPieces.h"
#include "kit/forms/ListPanel.h"
#include "kit/forms/PagingBar.h"
#include "kit/text/TextHelpers.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"

namespace equipment {

using kit::data::Dataset;
using kit::forms::FieldSpec;
using kit::forms::ListPanel;
using C = ListPanel::Command;

namespace {

// The same four edit commands serve both lists. Each has a caption with its shortcut key and an
// object name.
std::vector<ListPanel::Button> editButtons() {
  return {{C::New, QStringLiteral("Új tétel <Insert>"), "ButtonNew"},
          {C::Post, QStringLiteral("Rögzítés <F2>"), "ButtonPost"},
          {C::Delete, QStringLiteral("Törlés <Delete>"), "ButtonDelete"},
          {C::Cancel, QStringLiteral("Visszavonás <Esc>"), "ButtonCancel"}};
}

// A point number: numbers separated by dots, a closing dot allowed ("1.2.10", "3.").
bool isPointNumber(const QString& number) {
  // Every dot must follow a digit run, and only the last dot may end the string. So "1.2.10" and
  // "3." match, while "1..2", ".1", "1.a" and an empty string do not. The regex is static, so it
  // is compiled only once.
  static const QRegularExpression pattern(QStringLiteral("^\\d+(\\.\\d+)*\\.?$"));
  return pattern.match(number).hasMatch();
}

}  // namespace

// The base is given an object name, a window title and two sizes. dm_ is initialised before
// build() runs, because build() creates both list queries from dm_.ZConnection.
TFormGepFocsoport::TFormGepFocsoport(core::TDM& dm, QWidget* parent)
    : MultiListDialog(parent, {"TFormGepFocsoport",
                               QStringLiteral("Gépfőcsoport és pontjainak megadása"),
                               {900, 600},
                               {1040, 700}}),
      dm_(dm) {
  build();
}

TFormGepFocsoport::~TFormGepFocsoport() = default;

void TFormGepFocsoport::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  commandBars_ = new QWidget(this);
  auto* bars = new QHBoxLayout(commandBars_);
  bars->setContentsMargins(0, 0, 0, 0);

  auto* lists = new QHBoxLayout;
  // The group list is paged, and its editor has one required field, the name.
  groups_ = new ListPanel(
      mainGroups(dm_.ZConnection), {{"gep_focsoport_kod", "Sorszám", 70}, {"nev", "Megnevezés", 0}},
      {{.caption = "Megnevezés:", .column = "nev", .required = true}}, QStringLiteral("nev"),
      {.paged = true, .buttons = editButtons(), .searchNames = false}, commandBars_, this);
  groups_->setObjectName(QStringLiteral("PanelFocsoport"));
  groups_->DBGrid->setObjectName(QStringLiteral("DBGridFocsoport"));
  groups_->DBGrid->setAccessibleName(QStringLiteral("Gépfőcsoportok"));
  lists->addWidget(groups_, 2);

  // The point list is not paged, so followGroup's open brings in every point of the group at once.
  // Its editor has two required fields: a number 120 wide and a memo for the wording.
  points_ = new ListPanel(
      mainGroupPoints(dm_.ZConnection), {{"pont", "Sorszám", 80}, {"nev", "Pont leírása", 0}},
      {{.caption = "Sorszám:", .column = "pont", .required = true, .width = 120},
       {.caption = "Pont leírása:", .column = "nev", .kind = FieldSpec::Kind::Memo, .required = true}},
      QStringLiteral("nev"), {.paged = false, .buttons = editButtons(), .searchNames = false}, commandBars_,
      this);
  points_->setObjectName(QStringLiteral("PanelPont"));
  points_->DBGrid->setObjectName(QStringLiteral("DBGridPont"));
  points_->DBGrid->setAccessibleName(QStringLiteral("A főcsoport pontjai"));
  lists->addWidget(points_, 3);
  layout->addLayout(lists, 1);
  // Both navigator panels go into the single commandBars_ widget, so rollDown and rollUp show and
  // hide both together.
  bars->addWidget(groups_->DBNavPanel);
  bars->addWidget(points_->DBNavPanel);
  layout->addWidget(commandBars_);

  // The picking bar.
  auto* pickBar = new QHBoxLayout;
  ButtonRollDown =
      kit::forms::commandButton(this, QStringLiteral("Főcsoportok és pontok szerkesztése"), "ButtonRollDown");
  ButtonRollUp = kit::forms::commandButton(this, QStringLiteral("Szerkesztés bezárása"), "ButtonRollUp");
  ButtonPick = kit::forms::commandButton(this, QStringLiteral("Kiválasztás"), "ButtonPick");
  ButtonExit = kit::forms::commandButton(this, QStringLiteral("Kilépés"), "ButtonExit");
  pickBar->addWidget(ButtonRollDown);
  pickBar->addWidget(ButtonRollUp);
  pickBar->addStretch(1);
  pickBar->addWidget(ButtonPick);
  pickBar->addWidget(ButtonExit);
  layout->addLayout(pickBar);
  connect(ButtonPick, &QPushButton::clicked, this, [this] { choose(); });
  // Leaving is refused while either list still has a row in editing, so an unsaved edit is not
  // silently dropped.
  connect(ButtonExit, &QPushButton::clicked, this, [this] {
    if (!groups_->refuseIfEditing() && !points_->refuseIfEditing()) reject();
  });
  connect(ButtonRollDown, &QPushButton::clicked, this, [this] { rollDown(); });
  connect(ButtonRollUp, &QPushButton::clicked, this, [this] { rollUp(); });

  // One row in editing at a time; the points follow their group.
  setLists({groups_, points_});
  Dataset& g = groups_->query();
  Dataset& p = points_->query();
  // The point list is re-synced on three occasions: a cursor move, an open, and any saved group
  // change. This ensures the right-hand list always belongs to the group under the cursor.
  g.afterScroll.add([this](Dataset&) { followGroup(); });
  g.afterOpen.add([this](Dataset&) { followGroup(); });
  groups_->afterChange = [this] { followGroup(); };

  // A point belongs to the current group; its number is kept with its sort key.
  points_->mayAdd = [this](Dataset&) {
    // With no group there is no key for the new point to take, so the insert is refused with a
    // warning.
    if (!groups_->query().isEmpty()) return true;
    kit::ui::warn(QStringLiteral("Előbb vegyen fel egy gépfőcsoportot!"));
    return false;
  };
  p.onNewRecord.add([this](Dataset& point) {
    // The new point is linked to the group under the cursor through its gep_focsoportpont_gpont
    // column.
    point.setValue(QStringLiteral("gep_focsoportpont_gpont"),
                   groups_->query().value(QStringLiteral("gep_focsoport_kod")));
  });
  p.beforePost.add([](Dataset& point) {
    // Worked example: " 1.2.10. " is trimmed to "1.2.10.", which passes the check. The closing dot
    // is then chopped, so "1.2.10" is stored in pont, its sort form goes to sorszamszov, and
    // sorszam gets 10.
    QString number = point.text(QStringLiteral("pont")).trimmed();
    if (!isPointNumber(number)) {
      kit::ui::warn(badNumberMessage());
      // Throwing Abort stops the post, so the row stays in editing for the user to correct.
      throw kit::data::Abort();
    }
    if (number.endsWith(QLatin1Char('.'))) number.chop(1);
    point.setValue(QStringLiteral("pont"), number);
    point.setValue(QStringLiteral("sorszamszov"), kit::text::pointNumberForSorting(number));
    // The position among its siblings: the number's last part.
    point.setValue(QStringLiteral("sorszam"), number.section(QLatin1Char('.'), -1).toInt());
  });
  // A group goes only without its points.
  groups_->mayRemove = [this](Dataset& group) {
    // Both checks are needed: the shown point list must be empty, and the store must also report
    // no points for the group's key.
    if (points_->query().isEmpty() &&
        !mainGroupHasPoints(dm_.ZConnection, group.value(QStringLiteral("gep_focsoport_kod"))))
      return true;
    kit::ui::warn(QStringLiteral("A főcsoporthoz még tartoznak pontok! A törlés nem hajtható végre!"));
    return false;
  };
  // Enter on a row: editing while rolled down; otherwise a point is chosen, a group leads to
  // its points.
  for (ListPanel* list : {groups_, points_})
    connect(list->DBGrid, &kit::ui::DBGrid::rowActivated, this, [this, list] {
      // Rolled up, Enter works as picking: on a point it chooses, and on a group it moves the
      // focus to that group's points.
      if (!rolledDown_) {
        if (list == points_)
          choose();
        else
          points_->DBGrid->setFocus();
        return;
      }
      // Rolled down, Enter starts editing the row under the cursor in the list it was pressed in.
      list->editCurrentRow();
    });
  // A saved point takes its place in the order of the numbers.
  points_->afterChange = [this] { kit::ui::runCommand([&] { points_->query().refresh(); }); };
  // The dialog starts rolled up. At construction nothing is in editing, so rollUp's refusal cannot
  // trigger.
  rollUp();
}

void TFormGepFocsoport::followGroup() {
  Dataset& p = points_->query();
  // While a point is being edited the list is not reopened, because reopening would lose the
  // edited row.
  if (p.isEditing()) return;
  const Dataset& g = groups_->query();
  // An empty group list gives a null parameter instead of reading a key from no row.
  p.setParam(QStringLiteral("gkod"), g.isEmpty() ? QVariant() : g.value(QStringLiteral("gep_focsoport_kod")));
  kit::ui::runCommand([&] { p.open(); });
}

// ---------------------------------------------------------------- picking

void TFormGepFocsoport::choose() {
  // Choosing is refused while either list is editing. With no point under the cursor nothing
  // happens and the dialog stays open.
  if (groups_->refuseIfEditing() || points_->refuseIfEditing()) return;
  if (points_->query().isEmpty()) return;
  // This is the only place chosen_ is set, so chosenPoint() stays empty after "Kilépés" or Esc.
  chosen_ = points_->query().value(QStringLiteral("gep_focsoportpont_kod")).toInt();
  accept();
}

// Opening needs no check. Closing does check, because hiding the fields must not hide an
// unfinished edit.
void TFormGepFocsoport::rollDown() {
  rolledDown_ = true;
  groups_->PanelAlap->show();
  points_->PanelAlap->show();
  commandBars_->show();
  ButtonRollDown->hide();
  ButtonRollUp->show();
}

void TFormGepFocsoport::rollUp() {
  // If either list is editing, the dialog stays rolled down and nothing is hidden.
  if (groups_->refuseIfEditing() || points_->refuseIfEditing()) return;
  rolledDown_ = false;
  groups_->PanelAlap->hide();
  points_->PanelAlap->hide();
  commandBars_->hide();
  ButtonRollUp->hide();
  ButtonRollDown->show();
}

// ---------------------------------------------------------------- events

void TFormGepFocsoport::showEvent(QShowEvent* event) {
  MultiListDialog::showEvent(event);
  // A spontaneous show, such as one from the window system, skips the setup below. This keeps the
  // list from being reopened and the cursor from jumping back to the preselected group.
  if (event->spontaneous()) return;
  if (auto* env = kit::ui::installedFormEnvironment())
    kit::ui::paintBackground(commandBars_, env->colors().dbNav);
  // This loads the first page of groups. If the preselected group is on it, locate succeeds and
  // nothing else is needed.
  groups_->openList();
  // The template's group; on another page of the list it is looked up through the whole list.
  if (preselected_.isValid() && !groups_->query().locate(QStringLiteral("gep_focsoport_kod"), preselected_)) {
    // On a later page: the page of its place in the order by name.
    kit::ui::runCommand([&] {
      // Example: with 45 groups before it and 20 rows per page, 45 / 20 + 1 = page 3. Page 3 holds
      // rows 41 to 60, and the group is row 46.
      const int before = mainGroupsBefore(dm_.ZConnection, preselected_);
      groups_->Panel_SzuresSav->goToPage(before / dm_.settings.rowsPerPage() + 1);
      groups_->query().locate(QStringLiteral("gep_focsoport_kod"), preselected_);
    });
  }
  // The focus starts in the points, so by activeList the keys act on the point list.
  points_->DBGrid->setFocus();
}

// The points take the keys unless the focus is in the groups.
ListPanel& TFormGepFocsoport::activeList() const {
  QWidget* focus = QApplication::focusWidget();
  // The group list takes the keys only when the focused widget is inside it. With no focused
  // widget, the points take them.
  return focus && groups_->isAncestorOf(focus) ? *groups_ : *points_;
}

// Esc closes the picker from either list.
void TFormGepFocsoport::backToMainList() {
  // There is no main list to return to here, so Esc from either list ends the dialog without a
  // choice.
  reject();
}

void TFormGepFocsoport::keyPressEvent(QKeyEvent* event) {
  // The commands only while the edit fields are rolled down; Esc always.
  if (!rolledDown_ && event->key() != Qt::Key_Escape) {
    // Rolled up, every key except Esc bypasses the base's list commands and gets plain QDialog
    // handling.
    QDialog::keyPressEvent(event);
    return;
  }
  MultiListDialog::keyPressEvent(event);
}

// The dialog lives on the stack and runs modally. Its result is ignored, because chosen_ is set
// only when choose() accepts.
std::optional<int> pickMainGroupPoint(core::TDM& dm, int mainGroupKey, QWidget* parent) {
  TFormGepFocsoport window(dm, parent);
  window.setPreselectedGroup(mainGroupKey);
  window.exec();
  return window.chosenPoint();
}

}  // namespace equipment
