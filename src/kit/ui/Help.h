#pragma once

#include <functional>

namespace kit::ui {

// The help window the "Súgó" buttons of the templates open. The running program installs its
// help window when it starts; without one (tests) a help button does nothing.
void setHelpWindow(std::function<void(int topic)> open);
// Opens the help window on a topic.
void openHelp(int topic);

// The topic a list window's help opens when the window names none: the description of the
// program.
constexpr int kProgramHelpTopic = 1;

}  // namespace kit::ui
