#pragma once

#include <QString>
#include <QStringList>

namespace kit::sys {

struct SeedResult {
  QStringList copied;  // the files copied, relative to the target, with "/" separators
  QString error;       // a Hungarian message; empty when every missing file arrived
  bool ok() const { return error.isEmpty(); }
};

// Copies into `target` (created when missing) every file and folder below `source` that
// `target` lacks. Nothing already in `target` is overwritten, so a user's settings, print
// output and edited templates stay as they are, while files new in `source` arrive. Each file
// is written under a temporary name and then renamed, so an interrupted copy never leaves
// half a file that a later seed would take for the whole one. Copies are writable by their
// owner even when the source is read-only. Stops at the first failure.
SeedResult seedFolder(const QString& source, const QString& target);

}  // namespace kit::sys
