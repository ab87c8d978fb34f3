/*
 * Derives the program version shown to the user from the four-part file version compiled into the
 * build. The rule is kept in versionOfFileVersion so it can be applied to any string.
 */
#include "ProgramVersion.h"

namespace core {

QString versionOfFileVersion(const QString& fileVersion) {
  const qsizetype first = fileVersion.indexOf(QLatin1Char('.'));
  if (first < 0) return {};
  const qsizetype second = fileVersion.indexOf(QLatin1Char('.'), first + 1);
  if (second < 0) return {};
  return fileVersion.mid(second + 1);
}

QString programFileVersion() {
#ifdef VAREKO_FILE_VERSION
  return QStringLiteral(VAREKO_FILE_VERSION);
#else
  return {};
#endif
}

QString programVersion() {
  return versionOfFileVersion(programFileVersion());
}

QString programVersionText() {
  const QString version = programVersion();
  return version.isEmpty() ? QString() : QStringLiteral(" - v") + version;
}

}  // namespace core
