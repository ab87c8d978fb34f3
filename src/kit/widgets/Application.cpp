#include "Application.h"

#include "MessageBoxes.h"
#include "kit/data/DbError.h"
#include "kit/ui/Messages.h"

namespace kit::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  useMessageBoxes();
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const kit::data::DbError& error) {
    showError(error);
  } catch (const kit::data::Abort&) {
    // the operation told the user why it stopped
  }
  return true;
}

}  // namespace kit::ui
