#include "PageSwitcher.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "EditPanel.h"

namespace kit::forms {

namespace {

// Names the lists of a page that have no name of their own by the page's caption, the title a
// person reads above them ("Telephely adatai"). Headers and the lists inside drop-downs are
// parts of their controls, not lists of their own.
void nameListsOfPage(QWidget* page, const QString& caption) {
  QList<QAbstractItemView*> views = page->findChildren<QAbstractItemView*>();
  if (auto* itself = qobject_cast<QAbstractItemView*>(page)) views.prepend(itself);
  for (QAbstractItemView* view : views) {
    if (!view->accessibleName().isEmpty() || qobject_cast<QHeaderView*>(view)) continue;
    bool insideControl = false;
    for (QWidget* w = view->parentWidget(); w && w != page; w = w->parentWidget())
      insideControl = insideControl || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w);
    if (!insideControl) view->setAccessibleName(captionName(caption));
  }
}

}  // namespace

PageSwitcher::PageSwitcher(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  buttons_ = new QHBoxLayout;
  buttons_->setSpacing(2);
  buttons_->addStretch(1);
  layout->addLayout(buttons_);
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_, 1);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  // A button checked in any way asks for its page: clicked, or toggled through the
  // accessibility bus (which checks the button without clicking it). A refused change leaves
  // the button of the page in front pressed.
  connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked && !requestPage(id)) group_->button(currentPage())->setChecked(true);
  });
}

int PageSwitcher::addPage(const QString& caption, QWidget* page) {
  const int index = stack_->addWidget(page);
  nameListsOfPage(page, caption);
  auto* button = new QToolButton(this);
  button->setText(caption);
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setObjectName(QStringLiteral("PageButton%1").arg(index));
  group_->addButton(button, index);
  buttons_->insertWidget(buttons_->count() - 1, button);
  if (index == 0) button->setChecked(true);
  return index;
}

int PageSwitcher::currentPage() const {
  return stack_->currentIndex();
}

void PageSwitcher::setCurrentPage(int index) {
  if (index < 0 || index >= stack_->count()) return;
  stack_->setCurrentIndex(index);
  group_->button(index)->setChecked(true);
  emit pageChanged(index);
}

bool PageSwitcher::requestPage(int index) {
  if (index < 0 || index >= stack_->count() || !isPageShown(index)) return false;
  if (index == currentPage()) return true;
  if (mayChange && !mayChange(index)) return false;
  setCurrentPage(index);
  return true;
}

int PageSwitcher::nextPageIndex() const {
  const int count = std::max(1, pageCount());
  int next = (currentPage() + 1) % count;
  while (next != 0 && !isPageShown(next)) next = (next + 1) % count;
  return next;
}

bool PageSwitcher::requestNextPage() {
  const int next = nextPageIndex();
  return next != currentPage() && requestPage(next);
}

void PageSwitcher::switchWithF9(QWidget* window) {
  if (f9Window_) f9Window_->removeEventFilter(this);
  f9Window_ = window;
  if (window) window->installEventFilter(this);
}

bool PageSwitcher::eventFilter(QObject* watched, QEvent* event) {
  // A key the window's controls leave unhandled reaches the window itself: F9 is taken there,
  // before the window's own key handling.
  if (watched == f9Window_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
    requestNextPage();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void PageSwitcher::nextPage() {
  setCurrentPage(nextPageIndex());
}

void PageSwitcher::setPageShown(int index, bool shown) {
  if (index <= 0 || index >= stack_->count()) return;
  group_->button(index)->setVisible(shown);
  if (!shown && currentPage() == index) setCurrentPage(0);
}

bool PageSwitcher::isPageShown(int index) const {
  return index == 0 || (index > 0 && index < stack_->count() && !group_->button(index)->isHidden());
}

int PageSwitcher::pageCount() const {
  return stack_->count();
}

QWidget* PageSwitcher::page(int index) const {
  return stack_->widget(index);
}

}  // namespace kit::forms
