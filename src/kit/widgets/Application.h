#pragma once

#include <QApplication>

namespace kit::ui {

// The program's application object. A database error that no window caught on its way out of
// an event handler (a lookup while typing, a list scrolled while the server is away) is shown
// as a message here, and the program goes on, instead of ending: Qt cannot carry exceptions
// through its event loop.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kit::ui
