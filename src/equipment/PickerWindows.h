#pragma once

namespace equipment {

// Installs the windows that pick for equipment::pickers (the running program, at start).
void installPickerWindows();

}  // namespace equipment
