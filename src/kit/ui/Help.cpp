/*
 * Holds the installed help callback in a function-local static; openHelp forwards the topic to it,
 * or does nothing when unset.
 */
#include "Help.h"

#include <utility>

namespace kit::ui {

namespace {
std::function<void(int)>& helpWindow() {
  static std::function<void(int)> open;
  return open;
}
}  // namespace

void setHelpWindow(std::function<void(int topic)> open) {
  helpWindow() = std::move(open);
}

void openHelp(int topic) {
  if (helpWindow()) helpWindow()(topic);
}

}  // namespace kit::ui
