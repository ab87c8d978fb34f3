/*
 * Tests the risk-evaluation rules through data-driven Qt slots. It checks the summary table and
 * the action plan built from two sample analyses under different shown-class flags, adding and
 * removing exposure rows against a catalogue, splitting a job choice into code and title, and
 * reading class flags from an evaluation row. The helpers in the anonymous namespace build input
 * rows and flatten each result into strings, so one QCOMPARE checks a whole table. Each *_data
 * slot supplies rows that QtTest feeds one at a time to the slot of the same name.
 */
#include <QtTest>

#include "risk/EvaluationRules.h"

using namespace risk;
using Row = QVariantHash;

// Registers ClassFlags with the meta-type system so QTest::addColumn and QFETCH can carry it as a
// column value.
Q_DECLARE_METATYPE(risk::ClassFlags)

namespace {

// A printable point of a risk class; the sort key from its number.
Row point(const QString& number, int riskClass, const QString& text = {}, bool printable = true) {
  // The sort key pads each dotted part to two digits and ends it with a dot, so "2.1" becomes
  // "02.01." and sorts before "10.".
  QString key;
  for (const QString& part : number.split('.')) key += part.rightJustified(2, '0') + '.';
  // The parent is everything before the last dot ("2.1" gives "2"), and a top-level number gets an
  // empty parent.
  return {{"ertek", number},        {"szulo", number.contains('.') ? number.section('.', 0, -2) : QString()},
          {"sorszamszov", key},     {"szoveg", text.isEmpty() ? "Pont " + number : text},
          {"sullyozas", riskClass}, {"nyomtathato", printable}};
}

ClassFlags flags(std::initializer_list<int> shown) {
  ClassFlags f;
  // Classes are numbered from 1, so class c sets index c - 1.
  for (int c : shown) f.shown[size_t(c - 1)] = true;
  return f;
}

QStringList rows(const std::vector<EvaluationSummaryRow>& table) {
  QStringList out;
  for (const EvaluationSummaryRow& r : table) {
    QStringList cells;
    // Empty cells print as "-", so a blank column stays visible in the compared string.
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
  // Point "2" of the second analysis has class 0 and "2.2" is not printable, so neither appears in
  // any expected summary or plan below.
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
  // Every summary row has five cells, one per class 1 to 5, and an unshown class stays empty. Each
  // analysis takes as many rows as its longest shown column: under class 4 the first analysis
  // fills rows 1 and 2, and the second analysis starts at row 3.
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
    // With classes 2 and 5 the first analysis needs one row (1.1 and 2), so the second analysis's
    // class-5 point lands on row 2.
    QTest::newRow("high and low") << flags({2, 5})
                                  << QStringList{"1: - | 01. - 03. - 1.1. | - | - | 01. - 03. - 2.",
                                                 "2: - | - | - | - | 03. - 12. - 2.1."};
    // With no class shown there are no rows at all.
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
    // The plan orders classes 5, 4, 3, 2 and never lists class 1. Within a class it follows the
    // analyses in order and then the point order, and numbers entries from 1. A child's text is
    // joined to its parent's text with " - ".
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

  // Exposures of a job: a heading comes with the first item of its group and goes with the last.
  void exposures() {
    // The fourth field reads "1" on the headings "01" and "02"; a heading's group is the items
    // whose code begins with its code.
    const std::vector<ExposureRow> catalogue{{1, "01", "Fizikai", "1"},
                                             {2, "0101", "Zaj", "0"},
                                             {3, "0102", "Rezgés", "2"},
                                             {4, "02", "Kémiai", "1"},
                                             {5, "0201", "Oldószer", "0"}};
    const auto texts = [](const std::vector<ExposureRow>& rows) {
      QStringList out;
      for (const ExposureRow& r : rows) out << r.sorszamszov + " " + r.expozicio;
      return out;
    };
    // Choosing an item while nothing is listed returns the item first and then its heading.
    QCOMPARE(texts(exposureRowsToAdd({}, catalogue[1], catalogue)), (QStringList{"0101 Zaj", "01 Fizikai"}));
    const std::vector<ExposureRow> listed{{10, "01", "Fizikai", "1"}, {11, "0101", "Zaj", "0"}};
    QCOMPARE(texts(exposureRowsToAdd(listed, catalogue[2], catalogue)), QStringList{"0102 Rezgés"});
    // A name equal to a listed one after trimming spaces adds nothing.
    QVERIFY(exposureRowsToAdd(listed, {2, "0101", " Zaj ", "0"}, catalogue).empty());
    // Choosing a heading by itself adds nothing.
    QVERIFY2(exposureRowsToAdd(listed, catalogue[0], catalogue).empty(), "a heading is not chosen alone");
    // A group the catalogue has no heading for: the item alone.
    QCOMPARE(texts(exposureRowsToAdd(listed, {6, "0301", "Hő", "0"}, catalogue)), QStringList{"0301 Hő"});
    // Removing: the second item leaves the heading while the first remains; the last takes it.
    const std::vector<ExposureRow> two{
        {10, "01", "Fizikai", "1"}, {11, "0101", "Zaj", "0"}, {12, "0102", "Rezgés", "2"}};
    const auto keys = [](const std::vector<QVariant>& list) {
      QStringList out;
      for (const QVariant& k : list) out << k.toString();
      return out;
    };
    // Removing one of two items keeps the heading, so only the item's key comes back.
    QCOMPARE(keys(exposureRowsToRemove(two, two[2])), QStringList{"12"});
    // Removing the last item of a group returns its key and then the heading's key.
    QCOMPARE(keys(exposureRowsToRemove(listed, listed[1])), (QStringList{"11", "10"}));
    // Choosing a heading for removal removes nothing.
    QVERIFY(exposureRowsToRemove(two, two[0]).empty());
    // A group without a heading: its last item goes alone.
    QCOMPARE(keys(exposureRowsToRemove({{20, "0301", "Hő", "0"}, {21, "0302", "Hideg", "0"}},
                                       {20, "0301", "Hő", "0"})),
             QStringList{"20"});
  }

  void feorChoice_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("feor");
    QTest::addColumn<QString>("title");
    // The choice splits into the leading code and the rest as the job title.
    QTest::newRow("code and name") << "7223 Gépi forgácsoló"
                                   << "7223"
                                   << "Gépi forgácsoló";
    // A code with no name gives an empty title.
    QTest::newRow("code alone") << "7223"
                                << "7223"
                                << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
  }
  void feorChoice() {
    QFETCH(QString, choice);
    QFETCH(QString, feor);
    QFETCH(QString, title);
    const JobTitle t = jobTitleOf(choice);
    QCOMPARE(t.feor, feor);
    QCOMPARE(t.munkakor, title);
  }

  void flagsFromTheEvaluation() {
    // The flags read truthy values, including the string "t", and map the significant-risk field
    // to class 4 and the high-risk field to class 5.
    const ClassFlags f = ClassFlags::of({{"k_jelentos", true}, {"k_nagy", "t"}, {"k_alacsony", false}});
    QVERIFY(!f.shows(1) && !f.shows(2) && !f.shows(3) && f.shows(4) && f.shows(5));
    // Class numbers outside 1 to 5 are never shown.
    QVERIFY(!f.shows(0) && !f.shows(6));
    QCOMPARE(riskClassName(5), QString("Nagy kockázatérték"));
    QCOMPARE(riskClassName(2), QString("Alacsony kockázatérték"));
  }
};

// Generates the test executable's main function for this class.
QTEST_MAIN(TestEvaluationRules)
#include "test_evaluation_rules.moc"
