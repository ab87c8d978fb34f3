#pragma once

#include <QtTest>
#include <memory>

// Shows a window as it opens for a user and waits until it is the active one, so that the keys a
// test types reach it.
template <class Window>
std::unique_ptr<Window> shown(std::unique_ptr<Window> window) {
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window.get())) qWarning("window not active");
  return window;
}
