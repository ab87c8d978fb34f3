#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "app/BuiltWindows.h"
#include "session/TFormFomenu.h"
#include "support/RecordingMessages.h"

// Opens the window of a main-window action as the user opens it (modal), runs `inspect` as soon
// as it is up, then closes it. False when no window opened. For tests that link app_windows.
inline bool inspectWindowOf(core::TDM& dm, const QString& action,
                            const std::function<void(QDialog*)>& inspect) {
  RecordingMessages messages;
  session::TFormFomenu main(dm, {.windows = app::builtWindows(), .quit = [](int) {}});
  main.applyRights();
  bool opened = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, &main, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (opened || !modal || !modal->isVisible()) return;
    opened = true;
    inspect(modal);
    modal->reject();
  });
  poll.start();
  return main.trigger(action) && opened;
}
