#pragma once

namespace masterdata {

// Installs the windows that pick for masterdata::pickers (the running program, at start).
void installPickerWindows();

}  // namespace masterdata
