#include "MessageService.h"

#include <cstdio>

namespace kit::ui {
namespace {

// Messages on the standard error stream, every question answered with no, so that the program
// can run unattended (scripts, the command-line lists, tests of the whole executable).
class StandardErrorService : public MessageService {
 public:
  void warning(const QString& text, const QString& title) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
  }
  bool question(const QString& text, const QString& title) override {
    std::fprintf(stderr, "%s: %s [Nem]\n", qPrintable(title), qPrintable(text));
    return false;
  }
};

MessageService*& installed() {
  static MessageService* service = nullptr;
  return service;
}

MessageService*& defaultService() {
  static MessageService* service = nullptr;
  return service;
}

}  // namespace

MessageService& messages() {
  if (installed()) return *installed();
  static StandardErrorService standardError;
  static const bool toStandardError = qEnvironmentVariable("VAREKO_MESSAGES") == QLatin1String("stderr");
  if (toStandardError || !defaultService()) return standardError;
  return *defaultService();
}

void setMessageService(MessageService* service) {
  installed() = service;
}

void setDefaultMessageService(MessageService* service) {
  defaultService() = service;
}

}  // namespace kit::ui
