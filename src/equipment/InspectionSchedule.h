#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace equipment {

// The inspection schedule (ellenőrzési ütemterv): the month-by-month plan of one machine's
// periodic inspections, from its commissioning up to six years ahead, as it is stored in
// `gep_utemterv` (the machine row) and `gep_utemterv_ido` (one row per year, twelve month
// cells). Building the plan is a pure function of the machine, the dates of its protocols and
// today's date; reading the machines and protocols and writing the plan are the window's work.
//
// Each month cell holds at most one code: "ÜH" for the commissioning (the preliminary
// inspection), or "IB", "FV", "Sz" for the periodic safety, main and structural inspection,
// followed by "-v" (a protocol of the type exists in that month), "-e" (due before today, not
// found) or "-k" (due today or later). The codes are written in the order ÜH, IB, FV, Sz, and a
// cell keeps the first code written into it.

// The text appended to the name of a machine that has no commissioning inspection.
inline QString missingCommissioningText() {
  return QStringLiteral(" - Hiányzó üzembehelyezés!");
}

// Whether machines of this main group (`gepfocsoport`) are planned: every group but the
// workplaces ("Munkahely") and the technological machines ("Technológiai gép"). A machine
// without a main group is planned too.
bool takesPartInSchedule(const QString& gepfocsoport);

// What the plan reads of a machine (`gep_munkaeszkoz`).
struct ScheduleMachine {
  QString nev, tipus, gyartasiszam, gyarttasev, leltariszam, telepiteshelye, teherbiras, uzmcsop;
  QString idobizt;   // periodic safety inspection interval, months as stored
  QString idoszerk;  // structural inspection interval
  QString idofov;    // main inspection interval
  QDate scrapped;    // `datum_selejtezes`; invalid while in use
};

// The dates of issue (`datum_keltido`) of the machine's protocols of the four planned types, in
// any order. A protocol without a date of issue is an invalid date: it counts as a protocol of
// its type (the machine is listed, and it accounts for a step), but it is never the
// commissioning and is found in no month.
struct ScheduleProtocols {
  std::vector<QDate> preliminary;  // "Munkavédelmi szempontú előzetes felülvizsgálat"
  std::vector<QDate> safety;       // "Időszakos biztonságtechnikai felülvizsgálat"
  std::vector<QDate> structural;   // "Szerkezeti vizsgálat"
  std::vector<QDate> main;         // "Fővizsgálat"
};

// One year row of the plan (`gep_utemterv_ido`): the year and the cells January to December,
// each empty or one code.
struct ScheduleYear {
  int year = 0;
  std::array<QString, 12> months;
  bool operator==(const ScheduleYear&) const = default;
};

// The plan of one machine. The texts are the machine's own, cut to the columns of
// `gep_utemterv` (the machine's columns are wider).
struct MachineSchedule {
  // Whether the machine is in the plan at all: a scrapped machine, or one without any protocol
  // of the four types, is not, and then everything else is empty.
  bool listed = false;
  // The name; " - Hiányzó üzembehelyezés!" appended (the name cut so that both fit the column)
  // when the machine has no dated commissioning inspection, and then `years` is empty.
  QString gepnev;
  QString tipus, gyartasiszam, gyarttasev, leltariszam, telepiteshelye, teherbiras, uzmcsop;
  std::vector<ScheduleYear> years;  // ascending, only years that hold a code
  bool operator==(const MachineSchedule&) const = default;
};

// Builds the plan of one machine on `today`. The horizon is today + 6 years: nothing later is
// marked. The commissioning date is the newest preliminary inspection; each periodic series
// counts from it in steps of its interval (calendar months, the day kept and clamped), each
// step from the one before as it was moved, and a series whose interval is missing, zero or
// negative gets no marks.
//
// - The steps that the machine's protocols of the type account for (as many as there are) are
//   written first, "-v" where a protocol of the type is dated in the step's month; then the
//   series is written from the commissioning up to the horizon, filling the cells still empty.
// - A main inspection is moved onto the month of a safety inspection: after each step, the year
//   rows are taken in year order, and a row up to the step's year whose last "IB" month is m,
//   when (step's year − row's year) × 9 < the main interval, moves the step to the first day of
//   month m of that year plus the interval (the rows after it are compared with the moved
//   step). Its code is decided on the moved date.
// - A structural inspection's code is decided on the step's date; then, in year order, a year
//   row whose last "IB" month M (the first day of it) lies in an earlier month than the step,
//   and closer to it than the structural interval (days / 30.4375 months), moves the step to M
//   plus the interval.
// - Every step lies after the one before: a move that would not is left out, so every series
//   ends at the horizon.
MachineSchedule buildSchedule(const ScheduleMachine& machine, const ScheduleProtocols& protocols,
                              const QDate& today);

}  // namespace equipment
