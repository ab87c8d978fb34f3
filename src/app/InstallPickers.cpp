/*
 * Calls every folder's picker installer in turn, then registers the report preview window and a
 * help callback. The callback opens a modal help window for the requested topic over whichever
 * window is active.
 */
#include "InstallPickers.h"

#include <QApplication>
#include <memory>

#include "accidents/PickerWindows.h"
#include "chemical/PickerWindows.h"
#include "core/PickerWindows.h"
#include "equipment/PickerWindows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/ui/Help.h"
#include "maintenance/PickerWindows.h"
#include "masterdata/PickerWindows.h"
#include "risk/PickerWindows.h"
#include "session/InfoWindows.h"

namespace app {

void installPickers() {
  core::installPickerWindows();
  maintenance::installPickerWindows();
  masterdata::installPickerWindows();
  equipment::installPickerWindows();
  chemical::installPickerWindows();
  risk::installPickerWindows();
  accidents::installPickerWindows();
  kit::report::usePreviewWindow();
  kit::ui::setHelpWindow([](int topic) {
    // The active window may be null when no window has focus. The unique_ptr deletes the help
    // window once exec() returns.
    std::unique_ptr<session::TFormInfo> help(session::createHelp(topic, QApplication::activeWindow()));
    help->exec();
  });
}

}  // namespace app
