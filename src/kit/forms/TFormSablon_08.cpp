/*
 * A modal tree picker. The window fills the tree through addNode, flagging each node in its item
 * data under kSelectableRole. choose() accepts only a selected node that isSelectable approves and
 * stores valueOf that node; Esc, the exit button and any other close leave cancelled_ true. An
 * event filter catches Enter in the tree, where it chooses. In the search field Enter searches,
 * and anywhere else it moves focus. Subclasses can change which nodes qualify and what value they
 * give through the two virtual hooks.
 */
#include "TFormSablon_08.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "kit/ui/FormEnvironment.h"

namespace kit::forms {

namespace {
// The image index of a node that can be chosen.
constexpr int kSelectableRole = Qt::UserRole + 1;
}  // namespace

TFormSablon_08::TFormSablon_08(QWidget* parent) : QDialog(parent) {
  setMinimumSize(785, 498);
  resize(900, 640);
  PanelClient = new QWidget(this);
  PanelClient->setObjectName(QStringLiteral("PanelClient"));
  auto* client = new QVBoxLayout(PanelClient);
  client->setContentsMargins(0, 6, 0, 6);
  TreeView = new QTreeWidget(PanelClient);
  TreeView->setObjectName(QStringLiteral("TreeView"));
  TreeView->setHeaderHidden(true);
  TreeView->setColumnCount(1);
  TreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The filter lets Enter reach choose() before the tree handles the key itself.
  TreeView->installEventFilter(this);
  // The tree is named by the window's title, the title a person reads above it.
  connect(this, &QWidget::windowTitleChanged, TreeView, &QWidget::setAccessibleName);
  client->addWidget(TreeView);

  DBNavPanel = new QWidget(this);
  DBNavPanel->setObjectName(QStringLiteral("DBNavPanel"));
  auto* bar = new QHBoxLayout(DBNavPanel);
  bar->setContentsMargins(8, 6, 8, 6);
  const auto button = [this, bar](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, DBNavPanel);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    // Buttons never take focus, so a click leaves focus on the tree or the search field and Enter
    // keeps its meaning there.
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    return b;
  };
  bar->addStretch(1);
  ButtonExit = button(QStringLiteral("Kilépés <Esc>"), "ButtonExit");
  ButtonSelect = button(QStringLiteral("Kiválasztás <Enter>"), "ButtonSelect");
  ButtonExpand = button(QStringLiteral("Kibontás"), "ButtonExpand");
  ButtonCollapse = button(QStringLiteral("Becsukás"), "ButtonCollapse");
  ButtonSearch = button(QStringLiteral("Keresés"), "ButtonSearch");
  EditSearch = new QLineEdit(DBNavPanel);
  EditSearch->setObjectName(QStringLiteral("EditSearch"));
  EditSearch->setAccessibleName(QStringLiteral("Keresés"));
  EditSearch->setFixedWidth(180);
  bar->addWidget(EditSearch);
  bar->addStretch(1);

  connect(ButtonExit, &QPushButton::clicked, this, [this] {
    cancelled_ = true;
    reject();
  });
  connect(ButtonSelect, &QPushButton::clicked, this, [this] { choose(); });
  connect(ButtonExpand, &QPushButton::clicked, this, [this] { expandAll(); });
  connect(ButtonCollapse, &QPushButton::clicked, this, [this] { collapseAll(); });
  connect(ButtonSearch, &QPushButton::clicked, this, [this] { search(EditSearch->text()); });
  connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
}

QTreeWidgetItem* TFormSablon_08::addNode(QTreeWidgetItem* parent, const QString& text, bool selectable) {
  auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
  node->setText(0, text);
  // The flag is stored as a bool in column 0's data. isSelectable reads it back, so a node created
  // other than through addNode reads as not selectable.
  node->setData(0, kSelectableRole, selectable);
  return node;
}

void TFormSablon_08::clearTree() {
  TreeView->clear();
}

bool TFormSablon_08::isSelectable(const QTreeWidgetItem* node) const {
  // A null node, which is what an empty selection gives, is never selectable; choose() relies on
  // this.
  return node && node->data(0, kSelectableRole).toBool();
}

QString TFormSablon_08::valueOf(const QTreeWidgetItem* node) const {
  return node->text(0);
}

bool TFormSablon_08::search(const QString& text) {
  if (text.isEmpty()) return false;
  // The iterator walks every node in tree order, including nodes under collapsed parents. The
  // first match wins, so searching again with the same text lands on the same node.
  for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
    if ((*it)->text(0).contains(text, Qt::CaseSensitive)) {
      TreeView->setCurrentItem(*it);
      TreeView->scrollToItem(*it, QAbstractItemView::PositionAtTop);
      return true;
    }
  }
  return false;
}

void TFormSablon_08::expandAll() {
  TreeView->expandAll();
}

void TFormSablon_08::collapseAll() {
  TreeView->collapseAll();
}

QTreeWidgetItem* TFormSablon_08::selectedNode() const {
  // The tree's current node alone is no choice: focus gives the tree a current node without
  // selecting it, and a search that finds nothing leaves it where it was.
  const QList<QTreeWidgetItem*> selected = TreeView->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

void TFormSablon_08::choose() {
  const QTreeWidgetItem* node = selectedNode();
  if (!isSelectable(node)) {
    // A node that cannot be chosen wipes the previous choice and leaves the picker open;
    // cancelled_ keeps the value it had.
    chosen_.clear();
    return;
  }
  chosen_ = valueOf(node);
  cancelled_ = false;
  accept();
}

void TFormSablon_08::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // Each show starts as cancelled. chosen_ keeps any earlier value, so only cancelled() tells
  // whether this showing produced a choice.
  cancelled_ = true;
  // Colours are applied only when a form environment is installed, and an invalid colour leaves
  // its widget's palette untouched.
  if (kit::ui::FormEnvironment* env = kit::ui::installedFormEnvironment()) {
    const kit::ui::FormColors colors = env->colors();
    const auto paint = [](QWidget* w, const QColor& color, QPalette::ColorRole role) {
      if (!color.isValid()) return;
      w->setAutoFillBackground(true);
      QPalette p = w->palette();
      p.setColor(role, color);
      w->setPalette(p);
    };
    paint(this, colors.form, QPalette::Window);
    paint(DBNavPanel, colors.dbNav, QPalette::Window);
    paint(TreeView, colors.grid, QPalette::Base);
  }
  TreeView->setFocus();
}

void TFormSablon_08::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width(), h = height();
  // The client panel is 769 wide and sits 8 pixels inside a centred band of 785, the minimum
  // width. At width 900 it starts at x 65. The bottom 50 pixels hold the button bar.
  PanelClient->setGeometry((w - 785) / 2 + 8, 0, 769, h - 50);
  DBNavPanel->setGeometry(0, h - 50, w, 50);
}

bool TFormSablon_08::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the tree chooses its node.
  if (watched == TreeView && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      choose();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormSablon_08::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      cancelled_ = true;
      reject();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter in the search field searches; elsewhere it moves to the next control.
      if (focusWidget() == EditSearch)
        search(EditSearch->text());
      else
        focusNextChild();
      return;
    default: QDialog::keyPressEvent(event);
  }
}

}  // namespace kit::forms
