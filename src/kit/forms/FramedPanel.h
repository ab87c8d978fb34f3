#pragma once

#include <QString>

class QFrame;
class QVBoxLayout;
class QWidget;

namespace kit::forms {

// A boxed panel floating over a window (a print panel, a copy panel), with its bold heading;
// hidden until the window shows it. `layout` receives the panel's layout, heading included.
QFrame* framedPanel(QWidget* parent, const char* name, const QString& title, QVBoxLayout** layout);
// The same look given to a panel made elsewhere: its box, background and heading; its layout.
QVBoxLayout* frameAsPanel(QFrame* panel, const QString& title);

}  // namespace kit::forms
