/*
 * Checks the database reads behind a commissioning or restart order against a live test server.
 * initTestCase must run first, because it creates the tables and then fills every key field that
 * the test slots use: one partner with a leader and two sites, one partner with no leader, and one
 * machine on each site. machineAndSite checks orderMachineAndSite, commissioningDate checks
 * preliminaryCommissioningDate on a fresh machine per row, and leaderRecipient checks
 * partnerLeaderRecipient.
 */
#include <QtTest>

#include "equipment/NextInspection.h"
#include "equipment/OrderStore.h"
#include "kit/data/Connection.h"
#include "support/PartnerSite.h"
#include "support/TestDataModule.h"

using namespace equipment;

// What a commissioning or restart order reads of its machine, its site and its partner: the
// machine only when it belongs to the order's site, the site's address in any case, the
// commissioning date of the newest preliminary inspection, the partner's leader.
class TestOrderStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Points into module_'s data module, so it is only valid after initTestCase has started module_.
  kit::data::Connection* c_ = nullptr;
  // Zero until initTestCase stores the generated keys; partner_ owns both sites, while leaderless_
  // owns neither and also serves as the wrong partner for site_.
  int partner_ = 0, leaderless_ = 0, site_ = 0, otherSite_ = 0;
  // Both machines belong to partner_; machine_ is on site_ and elsewhere_ is on otherSite_.
  int machine_ = 0, elsewhere_ = 0;

  // Inserts one machine row and returns the key from the returning clause; commissioningDate
  // passes empty serial and inventory strings.
  int addMachine(int partner, int site, const QString& name, const QString& serial,
                 const QString& inventory) {
    return module_
        .one(
            "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gyartasiszam, "
            "leltariszam) values ($1, $2, $3, $4, $5) returning gep_munkaeszkoz_kod",
            {partner, site, name, serial, inventory})
        .toInt();
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    // The delivered scripts run before any insert below, in this order, so every table exists when
    // the fixture rows are written.
    for (const char* script : {"partner.sql", "telephely.sql", "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql"})
      module_.runDeliveredScript(script);
    // machineAndSite expects these three values to be copied whenever the site matches, even when
    // no machine is found.
    const QVariantMap seged{{"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Fő u. 1."}};
    const PartnerSite keys = addPartnerWithSite(
        *c_, "Gépész Kft.", {{"vezeto", "Kovács Béla"}, {"vezetomegsz", "ügyvezető"}}, "Üzem", seged);
    partner_ = keys.partner;
    site_ = keys.site;
    // Only the name is given, so this partner has no leader.
    leaderless_ =
        module_.one("insert into partner (nev) values ('Vezető nélkül Bt.') returning partner_kod").toInt();
    // A second site of the same partner, which holds the machine that does not belong to the
    // order's site.
    otherSite_ = addSite(*c_, partner_, "Raktár",
                         {{"isz", "6800"}, {"telepules", "Hódmezővásárhely"}, {"cim", "Ipari út 3."}});
    machine_ = addMachine(partner_, site_, "Híddaru", "GY-77", "L-1");
    elsewhere_ = addMachine(partner_, otherSite_, "Targonca", "GY-12", "L-9");
  }

  void machineAndSite_data();
  void machineAndSite();
  void commissioningDate_data();
  void commissioningDate();
  void leaderRecipient_data();
  void leaderRecipient();
};

void TestOrderStore::machineAndSite_data() {
  QTest::addColumn<QString>("machine");  // "site", "elsewhere", "none"
  QTest::addColumn<bool>("ownPartner");
  QTest::addColumn<bool>("found");
  QTest::addColumn<QStringList>("copied");  // name, serial, inventory, postal code, town, street
  QTest::newRow("a machine of the site, with the site's address")
      << "site" << true << true << QStringList{"Híddaru", "GY-77", "L-1", "6720", "Szeged", "Fő u. 1."};
  QTest::newRow("a machine of another site: the site's address alone")
      << "elsewhere" << true << false << QStringList{"", "", "", "6720", "Szeged", "Fő u. 1."};
  QTest::newRow("no machine: the site's address alone")
      << "none" << true << false << QStringList{"", "", "", "6720", "Szeged", "Fő u. 1."};
  // The machine key is valid, but site_ is asked for under leaderless_, so even the address comes
  // back empty.
  QTest::newRow("the site asked for under another partner: nothing")
      << "site" << false << false << QStringList{"", "", "", "", "", ""};
}

void TestOrderStore::machineAndSite() {
  QFETCH(QString, machine);
  QFETCH(bool, ownPartner);
  QFETCH(bool, found);
  QFETCH(QStringList, copied);
  // The "none" case passes a null QVariant as the machine key.
  const QVariant key = machine == "site"        ? QVariant(machine_)
                       : machine == "elsewhere" ? QVariant(elsewhere_)
                                                : QVariant();
  const qint64 before = c_->roundTrips();
  const OrderMachineAndSite m = orderMachineAndSite(*c_, key, ownPartner ? partner_ : leaderless_, site_);
  // Every case, whether found or not, must cost exactly one round trip.
  QCOMPARE(c_->roundTrips() - before, 1);
  QCOMPARE(m.machineFound, found);
  // Fields that were not found come back as empty strings, not as nulls, because the list compares
  // them with "".
  QCOMPARE((QStringList{m.nev, m.gyartasiszam, m.leltariszam, m.isz, m.telepules, m.cim}), copied);
}

void TestOrderStore::commissioningDate_data() {
  // The machine's protocols: "<type> <date of issue> <commissioning date>", "-" for none; P is
  // the preliminary inspection, S the periodic safety inspection. They are recorded in this order.
  QTest::addColumn<QStringList>("protocols");
  QTest::addColumn<QDate>("expected");
  QTest::newRow("the newest by date of issue, whatever the order recorded")
      << QStringList{"P 2023-03-01 2023-03-05", "P 2020-01-10 2020-01-15"} << QDate(2023, 3, 5);
  // A null date of issue sorts after any date, so the 2020 protocol wins even though it is older.
  QTest::newRow("one without a date of issue counts last")
      << QStringList{"P 2020-01-10 2020-01-15", "P - 2024-02-02"} << QDate(2020, 1, 15);
  QTest::newRow("on the same day the one recorded later")
      << QStringList{"P 2021-06-01 2021-06-02", "P 2021-06-01 2021-06-09"} << QDate(2021, 6, 9);
  QTest::newRow("other inspections do not count")
      << QStringList{"P 2019-05-01 2019-05-03", "S 2022-07-01 2022-07-04"} << QDate(2019, 5, 3);
  // The newest preliminary inspection has a null commissioning date; the result is null rather
  // than falling back to 2019-05-03.
  QTest::newRow("the newest gives no date: none, not an older one")
      << QStringList{"P 2019-05-01 2019-05-03", "P 2022-07-01 -"} << QDate();
  QTest::newRow("no preliminary inspection: none") << QStringList{"S 2022-07-01 2022-07-04"} << QDate();
  QTest::newRow("no protocol at all: none") << QStringList{} << QDate();
}

void TestOrderStore::commissioningDate() {
  QFETCH(QStringList, protocols);
  QFETCH(QDate, expected);
  // A fresh machine for each data row keeps the protocols of earlier rows out of the result; the
  // row's tag is used as its name.
  const int machine = addMachine(partner_, site_, QTest::currentDataTag(), "", "");
  // "-" becomes a null QVariant, so the column is stored as SQL null.
  const auto date = [](const QString& text) {
    return text == "-" ? QVariant() : QVariant(QDate::fromString(text, Qt::ISODate));
  };
  for (const QString& protocol : protocols) {
    const QStringList parts = protocol.split(' ');
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, "
        "tipus, datum_keltido, datum_mviuzem) values ($1, $2, $3, $4, $5, $6)",
        {partner_, site_, machine, parts[0] == "P" ? preliminaryInspection() : periodicSafetyInspection(),
         date(parts[1]), date(parts[2])});
  }
  const QVariant found = preliminaryCommissioningDate(*c_, machine);
  // The null check is needed because an invalid expected date would also match a non-null value
  // whose toDate() is invalid.
  QCOMPARE(found.isNull(), !expected.isValid());
  QCOMPARE(found.toDate(), expected);
}

void TestOrderStore::leaderRecipient_data() {
  QTest::addColumn<QString>("partner");  // "leader", "leaderless", "unknown"
  QTest::addColumn<QString>("expected");
  QTest::newRow("the leader and his title") << "leader"
                                            << "Kovács Béla ügyvezető";
  QTest::newRow("a partner without a leader: none") << "leaderless"
                                                    << "";
  QTest::newRow("a partner not found: none") << "unknown"
                                             << "";
}

void TestOrderStore::leaderRecipient() {
  QFETCH(QString, partner);
  QFETCH(QString, expected);
  // -1 stands in for a partner that is not found.
  const QVariant key = partner == "leader" ? partner_ : partner == "leaderless" ? leaderless_ : -1;
  // Both a missing leader and a missing partner must give an empty string.
  QCOMPARE(partnerLeaderRecipient(*c_, key), expected);
}

QTEST_GUILESS_MAIN(TestOrderStore)
#include "test_order_store.moc"
