/*
 * Attaches a suggestion list to a line edit. The list is filled once, from the items callback,
 * when the first non-blank text is typed; after that each edit selects the first item that begins
 * with the typed text. While the list is shown, an event filter on the edit handles Enter, Escape
 * and the arrow and page keys, and losing focus hides it. choose() copies the current item into
 * the edit and passes it to the optional chosen callback. settlementList() builds one of these for
 * a panel's town field.
 */
#include "FloatingList.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "EditPanel.h"
#include "FormPieces.h"
#include "kit/widgets/DataControls.h"

namespace kit::forms {

FloatingList::FloatingList(QLineEdit* edit, std::function<QStringList()> items, const QString& accessibleName)
    : QObject(edit), edit_(edit), items_(std::move(items)) {
  // The list belongs to the field's window, made when the field first needs it; until then
  // the field may still move into another page or panel.
  list_ = new QListWidget(edit_);
  list_->setObjectName(QStringLiteral("FloatingList"));
  list_->setAccessibleName(accessibleName);
  list_->setFocusPolicy(Qt::NoFocus);  // typing goes on in the field
  list_->setWindowFlags(Qt::Widget);
  list_->hide();
  edit_->installEventFilter(this);
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) { follow(text); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
}

FloatingList::~FloatingList() {
  // place() moves the list to the window, so deleting the edit no longer deletes it; the guard
  // skips a list the window has already destroyed.
  if (list_) delete list_.data();
}

bool FloatingList::isShown() const {
  return list_ && list_->isVisible();
}

QString FloatingList::currentItem() const {
  if (!isShown() || !list_->currentItem()) return {};
  return list_->currentItem()->text();
}

void FloatingList::place() {
  QWidget* window = edit_->window();
  // A child of the window can overlap neighbouring widgets instead of being clipped inside the
  // edit.
  if (list_->parentWidget() != window) list_->setParent(window);
  const QPoint below = edit_->mapTo(window, QPoint(0, edit_->height()));
  const int width = std::max(edit_->width(), 240);
  // With a 500-pixel window and the field's bottom at 400, height is 96; that is under 100, so the
  // list goes above the field.
  int height = std::min(180, window->height() - below.y() - 4);
  QPoint at = below;
  if (height < 100) {  // no room below the field: above it
    height = std::min(180, edit_->mapTo(window, QPoint(0, 0)).y() - 4);
    at = edit_->mapTo(window, QPoint(0, -height));
  }
  // At least 60 high, and no wider than the room left to the window's right edge.
  list_->setGeometry(QRect(at, QSize(std::min(width, window->width() - at.x()), std::max(height, 60))));
  list_->show();
  list_->raise();
}

void FloatingList::follow(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) {
    hide();
    return;
  }
  // Items are read only once, so changes to their source after the first use are not seen.
  if (!loaded_) {
    loaded_ = true;
    list_->addItems(items_());
  }
  // With no items the list is never shown.
  if (list_->count() == 0) return;
  if (!isShown()) place();
  // The first item that begins with the text; where it was when none does.
  for (int row = 0; row < list_->count(); ++row) {
    if (list_->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
      list_->setCurrentRow(row);
      list_->scrollToItem(list_->item(row), QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

bool FloatingList::choose() {
  const QString item = currentItem();
  if (item.isEmpty()) return false;
  hide();
  edit_->setText(item);
  if (chosen) chosen(item);
  return true;
}

void FloatingList::hide() {
  if (list_) list_->hide();
}

bool FloatingList::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  if (event->type() == QEvent::FocusOut) {
    hide();
    return false;
  }
  if (event->type() != QEvent::KeyPress || !isShown()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    // The key is consumed even when no item is current and nothing is chosen.
    case Qt::Key_Enter: choose(); return true;
    case Qt::Key_Escape: hide(); return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
      const int step = key->key() == Qt::Key_Down       ? 1
                       : key->key() == Qt::Key_Up       ? -1
                       : key->key() == Qt::Key_PageDown ? 8
                                                        : -8;
      // From row 3, PageUp gives -5, which is clamped to 0; with no current row (-1), Down gives
      // 0.
      list_->setCurrentRow(std::clamp(list_->currentRow() + step, 0, list_->count() - 1));
      return true;
    }
    default: return false;
  }
}

FloatingList* settlementList(EditPanel* panel, const QString& column, kit::data::Connection& connection) {
  auto* place = qobject_cast<kit::ui::DBEdit*>(panel->control(column));
  if (!place) return nullptr;
  auto* list = new FloatingList(
      place,
      [&connection] {
        return lookupValues(connection, QStringLiteral("fixdata_helyseg"), QStringLiteral("telepules"));
      },
      QStringLiteral("Települések"));
  // Writes the town through the field's binding so the dataset holds it, alongside the text that
  // choose() sets.
  list->chosen = [place](const QString& town) { place->binding().write(town); };
  return list;
}

}  // namespace kit::forms
