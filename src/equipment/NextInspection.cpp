#include "NextInspection.h"

#include <cmath>

#include "equipment/MachineRules.h"
#include "kit/data/Connection.h"
#include "kit/text/TextHelpers.h"

namespace equipment {

namespace {

// The average length of a month in days, for telling how many months lie between two dates.
constexpr double kDaysPerMonth = 30.4375;

// The later of two dates; a missing (invalid) date counts as earlier than every date.
QDate later(const QDate& a, const QDate& b) {
  if (!a.isValid()) return b;
  if (!b.isValid()) return a;
  return a < b ? b : a;
}

// a < b, a missing date counting as earlier than every date.
bool earlier(const QDate& a, const QDate& b) {
  if (!b.isValid()) return false;
  return !a.isValid() || a < b;
}

double monthsBetween(const QDate& a, const QDate& b) {
  return std::abs(double(a.daysTo(b))) / kDaysPerMonth;
}

bool isQuery(RuleVariant variant) {
  return variant == RuleVariant::QueryOneMachine || variant == RuleVariant::QuerySearch;
}

// The base dates the rule starts from: F the preliminary inspection, A the periodic safety
// inspection, C the structural inspection, B the main inspection, E the checking inspection.
struct BaseDates {
  QDate f, a, c, b, e;
};

BaseDates baseDates(const InspectionHistory& h, RuleVariant variant) {
  BaseDates d;
  d.e = h.checking;
  if (isQuery(variant)) {
    d.a = h.safety;
    d.c = h.structural;
    d.b = h.main;
    d.f = variant == RuleVariant::QuerySearch ? h.preliminary : later(h.preliminary, h.beforeUse);
  } else {
    // An inspection before first use stands for every kind of inspection.
    d.f = later(h.preliminary, h.beforeUse);
    d.a = later(h.safety, h.beforeUse);
    d.c = later(h.structural, h.beforeUse);
    d.b = later(h.main, h.beforeUse);
  }
  return d;
}

void show(QString& text, QDate& shown, const QDate& date) {
  text = inspectionDateText(date);
  shown = date;
}

}  // namespace

bool isCheckingInspection(const QString& type) {
  return type == checkingInspection() || type == periodicCheckingInspection();
}

QDate addMonths(const QDate& date, int months) {
  if (!date.isValid()) return {};
  // QDate::addMonths keeps the day of month and clamps it to the target month's last day.
  return date.addMonths(months);
}

QString inspectionDateText(const QDate& date) {
  return kit::text::dateAsText(date);
}

int intervalMonths(const QString& stored) {
  bool ok = false;
  const int months = stored.trimmed().toInt(&ok);
  return ok && months >= 0 ? months : -1;
}

NextInspections nextInspections(const InspectionHistory& history, const MachineIntervals& machine,
                                const ProtocolFacts& protocol, RuleVariant variant) {
  NextInspections next;
  // A protocol still without its date of issue is not yet part of the history.
  if (variant != RuleVariant::MachineRegister && !protocol.issued.isValid()) return next;
  if (machine.scrapped.isValid()) {
    next.structural = scrappedText();
    return next;
  }

  const int ib = intervalMonths(machine.idobizt);
  const int sz = intervalMonths(machine.idoszerk);
  const int fv = intervalMonths(machine.idofov);
  auto [f, a, c, b, e] = baseDates(history, variant);

  // The preliminary inspection starts every series the machine has an interval for that has
  // no inspection of its own yet.
  if (f.isValid()) {
    if (ib != -1 && !a.isValid()) a = f;
    if (sz != -1 && !c.isValid()) c = f;
    if (fv != -1 && !b.isValid()) b = f;
    if (ib != -1 && !e.isValid()) e = f;
    a = later(a, f);
  }

  // A structural inspection includes a main inspection, and both include a safety inspection:
  // each series counts from the latest inspection that covered it.
  c = later(c, b);
  c = later(c, a);
  b = later(b, a);
  const QDate c0 = c;
  const QDate a0 = a;

  const bool hazardousKind = !protocol.fajta.contains(notHazardous());
  if (ib != -1 && hazardousKind && a0.isValid()) {
    // A machine inspected only periodically counts its safety interval from its latest
    // inspection of any kind.
    if (ib != 0 && sz < 1 && fv < 1) a = later(a, later(b, c));
    if (variant == RuleVariant::MachineRegister || machine.hazard != notHazardous()) {
      a = addMonths(a, ib);
      show(next.safety, next.safetyDate, a);
    } else {
      // A machine without hazard gets checking inspections instead. Without any checking or
      // preliminary inspection there is no date to count from, and none is shown.
      a = addMonths(e, ib);
      if (a.isValid()) show(next.checking, next.checkingDate, a);
    }
  }

  if (protocol.gepfocsop != technologicalMachine() && protocol.gepfocsop != supportStand()) {
    if (b.isValid()) {
      if (fv == -1) {
        next.main = missingDataText();
      } else {
        b = addMonths(b, fv);
        // A main inspection falling less than its interval after the next safety inspection
        // counts its interval from that inspection instead.
        if (a.isValid() && a < b && fv > monthsBetween(a, b)) b = addMonths(a, fv);
        show(next.main, next.mainDate, b);
      }
    }
    if (c0.isValid()) {
      if (sz == -1) {
        next.structural = missingDataText();
      } else {
        c = earlier(f, c0) ? addMonths(c0, sz) : addMonths(f, sz);
        if (a.isValid() && a < c && sz > monthsBetween(a, c)) c = addMonths(a, sz);
        show(next.structural, next.structuralDate, c);
      }
    }
    // A structural inspection never falls in the month of the main inspection: it follows it by
    // its own interval.
    if (next.mainDate.isValid() && next.structuralDate.isValid() &&
        next.structuralDate.year() == next.mainDate.year() &&
        next.structuralDate.month() == next.mainDate.month())
      show(next.structural, next.structuralDate, addMonths(next.mainDate, sz));
  }

  if (ib != -1 && (isCheckingInspection(protocol.tipus) || !hazardousKind) && e.isValid())
    show(next.checking, next.checkingDate, addMonths(e, ib));
  return next;
}

void InspectionHistory::add(const QString& tipus, const QDate& issued) {
  if (!issued.isValid()) return;
  QDate* latest = tipus == preliminaryInspection()      ? &preliminary
                  : tipus == inspectionBeforeUse()      ? &beforeUse
                  : tipus == periodicSafetyInspection() ? &safety
                  : tipus == structuralInspection()     ? &structural
                  : tipus == mainInspection()           ? &main
                  : isCheckingInspection(tipus)         ? &checking
                                                        : nullptr;
  if (latest && (!latest->isValid() || issued > *latest)) *latest = issued;
}

InspectionHistory readInspectionHistory(kit::data::Connection& connection, const QVariant& partner,
                                        const QVariant& site, const QVariant& machine) {
  const kit::data::Result r = connection.exec(
      QStringLiteral("select max(datum_keltido) filter (where tipus = $4) as elozetes,"
                     " max(datum_keltido) filter (where tipus = $5) as hasznalat_elott,"
                     " max(datum_keltido) filter (where tipus = $6) as idoszakos,"
                     " max(datum_keltido) filter (where tipus = $7) as szerkezeti,"
                     " max(datum_keltido) filter (where tipus = $8) as fovizsgalat,"
                     " max(datum_keltido) filter (where tipus = $9 or tipus = $10) as ellenorzo"
                     " from gep_jegyzokonyv"
                     " where gep_jegyzokonyv_pkod = $1 and gep_jegyzokonyv_tkod = $2"
                     " and gep_jegyzokonyv_gkod = $3"),
      {partner, site, machine, preliminaryInspection(), inspectionBeforeUse(), periodicSafetyInspection(),
       structuralInspection(), mainInspection(), checkingInspection(), periodicCheckingInspection()});
  const auto latest = [&](const char* column) { return r.value(0, QLatin1String(column)).toDate(); };
  InspectionHistory h;
  h.preliminary = latest("elozetes");
  h.beforeUse = latest("hasznalat_elott");
  h.safety = latest("idoszakos");
  h.structural = latest("szerkezeti");
  h.main = latest("fovizsgalat");
  h.checking = latest("ellenorzo");
  return h;
}

}  // namespace equipment
