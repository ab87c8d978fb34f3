#pragma once

#include <QString>

class QFormLayout;
class QPushButton;
class QWidget;

namespace kit::forms {

// Small pieces the windows build themselves from, beside the templates.

// A command button of a window: named for the tests, never the dialog's default button (Enter
// moves between fields). A button of a bar of commands takes no focus, so that the keys stay
// with the list or the field being typed into.
enum class ButtonFocus { Takes, None };
QPushButton* commandButton(QWidget* parent, const QString& caption, const char* name,
                           ButtonFocus focus = ButtonFocus::Takes);

// A caption and its control on one line of a form; the control is named by the caption (without
// its colon) and the caption is its buddy.
void addCaptionedLine(QFormLayout* form, const QString& caption, QWidget* control);

}  // namespace kit::forms
