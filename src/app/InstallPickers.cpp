#include "InstallPickers.h"

#include "chemical/PickerWindows.h"
#include "core/PickerWindows.h"
#include "equipment/PickerWindows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "maintenance/PickerWindows.h"
#include "masterdata/PickerWindows.h"
#include "risk/PickerWindows.h"

namespace app {

void installPickers() {
  core::installPickerWindows();
  maintenance::installPickerWindows();
  masterdata::installPickerWindows();
  equipment::installPickerWindows();
  chemical::installPickerWindows();
  risk::installPickerWindows();
  kit::report::usePreviewWindow();
}

}  // namespace app
