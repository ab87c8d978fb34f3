#include <QtTest>

#include "kit/sys/Clock.h"
#include "session/DocumentContext.h"
#include "support/TestDataModule.h"

// What printed documents are headed with, read with one statement when printing starts.
class TestDocumentContext : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;
  QVariant partner_, site_, otherSite_;

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script : {"tulajdonos.sql", "partner.sql", "telephely.sql"})
      module_.runDeliveredScript(QLatin1String(script));
    dm_->readCatalogue();
    partner_ = module_
                   .sql(
                       "insert into partner (nev, isz, telepules) values ('Kovács Kft.', '6720', 'Szeged') "
                       "returning partner_kod")
                   .value(0, QStringLiteral("partner_kod"));
    site_ = module_
                .sql(
                    "insert into telephely (telephely_pkod, nev, cim, orvos_nev) "
                    "values ($1, 'Üzem', 'Fő utca 1.', 'Dr. Szabó Éva') returning telephely_kod",
                    {partner_})
                .value(0, QStringLiteral("telephely_kod"));
  }
  void cleanupTestCase() { kit::sys::Clock::setFixed(std::nullopt); }

  // The rows come by their column names, whichever rows are asked for, in one round trip.
  void rowsOfThePartnerAndTheSite_data() {
    QTest::addColumn<bool>("withPartner");
    QTest::addColumn<bool>("withSite");
    QTest::addColumn<QString>("partnerName");
    QTest::addColumn<QString>("siteDoctor");
    QTest::newRow("both") << true << true << "Kovács Kft."
                          << "Dr. Szabó Éva";
    QTest::newRow("partner only") << true << false << "Kovács Kft."
                                  << "";
    QTest::newRow("neither") << false << false << ""
                             << "";
  }
  void rowsOfThePartnerAndTheSite() {
    QFETCH(bool, withPartner);
    QFETCH(bool, withSite);
    QFETCH(QString, partnerName);
    QFETCH(QString, siteDoctor);
    const int before = dm_->ZConnection.roundTrips();
    const session::DocumentContext context = session::readDocumentContext(
        *dm_, withPartner ? partner_ : QVariant(), withSite ? site_ : QVariant());
    QCOMPARE(dm_->ZConnection.roundTrips() - before, 1);
    QCOMPARE(context.partnerText("nev"), partnerName);
    QCOMPARE(context.siteText("orvos_nev"), siteDoctor);
    if (withSite) QCOMPARE(context.siteText("cim"), QString("Fő utca 1."));
  }

  // A site deleted meanwhile prints an empty header instead of failing the document.
  void siteGoneGivesAnEmptyRow() {
    const QVariant gone = module_
                              .sql(
                                  "insert into telephely (telephely_pkod, nev) values ($1, 'Raktár') "
                                  "returning telephely_kod",
                                  {partner_})
                              .value(0, QStringLiteral("telephely_kod"));
    module_.sql("delete from telephely where telephely_kod = $1", {gone});
    const session::DocumentContext context = session::readDocumentContext(*dm_, partner_, gone);
    QVERIFY(context.site.isEmpty());
    QCOMPARE(context.partnerText("nev"), QString("Kovács Kft."));
  }

  // The owner is read as saved, also after the shared owner query was read before the save
  // (another window, or the owner window of the first login, saved it since).
  void ownerAsSaved() {
    module_.sql("delete from tulajdonos");
    dm_->ZQueryTulajdonos().close();
    dm_->ZQueryTulajdonos().open();  // read while there is no owner yet
    module_.sql(
        "insert into tulajdonos (nev, isz, telepules, cim, telefon, adoszam) "
        "values ('Védelem Bt.', '1011', 'Budapest', 'Fő utca 2.', '+36 1 555 0100', '12345678-2-41')");
    const session::DocumentContext context = session::readDocumentContext(*dm_, partner_, site_);
    QCOMPARE(session::ownerLine(context.owner),
             QString("Védelem Bt.,  Cím: 1011, Budapest, Fő utca 2.,  Tel.: +36 1 555 0100"));
    QCOMPARE(context.owner.adoszam, QString("12345678-2-41"));
  }

  // Who prints and when, and the print switches of the settings.
  void stampAndSwitches() {
    kit::sys::Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 1)));
    dm_->currentUser = QStringLiteral("kovacs");
    dm_->settings.adoszam = true;
    dm_->settings.logo = false;
    dm_->settings.mh = true;
    const session::DocumentContext context = session::readDocumentContext(*dm_, partner_, site_);
    QCOMPARE(context.stamp.user, QString("kovacs"));
    QCOMPARE(context.stamp.time(), QString("9:05:01"));
    QVERIFY(context.switches.taxNumber);
    QVERIFY(!context.switches.logo);
    QVERIFY(context.switches.military);
  }
};

QTEST_GUILESS_MAIN(TestDocumentContext)
#include "test_document_context.moc"
