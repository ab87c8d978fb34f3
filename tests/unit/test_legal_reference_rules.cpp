/*
 * Checks citationName, which builds a citation's listed name from its number, one blank and its
 * title, and cuts the result to kCitationNameLength characters.
 */
#include <QtTest>

#include "masterdata/LegalReferences.h"

using namespace masterdata;

// The name a citation is listed under: its number and title, cut to the column it is kept in.
class TestLegalReferenceRules : public QObject {
  Q_OBJECT

 private slots:
  void displayName_data();
  void displayName();
};

void TestLegalReferenceRules::displayName_data() {
  QTest::addColumn<QString>("number");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("name");
  QTest::newRow("number and title") << "MSZ EN 60204-1:2019"
                                    << "Gépek biztonsága"
                                    << "MSZ EN 60204-1:2019 Gépek biztonsága";
  // An empty title still gets the separating blank, so the name ends in a space.
  QTest::newRow("no title: the blank stays") << "MSZ 1"
                                             << ""
                                             << "MSZ 1 ";
  // "MSZ 2 " takes 6 of the 250 characters, so only 244 of the 300 title characters are kept.
  QTest::newRow("cut to 250") << "MSZ 2" << QString(300, QChar(u'é'))
                              << QStringLiteral("MSZ 2 ") + QString(244, QChar(u'é'));
}

void TestLegalReferenceRules::displayName() {
  QFETCH(QString, number);
  QFETCH(QString, title);
  QFETCH(QString, name);
  QCOMPARE(citationName(number, title), name);
  // Checks the bound against the constant itself, not only against the expected text.
  QVERIFY(citationName(number, title).size() <= kCitationNameLength);
}

QTEST_MAIN(TestLegalReferenceRules)
#include "test_legal_reference_rules.moc"
