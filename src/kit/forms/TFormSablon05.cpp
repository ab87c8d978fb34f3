/*
 * Two list window templates built on ListPanel. TFormSablon05 puts the list on page 0 of a
 * PageSwitcher and lets the window add its own pages after it. setup must run before the window is
 * shown, because showEvent, resizeEvent and keyPressEvent all use the list, the page control and
 * the command bar that setup creates. Page changes pass through mayChange, and only the first page
 * routes keys through the list. TFormSablon06 is a single unpaged list whose two extra buttons
 * call the window's startExport and startImport callbacks.
 */
#include "TFormSablon05.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "PageSwitcher.h"
#include "TFormSablon02.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"

namespace kit::forms {

// ---------------------------------------------------------------- 05

TFormSablon05::TFormSablon05(QWidget* parent) : QDialog(parent) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(795, 498);
  resize(1024, 700);
}

void TFormSablon05::setup(std::unique_ptr<kit::data::Dataset> query,
                          const std::vector<ListPanel::GridColumn>& columns,
                          const std::vector<FieldSpec>& fields, const QString& searchColumn) {
  PanelClient = new QWidget(this);
  PanelClient->setObjectName(QStringLiteral("PanelClient"));
  auto* client = new QVBoxLayout(PanelClient);
  client->setContentsMargins(0, 4, 0, 4);
  PageControl = new PageSwitcher(PanelClient);
  client->addWidget(PageControl);
  // The page control is passed to the list as well, and the list's command bar is taken over as
  // DBNavPanel so the window can place it and hide it itself.
  list_ = new ListPanel(std::move(query), columns, fields, searchColumn, {}, this, PageControl);
  DBNavPanel = list_->DBNavPanel;
  PageControl->addPage(QStringLiteral("Törzsadatok <F9>"), list_);
  // Leaving the list, by key or by a page button, is refused while its row is edited; pages
  // that edit the row itself open only while there is a row.
  PageControl->mayChange = [this](int index) {
    if (pagesEditTheRow_) return index == 0 || !list_->query().isEmpty();
    return !list_->refuseIfEditing();
  };
  PageControl->switchWithF9(this);
  connect(PageControl, &PageSwitcher::pageChanged, this, [this](int index) {
    DBNavPanel->setVisible(index == 0 || pagesEditTheRow_);  // the commands belong to the list
    if (index == 0) list_->DBGrid->setFocus();
  });
}

int TFormSablon05::addPage(const QString& caption, QWidget* page) {
  return PageControl->addPage(caption, page);
}

void TFormSablon05::pagesEditTheRow() {
  pagesEditTheRow_ = true;
}

void TFormSablon05::showPage(int index) {
  PageControl->requestPage(index);
}

void TFormSablon05::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore after minimizing; only
  // the program's own show resets the page and reopens the list.
  if (event->spontaneous()) return;
  kit::ui::paintBackground(this, kit::ui::formEnvironment().colors().form);
  list_->applyColors();
  PageControl->setCurrentPage(0);
  list_->applyWorkingContext();
  // The hook runs after the working context is applied and before the list opens, so a subclass
  // can still adjust the query.
  beforeShowing();
  list_->openList();
  list_->DBGrid->setFocus();
}

void TFormSablon05::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A resize may arrive before setup has built the list; nothing is laid out then.
  if (!list_) return;
  const int w = width(), h = height();
  // The content is centred and capped at contentWidth_, with 4 pixels kept on each side of narrow
  // windows. At width 1024 the panel is 787 wide at x 118; at the minimum width of 795 it is 787
  // wide at x 4. The bottom 44 pixels hold the command bar.
  const int content = std::min(contentWidth_, w - 8);
  PanelClient->setGeometry((w - content) / 2, 0, content, h - 44);
  DBNavPanel->setGeometry(0, h - 44, w, 44);
}

void TFormSablon05::keyPressEvent(QKeyEvent* event) {
  if (PageControl->currentPage() != 0) {
    if (event->key() == Qt::Key_Escape) {
      // With pagesEditTheRow, Esc first cancels an edit in progress and stays on the page; a
      // second Esc returns to the list.
      if (pagesEditTheRow_ && list_->query().isEditing())
        list_->commandCancel();
      else
        showPage(0);
      return;
    }
    QDialog::keyPressEvent(event);
    return;
  }
  // Only page 0 sends keys through the list; a CloseWindow result rejects the dialog.
  switch (list_->handleKey(event)) {
    case ListPanel::KeyResult::Handled: return;
    case ListPanel::KeyResult::FocusNext:
      ListPanel::focusNextField(this, [this] { return focusNextChild(); });
      return;
    case ListPanel::KeyResult::CloseWindow: reject(); return;
    case ListPanel::KeyResult::NotHandled: QDialog::keyPressEvent(event);
  }
}

// ---------------------------------------------------------------- 06

TFormSablon06::TFormSablon06(QWidget* parent) : QDialog(parent) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setMinimumSize(795, 498);
  resize(1024, 700);
}

void TFormSablon06::setup(std::unique_ptr<kit::data::Dataset> query,
                          const std::vector<ListPanel::GridColumn>& columns) {
  auto* layout = new QVBoxLayout(this);
  using C = ListPanel::Command;
  // The two buttons are created under object names and found again in the command bar by the same
  // names.
  list_ = new ListPanel(std::move(query), columns, {}, {},
                        {.paged = false,
                         .buttons = {{C::Other, QStringLiteral("Exportálás indítása"), "ButtonExport"},
                                     {C::Other, QStringLiteral("Importálás indítása"), "ButtonImport"}}},
                        nullptr, this);
  list_->setObjectName(QStringLiteral("PanelClient"));
  layout->addWidget(list_);
  ButtonExport = list_->DBNavPanel->findChild<QPushButton*>(QStringLiteral("ButtonExport"));
  ButtonImport = list_->DBNavPanel->findChild<QPushButton*>(QStringLiteral("ButtonImport"));
  // Import stays hidden until the window itself shows it.
  ButtonImport->hide();
  // The list is named by the window's title, the title a person reads above it.
  list_->DBGrid->setAccessibleName(windowTitle());
  connect(this, &QWidget::windowTitleChanged, list_->DBGrid, &QWidget::setAccessibleName);
  connect(ButtonExport, &QPushButton::clicked, this, [this] {
    // Both callbacks are optional; a button with no callback set does nothing.
    if (startExport) startExport();
  });
  connect(ButtonImport, &QPushButton::clicked, this, [this] {
    if (startImport) startImport();
  });
}

void TFormSablon06::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  kit::ui::paintBackground(this, kit::ui::formEnvironment().colors().form);
  list_->applyColors();
  list_->openList();
  list_->DBGrid->setFocus();
}

void TFormSablon06::keyPressEvent(QKeyEvent* event) {
  // Esc closes the exchange window outright; every other key goes to QDialog's own handling, with
  // no routing through the list.
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace kit::forms
