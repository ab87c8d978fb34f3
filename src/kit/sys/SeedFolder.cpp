/*
 * Walks the source tree with QDirIterator and mirrors it into the target. Folders are created;
 * files the target lacks are copied by copyMissing; files and symbolic links already there are
 * left alone. The first failure ends the walk with a Hungarian message in the result, and each
 * copied file's relative name is collected.
 */
#include "SeedFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kit::sys {
namespace {

QString folderFailed(const QString& path) {
  return QStringLiteral("Nem sikerült létrehozni a mappát: %1").arg(QDir::toNativeSeparators(path));
}

// Copies one file that the target lacks; false only when it could not be written.
bool copyMissing(const QString& from, const QString& to) {
  const QString part = to + QStringLiteral(".seeding");
  QFile::remove(part);  // left over from an interrupted start
  if (!QFile::copy(from, part)) return false;
  // Copies of read-only installed files get owner read and write, so the user can edit them later.
  QFile::setPermissions(part, QFile::permissions(part) | QFile::ReadOwner | QFile::WriteOwner);
  if (QFile::rename(part, to)) return true;
  QFile::remove(part);
  return QFileInfo::exists(to);  // another start of the program was quicker
}

}  // namespace

SeedResult seedFolder(const QString& source, const QString& target) {
  SeedResult result;
  const QDir from(source);
  if (!from.exists()) {
    result.error = QStringLiteral("Hiányoznak a program telepített állományai: %1")
                       .arg(QDir::toNativeSeparators(source));
    return result;
  }
  const QDir to(target);
  // The isDir check rejects a target name that already exists as something other than a folder.
  if (!QDir().mkpath(to.absolutePath()) || !QFileInfo(to.absolutePath()).isDir()) {
    result.error = folderFailed(to.absolutePath());
    return result;
  }

  QDirIterator it(from.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo entry(it.next());
    // The relative name serves both for the destination path and for the report in the result.
    const QString relative = from.relativeFilePath(entry.filePath());
    const QString destination = to.filePath(relative);
    if (entry.isDir()) {
      if (!QDir().mkpath(destination) || !QFileInfo(destination).isDir()) {
        result.error = folderFailed(destination);
        return result;
      }
      continue;
    }
    // A dangling symbolic link makes exists() false, so isSymLink also catches it, and no copy is
    // made over or through a link.
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) continue;
    const QString folder = QFileInfo(destination).path();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
      result.error = folderFailed(folder);
      return result;
    }
    if (!copyMissing(entry.filePath(), destination)) {
      result.error = QStringLiteral("Nem sikerült a(z) %1 állományt a program mappájába másolni: %2")
                         .arg(relative, QDir::toNativeSeparators(destination));
      return result;
    }
    // Only files are listed; folders created along the way are not.
    result.copied.append(relative);
  }
  return result;
}

}  // namespace kit::sys
