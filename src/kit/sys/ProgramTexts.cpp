/*
 * Reads the text through programFile, so the name is found in any letter case.
 */
#include "ProgramTexts.h"

#include <QFile>

#include "kit/sys/ProgramFolder.h"
#include "kit/text/Cp1250.h"

namespace kit::sys {

QString programText(const QString& relativeName, const QString& fallback) {
  QFile file(programFile(relativeName));
  if (!file.open(QIODevice::ReadOnly)) return fallback;
  QString content = kit::text::fromCp1250(file.readAll());
  content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  while (!content.isEmpty() && content.back().isSpace()) content.chop(1);
  return content.trimmed().isEmpty() ? fallback : content;
}

}  // namespace kit::sys
