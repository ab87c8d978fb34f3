#include <QtTest>

#include "core/PointTree.h"
#include "risk/RiskTemplateStore.h"

using core::PointTree;
using core::TreePoint;
using risk::ConvertedPoint;
using risk::MachineTemplatePoint;

namespace {

// A machine template's points written briefly, one text a point:
//   "2.3"          a point as a sound tree holds it (parent 2, position 3, flag "0");
//   "2.3|2|5|1"    number, parent number, position and stored endpoint flag given.
// Every point's wording is its number as written, so the risk points name the machine points
// they were made from.
std::vector<MachineTemplatePoint> machineOf(const QStringList& rows) {
  std::vector<MachineTemplatePoint> points;
  int key = 0;
  for (const QString& row : rows) {
    const QStringList f = row.split(QLatin1Char('|'));
    MachineTemplatePoint p;
    p.tree.key = ++key;
    p.tree.ertek = f[0];
    const qsizetype dot = f[0].lastIndexOf(QLatin1Char('.'));
    p.tree.szulo = f.size() > 1 ? f[1] : (dot < 0 ? QString() : f[0].left(dot));
    p.tree.sorszam = f.size() > 2 ? f[2].toInt() : f[0].mid(dot + 1).toInt();
    p.tree.engedely = f.size() > 3 ? f[3] : QStringLiteral("0");
    p.tree.melyseg = int(f[0].count(QLatin1Char('.'))) + 1;
    p.tree.sorszamszov = PointTree::sortKey(p.tree.ertek);
    p.tree.szuloszov = PointTree::sortKey(p.tree.szulo);
    p.szoveg = f[0];
    points.push_back(p);
  }
  return points;
}

// "number=wording[proposal]", the proposal's CR LF line ends shown as "¶" (a bare LF or a
// missing line end would show).
QString rowOf(const ConvertedPoint& p) {
  QString proposal = p.javaslat;
  proposal.replace(QStringLiteral("\r\n"), QStringLiteral("¶"));
  return QStringLiteral("%1=%2[%3]").arg(p.tree.ertek, p.szoveg, proposal);
}

}  // namespace

// The conversion of a machine inspection template into a risk template: which points become
// risk points, where they hang, their proposals and their numbers; and the suffixed names.
class TestRiskConversion : public QObject {
  Q_OBJECT

 private slots:
  // machine points -> the risk points in list order.
  void convert_data() {
    QTest::addColumn<QStringList>("machine");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("main points with check items")
        << QStringList{"1", "1.1", "1.2", "2", "2.1"} << QStringList{"1=1[1.1¶1.2¶]", "2=2[2.1¶]"};
    QTest::newRow("group under group: numbers close over the dropped check items")
        << QStringList{"1", "1.1", "1.2", "1.2.1", "1.3", "1.3.1", "1.3.1.1", "1.4"}
        << QStringList{"1=1[1.1¶1.4¶]", "1.1=1.2[1.2.1¶]", "1.2=1.3[]", "1.2.1=1.3.1[1.3.1.1¶]"};
    QTest::newRow("main check items between groups")
        << QStringList{"1", "2", "2.1", "3", "4", "4.1", "4.2"} << QStringList{"1=2[2.1¶]", "2=4[4.1¶4.2¶]"};
    QTest::newRow("check items only") << QStringList{"1", "2", "3"} << QStringList{};
    QTest::newRow("no points") << QStringList{} << QStringList{};
    QTest::newRow("a group of groups has no proposal")
        << QStringList{"1", "1.1", "1.1.1", "1.2", "1.2.1"}
        << QStringList{"1=1[]", "1.1=1.1[1.1.1¶]", "1.2=1.2[1.2.1¶]"};
    QTest::newRow("proposal in sibling order, not in stored order")
        << QStringList{"1", "1.3|1|3", "1.1|1|1", "1.2|1|2"} << QStringList{"1=1[1.1¶1.2¶1.3¶]"};
    // A check item, then groups 1.2 .. 1.13: the risk points 1.1 .. 1.12 pass 9 in number order.
    QStringList twelve{"1", "1.1"};
    QStringList twelveExpected{"1=1[1.1¶]"};
    for (int k = 1; k <= 12; ++k) {
      twelve << QStringLiteral("1.%1").arg(k + 1) << QStringLiteral("1.%1.1").arg(k + 1);
      twelveExpected << QStringLiteral("1.%1=1.%2[1.%2.1¶]").arg(k).arg(k + 1);
    }
    QTest::newRow("ten or more siblings") << twelve << twelveExpected;
    QTest::newRow("stale endpoint flags are ignored")
        << QStringList{"1||1|1", "1.1|1|1|0", "1.2|1|2|1", "1.2.1|1.2|1|0", "2||2|0"}
        << QStringList{"1=1[1.1¶]", "1.1=1.2[1.2.1¶]"};
  }
  void convert() {
    QFETCH(QStringList, machine);
    QFETCH(QStringList, expected);
    const std::vector<ConvertedPoint> converted = risk::convertMachinePoints(machineOf(machine));
    QStringList rows;
    std::vector<TreePoint> tree;
    for (const ConvertedPoint& p : converted) {
      rows << rowOf(p);
      QVERIFY(p.tree.key.isNull());
      tree.push_back(p.tree);
    }
    QCOMPARE(rows, expected);
    // Sound numbers, depths, sort keys and endpoint flags, listed in list order.
    const PointTree risk(tree);
    QCOMPARE(risk.invariantViolations(), QStringList());
    std::vector<int> inOrder(tree.size());
    for (size_t i = 0; i < inOrder.size(); ++i) inOrder[i] = int(i);
    QCOMPARE(risk.listOrder(), inOrder);
  }

  void suffixedName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString suffix = risk::convertedSuffix();
    QTest::newRow("short") << "Esztergagép"
                           << "Esztergagép" + suffix;
    QTest::newRow("empty") << "" << suffix;
    const QString fits = QString(risk::TemplateNameWidth - suffix.size(), QChar(u'á'));
    QTest::newRow("fits exactly") << fits << fits + suffix;
    QTest::newRow("long: the name is cut, the suffix kept")
        << fits + QStringLiteral("Őrölt") << fits + suffix;
  }
  void suffixedName() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString made = risk::suffixedName(name, risk::convertedSuffix());
    QCOMPARE(made, expected);
    QVERIFY(made.size() <= risk::TemplateNameWidth);
  }
};

QTEST_GUILESS_MAIN(TestRiskConversion)
#include "test_risk_conversion.moc"
