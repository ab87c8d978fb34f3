#pragma once

namespace app {

// Installs the windows that pick (every folder's picker windows) and the preview window: the
// running program's answers to kit::ui::pick and kit::report::showPreview. Called once at start.
void installPickers();

}  // namespace app
