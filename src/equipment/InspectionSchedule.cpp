#include "InspectionSchedule.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "equipment/NextInspection.h"
#include "equipment/ProtocolRules.h"

namespace equipment {

namespace {

// The average length of a month in days, for telling how many months lie between two dates.
constexpr double kDaysPerMonth = 30.4375;
// How far the plan reaches: today + 6 years.
constexpr int kHorizonMonths = 6 * 12;
// The column of the machine's name in the plan.
constexpr int kNameWidth = 80;

// How a series' steps are moved onto the months of the safety inspections.
enum class Move { None, MainInspection, StructuralInspection };

// One periodic series: its code prefix, its interval in months, the dates of the machine's
// protocols of its type and how its steps are moved onto the safety inspections.
struct Series {
  QString prefix;
  int interval = -1;
  const std::vector<QDate>* protocols = nullptr;
  Move move = Move::None;
};

bool sameMonth(const QDate& a, const QDate& b) {
  return a.year() == b.year() && a.month() == b.month();
}

// The plan of one machine while it is built: the year rows by year.
class Plan {
 public:
  explicit Plan(const QDate& today) : today_(today), horizon_(addMonths(today, kHorizonMonths)) {}

  bool withinHorizon(const QDate& date) const { return date.isValid() && date <= horizon_; }

  // Writes the code into the month of `date` when the cell is still empty. A date beyond the
  // horizon is not planned.
  void mark(const QDate& date, const QString& code) {
    if (!withinHorizon(date)) return;
    QString& cell = years_[date.year()][date.month() - 1];
    if (cell.isEmpty()) cell = code;
  }

  // "-v" when one of the protocols is dated in the month of `date` (only while the steps the
  // protocols account for are written), else "-e" before today and "-k" from today on.
  QString code(const Series& series, const QDate& date, bool protocolsCount) const {
    if (protocolsCount && std::any_of(series.protocols->begin(), series.protocols->end(),
                                      [&](const QDate& p) { return p.isValid() && sameMonth(p, date); }))
      return series.prefix + QStringLiteral("-v");
    return series.prefix + (date < today_ ? QStringLiteral("-e") : QStringLiteral("-k"));
  }

  // Writes one series: first the steps the protocols of its type account for, then the whole
  // series from the commissioning up to the horizon.
  void write(const Series& series, const QDate& commissioning) {
    if (series.interval <= 0) return;
    // Every step and every move lies at least one interval after the commissioning's month: an
    // interval longer than the plan writes nothing (and is never added to a date, where a huge
    // one would run past the calendar's years).
    const qint64 monthsPlanned =
        (qint64(horizon_.year()) - commissioning.year()) * 12 + horizon_.month() - commissioning.month();
    if (series.interval > monthsPlanned) return;
    QDate date = commissioning;
    for (std::size_t i = 0; i < series.protocols->size() && withinHorizon(date); ++i)
      date = step(series, date, true);
    date = commissioning;
    while (withinHorizon(date)) date = step(series, date, false);
  }

  std::vector<ScheduleYear> years() const {
    std::vector<ScheduleYear> rows;
    rows.reserve(years_.size());
    for (const auto& [year, months] : years_) rows.push_back({year, months});
    return rows;
  }

 private:
  // One step of a series from the previous step's date; returns the new step's date, always
  // later than `previous`, or an invalid date when the calendar runs out (which ends the series).
  QDate step(const Series& series, const QDate& previous, bool protocolsCount) {
    QDate date = addMonths(previous, series.interval);
    if (!date.isValid() || date <= previous) return {};
    if (series.move == Move::StructuralInspection) {
      const QString code = this->code(series, date, protocolsCount);
      date = movedStructural(series.interval, date, previous);
      mark(date, code);
    } else {
      if (series.move == Move::MainInspection) date = movedMain(series.interval, date, previous);
      mark(date, code(series, date, protocolsCount));
    }
    return date;
  }

  // The last month (1..12) of a year row that holds a safety inspection; 0 when none does.
  static int lastSafetyMonth(const std::array<QString, 12>& months) {
    for (int m = 12; m >= 1; --m)
      if (months[m - 1].startsWith(QStringLiteral("IB"))) return m;
    return 0;
  }

  // The first year whose row may move a step: the moves reach back less than interval / 9
  // years, so the rows before it are passed over unread.
  static int earliestRelevantYear(int interval, const QDate& date) { return date.year() - interval / 9 - 3; }

  // The main inspection moved onto the safety inspection months of the rows up to its year.
  QDate movedMain(int interval, QDate date, const QDate& previous) const {
    for (auto it = years_.lower_bound(earliestRelevantYear(interval, date)); it != years_.end(); ++it) {
      const int year = it->first;
      const int month = lastSafetyMonth(it->second);
      if (year > date.year()) break;  // a later row never moves it, nor do the rows after it
      if (month == 0) continue;
      if ((qint64(date.year()) - year) * 9 >= interval) continue;
      const QDate moved = addMonths(QDate(year, month, 1), interval);
      if (moved.isValid() && moved > previous) date = moved;
    }
    return date;
  }

  // The structural inspection moved after a safety inspection month before it that is closer
  // than its interval.
  QDate movedStructural(int interval, QDate date, const QDate& previous) const {
    for (auto it = years_.lower_bound(earliestRelevantYear(interval, date)); it != years_.end(); ++it) {
      const int year = it->first;
      const int month = lastSafetyMonth(it->second);
      if (year > date.year()) break;  // a later row never moves it, nor do the rows after it
      if (month == 0) continue;
      if (!(year < date.year() || (year == date.year() && month < date.month()))) continue;
      const QDate safetyMonth(year, month, 1);
      if (!(interval > std::abs(double(safetyMonth.daysTo(date))) / kDaysPerMonth)) continue;
      const QDate moved = addMonths(safetyMonth, interval);
      if (moved.isValid() && moved > previous) date = moved;
    }
    return date;
  }

  QDate today_, horizon_;
  std::map<int, std::array<QString, 12>> years_;
};

}  // namespace

bool takesPartInSchedule(const QString& gepfocsoport) {
  return gepfocsoport != QStringLiteral("Munkahely") && gepfocsoport != QStringLiteral("Technológiai gép");
}

MachineSchedule buildSchedule(const ScheduleMachine& machine, const ScheduleProtocols& protocols,
                              const QDate& today) {
  MachineSchedule schedule;
  if (machine.scrapped.isValid()) return schedule;
  if (protocols.preliminary.empty() && protocols.safety.empty() && protocols.structural.empty() &&
      protocols.main.empty())
    return schedule;

  schedule.listed = true;
  schedule.tipus = fitColumn(machine.tipus, 30);
  schedule.gyartasiszam = fitColumn(machine.gyartasiszam, 40);
  schedule.gyarttasev = fitColumn(machine.gyarttasev, 4);
  schedule.leltariszam = fitColumn(machine.leltariszam, 40);
  schedule.telepiteshelye = fitColumn(machine.telepiteshelye, 80);
  schedule.teherbiras = fitColumn(machine.teherbiras, 10);
  schedule.uzmcsop = fitColumn(machine.uzmcsop, 1);

  // The commissioning is the newest dated preliminary inspection.
  QDate commissioning;
  for (const QDate& date : protocols.preliminary)
    if (date.isValid() && (!commissioning.isValid() || date > commissioning)) commissioning = date;
  if (!commissioning.isValid()) {
    const QString suffix = missingCommissioningText();
    schedule.gepnev = fitColumn(machine.nev, kNameWidth - int(suffix.size())) + suffix;
    return schedule;
  }
  schedule.gepnev = fitColumn(machine.nev, kNameWidth);

  Plan plan(today);
  plan.mark(commissioning, QStringLiteral("ÜH"));
  // The safety inspections first: the main and structural inspections are moved onto their months.
  plan.write({QStringLiteral("IB"), intervalMonths(machine.idobizt), &protocols.safety, Move::None},
             commissioning);
  plan.write({QStringLiteral("FV"), intervalMonths(machine.idofov), &protocols.main, Move::MainInspection},
             commissioning);
  plan.write({QStringLiteral("Sz"), intervalMonths(machine.idoszerk), &protocols.structural,
              Move::StructuralInspection},
             commissioning);
  schedule.years = plan.years();
  return schedule;
}

}  // namespace equipment
