#include <QThread>
#include <QtTest>
#include <algorithm>

#include "core/PointTreeStore.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/TableStatements.h"
#include "kit/data/Transaction.h"
#include "kit/text/TextHelpers.h"
#include "support/TestDataModule.h"

using core::PointRefused;
using core::PointTable;
using core::PointTree;

// The stored point tree of the inspection templates: reading, renumbering, adding and deleting
// points against the database, each in a fixed number of round trips whatever the template's
// size, and two workstations renumbering the same template taking turns.
class TestPointTreeStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  kit::data::Connection* c_ = nullptr;
  const PointTable table_ = PointTable::machineTemplate();

  QVariant newTemplate() {
    return c_->exec(QStringLiteral("insert into gep_minta (nev) values ('Minta') returning gep_minta_kod"))
        .value(0, 0);
  }
  // Points numbered as written ("2.3"), each with its number as its wording so that the rows
  // can be followed through a renumbering; positions from the numbers, all flags "0".
  void insertPoints(const QVariant& owner, const QStringList& numbers) {
    QStringList parents, positions;
    for (const QString& n : numbers) {
      const qsizetype dot = n.lastIndexOf(QLatin1Char('.'));
      parents << (dot < 0 ? QString() : n.left(dot));
      positions << n.mid(dot + 1);
    }
    c_->exec(QStringLiteral(
                 "insert into gep_mintapont (gep_mintapont_tkod, ertek, szulo, sorszam, szoveg, melyseg, "
                 "engedely) select $1, v.e, nullif(v.s, ''), v.p::smallint, v.e, "
                 "array_length(string_to_array(v.e, '.'), 1), '0' "
                 "from unnest($2::text[], $3::text[], $4::text[]) as v(e, s, p)"),
             {owner, QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}'),
              QStringLiteral("{\"") + parents.join(QStringLiteral("\",\"")) + QStringLiteral("\"}"),
              QLatin1Char('{') + positions.join(QLatin1Char(',')) + QLatin1Char('}')});
  }
  // "wording=ertek|szulo|melyseg|sorszam|sorszamszov|szuloszov|engedely" in list order.
  QStringList rows(const QVariant& owner) {
    const kit::data::Result r = c_->exec(
        QStringLiteral("select szoveg, ertek, coalesce(szulo, ''), melyseg, sorszam, sorszamszov, "
                       "coalesce(szuloszov, ''), engedely from gep_mintapont where gep_mintapont_tkod = $1 "
                       "order by sorszamszov collate \"C\""),
        {owner});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
      out << QStringLiteral("%1=%2|%3|%4|%5|%6|%7|%8")
                 .arg(r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(),
                      r.value(i, 3).toString(), r.value(i, 4).toString(), r.value(i, 5).toString(),
                      r.value(i, 6).toString(), r.value(i, 7).toString());
    return out;
  }
  QVariant keyOf(const QVariant& owner, const QString& number) {
    return c_
        ->exec(QStringLiteral("select gep_mintapont_kod from gep_mintapont where gep_mintapont_tkod = $1 and "
                              "ertek = $2"),
               {owner, number})
        .value(0, 0);
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    module_.runDeliveredScript(QStringLiteral("gep_minta.sql"));
    module_.runDeliveredScript(QStringLiteral("gep_mintapont.sql"));
  }

  // Deleting 1.2 moves the former 1.3 and its children up, in the rows stored; a point with
  // sub-points is not deleted.
  void removeAndRenumber() {
    const QVariant owner = newTemplate();
    const QVariant other = newTemplate();
    insertPoints(owner, {"1", "1.1", "1.2", "1.3", "1.3.1", "1.3.2"});
    insertPoints(other, {"1", "1.1", "1.2"});
    const QStringList untouched = rows(other);

    QVERIFY_THROWS_EXCEPTION(PointRefused, core::removePoint(*c_, table_, owner, keyOf(owner, "1.3")));
    QCOMPARE(rows(owner).size(), 6);

    const PointTree tree = core::removePoint(*c_, table_, owner, keyOf(owner, "1.2"));
    QCOMPARE(tree.invariantViolations(), QStringList());
    QCOMPARE(rows(owner), (QStringList{"1=1||1|1|01.||0", "1.1=1.1|1|2|1|01.01.|01.|1",
                                       "1.3=1.2|1|2|2|01.02.|01.|0", "1.3.1=1.2.1|1.2|3|1|01.02.01.|01.02.|1",
                                       "1.3.2=1.2.2|1.2|3|2|01.02.02.|01.02.|1"}));
    QCOMPARE(rows(other), untouched);  // another template's points with the same numbers
  }

  // A new sub-point with its wording, and a new main point ("Fő pont"); past the depth limit
  // nothing is written.
  void addPoints() {
    const QVariant owner = newTemplate();
    insertPoints(owner, {"1", "2", "2.1", "2.2", "2.3"});
    const QVariant key = core::addPoint(*c_, table_, owner, keyOf(owner, "2.3"),
                                        {{QStringLiteral("szoveg"), QStringLiteral("Új pont")}});
    QCOMPARE(keyOf(owner, "2.3.1"), key);
    QVERIFY(rows(owner).contains("Új pont=2.3.1|2.3|3|1|02.03.01.|02.03.|1"));
    QVERIFY(rows(owner).contains("2.3=2.3|2|2|3|02.03.|02.|0"));
    const QVariant main = core::addPoint(*c_, table_, owner, {});
    QCOMPARE(keyOf(owner, "3"), main);

    const QVariant empty = newTemplate();
    core::addPoint(*c_, table_, empty, {});
    QCOMPARE(rows(empty), QStringList{"=1||1|1|01.||1"});

    QStringList chain{"1"};
    while (chain.size() < 7) chain << chain.last() + QStringLiteral(".1");
    const QVariant deep = newTemplate();
    insertPoints(deep, chain);
    try {
      core::addPoint(*c_, table_, deep, keyOf(deep, chain.last()));
      QFAIL("a point past depth 7 was added");
    } catch (const PointRefused& refused) {
      QCOMPARE(refused.message(), QStringLiteral("Csak 7-es mélységig vehet fel pontot!"));
    }
    QCOMPARE(rows(deep).size(), 7);
  }

  // A point seven levels deep under two-digit parts ("12.12.12.12.12.12.1") is added, numbered
  // and stored whole.
  void sevenLevelPointStoredWhole() {
    const QVariant owner = newTemplate();
    QStringList numbers;
    QString parent;
    for (int level = 1; level <= 6; ++level) {
      for (int k = 1; k <= 12; ++k)
        numbers << (parent.isEmpty() ? QString::number(k) : parent + QLatin1Char('.') + QString::number(k));
      parent = numbers.last();
    }
    insertPoints(owner, numbers);
    const QVariant key = core::addPoint(*c_, table_, owner, keyOf(owner, parent),
                                        {{QStringLiteral("szoveg"), QStringLiteral("Hetedik szint")}});
    QCOMPARE(keyOf(owner, "12.12.12.12.12.12.1"), key);
    QVERIFY(rows(owner).contains(
        "Hetedik "
        "szint=12.12.12.12.12.12.1|12.12.12.12.12.12|7|1|12.12.12.12.12.12.01.|12.12.12.12.12.12.|1"));
  }

  // The point lists in number order, the same in the database as in the tree: 99 before 100,
  // 1.2 before 1.10, a parent before its sub-points; a typed part that is not a number, or no
  // number at all, comes after the numbers and never makes the list fail.
  void listsInNumberOrder() {
    const QStringList expected{"1",
                               "1.2",
                               "1.9",
                               "1.10",
                               "1.10.1",
                               "1.100",
                               "1.x",
                               "1..2",
                               "02.",
                               "2",
                               "2.",
                               "10",
                               "99",
                               "99.100",
                               "100",
                               "100.1",
                               "100000000000000000000",
                               "x",
                               ""};
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    std::swap(shuffled[3], shuffled[10]);

    const kit::data::Result r =
        c_->exec(QStringLiteral("select n from unnest($1::text[]) as v(n) order by ") +
                     kit::data::pointNumberOrder(QStringLiteral("n")),
                 {kit::data::textArray(shuffled)});
    QStringList inDatabase;
    for (int i = 0; i < r.rowCount(); ++i) inDatabase << r.value(i, 0).toString();
    QCOMPARE(inDatabase, expected);

    QStringList inMemory = shuffled;
    std::sort(inMemory.begin(), inMemory.end(),
              [](const QString& a, const QString& b) { return kit::text::comparePointNumbers(a, b) < 0; });
    QCOMPARE(inMemory, expected);

    // A main point with 101 sub-points, as the point picker lists them and the tree orders them.
    const QVariant owner = newTemplate();
    QStringList numbers{"1"};
    for (int k = 1; k <= 101; ++k) numbers << QStringLiteral("1.%1").arg(k);
    numbers << QStringLiteral("2");
    insertPoints(owner, numbers);
    core::renumberPoints(*c_, table_, owner);  // fills the sort keys: "01.99.", "01.100."
    const auto list = kit::data::pointsOfTemplate(*c_, QStringLiteral("gep_mintapont"));
    list->setParam(QStringLiteral("tkod"), owner);
    list->open();
    QStringList listed;
    for (int i = 0; i < list->recordCount(); ++i)
      listed << list->valueAt(i, list->fieldIndex(QStringLiteral("ertek"))).toString();
    QCOMPARE(listed, numbers);

    const PointTree tree = core::loadPoints(*c_, table_, owner);
    QStringList inTree;
    for (int i : tree.listOrder()) inTree << tree.at(i).ertek;
    QCOMPARE(inTree, numbers);
  }

  // Each operation costs the same few round trips for 20 points as for 2 000.
  void roundTrips_data() {
    QTest::addColumn<int>("mains");
    QTest::addColumn<int>("children");
    QTest::newRow("20 points") << 4 << 4;
    QTest::newRow("2 000 points") << 20 << 99;
  }
  void roundTrips() {
    QFETCH(int, mains);
    QFETCH(int, children);
    const QVariant owner = newTemplate();
    QStringList numbers;
    for (int m = 1; m <= mains; ++m) {
      numbers << QString::number(m);
      for (int k = 1; k <= children; ++k) numbers << QStringLiteral("%1.%2").arg(m).arg(k);
    }
    insertPoints(owner, numbers);

    c_->resetRoundTrips();
    QCOMPARE(core::loadPoints(*c_, table_, owner).size(), int(numbers.size()));
    QCOMPARE(c_->roundTrips(), 1);

    // The stored flags were all "0": the first renumbering writes the endpoints.
    c_->resetRoundTrips();
    core::renumberPoints(*c_, table_, owner);
    QCOMPARE(c_->roundTrips(), 4);  // lock (with BEGIN), read, write, commit

    const QVariant firstChild = keyOf(owner, "1.1");
    c_->resetRoundTrips();
    const QVariant added = core::addPoint(*c_, table_, owner, firstChild);
    QCOMPARE(c_->roundTrips(), 4);

    // Deleting the first main point's first child (its new sub-point taken away by hand first)
    // moves every later sibling.
    c_->exec(QStringLiteral("delete from gep_mintapont where gep_mintapont_kod = $1"), {added});
    const QVariant secondChild = keyOf(owner, "1.2");
    c_->resetRoundTrips();
    const PointTree tree = core::removePoint(*c_, table_, owner, firstChild);
    QCOMPARE(c_->roundTrips(), 4);

    QCOMPARE(tree.invariantViolations(), QStringList());
    const PointTree stored = core::loadPoints(*c_, table_, owner);
    QCOMPARE(stored.invariantViolations(), QStringList());
    QCOMPARE(stored.size(), int(numbers.size()) - 1);
    QCOMPARE(stored.at(stored.indexOfKey(secondChild)).ertek, QStringLiteral("1.1"));
  }

  // A second workstation renumbering while the first holds the template waits for it, then
  // numbers the first one's result: after the first deleted main point 2 without renumbering,
  // the second closes the gap instead of writing back numbers it read before.
  void concurrentRenumbering() {
    const QVariant owner = newTemplate();
    insertPoints(owner, {"1", "2", "3", "3.1", "4"});
    kit::data::Connection second, observer;
    module_.db->connect(second);
    module_.db->connect(observer);
    const QString secondPid = second.exec(QStringLiteral("select pg_backend_pid()")).value(0, 0).toString();

    kit::data::Transaction first(*c_);
    core::lockOwner(*c_, table_, owner);
    c_->exec(QStringLiteral("delete from gep_mintapont where gep_mintapont_tkod = $1 and ertek = '2'"),
             {owner});

    QString failure;
    PointTree seen;
    QThread* worker = QThread::create([&] {
      try {
        seen = core::renumberPoints(second, table_, owner);
      } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
      }
    });
    worker->start();
    // The second waits on the template's lock.
    bool waiting = false;
    for (int i = 0; i < 500 && !waiting; ++i) {
      waiting = observer
                    .exec(QStringLiteral("select count(*) from pg_stat_activity where pid = $1::int and "
                                         "wait_event_type = 'Lock'"),
                          {secondPid})
                    .value(0, 0)
                    .toInt() == 1;
      if (!waiting) QThread::msleep(10);
    }
    QVERIFY(waiting);
    QVERIFY(!worker->isFinished());
    first.commit();
    QVERIFY(worker->wait(10000));
    delete worker;
    QCOMPARE(failure, QString());
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen.invariantViolations(), QStringList());
    QCOMPARE(rows(owner), (QStringList{"1=1||1|1|01.||1", "3=2||1|2|02.||0", "3.1=2.1|2|2|1|02.01.|02.|1",
                                       "4=3||1|3|03.||1"}));
  }
};

QTEST_GUILESS_MAIN(TestPointTreeStore)
#include "test_point_tree_store.moc"
