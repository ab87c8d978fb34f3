/*
 * Tests the rules for rating a risk analysis point, run as a Qt Test program without a GUI. Each
 * "_data" slot builds named rows. The slot of the same name fetches those rows by column name and
 * compares the risk library's result with them. Optional ints, assessments and summary vectors are
 * registered as metatypes so they can serve as table columns. An Assessment printer makes failed
 * comparisons readable. The five measure texts are shared by the risk class, save and bulk checks.
 */
#include <QtTest>

#include "risk/RiskMatrix.h"

using risk::Assessment;
using risk::SummaryPoint;
using risk::SummaryRow;

// Registration lets QTest::addColumn and QFETCH accept these types. Without it the data tables
// using them do not compile.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(risk::Assessment)
Q_DECLARE_METATYPE(std::vector<risk::SummaryPoint>)
Q_DECLARE_METATYPE(std::vector<risk::SummaryRow>)

namespace risk {
// Failure output of the compared assessments.
char* toString(const Assessment& a) {
  // An empty optional prints as "-". A point with no classes set therefore prints as {-, -, "7",
  // "...", 4}, in the order consequence, probability, criticality, measure, weight.
  const auto opt = [](const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("-"); };
  // Declared in namespace risk, so QCOMPARE finds it for Assessment through argument-dependent
  // lookup. QTest::toString hands back a heap string that the test framework frees.
  return QTest::toString(
      QStringLiteral("{%1, %2, \"%3\", \"%4\", %5}")
          .arg(opt(a.kovetkezmeny), opt(a.valoszinuseg), a.kritikussag, a.intezkedes, opt(a.sullyozas)));
}
}  // namespace risk

namespace {

// The measure texts of risk classes 1 to 5 in order, paired with those classes in the risk class
// and save rows below.
const QString measure1 = QStringLiteral("A kockázat jelentéktelen, nincs szükség intézkedésre");
const QString measure2 = QStringLiteral("A kockázat olyan mértékű, hogy hosszú távú intézkedést igényel");
const QString measure3 = QStringLiteral("A kockázat olyan mértékű, hogy intézkedést igényel");
const QString measure4 = QStringLiteral("A kockázat olyan mértékű, hogy sürgős intézkedést igényel");
const QString measure5 =
    QStringLiteral("A kockázat olyan mértékű, hogy azonnali intézkedést, felfüggesztést igényel");

// Builds a point that the summary may print. The last field is the flag that the brace-written
// rows set to false to keep a point out of the table.
SummaryPoint printable(const QString& ertek, const QString& sorszamszov, std::optional<int> sullyozas) {
  return {ertek, sorszamszov, sullyozas, true};
}

// The four cells are the summary's columns for risk classes 2, 3, 4 and 5 in that order. A point
// weighted 4 lands in the third cell.
SummaryRow row(int number, const QString& a, const QString& b, const QString& c, const QString& d) {
  return {number, {a, b, c, d}};
}

}  // namespace

// The assessment rules of a risk analysis point: the classes and their texts, the matrix, the
// risk classes, the save and bulk rules, the generated measure kinds and the summary table.
class TestRiskMatrix : public QObject {
  Q_OBJECT

 private slots:
  // The whole matrix as printed, rows = probability; the named rows are the ones a transposed
  // matrix would get wrong.
  void criticality_data() {
    QTest::addColumn<int>("probability");
    QTest::addColumn<int>("consequence");
    QTest::addColumn<int>("expected");
    // Indexed as printed[probability - 1][consequence - 1]. For example, probability 3 with
    // consequence 4 reads printed[2][3] = 6.
    const int printed[5][5] = {
        {0, 0, 2, 3, 6}, {0, 1, 3, 4, 6}, {0, 1, 4, 6, 8}, {0, 2, 5, 7, 9}, {0, 3, 6, 8, 10},
    };
    // Keys are {probability, consequence}, while the names give the consequence first. For {3, 1},
    // the correct cell printed[2][0] is 0. Reading the matrix transposed would give printed[0][2]
    // = 2, so this row would fail.
    const QHash<std::pair<int, int>, const char*> named{
        {{1, 3}, "consequence 3, probability 1 -> 2"}, {{3, 1}, "consequence 1, probability 3 -> 0"},
        {{2, 4}, "consequence 4, probability 2 -> 4"}, {{4, 2}, "consequence 2, probability 4 -> 2"},
        {{3, 3}, "consequence 3, probability 3 -> 4"}, {{5, 5}, "consequence 5, probability 5 -> 10"},
        {{1, 2}, "consequence 2, probability 1 -> 0"},
    };
    // Produces one row per cell, 25 in all. Cells that are not named get a generated name.
    for (int p = 1; p <= 5; ++p)
      for (int c = 1; c <= 5; ++c) {
        const QByteArray name = named.contains({p, c})
                                    ? QByteArray(named.value({p, c}))
                                    : QStringLiteral("probability %1, consequence %2").arg(p).arg(c).toUtf8();
        QTest::newRow(name.constData()) << p << c << printed[p - 1][c - 1];
      }
  }
  void criticality() {
    QFETCH(int, probability);
    QFETCH(int, consequence);
    QFETCH(int, expected);
    // criticality yields an optional. Every in-range pair must give an engaged value equal to the
    // printed cell.
    QCOMPARE(risk::criticality(probability, consequence), std::optional<int>(expected));
  }

  // A class of 0 (after "Kockázat törlése") or out of range is no class: no criticality, no text.
  void notAClass_data() {
    QTest::addColumn<int>("probability");
    QTest::addColumn<int>("consequence");
    QTest::newRow("consequence 0") << 3 << 0;
    QTest::newRow("probability 0") << 0 << 3;
    QTest::newRow("both 0") << 0 << 0;
    QTest::newRow("consequence 6") << 1 << 6;
    QTest::newRow("probability 6") << 6 << 1;
    QTest::newRow("negative") << -1 << 2;
  }
  void notAClass() {
    QFETCH(int, probability);
    QFETCH(int, consequence);
    QCOMPARE(risk::criticality(probability, consequence), std::nullopt);
    // Picks whichever of the two values is not a class. For (3, 0), isClass(3) holds, so 0 is
    // checked. For (0, 0) and (-1, 2), the probability is checked.
    const int notSet = risk::isClass(probability) ? consequence : probability;
    QVERIFY(!risk::isClass(notSet));
    QCOMPARE(risk::printedConsequence(notSet), QString());
    QCOMPARE(risk::probabilityText(notSet), QString());
  }

  // The drop-down and printed texts of the classes (only consequence 1 prints shorter).
  void classTexts_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("dropDown");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("probability");
    QTest::addColumn<QString>("guidance");
    QTest::newRow("1") << 1 << "Nincs következmény (életet vagy egészséget károsítana)"
                       << "Nincs következmény"
                       << "Nagyon valószínűtlen"
                       << "Műszakonként kevesebb mint 5 perc,\nvagy ritkábban, mint naponta";
    QTest::newRow("2") << 2 << "Jelentékeny következmény (legfeljebb 3 munkanap kiesésével jár)"
                       << "Jelentékeny következmény (legfeljebb 3 munkanap kiesésével jár)"
                       << "Valószínűtlen"
                       << "Műszakonként 5-30 perc";
    QTest::newRow("3") << 3 << "Jelentős következmény (3 munkanapnál hosszabb munkaképtelenséget okoz)"
                       << "Jelentős következmény (3 munkanapnál hosszabb munkaképtelenséget okoz)"
                       << "Lehetséges"
                       << "Műszakonként 30 perc - 2 óra";
    QTest::newRow("4")
        << 4 << "Enyhe maradandó egészségkárosodás (legfeljebb 20%-os munkaképesség csökkenéssel jár)"
        << "Enyhe maradandó egészségkárosodás (legfeljebb 20%-os munkaképesség csökkenéssel jár)"
        << "Valószínű"
        << "Műszakonként több mint 2 óra, de nem állandóan";
    QTest::newRow("5") << 5 << "Súlyos (maradandó egészségkárosodás vagy halál)"
                       << "Súlyos (maradandó egészségkárosodás vagy halál)"
                       << "Elkerülhetetlen"
                       << "Az egész műszakban, állandóan";
  }
  void classTexts() {
    QFETCH(int, value);
    QFETCH(QString, dropDown);
    QFETCH(QString, printed);
    QFETCH(QString, probability);
    QFETCH(QString, guidance);
    QCOMPARE(risk::consequenceTexts().size(), 5);
    // The lists are zero-based, so class 1 is at index 0. Only class 1's printed consequence drops
    // its bracketed part.
    QCOMPARE(risk::consequenceTexts().at(value - 1), dropDown);
    QCOMPARE(risk::printedConsequence(value), printed);
    QCOMPARE(risk::probabilityTexts().size(), 5);
    QCOMPARE(risk::probabilityTexts().at(value - 1), probability);
    QCOMPARE(risk::probabilityText(value), probability);
    QCOMPARE(risk::probabilityGuidance().size(), 5);
    QCOMPARE(risk::probabilityGuidance().at(value - 1), guidance);
  }

  // The boundaries of the risk classes with their measure texts and summary columns.
  void riskClasses_data() {
    QTest::addColumn<int>("criticality");
    QTest::addColumn<int>("riskClass");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("range");
    // Criticality 0 falls in class 1, which has no summary title or range, so it gets no summary
    // column. The other rows sit on both edges of classes 2 to 4 and on the single value 10 for
    // class 5.
    QTest::newRow("0") << 0 << 1 << measure1 << ""
                       << "";
    QTest::newRow("1") << 1 << 2 << measure2 << "Alacsony kockázat"
                       << "(1-3)";
    QTest::newRow("3") << 3 << 2 << measure2 << "Alacsony kockázat"
                       << "(1-3)";
    QTest::newRow("4") << 4 << 3 << measure3 << "Közepes kockázat"
                       << "(4-6)";
    QTest::newRow("6") << 6 << 3 << measure3 << "Közepes kockázat"
                       << "(4-6)";
    QTest::newRow("7") << 7 << 4 << measure4 << "Jelentős kockázat"
                       << "(7-9)";
    QTest::newRow("9") << 9 << 4 << measure4 << "Jelentős kockázat"
                       << "(7-9)";
    QTest::newRow("10") << 10 << 5 << measure5 << "Nagy kockázat"
                        << "(10)";
  }
  void riskClasses() {
    QFETCH(int, criticality);
    QFETCH(int, riskClass);
    QFETCH(QString, measure);
    QFETCH(QString, title);
    QFETCH(QString, range);
    // The class is derived from the criticality. The measure, title and range are then looked up
    // by class, not by criticality.
    QCOMPARE(risk::riskClass(criticality), riskClass);
    QCOMPARE(risk::measureText(riskClass), measure);
    QCOMPARE(risk::summaryTitle(riskClass), title);
    QCOMPARE(risk::summaryRange(riskClass), range);
  }

  // Saving a point: both classes set -> criticality, class and text follow; otherwise the point
  // keeps what it had (0 is not set).
  void assessedOnSave_data() {
    QTest::addColumn<Assessment>("point");
    QTest::addColumn<Assessment>("expected");
    // A point with neither class set still carries a criticality of "7", measure 4 and weight 4.
    // The "kept" rows check that saving leaves all of it unchanged.
    const Assessment earlier{std::nullopt, std::nullopt, QStringLiteral("7"), measure4, 4};
    // The stale "7" is replaced. Probability 3 with consequence 3 gives printed[2][2] = 4, so the
    // result is class 3 with measure 3 and weight 3.
    QTest::newRow("3 and 3: 4, class 3")
        << Assessment{3, 3, "7", measure4, 4} << Assessment{3, 3, "4", measure3, 3};
    // Consequence 1 with probability 4 gives printed[3][0] = 0. Class 1 then fills the empty text
    // fields with "0" and measure 1.
    QTest::newRow("1 and 4: 0, class 1")
        << Assessment{1, 4, "", "", std::nullopt} << Assessment{1, 4, "0", measure1, 1};
    QTest::newRow("5 and 5: 10, class 5")
        << Assessment{5, 5, "", "", std::nullopt} << Assessment{5, 5, "10", measure5, 5};
    // Consequence 2 with probability 1 gives printed[0][1] = 0. This overwrites a stored "9" and
    // class 4 with class 1.
    QTest::newRow("consequence 2, probability 1: 0")
        << Assessment{2, 1, "9", measure4, 4} << Assessment{2, 1, "0", measure1, 1};
    Assessment onlyConsequence = earlier;
    onlyConsequence.kovetkezmeny = 5;
    QTest::newRow("only the consequence: kept") << onlyConsequence << onlyConsequence;
    Assessment onlyProbability = earlier;
    onlyProbability.valoszinuseg = 2;
    QTest::newRow("only the probability: kept") << onlyProbability << onlyProbability;
    // A consequence of 0 counts as not set even when the probability is 3. The stale criticality
    // "7" therefore survives the save.
    Assessment zeroConsequence = earlier;
    zeroConsequence.kovetkezmeny = 0;
    zeroConsequence.valoszinuseg = 3;
    QTest::newRow("consequence 0 is not set: kept") << zeroConsequence << zeroConsequence;
    // The cleared point has every class at 0, so saving it changes nothing.
    QTest::newRow("cleared stays cleared") << risk::clearedRisk() << risk::clearedRisk();
  }
  void assessedOnSave() {
    QFETCH(Assessment, point);
    QFETCH(Assessment, expected);
    QCOMPARE(risk::assessedOnSave(point), expected);
  }

  void bulkAssessments() {
    // The bulk low-risk setting is classes 1 and 1, criticality "0", measure 1 and weight 1.
    // Clearing sets zeros, "0" and no measure text.
    QCOMPARE(risk::lowRisk(), (Assessment{1, 1, QStringLiteral("0"), measure1, 1}));
    QCOMPARE(risk::clearedRisk(), (Assessment{0, 0, QStringLiteral("0"), QString(), 0}));
    // Consequence lines print only for a set class. The cleared point's 0 prints none, and the
    // low-risk point's 1 does.
    QVERIFY(!risk::printsConsequenceLines(risk::clearedRisk().kovetkezmeny));
    QVERIFY(risk::printsConsequenceLines(risk::lowRisk().kovetkezmeny));
  }

  void printsConsequenceLines_data() {
    QTest::addColumn<std::optional<int>>("kovetkezmeny");
    QTest::addColumn<bool>("prints");
    // Both an empty optional and 0 mean "not set", so neither prints.
    QTest::newRow("empty") << std::optional<int>() << false;
    QTest::newRow("0") << std::optional<int>(0) << false;
    QTest::newRow("1") << std::optional<int>(1) << true;
    QTest::newRow("5") << std::optional<int>(5) << true;
  }
  void printsConsequenceLines() {
    QFETCH(std::optional<int>, kovetkezmeny);
    QFETCH(bool, prints);
    QCOMPARE(risk::printsConsequenceLines(kovetkezmeny), prints);
  }

  void isSevere_data() {
    QTest::addColumn<QString>("kritikussag");
    QTest::addColumn<bool>("severe");
    QTest::newRow("4") << "4" << true;
    // "10" is severe although it sorts before "4" as text, so the value is compared as a number.
    // "4" is severe and "3" is not.
    QTest::newRow("10 (not compared as text)") << "10" << true;
    QTest::newRow("3") << "3" << false;
    QTest::newRow("empty") << "" << false;
    // Text that is not a number counts as not severe, the same as empty text.
    QTest::newRow("not a number") << "x" << false;
  }
  void isSevere() {
    QFETCH(QString, kritikussag);
    QFETCH(bool, severe);
    QCOMPARE(risk::isSevere(kritikussag), severe);
  }

  // Six draws in the order technical, training, organisational, regulatory, inspection,
  // protective equipment; a kind is set above 50.
  void generatedMeasures_data() {
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<bool>>("expected");
    QTest::newRow("50 is not set") << QList<int>{50, 50, 50, 50, 50, 50}
                                   << QList<bool>{false, false, false, false, false, false};
    QTest::newRow("51 is set") << QList<int>{51, 51, 51, 51, 51, 51}
                               << QList<bool>{true, true, true, true, true, true};
    // Draws 100, 1, 51, 50, 75 and 49 go to the six kinds in turn. Only the values above 50 set a
    // kind, giving true, false, true, false, true, false.
    QTest::newRow("in order") << QList<int>{100, 1, 51, 50, 75, 49}
                              << QList<bool>{true, false, true, false, true, false};
    QTest::newRow("in order, the other way")
        << QList<int>{1, 100, 2, 99, 50, 51} << QList<bool>{false, true, false, true, false, true};
  }
  void generatedMeasures() {
    QFETCH(QList<int>, draws);
    QFETCH(QList<bool>, expected);
    int drawn = 0;
    // The draw returns the next listed value, or 100 once the list runs out. Counting drawn to
    // exactly 6 checks one draw per kind, neither more nor fewer.
    const std::array<bool, 6> set = risk::generatedMeasures([&]() { return draws.value(drawn++, 100); });
    QCOMPARE(drawn, 6);
    QCOMPARE(QList<bool>(set.begin(), set.end()), expected);
  }

  // The drawing of the running program stays within 1..100 and reaches both ends.
  void clockSeededDraw() {
    const std::function<int()> draw = risk::clockSeededDraw();
    // The starting values lie outside 1 to 100, so the first draw sets both bounds. After 5000
    // draws, the lowest must be 1 and the highest 100.
    int lowest = 101, highest = 0;
    for (int i = 0; i < 5000; ++i) {
      const int d = draw();
      lowest = std::min(lowest, d);
      highest = std::max(highest, d);
    }
    QCOMPARE(lowest, 1);
    QCOMPARE(highest, 100);
  }

  void summaryCell_data() {
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("ertek");
    QTest::addColumn<QString>("expected");
    // Type and number are padded to two digits with a dot. The point number gets a trailing dot,
    // and " - " joins the three parts.
    QTest::newRow("type 12, analysis 3") << 12 << 3 << "2.1"
                                         << "12. - 03. - 2.1.";
    QTest::newRow("the legend's sample") << 1 << 1 << "1.1.1.1"
                                         << "01. - 01. - 1.1.1.1.";
    // A type code of 0 prints as "00.".
    QTest::newRow("no type: 0") << 0 << 10 << "5"
                                << "00. - 10. - 5.";
  }
  void summaryCell() {
    QFETCH(int, typeCode);
    QFETCH(int, number);
    QFETCH(QString, ertek);
    QFETCH(QString, expected);
    QCOMPARE(risk::summaryCell(typeCode, number, ertek), expected);
  }

  // Points of type 12, analysis 3.
  void summaryTable_data() {
    QTest::addColumn<std::vector<SummaryPoint>>("points");
    QTest::addColumn<std::vector<SummaryRow>>("expected");

    // The input is deliberately out of order. Each class column is sorted by its own sort key and
    // filled from the top independently of the others. The table has as many rows as its longest
    // column, here class 4 with five points. The point weighted 1, the one weighted 0 and the
    // unweighted point produce no cell.
    std::vector<SummaryPoint> example{
        printable("4.1", "04.01.", 4),
        printable("1.1", "01.01.", 2),
        printable("4.2", "04.02.", 4),
        printable("1.2", "01.02.", 2),
        printable("5", "05.", 5),
        printable("4.3", "04.03.", 4),
        printable("4.4", "04.04.", 4),
        printable("4.5", "04.05.", 4),
        printable("2", "02.", 1),
        printable("3", "03.", 0),
        printable("6", "06.", std::nullopt),
    };
    // Weighted 3 but unprinted, so the class 3 column stays empty.
    example.push_back({QStringLiteral("7"), QStringLiteral("07."), 3, false});  // not printed
    QTest::newRow("two low, no medium, five significant, one high")
        << example
        << std::vector<SummaryRow>{
               row(1, "12. - 03. - 1.1.", "", "12. - 03. - 4.1.", "12. - 03. - 5."),
               row(2, "12. - 03. - 1.2.", "", "12. - 03. - 4.2.", ""),
               row(3, "", "", "12. - 03. - 4.3.", ""),
               row(4, "", "", "12. - 03. - 4.4.", ""),
               row(5, "", "", "12. - 03. - 4.5.", ""),
           };
    // "01.02." before "01.02.01." and "01.09." before "01.10.", whatever the input order.
    QTest::newRow("byte order of the sort keys")
        << std::vector<SummaryPoint>{printable("1.10", "01.10.", 3), printable("1.2.1", "01.02.01.", 3),
                                     printable("1.9", "01.09.", 3), printable("1.2", "01.02.", 3)}
        << std::vector<SummaryRow>{
               row(1, "", "12. - 03. - 1.2.", "", ""),
               row(2, "", "12. - 03. - 1.2.1.", "", ""),
               row(3, "", "12. - 03. - 1.9.", "", ""),
               row(4, "", "12. - 03. - 1.10.", "", ""),
           };
    // No point falls into classes 2 to 5, so the table has no rows at all.
    QTest::newRow("only class 1, cleared and unprinted points: no rows")
        << std::vector<SummaryPoint>{printable("1", "01.", 1),
                                     printable("2", "02.", 0),
                                     {QStringLiteral("3"), QStringLiteral("03."), 5, false}}
        << std::vector<SummaryRow>{};
  }
  void summaryTable() {
    QFETCH(std::vector<SummaryPoint>, points);
    QFETCH(std::vector<SummaryRow>, expected);
    // Type 12 and analysis 3 give every cell the prefix "12. - 03. - ".
    const std::vector<SummaryRow> table = risk::summaryTable(points, 12, 3);
    // The sizes are compared first, so the loop never indexes expected out of range.
    QCOMPARE(table.size(), expected.size());
    for (size_t i = 0; i < table.size(); ++i) {
      QCOMPARE(table[i].number, expected[i].number);
      for (size_t c = 0; c < 4; ++c) QCOMPARE(table[i].cells[c], expected[i].cells[c]);
    }
  }

  void laterLabelling_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("later");
    // A dated point is judged by its own date, and the today argument is ignored even when it lies
    // on the other side of the boundary. An undated point is judged by today instead. The boundary
    // falls between the last day of one year and the first day of the next.
    QTest::newRow("2016-12-31") << QDate(2016, 12, 31) << QDate(2026, 1, 1) << false;
    QTest::newRow("2017-01-01") << QDate(2017, 1, 1) << QDate(2010, 1, 1) << true;
    QTest::newRow("undated, today in 2016") << QDate() << QDate(2016, 12, 31) << false;
    QTest::newRow("undated, today in 2017") << QDate() << QDate(2017, 1, 1) << true;
  }
  void laterLabelling() {
    QFETCH(QDate, date);
    QFETCH(QDate, today);
    QFETCH(bool, later);
    QCOMPARE(risk::laterLabelling(date, today), later);
  }
};

// Creates a console application with no GUI. The moc include supplies the meta-object code for the
// Q_OBJECT class declared in this source.
QTEST_GUILESS_MAIN(TestRiskMatrix)
#include "test_risk_matrix.moc"
