#include <QRandomGenerator>
#include <QtTest>

#include "core/PointTree.h"

using core::PointRefused;
using core::PointTree;
using core::TreePoint;

namespace {

// A template's points written briefly, one text a point:
//   "2.3"            a point as a sound tree holds it (parent 2, position 3);
//   "2.3|2|5"        number, parent number and position given ("~" as parent: NULL);
//   "2.3#b|2|4"      a second point numbered 2.3, with the key "2.3#b".
// Every point's key is its number as written, so the expected rows name the points by what
// they were. Stored endpoint flags are all "0", so a flag can only come out right when it is
// computed from the points.
PointTree treeOf(const QStringList& rows, int depthLimit = PointTree::MachineDepthLimit) {
  std::vector<TreePoint> points;
  for (const QString& row : rows) {
    const QStringList f = row.split(QLatin1Char('|'));
    TreePoint p;
    p.key = f[0];
    p.ertek = f[0].section(QLatin1Char('#'), 0, 0);
    if (f.size() > 1) {
      p.szulo = f[1] == QLatin1String("~") ? QString() : (f[1].isEmpty() ? QStringLiteral("") : f[1]);
      p.sorszam = f[2].toInt();
    } else {
      const qsizetype dot = f[0].lastIndexOf(QLatin1Char('.'));
      p.szulo = dot < 0 ? QString() : f[0].left(dot);
      p.sorszam = f[0].mid(dot + 1).toInt();
    }
    p.melyseg = int(p.ertek.count(QLatin1Char('.'))) + 1;
    p.sorszamszov = PointTree::sortKey(p.ertek);
    p.szuloszov = PointTree::sortKey(p.szulo);
    p.engedely = QStringLiteral("0");
    points.push_back(p);
  }
  return PointTree(points, depthLimit);
}

// "key=ertek|szulo|melyseg|sorszam|sorszamszov|szuloszov|engedely"
QString rowOf(const TreePoint& p) {
  return QStringLiteral("%1=%2|%3|%4|%5|%6|%7|%8")
      .arg(p.key.toString(), p.ertek, p.szulo)
      .arg(p.melyseg)
      .arg(p.sorszam)
      .arg(p.sorszamszov, p.szuloszov, p.engedely);
}

// Runs "renumber", "add:<number>" (empty number: a new main point), "remove:<number>" or
// "copy:<number>><number>" (a point with its sub-points under another; ">" alone: as a main
// point) on the tree. New points get the keys new1, new2, ...
void run(PointTree& tree, const QString& operation, int& added) {
  const QString verb = operation.section(QLatin1Char(':'), 0, 0);
  const QString arg = operation.section(QLatin1Char(':'), 1);
  if (verb == QLatin1String("renumber")) {
    tree.renumber();
  } else if (verb == QLatin1String("add")) {
    const int parent = arg.isEmpty() ? -1 : tree.indexOfNumber(arg);
    QVERIFY2(arg.isEmpty() || parent >= 0, qPrintable(arg));
    tree.addPoint(parent, QStringLiteral("new%1").arg(++added));
  } else if (verb == QLatin1String("remove")) {
    const int index = tree.indexOfNumber(arg);
    QVERIFY2(index >= 0, qPrintable(arg));
    tree.removePoint(index);
  } else if (verb == QLatin1String("copy")) {
    const PointTree source = tree;
    const QString target = arg.section(QLatin1Char('>'), 1);
    tree.copyPoints(source, source.indexOfNumber(arg.section(QLatin1Char('>'), 0, 0)), true,
                    target.isEmpty() ? -1 : tree.indexOfNumber(target));
  } else {
    QFAIL(qPrintable(QStringLiteral("unknown operation ") + operation));
  }
}

}  // namespace

// The point tree of templates and protocols: sort keys, renumbering, new, deleted, copied
// and repaired points, the depth limits, what is reported for saving, and random sequences
// of operations that must always leave a sound tree.
class TestPointTree : public QObject {
  Q_OBJECT

 private slots:
  void sortKeys_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one digit") << "3"
                               << "03.";
    QTest::newRow("two parts") << "12.1"
                               << "12.01.";
    QTest::newRow("three digits") << "100"
                                  << "100.";
    QTest::newRow("three parts") << "1.2.10"
                                 << "01.02.10.";
    QTest::newRow("trailing dot") << "2.3."
                                  << "02.03.";
    QTest::newRow("depth seven") << "1.2.3.4.5.6.7"
                                 << "01.02.03.04.05.06.07.";
  }
  void sortKeys() {
    QFETCH(QString, number);
    QFETCH(QString, key);
    QCOMPARE(PointTree::sortKey(number), key);
  }

  // (points, operations) -> the listed points' rows, in list order (points not listed are
  // only checked by the tree's invariants).
  void operations_data() {
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first point of an empty template")
        << QStringList{} << QStringList{"add:"} << QStringList{"new1=1||1|1|01.||1"};
    QTest::newRow("sub-point of 2.3") << QStringList{"1", "2", "2.1", "2.2", "2.3"} << QStringList{"add:2.3"}
                                      << QStringList{"1=1||1|1|01.||1",
                                                     "2=2||1|2|02.||0",
                                                     "2.1=2.1|2|2|1|02.01.|02.|1",
                                                     "2.2=2.2|2|2|2|02.02.|02.|1",
                                                     "2.3=2.3|2|2|3|02.03.|02.|0",
                                                     "new1=2.3.1|2.3|3|1|02.03.01.|02.03.|1"};
    QTest::newRow("new main point after the others")
        << QStringList{"1", "1.1", "2"} << QStringList{"add:"}
        << QStringList{"1=1||1|1|01.||0", "1.1=1.1|1|2|1|01.01.|01.|1", "2=2||1|2|02.||1",
                       "new1=3||1|3|03.||1"};
    QTest::newRow("delete 1.2: the former 1.3 and its children move up")
        << QStringList{"1", "1.1", "1.2", "1.3", "1.3.1", "1.3.2"} << QStringList{"remove:1.2"}
        << QStringList{"1=1||1|1|01.||0", "1.1=1.1|1|2|1|01.01.|01.|1", "1.3=1.2|1|2|2|01.02.|01.|0",
                       "1.3.1=1.2.1|1.2|3|1|01.02.01.|01.02.|1", "1.3.2=1.2.2|1.2|3|2|01.02.02.|01.02.|1"};
    QStringList tenChildren{"1"};
    for (int i = 1; i <= 10; ++i) tenChildren << QStringLiteral("1.%1").arg(i);
    QTest::newRow("the eleventh child sorts after the ninth")
        << tenChildren << QStringList{"add:1", "add:1.11"}
        << QStringList{"1.9=1.9|1|2|9|01.09.|01.|1", "1.10=1.10|1|2|10|01.10.|01.|1",
                       "new1=1.11|1|2|11|01.11.|01.|0", "new2=1.11.1|1.11|3|1|01.11.01.|01.11.|1"};
    QStringList twentyOne;
    for (int i = 1; i <= 21; ++i) {
      twentyOne << QString::number(i);
      if (i != 2) twentyOne << QStringLiteral("%1.1").arg(i) << QStringLiteral("%1.2").arg(i);
    }
    QTest::newRow("delete main point 2 of twenty-one") << twentyOne << QStringList{"remove:2"}
                                                       << QStringList{"1=1||1|1|01.||0",
                                                                      "3=2||1|2|02.||0",
                                                                      "3.1=2.1|2|2|1|02.01.|02.|1",
                                                                      "3.2=2.2|2|2|2|02.02.|02.|1",
                                                                      "20=19||1|19|19.||0",
                                                                      "20.1=19.1|19|2|1|19.01.|19.|1",
                                                                      "20.2=19.2|19|2|2|19.02.|19.|1",
                                                                      "21=20||1|20|20.||0",
                                                                      "21.1=20.1|20|2|1|20.01.|20.|1",
                                                                      "21.2=20.2|20|2|2|20.02.|20.|1"};
    QTest::newRow("delete a leaf main point ahead of a subtree")
        << QStringList{"1", "2", "2.1", "2.1.1", "2.2"} << QStringList{"remove:1"}
        << QStringList{"2=1||1|1|01.||0", "2.1=1.1|1|2|1|01.01.|01.|0",
                       "2.1.1=1.1.1|1.1|3|1|01.01.01.|01.01.|1", "2.2=1.2|1|2|2|01.02.|01.|1"};
    QTest::newRow("NULL and empty parents are both main points")
        << QStringList{"1|~|1", "2||2", "2.1|2|1", "3||3"} << QStringList{"renumber"}
        << QStringList{"1=1||1|1|01.||1", "2=2||1|2|02.||0", "2.1=2.1|2|2|1|02.01.|02.|1", "3=3||1|3|03.||1"};
    QTest::newRow("gaps at two levels repaired")
        << QStringList{"1", "3||3", "3.2|3|2", "3.2.4|3.2|4", "3.2.4.1|3.2.4|1", "3.5|3|5"}
        << QStringList{"renumber"}
        << QStringList{"1=1||1|1|01.||1",
                       "3=2||1|2|02.||0",
                       "3.2=2.1|2|2|1|02.01.|02.|0",
                       "3.2.4=2.1.1|2.1|3|1|02.01.01.|02.01.|0",
                       "3.2.4.1=2.1.1.1|2.1.1|4|1|02.01.01.01.|02.01.01.|1",
                       "3.5=2.2|2|2|2|02.02.|02.|1"};
    QTest::newRow("a parent that does not exist: under the nearest existing ancestor")
        << QStringList{"1", "1.4.2|1.4|2", "2", "7.1|7|1"} << QStringList{"renumber"}
        << QStringList{"1=1||1|1|01.||0", "1.4.2=1.1|1|2|1|01.01.|01.|1", "2=2||1|2|02.||1",
                       "7.1=3||1|3|03.||1"};
    QTest::newRow("points of a parent that does not exist in number order: 99 before 100")
        << QStringList{"1", "7.100|7|100", "7.99|7|99"} << QStringList{"renumber"}
        << QStringList{"1=1||1|1|01.||1", "7.99=2||1|2|02.||1", "7.100=3||1|3|03.||1"};
    QTest::newRow("numbers written with a final dot (a protocol taken as template)")
        << QStringList{"1.|~|1", "1.1.|1|1", "1.2.|1|2", "1.2.1.|1.2|1"} << QStringList{"renumber"}
        << QStringList{"1.=1||1|1|01.||0", "1.1.=1.1|1|2|1|01.01.|01.|1", "1.2.=1.2|1|2|2|01.02.|01.|0",
                       "1.2.1.=1.2.1|1.2|3|1|01.02.01.|01.02.|1"};
    QTest::newRow("unnumbered points go last among their siblings")
        << QStringList{"1", "1.1|1|0", "1.2|1|1", "1.3|1|2"} << QStringList{"renumber"}
        << QStringList{"1.2=1.1|1|2|1|01.01.|01.|1", "1.3=1.2|1|2|2|01.02.|01.|1",
                       "1.1=1.3|1|2|3|01.03.|01.|1"};
    QTest::newRow("parents in a circle end as main points")
        << QStringList{"1|1.1|1", "1.1|1|1", "2|2|2"} << QStringList{"renumber"}
        << QStringList{"1=1||1|1|01.||0", "1.1=1.1|1|2|1|01.01.|01.|1", "2=2||1|2|02.||1"};
    QTest::newRow("a duplicated number becomes a point of its own")
        << QStringList{"1", "1.1", "1.1#b|1|2", "1.1.1"} << QStringList{"renumber"}
        << QStringList{"1=1||1|1|01.||0", "1.1=1.1|1|2|1|01.01.|01.|0",
                       "1.1.1=1.1.1|1.1|3|1|01.01.01.|01.01.|1", "1.1#b=1.2|1|2|2|01.02.|01.|1"};
    QTest::newRow("copy a point with its sub-points under another")
        << QStringList{"1", "1.1", "1.1.1", "1.1.2", "2", "2.1"} << QStringList{"copy:1.1>2"}
        << QStringList{"2=2||1|2|02.||0", "2.1=2.1|2|2|1|02.01.|02.|1", "=2.2|2|2|2|02.02.|02.|0",
                       "=2.2.1|2.2|3|1|02.02.01.|02.02.|1", "=2.2.2|2.2|3|2|02.02.02.|02.02.|1"};
  }
  void operations() {
    QFETCH(QStringList, points);
    QFETCH(QStringList, operations);
    QFETCH(QStringList, expected);
    PointTree tree = treeOf(points);
    int added = 0;
    for (const QString& operation : operations) {
      run(tree, operation, added);
      QCOMPARE(tree.invariantViolations(), QStringList());
    }
    QStringList keys;
    for (const QString& row : expected) keys << row.section(QLatin1Char('='), 0, 0);
    QStringList actual;
    for (int i : tree.listOrder()) {
      const TreePoint& p = tree.at(i);
      const QString key = p.key.toString();
      // Copies carry no key; they are compared by their rows.
      if (keys.contains(key) && (!key.isEmpty() || expected.contains(rowOf(p)))) actual << rowOf(p);
    }
    QCOMPARE(actual, expected);
  }

  void depthLimits_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("message");
    QTest::newRow("templates") << 7 << "Csak 7-es mélységig vehet fel pontot!";
    QTest::newRow("psychosocial") << 4 << "Csak 4-es mélységig vehet fel pontot!";
  }
  void depthLimits() {
    QFETCH(int, limit);
    QFETCH(QString, message);
    QStringList chain{"1"};
    while (chain.size() < limit) chain << chain.last() + QStringLiteral(".1");
    PointTree tree = treeOf(chain, limit);
    tree.renumber();
    // One level above the limit a sub-point is taken.
    const int added = tree.addPoint(tree.indexOfNumber(chain[limit - 2]), QStringLiteral("new"));
    QCOMPARE(tree.at(added).melyseg, limit);
    QCOMPARE(tree.at(added).ertek, chain[limit - 2] + QStringLiteral(".2"));
    // At the limit it is refused and nothing is added.
    const int size = tree.size();
    try {
      tree.addPoint(tree.indexOfNumber(chain.last()));
      QFAIL("a point past the depth limit was added");
    } catch (const PointRefused& refused) {
      QCOMPARE(refused.message(), message);
    }
    QCOMPARE(tree.size(), size);
    QCOMPARE(PointTree::subPointRefusal(limit, limit), message);
    QVERIFY(PointTree::subPointRefusal(limit - 1, limit).isEmpty());
    QVERIFY(PointTree::subPointRefusal(0, limit).isEmpty());

    // A copy that would pass the limit stops at the first point too deep.
    PointTree source = treeOf({"1", "1.1", "1.1.1", "1.2"});
    QString refusal;
    const auto copied = tree.copyPoints(source, 0, true, tree.indexOfNumber(chain[limit - 3]), &refusal);
    QCOMPARE(refusal, message);
    QCOMPARE(copied.size(), size_t(2));  // 1 and 1.1 fit; 1.1.1 is too deep, so 1.2 is not reached
    QCOMPARE(tree.invariantViolations(), QStringList());
    QVERIFY_THROWS_EXCEPTION(PointRefused,
                             tree.copyPoints(source, 0, true, tree.indexOfNumber(chain[limit - 3])));
  }

  void pointWithSubPointsIsNotDeleted() {
    PointTree tree = treeOf({"1", "1.1", "2"});
    try {
      tree.removePoint(tree.indexOfNumber("1"));
      QFAIL("a point with sub-points was deleted");
    } catch (const PointRefused& refused) {
      QCOMPARE(refused.message(),
               QStringLiteral("A szülőponthoz tartoznak gyermek pontok, így az nem törölhető!"));
    }
    QCOMPARE(tree.size(), 3);
    QVERIFY(tree.removedKeys().isEmpty());
  }

  // Only what an operation changed is written back; NULL and empty parents are alike.
  void changedPoints() {
    PointTree tree = treeOf({"1|~|1", "2||2", "2.1", "3", "3.1"});
    tree.renumber();
    // The stored flags were all "0": the endpoints 1, 2.1 and 3.1 change, nothing else.
    auto numbersOf = [&tree](const std::vector<int>& indices) {
      QStringList numbers;
      for (int i : indices) numbers << tree.at(i).key.toString();
      numbers.sort();
      return numbers;
    };
    QCOMPARE(numbersOf(tree.changedPoints()), (QStringList{"1", "2.1", "3.1"}));
    tree.markSaved();
    QVERIFY(tree.changedPoints().empty());

    tree.removePoint(tree.indexOfNumber("1"));
    QCOMPARE(tree.removedKeys(), QVariantList{QStringLiteral("1")});
    QCOMPARE(numbersOf(tree.changedPoints()), (QStringList{"2", "2.1", "3", "3.1"}));
    tree.markSaved();

    const int added = tree.addPoint(tree.indexOfNumber("1.1"));
    QVERIFY(tree.changedPoints().size() == 1);  // the new point's parent is no endpoint any more
    QCOMPARE(tree.newPoints(), std::vector<int>{added});
    tree.markSaved({42});
    QCOMPARE(tree.at(added).key, QVariant(42));
    QVERIFY(tree.newPoints().empty());
  }

  // Random trees, loaded in any state, then random operations: after each step the tree is
  // sound, and every point keeps its parent and its place among its siblings unless the
  // operation was about it.
  void randomOperations() {
    QRandomGenerator random(20240611);
    int steps = 0;
    for (int round = 0; round < 60; ++round) {
      // A loaded tree: sound numbers damaged at random (gaps, stale positions, final dots,
      // NULL or empty parents, missing parents).
      PointTree sound;
      const int count = int(random.bounded(1, 40));
      for (int i = 0; i < count; ++i) {
        const int parent =
            sound.size() == 0 || random.bounded(4) == 0 ? -1 : int(random.bounded(sound.size()));
        if (parent >= 0 && sound.at(parent).melyseg >= PointTree::MachineDepthLimit) continue;
        sound.addPoint(parent, i);
      }
      std::vector<TreePoint> raw = sound.points();
      for (TreePoint& p : raw) {
        switch (random.bounded(8)) {
          case 0: p.sorszam += int(random.bounded(3)); break;
          case 1: p.ertek += QLatin1Char('.'); break;
          case 2:
            if (p.szulo.isEmpty()) p.szulo = random.bounded(2) ? QString() : QStringLiteral("");
            break;
          case 3: p.sorszam = 0; break;
          case 4: p.szulo += QStringLiteral(".9"); break;  // a parent that does not exist
          default: break;
        }
        p.engedely = random.bounded(2) ? QStringLiteral("1") : QStringLiteral("0");
      }
      PointTree tree(raw);
      tree.renumber();
      QCOMPARE(tree.invariantViolations(), QStringList());

      for (int step = 0; step < 50; ++step, ++steps) {
        // The structure by keys before the step.
        auto shape = [](const PointTree& t) {
          QMap<QString, QPair<QVariant, int>> s;  // key -> (parent's key, position)
          const std::vector<int> parents = t.parentIndices();
          for (int i = 0; i < t.size(); ++i) {
            const int parent = parents[size_t(i)];
            s.insert(t.at(i).key.toString(), {parent < 0 ? QVariant() : t.at(parent).key, t.at(i).sorszam});
          }
          return s;
        };
        const auto before = shape(tree);
        QVariant touchedKey;  // the point the step is about
        QVariant touchedParent;
        const int pick = tree.size() ? int(random.bounded(tree.size())) : -1;
        switch (random.bounded(4)) {
          case 0: {  // new point under a random point or as a main point
            const int parent = pick >= 0 && random.bounded(5) ? pick : -1;
            touchedKey = 1000 + steps;
            touchedParent = parent < 0 ? QVariant() : tree.at(parent).key;
            try {
              tree.addPoint(parent, touchedKey);
            } catch (const PointRefused&) {
              QVERIFY(parent >= 0 && tree.at(parent).melyseg >= PointTree::MachineDepthLimit);
              touchedKey = {};
            }
            break;
          }
          case 1: {  // delete
            if (pick < 0) break;
            touchedKey = tree.at(pick).key;
            touchedParent = tree.parentOf(pick) < 0 ? QVariant() : tree.at(tree.parentOf(pick)).key;
            const bool hasChildren = !tree.childrenOf(pick).empty();
            try {
              tree.removePoint(pick);
              QVERIFY(!hasChildren);
            } catch (const PointRefused&) {
              QVERIFY(hasChildren);
              touchedKey = {};
            }
            break;
          }
          case 2: {  // copy a point, with or without its sub-points, somewhere
            if (pick < 0) break;
            const PointTree source = tree;
            const int target = random.bounded(3) ? int(random.bounded(tree.size())) : -1;
            QString refusal;
            const bool withSubPoints = random.bounded(2);
            const auto copied = tree.copyPoints(source, pick, withSubPoints, target, &refusal);
            for (const auto& [to, from] : copied) {
              QVERIFY(tree.at(to).key.isNull());
              QCOMPARE(tree.at(to).melyseg - tree.at(copied.front().first).melyseg,
                       source.at(from).melyseg - source.at(pick).melyseg);
            }
            // Copied whole unless the depth limit stopped it.
            if (refusal.isEmpty()) {
              size_t whole = 0;
              std::vector<int> open{pick};
              while (!open.empty()) {
                const int at = open.back();
                open.pop_back();
                ++whole;
                if (withSubPoints)
                  for (int c : source.childrenOf(at)) open.push_back(c);
              }
              QCOMPARE(copied.size(), whole);
            }
            break;
          }
          default: tree.renumber();
        }
        const QStringList broken = tree.invariantViolations();
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
        if (touchedKey.isValid() && tree.indexOfKey(touchedKey) >= 0) {
          const int parent = tree.parentOf(tree.indexOfKey(touchedKey));
          QCOMPARE(parent < 0 ? QVariant() : tree.at(parent).key, touchedParent);
        }
        // Copies get keys, so that the next steps follow them too.
        QVariantList keys;
        for (size_t k = 0; k < tree.newPoints().size(); ++k)
          keys << QStringLiteral("c%1.%2").arg(steps).arg(k);
        tree.markSaved(keys);
        const auto after = shape(tree);
        for (auto it = before.begin(); it != before.end(); ++it) {
          if (touchedKey.isValid() && it.key() == touchedKey.toString()) continue;
          if (!after.contains(it.key())) {
            QVERIFY2(false, "a point was lost");
            continue;
          }
          // Parents never change; positions shift only after a deleted sibling.
          QCOMPARE(after.value(it.key()).first, it.value().first);
          if (!(touchedKey.isValid() && !after.contains(touchedKey.toString()) &&
                it.value().first == touchedParent))
            QCOMPARE(after.value(it.key()).second, it.value().second);
        }
      }
    }
  }
};

QTEST_APPLESS_MAIN(TestPointTree)
#include "test_point_tree.moc"
