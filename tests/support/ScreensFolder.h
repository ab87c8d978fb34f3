#pragma once

#include <QString>
#include <QtGlobal>

// The folder the picture programs write to: VAREKO_SCREENS, which CTest sets to docs/screens of
// the source tree (scripts/test -L screens). Stops the program when it names no folder.
inline QString screensFolder() {
  const QString folder = qEnvironmentVariable("VAREKO_SCREENS");
  if (folder.isEmpty())
    qFatal("VAREKO_SCREENS names no folder: run the picture programs with scripts/test -L screens");
  return folder;
}
