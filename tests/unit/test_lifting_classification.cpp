#include <QtTest>

#include "equipment/LiftingClassification.h"

using namespace equipment;

Q_DECLARE_METATYPE(equipment::LiftingScheme)
Q_DECLARE_METATYPE(equipment::ClassificationList)

// The lifting-equipment classification: operating groups from the two schemes' tables, the
// intervals of a group, and the texts of the lists and of the data sheet.
class TestLiftingClassification : public QObject {
  Q_OBJECT

 private slots:
  void groupAndIntervals_data();
  void groupAndIntervals();
  void everyCellOfBothTables();
  void listsMatchTheirTables();
  void dataSheetTexts_data();
  void dataSheetTexts();
  void choiceCascade_data();
  void choiceCascade();
  void storedPositionShown_data();
  void storedPositionShown();
  void intervalsWritten();
};

void TestLiftingClassification::groupAndIntervals_data() {
  QTest::addColumn<LiftingScheme>("scheme");
  QTest::addColumn<int>("operatingClass");
  QTest::addColumn<int>("loadClass");
  QTest::addColumn<int>("group");
  QTest::addColumn<int>("structural");  // -1: no intervals for the group
  QTest::addColumn<int>("main");

  const auto A = LiftingScheme::Appliances;
  const auto M = LiftingScheme::MachinesAndTrucks;
  // Positions from 1: A2 is 3, B3 is 3; M5 is 5, T3 is 3.
  QTest::newRow("A2/B3 -> 3") << A << 3 << 3 << 3 << 2 << 12;
  QTest::newRow("A0/B4 -> 2") << A << 1 << 4 << 2 << 3 << 24;
  QTest::newRow("A0/B1 -> 1") << A << 1 << 1 << 1 << 4 << 36;
  QTest::newRow("A6/B1 -> 6") << A << 7 << 1 << 6 << 1 << 6;
  QTest::newRow("M5/T3 -> 5") << M << 5 << 3 << 5 << 3 << 9;
  QTest::newRow("M1/T1 -> 1") << M << 1 << 1 << 1 << 8 << 24;
  QTest::newRow("M3/T2 -> 3") << M << 3 << 2 << 3 << 6 << 18;
  QTest::newRow("operating class unset") << A << 0 << 2 << 0 << -1 << -1;
  QTest::newRow("load class unset") << M << 2 << 0 << 0 << -1 << -1;
  QTest::newRow("A7 does not exist") << A << 8 << 1 << 0 << -1 << -1;
  QTest::newRow("B5 does not exist") << A << 1 << 5 << 0 << -1 << -1;
  // The lifting machines' lists are shorter: A6 and B4 positions have no M or T class.
  QTest::newRow("M6 does not exist") << M << 6 << 1 << 0 << -1 << -1;
  QTest::newRow("T4 does not exist") << M << 1 << 4 << 0 << -1 << -1;
  QTest::newRow("negative positions") << M << -1 << -1 << 0 << -1 << -1;
}

void TestLiftingClassification::groupAndIntervals() {
  QFETCH(LiftingScheme, scheme);
  QFETCH(int, operatingClass);
  QFETCH(int, loadClass);
  QFETCH(int, group);
  QFETCH(int, structural);
  QFETCH(int, main);

  QCOMPARE(operatingGroup(scheme, operatingClass, loadClass), group);
  const auto intervals = intervalsOfGroup(scheme, group);
  QCOMPARE(intervals.has_value(), structural != -1);
  if (!intervals) return;
  QCOMPARE(intervals->structural, structural);
  QCOMPARE(intervals->main, main);
  QCOMPARE(intervals->safety, 60);
}

// A literal copy of the tables the register's classification page uses.
void TestLiftingClassification::everyCellOfBothTables() {
  const int appliances[7][4] = {{1, 1, 1, 2}, {1, 1, 2, 3}, {1, 2, 3, 4}, {2, 3, 4, 5},
                                {3, 4, 5, 6}, {4, 5, 6, 6}, {6, 6, 6, 6}};
  const int machines[5][3] = {{1, 1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 5}};
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 4; ++column)
      QCOMPARE(operatingGroup(LiftingScheme::Appliances, row + 1, column + 1), appliances[row][column]);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 3; ++column)
      QCOMPARE(operatingGroup(LiftingScheme::MachinesAndTrucks, row + 1, column + 1), machines[row][column]);

  const int applianceMonths[6][2] = {{4, 36}, {3, 24}, {2, 12}, {2, 12}, {1, 6}, {1, 6}};
  const int machineMonths[5][2] = {{8, 24}, {7, 21}, {6, 18}, {4, 12}, {3, 9}};
  for (int group = 1; group <= 6; ++group) {
    const auto i = intervalsOfGroup(LiftingScheme::Appliances, group);
    QVERIFY(i);
    QCOMPARE(i->structural, applianceMonths[group - 1][0]);
    QCOMPARE(i->main, applianceMonths[group - 1][1]);
    QCOMPARE(i->safety, 60);
  }
  for (int group = 1; group <= 5; ++group) {
    const auto i = intervalsOfGroup(LiftingScheme::MachinesAndTrucks, group);
    QVERIFY(i);
    QCOMPARE(i->structural, machineMonths[group - 1][0]);
    QCOMPARE(i->main, machineMonths[group - 1][1]);
    QCOMPARE(i->safety, 60);
  }
  QVERIFY(!intervalsOfGroup(LiftingScheme::Appliances, 0));
  QVERIFY(!intervalsOfGroup(LiftingScheme::Appliances, 7));
  QVERIFY(!intervalsOfGroup(LiftingScheme::MachinesAndTrucks, 6));
  QCOMPARE(missingGroupMessage(), QStringLiteral("Az üzemi csoportszám nincsen megadva!"));
}

// Each list is as long as the table it indexes, so every position a drop-down can store has a
// group, and the texts are the ones the page shows.
void TestLiftingClassification::listsMatchTheirTables() {
  const SchemeTexts& a = schemeTexts(LiftingScheme::Appliances);
  QCOMPARE(a.title, QStringLiteral("Emelőberendezések"));
  QCOMPARE(a.operatingTimeCaption, QStringLiteral("Összes működési idő (óra):"));
  QCOMPARE(a.operatingTimes, (QStringList{"0-800", "800-1600", "1600-3200", "3200-6300", "6300-12500",
                                          "12500-25000", "25000-50000"}));
  QCOMPARE(a.operatingClasses, (QStringList{"A0", "A1", "A2", "A3", "A4", "A5", "A6"}));
  QCOMPARE(a.loadClasses, (QStringList{"B1", "B2", "B3", "B4"}));
  QCOMPARE(a.characteristics.size(), 4);
  QCOMPARE(a.characteristics.at(1),
           QStringLiteral("Közepes és névleges terhelésekkel folyó üzemelés(0,125 < Kt <= 0,25)"));
  QCOMPARE(a.groupCaption, QStringLiteral("Üzemi csoportszám (1-6):"));
  QCOMPARE(a.groups, (QStringList{"1", "2", "3", "4", "5", "6"}));

  const SchemeTexts& m = schemeTexts(LiftingScheme::MachinesAndTrucks);
  QCOMPARE(m.title, QStringLiteral("Emelőgép, Targonca..."));
  QCOMPARE(m.operatingTimeCaption, QStringLiteral("Napi átlagos működési idő (óra):"));
  QCOMPARE(m.operatingTimes, (QStringList{"0-2", "2-6", "6-9", "9-12", "12-24"}));
  QCOMPARE(m.operatingClasses, (QStringList{"M1", "M2", "M3", "M4", "M5"}));
  QCOMPARE(m.loadClasses, (QStringList{"T1", "T2", "T3"}));
  QCOMPARE(m.characteristics.size(), 3);
  QCOMPARE(m.characteristics.at(1), QStringLiteral("Fôleg a névleges vagy a névlegeshez közeli terheléssel "
                                                   "való üzemeltetés (0.6 < Kt <= 0.8)"));
  QCOMPARE(m.groupCaption, QStringLiteral("Üzemi csoportszám (1-5):"));
  QCOMPARE(m.groups, (QStringList{"1", "2", "3", "4", "5"}));

  for (const LiftingScheme scheme : {LiftingScheme::Appliances, LiftingScheme::MachinesAndTrucks}) {
    const SchemeTexts& t = schemeTexts(scheme);
    // An operating time sets the operating class at the same position, a characteristic the
    // load class.
    QCOMPARE(t.operatingTimes.size(), t.operatingClasses.size());
    QCOMPARE(t.characteristics.size(), t.loadClasses.size());
    for (int row = 1; row <= t.operatingClasses.size(); ++row)
      for (int column = 1; column <= t.loadClasses.size(); ++column) {
        const int group = operatingGroup(scheme, row, column);
        QVERIFY(group >= 1 && group <= t.groups.size());
        QVERIFY(intervalsOfGroup(scheme, group));
      }
  }
}

void TestLiftingClassification::dataSheetTexts_data() {
  QTest::addColumn<LiftingScheme>("scheme");
  QTest::addColumn<QString>("mukido");
  QTest::addColumn<QString>("mukfok");
  QTest::addColumn<QString>("terfok");
  QTest::addColumn<QString>("time");
  QTest::addColumn<QString>("operating");
  QTest::addColumn<QString>("load");

  const auto A = LiftingScheme::Appliances;
  const auto M = LiftingScheme::MachinesAndTrucks;
  QTest::newRow("appliance") << A << "1"
                             << "3"
                             << "3"
                             << "0-800 óra"
                             << "A2"
                             << "B3";
  QTest::newRow("appliance, last entries") << A << "7"
                                           << "7"
                                           << "4"
                                           << "25000-50000 óra"
                                           << "A6"
                                           << "B4";
  QTest::newRow("lift truck") << M << "5"
                              << "5"
                              << "3"
                              << "12-24"
                              << "M5"
                              << "T3";
  QTest::newRow("unset") << A << ""
                         << ""
                         << ""
                         << ""
                         << ""
                         << "";
  QTest::newRow("past the lists") << M << "6"
                                  << "6"
                                  << "4"
                                  << ""
                                  << ""
                                  << "";
  QTest::newRow("unreadable") << A << "x"
                              << " 2"
                              << "0"
                              << ""
                              << "A1"
                              << "";
}

void TestLiftingClassification::dataSheetTexts() {
  QFETCH(LiftingScheme, scheme);
  QFETCH(QString, mukido);
  QFETCH(QString, mukfok);
  QFETCH(QString, terfok);

  const ClassificationTexts texts =
      classificationTexts(scheme, storedPosition(mukido), storedPosition(mukfok), storedPosition(terfok));
  QTEST(texts.operatingTime, "time");
  QTEST(texts.operatingClass, "operating");
  QTEST(texts.loadClass, "load");
}

// What a choice in a drop-down writes: the choice, what follows from it at the same position, and
// the operating group of the classes as they stand after it. Writes are "column=value".
void TestLiftingClassification::choiceCascade_data() {
  QTest::addColumn<LiftingScheme>("scheme");
  QTest::addColumn<ClassificationList>("list");
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("storedOperatingClass");
  QTest::addColumn<int>("storedLoadClass");
  QTest::addColumn<QStringList>("writes");

  const auto A = LiftingScheme::Appliances;
  const auto M = LiftingScheme::MachinesAndTrucks;
  using L = ClassificationList;
  const QString applianceB2 = schemeTexts(A).characteristics.at(1);
  const QString truckT3 = schemeTexts(M).characteristics.at(2);

  QTest::newRow("operating time sets the class; no load class yet, no group")
      << A << L::OperatingTime << 3 << 0 << 0 << QStringList{"mukido=3", "mukfok=3"};
  QTest::newRow("operating time with a stored load class gives the group (A2/B3)")
      << A << L::OperatingTime << 3 << 1 << 3 << QStringList{"mukido=3", "mukfok=3", "uzmcsop=3"};
  QTest::newRow("operating time replaces the stored operating class (A6/B1, not A0/B1)")
      << A << L::OperatingTime << 7 << 1 << 1 << QStringList{"mukido=7", "mukfok=7", "uzmcsop=6"};
  QTest::newRow("characteristic keeps its text and sets the load class (A3/B2)")
      << A << L::Characteristic << 2 << 4 << 0
      << QStringList{"uzmjell=2", "uzmjellstr=" + applianceB2, "terfok=2", "uzmcsop=3"};
  QTest::newRow("truck characteristic, its own text and table (M4/T3)")
      << M << L::Characteristic << 3 << 4 << 1
      << QStringList{"uzmjell=3", "uzmjellstr=" + truckT3, "terfok=3", "uzmcsop=5"};
  QTest::newRow("characteristic past the truck list: no text, no group")
      << M << L::Characteristic << 4 << 2 << 1 << QStringList{"uzmjell=4", "uzmjellstr=", "terfok=4"};
  QTest::newRow("operating class alone, with the stored load class (M2/T2)")
      << M << L::OperatingClass << 2 << 5 << 2 << QStringList{"mukfok=2", "uzmcsop=2"};
  QTest::newRow("load class alone, with the stored operating class (A4/B4)")
      << A << L::LoadClass << 4 << 5 << 1 << QStringList{"terfok=4", "uzmcsop=6"};
  QTest::newRow("A3/B3 read in the appliances' table (4, where M4/T3 gives 5)")
      << A << L::LoadClass << 3 << 4 << 1 << QStringList{"terfok=3", "uzmcsop=4"};
  QTest::newRow("group chosen by hand: nothing follows")
      << A << L::Group << 5 << 3 << 3 << QStringList{"uzmcsop=5"};
  QTest::newRow("load class without an operating class keeps the stored group")
      << A << L::LoadClass << 2 << 0 << 1 << QStringList{"terfok=2"};
}

void TestLiftingClassification::choiceCascade() {
  QFETCH(LiftingScheme, scheme);
  QFETCH(ClassificationList, list);
  QFETCH(int, position);
  QFETCH(int, storedOperatingClass);
  QFETCH(int, storedLoadClass);

  QStringList writes;
  for (const ColumnWrite& w :
       classificationChoice(scheme, list, position, storedOperatingClass, storedLoadClass))
    writes << w.column + "=" + w.value;
  QTEST(writes, "writes");
}

// A drop-down shows the entry of a stored position; nothing for what its list does not hold.
void TestLiftingClassification::storedPositionShown_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("entry");
  QTest::newRow("first") << "1" << 7 << 0;
  QTest::newRow("last") << "7" << 7 << 6;
  QTest::newRow("past the list") << "6" << 5 << -1;
  QTest::newRow("empty") << "" << 5 << -1;
  QTest::newRow("zero") << "0" << 5 << -1;
  QTest::newRow("unreadable") << "x" << 5 << -1;
  QTest::newRow("padded") << " 2" << 5 << 1;
}

void TestLiftingClassification::storedPositionShown() {
  QFETCH(QString, stored);
  QFETCH(int, count);
  QTEST(shownEntry(stored, count), "entry");
}

// "Számítás" writes the three intervals into their columns; a new machine starts with the safety
// interval every group has.
void TestLiftingClassification::intervalsWritten() {
  const auto group4 = intervalsOfGroup(LiftingScheme::MachinesAndTrucks, 4);
  QVERIFY(group4);
  QStringList writes;
  for (const ColumnWrite& w : intervalWrites(*group4)) writes << w.column + "=" + w.value;
  QCOMPARE(writes, (QStringList{"idoszerk=4", "idofov=12", "idobizt=60"}));
  QCOMPARE(safetyIntervalMonths(), 60);
  QCOMPARE(intervalsOfGroup(LiftingScheme::Appliances, 1)->safety, safetyIntervalMonths());
}

QTEST_APPLESS_MAIN(TestLiftingClassification)
#include "test_lifting_classification.moc"
