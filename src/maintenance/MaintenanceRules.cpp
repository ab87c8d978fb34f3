/*
 * Keeps the maintenance rules as plain functions whose only state is one static frequency table:
 * the numbering of tasks, the names of duplicates, the counting of typed characters, the fixed
 * lists of the log and the order clauses of the plan list. renumberedTasks() sorts the stored
 * tasks and gives each its position as its number, with a sort key from taskSortKey(); the store
 * writes these back. Lengths are counted in code points, so they match the column widths declared
 * beside them.
 */
#include "MaintenanceRules.h"

#include <algorithm>

#include "kit/text/TextHelpers.h"

namespace maintenance {

// A function-local static, built on the first call and returned by reference, so every caller sees
// the same six entries in the same order.
const std::vector<Frequency>& frequencies() {
  static const std::vector<Frequency> all{
      {QStringLiteral("naponta"), QStringLiteral("Naponta"), QStringLiteral("Naponta")},
      {QStringLiteral("hetente"), QStringLiteral("Hetente"), QStringLiteral("Hetente")},
      {QStringLiteral("havonta"), QStringLiteral("Havonta"), QStringLiteral("Havonta")},
      {QStringLiteral("felevente"), QStringLiteral("Félévente"), QStringLiteral("Fél évente")},
      {QStringLiteral("evente"), QStringLiteral("Évente"), QStringLiteral("Évente")},
      {QStringLiteral("szuksegszerint"), QStringLiteral("Szükség szerint"),
       QStringLiteral("Szükség szerint")},
  };
  return all;
}

QString taskSortKey(int number) {
  return kit::text::pointNumberForSorting(QString::number(number));
}

int newTaskNumber(bool templateEmpty, int currentNumber) {
  return templateEmpty ? 1 : currentNumber + 1;
}

// The tasks come by value, so the sort reorders only this function's own vector.
std::vector<NumberedTask> renumberedTasks(std::vector<StoredTask> tasks, const QVariant& fresh) {
  // A default or null `fresh` marks no task, and ties then fall back to key order alone.
  const bool hasFresh = fresh.isValid() && !fresh.isNull();
  const auto isFresh = [&](const StoredTask& t) {
    return hasFresh && t.key.toLongLong() == fresh.toLongLong();
  };
  // Example: keys 10 (number 1), 11 (number 2), 12 (number 2, fresh) and 13 (no number) sort as
  // 10, 12, 11, 13. They are then numbered 1, 2, 3, 4, so the fresh task sits right after task 1.
  std::stable_sort(tasks.begin(), tasks.end(), [&](const StoredTask& a, const StoredTask& b) {
    if (a.sorszam.has_value() != b.sorszam.has_value()) return a.sorszam.has_value();  // numbered first
    if (a.sorszam && *a.sorszam != *b.sorszam) return *a.sorszam < *b.sorszam;
    if (isFresh(a) != isFresh(b)) return isFresh(a);
    return a.key.toLongLong() < b.key.toLongLong();
  });
  std::vector<NumberedTask> numbered;
  numbered.reserve(tasks.size());
  // The new numbers are the sorted positions from 1, so any gaps or repeats in the old numbers
  // disappear.
  int number = 0;
  for (const StoredTask& t : tasks) {
    ++number;
    numbered.push_back({t.key, number, taskSortKey(number)});
  }
  return numbered;
}

QString duplicatedSuffix() {
  return QStringLiteral(" - Duplikálva");
}

QString duplicatedTemplateName(const QString& name) {
  const QString suffix = duplicatedSuffix();
  // Characters counted as the column counts them: a surrogate pair is one.
  const QList<uint> characters = name.toUcs4();
  // The suffix is 13 UTF-16 units, all in the basic plane, so room is 100 − 13 = 87. A
  // 120-character name keeps 87 characters, and the result is exactly 100.
  const qsizetype room = TemplateNameWidth - suffix.size();
  if (characters.size() <= room) return name + suffix;
  // Only the first `room` code points are rebuilt, so a surrogate pair is never split.
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), room) + suffix;
}

int remainingTaskCharacters(const QString& text) {
  // Goes negative when the text is already longer than 150 characters.
  return TaskTextWidth - int(text.toUcs4().size());
}

QStringList logKinds() {
  return {QStringLiteral("tervszerű"), QStringLiteral("időszakos"), faultKind(), QStringLiteral("egyéb")};
}

QStringList logTypes() {
  return {QStringLiteral("Ellenőrzés"),
          QStringLiteral("Felülvizsgálat"),
          QStringLiteral("Pontossági ellenőrzés"),
          QStringLiteral("Kezelés"),
          QStringLiteral("Gondozás, tisztítás"),
          QStringLiteral("Utánigazítás"),
          QStringLiteral("Segédanyag-ellátás"),
          QStringLiteral("Csere"),
          QStringLiteral("Átépítés"),
          QStringLiteral("Bővítés"),
          QStringLiteral("Kiegészítő biztonsági berendezés felszerelése"),
          QStringLiteral("Kisjavítás"),
          QStringLiteral("Közepes javítás"),
          QStringLiteral("Nagyjavítás")};
}

QString faultKind() {
  return QStringLiteral("meghibásodás utáni");
}

bool showsFaultFields(const QString& kind) {
  return kind == faultKind();
}

QString planListOrder(PlanOrder order) {
  switch (order) {
    case PlanOrder::ByKey: return QStringLiteral("order by karbantartas_jk_kod");
    case PlanOrder::ByMachine: return QStringLiteral("order by gep_nev, datum_keltido asc");
    case PlanOrder::ByDate: return QStringLiteral("order by datum_keltido asc");
  }
  // Reached only for a value outside the three enumerators; it falls back to the machine-and-date
  // order.
  return QStringLiteral("order by gep_nev, datum_keltido asc");
}

QString planMachineHeader(const QString& name, const QString& serialNumber, const QString& type) {
  return name + QStringLiteral(" - GYsz.: ") + serialNumber + QStringLiteral(" - Tip.: ") + type;
}

QString planNotFoundMessage() {
  return QStringLiteral("A karbantartási terv nem található, időközben törölhették!");
}

QString templateNotFoundMessage() {
  return QStringLiteral("A kiválasztott karbantartási terv minta nem található!");
}

QString machineNotFoundMessage() {
  return QStringLiteral("A kiválasztott gép/eszköz nem található a telephelyen!");
}

QString noTemplateMessage() {
  return QStringLiteral("Nincsen felvéve karbantartási terv minta!");
}

}  // namespace maintenance
