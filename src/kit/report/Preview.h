#pragma once

#include <stdexcept>

#include "PreparedDocument.h"

namespace kit::report {

// Where every prepared document of the program is shown. The running program installs the
// preview window (`usePreviewWindow()` of the printing library); a test installs one that keeps
// the documents (tests/support/RecordingPreviews.h).
class PreviewService {
 public:
  virtual ~PreviewService() = default;
  // Shows a document; `composite` documents ask for the pages to print first.
  virtual void show(PreparedDocument document, bool composite) = 0;
};

// Installs a service; nullptr removes it. The caller keeps ownership.
void setPreviewService(PreviewService* service);
PreviewService* previewService();

// Showing a document with no service installed: a programming fault (a test that did not
// install a recorder), never an error of printing.
class NoPreviewService : public std::logic_error {
 public:
  NoPreviewService();
};

// Shows a document in the installed service; throws NoPreviewService when there is none.
void showPreview(PreparedDocument document, bool composite = false);

}  // namespace kit::report
