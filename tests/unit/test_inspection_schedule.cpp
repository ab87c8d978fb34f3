#include <QtTest>

#include "equipment/InspectionSchedule.h"
#include "equipment/NextInspection.h"

using namespace equipment;

namespace {

QDate day(const QString& iso) {
  return QDate::fromString(iso, Qt::ISODate);
}

// "pre=2013-05-10 safety=2014-05-20 safety=2016-05-03 struct=… main=…": the dates of the
// machine's protocols, a key once per protocol; "pre=none" is a protocol without a date.
ScheduleProtocols protocols(const QString& text) {
  ScheduleProtocols p;
  for (const QString& item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString key = item.section(QLatin1Char('='), 0, 0);
    const QString value = item.section(QLatin1Char('='), 1);
    const QDate date = value == QLatin1String("none") ? QDate() : day(value);
    if (value != QLatin1String("none") && !date.isValid()) qFatal("bad date %s", qPrintable(item));
    if (key == "pre")
      p.preliminary.push_back(date);
    else if (key == "safety")
      p.safety.push_back(date);
    else if (key == "struct")
      p.structural.push_back(date);
    else if (key == "main")
      p.main.push_back(date);
    else
      qFatal("unknown protocol %s", qPrintable(item));
  }
  return p;
}

// A crane with the intervals of its periodic safety, main and structural inspection as stored.
ScheduleMachine machine(const QString& idobizt, const QString& idofov, const QString& idoszerk) {
  ScheduleMachine m;
  m.nev = QStringLiteral("Híddaru");
  m.idobizt = idobizt;
  m.idofov = idofov;
  m.idoszerk = idoszerk;
  return m;
}

// The marks of the plan in the years from..to, in order: "2013-05 ÜH, 2014-05 IB-e".
QString marks(const MachineSchedule& schedule, int from = 0, int to = 9999) {
  QStringList list;
  for (const ScheduleYear& row : schedule.years) {
    if (row.year < from || row.year > to) continue;
    for (int m = 0; m < 12; ++m)
      if (!row.months[m].isEmpty())
        list << QStringLiteral("%1-%2 %3")
                    .arg(row.year)
                    .arg(m + 1, 2, 10, QLatin1Char('0'))
                    .arg(row.months[m]);
  }
  return list.join(QStringLiteral(", "));
}

// One plan: the machine's intervals and protocols, today, and the years looked at (all unless given).
struct PlanCase {
  ScheduleMachine machine;
  ScheduleProtocols protocols;
  QDate today;
  int from = 0, to = 9999;
};

}  // namespace

Q_DECLARE_METATYPE(PlanCase)

// The inspection schedule of one machine: which machines are planned and under which name, the
// codes of the safety, main and structural series and the moves onto the safety months, the
// first code in a month, the six-year horizon, and that every series ends.
class TestInspectionSchedule : public QObject {
  Q_OBJECT

 private slots:
  void safetySeries_data();
  void safetySeries() { checkPlan(); }
  void mainSeries_data();
  void mainSeries() { checkPlan(); }
  void structuralSeries_data();
  void structuralSeries() { checkPlan(); }
  void firstCodeWins_data();
  void firstCodeWins() { checkPlan(); }
  void horizon_data();
  void horizon() { checkPlan(); }
  void missingIntervals_data();
  void missingIntervals();
  void listing_data();
  void listing();
  void copiedTextsFitTheirColumns();
  void mainGroups_data();
  void mainGroups();
  void everySeriesEndsWithinTheHorizon();

 private:
  static void planColumns() {
    QTest::addColumn<PlanCase>("input");
    QTest::addColumn<QString>("expected");
  }
  static void addPlan(const char* tag, const ScheduleMachine& m, const QString& history, const QString& today,
                      const QString& expected, int from = 0, int to = 9999) {
    QTest::newRow(tag) << PlanCase{m, protocols(history), day(today), from, to} << expected;
  }
  static void checkPlan() {
    QFETCH(PlanCase, input);
    const MachineSchedule schedule = buildSchedule(input.machine, input.protocols, input.today);
    QVERIFY(schedule.listed);
    QTEST(marks(schedule, input.from, input.to), "expected");
  }
};

void TestInspectionSchedule::safetySeries_data() {
  planColumns();
  const QString commissioned = QStringLiteral("pre=2013-05-10");
  addPlan("commissioning, then missed and coming yearly inspections up to the horizon", machine("12", "", ""),
          commissioned, "2015-01-01",
          "2013-05 ÜH, 2014-05 IB-e, 2015-05 IB-k, 2016-05 IB-k, 2017-05 IB-k, 2018-05 IB-k, 2019-05 IB-k, "
          "2020-05 IB-k");
  // The newest preliminary inspection is the commissioning, whatever order the protocols come in.
  addPlan("newest preliminary inspection", machine("24", "", ""),
          "pre=2012-03-01 pre=2013-05-10 pre=2010-01-01", "2015-01-01",
          "2013-05 ÜH, 2015-05 IB-k, 2017-05 IB-k, 2019-05 IB-k");
  addPlan("years without a mark have no row", machine("60", "", ""), commissioned, "2015-01-01",
          "2013-05 ÜH, 2018-05 IB-k");
  addPlan("due today is coming", machine("12", "", ""), commissioned, "2015-05-10",
          "2013-05 ÜH, 2014-05 IB-e, 2015-05 IB-k", 2013, 2015);
  addPlan("due the day before today is missed", machine("12", "", ""), commissioned, "2015-05-11",
          "2013-05 ÜH, 2014-05 IB-e, 2015-05 IB-e", 2013, 2015);
  // A protocol anywhere in the due month counts; the later pass leaves its cell alone.
  addPlan("protocol in the due month", machine("12", "", ""), commissioned + " safety=2014-05-28",
          "2016-01-01", "2013-05 ÜH, 2014-05 IB-v, 2015-05 IB-e", 2013, 2015);
  addPlan("protocol in another month", machine("12", "", ""), commissioned + " safety=2014-06-02",
          "2016-01-01", "2013-05 ÜH, 2014-05 IB-e, 2015-05 IB-e", 2013, 2015);
  addPlan("protocols in any order", machine("12", "", ""),
          commissioned + " safety=2015-05-03 safety=2014-05-20", "2016-01-01",
          "2013-05 ÜH, 2014-05 IB-v, 2015-05 IB-v, 2016-05 IB-k", 2013, 2016);
  // The protocols account for as many steps as there are of them: one protocol, one step.
  addPlan("only as many steps as protocols are looked up", machine("12", "", ""),
          commissioned + " safety=2015-05-03", "2016-01-01", "2013-05 ÜH, 2014-05 IB-e, 2015-05 IB-e", 2013,
          2015);
  addPlan("main protocol found", machine("", "12", ""), commissioned + " main=2014-05-02", "2016-01-01",
          "2013-05 ÜH, 2014-05 FV-v, 2015-05 FV-e", 2013, 2015);
  addPlan("structural protocol found", machine("", "", "12"), commissioned + " struct=2014-05-31",
          "2016-01-01", "2013-05 ÜH, 2014-05 Sz-v, 2015-05 Sz-e", 2013, 2015);
  // Calendar months from step to step: 31 January, 28 February, 28 March (before today, the
  // 29th), 28 April …
  addPlan("month addition clamps the day", machine("1", "", ""), "pre=2013-01-31", "2013-03-29",
          "2013-01 ÜH, 2013-02 IB-e, 2013-03 IB-e, 2013-04 IB-k, 2013-05 IB-k, 2013-06 IB-k, 2013-07 IB-k, "
          "2013-08 IB-k, 2013-09 IB-k, 2013-10 IB-k, 2013-11 IB-k, 2013-12 IB-k",
          2013, 2013);
}

void TestInspectionSchedule::mainSeries_data() {
  planColumns();
  const QString commissioned = QStringLiteral("pre=2013-05-10");
  // Safety inspections 56 months apart: the first in January 2018.
  addPlan("moved onto the safety month of its year", machine("56", "12", ""), commissioned, "2015-01-01",
          "2013-05 ÜH, 2014-05 FV-e, 2015-05 FV-k, 2016-05 FV-k, 2017-05 FV-k, 2018-01 IB-k, 2019-01 FV-k, "
          "2020-01 FV-k, 2021-01 FV-k");
  // May 2018 is before today, its moved date January 2019 is not.
  addPlan("code decided after the move", machine("56", "12", ""), commissioned, "2018-06-01",
          "2018-01 IB-e, 2019-01 FV-k", 2018, 2019);
  // After the move to November 2018, September 2019 would be moved back onto November 2018 by
  // the previous year's safety month (1 × 9 < 10), and the series would never end.
  addPlan("a move back onto the previous mark is left out", machine("56", "10", ""), commissioned,
          "2015-01-01",
          "2013-05 ÜH, 2014-03 FV-e, 2015-01 FV-k, 2015-11 FV-k, 2016-09 FV-k, 2017-07 FV-k, 2018-01 IB-k, "
          "2018-11 FV-k, 2019-09 FV-k, 2020-07 FV-k");
  addPlan("a year is too far back once (years apart) × 9 reaches the interval", machine("56", "9", ""),
          commissioned, "2015-01-01",
          "2013-05 ÜH, 2014-02 FV-e, 2014-11 FV-e, 2015-08 FV-k, 2016-05 FV-k, 2017-02 FV-k, 2017-11 FV-k, "
          "2018-01 IB-k, 2018-10 FV-k, 2019-07 FV-k, 2020-04 FV-k, 2021-01 FV-k");
  // A short main interval after an early safety month: July and October 2018 would both be
  // moved back to April.
  addPlan("short interval after an early safety month", machine("56", "3", ""), commissioned, "2015-01-01",
          "2017-02 FV-k, 2017-05 FV-k, 2017-08 FV-k, 2017-11 FV-k, 2018-01 IB-k, 2018-04 FV-k, 2018-07 FV-k, "
          "2018-10 FV-k, 2019-01 FV-k, 2019-04 FV-k, 2019-07 FV-k, 2019-10 FV-k",
          2017, 2019);
  // Yearly safety inspections: each year's safety month pushes the main inspection a year on,
  // past the horizon.
  addPlan("safety months every year push it past the horizon", machine("12", "12", ""), commissioned,
          "2015-01-01",
          "2013-05 ÜH, 2014-05 IB-e, 2015-05 IB-k, 2016-05 IB-k, 2017-05 IB-k, 2018-05 IB-k, 2019-05 IB-k, "
          "2020-05 IB-k");
}

void TestInspectionSchedule::structuralSeries_data() {
  planColumns();
  const QString commissioned = QStringLiteral("pre=2013-05-10");
  // Safety inspection in January 2018; the structural step of 10 February 2018 lies 1.3 months
  // after its first day: moved to 1 April. Its code comes from 10 February, before today.
  addPlan("moved after a closer safety month, code from the step", machine("56", "", "3"), commissioned,
          "2018-03-01",
          "2017-02 Sz-e, 2017-05 Sz-e, 2017-08 Sz-e, 2017-11 Sz-e, 2018-01 IB-e, 2018-04 Sz-e, 2018-07 Sz-k, "
          "2018-10 Sz-k",
          2017, 2018);
  addPlan("safety month of the previous year", machine("55", "", "3"), commissioned, "2015-01-01",
          "2017-02 Sz-k, 2017-05 Sz-k, 2017-08 Sz-k, 2017-11 Sz-k, 2017-12 IB-k, 2018-03 Sz-k, 2018-06 Sz-k, "
          "2018-09 Sz-k, 2018-12 Sz-k",
          2017, 2018);
}

// The series are written safety, main, structural (the commissioning month never gets a second
// code: every series' first step lies at least a month after it).
void TestInspectionSchedule::firstCodeWins_data() {
  planColumns();
  const QString commissioned = QStringLiteral("pre=2013-05-10");
  // Safety inspection in February 2018: the structural step of 10 February is not moved (the
  // month keeps the safety code) and the series goes on from it, 10 May coming on 5 May; 10 May
  // lies 3.2 months after 1 February, farther than the interval.
  addPlan("safety before structural", machine("57", "", "3"), commissioned, "2018-05-05",
          "2018-02 IB-e, 2018-05 Sz-k, 2018-08 Sz-k, 2018-11 Sz-k", 2018, 2018);
  addPlan("main before structural", machine("", "12", "12"), commissioned, "2015-01-01",
          "2013-05 ÜH, 2014-05 FV-e, 2015-05 FV-k, 2016-05 FV-k, 2017-05 FV-k, 2018-05 FV-k, 2019-05 FV-k, "
          "2020-05 FV-k");
  addPlan("main missed before structural found", machine("", "12", "12"), commissioned + " struct=2014-05-03",
          "2016-01-01", "2013-05 ÜH, 2014-05 FV-e, 2015-05 FV-e", 2013, 2015);
  addPlan("found before missed in the same series", machine("24", "", ""),
          commissioned + " safety=2015-05-20", "2017-06-01", "2013-05 ÜH, 2015-05 IB-v, 2017-05 IB-e", 2013,
          2017);
}

void TestInspectionSchedule::horizon_data() {
  planColumns();
  // Today 2015-01-01: the horizon is 2021-01-01.
  addPlan("the horizon's own day is planned", machine("1", "", ""), "pre=2020-09-01", "2015-01-01",
          "2020-09 ÜH, 2020-10 IB-k, 2020-11 IB-k, 2020-12 IB-k, 2021-01 IB-k");
  addPlan("nothing after the horizon", machine("1", "", ""), "pre=2020-09-02", "2015-01-01",
          "2020-09 ÜH, 2020-10 IB-k, 2020-11 IB-k, 2020-12 IB-k");
  // Horizon 2021-01-20: January 2021 is planned, February (its year row exists by then) is not.
  addPlan("nothing after the horizon in its own year", machine("1", "", ""), "pre=2020-10-15", "2015-01-20",
          "2020-10 ÜH, 2020-11 IB-k, 2020-12 IB-k, 2021-01 IB-k");
  addPlan("today on a leap day", machine("4", "", ""), "pre=2021-10-31", "2016-02-29",
          "2021-10 ÜH, 2022-02 IB-k");
  // Horizon 2021-06-01: the structural step of 10 May 2021 is moved after the safety month
  // April 2021, to 1 July, past the horizon.
  addPlan("structural inspection moved past the horizon", machine("71", "", "3"), "pre=2015-05-10",
          "2015-06-01", "2021-02 Sz-k, 2021-04 IB-k", 2021, 2021);
  addPlan("commissioning after the horizon", machine("1", "1", "1"), "pre=2030-01-01", "2015-01-01", "");
}

void TestInspectionSchedule::missingIntervals_data() {
  QTest::addColumn<QString>("idobizt");
  QTest::addColumn<QString>("idofov");
  QTest::addColumn<QString>("idoszerk");
  QTest::addColumn<QStringList>("kinds");

  const QStringList none{QStringLiteral("ÜH")};
  QTest::newRow("all empty") << ""
                             << ""
                             << "" << none;
  QTest::newRow("all zero") << "0"
                            << "0"
                            << "0" << none;
  QTest::newRow("all negative") << "-12"
                                << "-1"
                                << "-3" << none;
  QTest::newRow("not numbers") << "x"
                               << "12a"
                               << "1.5" << none;
  // Longer than the plan reaches (the largest would overflow the calendar's years).
  QTest::newRow("longer than the plan") << "2147483647"
                                        << "99999"
                                        << "93" << none;
  QTest::newRow("safety alone") << "12"
                                << ""
                                << "" << QStringList{"ÜH", "IB"};
  QTest::newRow("main alone") << "0"
                              << "12"
                              << "-6" << QStringList{"ÜH", "FV"};
  QTest::newRow("structural alone") << ""
                                    << "abc"
                                    << "6" << QStringList{"ÜH", "Sz"};
  QTest::newRow("all three") << "60"
                             << "12"
                             << "2" << QStringList{"ÜH", "IB", "FV", "Sz"};
}

void TestInspectionSchedule::missingIntervals() {
  QFETCH(QString, idobizt);
  QFETCH(QString, idofov);
  QFETCH(QString, idoszerk);
  // Protocols of every type, so that only the intervals decide.
  const MachineSchedule schedule = buildSchedule(
      machine(idobizt, idofov, idoszerk),
      protocols("pre=2013-05-10 safety=2014-05-10 main=2014-05-10 struct=2014-07-10"), day("2015-01-01"));
  QStringList kinds;
  for (const QString kind : {"ÜH", "IB", "FV", "Sz"}) {
    const bool found =
        std::any_of(schedule.years.begin(), schedule.years.end(), [&](const ScheduleYear& row) {
          return std::any_of(row.months.begin(), row.months.end(), [&](const QString& cell) {
            return cell.section(QLatin1Char('-'), 0, 0) == kind;
          });
        });
    if (found) kinds << kind;
  }
  QTEST(kinds, "kinds");
}

void TestInspectionSchedule::listing_data() {
  QTest::addColumn<QString>("nev");
  QTest::addColumn<QString>("history");
  QTest::addColumn<QString>("scrapped");
  QTest::addColumn<bool>("listed");
  QTest::addColumn<QString>("gepnev");
  QTest::addColumn<bool>("planned");

  const QString crane = QStringLiteral("Híddaru");
  const QString missing = QStringLiteral(" - Hiányzó üzembehelyezés!");
  const QString longName = QStringLiteral("Ő").repeated(90);
  QTest::newRow("commissioned") << crane << "pre=2013-05-10"
                                << "" << true << crane << true;
  QTest::newRow("scrapped") << crane << "pre=2013-05-10 safety=2014-05-10"
                            << "2016-03-01" << false << "" << false;
  QTest::newRow("no protocol of the four types") << crane << ""
                                                 << "" << false << "" << false;
  QTest::newRow("without commissioning") << crane << "safety=2014-05-10 struct=2014-06-01"
                                         << "" << true << crane + missing << false;
  QTest::newRow("commissioning without a date") << crane << "pre=none main=2014-05-10"
                                                << "" << true << crane + missing << false;
  // The name is cut so that the name and the remark fit the column of 80 characters.
  QTest::newRow("long name without commissioning")
      << longName << "main=2014-05-10"
      << "" << true << longName.left(80 - missing.size()) + missing << false;
  QTest::newRow("long name") << longName << "pre=2013-05-10"
                             << "" << true << longName.left(80) << true;
}

void TestInspectionSchedule::listing() {
  QFETCH(QString, nev);
  QFETCH(QString, history);
  QFETCH(QString, scrapped);
  ScheduleMachine m = machine("12", "12", "3");
  m.nev = nev;
  m.scrapped = day(scrapped);
  const MachineSchedule schedule = buildSchedule(m, protocols(history), day("2015-01-01"));
  QTEST(schedule.listed, "listed");
  QTEST(schedule.gepnev, "gepnev");
  QVERIFY(schedule.gepnev.size() <= 80);
  QTEST(!schedule.years.empty(), "planned");
}

void TestInspectionSchedule::copiedTextsFitTheirColumns() {
  ScheduleMachine m = machine("12", "", "");
  m.tipus = QStringLiteral("T").repeated(50);
  m.gyartasiszam = QStringLiteral("G").repeated(50);
  m.gyarttasev = QStringLiteral("19988");
  m.leltariszam = QStringLiteral("L").repeated(50);
  m.telepiteshelye = QStringLiteral("Ű").repeated(100);
  m.teherbiras = QStringLiteral("12 500 kg max");
  m.uzmcsop = QStringLiteral("3m");
  const MachineSchedule cut = buildSchedule(m, protocols("pre=2013-05-10"), day("2015-01-01"));
  QCOMPARE(cut.tipus, m.tipus.left(30));
  QCOMPARE(cut.gyartasiszam, m.gyartasiszam.left(40));
  QCOMPARE(cut.gyarttasev, QStringLiteral("1998"));
  QCOMPARE(cut.leltariszam, m.leltariszam.left(40));
  QCOMPARE(cut.telepiteshelye, m.telepiteshelye.left(80));
  QCOMPARE(cut.teherbiras, QStringLiteral("12 500 kg "));
  QCOMPARE(cut.uzmcsop, QStringLiteral("3"));

  // Texts that fit are copied unchanged, also for a machine without commissioning.
  m.tipus = QStringLiteral("MKG 125");
  m.gyarttasev = QStringLiteral("1998");
  m.teherbiras = QStringLiteral("5 t");
  const MachineSchedule kept = buildSchedule(m, protocols("safety=2014-05-10"), day("2015-01-01"));
  QCOMPARE(kept.tipus, m.tipus);
  QCOMPARE(kept.gyarttasev, m.gyarttasev);
  QCOMPARE(kept.teherbiras, m.teherbiras);
}

void TestInspectionSchedule::mainGroups_data() {
  QTest::addColumn<QString>("group");
  QTest::addColumn<bool>("planned");
  QTest::newRow("lifting machine") << "Emelőgép" << true;
  QTest::newRow("workplace") << "Munkahely" << false;
  QTest::newRow("technological machine") << "Technológiai gép" << false;
  QTest::newRow("without a main group") << QString() << true;
  QTest::newRow("empty main group") << "" << true;
}

void TestInspectionSchedule::mainGroups() {
  QFETCH(QString, group);
  QTEST(takesPartInSchedule(group), "planned");
}

// Every interval of every series, from every month of commissioning, with the other intervals
// varied: the build ends, every mark lies between the commissioning and the horizon, and the
// year rows hold a code each, in ascending order.
void TestInspectionSchedule::everySeriesEndsWithinTheHorizon() {
  const QDate today(2015, 1, 1);
  const QDate horizon(2021, 1, 1);
  const QString others[] = {"", "0", "1", "2", "3", "5", "9", "10", "12", "13", "24", "60", "120"};
  const int otherCount = int(std::size(others));
  const int days[] = {1, 10, 28, 31};
  const QStringList codes{"ÜH", "IB-v", "IB-e", "IB-k", "FV-v", "FV-e", "FV-k", "Sz-v", "Sz-e", "Sz-k"};
  for (int series = 0; series < 3; ++series) {
    for (int interval = 1; interval <= 120; ++interval) {
      for (int month = 1; month <= 12; ++month) {
        for (int k = 0; k < otherCount; ++k) {
          // The other two series take different intervals, and the commissioning falls in every
          // month of two years before today and after it, on the 1st to the last of the month.
          const QString a = others[k];
          const QString b = others[(k * 5 + month + interval) % otherCount];
          const QString own = QString::number(interval);
          const ScheduleMachine m = series == 0   ? machine(own, a, b)
                                    : series == 1 ? machine(a, own, b)
                                                  : machine(a, b, own);
          const QDate first(2013 + 2 * (k % 2), month, 1);
          const QDate commissioning =
              first.addDays(std::min(days[(interval + k) % 4], first.daysInMonth()) - 1);
          ScheduleProtocols p;
          p.preliminary = {commissioning};
          if (k % 3 == 0) {
            // Protocols of every type, some in a due month.
            p.safety = {addMonths(commissioning, interval), commissioning.addYears(1)};
            p.main = {commissioning.addMonths(12)};
            p.structural = {commissioning.addMonths(3), commissioning.addMonths(6)};
          }
          const MachineSchedule schedule = buildSchedule(m, p, today);
          const QString where = QStringLiteral("series %1, interval %2, others %3/%4, commissioning %5")
                                    .arg(series)
                                    .arg(interval)
                                    .arg(a, b, commissioning.toString(Qt::ISODate));
          QVERIFY2(schedule.listed && !schedule.years.empty(), qPrintable(where));
          int previousYear = 0;
          for (const ScheduleYear& row : schedule.years) {
            QVERIFY2(row.year > previousYear, qPrintable(where));
            QVERIFY2(row.year >= commissioning.year() && row.year <= horizon.year(), qPrintable(where));
            previousYear = row.year;
            bool any = false;
            for (int i = 0; i < 12; ++i) {
              if (row.months[i].isEmpty()) continue;
              any = true;
              QVERIFY2(codes.contains(row.months[i]), qPrintable(where + " " + row.months[i]));
              const QDate monthStart(row.year, i + 1, 1);
              QVERIFY2(monthStart <= horizon, qPrintable(where));
              QVERIFY2(monthStart >= QDate(commissioning.year(), commissioning.month(), 1),
                       qPrintable(where));
            }
            QVERIFY2(any, qPrintable(where));
          }
          QCOMPARE(schedule.years.front().year, commissioning.year());
          QCOMPARE(schedule.years.front().months[commissioning.month() - 1], QStringLiteral("ÜH"));
        }
      }
    }
  }
}

QTEST_APPLESS_MAIN(TestInspectionSchedule)
#include "test_inspection_schedule.moc"
