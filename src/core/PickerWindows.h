#pragma once

namespace core {

// Installs the windows that pick for core::pickers (the running program, at start).
void installPickerWindows();

}  // namespace core
