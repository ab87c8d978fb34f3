/*
 * Keeps the printer state in function-local statics: a test list that, when set, replaces
 * everything the system source would give, the installed system source, and the current printer
 * name. installed() and systemDefault() check the test list first and only then ask the source.
 */
#include "Printers.h"

namespace kit::sys {
namespace {

std::optional<QStringList>& replacedList() {
  static std::optional<QStringList> list;
  return list;
}

Printers::SystemSource& systemSource() {
  static Printers::SystemSource source;
  return source;
}

QString& currentName() {
  static QString name;
  return name;
}

}  // namespace

QString Printers::pdfPrinterName() {
  return QStringLiteral("Vareko PDF nyomtató");
}

QStringList Printers::installed() {
  if (replacedList()) return *replacedList();
  // Without a names function the list holds just the built-in PDF printer, which is appended after
  // the system's names.
  QStringList names = systemSource().names ? systemSource().names() : QStringList();
  names.append(pdfPrinterName());
  return names;
}

QString Printers::systemDefault() {
  // For an empty test list value(0) gives an empty name, the one case where no default exists.
  if (replacedList()) return replacedList()->value(0);
  const QString name = systemSource().defaultName ? systemSource().defaultName() : QString();
  // An empty system default falls back to the built-in printer, so the real list always has a
  // default.
  return name.isEmpty() ? pdfPrinterName() : name;
}

QString Printers::current() {
  return currentName();
}

void Printers::setCurrent(const QString& name) {
  currentName() = name;
}

void Printers::setSystemSource(SystemSource source) {
  systemSource() = std::move(source);
}

void Printers::replaceInstalled(std::optional<QStringList> printers) {
  replacedList() = std::move(printers);
}

}  // namespace kit::sys
