#include <QtTest>

#include "risk/EvaluationRules.h"

using namespace risk;
using Row = QVariantHash;

Q_DECLARE_METATYPE(risk::ClassFlags)

namespace {

// A printable point of a risk class; the sort key from its number.
Row point(const QString& number, int riskClass, const QString& text = {}, bool printable = true) {
  QString key;
  for (const QString& part : number.split('.')) key += part.rightJustified(2, '0') + '.';
  return {{"ertek", number},        {"szulo", number.contains('.') ? number.section('.', 0, -2) : QString()},
          {"sorszamszov", key},     {"szoveg", text.isEmpty() ? "Pont " + number : text},
          {"sullyozas", riskClass}, {"nyomtathato", printable}};
}

ClassFlags flags(std::initializer_list<int> shown) {
  ClassFlags f;
  for (int c : shown) f.shown[size_t(c - 1)] = true;
  return f;
}

QStringList rows(const std::vector<EvaluationSummaryRow>& table) {
  QStringList out;
  for (const EvaluationSummaryRow& r : table) {
    QStringList cells;
    for (const QString& c : r.cells) cells << (c.isEmpty() ? "-" : c);
    out << QString::number(r.number) + ": " + cells.join(" | ");
  }
  return out;
}

QStringList lines(const std::vector<ActionPlanRow>& plan) {
  QStringList out;
  for (const ActionPlanRow& r : plan)
    out << QStringLiteral("%1 [%2] %3  %4").arg(r.number).arg(r.riskClass).arg(r.identifier, r.text);
  return out;
}

// Two analyses: number 3 of type 1 and number 12 of type 3.
std::vector<IncludedAnalysis> sample() {
  return {{1, 1, 3, {point("1", 4), point("1.1", 2), point("1.2", 4), point("2", 5), point("2.1", 1)}},
          {2,
           3,
           12,
           {point("1", 3), point("2", 0, "Közlekedési utak"), point("2.1", 5, "Csúszós padló"),
            point("2.2", 4, "Rossz világítás", false)}}};
}

}  // namespace

// The summary and the action plan of a risk evaluation built from its included analyses.
class TestEvaluationRules : public QObject {
  Q_OBJECT

 private slots:
  void summary_data() {
    QTest::addColumn<ClassFlags>("shown");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("only significant risks")
        << flags({4})
        << QStringList{"1: - | - | - | 01. - 03. - 1. | -", "2: - | - | - | 01. - 03. - 1.2. | -"};
    QTest::newRow("every class")
        << flags({1, 2, 3, 4, 5})
        << QStringList{"1: 01. - 03. - 2.1. | 01. - 03. - 1.1. | - | 01. - 03. - 1. | 01. - 03. - 2.",
                       "2: - | - | - | 01. - 03. - 1.2. | -",
                       "3: - | - | 03. - 12. - 1. | - | 03. - 12. - 2.1."};
    QTest::newRow("high and low") << flags({2, 5})
                                  << QStringList{"1: - | 01. - 03. - 1.1. | - | - | 01. - 03. - 2.",
                                                 "2: - | - | - | - | 03. - 12. - 2.1."};
    QTest::newRow("none shown") << ClassFlags{} << QStringList{};
  }
  void summary() {
    QFETCH(ClassFlags, shown);
    QFETCH(QStringList, expected);
    QCOMPARE(rows(evaluationSummary(sample(), shown)), expected);
  }

  void actionPlan_data() {
    QTest::addColumn<ClassFlags>("shown");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("every class: 5, 4, 3, 2, never 1")
        << flags({1, 2, 3, 4, 5})
        << QStringList{
               "1 [5] 01. - 03. - 2.  Pont 2", "2 [5] 03. - 12. - 2.1.  Közlekedési utak - Csúszós padló",
               "3 [4] 01. - 03. - 1.  Pont 1", "4 [4] 01. - 03. - 1.2.  Pont 1 - Pont 1.2",
               "5 [3] 03. - 12. - 1.  Pont 1", "6 [2] 01. - 03. - 1.1.  Pont 1 - Pont 1.1"};
    QTest::newRow("only high") << flags({5})
                               << QStringList{"1 [5] 01. - 03. - 2.  Pont 2",
                                              "2 [5] 03. - 12. - 2.1.  Közlekedési utak - Csúszós padló"};
    QTest::newRow("only significant")
        << flags({4})
        << QStringList{"1 [4] 01. - 03. - 1.  Pont 1", "2 [4] 01. - 03. - 1.2.  Pont 1 - Pont 1.2"};
    QTest::newRow("none shown") << ClassFlags{} << QStringList{};
  }
  void actionPlan() {
    QFETCH(ClassFlags, shown);
    QFETCH(QStringList, expected);
    QCOMPARE(lines(risk::actionPlan(sample(), shown)), expected);
  }

  void flagsFromTheEvaluation() {
    const ClassFlags f = ClassFlags::of({{"k_jelentos", true}, {"k_nagy", "t"}, {"k_alacsony", false}});
    QVERIFY(!f.shows(1) && !f.shows(2) && !f.shows(3) && f.shows(4) && f.shows(5));
    QVERIFY(!f.shows(0) && !f.shows(6));
    QCOMPARE(riskClassName(5), QString("Nagy kockázatérték"));
    QCOMPARE(riskClassName(2), QString("Alacsony kockázatérték"));
  }
};

QTEST_MAIN(TestEvaluationRules)
#include "test_evaluation_rules.moc"
