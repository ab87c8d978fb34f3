/*
 * Decides the program folder in a fixed order: a folder set by setProgramFolder, then VAREKO_HOME,
 * then the user's data folder when the executable runs installed, and otherwise the executable's
 * own folder. installedFilesOf detects the installed layout, prepareProgramFolderOf seeds the
 * user's folder from it through seedFolder, and resolveCaseInsensitive maps relative names onto
 * the files that really exist. The override lives in a function-local static that all of these
 * read.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "SeedFolder.h"

namespace kit::sys {
namespace {

QString& overriddenFolder() {
  static QString folder;
  return folder;
}

QString withSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString executableFolder() {
  // Without a QCoreApplication instance the application folder cannot be asked, so the working
  // directory is used instead.
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

bool holdsDeliveredFiles(const QString& folder) {
  return QFileInfo(resolveCaseInsensitive(folder, QStringLiteral("SQL/Create.ini"))).isFile();
}

// Where an installed program's own files sit relative to its executable (<prefix>/bin).
constexpr auto kInstalledFiles = "../share/vareko";

QString userFolder() {
  return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/vareko"));
}

bool folderGiven() {
  return !overriddenFolder().isEmpty() || !qEnvironmentVariable("VAREKO_HOME").isEmpty();
}

}  // namespace

QString installedFilesOf(const QString& executableFolder) {
  // A given folder, or delivered files beside the executable, means the program is not running
  // installed, so nothing is to be seeded.
  if (folderGiven() || holdsDeliveredFiles(executableFolder)) return {};
  // Example: an executable folder "/opt/x/bin" gives "/opt/x/share/vareko/" after cleanPath
  // removes the "bin/..".
  const QString installed = withSlash(QDir::cleanPath(withSlash(executableFolder) + kInstalledFiles));
  return holdsDeliveredFiles(installed) ? installed : QString();
}

QString programFolderOf(const QString& executableFolder) {
  if (!overriddenFolder().isEmpty()) return overriddenFolder();
  const QString home = qEnvironmentVariable("VAREKO_HOME");
  if (!home.isEmpty()) return withSlash(QDir(home).absolutePath());
  if (!installedFilesOf(executableFolder).isEmpty()) return userFolder();
  return withSlash(QDir(executableFolder).absolutePath());
}

QString programFolder() {
  return programFolderOf(executableFolder());
}

QString prepareProgramFolderOf(const QString& executableFolder) {
  const QString installed = installedFilesOf(executableFolder);
  if (installed.isEmpty()) return {};
  return seedFolder(installed, programFolderOf(executableFolder)).error;
}

QString prepareProgramFolder() {
  return prepareProgramFolderOf(executableFolder());
}

void setProgramFolder(const QString& folder) {
  overriddenFolder() = folder.isEmpty() ? QString() : withSlash(QDir(folder).absolutePath());
}

QString resolveCaseInsensitive(const QString& baseFolder, const QString& relativeName) {
  QString relative = relativeName;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString exact = withSlash(baseFolder) + relative;
  // The fast path: the name as written exists, so no folder listing is needed.
  if (QFileInfo::exists(exact)) return exact;

  QString current = withSlash(baseFolder);
  const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (int i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    QString found;
    // Each part is tried as written first; only then is the folder listed and the first entry
    // equal to it ignoring case is taken, so the listing order decides between several such
    // entries.
    if (QFileInfo::exists(current + part)) {
      found = part;
    } else {
      const QStringList entries =
          QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
      for (const QString& entry : entries)
        if (entry.compare(part, Qt::CaseInsensitive) == 0) {
          found = entry;
          break;
        }
    }
    // On a miss the exact spelling is returned, not the partly resolved path, so callers see the
    // name they asked for.
    if (found.isEmpty()) return exact;  // nothing matches: the name as written
    current += found;
    // No slash follows the last part, so a resolved folder name comes back without a trailing "/".
    if (i + 1 < parts.size()) current += QLatin1Char('/');
  }
  return current;
}

QString programFile(const QString& relativeName) {
  return resolveCaseInsensitive(programFolder(), relativeName);
}

}  // namespace kit::sys
