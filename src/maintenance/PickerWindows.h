#pragma once

namespace maintenance {

// Installs the windows that pick for maintenance::pickers (the running program, at start).
void installPickerWindows();

}  // namespace maintenance
