/*
 * Gives ValueLabel an accessibility interface of its own. An accessibility factory, installed when
 * the first ValueLabel is built, answers for that class with static text whose value and text
 * interface carry the label's visible text without markup. spokenValue reads any label back
 * through whichever of these its interface offers.
 */
#include "ValueLabel.h"

#include <QAccessibleWidget>
#include <QTextDocumentFragment>

namespace kit::ui {

namespace {

// The accessible side of a value label: static text whose name is the caption and whose text
// is the value shown, plain (without rich-text markup), read-only.
class AccessibleValueLabel : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleValueLabel(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return value();
    return QAccessibleWidget::text(t);
  }

  // Text interface, over the value.
  QString text(int startOffset, int endOffset) const override {
    // Offsets count UTF-16 units of the plain value, and endOffset − startOffset is the length, so
    // (2, 5) of "abcdef" gives "cde".
    return value().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(value().size()); }
  // There is no selection and no cursor, so every selection and cursor setter below does nothing.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 private:
  QString value() const {
    auto* label = static_cast<const QLabel*>(widget());
    if (label->textFormat() == Qt::PlainText) return label->text();
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
  }
};

// The full metaobject class name, namespace included, must match; for any other class the factory
// returns nullptr, and Qt goes on to its other factories.
QAccessibleInterface* valueLabelInterface(const QString& className, QObject* object) {
  if (className == QLatin1String("kit::ui::ValueLabel") && object->isWidgetType())
    return new AccessibleValueLabel(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) {
  // The static initialiser runs once per process, so the factory is installed only once, however
  // many labels are built.
  static const bool installed = (QAccessible::installFactory(valueLabelInterface), true);
  Q_UNUSED(installed);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QString spokenValue(QLabel* label) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
  if (!a) return {};
  if (QAccessibleTextInterface* text = a->textInterface()) return text->text(0, text->characterCount());
  return a->text(QAccessible::Value);
}

}  // namespace kit::ui
