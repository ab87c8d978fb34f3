/*
 * Checks the psychosocial store and the shared point-tree code against a live database. Each slot
 * gets a fresh partner and site from newSite and builds templates directly in SQL with
 * newTemplate. It then calls the store's create, copy, delete, renumber, mark and duplicate
 * functions and reads rows back as pipe-joined text through texts, one and the tree column list.
 * Round-trip counts are reset just before the call under test. totals gives the row counts of all
 * four tables, so a failing call can be shown to have written nothing. Rows from one slot stay for
 * the next, which is why each slot works on its own site.
 */
#include <QtTest>

#include "core/PointTreeStore.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/Connection.h"
#include "kit/data/DbError.h"
#include "risk/PsychosocialStore.h"
#include "support/TestDataModule.h"

using risk::AnalysisSite;
namespace psz = risk::psychosocial;

// The psychosocial templates and examinations against the database: a new examination from a
// template, its copy, the delete, the renumbering, the bulk finding commands and the template's
// duplicate, each in a fixed number of round trips; the names cut to their columns; the depth
// limit of the template points.
class TestPsychosocialStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Set in initTestCase; every helper and store call goes through it.
  kit::data::Connection* c_ = nullptr;
  // Counts the newSite calls so each gives a partner and site no other slot used: the first call
  // returns {3001, 4001}, the second {3002, 4002}.
  int sites_ = 0;
  // Every store call stamps with this user and moment, read back as 2026-12-13 and the time text
  // "9:05:01".
  const core::AuditStamp stamp_{QStringLiteral("kovacs"), QDateTime(QDate(2026, 12, 13), QTime(9, 5, 1))};

  AnalysisSite newSite() {
    ++sites_;
    return {3000 + sites_, 4000 + sites_};
  }

  // A template with points numbered as written, inserted in that order; the texts "Q" + number.
  QVariant newTemplate(const QString& name, const QStringList& numbers) {
    // The header comes first; its returned key is $1 of the point insert.
    const QVariant key =
        c_->exec("insert into kockazat_pszminta (nev) values ($1) returning kockazat_pszminta_kod", {name})
            .value(0, 0);
    // "1.10" gives parent "1", position 10 and depth 2 (one dot plus one). "2" has no dot, so it
    // gets no parent, position 2 and depth 1.
    QStringList parents;
    QList<qlonglong> depths, positions;
    for (const QString& n : numbers) {
      const qsizetype dot = n.lastIndexOf('.');
      parents << (dot < 0 ? QString() : n.left(dot));
      positions << n.mid(dot + 1).toLongLong();
      depths << n.count('.') + 1;
    }
    // An empty list makes a template without points, skipping both the array insert and the
    // renumbering.
    if (!numbers.isEmpty()) {
      // with ordinality numbers the rows as listed and the insert follows that order, so keys keep
      // the list's order even when it is not number order.
      c_->exec(
          "insert into kockazat_pszmintapont (kockazat_pszmintapont_tkod, ertek, szulo, melyseg, sorszam, "
          "szoveg) select $1, v.e, nullif(v.s, ''), v.d, v.p, 'Q' || v.e from unnest($2::text[], $3::text[], "
          "$4::int[], $5::int[]) with ordinality as v(e, s, d, p, n) order by v.n",
          {key, kit::data::textArray(numbers), kit::data::textArray(parents), kit::data::intArray(depths),
           kit::data::intArray(positions)});
      // The insert leaves out engedely, sorszamszov and szuloszov; core::renumberPoints is then
      // run on the new template.
      core::renumberPoints(*c_, core::PointTable::psychosocialTemplate(), key);
    }
    return key;
  }
  // Runs a query and returns its first column as text, one entry per row.
  QStringList texts(const QString& sql, const QVariantList& params = {}) {
    const kit::data::Result r = c_->exec(sql, params);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
    return out;
  }
  // The first row's first column, or an empty string when the query returns no rows.
  QString one(const QString& sql, const QVariantList& params = {}) { return texts(sql, params).value(0); }
  // The tree columns of the points, in key order.
  // The tree columns of a point as one text, NULL shown as "-".
  static inline const QString tree = QStringLiteral(
      "concat_ws('|', engedely, coalesce(szulo, '-'), ertek, melyseg, sorszam, sorszamszov, szoveg, "
      "coalesce(nullif(szuloszov, ''), '-'))");
  // Template points in key order, each as the tree text.
  QStringList templatePoints(const QVariant& key) {
    return texts(
        QStringLiteral("select %1 from kockazat_pszmintapont where kockazat_pszmintapont_tkod = $1 order by "
                       "kockazat_pszmintapont_kod")
            .arg(tree),
        {key});
  }
  // more is appended after the tree expression, as " || '|' || megallapitas::text", to read extra
  // columns into the same text.
  QStringList examinationPoints(const QVariant& key, const QString& more = {}) {
    return texts(
        QStringLiteral("select %1%2 from kockazat_pszelemzespont where kockazat_pszelemzespont_tkod = $1 "
                       "order by kockazat_pszelemzespont_kod")
            .arg(tree, more),
        {key});
  }
  // "key:number" of the site's examinations in key order.
  QStringList numbering(const AnalysisSite& site) {
    // A NULL number reads as "-", so an examination without a number still shows.
    return texts(
        "select kockazat_pszelemzes_kod || ':' || coalesce(sorszam::text, '-') from kockazat_pszelemzes "
        "where kockazat_pszelemzes_pkod = $1 and kockazat_pszelemzes_tkod = $2 order by "
        "kockazat_pszelemzes_kod",
        {site.partner, site.site});
  }
  // Counts examinations, their points, templates and template points across all sites, joined as
  // "a/b/c/d". Equal before and after means no row was added or removed.
  QString totals() {
    return one(
        "select (select count(*) from kockazat_pszelemzes) || '/' || (select count(*) from "
        "kockazat_pszelemzespont) || '/' || (select count(*) from kockazat_pszminta) || '/' || (select "
        "count(*) from kockazat_pszmintapont)");
  }

 private slots:
  // Starts the fixture and runs the four delivered scripts, each header before its points.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    for (const char* script : {"kockazat_pszminta.sql", "kockazat_pszmintapont.sql",
                               "kockazat_pszelemzes.sql", "kockazat_pszelemzespont.sql"})
      module_.runDeliveredScript(QString::fromLatin1(script));
  }

  // A new examination: the template's name, every flag false, the stamps, the points as the
  // template's in number order (1.10 after 1.9), and the next number at its site.
  void createExamination() {
    // The template points are inserted out of order, "2" first and "1.10" before "1.2", so the
    // examination's order has to come from the numbers.
    const AnalysisSite site = newSite();
    const QVariant tmpl = newTemplate("Irodai munka", {"2", "1", "1.10", "1.2", "1.1", "1.3", "1.4", "1.5",
                                                       "1.6", "1.7", "1.8", "1.9", "2.1"});
    // Two examinations at the same fresh site: the first gets number 1, the second 2.
    const QVariant first = psz::createExamination(*c_, site, tmpl, stamp_);
    const QVariant key = psz::createExamination(*c_, site, tmpl, stamp_);
    // printdolgozo, printszoveg and jeloles read back as f. nev is the template's name, and the
    // user, date and time are the stamp's.
    QCOMPARE(
        one("select concat_ws('|', kockazat_pszelemzes_pkod, kockazat_pszelemzes_tkod, sorszam, nev, "
            "printdolgozo, printszoveg, jeloles, c_userid, c_date, c_time) from kockazat_pszelemzes where "
            "kockazat_pszelemzes_kod = $1",
            {key}),
        QString("%1|%2|2|Irodai munka|f|f|f|kovacs|2026-12-13|9:05:01")
            .arg(site.partner.toInt())
            .arg(site.site.toInt()));
    QCOMPARE(numbering(site), (QStringList{first.toString() + ":1", key.toString() + ":2"}));
    const QStringList points = examinationPoints(key, " || '|' || megallapitas::text");
    QCOMPARE(points.size(), 13);
    // Index 0 is "1" and indexes 1 to 9 are 1.1 to 1.9, so 1.9 sits at 9 and 1.10 at 10.
    QVERIFY2(points.at(9).startsWith("1|1|1.9|"), qPrintable(points.join('\n')));
    QVERIFY2(points.at(10).startsWith("1|1|1.10|"), qPrintable(points.join('\n')));
    // Heading "1" reads engedely 0, no parent, depth 1, position 1, sort text "01.", text Q1, no
    // parent text and no finding.
    QCOMPARE(points.at(0), QString("0|-|1|1|1|01.|Q1|-|false"));
    for (const QString& p : points) QVERIFY2(p.endsWith("|false"), qPrintable(p));
  }

  // The names cut to the examination's 80 characters: the template's (up to 100) and a copy's,
  // whose suffix is kept whole.
  void namesCutToTheColumn() {
    const AnalysisSite site = newSite();
    // 26 characters four times is 104, cut to the template name's 100.
    const QString longName = QString("Pszichoszociális kockázat ").repeated(4).left(100);
    const QVariant key = psz::createExamination(*c_, site, newTemplate(longName, {"1"}), stamp_);
    QCOMPARE(one("select nev from kockazat_pszelemzes where kockazat_pszelemzes_kod = $1", {key}),
             longName.left(80));
    // " - Duplikálva" is 13 characters, so 67 characters of the name plus the suffix make 80.
    const QVariant copy = psz::copyExamination(*c_, site, key, stamp_);
    QCOMPARE(one("select nev from kockazat_pszelemzes where kockazat_pszelemzes_kod = $1", {copy}),
             longName.left(67) + " - Duplikálva");
    // A template without points is enough to test the name. Its name column holds up to 100
    // characters, so 87 + 13.
    const QVariant dup = psz::duplicateTemplate(*c_, newTemplate(longName, {}), stamp_);
    QCOMPARE(one("select nev from kockazat_pszminta where kockazat_pszminta_kod = $1", {dup}),
             longName.left(87) + " - Duplikálva");
  }

  // "Stressz" copied from another site: every column but key, partner and site as it is (empty
  // ones too), the name suffixed, every point with its finding, harm and level.
  void copyExamination() {
    // Two fresh sites; the copy goes to the second.
    const AnalysisSite from = newSite(), to = newSite();
    const QVariant source =
        psz::createExamination(*c_, from, newTemplate("Stressz", {"1", "1.1", "1.2"}), stamp_);
    // Header edits before copying, with beosztas set to NULL, so the copy has to carry empty
    // columns too.
    c_->exec(
        "update kockazat_pszelemzes set kelthely = 'Győr', datum_kelt = '2026-03-07', vegezte = 'Dr. Orvos', "
        "letszam = '12', javaslat = 'Pihenő', printdolgozo = true, printszoveg = true, jeloles = true, "
        "kockazat_pszelemzes_dkod = 55, beosztas = null where kockazat_pszelemzes_kod = $1",
        {source});
    // Only point 1.1 gets a finding, harm and level; the others stay as created.
    c_->exec(
        "update kockazat_pszelemzespont set megallapitas = true, artalom = 'gyakori behatás', kockazat = "
        "'Lényeges' where kockazat_pszelemzespont_tkod = $1 and ertek = '1.1'",
        {source});
    const QVariant copy = psz::copyExamination(*c_, to, source, stamp_);
    const QString columns =
        "concat_ws('|', nev, kelthely, datum_kelt, vegezte, coalesce(beosztas, '-'), letszam, javaslat, "
        "printdolgozo, "
        "printszoveg, jeloles, kockazat_pszelemzes_dkod)";
    // Every field matches the source's; only the name gains the suffix, and beosztas stays NULL
    // ("-").
    QCOMPARE(
        one(QString("select %1 from kockazat_pszelemzes where kockazat_pszelemzes_kod = $1").arg(columns),
            {copy}),
        QString("Stressz - Duplikálva|Győr|2026-03-07|Dr. Orvos|-|12|Pihenő|t|t|t|55"));
    // The copy is the first examination at the target site, so it is numbered 1 there.
    QCOMPARE(one("select kockazat_pszelemzes_pkod || '/' || kockazat_pszelemzes_tkod || '/' || sorszam from "
                 "kockazat_pszelemzes where kockazat_pszelemzes_kod = $1",
                 {copy}),
             QString("%1/%2/1").arg(to.partner.toInt()).arg(to.site.toInt()));
    const QString assessment = " || '|' || concat_ws('|', megallapitas, artalom, kockazat)";
    QCOMPARE(examinationPoints(copy, assessment), examinationPoints(source, assessment));
    // Index 1 is point 1.1, right after heading "1", and it carries the edited finding as "t".
    QVERIFY2(examinationPoints(copy, assessment).at(1).endsWith("|t|gyakori behatás|Lényeges"),
             qPrintable(examinationPoints(copy, assessment).join('\n')));
  }

  // A source or template gone meanwhile: the error, nothing written, no transaction left open.
  void goneSourcesWriteNothing() {
    const AnalysisSite site = newSite();
    // A template without points, then deleted, so its key finds no row.
    const QVariant tmpl = newTemplate("Törölt", {});
    c_->exec("delete from kockazat_pszminta where kockazat_pszminta_kod = $1", {tmpl});
    const QString before = totals();
    // Each step runs against a missing source: the deleted template or the key 999999.
    for (const auto& step : std::initializer_list<std::function<void()>>{
             [&] { psz::createExamination(*c_, site, tmpl, stamp_); },
             [&] { psz::copyExamination(*c_, site, 999999, stamp_); },
             [&] { psz::duplicateTemplate(*c_, tmpl, stamp_); }}) {
      // The missing row surfaces as a kit::data::DbError. The unchanged totals and a transaction
      // depth of zero show nothing stayed written or open.
      QVERIFY_THROWS_EXCEPTION(kit::data::DbError, step());
      QCOMPARE(totals(), before);
      QCOMPARE(c_->transactionDepth(), 0);
    }
  }

  // Keys 7, 9 and 12 are numbered 1, 2, 3 whatever they held; deleting the second numbers the
  // third 2 and takes its points; another site's examinations keep their numbers and are not
  // deleted through this site.
  void renumberingAndDelete() {
    // Fixed keys rather than serial ones: 7, 9 and 12 on one site with numbers 5, 5 and none (0
    // becomes NULL through nullif), and 8 on another site numbered 4.
    const AnalysisSite site{9001, 9002}, other{9001, 9003};
    for (const auto& [key, s, number] : {std::tuple{7, site, 5}, {9, site, 5}, {12, site, 0}, {8, other, 4}})
      c_->exec(
          "insert into kockazat_pszelemzes (kockazat_pszelemzes_kod, kockazat_pszelemzes_pkod, "
          "kockazat_pszelemzes_tkod, sorszam, nev) values ($1, $2, $3, nullif($4, 0), 'Kézi')",
          {key, s.partner, s.site, number});
    // Moves the serial to the highest key, 12, so later inserts that take the default key do not
    // collide with these fixed ones.
    c_->exec(
        "select setval(pg_get_serial_sequence('kockazat_pszelemzes', 'kockazat_pszelemzes_kod'), (select "
        "max(kockazat_pszelemzes_kod) from kockazat_pszelemzes))");
    // Two points under examination 9, so its delete can be shown to take them.
    c_->exec(
        "insert into kockazat_pszelemzespont (kockazat_pszelemzespont_tkod, ertek) values (9, '1'), (9, "
        "'2')");
    c_->resetRoundTrips();
    // One statement renumbers the whole site by key order, duplicate numbers and NULL alike.
    psz::renumberExaminations(*c_, site);
    QCOMPARE(c_->roundTrips(), 1);
    QCOMPARE(numbering(site), (QStringList{"7:1", "9:2", "12:3"}));

    c_->resetRoundTrips();
    // Afterwards 12 moves from 3 to 2, and the points of 9 are gone.
    psz::deleteExamination(*c_, site, 9);
    QCOMPARE(c_->roundTrips(), 3);  // BEGIN with the delete, the renumbering, COMMIT
    QCOMPARE(numbering(site), (QStringList{"7:1", "12:2"}));
    QCOMPARE(one("select count(*) from kockazat_pszelemzespont where kockazat_pszelemzespont_tkod = 9"),
             QString("0"));
    // Key 8 belongs to the other site, so deleting it through site leaves it with its number 4.
    psz::deleteExamination(*c_, site, 8);
    QCOMPARE(numbering(other), QStringList{"8:4"});
  }

  // The round trips of each step, the same for 3 points as for 340.
  void roundTrips_data() {
    // Each row gives the template's point numbers in insert order.
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("3 points") << QStringList{"1", "1.1", "2"};
    QStringList large;
    // 20 top points, each with 4 sub-points that have 3 sub-points each: 20 × (1 + 4 × (1 + 3)) =
    // 340.
    for (int m = 1; m <= 20; ++m) {
      large << QString::number(m);
      for (int i = 1; i <= 4; ++i) {
        large << QString("%1.%2").arg(m).arg(i);
        for (int j = 1; j <= 3; ++j) large << QString("%1.%2.%3").arg(m).arg(i).arg(j);
      }
    }
    QTest::newRow("340 points") << large;
  }
  // The same counts for both rows show that no step issues one statement per point.
  void roundTrips() {
    QFETCH(QStringList, numbers);
    const AnalysisSite site = newSite();
    const QVariant tmpl = newTemplate("Nagy", numbers);

    // Reset after newTemplate, so its inserts and renumbering are not counted.
    c_->resetRoundTrips();
    const QVariant key = psz::createExamination(*c_, site, tmpl, stamp_);
    QCOMPARE(c_->roundTrips(), 3);  // BEGIN with the examination and its points, the renumbering, COMMIT
    QCOMPARE(examinationPoints(key).size(), int(numbers.size()));

    c_->resetRoundTrips();
    const QVariant copy = psz::copyExamination(*c_, site, key, stamp_);
    QCOMPARE(c_->roundTrips(), 3);
    QCOMPARE(examinationPoints(copy), examinationPoints(key));

    c_->resetRoundTrips();
    // One statement sets megallapitas on every point of copy and stamps m_userid; passing false
    // clears them the same way.
    psz::markEveryPoint(*c_, copy, true, stamp_);
    QCOMPARE(c_->roundTrips(), 1);
    QCOMPARE(one("select count(*) from kockazat_pszelemzespont where kockazat_pszelemzespont_tkod = $1 and "
                 "megallapitas and m_userid = 'kovacs'",
                 {copy}),
             QString::number(numbers.size()));
    psz::markEveryPoint(*c_, copy, false, stamp_);
    QCOMPARE(one("select count(*) from kockazat_pszelemzespont where kockazat_pszelemzespont_tkod = $1 and "
                 "megallapitas",
                 {copy}),
             QString("0"));

    c_->resetRoundTrips();
    // Two round trips. The duplicate's points are compared with the template's in sort-text order,
    // because their keys differ.
    const QVariant dup = psz::duplicateTemplate(*c_, tmpl, stamp_);
    QCOMPARE(c_->roundTrips(), 2);
    QCOMPARE(templatePoints(dup).size(), int(numbers.size()));
    QCOMPARE(
        texts(QString("select %1 from kockazat_pszmintapont where kockazat_pszmintapont_tkod = $1 order by "
                      "sorszamszov collate \"C\"")
                  .arg(tree),
              {dup}),
        texts(QString("select %1 from kockazat_pszmintapont where kockazat_pszmintapont_tkod = $1 order by "
                      "sorszamszov collate \"C\"")
                  .arg(tree),
              {tmpl}));
  }

  // Sub-points down to depth 4: under a point of depth 3 allowed, under one of depth 4 refused
  // with the message, nothing written.
  void depthLimit() {
    const QVariant tmpl = newTemplate("Mély", {"1", "1.1", "1.1.1", "1.1.1.1"});
    const core::PointTable table = core::PointTable::psychosocialTemplate();
    // Looks up a point of tmpl by its number and returns its key.
    const auto keyOf = [&](const QString& number) {
      return c_
          ->exec(
              "select kockazat_pszmintapont_kod from kockazat_pszmintapont where kockazat_pszmintapont_tkod "
              "= $1 and ertek = $2",
              {tmpl, number})
          .value(0, 0);
    };
    const QVariant added = core::addPoint(*c_, table, tmpl, keyOf("1.1.1"), {{"szoveg", "Új kérdés"}});
    QCOMPARE(
        one("select ertek || '|' || melyseg from kockazat_pszmintapont where kockazat_pszmintapont_kod = $1",
            {added}),
        QString("1.1.1.2|4"));
    // Totals are read before the call, so the refused add can be shown to write nothing.
    const QString before = totals();
    try {
      core::addPoint(*c_, table, tmpl, keyOf("1.1.1.1"), {{"szoveg", "Túl mély"}});
      QFAIL("a fifth level was added");
    } catch (const core::PointRefused& e) {
      QCOMPARE(e.message(), QString("Csak 4-es mélységig vehet fel pontot!"));
    }
    QCOMPARE(totals(), before);
  }
};

// Builds main with a QCoreApplication, without a GUI, and runs the slots.
QTEST_GUILESS_MAIN(TestPsychosocialStore)
#include "test_psychosocial_store.moc"
