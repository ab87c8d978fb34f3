#include <QtTest>

#include "equipment/NextInspection.h"
#include "kit/data/Connection.h"
#include "support/TestDataModule.h"

using namespace equipment;

// The inspection history the next-inspection rule starts from: the latest protocol date of each
// type, of one machine of one site, read in one round trip.
class TestInspectionHistory : public QObject {
  Q_OBJECT

  TestDataModule module_;
  kit::data::Connection* c_ = nullptr;
  QVariant machine_, other_;

  QVariant addMachine(const QString& name, int partner, int site) {
    return c_
        ->exec(QStringLiteral("insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev) "
                              "values ($1, $2, $3) returning gep_munkaeszkoz_kod"),
               {partner, site, name})
        .value(0, 0);
  }
  void addProtocol(int partner, int site, const QVariant& machine, const QString& type,
                   const QString& issued) {
    c_->exec(QStringLiteral("insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, "
                            "gep_jegyzokonyv_gkod, tipus, datum_keltido) values ($1, $2, $3, $4, $5)"),
             {partner, site, machine, type,
              issued.isEmpty() ? QVariant() : QVariant(QDate::fromString(issued, Qt::ISODate))});
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    module_.runDeliveredScript("gep_munkaeszkoz.sql");
    module_.runDeliveredScript("gep_jegyzokonyv.sql");
    machine_ = addMachine("Híddaru", 1, 10);
    other_ = addMachine("Targonca", 1, 10);

    // The machine's own protocols: two of some types, none of others, one still without date.
    addProtocol(1, 10, machine_, preliminaryInspection(), "2019-04-02");
    addProtocol(1, 10, machine_, periodicSafetyInspection(), "2020-05-10");
    addProtocol(1, 10, machine_, periodicSafetyInspection(), "2022-05-09");
    addProtocol(1, 10, machine_, periodicSafetyInspection(), "");
    addProtocol(1, 10, machine_, structuralInspection(), "2021-03-15");
    addProtocol(1, 10, machine_, checkingInspection(), "2021-08-01");
    addProtocol(1, 10, machine_, periodicCheckingInspection(), "2022-01-31");
    addProtocol(1, 10, machine_, QStringLiteral("Érintésvédelmi vizsgálat"), "2023-01-01");
    // Later protocols of every type that belong to another machine, or carry the machine's key
    // under another site or partner.
    const QStringList types{preliminaryInspection(), inspectionBeforeUse(), periodicSafetyInspection(),
                            structuralInspection(),  mainInspection(),      checkingInspection()};
    for (const QString& type : types) {
      addProtocol(1, 10, other_, type, "2024-06-01");
      addProtocol(1, 11, machine_, type, "2024-06-02");
      addProtocol(2, 10, machine_, type, "2024-06-03");
    }
  }

  void latestOfEachTypeInOneRoundTrip();
  void machineWithoutProtocols();
};

void TestInspectionHistory::latestOfEachTypeInOneRoundTrip() {
  c_->resetRoundTrips();
  const InspectionHistory h = readInspectionHistory(*c_, 1, 10, machine_);
  QCOMPARE(c_->roundTrips(), 1);
  QCOMPARE(h.preliminary, QDate(2019, 4, 2));
  QCOMPARE(h.beforeUse, QDate());
  QCOMPARE(h.safety, QDate(2022, 5, 9));
  QCOMPARE(h.structural, QDate(2021, 3, 15));
  QCOMPARE(h.main, QDate());
  QCOMPARE(h.checking, QDate(2022, 1, 31));  // the later of the two checking types

  // Built from the machine's protocol rows, as the register does, it is the same.
  const kit::data::Result rows = c_->exec(
      "select tipus, datum_keltido from gep_jegyzokonyv where gep_jegyzokonyv_pkod = 1 and "
      "gep_jegyzokonyv_tkod = 10 and gep_jegyzokonyv_gkod = $1",
      {machine_});
  InspectionHistory built;
  for (int row = 0; row < rows.rowCount(); ++row)
    built.add(rows.value(row, 0).toString(), rows.value(row, 1).toDate());
  QVERIFY(built == h);

  const InspectionHistory other = readInspectionHistory(*c_, 1, 10, other_);
  QCOMPARE(other.beforeUse, QDate(2024, 6, 1));
  QCOMPARE(other.main, QDate(2024, 6, 1));
  QCOMPARE(other.checking, QDate(2024, 6, 1));
}

void TestInspectionHistory::machineWithoutProtocols() {
  const QVariant idle = addMachine("Emelőasztal", 1, 10);
  const InspectionHistory h = readInspectionHistory(*c_, 1, 10, idle);
  for (const QDate& d : {h.preliminary, h.beforeUse, h.safety, h.structural, h.main, h.checking})
    QVERIFY(!d.isValid());
  // No partner or site known: nothing matches.
  QVERIFY(!readInspectionHistory(*c_, QVariant(), 10, machine_).safety.isValid());
}

QTEST_GUILESS_MAIN(TestInspectionHistory)
#include "test_inspection_history.moc"
