#include <QtTest>

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "risk/HealthSurveyStore.h"
#include "support/TestDataModule.h"

using risk::AnalysisSite;
namespace health = risk::health;

// The occupational-health surveys against the database: the copy with its three lists and the
// delete, each in a fixed number of round trips whatever the lists' lengths; the grouped lists
// written as the rules decide; the columns a chemical takes from a chemical template.
class TestHealthSurveyStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  kit::data::Connection* c_ = nullptr;
  int sites_ = 0;
  const core::AuditStamp stamp_{QStringLiteral("kovacs"), QDateTime(QDate(2026, 12, 13), QTime(9, 5, 1))};

  AnalysisSite newSite() {
    ++sites_;
    return {5000 + sites_, 6000 + sites_};
  }
  QString one(const QString& sql, const QVariantList& params = {}) {
    return c_->exec(sql, params).value(0, 0).toString();
  }
  // A survey with `rows` rows in each of its lists.
  QVariant newSurvey(const AnalysisSite& site, const QString& technology, int rows) {
    const QVariant key =
        c_->exec(
              "insert into kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, technologia, nev, "
              "tev_fno, bio_expozicio, bio_virus, tabla, ertekeles, jeloles, sug_tipus) values ($1, $2, $3, "
              "'Mérő Márton', 4, true, true, $4, 'Szöveg', true, null) returning kockazat_felmero_kod",
              {site.partner, site.site, technology, QString(38, '1') + "3" + QString(15, '1')})
            .value(0, 0);
    c_->exec(
        "insert into kockazat_felmerovegyi (kockazat_felmerovegyi_tkod, nev, veszely, r_mondat, s_mondat) "
        "select $1, 'Anyag ' || n, 'GHS02', 'H225', 'P210' from generate_series(1, $2::int) n",
        {key, rows});
    c_->exec(
        "insert into kockazat_felmeropszicho (kockazat_felmeropszicho_tkod, szuloszov, nev, szulo) select "
        "$1, "
        "lpad(n::text, 4, '0'), 'Tényező ' || n, '0' from generate_series(1, $2::int) n",
        {key, rows});
    c_->exec(
        "insert into kockazat_felmeroeve (kockazat_felmeroeve_tkod, szuloszov, nev, szabvany, szulo) select "
        "$1, "
        "'6' || lpad(n::text, 2, '0'), 'Kesztyű ' || n, 'MSZ EN 388', false from generate_series(1, $2::int) "
        "n",
        {key, rows});
    return key;
  }
  // A list's rows of a survey, every column but key and owner, in key order.
  QString listOf(const QString& table, const QVariant& survey) {
    return one(
        QStringLiteral("select string_agg((to_jsonb(r) - '%1_kod' - '%1_tkod' - 'c_userid' - 'c_date' - "
                       "'c_time')::text, ';' order by %1_kod) from %1 r where %1_tkod = $1")
            .arg(table),
        {survey});
  }
  QString counts() {
    return one(
        "select (select count(*) from kockazat_felmero) || '/' || (select count(*) from "
        "kockazat_felmerovegyi) "
        "|| '/' || (select count(*) from kockazat_felmeropszicho) || '/' || (select count(*) from "
        "kockazat_felmeroeve)");
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    for (const char* script :
         {"kockazat_felmero.sql", "kockazat_felmerovegyi.sql", "kockazat_felmeropszicho.sql",
          "kockazat_felmeroeve.sql", "fixdata_vegyianyag_minta.sql", "fixdata_pszichoalap.sql",
          "fixdata_egyenivedelem.sql"})
      module_.runDeliveredScript(QString::fromLatin1(script));
  }

  // Every column of the survey but key, partner and site, its technology suffixed, every row of
  // its lists; the same round trips for 2 rows as for 300.
  void copySurvey_data() {
    QTest::addColumn<int>("rows");
    QTest::newRow("2 rows a list") << 2;
    QTest::newRow("300 rows a list") << 300;
  }
  void copySurvey() {
    QFETCH(int, rows);
    const AnalysisSite from = newSite(), to = newSite();
    const QVariant source = newSurvey(from, "Festés", rows);
    c_->resetRoundTrips();
    const QVariant copy = health::copySurvey(*c_, to, source, stamp_);
    QCOMPARE(c_->roundTrips(), 3);  // the column names, BEGIN with the copy, COMMIT
    QCOMPARE(
        one("select concat_ws('|', kockazat_felmero_pkod, kockazat_felmero_tkod, technologia, nev, tev_fno, "
            "bio_expozicio, bio_virus, tabla, ertekeles, jeloles, coalesce(sug_tipus, '-'), c_userid) from "
            "kockazat_felmero where kockazat_felmero_kod = $1",
            {copy}),
        QString("%1|%2|Festés - Duplikálva|Mérő Márton|4|t|t|%3|Szöveg|t|-|kovacs")
            .arg(to.partner.toInt())
            .arg(to.site.toInt())
            .arg(QString(38, '1') + "3" + QString(15, '1')));
    for (const char* table : {"kockazat_felmerovegyi", "kockazat_felmeropszicho", "kockazat_felmeroeve"}) {
      QCOMPARE(listOf(table, copy), listOf(table, source));
      QCOMPARE(one(QString("select count(*) from %1 where %1_tkod = $1").arg(table), {copy}),
               QString::number(rows));
    }
    // The delete takes the lists with it, in one transaction of three round trips.
    c_->resetRoundTrips();
    health::deleteSurvey(*c_, to, copy);
    QCOMPARE(c_->roundTrips(), 2);
    QCOMPARE(one("select count(*) from kockazat_felmeroeve where kockazat_felmeroeve_tkod = $1", {copy}),
             QString("0"));
    QCOMPARE(one("select count(*) from kockazat_felmero where kockazat_felmero_kod = $1", {copy}),
             QString("0"));
  }

  // A long technology keeps the suffix whole; a source gone writes nothing; another site's
  // survey is not deleted through this site.
  void copyEdges() {
    const AnalysisSite site = newSite();
    const QVariant source = newSurvey(site, QString(200, u'ő'), 1);
    const QVariant copy = health::copySurvey(*c_, site, source, stamp_);
    QCOMPARE(one("select technologia from kockazat_felmero where kockazat_felmero_kod = $1", {copy}),
             QString(187, u'ő') + " - Duplikálva");
    const QString before = counts();
    QVERIFY_THROWS_EXCEPTION(kit::data::DbError, health::copySurvey(*c_, site, 999999, stamp_));
    QCOMPARE(counts(), before);
    QCOMPARE(c_->transactionDepth(), 0);
    health::deleteSurvey(*c_, newSite(), copy);
    QCOMPARE(counts(), before);
  }

  // The grouped lists written as decided, read back as the rules read them.
  void groupedLists() {
    const AnalysisSite site = newSite();
    const QVariant survey = newSurvey(site, "Raktár", 0);
    health::addEquipment(
        *c_, survey, {{{}, "601", "Védőkesztyű", "MSZ EN 388", false}, {{}, "6.", "Kézvédelem", {}, true}},
        stamp_);
    health::addFactors(*c_, survey, {{{}, "01", "Munkaszervezés", "1"}, {{}, "0101", "Túlóra", "0"}}, stamp_);
    std::unique_ptr<kit::data::Dataset> equipment = health::equipmentList(*c_);
    equipment->setParam("tkod", survey);
    equipment->open();
    const std::vector<health::EquipmentRow> rows = health::equipmentRows(*equipment);
    QCOMPARE(int(rows.size()), 2);
    // The group row first, by its sort key.
    QCOMPARE(rows[0].szuloszov + "|" + rows[0].nev + "|" + QString::number(rows[0].group),
             QString("6.|Kézvédelem|1"));
    QCOMPARE(rows[1].szuloszov + "|" + rows[1].nev + "|" + QString::number(rows[1].group),
             QString("601|Védőkesztyű|0"));
    QCOMPARE(one("select szabvany is null from kockazat_felmeroeve where szuloszov = '6.' and "
                 "kockazat_felmeroeve_tkod "
                 "= $1",
                 {survey}),
             QString("true"));
    // Removing the item takes the group row.
    health::deleteListRows(*c_, health::SurveyList::Equipment, health::equipmentRowsToRemove(rows, rows[1]));
    QCOMPARE(one("select count(*) from kockazat_felmeroeve where kockazat_felmeroeve_tkod = $1", {survey}),
             QString("0"));
    std::unique_ptr<kit::data::Dataset> factors = health::psychosocialList(*c_);
    factors->setParam("tkod", survey);
    factors->open();
    QCOMPARE(health::factorRows(*factors).front().nev, QString("Munkaszervezés"));
    health::deleteWholeList(*c_, health::SurveyList::Psychosocial, survey);
    QCOMPARE(
        one("select count(*) from kockazat_felmeropszicho where kockazat_felmeropszicho_tkod = $1", {survey}),
        QString("0"));
  }

  // The columns a chemical takes from a template exist in both tables, and the widths the copy
  // cuts to are the survey's columns' widths.
  void chemicalTemplateColumnsMatchTheSchema() {
    for (const health::CopiedColumn& c : health::chemicalTemplateColumns()) {
      QCOMPARE(one("select count(*) from information_schema.columns where table_name = "
                   "'fixdata_vegyianyag_minta' and "
                   "column_name = $1",
                   {c.from}),
               QString("1"));
      QCOMPARE(one("select character_maximum_length from information_schema.columns where table_name = "
                   "'kockazat_felmerovegyi' and column_name = $1",
                   {c.to}),
               QString::number(c.width));
    }
    for (const char* emptied : {"cas", "euszam"})
      QCOMPARE(one("select count(*) from information_schema.columns where table_name = "
                   "'kockazat_felmerovegyi' and "
                   "column_name = $1",
                   {QString::fromLatin1(emptied)}),
               QString("1"));
  }
};

QTEST_GUILESS_MAIN(TestHealthSurveyStore)
#include "test_health_survey_store.moc"
