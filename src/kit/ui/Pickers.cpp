/*
 * Holds the picker registry: type-erased pickers in a function-local static map keyed by the
 * address of their key constant. exchangePicker returns the picker it replaces so a scoped
 * replacement can restore it, and a null picker erases the entry so lookups then report the key
 * missing.
 */
#include "Pickers.h"

#include <QtGlobal>
#include <unordered_map>

#include "MessageService.h"

namespace kit::ui::detail {
namespace {
std::unordered_map<const void*, std::shared_ptr<void>>& pickers() {
  static std::unordered_map<const void*, std::shared_ptr<void>> installed;
  return installed;
}
}  // namespace

std::shared_ptr<void> installedPicker(const void* key) {
  const auto found = pickers().find(key);
  return found == pickers().end() ? nullptr : found->second;
}

std::shared_ptr<void> exchangePicker(const void* key, std::shared_ptr<void> picker) {
  std::shared_ptr<void> previous = installedPicker(key);
  if (picker)
    pickers()[key] = std::move(picker);
  else
    pickers().erase(key);
  return previous;
}

void missingPicker(const char* name) {
  qCritical("No picker is installed for %s", name);
  // Stops only debug builds; otherwise execution goes on to the warning below.
  Q_ASSERT_X(false, "kit::ui::pick", "no picker installed");
  warn(QStringLiteral("A választó ablak nem érhető el (%1). Kérjük, jelezze a program készítőjének!")
           .arg(QString::fromLatin1(name)));
}

}  // namespace kit::ui::detail
