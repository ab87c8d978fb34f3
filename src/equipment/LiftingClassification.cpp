/*
 * Holds both lifting schemes' lookup tables and drop-down texts, and turns the positions stored
 * for a machine into an operating group, inspection intervals and printable texts. Every table is
 * indexed by positions from 1, so lookUp, intervalsOfGroup and at each shift by one and give 0,
 * nothing or empty text for a position outside the table rather than failing. classificationChoice
 * is the path a drop-down edit takes: it lists the columns to write, derives the follow-on class
 * from the same position, and asks operatingGroup for the group of the resulting class pair.
 */
#include "LiftingClassification.h"

#include <array>

namespace equipment {

namespace {

// Operating group by operating class (row) and load class (column), MSZ 9721.
constexpr std::array<std::array<int, 4>, 7> kApplianceGroups{{
    {1, 1, 1, 2},  // A0
    {1, 1, 2, 3},  // A1
    {1, 2, 3, 4},  // A2
    {2, 3, 4, 5},  // A3
    {3, 4, 5, 6},  // A4
    {4, 5, 6, 6},  // A5
    {6, 6, 6, 6},  // A6
}};

// Rows are the operating classes M1..M5 and columns the load classes T1..T3, read like the
// appliance table: M3 with T2, positions (3, 2), gives group 3.
constexpr std::array<std::array<int, 3>, 5> kMachineGroups{{
    {1, 1, 2},  // M1
    {1, 2, 3},  // M2
    {2, 3, 4},  // M3
    {3, 4, 5},  // M4
    {4, 5, 5},  // M5
}};

// Used by both schemes' intervals and by safetyIntervalMonths, so one change moves the safety
// interval everywhere.
constexpr int kSafetyMonths = 60;

// Structural and main inspection intervals by operating group, from group 1.
constexpr std::array<std::array<int, 2>, 6> kApplianceIntervals{
    {{4, 36}, {3, 24}, {2, 12}, {2, 12}, {1, 6}, {1, 6}}};
// Row g-1 holds {structural, main} for group g, so group 4 gives 4 and 12 months.
constexpr std::array<std::array<int, 2>, 5> kMachineIntervals{{{8, 24}, {7, 21}, {6, 18}, {4, 12}, {3, 9}}};

// Gives "1" up to the count as text; an empty list for a count below 1.
QStringList numbered(int count) {
  QStringList list;
  for (int i = 1; i <= count; ++i) list << QString::number(i);
  return list;
}

// The list orders here must match the rows and columns of kApplianceGroups, because the same
// stored position indexes both.
SchemeTexts applianceTexts() {
  SchemeTexts t;
  t.title = QStringLiteral("Emelőberendezések");
  t.operatingTimeCaption = QStringLiteral("Összes működési idő (óra):");
  t.operatingTimes = {QStringLiteral("0-800"),      QStringLiteral("800-1600"),
                      QStringLiteral("1600-3200"),  QStringLiteral("3200-6300"),
                      QStringLiteral("6300-12500"), QStringLiteral("12500-25000"),
                      QStringLiteral("25000-50000")};
  t.characteristicCaption = QStringLiteral("Üzemi jellemző (terhelési tényező):");
  t.characteristics = {
      QStringLiteral("A névlegesnél lényegesen kisebb terheléssel és ritkán a névleges terheléssel való "
                     "üzemeltetés (Kt <= 1,25)"),
      QStringLiteral("Közepes és névleges terhelésekkel folyó üzemelés(0,125 < Kt <= 0,25)"),
      QStringLiteral(
          "Főleg a névleges és a névlegeshez közeli terheléssel való üzemeltetés (0,25 < Kt <= 0,5)"),
      QStringLiteral(
          "Állandó a névleges és a névlegeshez közeli terheléssekkel történő üzemeltetés (0,5 < Kt "
          "<= 1,00)")};
  t.operatingClasses = {QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2"),
                        QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"),
                        QStringLiteral("A6")};
  t.loadClasses = {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("B4")};
  t.groupCaption = QStringLiteral("Üzemi csoportszám (1-6):");
  t.groups = numbered(6);
  return t;
}

SchemeTexts machineTexts() {
  SchemeTexts t;
  t.title = QStringLiteral("Emelőgép, Targonca...");
  t.operatingTimeCaption = QStringLiteral("Napi átlagos működési idő (óra):");
  t.operatingTimes = {QStringLiteral("0-2"), QStringLiteral("2-6"), QStringLiteral("6-9"),
                      QStringLiteral("9-12"), QStringLiteral("12-24")};
  t.characteristicCaption = QStringLiteral("Üzemi jellemző (terhelési tényező):");
  t.characteristics = {
      QStringLiteral("A névlegesnél lényegesen kisebb terheléssel és ritkán a névleges terheléssel való "
                     "üzemeltetés (Kt <= 0.6)"),
      QStringLiteral(
          "Fôleg a névleges vagy a névlegeshez közeli terheléssel való üzemeltetés (0.6 < Kt <= 0.8)"),
      QStringLiteral("Állandóan a névleges terheléssel való üzemelés (Kt > 0,8)")};
  t.operatingClasses = {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"),
                        QStringLiteral("M4"), QStringLiteral("M5")};
  t.loadClasses = {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")};
  t.groupCaption = QStringLiteral("Üzemi csoportszám (1-5):");
  t.groups = numbered(5);
  return t;
}

// The entry at a position from 1, empty outside the list.
QString at(const QStringList& list, int position) {
  return position >= 1 && position <= list.size() ? list.at(position - 1) : QString();
}

// Checks the row against the table, then the column against that row's size, returning 0 for
// either outside; lookUp(kApplianceGroups, 3, 4) reads row A2, column 4, and gives 4.
template <typename Table>
int lookUp(const Table& table, int row, int column) {
  if (row < 1 || row > int(table.size())) return 0;
  const auto& cells = table[row - 1];
  if (column < 1 || column > int(cells.size())) return 0;
  return cells[column - 1];
}

}  // namespace

const SchemeTexts& schemeTexts(LiftingScheme scheme) {
  // Each scheme's texts are built once, on the first call, and the returned reference stays valid
  // for the program's life; any scheme other than Appliances gets the machine texts.
  static const SchemeTexts appliances = applianceTexts();
  static const SchemeTexts machines = machineTexts();
  return scheme == LiftingScheme::Appliances ? appliances : machines;
}

int operatingGroup(LiftingScheme scheme, int operatingClass, int loadClass) {
  return scheme == LiftingScheme::Appliances ? lookUp(kApplianceGroups, operatingClass, loadClass)
                                             : lookUp(kMachineGroups, operatingClass, loadClass);
}

std::optional<InspectionIntervals> intervalsOfGroup(LiftingScheme scheme, int group) {
  // Generic over the two interval tables of different lengths; appliance group 2 gives {3, 24,
  // 60}, while group 0 or 7 gives nothing.
  const auto pick = [group](const auto& table) -> std::optional<InspectionIntervals> {
    if (group < 1 || group > int(table.size())) return std::nullopt;
    return InspectionIntervals{table[group - 1][0], table[group - 1][1], kSafetyMonths};
  };
  return scheme == LiftingScheme::Appliances ? pick(kApplianceIntervals) : pick(kMachineIntervals);
}

QString missingGroupMessage() {
  return QStringLiteral("Az üzemi csoportszám nincsen megadva!");
}

int safetyIntervalMonths() {
  return kSafetyMonths;
}

QList<ColumnWrite> intervalWrites(const InspectionIntervals& intervals) {
  // Each interval is written as decimal text, matching how the interval columns hold it.
  return {{QStringLiteral("idoszerk"), QString::number(intervals.structural)},
          {QStringLiteral("idofov"), QString::number(intervals.main)},
          {QStringLiteral("idobizt"), QString::number(intervals.safety)}};
}

QString classificationColumn(ClassificationList list) {
  switch (list) {
    case ClassificationList::OperatingTime: return QStringLiteral("mukido");
    case ClassificationList::Characteristic: return QStringLiteral("uzmjell");
    case ClassificationList::OperatingClass: return QStringLiteral("mukfok");
    case ClassificationList::LoadClass: return QStringLiteral("terfok");
    case ClassificationList::Group: return QStringLiteral("uzmcsop");
  }
  // Reached only for a value outside the enum; it yields an empty column name.
  return {};
}

QList<ColumnWrite> classificationChoice(LiftingScheme scheme, ClassificationList list, int position,
                                        int storedOperatingClass, int storedLoadClass) {
  // The same text serves the chosen column and the follow-on class, since both store the one
  // position.
  const QString text = QString::number(position);
  QList<ColumnWrite> writes{{classificationColumn(list), text}};
  // The stored classes stand in for whichever class this choice does not set.
  int operatingClass = storedOperatingClass;
  int loadClass = storedLoadClass;
  switch (list) {
    case ClassificationList::OperatingTime:
      // The operating time gives the operating class of the same position.
      writes.append({classificationColumn(ClassificationList::OperatingClass), text});
      operatingClass = position;
      break;
    case ClassificationList::Characteristic:
      // The characteristic is kept as its text too, and gives the load class of its position.
      writes.append({QStringLiteral("uzmjellstr"), at(schemeTexts(scheme).characteristics, position)});
      writes.append({classificationColumn(ClassificationList::LoadClass), text});
      loadClass = position;
      break;
    case ClassificationList::OperatingClass: operatingClass = position; break;
    case ClassificationList::LoadClass: loadClass = position; break;
    case ClassificationList::Group: return writes;  // chosen by hand: nothing follows
  }
  // Appliances, characteristic 3 with stored operating class 2 (A1): writes uzmjell "3", the third
  // text, terfok "3", and the group of (2, 3), row A1 column 3, so uzmcsop "2". With an unset
  // class the group is 0 and no uzmcsop write is added, so the stored group stays.
  if (const int group = operatingGroup(scheme, operatingClass, loadClass); group > 0)
    writes.append({classificationColumn(ClassificationList::Group), QString::number(group)});
  return writes;
}

int shownEntry(const QString& stored, int count) {
  const int position = storedPosition(stored);
  // With five entries, "3" shows index 2, while "0", "7" or "x" show -1.
  return position >= 1 && position <= count ? position - 1 : -1;
}

int storedPosition(const QString& stored) {
  bool ok = false;
  // Trimming lets " 2" read as 2; zero, negatives and text that is not a number all become 0.
  const int position = stored.trimmed().toInt(&ok);
  return ok && position > 0 ? position : 0;
}

ClassificationTexts classificationTexts(LiftingScheme scheme, int operatingTime, int operatingClass,
                                        int loadClass) {
  const SchemeTexts& t = schemeTexts(scheme);
  ClassificationTexts texts;
  texts.operatingTime = at(t.operatingTimes, operatingTime);
  // The appliances' total operating time is printed with its unit; the daily ranges of the
  // lifting machines as they are listed.
  if (scheme == LiftingScheme::Appliances && !texts.operatingTime.isEmpty())
    texts.operatingTime += QStringLiteral(" óra");
  // An unset or out-of-list class prints as empty text, through at.
  texts.operatingClass = at(t.operatingClasses, operatingClass);
  texts.loadClass = at(t.loadClasses, loadClass);
  return texts;
}

}  // namespace equipment
