#include "MaskWhileEditing.h"

#include <QEvent>
#include <QLineEdit>
#include <algorithm>

namespace kit::ui {

MaskWhileEditing::MaskWhileEditing(QLineEdit* line, const QString& inputMask)
    : QObject(line), line_(line), mask_(inputMask) {
  line->installEventFilter(this);
  show(line->text());
}

bool MaskWhileEditing::isBlank(const QString& text) {
  return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

void MaskWhileEditing::show(const QString& text) {
  const bool editing = line_->hasFocus() && !line_->isReadOnly();
  setMasked(editing || !isBlank(text));
  line_->setText(text);
}

void MaskWhileEditing::setMasked(bool masked) {
  if (masked == !line_->inputMask().isEmpty()) return;
  // Only an empty field goes without its mask, so no value is lost either way.
  line_->setInputMask(masked ? mask_ : QString());
  line_->setText(QString());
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
      if (isBlank(line_->text())) setMasked(false);
      break;
    default: break;
  }
  return false;
}

}  // namespace kit::ui
