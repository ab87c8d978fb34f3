/*
 * Keeps the installed preview service in one function-local static pointer shared by the setter,
 * the getter and showPreview, which passes each document to that service or throws
 * NoPreviewService when none is set.
 */
#include "Preview.h"

namespace kit::report {
namespace {
PreviewService*& installed() {
  static PreviewService* service = nullptr;
  return service;
}
}  // namespace

void setPreviewService(PreviewService* service) {
  installed() = service;
}

PreviewService* previewService() {
  return installed();
}

NoPreviewService::NoPreviewService()
    : std::logic_error(
          "No preview service is installed: the program installs the preview window, a test a recorder") {}

void showPreview(PreparedDocument document, bool composite) {
  if (!installed()) throw NoPreviewService();
  installed()->show(std::move(document), composite);
}

}  // namespace kit::report
