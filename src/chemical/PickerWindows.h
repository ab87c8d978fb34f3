#pragma once

namespace chemical {

// Installs the windows that pick for chemical::pickers (the running program, at start).
void installPickerWindows();

}  // namespace chemical
