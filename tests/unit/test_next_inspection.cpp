#include <QtTest>

#include "equipment/NextInspection.h"

using namespace equipment;

namespace {

// One computation: who asks, the machine's history and intervals, and the protocol.
struct Case {
  RuleVariant variant;
  InspectionHistory history;
  MachineIntervals machine;
  ProtocolFacts protocol;
};

QDate day(const QString& iso) {
  return iso.isEmpty() ? QDate() : QDate::fromString(iso, Qt::ISODate);
}

// "pre=2021-02-10 use=… safety=… struct=… main=… check=…": the latest protocol of each type.
InspectionHistory history(const QString& text) {
  InspectionHistory h;
  for (const QString& item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString key = item.section(QLatin1Char('='), 0, 0);
    const QDate date = day(item.section(QLatin1Char('='), 1));
    if (key == "pre")
      h.preliminary = date;
    else if (key == "use")
      h.beforeUse = date;
    else if (key == "safety")
      h.safety = date;
    else if (key == "struct")
      h.structural = date;
    else if (key == "main")
      h.main = date;
    else if (key == "check")
      h.checking = date;
    else
      qFatal("unknown history item %s", qPrintable(item));
  }
  return h;
}

MachineIntervals machine(const QString& idobizt, const QString& idoszerk, const QString& idofov,
                         const QString& hazard = QStringLiteral("Veszélyes"), const QString& scrapped = {}) {
  return {idobizt, idoszerk, idofov, day(scrapped), hazard};
}

ProtocolFacts protocol(const QString& tipus, const QString& group = QStringLiteral("Emelőgép"),
                       const QString& fajta = {}, const QString& issued = QStringLiteral("2024-01-15")) {
  return {tipus, fajta, group, day(issued)};
}

bool isDateText(const QString& text) {
  return QRegularExpression(QStringLiteral("^\\d{4}\\. \\d{2}\\. \\d{2}\\.$")).match(text).hasMatch();
}

}  // namespace

Q_DECLARE_METATYPE(Case)

// The next-inspection rule: scrapping, missing intervals, the main groups without structural and
// main inspections, machines without hazard, the base dates filled from the preliminary
// inspection and merged, the alignment of the due dates, and how the callers' variants differ.
class TestNextInspection : public QObject {
  Q_OBJECT

 private slots:
  void rule_data();
  void rule();
  void monthAddition_data();
  void monthAddition();
  void intervalsAndDateText();
};

void TestNextInspection::rule_data() {
  QTest::addColumn<Case>("input");
  QTest::addColumn<QString>("structural");
  QTest::addColumn<QString>("main");
  QTest::addColumn<QString>("safety");
  QTest::addColumn<QString>("checking");

  const QString missing = QStringLiteral("Hiányzó adat!");
  const QString tech = QStringLiteral("Technológiai gép");
  const QString safety = periodicSafetyInspection();
  const auto reg = RuleVariant::MachineRegister;
  const auto window = RuleVariant::ProtocolWindow;
  const auto one = RuleVariant::QueryOneMachine;
  const auto search = RuleVariant::QuerySearch;
  const auto add = [](const char* tag, RuleVariant variant, const InspectionHistory& h,
                      const MachineIntervals& m, const ProtocolFacts& p, const QString& s, const QString& mn,
                      const QString& sa, const QString& ch) {
    QTest::newRow(tag) << Case{variant, h, m, p} << s << mn << sa << ch;
  };

  // A lifting machine of operating group 3: structural 2, main 12, safety 60 months.
  const InspectionHistory usual = history("safety=2020-05-10 struct=2021-03-15 main=2020-11-20");
  add("each series from its own latest inspection", reg, usual, machine("60", "2", "12"),
      protocol(structuralInspection()), "2021. 05. 15.", "2021. 11. 20.", "2025. 05. 10.", "");
  add("scrapped machine shows that alone", reg, usual, machine("60", "2", "12", "Veszélyes", "2023-06-30"),
      protocol(structuralInspection()), "SELEJTEZVE", "", "", "");
  add("missing intervals", reg, history("struct=2021-04-01 main=2020-02-01"), machine("60", "", "abc"),
      protocol(mainInspection()), missing, missing, "", "");
  add("negative interval counts as missing", reg, history("struct=2021-04-01"), machine("60", "-2", "12"),
      protocol(mainInspection()), missing, "", "", "");
  // The preliminary inspection stands for all series; without structural and main intervals the
  // machine still shows them as missing once it has a preliminary inspection.
  add("preliminary only, periodic intervals only", reg, history("pre=2021-06-01"), machine("60", "", ""),
      protocol(preliminaryInspection()), missing, missing, "2026. 06. 01.", "");
  add("preliminary fills every series", reg, history("pre=2021-02-10"), machine("60", "2", "12"),
      protocol(preliminaryInspection()), "2021. 04. 10.", "2022. 02. 10.", "2026. 02. 10.", "");
  add("later preliminary moves the safety base", reg, history("safety=2019-01-01 pre=2021-03-03"),
      machine("24", "", ""), protocol(preliminaryInspection(), tech), "", "", "2023. 03. 03.", "");
  // An inspection before use counts for every series (day clamped: 31 July + 2 months).
  add("inspection before use", reg, history("use=2021-07-31"), machine("60", "2", "12"),
      protocol(inspectionBeforeUse()), "2021. 09. 30.", "2022. 07. 31.", "2026. 07. 31.", "");
  add("main group without structural and main", reg, usual, machine("60", "2", "12"), protocol(safety, tech),
      "", "", "2025. 05. 10.", "");
  add("support stand without structural and main", reg, usual, machine("60", "2", "12"),
      protocol(safety, QStringLiteral("Tartóbak")), "", "", "2025. 05. 10.", "");
  // A machine with a safety interval alone counts it from its latest inspection of any kind;
  // with a structural interval too, from its safety inspection.
  add("periodic interval only: from the latest inspection", reg,
      history("safety=2020-03-01 struct=2021-05-10"), machine("12", "", ""), protocol(safety, tech), "", "",
      "2022. 05. 10.", "");
  add("with a structural interval: from the safety inspection", reg,
      history("safety=2020-03-01 struct=2021-05-10"), machine("12", "2", ""), protocol(safety, tech), "", "",
      "2021. 03. 01.", "");
  add("no safety date without a periodic interval", reg, usual, machine("", "2", "12"),
      protocol(structuralInspection()), "2021. 05. 15.", "2021. 11. 20.", "", "");
  // Main 2022-01-15 lies 18 months after the next safety date (2020-07-15): it moves to 24
  // months after it; structural 2021-01-15 lies 6 months after it: moved to 12 months after.
  add("main and structural aligned to the safety date", reg, history("safety=2020-01-15 main=2019-12-01"),
      machine("6", "12", "24"), protocol(safety), "2021. 07. 15.", "2022. 07. 15.", "2020. 07. 15.", "");
  // Structural 2021-01-20 + 2 falls in the month of the main date 2021-03-10: it follows the
  // main date by its interval.
  add("structural moved off the main date's month", reg, history("main=2020-03-10 struct=2021-01-20"),
      machine("60", "2", "12"), protocol(mainInspection()), "2021. 05. 10.", "2021. 03. 10.", "", "");
  add("checking type shows the checking date", reg, history("safety=2021-04-10 check=2022-04-12"),
      machine("12", "", ""), protocol(periodicCheckingInspection(), tech), "", "", "2022. 04. 10.",
      "2023. 04. 12.");
  add("the other checking type", reg, history("safety=2021-04-10 check=2022-04-12"), machine("12", "", ""),
      protocol(checkingInspection(), tech), "", "", "2022. 04. 10.", "2023. 04. 12.");
  add("checking date from the preliminary inspection", reg, history("pre=2022-01-31"), machine("1", "", ""),
      protocol(checkingInspection(), tech), "", "", "2022. 02. 28.", "2022. 02. 28.");
  add("no checking date without a periodic interval", reg, history("check=2022-04-12"), machine("", "", ""),
      protocol(checkingInspection(), tech), "", "", "", "");
  // "Nem veszélyes" in the kind: checking inspections instead of safety inspections; the
  // structural and main dates count from the unshifted safety date.
  add("kind without hazard", reg, history("safety=2021-01-01 check=2022-02-28"), machine("12", "2", "12"),
      protocol(safety, QStringLiteral("Emelőgép"), QStringLiteral("Nem veszélyes")), "2021. 03. 01.",
      "2022. 01. 01.", "", "2023. 02. 28.");
  add("register ignores the missing date of issue", reg, usual, machine("60", "2", "12"),
      protocol(structuralInspection(), QStringLiteral("Emelőgép"), {}, {}), "2021. 05. 15.", "2021. 11. 20.",
      "2025. 05. 10.", "");

  // The protocol window: the machine's hazard rating decides between safety and checking date.
  add("window, hazardous machine", window, usual, machine("60", "2", "12"), protocol(structuralInspection()),
      "2021. 05. 15.", "2021. 11. 20.", "2025. 05. 10.", "");
  add("window, machine without hazard", window, history("safety=2020-05-10 check=2022-01-31"),
      machine("1", "", "", notHazardous()), protocol(safety, tech), "", "", "", "2022. 02. 28.");
  // Nothing to count a checking date from: none is shown (not one counted from day 0), and the
  // main and structural dates are not aligned to it.
  add("window, without hazard and without checking base", window, history("safety=2020-05-10"),
      machine("12", "2", "12", notHazardous()), protocol(safety), "2020. 07. 10.", "2021. 05. 10.", "", "");
  add("window, protocol without date of issue", window, usual, machine("60", "2", "12"),
      protocol(structuralInspection(), QStringLiteral("Emelőgép"), {}, {}), "", "", "", "");

  // The query takes the safety, structural and main base dates from their own types alone.
  add("register: inspection before use counts as safety", reg, history("safety=2020-01-10 use=2021-05-05"),
      machine("12", "", ""), protocol(safety, tech), "", "", "2022. 05. 05.", "");
  add("search: only the safety inspection counts", search, history("safety=2020-01-10 use=2021-05-05"),
      machine("12", "", ""), protocol(safety, tech), "", "", "2021. 01. 10.", "");
  add("one machine: inspection before use as preliminary", one, history("use=2021-07-31"),
      machine("60", "2", "12"), protocol(inspectionBeforeUse()), "2021. 09. 30.", "2022. 07. 31.",
      "2026. 07. 31.", "");
  add("search: inspection before use is no preliminary", search, history("use=2021-07-31"),
      machine("60", "2", "12"), protocol(inspectionBeforeUse()), "", "", "", "");
  add("search: preliminary inspection", search, history("pre=2021-02-10"), machine("60", "2", "12"),
      protocol(preliminaryInspection()), "2021. 04. 10.", "2022. 02. 10.", "2026. 02. 10.", "");
  add("search, machine without hazard", search, history("safety=2020-05-10 check=2022-01-31"),
      machine("1", "", "", notHazardous()), protocol(safety, tech), "", "", "", "2022. 02. 28.");
  add("search, protocol without date of issue", search, usual, machine("60", "2", "12"),
      protocol(structuralInspection(), QStringLiteral("Emelőgép"), {}, {}), "", "", "", "");
}

void TestNextInspection::rule() {
  QFETCH(Case, input);
  const NextInspections next = nextInspections(input.history, input.machine, input.protocol, input.variant);
  QTEST(next.structural, "structural");
  QTEST(next.main, "main");
  QTEST(next.safety, "safety");
  QTEST(next.checking, "checking");
  // Each date is there exactly when its text shows it.
  const std::pair<QString, QDate> shown[] = {{next.structural, next.structuralDate},
                                             {next.main, next.mainDate},
                                             {next.safety, next.safetyDate},
                                             {next.checking, next.checkingDate}};
  for (const auto& [text, date] : shown) {
    QCOMPARE(date.isValid(), isDateText(text));
    if (date.isValid()) QCOMPARE(inspectionDateText(date), text);
  }
}

void TestNextInspection::monthAddition_data() {
  QTest::addColumn<QDate>("date");
  QTest::addColumn<int>("months");
  QTest::addColumn<QDate>("expected");

  QTest::newRow("31 Jan + 1") << QDate(2023, 1, 31) << 1 << QDate(2023, 2, 28);
  QTest::newRow("31 Jan + 1, leap year") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
  QTest::newRow("31 Mar + 11 into a leap February") << QDate(2023, 3, 31) << 11 << QDate(2024, 2, 29);
  QTest::newRow("31 Mar + 11 from a leap year") << QDate(2024, 3, 31) << 11 << QDate(2025, 2, 28);
  QTest::newRow("29 Feb + 12") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
  QTest::newRow("29 Feb + 48") << QDate(2024, 2, 29) << 48 << QDate(2028, 2, 29);
  QTest::newRow("31 Aug + 1") << QDate(2021, 8, 31) << 1 << QDate(2021, 9, 30);
  QTest::newRow("over the year end") << QDate(2023, 12, 15) << 1 << QDate(2024, 1, 15);
  QTest::newRow("day kept") << QDate(2020, 5, 10) << 60 << QDate(2025, 5, 10);
  QTest::newRow("no months") << QDate(2021, 5, 15) << 0 << QDate(2021, 5, 15);
  QTest::newRow("no date") << QDate() << 3 << QDate();
}

void TestNextInspection::monthAddition() {
  QFETCH(QDate, date);
  QFETCH(int, months);
  QTEST(addMonths(date, months), "expected");
}

void TestNextInspection::intervalsAndDateText() {
  const std::pair<const char*, int> intervals[] = {{"12", 12},  {" 6 ", 6}, {"0", 0},  {"", -1},
                                                   {"abc", -1}, {"1a", -1}, {"-3", -1}};
  for (const auto& [stored, months] : intervals) QCOMPARE(intervalMonths(QString::fromUtf8(stored)), months);
  QCOMPARE(inspectionDateText(QDate(2015, 3, 21)), QStringLiteral("2015. 03. 21."));
  QCOMPARE(inspectionDateText(QDate()), QString());
}

QTEST_APPLESS_MAIN(TestNextInspection)
#include "test_next_inspection.moc"
