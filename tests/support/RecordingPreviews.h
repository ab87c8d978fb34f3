#pragma once

#include <vector>

#include "kit/report/Preview.h"

// Stands in for the preview window during a test: keeps every document shown, with whether it
// was shown as composite. Installs itself while it lives; the service it replaced comes back.
class RecordingPreviews : public kit::report::PreviewService {
 public:
  struct Shown {
    kit::report::PreparedDocument document;
    bool composite = false;
  };

  RecordingPreviews() : previous_(kit::report::previewService()) { kit::report::setPreviewService(this); }
  ~RecordingPreviews() override { kit::report::setPreviewService(previous_); }
  RecordingPreviews(const RecordingPreviews&) = delete;
  RecordingPreviews& operator=(const RecordingPreviews&) = delete;

  void show(kit::report::PreparedDocument document, bool composite) override {
    shown_.push_back({std::move(document), composite});
  }

  const std::vector<Shown>& shown() const { return shown_; }
  int count() const { return static_cast<int>(shown_.size()); }
  bool empty() const { return shown_.empty(); }
  // The last document shown (the test checks first that one was).
  const kit::report::PreparedDocument& last() const { return shown_.back().document; }
  void clear() { shown_.clear(); }

 private:
  kit::report::PreviewService* previous_;
  std::vector<Shown> shown_;
};
