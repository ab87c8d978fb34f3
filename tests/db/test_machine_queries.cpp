#include <QtTest>

#include "core/DM.h"
#include "equipment/MachineQueries.h"
#include "support/PartnerSite.h"
#include "support/TestDataModule.h"

using equipment::DueRow;
using equipment::DueSearch;
using equipment::QueryMode;

// The due and overdue searches on a real database, as tables of cases over one fixture: a site
// of a contract partner with machines due this September, last December, this January, a
// scrapped, a withdrawn and one without an interval, and a machine of a partner without a
// contract due this September. Today is 2024-06-15 throughout.
class TestMachineQueries : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;
  int contractPartner_ = 0, site_ = 0, otherPartner_ = 0, otherSite_ = 0;
  QHash<QString, int> machines_;
  const QDate today_{2024, 6, 15};

  // A technological machine with a 12-month safety interval and one safety inspection on
  // `inspected`: its next safety inspection is due a year later.
  void addMachine(const QString& name, int partner, int site, const QDate& inspected,
                  const QString& interval = "12", const QString& extra = {}) {
    const int key =
        module_
            .one(QStringLiteral("insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, "
                                "nev, gepfocsoport, veszelyesseg, idobizt%1) values ($1, $2, $3, "
                                "'Technológiai gép', 'Veszélyes', nullif($4, '')%2) returning "
                                "gep_munkaeszkoz_kod")
                     .arg(extra.isEmpty() ? QString() : extra.section('=', 0, 0).prepend(", "),
                          extra.isEmpty() ? QString() : extra.section('=', 1).prepend(", ")),
                 {partner, site, name, interval})
            .toInt();
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, "
        "gepnev, "
        "gepfocsop, tipus, fajta, datum_keltido) values ($1, $2, $3, $4, 'Technológiai gép', 'Időszakos "
        "biztonságtechnikai felülvizsgálat', 'Egyedigép vizsgálat', $5)",
        {partner, site, key, name, inspected});
    machines_.insert(name, key);
  }
  QStringList found(const DueSearch& search, int* examined = nullptr) {
    QStringList names;
    for (const DueRow& row : equipment::searchDue(dm_->ZConnection, search, examined)) names << row.gepneve;
    return names;
  }
  DueSearch atSite(QueryMode mode, int month = 1) const {
    DueSearch s;
    s.mode = mode;
    s.partner = contractPartner_;
    s.site = site_;
    s.month = month;
    s.today = today_;
    return s;
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"partner.sql", "telephely.sql", "gep_focsoport.sql", "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql"})
      module_.runDeliveredScript(script);
    module_.sql("insert into gep_focsoport (nev) values ('Technológiai gép')");
    const PartnerSite contract =
        addPartnerWithSite(dm_->ZConnection, "Szerződött Kft.", {{"szerzodeses", true}}, "Üzem",
                           {{"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Fő u. 1."}});
    contractPartner_ = contract.partner;
    site_ = contract.site;
    const PartnerSite occasional =
        addPartnerWithSite(dm_->ZConnection, "Alkalmi Bt.", {{"szerzodeses", false}}, "Raktár");
    otherPartner_ = occasional.partner;
    otherSite_ = occasional.site;
    addMachine("Szeptemberi", contractPartner_, site_, {2023, 9, 10});
    addMachine("Tavaly decemberi", contractPartner_, site_, {2022, 12, 5});
    addMachine("Januári", contractPartner_, site_, {2023, 1, 20});
    addMachine("Selejtezett", contractPartner_, site_, {2023, 9, 11}, "12", "datum_selejtezes='2024-02-01'");
    addMachine("Kivont", contractPartner_, site_, {2023, 9, 12}, "12", "statusz='Kivonva'");
    addMachine("Intervallum nélküli", contractPartner_, site_, {2022, 1, 1}, "");
    addMachine("Alkalmi szeptemberi", otherPartner_, otherSite_, {2023, 9, 13});
  }

  void modes_data();
  void modes();
  void chosenMachinesAndTheirRows();
  void oneStatementWhateverTheNumberOfMachines();
};

void TestMachineQueries::modes_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("month");
  QTest::addColumn<bool>("contractOnly");
  QTest::addColumn<QStringList>("expected");
  const QStringList site{"Januári", "Kivont", "Szeptemberi"};  // name order
  QTest::newRow("this year at the site") << 2 << 1 << false << site;
  QTest::newRow("September at the site, withdrawn left out") << 4 << 9 << false << QStringList{"Szeptemberi"};
  QTest::newRow("January at the site") << 4 << 1 << false << QStringList{"Januári"};
  QTest::newRow("June at the site: none") << 4 << 6 << false << QStringList{};
  QTest::newRow("September everywhere")
      << 3 << 9 << false << QStringList{"Kivont", "Szeptemberi", "Alkalmi szeptemberi"};
  QTest::newRow("September at contract partners") << 3 << 9 << true << QStringList{"Kivont", "Szeptemberi"};
  QTest::newRow("overdue: last December, not this January")
      << 5 << 1 << false << QStringList{"Tavaly decemberi"};
}

// Which machines each question finds: this year's dates, the month's, earlier years'; a scrapped
// machine never; a withdrawn one everywhere but the month at the site; a missing interval never.
void TestMachineQueries::modes() {
  QFETCH(int, mode);
  QFETCH(int, month);
  QFETCH(bool, contractOnly);
  QFETCH(QStringList, expected);
  DueSearch search = atSite(QueryMode(mode), month);
  search.contractOnly = contractOnly;
  QCOMPARE(found(search), expected);
}

// The chosen machines are listed whatever their dates; each row carries its partner and site.
void TestMachineQueries::chosenMachinesAndTheirRows() {
  DueSearch search = atSite(QueryMode::NextOfMachines);
  search.machines = {machines_.value("Tavaly decemberi"), machines_.value("Szeptemberi"),
                     machines_.value("Selejtezett")};
  const std::vector<DueRow> rows = equipment::searchDue(dm_->ZConnection, search);
  QCOMPARE(int(rows.size()), 2);  // the scrapped one is not in the lists
  QCOMPARE(rows[0].kod, 1);
  QCOMPARE(rows[0].gepneve, QString("Szeptemberi"));
  QCOMPARE(rows[0].idoszakos, QDate(2024, 9, 10));
  QVERIFY(!rows[0].szerkezeti.isValid());  // a technological machine has no structural inspection
  QCOMPARE(rows[0].pnev, QString("Szerződött Kft."));
  QCOMPARE(rows[0].tnev, QString("Üzem"));
  QCOMPARE(rows[0].ttelepules, QString("Szeged"));
  QCOMPARE(rows[1].kod, 2);
  QCOMPARE(rows[1].idoszakos, QDate(2023, 12, 5));
}

// The whole database is searched with one statement, for seven machines as for a thousand more.
void TestMachineQueries::oneStatementWhateverTheNumberOfMachines() {
  DueSearch search = atSite(QueryMode::DueInMonthAnywhere, 9);
  int examined = 0;
  qint64 before = dm_->ZConnection.roundTrips();
  found(search, &examined);
  QCOMPARE(dm_->ZConnection.roundTrips() - before, qint64(1));
  QCOMPARE(examined, 6);  // all but the scrapped one
  module_.sql(
      "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gepfocsoport, idobizt) "
      "select $1, $2, 'Tömeg ' || i, 'Technológiai gép', '12' from generate_series(1, 1000) i",
      {otherPartner_, otherSite_});
  before = dm_->ZConnection.roundTrips();
  const QStringList names = found(search, &examined);
  QCOMPARE(dm_->ZConnection.roundTrips() - before, qint64(1));
  QCOMPARE(examined, 1006);
  QCOMPARE(names.size(), 3);  // machines without protocols are due nowhere
  module_.sql("delete from gep_munkaeszkoz where nev like 'Tömeg %'");
}

QTEST_MAIN(TestMachineQueries)
#include "test_machine_queries.moc"
