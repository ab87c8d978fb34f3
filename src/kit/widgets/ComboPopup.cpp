/*
 * Widens a combo box's drop-down list to its longest item. fitPopupToItems attaches at most one
 * PopupWidthKeeper child, found again by its object name. The keeper recomputes the list's minimum
 * width through popupWidthForItems on model row insertions, removals, resets and data changes, and
 * on font or style changes of the box.
 */
#include "ComboPopup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

namespace kit::ui {

namespace {

// Sets the list's minimum width again whenever the items or the font change.
class PopupWidthKeeper : public QObject {
 public:
  explicit PopupWidthKeeper(QComboBox* combo) : QObject(combo), combo_(combo) {
    setObjectName(QStringLiteral("PopupWidthKeeper"));
    combo->installEventFilter(this);
    QAbstractItemModel* model = combo->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(model, signal, this, [this] { update(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { update(); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { update(); });
    update();
  }

  void update() { combo_->view()->setMinimumWidth(popupWidthForItems(*combo_)); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) update();
    // Returning false lets the combo box still handle every event itself.
    return false;
  }

 private:
  QComboBox* combo_;
};

}  // namespace

int popupWidthForItems(const QComboBox& combo) {
  const QAbstractItemView* view = combo.view();
  const QFontMetrics metrics = view->fontMetrics();
  int widest = 0;
  for (int i = 0; i < combo.count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i)));
  // No items, or only empty texts, give 0, so the list's minimum width is set to zero.
  if (widest == 0) return 0;
  const QStyle* style = view->style();
  // The item's text margins and the list's frame, and the scroll bar of a list longer than
  // the lines it shows.
  const int textMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  const int frame = 2 * (style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view) + 2);
  // Example: 20 items with maxVisibleItems 10 add the scroll bar's width; 10 items add nothing.
  const int scrollBar = combo.count() > combo.maxVisibleItems()
                            ? style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view)
                            : 0;
  // Example: widest 100, a focus margin of 2 giving 6, and a frame width of 1 giving 6, with no
  // scroll bar: 100 + 6 + 6 + 0 + 8 = 120.
  return widest + textMargin + frame + scrollBar + 8;
}

void fitPopupToItems(QComboBox* combo) {
  if (combo->findChild<QObject*>(QStringLiteral("PopupWidthKeeper"), Qt::FindDirectChildrenOnly)) return;
  new PopupWidthKeeper(combo);
}

}  // namespace kit::ui
