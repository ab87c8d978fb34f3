/*
 * Runs the risk-analysis store functions against a live test database. initTestCase starts the
 * data module, takes its connection and loads the delivered table scripts. newSite gives each case
 * its own partner and site numbers, so rows from different cases never mix in the shared tables.
 * Fixtures are written with direct SQL: templates through unnest, analyses with explicit keys, and
 * two substances. Results are read back as comparable texts: concat_ws lines of the tree columns,
 * to_jsonb rows minus named columns, "key:number" lists and table totals. Failure cases check for
 * unchanged totals and a transaction depth of 0, and several cases pin exact round-trip counts.
 */
#include <QtTest>

#include "kit/data/ArrayLiteral.h"
#include "kit/data/Connection.h"
#include "kit/data/DbError.h"
#include "kit/data/TableStatements.h"
#include "risk/AnalysisStore.h"
#include "risk/RiskMatrix.h"
#include "support/TestDataModule.h"

using risk::AnalysisDefaults;
using risk::AnalysisSite;
using risk::BulkCommand;

// QTest::addColumn and QFETCH can only carry types registered as metatypes, so these two can
// appear in data rows.
Q_DECLARE_METATYPE(risk::BulkCommand)
Q_DECLARE_METATYPE(risk::AnalysisDefaults)

// The risk analyses of a site against the database: made from a template, renumbered, copied,
// recorded as a template, deleted, and the bulk commands; each in a fixed number of round trips.
class TestAnalysisStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // c_ points into module_.dm and is valid only after initTestCase has run.
  kit::data::Connection* c_ = nullptr;
  // The counter spans the whole run, because cases share one database that is never cleaned
  // between them.
  int sites_ = 0;

  // Read back later as c_userid 'kovacs', c_date 2026-12-13 and c_time '9:05:01'.
  const core::AuditStamp stamp_{QStringLiteral("kovacs"), QDateTime(QDate(2026, 12, 13), QTime(9, 5, 1))};
  // today_ falls on the stamp's date, so the "nothing remembered" creation expects 2026-12-13 as
  // datum_keltido.
  const QDate today_{2026, 12, 13};
  // The six values line up with the joined columns adatszolg, vegezte, beosztas, vizsghelye,
  // kelthely and datum_keltido in the createAnalysis expectation.
  const AnalysisDefaults defaults_{QStringLiteral("Adat Ágnes"), QStringLiteral("Vég Elek"),
                                   QStringLiteral("B-123"),      QStringLiteral("Műhely"),
                                   QStringLiteral("Győr"),       QDate(2025, 3, 7)};

  // A working site of its own for each case: partner and site numbers nobody else uses.
  AnalysisSite newSite() {
    ++sites_;
    // The first call gives partner 1001 and site 2001, the second 1002 and 2002.
    return {1000 + sites_, 2000 + sites_};
  }

  // A risk template with points numbered as written ("2.3"), inserted in that order; depth,
  // position, sort keys and endpoint flags from the numbers; wording "T" + number, remark "E" +
  // number, proposal "J" + number.
  QVariant newTemplate(const QString& name, const QString& type, const QStringList& numbers) {
    // The header row goes in first, and its key comes back from the returning clause as row 0,
    // column 0.
    const QVariant key = c_->exec(QStringLiteral("insert into kockazat_minta (nev, tipus) values ($1, $2) "
                                                 "returning kockazat_minta_kod"),
                                  {name, type})
                             .value(0, 0);
    // With no numbers only the header is written, as createFromGoneTemplate needs.
    if (numbers.isEmpty()) return key;
    // Each part is padded to two digits and followed by a dot, so "1.9" gives "01.09." and "1.10"
    // gives "01.10.", and 1.9 sorts first as text.
    const auto sortKey = [](const QString& number) {
      QString out;
      for (const QString& part : number.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        out += part.rightJustified(2, QLatin1Char('0')) + QLatin1Char('.');
      return out;
    };
    QStringList parents, parentKeys, ends;
    QList<qlonglong> depths, positions;
    // For "1.2": parent "1", parent key "01.", position 2, depth 2. For "2" the dot index is -1,
    // so the parent is empty and mid(0) gives position 2 at depth 1.
    for (const QString& n : numbers) {
      const qsizetype dot = n.lastIndexOf(QLatin1Char('.'));
      parents << (dot < 0 ? QString() : n.left(dot));
      parentKeys << (dot < 0 ? QString() : sortKey(n.left(dot)));
      positions << n.mid(dot + 1).toLongLong();
      depths << n.count(QLatin1Char('.')) + 1;
      bool end = true;
      // Matching on n followed by a dot keeps "1" from counting "10.1" as its child. "1" is an
      // endpoint only when no "1.x" exists.
      for (const QString& other : numbers)
        if (other.startsWith(n + QLatin1Char('.'))) end = false;
      ends << (end ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QStringList sortKeys;
    for (const QString& n : numbers) sortKeys << sortKey(n);
    using kit::data::intArray;
    using kit::data::textArray;
    // A single statement inserts every point. The arrays are unnested in parallel with ordinality
    // and inserted by that ordinal, so serial keys follow the list order. The texts are derived
    // from ertek, for example 'T1.2'.
    c_->exec(QStringLiteral(
                 "insert into kockazat_mintapont (kockazat_mintapont_tkod, ertek, szulo, melyseg, sorszam, "
                 "sorszamszov, szuloszov, engedely, szoveg, eszrevetel, javaslat) "
                 "select $1, v.e, v.s, v.d, v.p, v.k, v.sk, v.en, 'T' || v.e, 'E' || v.e, 'J' || v.e "
                 "from unnest($2::text[], $3::text[], $4::int[], $5::int[], $6::text[], $7::text[], "
                 "$8::text[]) with ordinality as v(e, s, d, p, k, sk, en, n) order by v.n"),
             {key, textArray(numbers), textArray(parents), intArray(depths), intArray(positions),
              textArray(sortKeys), textArray(parentKeys), textArray(ends)});
    return key;
  }

  // An analysis of the site with an explicit key, written directly.
  void insertAnalysis(const AnalysisSite& site, int key, const QVariant& sorszam = QVariant()) {
    // An explicit key bypasses the serial, which is why renumbering moves the sequence afterwards.
    c_->exec(QStringLiteral("insert into kockazat_elemzes (kockazat_elemzes_kod, kockazat_elemzes_pkod, "
                            "kockazat_elemzes_tkod, sorszam, nev) values ($1, $2, $3, $4, 'Kézi')"),
             {key, site.partner, site.site, sorszam});
  }

  // create always uses the remembered defaults_ and the fixed stamp. Cases that vary the defaults
  // call the store directly.
  QVariant create(const AnalysisSite& site, const QVariant& templateKey) {
    return risk::createAnalysis(*c_, site, templateKey, defaults_, today_, stamp_);
  }

  // Two substances of an analysis, fully written.
  void addSubstances(const QVariant& analysis) {
    // generate_series(1, 2) gives Aceton 1 and Aceton 2, with CAS numbers ending -1 and -2, both
    // under the one analysis.
    c_->exec(QStringLiteral("insert into kockazat_elemzesvegyi (kockazat_elemzesvegyi_tkod, nev, cas, jel, "
                            "mennyiseg, tevekenyseg7, v_ak_4, intezkedes, kovetkezmeny) "
                            "select $1, 'Aceton ' || n, '67-64-' || n, 'F, Xi', '10 kg', 'Festés', '1210', "
                            "'Szellőztetés', 'B. Lehetséges' from generate_series(1, 2) n"),
             {analysis});
  }

  // The points (or substances) of an owner, one text a row, every column but those named; in
  // key order.
  QStringList rowsOf(const QString& table, const QVariant& owner, const QStringList& without) {
    // For without {"a", "b"} the expression becomes "to_jsonb(r) - 'a' - 'b'". jsonb text is
    // deterministic, so equal remaining columns give equal strings.
    QString expression = QStringLiteral("to_jsonb(r)");
    for (const QString& c : without) expression += QStringLiteral(" - '%1'").arg(c);
    // Owner and key columns are derived from the table name as table_tkod and table_kod.
    const kit::data::Result r =
        c_->exec(QStringLiteral("select (%1)::text from %2 r where %2_tkod = $1 order by %2_kod")
                     .arg(expression, table),
                 {owner});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
    return out;
  }
  static QStringList stampsAnd(const QString& table, const QStringList& more = {}) {
    // Keys, the owner key and the six audit stamps always differ between a source and its copy, so
    // they are stripped before comparing.
    return QStringList{table + "_kod", table + "_tkod", "c_userid", "c_date",
                       "c_time",       "m_userid",      "m_date",   "m_time"} +
           more;
  }

  // The template's copied columns in number order and the analysis's in key order.
  static inline const QString treeColumns = QStringLiteral(
      "engedely, szulo, ertek, melyseg, sorszam, sorszamszov, szoveg, szuloszov, eszrevetel, javaslat");
  // Templates are ordered by point number and analyses by key, so equal lists show that the points
  // were inserted in number order.
  QStringList templatePoints(const QVariant& templateKey) {
    return texts(
        QStringLiteral("select concat_ws('|', %1) from kockazat_mintapont where kockazat_mintapont_tkod = $1 "
                       "order by %2")
            .arg(treeColumns, kit::data::pointNumberOrder(QStringLiteral("sorszamszov"))),
        {templateKey});
  }
  QStringList analysisPoints(const QVariant& analysis) {
    return texts(
        QStringLiteral("select concat_ws('|', %1) from kockazat_elemzespont where kockazat_elemzespont_tkod "
                       "= $1 order by kockazat_elemzespont_kod")
            .arg(treeColumns),
        {analysis});
  }
  // Returns the first column of each row as text.
  QStringList texts(const QString& sql, const QVariantList& params = {}) {
    const kit::data::Result r = c_->exec(sql, params);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
    return out;
  }
  // "key:number" of the site's analyses in key order.
  QStringList numbering(const AnalysisSite& site) {
    // coalesce renders a null number as "-", so unnumbered analyses still show up.
    return texts(
        QStringLiteral("select kockazat_elemzes_kod || ':' || coalesce(sorszam::text, '-') from "
                       "kockazat_elemzes where kockazat_elemzes_pkod = $1 and kockazat_elemzes_tkod = $2 "
                       "order by kockazat_elemzes_kod"),
        {site.partner, site.site});
  }
  // Returns the first column of the first row as an int.
  int count(const QString& sql, const QVariantList& params = {}) {
    return c_->exec(sql, params).value(0, 0).toInt();
  }
  // Rows of the five tables.
  QList<int> totals() {
    QList<int> out;
    // Comparing totals before and after a failed call shows that nothing was written to any of the
    // five tables.
    for (const char* table : {"kockazat_elemzes", "kockazat_elemzespont", "kockazat_elemzesvegyi",
                              "kockazat_minta", "kockazat_mintapont"})
      out << count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
    return out;
  }
  // 20 main points with 24 sub-points each.
  static QStringList largeNumbers() {
    QStringList numbers;
    // 20 main points times 25 (the point itself plus 24 sub-points) gives 500 numbers.
    for (int m = 1; m <= 20; ++m) {
      numbers << QString::number(m);
      for (int i = 1; i <= 24; ++i) numbers << QStringLiteral("%1.%2").arg(m).arg(i);
    }
    return numbers;
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    // The scripts load once for the whole run, and every case builds its rows on top of them.
    for (const char* script :
         {"kockazat_minta.sql", "kockazat_mintapont.sql", "kockazat_elemzes.sql", "kockazat_elemzespont.sql",
          "kockazat_elemzesvegyi.sql", "partner.sql", "telephely.sql", "kockazat_tipus.sql"})
      module_.runDeliveredScript(QString::fromLatin1(script));
  }

  // Keys 7, 12 and 30 are numbered 1, 2, 3 whatever they held; deleting the second numbers the
  // third 2; the analyses of another site (of the same partner) keep their numbers.
  void renumbering() {
    const AnalysisSite site = newSite();
    // Same partner, site + 500: a neighbour whose numbers must not move.
    const AnalysisSite other{site.partner, site.site.toInt() + 500};
    // Keys 7 and 12 both hold number 5, and key 30 has none.
    insertAnalysis(site, 7, 5);
    insertAnalysis(site, 12, 5);
    insertAnalysis(site, 30);
    insertAnalysis(other, 8, 9);
    insertAnalysis(other, 20, 9);
    // Moves the key sequence past the explicit keys, so later serial inserts cannot collide with
    // them.
    c_->exec(
        QStringLiteral("select setval(pg_get_serial_sequence('kockazat_elemzes', 'kockazat_elemzes_kod'), "
                       "(select max(kockazat_elemzes_kod) from kockazat_elemzes))"));

    // Counting from zero, the whole renumbering must take exactly one statement.
    c_->resetRoundTrips();
    risk::renumberAnalyses(*c_, site);
    QCOMPARE(c_->roundTrips(), 1);
    QCOMPARE(numbering(site), (QStringList{"7:1", "12:2", "30:3"}));
    QCOMPARE(numbering(other), (QStringList{"8:9", "20:9"}));

    risk::deleteAnalysis(*c_, site, 12);
    // Removing key 12 moves key 30 from 3 to 2.
    QCOMPARE(numbering(site), (QStringList{"7:1", "30:2"}));
    QCOMPARE(numbering(other), (QStringList{"8:9", "20:9"}));
    // Another site's analysis is not deleted through this site.
    risk::deleteAnalysis(*c_, site, 20);
    // Key 20 belongs to the neighbour site, so both of its rows keep number 9.
    QCOMPARE(numbering(other), (QStringList{"8:9", "20:9"}));
  }

  // What a new analysis takes: the template's key, name and type, the name as its own, the
  // defaults (today when no date is remembered; nothing remembered stays empty), both flags
  // false, the stamps, and the next number at its site.
  void createAnalysis_data() {
    QTest::addColumn<AnalysisDefaults>("defaults");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("remembered") << defaults_ << QStringList{"Adat Ágnes", "Vég Elek", "B-123",
                                                            "Műhely",     "Győr",     "2025-03-07"};
    // With empty defaults the text columns stay null, shown as "-" by coalesce, and the date falls
    // back to today_.
    QTest::newRow("nothing remembered")
        << AnalysisDefaults{} << QStringList{"-", "-", "-", "-", "-", "2026-12-13"};
  }
  void createAnalysis() {
    QFETCH(AnalysisDefaults, defaults);
    QFETCH(QStringList, expected);
    const AnalysisSite site = newSite();
    // Inserted out of order: the copy follows the numbers, 1.10 after 1.9, 1.100 after 1.99.
    QStringList numbers{"2",   "1",   "1.10", "1.2", "1.1", "2.1", "1.3", "1.100",
                        "1.4", "1.5", "1.6",  "1.7", "1.8", "1.9", "1.99"};
    const QVariant tmpl =
        newTemplate(QStringLiteral("Irodai munkahely"), QStringLiteral("Munkakör"), numbers);
    // The earlier analysis takes number 1, so the one under test must get 2.
    const QVariant earlier = create(site, tmpl);

    // Uses the data row's defaults instead of defaults_.
    const QVariant key = risk::createAnalysis(*c_, site, tmpl, defaults, today_, stamp_);
    const kit::data::Result head = c_->exec(
        QStringLiteral("select kockazat_elemzes_pkod, kockazat_elemzes_tkod, sorszam, nev, minta_kod, "
                       "minta_nev, minta_tipus, jeloles, felulvizsg, c_userid, c_date, c_time, "
                       "concat_ws('/', coalesce(adatszolg, '-'), coalesce(vegezte, '-'), "
                       "coalesce(beosztas, '-'), coalesce(vizsghelye, '-'), coalesce(kelthely, '-'), "
                       "datum_keltido) from kockazat_elemzes where kockazat_elemzes_kod = $1"),
        {key});
    QCOMPARE(head.value(0, 0).toInt(), site.partner.toInt());
    QCOMPARE(head.value(0, 1).toInt(), site.site.toInt());
    QCOMPARE(head.value(0, 2).toInt(), 2);
    QCOMPARE(head.value(0, 3).toString(), QStringLiteral("Irodai munkahely"));
    QCOMPARE(head.value(0, 4).toInt(), tmpl.toInt());
    QCOMPARE(head.value(0, 5).toString(), QStringLiteral("Irodai munkahely"));
    QCOMPARE(head.value(0, 6).toString(), QStringLiteral("Munkakör"));
    // Both flags must be written as false, not left null.
    QCOMPARE(head.isNull(0, 7), false);
    QCOMPARE(head.value(0, 7).toBool(), false);
    QCOMPARE(head.isNull(0, 8), false);
    QCOMPARE(head.value(0, 8).toBool(), false);
    QCOMPARE(head.value(0, 9).toString(), QStringLiteral("kovacs"));
    QCOMPARE(head.value(0, 10).toDate(), QDate(2026, 12, 13));
    // c_time reads back as '9:05:01', without a leading zero on the hour.
    QCOMPARE(head.value(0, 11).toString(), QStringLiteral("9:05:01"));
    QCOMPARE(head.value(0, 12).toString(), expected.join(QLatin1Char('/')));
    QCOMPARE(numbering(site).size(), 2);
    // The earlier analysis keeps number 1.
    QCOMPARE(numbering(site).first(), earlier.toString() + QStringLiteral(":1"));

    // The points as the template's, in sort-key order, stamped; nothing assessed or marked.
    const QStringList points = analysisPoints(key);
    QCOMPARE(points.size(), int(numbers.size()));
    QCOMPARE(points, templatePoints(tmpl));
    // In number order, 1 sits at index 0 and 1.1 to 1.9 at indices 1 to 9, then 1.10, 1.99 and
    // 1.100 follow at 10, 11 and 12. The prefix reads engedely "1", szulo "1", ertek.
    QVERIFY(points.at(9).startsWith(QStringLiteral("1|1|1.9|")));
    QVERIFY(points.at(10).startsWith(QStringLiteral("1|1|1.10|")));
    QVERIFY(points.at(11).startsWith(QStringLiteral("1|1|1.99|")));
    QVERIFY(points.at(12).startsWith(QStringLiteral("1|1|1.100|")));
    // Every point leaves nyomtathato, masol, kovetkezmeny and felelos null and carries the
    // creation stamp.
    QCOMPARE(
        count(QStringLiteral("select count(*) from kockazat_elemzespont where kockazat_elemzespont_tkod = $1 "
                             "and c_userid = 'kovacs' and c_time = '9:05:01' and nyomtathato is null and "
                             "masol is null and kovetkezmeny is null and felelos is null"),
              {key}),
        int(numbers.size()));
  }

  // A template deleted meanwhile: the error, and nothing written.
  void createFromGoneTemplate() {
    const AnalysisSite site = newSite();
    // A header with no points is enough, because it is deleted before use.
    const QVariant gone = newTemplate(QStringLiteral("Törölt"), QString(), {});
    c_->exec(QStringLiteral("delete from kockazat_minta where kockazat_minta_kod = $1"), {gone});
    const QList<int> before = totals();
    try {
      create(site, gone);
      QFAIL("an analysis was made from a deleted template");
    } catch (const kit::data::DbError& e) {
      QVERIFY(!e.message().isEmpty());
    }
    QCOMPARE(totals(), before);
    // Depth 0 shows that the failure left no transaction open.
    QCOMPARE(c_->transactionDepth(), 0);
  }

  // The round trips of each step, the same for 3 points as for 500.
  void roundTrips_data() {
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("3 points") << QStringList{"1", "1.1", "2"};
    QTest::newRow("500 points") << largeNumbers();
  }
  void roundTrips() {
    QFETCH(QStringList, numbers);
    const AnalysisSite site = newSite();
    const QVariant tmpl = newTemplate(QStringLiteral("Nagy"), QStringLiteral("Gép"), numbers);

    // BEGIN with the analysis and its points, the renumbering, COMMIT.
    c_->resetRoundTrips();
    const QVariant analysis = create(site, tmpl);
    // The same count for 3 and for 500 points shows that the points are copied set-wise, not row
    // by row.
    QCOMPARE(c_->roundTrips(), 3);
    QCOMPARE(analysisPoints(analysis), templatePoints(tmpl));
    // Substances give copyAnalysis something more to copy.
    addSubstances(analysis);

    // The column names, then as creating.
    c_->resetRoundTrips();
    const QVariant copy = risk::copyAnalysis(*c_, site, analysis, defaults_, today_, stamp_);
    QCOMPARE(c_->roundTrips(), 4);
    QCOMPARE(analysisPoints(copy), templatePoints(tmpl));

    c_->resetRoundTrips();
    const QVariant recorded = risk::recordAsTemplate(*c_, copy, stamp_);
    QCOMPARE(c_->roundTrips(), 2);
    QCOMPARE(templatePoints(recorded), templatePoints(tmpl));

    c_->resetRoundTrips();
    // The bulk command must update every point in a single statement.
    risk::applyBulk(*c_, copy, BulkCommand::LowRisk, stamp_);
    QCOMPARE(c_->roundTrips(), 1);

    // BEGIN with the three deletions, the renumbering, COMMIT.
    c_->resetRoundTrips();
    risk::deleteAnalysis(*c_, site, analysis);
    QCOMPARE(c_->roundTrips(), 3);
    // After the original goes, the copy is renumbered to 1.
    QCOMPARE(numbering(site), QStringList{copy.toString() + QStringLiteral(":1")});
  }

  // A copy of an analysis of another partner: every column the source has (a column added
  // later too) but the key, partner and site; the remembered defaults over it (those not
  // remembered keep the copied ones, the date is today); the name with " - Duplikálva" cut to
  // 100; its points without felelos and datum_hatarido; its substances.
  void copyAnalysis_data() {
    QTest::addColumn<AnalysisDefaults>("defaults");
    QTest::addColumn<QString>("remembered");
    QTest::newRow("remembered") << defaults_ << "Adat Ágnes/Vég Elek/B-123/Műhely/Győr/2025-03-07";
    QTest::newRow("nothing remembered") << AnalysisDefaults{} << "Forrás/Másik/C-9/Raktár/Pécs/2026-12-13";
  }
  void copyAnalysis() {
    QFETCH(AnalysisDefaults, defaults);
    QFETCH(QString, remembered);
    // The flag is static, so the columns are added only once across both data rows. Adding them a
    // second time would fail.
    static bool extended = false;
    if (!extended) {
      // kesobbi is unknown to the store's fixed column lists, so finding it in the copy shows that
      // columns are taken from the table itself.
      c_->execScript(
          QStringLiteral("alter table kockazat_elemzes add column kesobbi varchar(20); "
                         "alter table kockazat_elemzespont add column kesobbi varchar(20); "
                         "alter table kockazat_elemzesvegyi add column kesobbi varchar(20)"));
      extended = true;
    }
    // Source and target are different partners, so the copy crosses partners.
    const AnalysisSite from = newSite();
    const AnalysisSite site = newSite();
    const QVariant tmpl = newTemplate(QStringLiteral("Vegyi"), QStringLiteral("Veszélyes kémiai anyagok"),
                                      {"1", "1.1", "1.2", "2"});
    const QVariant source = create(from, tmpl);
    const QString longName = QString(95, QChar(0x0150));  // "Ő" x 95: counted as characters
    // jeloles is set to null here, so the copy's false must come from new-row handling rather than
    // from the source.
    c_->exec(
        QStringLiteral(
            "update kockazat_elemzes set nev = $2, bevezeto = 'Leírás', adatszolg = 'Forrás', "
            "vegezte = 'Másik', beosztas = 'C-9', vizsghelye = 'Raktár', kelthely = 'Pécs', "
            "datum_keltido = '2020-01-02', felulvizsg = true, jeloles = null, mh_nyilvszam = 'NY-1', "
            "mh_lapszam = '3', mh_peldany = '2', mh_aktpeldany = '1', mh_itsz = 'IT', mh_ugyintezo = 'Ügy', "
            "mh_kapjak = 'Mindenki', kesobbi = 'később', m_userid = 'forras' where kockazat_elemzes_kod = "
            "$1"),
        {source, longName});
    // felelos and datum_hatarido are filled in, to show that the copy drops exactly these two.
    c_->exec(
        QStringLiteral("update kockazat_elemzespont set felelos = 'Felelős', datum_hatarido = '2027-01-01', "
                       "hataridoszov = 'Havonta', kovetkezmeny = 3, valoszinuseg = 2, kritikussag = '3', "
                       "sullyozas = 2, intezkedes = 'Int', muszaki = true, nyomtathato = true, "
                       "kesobbi = 'pont' where kockazat_elemzespont_tkod = $1"),
        {source});
    addSubstances(source);
    c_->exec(QStringLiteral(
                 "update kockazat_elemzesvegyi set kesobbi = 'anyag' where kockazat_elemzesvegyi_tkod = $1"),
             {source});
    // The earlier analysis at the target site means the copy must be numbered 2.
    const QVariant earlier = create(site, tmpl);

    const QVariant copy = risk::copyAnalysis(*c_, site, source, defaults, today_, stamp_);
    // Ordering by the boolean "key = $1" puts false first, so the source row comes before the
    // copy. Column 8 is the jsonb of every column not otherwise checked.
    const kit::data::Result head = c_->exec(
        QStringLiteral(
            "select kockazat_elemzes_pkod, kockazat_elemzes_tkod, sorszam, nev, c_userid, m_userid, "
            "concat_ws('/', adatszolg, vegezte, beosztas, vizsghelye, kelthely, datum_keltido), "
            "jeloles, (to_jsonb(e) - 'kockazat_elemzes_kod' - 'kockazat_elemzes_pkod' - "
            "'kockazat_elemzes_tkod' - 'sorszam' - 'nev' - 'adatszolg' - 'vegezte' - 'beosztas' - "
            "'vizsghelye' - 'kelthely' - 'datum_keltido' - 'jeloles' - 'c_userid' - 'c_date' - 'c_time' - "
            "'m_userid' - 'm_date' - 'm_time')::text from kockazat_elemzes e "
            "where kockazat_elemzes_kod = any(array[$1, $2]::int[]) order by kockazat_elemzes_kod = $1"),
        {copy, source});
    // Row 0 the source, row 1 the copy.
    QCOMPARE(head.value(1, 0).toInt(), site.partner.toInt());
    QCOMPARE(head.value(1, 1).toInt(), site.site.toInt());
    QCOMPARE(numbering(site), (QStringList{earlier.toString() + ":1", copy.toString() + ":2"}));
    // 95 characters plus " - Duplikálva" (13) would be 108, so the name is cut to 87 + 13 = 100
    // characters.
    QCOMPARE(head.value(1, 3).toString(), QString(87, QChar(0x0150)) + QStringLiteral(" - Duplikálva"));
    QCOMPARE(head.value(1, 4).toString(), QStringLiteral("kovacs"));
    // m_userid is not carried over from the source's 'forras'.
    QVERIFY(head.isNull(1, 5));
    QCOMPARE(head.value(1, 6).toString(), remembered);
    QCOMPARE(head.value(1, 7).toBool(), false);  // a new row's flag, the source had none
    QVERIFY(!head.isNull(1, 7));
    // The remaining columns, kesobbi and the mh_ columns included, are identical to the source's.
    QCOMPARE(head.value(1, 8).toString(), head.value(0, 8).toString());
    QVERIFY(head.value(1, 8).toString().contains(QStringLiteral("\"kesobbi\": \"később\"")));
    QVERIFY(head.value(1, 8).toString().contains(QStringLiteral("\"mh_kapjak\": \"Mindenki\"")));

    const QString point = QStringLiteral("kockazat_elemzespont");
    const QStringList copiedPoints = rowsOf(point, copy, stampsAnd(point));
    QCOMPARE(copiedPoints.size(), 4);
    // Apart from keys, stamps and the two dropped columns, every point column matches the source.
    QCOMPARE(rowsOf(point, copy, stampsAnd(point, {"felelos", "datum_hatarido"})),
             rowsOf(point, source, stampsAnd(point, {"felelos", "datum_hatarido"})));
    // All 4 copied points have the dropped columns null, keep kesobbi and hataridoszov, and carry
    // the copier's stamp.
    QCOMPARE(
        count(QStringLiteral("select count(*) from kockazat_elemzespont where kockazat_elemzespont_tkod = $1 "
                             "and felelos is null and datum_hatarido is null and kesobbi = 'pont' and "
                             "hataridoszov = 'Havonta' and c_userid = 'kovacs'"),
              {copy}),
        4);
    QCOMPARE(analysisPoints(copy), templatePoints(tmpl));
    const QString substance = QStringLiteral("kockazat_elemzesvegyi");
    QCOMPARE(rowsOf(substance, copy, stampsAnd(substance)).size(), 2);
    QCOMPARE(rowsOf(substance, copy, stampsAnd(substance)), rowsOf(substance, source, stampsAnd(substance)));
  }

  void copyGoneAnalysis() {
    const AnalysisSite site = newSite();
    // The key is inserted and then deleted, so it is certainly absent.
    insertAnalysis(site, 900001);
    c_->exec(QStringLiteral("delete from kockazat_elemzes where kockazat_elemzes_kod = 900001"));
    const QList<int> before = totals();
    QVERIFY_THROWS_EXCEPTION(kit::data::DbError,
                             risk::copyAnalysis(*c_, site, 900001, defaults_, today_, stamp_));
    QCOMPARE(totals(), before);
  }

  // A template named after the analysis (cut to fit " (Import)"), of its type, with its points.
  void recordAsTemplate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short") << "Targonca"
                           << "Targonca (Import)";
    // " (Import)" has 9 characters, so a 100-character name keeps 91 of them.
    QTest::newRow("100 characters") << QString(100, QLatin1Char('a'))
                                    << QString(91, QLatin1Char('a')) + " (Import)";
  }
  void recordAsTemplate() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const AnalysisSite site = newSite();
    const QVariant tmpl = newTemplate(QStringLiteral("Targonca"), QStringLiteral("Gép"),
                                      {"1", "1.1", "1.1.1", "1.2", "2", "2.1"});
    const QVariant analysis = create(site, tmpl);
    // minta_tipus changes to 'Munkakör', so the recorded type must come from the analysis rather
    // than the template's 'Gép'.
    c_->exec(QStringLiteral("update kockazat_elemzes set nev = $2, minta_tipus = 'Munkakör' "
                            "where kockazat_elemzes_kod = $1"),
             {analysis, name});
    // The edited wording must reach the template, while masol, set true here, must come out false.
    c_->exec(QStringLiteral("update kockazat_elemzespont set szoveg = szoveg || ' (átírva)', masol = true, "
                            "felelos = 'F' where kockazat_elemzespont_tkod = $1"),
             {analysis});

    const QVariant recorded = risk::recordAsTemplate(*c_, analysis, stamp_);
    const kit::data::Result head =
        c_->exec(QStringLiteral(
                     "select nev, tipus, masol, c_userid from kockazat_minta where kockazat_minta_kod = $1"),
                 {recorded});
    QCOMPARE(head.value(0, 0).toString(), expected);
    QCOMPARE(head.value(0, 1).toString(), QStringLiteral("Munkakör"));
    QCOMPARE(head.value(0, 3).toString(), QStringLiteral("kovacs"));
    QCOMPARE(templatePoints(recorded), analysisPoints(analysis));
    QVERIFY(templatePoints(recorded).first().contains(QStringLiteral("(átírva)")));
    QCOMPARE(
        count(QStringLiteral("select count(*) from kockazat_mintapont where kockazat_mintapont_tkod = $1 "
                             "and masol = false and c_userid = 'kovacs'"),
              {recorded}),
        6);
  }

  // An analysis that is not there: the message, and nothing written.
  void recordAsTemplateFails() {
    const QList<int> before = totals();
    try {
      // Key 900002 is never inserted by any case.
      risk::recordAsTemplate(*c_, 900002, stamp_);
      QFAIL("a template was recorded from nothing");
    } catch (const kit::data::DbError& e) {
      QCOMPARE(e.message(), QStringLiteral("Nem sikerült a jegyzőkönyvet felvenni a minták közé!"));
    }
    // The function returns the same text as the exception carries.
    QCOMPARE(risk::recordAsTemplateFailedMessage(),
             QStringLiteral("Nem sikerült a jegyzőkönyvet felvenni a minták közé!"));
    QCOMPARE(totals(), before);
  }

  // The analysis goes with its points and substances, the others stay; a failing deletion
  // leaves everything (one transaction).
  void deleteAnalysis() {
    const AnalysisSite site = newSite();
    const AnalysisSite other = newSite();
    const QVariant tmpl = newTemplate(QStringLiteral("Törlendő"), QString(), {"1", "1.1", "2"});
    const QVariant first = create(site, tmpl), second = create(site, tmpl), third = create(site, tmpl);
    const QVariant elsewhere = create(other, tmpl);
    // Each analysis then owns 3 points and 2 substances, which gives the 5 checked below.
    for (const QVariant& a : {first, second, third, elsewhere}) addSubstances(a);
    const auto owned = [&](const QVariant& a) {
      return count(QStringLiteral(
                       "select count(*) from kockazat_elemzespont where kockazat_elemzespont_tkod = $1"),
                   {a}) +
             count(QStringLiteral(
                       "select count(*) from kockazat_elemzesvegyi where kockazat_elemzesvegyi_tkod = $1"),
                   {a});
    };

    risk::deleteAnalysis(*c_, site, second);
    QCOMPARE(owned(second), 0);
    // The third analysis moves up to number 2.
    QCOMPARE(numbering(site), (QStringList{first.toString() + ":1", third.toString() + ":2"}));
    for (const QVariant& a : {first, third, elsewhere}) QCOMPARE(owned(a), 5);

    // Something else refers to the third analysis: its deletion fails, and its points and
    // substances stay.
    c_->execScript(QStringLiteral("create table hivatkozo (elemzes integer references kockazat_elemzes)"));
    c_->exec(QStringLiteral("insert into hivatkozo values ($1)"), {third});
    const QList<int> before = totals();
    QVERIFY_THROWS_EXCEPTION(kit::data::DbError, risk::deleteAnalysis(*c_, site, third));
    QCOMPARE(totals(), before);
    QCOMPARE(owned(third), 5);
    QCOMPARE(c_->transactionDepth(), 0);
    // Dropped so that no later case is blocked by the reference.
    c_->execScript(QStringLiteral("drop table hivatkozo"));
  }

  // Every point, group points and endpoints alike, stamped; the other analysis's points
  // untouched.
  void applyBulk_data() {
    QTest::addColumn<BulkCommand>("command");
    QTest::addColumn<QString>(
        "expected");  // nyomtathato/kovetkezmeny/valoszinuseg/kritikussag/sullyozas/intezkedes
    // The printable commands change only nyomtathato and leave the risk values set in the setup.
    QTest::newRow("Minden pont kijelőlve") << BulkCommand::AllPrintable << "true/3/4/6/3/Int";
    QTest::newRow("Egy pont sincs kijelőlve") << BulkCommand::NonePrintable << "false/3/4/6/3/Int";
    // LowRisk sets the values 1/1/0/1 and the fixed text, leaving nyomtathato null.
    QTest::newRow("Alacsony kockázat")
        << BulkCommand::LowRisk << "-/1/1/0/1/A kockázat jelentéktelen, nincs szükség intézkedésre";
    // ClearRisk zeroes the four values and nulls intezkedes.
    QTest::newRow("Kockázat törlése") << BulkCommand::ClearRisk << "-/0/0/0/0/-";
  }
  void applyBulk() {
    QFETCH(BulkCommand, command);
    QFETCH(QString, expected);
    const AnalysisSite site = newSite();
    const QVariant tmpl = newTemplate(QStringLiteral("Tömeges"), QString(), {"1", "1.1", "1.2", "2"});
    const QVariant analysis = create(site, tmpl), other = create(site, tmpl);
    // Both analyses get the same values, so any stray change to the other one would show.
    c_->exec(
        QStringLiteral(
            "update kockazat_elemzespont set kovetkezmeny = 3, valoszinuseg = 4, kritikussag = '6', "
            "sullyozas = 3, intezkedes = 'Int' where kockazat_elemzespont_tkod = any(array[$1, $2]::int[])"),
        {analysis, other});
    const QString state = QStringLiteral(
        "select concat_ws('/', coalesce(nyomtathato::text, '-'), kovetkezmeny, valoszinuseg, kritikussag, "
        "sullyozas, "
        "coalesce(intezkedes, '-')) || '@' || coalesce(m_userid, '-') from kockazat_elemzespont "
        "where kockazat_elemzespont_tkod = $1 order by kockazat_elemzespont_kod");
    const QStringList otherBefore = texts(state, {other});

    risk::applyBulk(*c_, analysis, command, stamp_);
    // All 4 points, group points included, carry the same result and the stamp's user.
    QCOMPARE(texts(state, {analysis}), QStringList(4, expected + QStringLiteral("@kovacs")));
    QCOMPARE(texts(state, {other}), otherBefore);
  }

  // "Aktuális dátum megadása": the site's analyses dated today and stamped; another site's not.
  void dateAnalysesToday() {
    const AnalysisSite site = newSite();
    const AnalysisSite other = newSite();
    const QVariant tmpl = newTemplate(QStringLiteral("Dátum"), QString(), {"1"});
    const QVariant a = create(site, tmpl), b = create(site, tmpl), c = create(other, tmpl);
    // A null date must be filled in as well.
    c_->exec(
        QStringLiteral("update kockazat_elemzes set datum_keltido = null where kockazat_elemzes_kod = $1"),
        {b});
    // A date different from today_, so the new value cannot be mistaken for the creation date.
    const QDate today(2027, 2, 3);
    risk::dateAnalysesToday(*c_, site, today, stamp_);
    const QString state = QStringLiteral(
        "select coalesce(datum_keltido::text, '-') || '@' || coalesce(m_userid, '-') "
        "from kockazat_elemzes where kockazat_elemzes_kod = $1");
    QCOMPARE(texts(state, {a}), QStringList{"2027-02-03@kovacs"});
    QCOMPARE(texts(state, {b}), QStringList{"2027-02-03@kovacs"});
    // The other site's analysis keeps 2025-03-07 from defaults_ and has no modifier.
    QCOMPARE(texts(state, {c}), QStringList{"2025-03-07@-"});
  }

  // What the printed analysis reads besides its own row, each by its column's name: the name of
  // the site's partner and the site's own doctor (not the partner's), the analysis's points in
  // the order of their sort keys, its substances by name (no other analysis's), the risk types
  // in key order; four statements. A site that is gone gives empty names.
  void printRows() {
    const AnalysisSite site = newSite();
    // Partner and neighbour partner have different doctors, so the site's doctor can be told
    // apart.
    c_->exec(QStringLiteral("insert into partner (partner_kod, nev, orvos_nev) values ($1, 'Festő Kft.', "
                            "'Dr. Partner Pál'), ($2, 'Más Kft.', 'Dr. Más Márk')"),
             {site.partner, site.partner.toInt() + 500});
    // The site's doctor differs from its partner's, so the expected name can only come from
    // telephely.
    c_->exec(QStringLiteral("insert into telephely (telephely_kod, telephely_pkod, nev, orvos_nev) values "
                            "($1, $2, 'Műhely', 'Dr. Telep Tódor'), ($3, $4, 'Raktár', 'Dr. Más Márk')"),
             {site.site, site.partner, site.site.toInt() + 500, site.partner.toInt() + 500});
    // Inserted as 1, 1.10, 1.2, 2 and expected back as 1, 1.2, 1.10, 2.
    const QVariant tmpl = newTemplate(QStringLiteral("Festés"), QStringLiteral("Veszélyes kémiai anyagok"),
                                      {"1", "1.10", "1.2", "2"});
    const QVariant analysis = create(site, tmpl), other = create(site, tmpl);
    addSubstances(analysis);
    // Benzin goes to the other analysis, so it must not appear among this analysis's substances.
    c_->exec(QStringLiteral("insert into kockazat_elemzesvegyi (kockazat_elemzesvegyi_tkod, nev) values "
                            "($1, 'Ablakmosó'), ($2, 'Benzin')"),
             {analysis, other});

    c_->resetRoundTrips();
    const risk::AnalysisPrintRows rows = risk::readAnalysisPrintRows(*c_, site.site, analysis);
    QCOMPARE(c_->roundTrips(), 4);
    QCOMPARE(rows.partnerName, QStringLiteral("Festő Kft."));
    QCOMPARE(rows.doctorName, QStringLiteral("Dr. Telep Tódor"));
    QStringList points, substances;
    for (const QVariantHash& p : rows.points) points << p.value(QStringLiteral("ertek")).toString();
    for (const QVariantHash& v : rows.substances) substances << v.value(QStringLiteral("nev")).toString();
    QCOMPARE(points, (QStringList{"1", "1.2", "1.10", "2"}));
    QCOMPARE(substances, (QStringList{"Ablakmosó", "Aceton 1", "Aceton 2"}));
    // The three types come from the delivered kockazat_tipus.sql script.
    const std::vector<std::pair<int, QString>> types{{1, QStringLiteral("Gép")},
                                                     {2, QStringLiteral("Munkakör")},
                                                     {3, QStringLiteral("Veszélyes kémiai anyagok")}};
    QCOMPARE(rows.types, types);

    // Site + 900 has no row, so both names come back empty.
    const risk::AnalysisPrintRows gone = risk::readAnalysisPrintRows(*c_, site.site.toInt() + 900, analysis);
    QVERIFY(gone.partnerName.isEmpty());
    QVERIFY(gone.doctorName.isEmpty());
  }
};

// The tests need no GUI application object.
QTEST_GUILESS_MAIN(TestAnalysisStore)
#include "test_analysis_store.moc"
