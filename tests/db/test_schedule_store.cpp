/*
 * Checks the rebuild of the stored inspection schedule against a live test database, each test
 * seeding machines and protocols for one partner site and then reading the plan tables back.
 * initTestCase loads the delivered table scripts, three main groups and the site once; init
 * empties the year rows, plan, protocols and machines before each test, in that order so child
 * rows go before their parents. The expected keys ("1:Daru" after other tests have already planned
 * rows) show the rebuild numbering its rows from 1 each time.
 */
#include <QtTest>

#include "core/DM.h"
#include "equipment/ScheduleStore.h"
#include "kit/data/DbError.h"
#include "support/PartnerSite.h"
#include "support/TestDataModule.h"

// The stored inspection schedule rebuilt from the site's machines and protocols: which machines
// are planned, the keys and year rows written, a fixed number of statements for any number of
// machines, and a failed rebuild that leaves the previous plan in place.
class TestScheduleStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;
  int partner_ = 0, site_ = 0;
  // The rebuild is always run on this fixed day, so the year rows it writes are the same on every
  // run.
  const QDate today_{2015, 1, 1};

  // Every machine belongs to the site made in initTestCase; the interval goes into idobizt, and
  // the generated key is returned for addProtocol.
  int addMachine(const QString& name, const QVariant& group, const QString& interval = "12") {
    return module_
        .one(
            "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gepfocsoport, "
            "idobizt) "
            "values ($1, $2, $3, $4, $5) returning gep_munkaeszkoz_kod",
            {partner_, site_, name, group, interval})
        .toInt();
  }
  void addProtocol(int machine, const QString& type, const QDate& date) {
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, "
        "tipus, "
        "datum_keltido) values ($1, $2, $3, $4, $5)",
        {partner_, site_, machine, type, date});
  }
  QStringList planned() {
    // The key is joined to the name as text, so "order by 1" sorts as text ("10:…" would come
    // before "2:…").
    const auto rows = module_.sql("select gep_utemterv_kod || ':' || gepnev from gep_utemterv order by 1");
    QStringList list;
    for (int row = 0; row < rows.rowCount(); ++row) list << rows.value(row, 0).toString();
    return list;
  }
  equipment::ScheduleRebuild rebuild() {
    return equipment::rebuildSchedule(dm_->ZConnection, partner_, site_, today_);
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script : {"partner.sql", "telephely.sql", "gep_focsoport.sql", "gep_munkaeszkoz.sql",
                               "gep_jegyzokonyv.sql", "gep_utemterv.sql", "gep_utemterv_ido.sql"})
      module_.runDeliveredScript(script);
    module_.sql("insert into gep_focsoport (nev) values ('Emelőgépek'), ('Munkahely'), ('Technológiai gép')");
    const PartnerSite keys = addPartnerWithSite(dm_->ZConnection, "Daruk Kft.");
    partner_ = keys.partner;
    site_ = keys.site;
  }
  void init() {
    dm_->ZConnection.execScript(
        "delete from gep_utemterv_ido; delete from gep_utemterv; delete from gep_jegyzokonyv; delete from "
        "gep_munkaeszkoz");
  }

  void machinesPlannedAndTheirYears();
  void fixedCostAndTheWholePlanReplaced();
  void failedRebuildKeepsThePreviousPlan();
};

void TestScheduleStore::machinesPlannedAndTheirYears() {
  const int crane = addMachine("Daru", "Emelőgépek");
  // A preliminary protocol of May 2013 with the default 12 interval gives the crane's years below:
  // the commissioning year, then one IB mark a year up to 2020, all in the "majus" column.
  addProtocol(crane, "Munkavédelmi szempontú előzetes felülvizsgálat", {2013, 5, 10});
  // Only a periodic protocol and no preliminary one: the plan keeps it but names the missing
  // commissioning and writes no year rows for it.
  const int hoist = addMachine("Emelő", QVariant());  // no main group: still planned
  addProtocol(hoist, "Időszakos biztonságtechnikai felülvizsgálat", {2014, 2, 1});
  const int room = addMachine("Műhely", "Munkahely");
  addProtocol(room, "Munkavédelmi szempontú előzetes felülvizsgálat", {2013, 5, 10});
  addMachine("Protokoll nélküli", "Emelőgépek");

  const equipment::ScheduleRebuild r = rebuild();
  // Four machines are inserted; the one with no protocol at all is neither among the three read
  // nor among the planned names.
  QCOMPARE(r.machinesRead, 3);  // the workplace is not planned
  QCOMPARE(r.machinesPlanned, 2);
  QCOMPARE(planned(), QStringList({"1:Daru", "2:Emelő - Hiányzó üzembehelyezés!"}));
  QCOMPARE(
      module_.one("select string_agg(vizsgaltev || ' ' || coalesce(majus, '-'), ', ' order by vizsgaltev) "
                  "from gep_utemterv_ido where gep_utemterv_ido_ukod = 1"),
      QString("2013 ÜH, 2014 IB-e, 2015 IB-k, 2016 IB-k, 2017 IB-k, 2018 IB-k, 2019 IB-k, 2020 IB-k"));
  QCOMPARE(module_.one("select count(*) from gep_utemterv_ido where gep_utemterv_ido_ukod = 2"),
           QString("0"));
  // The sequence continues right after the two keys the rebuild handed out.
  QCOMPARE(module_.one("select nextval('gep_utemterv_gep_utemterv_kod_seq')"), QString("3"));
}

void TestScheduleStore::fixedCostAndTheWholePlanReplaced() {
  // Another site's old plan goes with the rebuild: the tables hold one plan.
  module_.sql("insert into gep_utemterv (gep_utemterv_kod, gepnev) values (99, 'Régi terv')");
  // The number of statements one rebuild sends, counted as the connection's round trips before and
  // after it.
  const auto cost = [this] {
    const qint64 before = dm_->ZConnection.roundTrips();
    rebuild();
    return dm_->ZConnection.roundTrips() - before;
  };
  for (int i = 0; i < 2; ++i) {
    const int m = addMachine(QStringLiteral("Gép %1").arg(i), "Emelőgépek");
    addProtocol(m, "Munkavédelmi szempontú előzetes felülvizsgálat", {2013, 5, 10});
  }
  const qint64 small = cost();
  QCOMPARE(planned().size(), 2);
  // The 200 machines and their protocols come in one statement, so the count below measures only
  // the rebuild.
  module_.sql(
      "with m as (insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, "
      "gepfocsoport, "
      "idobizt) select $1, $2, 'Tömeg ' || i, 'Emelőgépek', '6' from generate_series(1, 200) i returning "
      "gep_munkaeszkoz_kod) insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, "
      "gep_jegyzokonyv_gkod, tipus, datum_keltido) select $1, $2, gep_munkaeszkoz_kod, 'Munkavédelmi "
      "szempontú "
      "előzetes felülvizsgálat', date '2012-03-01' from m",
      {partner_, site_});
  // The same count for 2 machines and for 202 is what shows that the statements do not grow with
  // the machines.
  QCOMPARE(cost(), small);
  QCOMPARE(planned().size(), 202);
  QVERIFY(!planned().contains("99:Régi terv"));
}

void TestScheduleStore::failedRebuildKeepsThePreviousPlan() {
  const int crane = addMachine("Daru", "Emelőgépek");
  addProtocol(crane, "Munkavédelmi szempontú előzetes felülvizsgálat", {2013, 5, 10});
  rebuild();
  const QString before = module_.one("select count(*) from gep_utemterv_ido");
  // A statement-level trigger that raises on any insert into the year table, so the second rebuild
  // fails after its plan rows are written.
  dm_->ZConnection.execScript(
      "create function no_years() returns trigger language plpgsql as $$ begin raise exception 'megtagadva'; "
      "end $$; "
      "create trigger no_years before insert on gep_utemterv_ido for each statement execute function "
      "no_years()");
  QVERIFY_THROWS_EXCEPTION(kit::data::DbError, rebuild());
  // Removed before the checks, so planned() and later tests can write the tables again.
  dm_->ZConnection.execScript("drop trigger no_years on gep_utemterv_ido; drop function no_years()");
  QCOMPARE(planned(), QStringList{"1:Daru"});
  // The plan and its year rows are unchanged, so the rebuild's deletes and inserts are undone
  // together.
  QCOMPARE(module_.one("select count(*) from gep_utemterv_ido"), before);
}

QTEST_MAIN(TestScheduleStore)
#include "test_schedule_store.moc"
