#pragma once

#include <QLabel>

namespace kit::ui {

// A label that shows a value (a date, a count, a page number) beside its caption. A screen
// reader speaks the caption as its name and reads the value as its text; a plain label named
// by its caption would hide the value, and one without a name would speak a bare date.
class ValueLabel : public QLabel {
  Q_OBJECT
 public:
  // Its name is the caption a person reads beside it (kit::forms::addCaptionedLine gives it, or
  // setAccessibleName where the caption is not a label of the form).
  explicit ValueLabel(QWidget* parent = nullptr);
};

// The value a screen reader reads from a label: the text of its text interface, or its value
// text; empty when it exposes none (a plain label exposes only its name).
QString spokenValue(QLabel* label);

}  // namespace kit::ui
