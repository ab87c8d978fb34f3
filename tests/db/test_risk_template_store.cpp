/*
 * Runs the risk-template store against a live test database. It covers copying sub-points into a
 * risk template from another risk template, from a machine template or from the template itself,
 * refusals when a point was deleted in the meantime, converting a machine template into a new risk
 * template, and duplicating a template. initTestCase starts the data module and runs the table
 * scripts before any test. Every test then builds its own templates through newTemplate and
 * insertPoints and checks the outcome through rows, invariants, counts and the connection's
 * round-trip counter, which is reset just before the call under test.
 */
#include <QtTest>

#include "core/PointTreeStore.h"
#include "kit/data/Connection.h"
#include "kit/data/DbError.h"
#include "risk/RiskTemplateStore.h"
#include "support/TestDataModule.h"

using core::PointRefused;
using core::PointSource;
using core::PointTable;
using core::PointTree;

// The risk templates against the database: sub-points copied from a risk or machine template,
// the conversion of a machine template, duplicating and deleting; each in a fixed number of
// round trips whatever the number of points.
class TestRiskTemplateStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Set in initTestCase from the started module, so every helper below can be used only after it
  // has run.
  kit::data::Connection* c_ = nullptr;
  const PointTable risk_ = PointTable::riskTemplate();
  const PointTable machine_ = PointTable::machineTemplate();

  // Inserts one owner row with the given name and returns the key that the returning clause
  // yields, read from the first row and column.
  QVariant newTemplate(const PointTable& table, const QString& name = QStringLiteral("Minta")) {
    return c_
        ->exec(QStringLiteral("insert into %1 (nev) values ($1) returning %2")
                   .arg(table.ownerTable, table.ownerKeyColumn),
               {name})
        .value(0, 0);
  }
  // Points numbered as written ("2.3"), positions from the numbers, all flags "0"; the wording
  // is `prefix` + number, and a risk template's points also get the remark "E" + number and the
  // proposal "J" + number.
  void insertPoints(const PointTable& table, const QVariant& owner, const QStringList& numbers,
                    const QString& prefix) {
    // With no numbers nothing is inserted, and the renumbering and the remark update are skipped
    // too.
    if (numbers.isEmpty()) return;
    QStringList parents, positions;
    for (const QString& n : numbers) {
      // The parent is the text before the last dot and the position is the text after it: "2.3"
      // gives parent "2" and position "3", while "1" has no dot (-1), so its parent is empty and
      // its position is mid(0), which is "1".
      const qsizetype dot = n.lastIndexOf(QLatin1Char('.'));
      parents << (dot < 0 ? QString() : n.left(dot));
      positions << n.mid(dot + 1);
    }
    // A single insert for all points: three Postgres array literals are unnested in parallel, an
    // empty parent becomes NULL through nullif, the depth is the count of dot-separated parts, and
    // the sort-key text starts as the number itself. Parents are quoted so that empty elements
    // survive, and numbers must not contain commas or quotes.
    c_->exec(
        QStringLiteral("insert into %1 (%2, ertek, szulo, sorszam, szoveg, melyseg, sorszamszov, engedely) "
                       "select $1, v.e, nullif(v.s, ''), v.p::smallint, coalesce($5, '') || v.e, "
                       "array_length(string_to_array(v.e, '.'), 1), v.e, '0' "
                       "from unnest($2::text[], $3::text[], $4::text[]) as v(e, s, p)")
            .arg(table.table, table.ownerColumn),
        {owner, QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}'),
         QStringLiteral("{\"") + parents.join(QStringLiteral("\",\"")) + QStringLiteral("\"}"),
         QLatin1Char('{') + positions.join(QLatin1Char(',')) + QLatin1Char('}'), prefix});
    // Stored sort keys as a renumbering writes them.
    core::renumberPoints(*c_, table, owner);
    // Only risk-template points get a remark and a proposal, so points copied from a machine
    // template show both as empty.
    if (table.table == risk_.table)
      c_->exec(
          QStringLiteral("update kockazat_mintapont set eszrevetel = 'E' || ertek, javaslat = 'J' || ertek "
                         "where kockazat_mintapont_tkod = $1"),
          {owner});
  }
  // "number=wording/remark/proposal" of a risk template's points in list order; CR LF as "¶".
  QStringList rows(const QVariant& owner) {
    // Orders by the stored sort-key text under the "C" collation, which is plain byte order, and
    // turns NULL texts into empty strings so that each row has a fixed shape.
    const kit::data::Result r =
        c_->exec(QStringLiteral("select ertek, coalesce(szoveg, ''), coalesce(eszrevetel, ''), "
                                "replace(coalesce(javaslat, ''), E'\\r\\n', '¶') from kockazat_mintapont "
                                "where kockazat_mintapont_tkod = $1 order by sorszamszov collate \"C\""),
                 {owner});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
      out << QStringLiteral("%1=%2/%3/%4")
                 .arg(r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(),
                      r.value(i, 3).toString());
    return out;
  }
  QStringList invariants(const QVariant& owner) {
    // Loads the whole point tree of the owner and returns its violations, so an empty list means
    // the stored tree is consistent.
    return core::loadPoints(*c_, risk_, owner).invariantViolations();
  }
  QVariant keyOf(const PointTable& table, const QVariant& owner, const QString& number) {
    return c_
        ->exec(QStringLiteral("select %1 from %2 where %3 = $1 and ertek = $2")
                   .arg(table.keyColumn, table.table, table.ownerColumn),
               {owner, number})
        .value(0, 0);
  }
  // Reads the first column of the first row as an int, which suits single count(*) queries.
  int count(const QString& sql, const QVariantList& params = {}) {
    return c_->exec(sql, params).value(0, 0).toInt();
  }
  int templateCount() { return count(QStringLiteral("select count(*) from kockazat_minta")); }
  int pointCount() { return count(QStringLiteral("select count(*) from kockazat_mintapont")); }

  // A fixed audit stamp, so the user and time that duplicateTemplate writes can be compared
  // exactly.
  const core::AuditStamp stamp_{QStringLiteral("kovacs"), QDateTime(QDate(2026, 12, 13), QTime(9, 5, 1))};

 private slots:
  // Runs once before every test: the four delivered table scripts are run in the listed order,
  // machine tables first.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    // Taken from the data module, so it must come after start().
    c_ = &module_.dm->ZConnection;
    for (const char* script :
         {"gep_minta.sql", "gep_mintapont.sql", "kockazat_minta.sql", "kockazat_mintapont.sql"})
      module_.runDeliveredScript(QString::fromLatin1(script));
  }

  // Source ("risk", "machine" or "same": the target template itself), its points, the point
  // whose sub-points are copied; the target's points and the point they go under -> the
  // target's points, the number copied and the refusal.
  void copySubPoints_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QString>("sourcePoint");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QString>("targetPoint");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("copied");
    QTest::addColumn<QString>("refusal");

    // Target 1, 2, 2.1, 3 and source point 1 with 1.1, 1.2, 1.2.1: the copies go under 2 after its
    // existing 2.1, so they become 2.2, 2.3 and 2.3.1, point 3 stays 3, and 3 points are copied.
    QTest::newRow("risk template: the three texts, later siblings keep their numbers")
        << "risk" << QStringList{"1", "1.1", "1.2", "1.2.1", "2", "2.1"} << "1"
        << QStringList{"1", "2", "2.1", "3"} << "2"
        << QStringList{"1=T1/E1/J1",         "2=T2/E2/J2",         "2.1=T2.1/E2.1/J2.1",
                       "2.2=S1.1/E1.1/J1.1", "2.3=S1.2/E1.2/J1.2", "2.3.1=S1.2.1/E1.2.1/J1.2.1",
                       "3=T3/E3/J3"}
        << 3 << "";
    // Machine points carry no remark or proposal, so the copies show "//"; the nested 1.1.1 is
    // copied as well, which makes 3.
    QTest::newRow("machine template: the wording only")
        << "machine" << QStringList{"1", "1.1", "1.1.1", "1.2", "2"} << "1" << QStringList{"1"} << "1"
        << QStringList{"1=T1/E1/J1", "1.1=S1.1//", "1.1.1=S1.1.1//", "1.2=S1.2//"} << 3 << "";
    // The source is the target's own point 1 with its one sub-point 1.1; it is copied as 1.2, and
    // a count of 1 shows that the new 1.2 is not picked up and copied a second time.
    QTest::newRow("the same template: the copies are not copied again")
        << "same" << QStringList{} << "1" << QStringList{"1", "1.1", "2"} << "1"
        << QStringList{"1=T1/E1/J1", "1.1=T1.1/E1.1/J1.1", "1.2=T1.1/E1.1/J1.1", "2=T2/E2/J2"} << 1 << "";
    // Under a point of depth 5: 1.1 fits (6), 1.2 and 1.2.1 fit (6, 7), 1.2.1.1 would be 8.
    QTest::newRow("stops at depth 7, what was copied stays")
        << "risk" << QStringList{"1", "1.1", "1.2", "1.2.1", "1.2.1.1", "1.3"} << "1"
        << QStringList{"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.1.1"} << "1.1.1.1.1"
        << QStringList{"1=T1/E1/J1",
                       "1.1=T1.1/E1.1/J1.1",
                       "1.1.1=T1.1.1/E1.1.1/J1.1.1",
                       "1.1.1.1=T1.1.1.1/E1.1.1.1/J1.1.1.1",
                       "1.1.1.1.1=T1.1.1.1.1/E1.1.1.1.1/J1.1.1.1.1",
                       "1.1.1.1.1.1=S1.1/E1.1/J1.1",
                       "1.1.1.1.1.2=S1.2/E1.2/J1.2",
                       "1.1.1.1.1.2.1=S1.2.1/E1.2.1/J1.2.1"}
        << 3 << "Csak 7-es mélységig vehet fel pontot!";
    // Point 11.1's parent number contains "1": it is no sub-point of 1, and 2 ends the copy.
    QTest::newRow("stops at the first point that is no sub-point")
        << "risk" << QStringList{"1", "1.1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "11.1"}
        << "1" << QStringList{"1"} << "1" << QStringList{"1=T1/E1/J1", "1.1=S1.1/E1.1/J1.1"} << 1 << "";
    // Source point 1 has no sub-points, and 2.1 belongs to 2, so 0 is returned and no refusal is
    // set.
    QTest::newRow("a point without sub-points copies nothing")
        << "risk" << QStringList{"1", "2", "2.1"} << "1" << QStringList{"1"} << "1"
        << QStringList{"1=T1/E1/J1"} << 0 << "";
  }
  void copySubPoints() {
    QFETCH(QString, from);
    QFETCH(QStringList, source);
    QFETCH(QString, sourcePoint);
    QFETCH(QStringList, target);
    QFETCH(QString, targetPoint);
    QFETCH(QStringList, expected);
    QFETCH(int, copied);
    QFETCH(QString, refusal);

    // The target is always a fresh risk template whose wordings start with "T", while copied
    // source wordings start with "S".
    const QVariant owner = newTemplate(risk_);
    insertPoints(risk_, owner, target, QStringLiteral("T"));
    PointSource s;
    if (from == QLatin1String("same")) {
      // The source is the target template itself, copying all three text columns.
      s = {risk_, owner, keyOf(risk_, owner, sourcePoint), {"szoveg", "eszrevetel", "javaslat"}};
    } else {
      const PointTable& table = from == QLatin1String("machine") ? machine_ : risk_;
      s.table = table;
      s.owner = newTemplate(table);
      insertPoints(table, s.owner, source, QStringLiteral("S"));
      s.pointKey = keyOf(table, s.owner, sourcePoint);
      // Risk sources copy wording, remark and proposal, and machine sources copy the wording only.
      s.columns = table.table == risk_.table ? QStringList{"szoveg", "eszrevetel", "javaslat"}
                                             : QStringList{"szoveg"};
    }
    // Preset to a non-empty value, so the empty refusals expected above prove that copySubPoints
    // clears it.
    QString refused = QStringLiteral("stale");
    QCOMPARE(core::copySubPoints(*c_, risk_, owner, keyOf(risk_, owner, targetPoint), s, &refused), copied);
    QCOMPARE(refused, refusal);
    QCOMPARE(rows(owner), expected);
    // After every copy, including the one cut off at depth 7, the stored tree must still satisfy
    // its invariants.
    QCOMPARE(invariants(owner), QStringList());
  }

  // A target or source point deleted meanwhile is refused, and nothing is written.
  void copyFromOrToADeletedPoint() {
    const QVariant owner = newTemplate(risk_);
    insertPoints(risk_, owner, {"1", "2"}, QStringLiteral("T"));
    const QVariant sourceOwner = newTemplate(risk_);
    insertPoints(risk_, sourceOwner, {"1", "1.1"}, QStringLiteral("S"));
    const QStringList before = rows(owner);
    const PointSource source{risk_, sourceOwner, keyOf(risk_, sourceOwner, "1"), {"szoveg"}};
    const QVariant gone = keyOf(risk_, owner, "2");
    // The target point is deleted behind the store's back, as another user would do.
    c_->exec(QStringLiteral("delete from kockazat_mintapont where kockazat_mintapont_kod = $1"), {gone});
    try {
      core::copySubPoints(*c_, risk_, owner, gone, source);
      QFAIL("copied under a deleted point");
    } catch (const PointRefused& refused) {
      QVERIFY(refused.message().contains(QStringLiteral("időközben törölték")));
    }
    // Same source template, but pointing at 1.1, which is then deleted before the copy.
    PointSource goneSource = source;
    goneSource.pointKey = keyOf(risk_, sourceOwner, "1.1");
    c_->exec(QStringLiteral("delete from kockazat_mintapont where kockazat_mintapont_kod = $1"),
             {goneSource.pointKey});
    try {
      core::copySubPoints(*c_, risk_, owner, keyOf(risk_, owner, "1"), goneSource);
      QFAIL("copied from a deleted point");
    } catch (const PointRefused& refused) {
      QVERIFY(refused.message().contains(QStringLiteral("időközben törölték")));
    }
    // Only point 1 is left: 2 was deleted by the test, and neither refused copy added a row.
    QCOMPARE(rows(owner), QStringList{before.first()});
  }

  // The same round trips for 3 copied points as for 300: lock (with BEGIN), two reads, one
  // write, commit.
  void copyRoundTrips_data() {
    // The sub-point count is groups × (items + 1): 3 × 1 = 3 and 100 × 3 = 300.
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("items");
    QTest::newRow("3 points") << 3 << 0;
    QTest::newRow("300 points") << 100 << 2;
  }
  void copyRoundTrips() {
    QFETCH(int, groups);
    QFETCH(int, items);
    QStringList numbers{"1"};
    for (int g = 1; g <= groups; ++g) {
      numbers << QStringLiteral("1.%1").arg(g);
      for (int i = 1; i <= items; ++i) numbers << QStringLiteral("1.%1.%2").arg(g).arg(i);
    }
    const QVariant sourceOwner = newTemplate(machine_);
    insertPoints(machine_, sourceOwner, numbers, QStringLiteral("S"));
    const QVariant owner = newTemplate(risk_);
    insertPoints(risk_, owner, {"1", "2"}, QStringLiteral("T"));

    const PointSource source{machine_, sourceOwner, keyOf(machine_, sourceOwner, "1"), {"szoveg"}};
    const QVariant target = keyOf(risk_, owner, "1");
    c_->resetRoundTrips();
    // Every number except the root "1" is copied, so the expected result is numbers.size() - 1.
    QCOMPARE(core::copySubPoints(*c_, risk_, owner, target, source), int(numbers.size()) - 1);
    QCOMPARE(c_->roundTrips(), 5);
    QCOMPARE(invariants(owner), QStringList());
    // Point 2 stays last, so all copies went under 1 and ahead of it.
    QCOMPARE(rows(owner).last(), QStringLiteral("2=T2/E2/J2"));
  }

  // The nested machine template as a risk template: only its groups, numbered afresh, with
  // their check items as proposals; a main point's parent stored as NULL.
  void convertMachineTemplate() {
    const QVariant machine = newTemplate(machine_, QStringLiteral("Daru"));
    // A null prefix leaves each wording as the bare number, which the expected rows below rely on.
    insertPoints(machine_, machine, {"1", "1.1", "1.2", "1.2.1", "1.3", "1.3.1", "1.3.1.1", "2"}, QString());
    const int templates = templateCount();
    QList<std::pair<int, int>> progress;
    // The callback records each (done, total) pair reported during the conversion.
    const QVariant key = risk::convertMachineTemplate(
        *c_, machine, [&](int done, int total) { progress << std::pair(done, total); });
    QCOMPARE(templateCount(), templates + 1);
    const kit::data::Result head = c_->exec(
        QStringLiteral(
            "select nev, tipus, c_userid is null and c_date is null and c_time is null from kockazat_minta "
            "where kockazat_minta_kod = $1"),
        {key});
    QCOMPARE(head.value(0, 0).toString(), QStringLiteral("Daru (Konvertálva!)"));
    QCOMPARE(head.value(0, 1).toString(), QStringLiteral("Gép"));
    // The three audit columns of the new template are all NULL.
    QVERIFY(head.value(0, 2).toBool());
    // Only machine points with children become risk points, and their leaf children become
    // proposal lines ending in CR LF (shown as "¶"). So 1 gets "1.1", 1.2 becomes 1.1 with
    // "1.2.1", 1.3 becomes 1.2 with no proposal because its child 1.3.1 is itself a group, and
    // 1.3.1 becomes 1.2.1. Leaf point 2 disappears.
    QCOMPARE(rows(key), (QStringList{"1=1//1.1¶", "1.1=1.2//1.2.1¶", "1.2=1.3//", "1.2.1=1.3.1//1.3.1.1¶"}));
    QCOMPARE(invariants(key), QStringList());
    // Exactly one point has neither a parent key nor a parent text: the single main point 1.
    QCOMPARE(
        count(QStringLiteral("select count(*) from kockazat_mintapont where kockazat_mintapont_tkod = $1 and "
                             "szulo is null and szuloszov is null"),
              {key}),
        1);
    QVERIFY(progress.size() >= 2);
    // The total is 8, the number of machine points inserted, and progress runs from 0 up to it.
    QCOMPARE(progress.first(), std::pair(0, 8));
    QCOMPARE(progress.last(), std::pair(8, 8));
  }

  // Check items only (or no points): the template without points. A template that is gone:
  // nothing written.
  void convertWithoutRiskPoints() {
    const QVariant machine = newTemplate(machine_, QStringLiteral("Létra"));
    // Three leaf points form no group, so the new template is created with no points.
    insertPoints(machine_, machine, {"1", "2", "3"}, QString());
    const QVariant key = risk::convertMachineTemplate(*c_, machine);
    QCOMPARE(rows(key), QStringList());
    QCOMPARE(
        count(QStringLiteral("select count(*) from kockazat_minta where kockazat_minta_kod = $1"), {key}), 1);

    const QVariant gone = newTemplate(machine_);
    // The machine template is deleted before conversion, so the store finds nothing to read.
    c_->exec(QStringLiteral("delete from gep_minta where gep_minta_kod = $1"), {gone});
    const int templates = templateCount(), points = pointCount();
    try {
      risk::convertMachineTemplate(*c_, gone);
      QFAIL("a deleted template was converted");
    } catch (const kit::data::DbError& e) {
      // The store reports a DbError with this fixed message, and the counts below show that it
      // wrote neither a template nor any point.
      QCOMPARE(e.message(), QStringLiteral("A konvertálni kívánt minta jegyzőkönyv már nem található!"));
    }
    QCOMPARE(templateCount(), templates);
    QCOMPARE(pointCount(), points);
  }

  // Read (1), template and points with BEGIN (1), commit (1), for 20 points as for 2 000.
  void convertRoundTrips_data() {
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("items");
    // 4 groups with 4 items each make 20 points, and 80 × (24 + 1) makes 2 000.
    QTest::newRow("20 points") << 4 << 4;
    QTest::newRow("2 000 points") << 80 << 24;
  }
  void convertRoundTrips() {
    QFETCH(int, groups);
    QFETCH(int, items);
    QStringList numbers;
    for (int g = 1; g <= groups; ++g) {
      numbers << QString::number(g);
      for (int i = 1; i <= items; ++i) numbers << QStringLiteral("%1.%2").arg(g).arg(i);
    }
    const QVariant machine = newTemplate(machine_);
    insertPoints(machine_, machine, numbers, QString());
    c_->resetRoundTrips();
    const QVariant key = risk::convertMachineTemplate(*c_, machine);
    QCOMPARE(c_->roundTrips(), 3);
    // Only the group points become risk points, so the count equals groups.
    QCOMPARE(
        count(QStringLiteral("select count(*) from kockazat_mintapont where kockazat_mintapont_tkod = $1"),
              {key}),
        groups);
  }

  // name, points -> the copy's name; the copy's points equal the source's in every column
  // copied, with the stamp of the copy.
  void duplicateTemplate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with points") << "Irodai munka" << QStringList{"1", "1.1", "1.2", "1.2.1", "2"}
                                 << "Irodai munka - Duplikálva";
    QTest::newRow("without points") << "Üres" << QStringList{} << "Üres - Duplikálva";
    // The name fills the whole width, and the expected copy keeps width - 13 characters so that
    // the 13-character " - Duplikálva" suffix fits.
    const QString long100 = QString(risk::TemplateNameWidth, QChar(u'ő'));
    QTest::newRow("long name cut") << long100 << QStringList{"1"}
                                   << long100.left(risk::TemplateNameWidth - 13) + " - Duplikálva";
  }
  void duplicateTemplate() {
    QFETCH(QString, name);
    QFETCH(QStringList, points);
    QFETCH(QString, expected);
    const QVariant source = newTemplate(risk_, name);
    // A non-default type is set, so the copy can be checked for carrying it over.
    c_->exec(QStringLiteral("update kockazat_minta set tipus = 'Iroda' where kockazat_minta_kod = $1"),
             {source});
    insertPoints(risk_, source, points, QStringLiteral("P"));
    // Source points are marked here, and the copy's points are expected to have this column NULL.
    c_->exec(QStringLiteral("update kockazat_mintapont set masol = true where kockazat_mintapont_tkod = $1"),
             {source});

    c_->resetRoundTrips();
    const QVariant copy = risk::duplicateTemplate(*c_, source, stamp_);
    // Two round trips, whatever the number of points.
    QCOMPARE(c_->roundTrips(), 2);
    const kit::data::Result head = c_->exec(
        QStringLiteral(
            "select nev, tipus, c_userid, c_date, c_time from kockazat_minta where kockazat_minta_kod = $1"),
        {copy});
    QCOMPARE(head.value(0, 0).toString(), expected);
    QCOMPARE(head.value(0, 1).toString(), QStringLiteral("Iroda"));
    QCOMPARE(head.value(0, 2).toString(), QStringLiteral("kovacs"));
    QCOMPARE(head.value(0, 3).toDate(), QDate(2026, 12, 13));
    // The stored time reads back as text without a leading zero on the hour.
    QCOMPARE(head.value(0, 4).toString(), QStringLiteral("9:05:01"));

    const QString columns = QStringLiteral(
        "szulo, ertek, melyseg, sorszam, sorszamszov, szuloszov, szoveg, engedely, eszrevetel, javaslat");
    const QString pointsOf = QStringLiteral(
        "select %1 from kockazat_mintapont where kockazat_mintapont_tkod = $1 order by "
        "kockazat_mintapont_kod");
    // Rows are compared in key order, which assumes that the copies were inserted in the same
    // order as the source points.
    const kit::data::Result a = c_->exec(pointsOf.arg(columns), {source});
    const kit::data::Result b = c_->exec(pointsOf.arg(columns), {copy});
    QCOMPARE(b.rowCount(), int(points.size()));
    for (int r = 0; r < a.rowCount(); ++r)
      for (int col = 0; col < a.columnCount(); ++col) QCOMPARE(b.value(r, col), a.value(r, col));
    // Every copied point has the column left NULL and carries the user and time of the stamp.
    QCOMPARE(
        count(QStringLiteral("select count(*) from kockazat_mintapont where kockazat_mintapont_tkod = $1 and "
                             "masol is null and c_userid = 'kovacs' and c_time = '9:05:01'"),
              {copy}),
        int(points.size()));
  }

  // Duplicating a template deleted beforehand throws DbError and adds no template.
  void duplicateGoneTemplate() {
    const QVariant gone = newTemplate(risk_);
    c_->exec(QStringLiteral("delete from kockazat_minta where kockazat_minta_kod = $1"), {gone});
    const int templates = templateCount();
    QVERIFY_THROWS_EXCEPTION(kit::data::DbError, risk::duplicateTemplate(*c_, gone, stamp_));
    QCOMPARE(templateCount(), templates);
  }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestRiskTemplateStore)
#include "test_risk_template_store.moc"
