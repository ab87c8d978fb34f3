#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace equipment {

// The operating classification of lifting equipment: the operating time and the load spectrum
// give an operating class and a load class, the two together an operating group, and the group
// the intervals of the structural and main inspections. Two schemes exist, each with its own
// lists and tables. The machine stores every choice as its position in the list, from 1
// (`mukido`, `uzmjell`, `mukfok`, `terfok`, `uzmcsop`).
enum class LiftingScheme {
  Appliances,         // "Emelőberendezések": operating classes A0..A6, load classes B1..B4, groups 1..6
  MachinesAndTrucks,  // "Emelőgép, Targonca...": operating classes M1..M5, load classes T1..T3, groups 1..5
};

// What the classification page shows for a scheme: its title, the captions and the lists of its
// drop-downs, in the order their positions are stored.
struct SchemeTexts {
  QString title;
  QString operatingTimeCaption;
  QStringList operatingTimes;  // an operating time at position p gives the operating class at p
  QString characteristicCaption;
  QStringList characteristics;  // a characteristic at position p gives the load class at p
  QStringList operatingClasses;
  QStringList loadClasses;
  QString groupCaption;
  QStringList groups;
};

const SchemeTexts& schemeTexts(LiftingScheme scheme);

// The operating group of an operating class and a load class (positions from 1) in the scheme's
// table; 0 when either is unset (0) or outside the scheme's lists.
int operatingGroup(LiftingScheme scheme, int operatingClass, int loadClass);

// Inspection intervals in months.
struct InspectionIntervals {
  int structural;  // `idoszerk`
  int main;        // `idofov`
  int safety;      // `idobizt`, the same for every group
};

// The intervals of an operating group (from 1); none for a group the scheme does not have.
std::optional<InspectionIntervals> intervalsOfGroup(LiftingScheme scheme, int group);

// The refusal of the interval calculation for a machine without an operating group.
QString missingGroupMessage();

// The months between two safety inspections, the same for every group and the interval a new
// machine starts with.
int safetyIntervalMonths();

// One value the classification writes into the machine's row, as the one-character and interval
// columns hold it.
struct ColumnWrite {
  QString column;
  QString value;
  bool operator==(const ColumnWrite&) const = default;
};

// The values "Számítás" writes for the intervals of a group: `idoszerk`, `idofov`, `idobizt`.
QList<ColumnWrite> intervalWrites(const InspectionIntervals& intervals);

// The drop-downs of a scheme, each stored as a position from 1 in a column of its own.
enum class ClassificationList { OperatingTime, Characteristic, OperatingClass, LoadClass, Group };

// The column a drop-down is stored in: `mukido`, `uzmjell`, `mukfok`, `terfok`, `uzmcsop`.
QString classificationColumn(ClassificationList list);

// What choosing `position` (from 1) in a drop-down of `scheme` writes into a machine whose stored
// operating and load classes are `storedOperatingClass` and `storedLoadClass` (positions, 0
// unset): the choice itself; after an operating time the operating class of the same position;
// after a characteristic its text (`uzmjellstr`, empty outside the list) and the load class of
// the same position; and, unless the group itself was chosen, the operating group of the two
// classes as they stand then, when they give one (a stored group is kept otherwise).
QList<ColumnWrite> classificationChoice(LiftingScheme scheme, ClassificationList list, int position,
                                        int storedOperatingClass, int storedLoadClass);

// The entry a drop-down of `count` entries shows for a stored position: its index from 0, or -1
// (nothing chosen) for an empty, unreadable or out-of-list value.
int shownEntry(const QString& stored, int count);

// A stored position ("1" upwards, as the one-character columns hold it) as a number; 0 for an
// empty or unreadable value.
int storedPosition(const QString& stored);

// The texts the machine's data sheet prints for its stored positions: "Működési idő:" (the
// operating time, "0-800 óra"), "Működési fokozat:" ("A2") and "Terhelési fokozat:" ("B3"); each
// empty when its position is unset or outside the scheme's list.
struct ClassificationTexts {
  QString operatingTime;
  QString operatingClass;
  QString loadClass;
};
ClassificationTexts classificationTexts(LiftingScheme scheme, int operatingTime, int operatingClass,
                                        int loadClass);

}  // namespace equipment
