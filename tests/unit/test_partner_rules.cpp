/*
 * Checks `masterdata::dueCheckResult`, which turns a partner's sites and a reference date into one
 * text. The data rows show the rules: a date next month gives "K: " with the date, and a date this
 * month or earlier gives "E: ", which wins over "K: ". A site with no name or no evaluation gives
 * "Nincsen", and a missing next date gives "-". Later dates and an empty list give an empty text.
 */
#include <QtTest>

#include "masterdata/PartnerRules.h"

using masterdata::SiteDue;

// The partner's risk-evaluation due check, as printed in the partner list's "Kockázat" column.
class TestPartnerRules : public QObject {
  Q_OBJECT

 private slots:
  void dueCheckResults_data();
  void dueCheckResults();
};

void TestPartnerRules::dueCheckResults_data() {
  QTest::addColumn<QList<SiteDue>>("sites");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<QString>("result");
  // Mid-June is the reference date, so May is overdue, July is next month and September is later.
  const QDate june(2026, 6, 15);
  const SiteDue nextMonth{false, "Központ", true, QDate(2026, 7, 10)};
  const SiteDue lastMonth{false, "Raktár", true, QDate(2026, 5, 2)};
  QTest::newRow("due next month") << QList{nextMonth} << june << "K: 2026. 07. 10.";
  QTest::newRow("due last month") << QList{lastMonth} << june << "E: 2026. 05. 02.";
  // A date still ahead within the current month already counts as "E", not "K".
  QTest::newRow("due this month") << QList{SiteDue{false, "A", true, QDate(2026, 6, 30)}} << june
                                  << "E: 2026. 06. 30.";
  QTest::newRow("later") << QList{SiteDue{false, "A", true, QDate(2026, 9, 1)}} << june << "";
  QTest::newRow("overdue wins over next month") << QList{nextMonth, lastMonth} << june << "E: 2026. 05. 02.";
  // A site with its first flag set is skipped, so the result comes from the other site alone.
  QTest::newRow("check switched off")
      << QList{nextMonth, SiteDue{true, "Ki", false, {}}} << june << "K: 2026. 07. 10.";
  QTest::newRow("no evaluation") << QList{SiteDue{false, "A", false, {}}} << june << "Nincsen";
  QTest::newRow("no site name") << QList{SiteDue{false, "", true, QDate(2026, 7, 1)}} << june << "Nincsen";
  QTest::newRow("no next date") << QList{SiteDue{false, "A", true, {}}} << june << "-";
  // The month after December is January of the following year, so January 2027 is next month for
  // December 2026.
  QTest::newRow("December to January")
      << QList{SiteDue{false, "A", true, QDate(2027, 1, 20)}} << QDate(2026, 12, 11) << "K: 2027. 01. 20.";
  QTest::newRow("no sites") << QList<SiteDue>{} << june << "";
}

void TestPartnerRules::dueCheckResults() {
  QFETCH(QList<SiteDue>, sites);
  QFETCH(QDate, today);
  QFETCH(QString, result);
  QCOMPARE(masterdata::dueCheckResult(sites, today), result);
}

QTEST_APPLESS_MAIN(TestPartnerRules)
#include "test_partner_rules.moc"
