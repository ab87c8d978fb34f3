/*
 * Implements the master–points window: two ListPanels on the pages of a PageSwitcher, the paged
 * master list on page 0 and its points on page 1, with each list's command buttons chosen by the
 * variant. The points follow the master: scrolling or saving the master calls followMaster(),
 * which sets the points' master parameter to the master key and reopens them, and each new point
 * gets that key filled in. Deleting on both lists is replaced by transactional versions that show
 * a panel meanwhile. pageLists_ maps page indices to lists, so page changes, Esc and keys act on
 * the current page's list.
 */
#include "TFormSablon03.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "PageSwitcher.h"
#include "TFormSablon02.h"
#include "kit/data/DbError.h"
#include "kit/data/TableStatements.h"
#include "kit/data/Transaction.h"
#include "kit/ui/Commands.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/ui/MessageService.h"
#include "kit/ui/Messages.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/DataControls.h"

namespace kit::forms {

using kit::data::Dataset;
using C = ListPanel::Command;

namespace {

// Master command bar per variant: the four edit commands, the variant's extras, then help and
// refresh, with Sablon7 adding filter and print after them. Other commands have no built-in
// action; setup() finds them by object name, so these names must match.
std::vector<ListPanel::Button> masterButtons(MasterPointsForm::Variant variant) {
  using V = MasterPointsForm::Variant;
  std::vector<ListPanel::Button> b{{C::New, QStringLiteral("Új tétel <Insert>"), "ButtonNew"},
                                   {C::Post, QStringLiteral("Rögzítés <F2>"), "ButtonPost"},
                                   {C::Delete, QStringLiteral("Törlés <Delete>"), "ButtonDelete"},
                                   {C::Cancel, QStringLiteral("Mégsem <Esc>"), "ButtonCancel"}};
  if (variant == V::Sablon03) b.push_back({C::Other, QStringLiteral("Duplikálás <F4>"), "ButtonDuplicate"});
  if (variant == V::Sablon04) {
    b.push_back({C::Other, QStringLiteral("Felvétel mintának"), "ButtonRecordAsTemplate"});
    b.push_back({C::Other, QStringLiteral("Szűrés"), "ButtonFilter"});
  }
  b.push_back({C::Help, QStringLiteral("Súgó"), "ButtonHelp"});
  b.push_back({C::Refresh, QStringLiteral("Tábla frissítése"), "ButtonRefresh"});
  if (variant == V::Sablon7) {
    b.push_back({C::Other, QStringLiteral("Szűrés"), "ButtonFilter"});
    b.push_back({C::Print, QStringLiteral("Nyomtatás <F5>"), "ButtonPrint"});
  }
  return b;
}

// Points command bar per variant. Sablon04 has neither new nor delete, and Sablon7 has no help or
// refresh and captions its print with F6, which keyPressEvent routes to the points' print.
std::vector<ListPanel::Button> pointButtons(MasterPointsForm::Variant variant) {
  using V = MasterPointsForm::Variant;
  const ListPanel::Button newRow{C::New, QStringLiteral("Új tétel <Insert>"), "ButtonNew"},
      post{C::Post, QStringLiteral("Rögzítés <F2>"), "ButtonPost"},
      remove{C::Delete, QStringLiteral("Törlés <Delete>"), "ButtonDelete"},
      cancel{C::Cancel, QStringLiteral("Mégsem <Esc>"), "ButtonCancel"},
      print{C::Print, QStringLiteral("Nyomtatás <F5>"), "ButtonPrint"},
      help{C::Help, QStringLiteral("Súgó"), "ButtonHelp"},
      refresh{C::Refresh, QStringLiteral("Tábla frissítése"), "ButtonRefresh"};
  switch (variant) {
    case V::Sablon03: return {newRow, post, remove, cancel, print, help, refresh};
    case V::Sablon04: return {post, cancel, print, help, refresh};
    case V::Sablon7:
      return {newRow, post, remove, cancel, {C::Print, QStringLiteral("Nyomtatás <F6>"), "ButtonPrint"}};
  }
  // Reached only for a value outside the enumerators, and gives an empty bar.
  return {};
}

// A hidden boxed panel with one label. When bar is not null, a progress bar is added, returned
// through it and named by the label text.
QWidget* messagePanel(QWidget* parent, const char* name, const QString& text, QProgressBar** bar) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(new QLabel(text, panel));
  if (bar) {
    *bar = new QProgressBar(panel);
    (*bar)->setAccessibleName(text);
    layout->addWidget(*bar);
  }
  panel->hide();
  return panel;
}

}  // namespace

MasterPointsForm::MasterPointsForm(Variant variant, QWidget* parent) : QDialog(parent), variant_(variant) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(795, 498);
  resize(1024, 700);
}

void MasterPointsForm::setup(Master master, Points points) {
  nameColumn_ = master.nameColumn;
  headerText_ = master.headerText;
  masterParam_ = points.masterParam;
  masterColumn_ = points.masterColumn;

  PanelClient = new QWidget(this);
  PanelClient->setObjectName(QStringLiteral("PanelClient"));
  auto* client = new QVBoxLayout(PanelClient);
  client->setContentsMargins(0, 4, 0, 4);
  // The bold line above the pages shows the current master's header text from headerOf().
  PanelTorzsNev = new QLabel(PanelClient);
  PanelTorzsNev->setObjectName(QStringLiteral("PanelTorzsNev"));
  PanelTorzsNev->setFrameShape(QFrame::Panel);
  PanelTorzsNev->setMinimumHeight(24);
  QFont bold = PanelTorzsNev->font();
  bold.setBold(true);
  PanelTorzsNev->setFont(bold);
  client->addWidget(PanelTorzsNev);

  PageControl = new PageSwitcher(PanelClient);
  client->addWidget(PageControl, 1);
  // Only the master list is paged; both lists are placed into the page switcher.
  master_ = new ListPanel(std::move(master.query), master.columns, master.fields, master.searchColumn,
                          {.paged = true, .buttons = masterButtons(variant_)}, nullptr, PageControl);
  points_ = new ListPanel(std::move(points.query), points.columns, points.fields, points.searchColumn,
                          {.paged = false, .buttons = pointButtons(variant_)}, nullptr, PageControl);
  PageControl->addPage(master.pageCaption.isEmpty() ? QStringLiteral("Törzsadatok <F9>") : master.pageCaption,
                       master_);
  PageControl->addPage(points.pageCaption.isEmpty()
                           ? (variant_ == Variant::Sablon7 ? QStringLiteral("Alpontok felvétele <F9>")
                                                           : QStringLiteral("Pontok <F9>"))
                           : points.pageCaption,
                       points_);
  // Index i of pageLists_ is the list of page i; extra pages must come through addListPage() to
  // keep this true.
  pageLists_ = {master_, points_};
  DBGridTorzs = master_->DBGrid;
  DBGridTorzs->setObjectName(QStringLiteral("DBGridTorzs"));
  DBGridPont = points_->DBGrid;
  DBGridPont->setObjectName(QStringLiteral("DBGridPont"));

  // The extra buttons exist only in some variants, so each may be null and is connected only when
  // found.
  const auto findButton = [](ListPanel* list, const char* name) {
    return list->DBNavPanel->findChild<QPushButton*>(QLatin1String(name));
  };
  ButtonDuplicate = findButton(master_, "ButtonDuplicate");
  ButtonRecordAsTemplate = findButton(master_, "ButtonRecordAsTemplate");
  ButtonFilter = findButton(master_, "ButtonFilter");
  if (ButtonDuplicate)
    connect(ButtonDuplicate, &QPushButton::clicked, this, [this] { openDuplicatePanel(); });
  if (ButtonRecordAsTemplate)
    connect(ButtonRecordAsTemplate, &QPushButton::clicked, this, [this] {
      // Refused while a master row is being edited, and does nothing when the window set no
      // callback.
      if (!master_->refuseIfEditing() && recordAsTemplate) recordAsTemplate();
    });
  if (ButtonFilter)
    connect(ButtonFilter, &QPushButton::clicked, this, [this] {
      if (!master_->refuseIfEditing() && filter) filter();
    });

  // The duplicate panel, and the panels shown while deleting.
  PanelDuplicate = new QFrame(PanelClient);
  PanelDuplicate->setObjectName(QStringLiteral("PanelDuplicate"));
  static_cast<QFrame*>(PanelDuplicate)->setFrameShape(QFrame::Box);
  auto* dup = new QVBoxLayout(PanelDuplicate);
  dup->addWidget(new QLabel(QStringLiteral("A duplikálni kívánt jegyzőkönyv"), PanelDuplicate));
  // The labels follow the master's current row, showing its name column and its key field.
  LabelDuplicateName = new kit::ui::TDBInfoLabel(master_->query(), nameColumn_, PanelDuplicate);
  LabelDuplicateKey =
      new kit::ui::TDBInfoLabel(master_->query(), master_->query().keyField(), PanelDuplicate);
  for (QLabel* l : {static_cast<QLabel*>(LabelDuplicateName), static_cast<QLabel*>(LabelDuplicateKey)}) {
    l->setFrameShape(QFrame::Box);
    dup->addWidget(l);
  }
  ProgressDuplicate = new QProgressBar(PanelDuplicate);
  ProgressDuplicate->setAccessibleName(QStringLiteral("Duplikálás"));
  dup->addWidget(ProgressDuplicate);
  auto* dupButtons = new QHBoxLayout;
  ButtonDuplicateStart = new QPushButton(QStringLiteral("Duplikálás indítása"), PanelDuplicate);
  ButtonDuplicateCancel = new QPushButton(QStringLiteral("Mégsem"), PanelDuplicate);
  dupButtons->addStretch(1);
  dupButtons->addWidget(ButtonDuplicateStart);
  dupButtons->addWidget(ButtonDuplicateCancel);
  dup->addLayout(dupButtons);
  PanelDuplicate->hide();
  client->addWidget(PanelDuplicate);
  connect(ButtonDuplicateCancel, &QPushButton::clicked, this, [this] { closeDuplicatePanel(); });
  // The panel closes after the duplicate callback whether or not one is set.
  connect(ButtonDuplicateStart, &QPushButton::clicked, this, [this] {
    if (duplicate) duplicate();
    closeDuplicatePanel();
  });
  PanelProgress =
      messagePanel(PanelClient, "PanelProgress", QStringLiteral("Törlés folyamatban"), &ProgressDelete);
  client->addWidget(PanelProgress);
  PanelTorles = messagePanel(PanelClient, "PanelTorles",
                             QStringLiteral("Pont törlése és újra sorszámozása folyamatban!"), nullptr);
  client->addWidget(PanelTorles);

  // The points follow the selected master.
  Dataset& m = master_->query();
  // Saving also reloads the points, because followMaster() passes no key while the master is still
  // being edited.
  m.afterScroll.add([this](Dataset&) { followMaster(); });
  m.afterPost.add([this](Dataset&) { followMaster(); });
  // rowChanged updates only the header and does not reload the points.
  connect(&m, &Dataset::rowChanged, this, [this] {
    PanelTorzsNev->setText(master_->query().currentRow() >= 0 ? headerOf(master_->query()) : QString());
  });
  // A new point is tied to the selected master by copying the master key into masterColumn_; with
  // no master row the column is left untouched.
  points_->query().onNewRecord.add([this](Dataset& p) {
    const Dataset& owner = master_->query();
    if (owner.currentRow() >= 0) p.setValue(masterColumn_, owner.value(owner.keyField()));
  });
  // Enter or a double click on a row starts editing it (the points of a protocol are evaluated
  // by the window's own command instead).
  connect(DBGridTorzs, &kit::ui::DBGrid::rowActivated, this, [this] { master_->editCurrentRow(); });
  if (variant_ != Variant::Sablon04)
    connect(DBGridPont, &kit::ui::DBGrid::rowActivated, this, [this] { points_->editCurrentRow(); });
  // Deletion on both lists goes through these instead of the ListPanel's own delete.
  master_->removeRow = [this](Dataset& d) { removeMasterWithPoints(d); };
  points_->removeRow = [this](Dataset& d) { removePoint(d); };
  // Each page change focuses that page's grid.
  connect(PageControl, &PageSwitcher::pageChanged, this,
          [this](int index) { pageLists_[size_t(index)]->DBGrid->setFocus(); });
  // The pages the user asks for (F9 or their buttons): without a master there are no points to
  // show, and a row being edited keeps its page.
  PageControl->mayChange = [this](int index) {
    if (index != 0 && master_->query().isEmpty()) return false;
    return !activeList().refuseIfEditing();
  };
  PageControl->switchWithF9(this);
}

QString MasterPointsForm::headerOf(const Dataset& master) const {
  // Without a headerText_ callback, the text of the name column is shown.
  return headerText_ ? headerText_(master) : master.text(nameColumn_);
}

ListPanel& MasterPointsForm::activeList() const {
  // currentPage() must be a valid index into pageLists_.
  return *pageLists_[size_t(PageControl->currentPage())];
}

int MasterPointsForm::addListPage(const QString& caption, ListPanel* list) {
  pageLists_.push_back(list);
  return PageControl->addPage(caption, list);
}

void MasterPointsForm::followMaster() {
  // Set by moveMaster(), so the many scrolls of one move reload the points once, at the end.
  if (movingMaster_) return;
  const Dataset& m = master_->query();
  // A master being edited counts as no row, so the points are never queried with a key that is not
  // yet saved.
  const bool hasRow = m.isOpen() && m.currentRow() >= 0 && !m.isEditing();
  PanelTorzsNev->setText(hasRow ? headerOf(m) : QString());
  Dataset& p = points_->query();
  // A point being edited is not reopened, so its edit survives; the points then stay on the
  // previous master until the next follow.
  if (!p.isEditing()) {
    // With no usable master row, the parameter is a null QVariant.
    p.setParam(masterParam_, hasRow ? m.value(m.keyField()) : QVariant());
    // Opening errors are handled by runCommand instead of escaping from the dataset callbacks.
    kit::ui::runCommand([&p] { p.open(); });
  }
  // Runs on every follow, including those where the points were not reopened.
  if (masterFollowed) masterFollowed();
}

void MasterPointsForm::moveMaster(const std::function<void()>& move) {
  movingMaster_ = true;
  try {
    // On an exception the flag is cleared and the points follow the master's current position
    // before the exception is passed on.
    move();
  } catch (...) {
    movingMaster_ = false;
    followMaster();
    throw;
  }
  movingMaster_ = false;
  followMaster();
}

void MasterPointsForm::removeMasterWithPoints(Dataset& master) {
  PanelProgress->show();
  // A 0..0 range turns the bar into a busy indicator, and repaint() paints the panel at once,
  // before the blocking delete.
  ProgressDelete->setRange(0, 0);
  PanelProgress->repaint();
  // The key is read before remove() moves the cursor off the row.
  const QVariant key = master.value(master.keyField());
  const QString table = points_->query().updateTable();
  try {
    kit::data::Transaction transaction(master.connection());
    // The master's points are deleted by master column from the points' update table, then the
    // master row, and both are committed together.
    kit::data::deleteRowsOf(master.connection(), table, masterColumn_, key);
    master.remove();
    transaction.commit();
  } catch (...) {
    PanelProgress->hide();
    throw;
  }
  PanelProgress->hide();
  // Reloads the points for whichever master is current after the deletion.
  followMaster();
}

void MasterPointsForm::removePoint(Dataset& points) {
  PanelTorles->show();
  PanelTorles->repaint();
  try {
    kit::data::Transaction transaction(points.connection());
    points.remove();
    // Renumbering runs in the same transaction as the delete.
    if (renumberPoints) renumberPoints(points);
    transaction.commit();
    // The renumbering changed the numbers of the points that followed: the list is read again
    // and stays on the point the cursor moved to.
    if (renumberPoints) {
      // The current point's key is taken before the refresh and located again after it; an empty
      // list skips the locate.
      const QVariant current = points.isEmpty() ? QVariant() : points.value(points.keyField());
      points.refresh();
      if (current.isValid()) points.locate(points.keyField(), current);
    }
  } catch (...) {
    PanelTorles->hide();
    throw;
  }
  PanelTorles->hide();
}

void MasterPointsForm::showPage(int index) {
  // Nothing to do for the current page, and a row being edited on it blocks the switch.
  if (index == PageControl->currentPage()) return;
  if (activeList().refuseIfEditing()) return;
  PageControl->setCurrentPage(index);
}

void MasterPointsForm::openDuplicatePanel() {
  if (master_->refuseIfEditing()) return;
  // An empty master list gets a warning instead of the panel.
  if (master_->query().isEmpty()) {
    kit::ui::warn(QStringLiteral("Nincsen másolható jegyzőkönyv"));
    return;
  }
  ProgressDuplicate->setValue(0);
  // The pages are hidden while the duplicate panel is open, so no list can be changed meanwhile.
  PageControl->hide();
  PanelDuplicate->show();
}

void MasterPointsForm::closeDuplicatePanel() {
  PanelDuplicate->hide();
  PageControl->show();
  // Closing always returns to the master page.
  PageControl->setCurrentPage(0);
}

void MasterPointsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows skip the set-up; every show by the program repeats it.
  if (event->spontaneous()) return;
  const kit::ui::FormColors colors = kit::ui::formEnvironment().colors();
  kit::ui::paintBackground(this, colors.form);
  kit::ui::paintBackground(PanelTorzsNev, colors.panel);
  master_->applyColors();
  points_->applyColors();
  // Page 0 is selected before the lists open, so every show starts on the master list.
  PageControl->setCurrentPage(0);
  for (ListPanel* list : pageLists_) list->applyWorkingContext();
  beforeShowing();
  master_->openList();
  // Loads the points for the master row the list opened on.
  followMaster();
  DBGridTorzs->setFocus();
}

void MasterPointsForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // PanelClient is null before setup(). The content is centred in contentWidth_ and ends 4 pixels
  // above the bottom.
  if (PanelClient) PanelClient->setGeometry((width() - contentWidth_) / 2, 0, contentWidth_, height() - 4);
}

void MasterPointsForm::keyPressEvent(QKeyEvent* event) {
  // F4 duplicates only in variants that have the button, and only from the master page.
  if (event->key() == Qt::Key_F4 && ButtonDuplicate && PageControl->currentPage() == 0) {
    openDuplicatePanel();
    return;
  }
  // In Sablon7, F6 prints the points from any page.
  if (event->key() == Qt::Key_F6 && variant_ == Variant::Sablon7) {
    points_->commandPrint();
    return;
  }
  // In Sablon7, F5 is swallowed on the points page, whose print is captioned F6, before the list
  // can see it.
  if (event->key() == Qt::Key_F5 && variant_ == Variant::Sablon7 && PageControl->currentPage() == 1) return;
  // All other keys are interpreted by the list of the current page.
  switch (activeList().handleKey(event)) {
    case ListPanel::KeyResult::Handled: return;
    case ListPanel::KeyResult::FocusNext:
      ListPanel::focusNextField(this, [this] { return focusNextChild(); });
      return;
    case ListPanel::KeyResult::CloseWindow:
      // From the points (or a later page), Esc returns to the master list; from the master list
      // it closes.
      if (PageControl->currentPage() != 0)
        showPage(0);
      else
        reject();
      return;
    case ListPanel::KeyResult::NotHandled: QDialog::keyPressEvent(event);
  }
}

}  // namespace kit::forms
