#pragma once

namespace risk {

// Installs the windows that pick for risk::pickers (the running program, at start).
void installPickerWindows();

}  // namespace risk
