/*
 * Holds one process-wide FormEnvironment pointer that it does not own. Passing nullptr to
 * setFormEnvironment uninstalls it; after that formEnvironment() throws, while
 * installedFormEnvironment() returns null.
 */
#include "FormEnvironment.h"

#include <stdexcept>

namespace kit::ui {
namespace {
FormEnvironment*& installed() {
  static FormEnvironment* environment = nullptr;
  return environment;
}
}  // namespace

FormEnvironment& formEnvironment() {
  if (!installed()) throw std::logic_error("no form environment installed");
  return *installed();
}

FormEnvironment* installedFormEnvironment() {
  return installed();
}

void setFormEnvironment(FormEnvironment* environment) {
  installed() = environment;
}

}  // namespace kit::ui
