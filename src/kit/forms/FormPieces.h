#pragma once

#include <QString>
#include <QStringList>

class QFormLayout;
class QPushButton;
class QWidget;

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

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

// Puts the current row into editing for a value a command of the window writes into it (a
// picker's choice, a text from a file): true when the row is being edited, already or now;
// false when there is no row or the edit was refused (the user was told why).
bool editForCommand(kit::data::Dataset& dataset);

// The values of a look-up table's column in their order, as the choices of a drop-down ("select
// nev from gep_focsoport order by nev"); a failure is shown and gives no choices. The names are
// the program's own, never the user's.
QStringList lookupValues(kit::data::Connection& connection, const QString& table, const QString& column);

}  // namespace kit::forms
