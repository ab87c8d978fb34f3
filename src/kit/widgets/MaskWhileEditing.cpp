#include "MaskWhileEditing.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>

namespace kit::ui {

MaskWhileEditing::MaskWhileEditing(QLineEdit* line, const QString& inputMask,
                                   std::function<bool(const QString&)> keepsMask)
    : QObject(line), line_(line), mask_(inputMask), keepsMask_(std::move(keepsMask)) {
  line->installEventFilter(this);
  show(line->text());
}

bool MaskWhileEditing::isBlank(const QString& text) {
  return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool MaskWhileEditing::isEdited() const {
  return line_->hasFocus() && !line_->isReadOnly();
}

void MaskWhileEditing::show(const QString& text) {
  setMasked(isEdited() || (keepsMask_ && keepsMask_(text)));
  line_->setText(text);
}

void MaskWhileEditing::setMasked(bool masked) {
  if (masked == !line_->inputMask().isEmpty()) return;
  // The text as the row holds it: without the mask's blanks, nothing when only literals are left.
  const QString text = line_->text();
  line_->setInputMask(masked ? mask_ : QString());
  line_->setText(isBlank(text) ? QString() : text);
  line_->setCursorPosition(0);  // typing starts at the first position
}

bool MaskWhileEditing::eventFilter(QObject* watched, QEvent* event) {
  if (watched != line_) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
      // Before the field handles it: the keys and the cursor meet the mask they always met.
      if (!line_->isReadOnly()) setMasked(true);
      break;
    case QEvent::FocusOut:
      // A context menu or a drop-down list over the field leaves it in editing.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        setMasked(keepsMask_ && keepsMask_(line_->text()));
      break;
    default: break;
  }
  return false;
}

}  // namespace kit::ui
