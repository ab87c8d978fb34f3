#pragma once

namespace kit::ui {

// Makes modal message boxes (Hungarian buttons) the default of the message service.
void useMessageBoxes();

}  // namespace kit::ui
