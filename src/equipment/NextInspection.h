#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace kit::data {
class Connection;
}  // namespace kit::data

namespace equipment {

// The next-inspection rule: from the inspection history of one machine and the machine's own
// intervals, the due dates of its next structural, main, periodic safety and checking
// inspection. The rule itself is a pure function; the history is read apart, in one statement.

// The inspection types (`gep_jegyzokonyv.tipus`) the rule tells apart.
inline QString preliminaryInspection() {
  return QStringLiteral("Munkavédelmi szempontú előzetes felülvizsgálat");
}
inline QString inspectionBeforeUse() {
  return QStringLiteral("Használatba vételt megelőző munkavédelmi szempontú előzetes vizsgálat");
}
inline QString periodicSafetyInspection() {
  return QStringLiteral("Időszakos biztonságtechnikai felülvizsgálat");
}
inline QString structuralInspection() {
  return QStringLiteral("Szerkezeti vizsgálat");
}
inline QString mainInspection() {
  return QStringLiteral("Fővizsgálat");
}
inline QString checkingInspection() {
  return QStringLiteral("Ellenőrző felülvizsgálat");
}
inline QString periodicCheckingInspection() {
  return QStringLiteral("Időszakos ellenőrző felülvizsgálat");
}
// Whether a protocol of this type is a checking inspection (either of the two checking types).
bool isCheckingInspection(const QString& type);

// The hazard rating of a machine (`veszelyesseg`) and inspection kind (`fajta`) that mark a
// machine without hazard: it gets checking inspections instead of safety inspections.
inline QString notHazardous() {
  return QStringLiteral("Nem veszélyes");
}
// The texts the rule shows instead of a date.
inline QString missingDataText() {
  return QStringLiteral("Hiányzó adat!");
}
inline QString scrappedText() {
  return QStringLiteral("SELEJTEZVE");
}

// Calendar month addition keeping the day of month, clamped to the last day of the target month
// (31 January + 1 is the last day of February). An invalid date stays invalid.
QDate addMonths(const QDate& date, int months);
// A due date as shown and printed: "2015. 03. 21."; empty for an invalid date.
QString inspectionDateText(const QDate& date);
// An interval column (`idobizt`, `idoszerk`, `idofov`, months as text) as a number; -1 when it
// is empty, not a number or negative: the interval is missing.
int intervalMonths(const QString& stored);

// The latest protocol date (`datum_keltido`) of each inspection type of one machine; an invalid
// date where the machine has no protocol of the type.
struct InspectionHistory {
  QDate preliminary;  // "Munkavédelmi szempontú előzetes felülvizsgálat"
  QDate beforeUse;    // "Használatba vételt megelőző munkavédelmi szempontú előzetes vizsgálat"
  QDate safety;       // "Időszakos biztonságtechnikai felülvizsgálat"
  QDate structural;   // "Szerkezeti vizsgálat"
  QDate main;         // "Fővizsgálat"
  QDate checking;  // the latest of "Ellenőrző felülvizsgálat" and "Időszakos ellenőrző felülvizsgálat"

  // Counts one protocol of the machine: its date becomes the latest of its type when it is later.
  // A window that has the machine's protocols loaded builds the history from them without asking
  // the server again; readInspectionHistory() asks it with one statement.
  void add(const QString& tipus, const QDate& issued);
  bool operator==(const InspectionHistory&) const = default;
};

// What the rule reads of the machine (`gep_munkaeszkoz`).
struct MachineIntervals {
  QString idobizt;   // periodic safety inspection, months as stored
  QString idoszerk;  // structural inspection
  QString idofov;    // main inspection
  QDate scrapped;    // `datum_selejtezes`; invalid while in use
  QString hazard;    // `veszelyesseg`
};

// The protocol the rule is computed on: the current protocol of the protocol window, or the
// machine's newest protocol.
struct ProtocolFacts {
  QString tipus;
  QString fajta;
  QString gepfocsop;
  QDate issued;  // `datum_keltido`
};

// The four results. Each text is a date as inspectionDateText gives it, "Hiányzó adat!" (the
// interval is missing), "SELEJTEZVE" (structural only, for a scrapped machine) or empty; the
// date beside it is valid exactly when the text is a date, for the searches that compare years
// and months.
struct NextInspections {
  QString structural, main, safety, checking;
  QDate structuralDate, mainDate, safetyDate, checkingDate;
};

// Who asks, which decides the details of the rule.
enum class RuleVariant {
  // The protocol window, on its current protocol: nothing while the protocol has no date of
  // issue; a machine rated "Nem veszélyes" gets its next periodic inspection as a checking date
  // instead of a safety date. Each base date also counts a protocol made before first use.
  ProtocolWindow,
  // The machine register, on the machine's newest protocol: the periodic inspection is shown as
  // the safety date whatever the machine's hazard rating.
  MachineRegister,
  // The next-inspection query, on the machine's newest protocol: as the protocol window, but
  // the safety, structural and main base dates come from protocols of their own type alone.
  // QueryOneMachine computes one chosen machine (the list of chosen machines too), where the
  // preliminary base date also counts a protocol made before first use; QuerySearch the
  // searches over many machines, where it comes from the preliminary inspection alone.
  //
  // The list of chosen machines leaves a "Technológiai gép"'s base dates unmerged (structural,
  // main and safety counting from each other); that needs no variant of its own, since merging
  // changes only the structural and main base dates, which such a machine never gets, and the
  // latest of all three, which its safety date may count from, is the same either way.
  QueryOneMachine,
  QuerySearch,
};

NextInspections nextInspections(const InspectionHistory& history, const MachineIntervals& machine,
                                const ProtocolFacts& protocol, RuleVariant variant);

// The inspection history of one machine of a partner's site, read with one statement.
InspectionHistory readInspectionHistory(kit::data::Connection& connection, const QVariant& partner,
                                        const QVariant& site, const QVariant& machine);

}  // namespace equipment
