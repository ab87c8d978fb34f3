/*
 * Checks the lifting-equipment classification rules of the appliances and the machines-and-trucks
 * schemes through free functions. operatingGroup reads a group from an operating-class and a
 * load-class position, both counted from 1, and intervalsOfGroup gives that group's structural,
 * main and safety intervals in months. The exact cells are checked row by row, and then properties
 * are checked across every cell of both tables. schemeTexts supplies the lists the drop-downs
 * show, which are compared with the widths of their storage columns. storedPosition,
 * classificationTexts and shownEntry turn stored column texts back into entries, while
 * classificationChoice and intervalWrites return ordered column writes that the tests flatten to
 * "column=value".
 */
#include <QSet>
#include <QtTest>

#include "equipment/LiftingClassification.h"
#include "support/ColumnWidths.h"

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
  // Operating position 1 (A0) with load position 4 (B4) gives group 2, with a structural interval
  // of 3 and a main interval of 24 months.
  QTest::newRow("A0/B4 -> 2") << A << 1 << 4 << 2 << 3 << 24;
  QTest::newRow("A0/B1 -> 1") << A << 1 << 1 << 1 << 4 << 36;
  // A6 is position 7, the last operating class, and it gives group 6 with the shortest intervals,
  // 1 and 6 months.
  QTest::newRow("A6/B1 -> 6") << A << 7 << 1 << 6 << 1 << 6;
  QTest::newRow("M5/T3 -> 5") << M << 5 << 3 << 5 << 3 << 9;
  QTest::newRow("M1/T1 -> 1") << M << 1 << 1 << 1 << 8 << 24;
  QTest::newRow("M3/T2 -> 3") << M << 3 << 2 << 3 << 6 << 18;
  // Position 0 means unset: the group is 0, and group 0 has no intervals.
  QTest::newRow("operating class unset") << A << 0 << 2 << 0 << -1 << -1;
  QTest::newRow("load class unset") << M << 2 << 0 << 0 << -1 << -1;
  // The appliances' operating list ends at position 7 (A6), so position 8 finds no cell.
  QTest::newRow("A7 does not exist") << A << 8 << 1 << 0 << -1 << -1;
  QTest::newRow("B5 does not exist") << A << 1 << 5 << 0 << -1 << -1;
  // The lifting machines' lists are shorter: A6 and B4 positions have no M or T class.
  QTest::newRow("M6 does not exist") << M << 6 << 1 << 0 << -1 << -1;
  QTest::newRow("T4 does not exist") << M << 1 << 4 << 0 << -1 << -1;
  // Negative positions give group 0, the same as unset ones.
  QTest::newRow("negative positions") << M << -1 << -1 << 0 << -1 << -1;
}

void TestLiftingClassification::groupAndIntervals() {
  QFETCH(LiftingScheme, scheme);
  QFETCH(int, operatingClass);
  QFETCH(int, loadClass);
  QFETCH(int, group);
  QFETCH(int, structural);
  QFETCH(int, main);

  // The intervals are then looked up for the expected group, so a wrong group fails here and not
  // in the interval comparisons.
  QCOMPARE(operatingGroup(scheme, operatingClass, loadClass), group);
  const auto intervals = intervalsOfGroup(scheme, group);
  // An empty optional is expected exactly where the row marks structural as -1.
  QCOMPARE(intervals.has_value(), structural != -1);
  if (!intervals) return;
  QCOMPARE(intervals->structural, structural);
  QCOMPARE(intervals->main, main);
  // The safety interval is 60 months whatever the group.
  QCOMPARE(intervals->safety, 60);
}

// Both group tables as the rule reads them: every cell a group of the scheme's list, a heavier
// operating class or load class never a lower group, every group reached and with its intervals,
// and a higher group inspected at least as often. The exact cells are checked by
// groupAndIntervals.
void TestLiftingClassification::everyCellOfBothTables() {
  for (const LiftingScheme scheme : {LiftingScheme::Appliances, LiftingScheme::MachinesAndTrucks}) {
    const SchemeTexts& t = schemeTexts(scheme);
    // The table's rows are the operating-class positions and its columns are the load-class
    // positions, both counted from 1.
    const int rows = int(t.operatingClasses.size()), columns = int(t.loadClasses.size());
    QSet<int> reached;
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= columns; ++column) {
        const QString cell = QString("%1 row %2 column %3").arg(t.title).arg(row).arg(column);
        const int group = operatingGroup(scheme, row, column);
        QVERIFY2(group >= 1 && group <= t.groups.size(), qPrintable(cell));
        reached.insert(group);
        // Comparing each cell with the one above it and the one to its left is enough, by
        // transitivity, to order the whole table.
        if (row > 1) QVERIFY2(group >= operatingGroup(scheme, row - 1, column), qPrintable(cell));
        if (column > 1) QVERIFY2(group >= operatingGroup(scheme, row, column - 1), qPrintable(cell));
      }
    // The set holds each distinct group once, so an equal size means every group of the list
    // appears in some cell.
    QCOMPARE(reached.size(), t.groups.size());
    for (int group = 1; group <= t.groups.size(); ++group) {
      const auto i = intervalsOfGroup(scheme, group);
      QVERIFY2(i, qPrintable(t.groups.at(group - 1)));
      // Each structural interval is positive and never longer than the main interval.
      QVERIFY(i->structural > 0 && i->structural <= i->main);
      QCOMPARE(i->safety, 60);
      if (group > 1) {
        const auto before = intervalsOfGroup(scheme, group - 1);
        // Each group is inspected at least as often as the one below it, in both series.
        QVERIFY(i->structural <= before->structural);
        QVERIFY(i->main <= before->main);
      }
    }
    // Group 0 and the position one past the group list have no intervals.
    QVERIFY(!intervalsOfGroup(scheme, 0));
    QVERIFY(!intervalsOfGroup(scheme, int(t.groups.size()) + 1));
  }
  // The message text is compared character for character.
  QCOMPARE(missingGroupMessage(), QStringLiteral("Az üzemi csoportszám nincsen megadva!"));
}

// The lists of both schemes as the register stores them: each list as long as the table it
// indexes, so every position a drop-down can store has a group; no text twice or empty in a
// list; every position fits the one-character column it is stored in, the groups are their
// own numbers, and a characteristic, stored as its text too, fits uzmjellstr.
void TestLiftingClassification::listsMatchTheirTables() {
  // The width must be positive, or the characteristic bound checked further down would prove
  // nothing.
  const int characteristicWidth = columnWidth("gep_munkaeszkoz.sql", "uzmjellstr");
  QVERIFY(characteristicWidth > 0);
  for (const LiftingScheme scheme : {LiftingScheme::Appliances, LiftingScheme::MachinesAndTrucks}) {
    const SchemeTexts& t = schemeTexts(scheme);
    // Operating times and operating classes are parallel lists, one choice per position; the same
    // holds for characteristics and load classes.
    QCOMPARE(t.operatingTimes.size(), t.operatingClasses.size());
    QCOMPARE(t.characteristics.size(), t.loadClasses.size());
    const std::pair<ClassificationList, QStringList> lists[] = {
        {ClassificationList::OperatingTime, t.operatingTimes},
        {ClassificationList::Characteristic, t.characteristics},
        {ClassificationList::OperatingClass, t.operatingClasses},
        {ClassificationList::LoadClass, t.loadClasses},
        {ClassificationList::Group, t.groups}};
    for (const auto& [list, texts] : lists) {
      const QString column = classificationColumn(list);
      QVERIFY2(!texts.isEmpty(), qPrintable(column));
      // The last position, written in decimal, must fit its column: 7 entries give "7", which is
      // one character.
      QVERIFY2(QString::number(texts.size()).size() <= columnWidth("gep_munkaeszkoz.sql", column),
               qPrintable(column));
      // removeDuplicates runs on a copy, because the texts are const, and returns how many entries
      // it removed.
      QCOMPARE(QStringList(texts).removeDuplicates(), 0);
      for (const QString& text : texts) QVERIFY2(!text.trimmed().isEmpty(), qPrintable(column));
    }
    // Group texts are "1", "2", and so on, so a stored group position equals the group number.
    for (int i = 0; i < t.groups.size(); ++i) QCOMPARE(t.groups.at(i), QString::number(i + 1));
    for (const QString& text : t.characteristics)
      QVERIFY2(text.size() <= characteristicWidth, qPrintable(text));
    for (const QString& caption : {t.title, t.operatingTimeCaption, t.characteristicCaption, t.groupCaption})
      QVERIFY(!caption.isEmpty());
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
  // The stored texts "1", "3" and "3" pick the first operating time and the third entries of the
  // operating-class and load-class lists.
  QTest::newRow("appliance") << A << "1"
                             << "3"
                             << "3"
                             << "0-800 óra"
                             << "A2"
                             << "B3";
  // Position 7 is the last operating time, and load position 4 is B4.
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
  // The truck lists stop before these positions, so every text comes back empty.
  QTest::newRow("past the lists") << M << "6"
                                  << "6"
                                  << "4"
                                  << ""
                                  << ""
                                  << "";
  // "x" is unreadable and "0" is unset, so both give nothing; " 2" is read as 2 despite its
  // padding, giving A1.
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

  // storedPosition turns each stored column text into a position before the texts are looked up.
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
  // The expected uzmjellstr values are taken from the lists themselves, at index position minus 1.
  const QString applianceB2 = schemeTexts(A).characteristics.at(1);
  const QString truckT3 = schemeTexts(M).characteristics.at(2);

  // With the stored load class 0, no group can be read, so uzmcsop is not written.
  QTest::newRow("operating time sets the class; no load class yet, no group")
      << A << L::OperatingTime << 3 << 0 << 0 << QStringList{"mukido=3", "mukfok=3"};
  QTest::newRow("operating time with a stored load class gives the group (A2/B3)")
      << A << L::OperatingTime << 3 << 1 << 3 << QStringList{"mukido=3", "mukfok=3", "uzmcsop=3"};
  // The chosen position 7 replaces the stored operating class 1, so the group is read for A6/B1.
  QTest::newRow("operating time replaces the stored operating class (A6/B1, not A0/B1)")
      << A << L::OperatingTime << 7 << 1 << 1 << QStringList{"mukido=7", "mukfok=7", "uzmcsop=6"};
  // The stored operating class 4 (A3) together with the new load position 2 (B2) gives group 3.
  QTest::newRow("characteristic keeps its text and sets the load class (A3/B2)")
      << A << L::Characteristic << 2 << 4 << 0
      << QStringList{"uzmjell=2", "uzmjellstr=" + applianceB2, "terfok=2", "uzmcsop=3"};
  QTest::newRow("truck characteristic, its own text and table (M4/T3)")
      << M << L::Characteristic << 3 << 4 << 1
      << QStringList{"uzmjell=3", "uzmjellstr=" + truckT3, "terfok=3", "uzmcsop=5"};
  // The truck load list has 3 entries, so position 4 has no text and no group, though uzmjell and
  // terfok are still written.
  QTest::newRow("characteristic past the truck list: no text, no group")
      << M << L::Characteristic << 4 << 2 << 1 << QStringList{"uzmjell=4", "uzmjellstr=", "terfok=4"};
  QTest::newRow("operating class alone, with the stored load class (M2/T2)")
      << M << L::OperatingClass << 2 << 5 << 2 << QStringList{"mukfok=2", "uzmcsop=2"};
  QTest::newRow("load class alone, with the stored operating class (A4/B4)")
      << A << L::LoadClass << 4 << 5 << 1 << QStringList{"terfok=4", "uzmcsop=6"};
  // The same positions, 4 and 3, give group 4 in the appliances' table but group 5 in the trucks'
  // table.
  QTest::newRow("A3/B3 read in the appliances' table (4, where M4/T3 gives 5)")
      << A << L::LoadClass << 3 << 4 << 1 << QStringList{"terfok=3", "uzmcsop=4"};
  // A group chosen by hand writes only uzmcsop; nothing follows from it.
  QTest::newRow("group chosen by hand: nothing follows")
      << A << L::Group << 5 << 3 << 3 << QStringList{"uzmcsop=5"};
  // The stored operating class 0 means no group is read, so the stored group is left unchanged.
  QTest::newRow("load class without an operating class keeps the stored group")
      << A << L::LoadClass << 2 << 0 << 1 << QStringList{"terfok=2"};
}

void TestLiftingClassification::choiceCascade() {
  QFETCH(LiftingScheme, scheme);
  QFETCH(ClassificationList, list);
  QFETCH(int, position);
  QFETCH(int, storedOperatingClass);
  QFETCH(int, storedLoadClass);

  // The writes keep the order classificationChoice returns, and QTEST compares the lists in that
  // order.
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
  // A stored position maps to entry position minus 1 only within 1 to count; "6" with 5 entries
  // gives -1.
  QTest::newRow("past the list") << "6" << 5 << -1;
  QTest::newRow("empty") << "" << 5 << -1;
  QTest::newRow("zero") << "0" << 5 << -1;
  QTest::newRow("unreadable") << "x" << 5 << -1;
  // Padding is ignored: " 2" is read as position 2, which is entry 1.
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
  // Group 4 of the trucks gives 4 and 12 months, written in the order structural, main, safety.
  for (const ColumnWrite& w : intervalWrites(*group4)) writes << w.column + "=" + w.value;
  QCOMPARE(writes, (QStringList{"idoszerk=4", "idofov=12", "idobizt=60"}));
  QCOMPARE(safetyIntervalMonths(), 60);
  // Checks that a group's safety interval matches the value a new machine starts with.
  QCOMPARE(intervalsOfGroup(LiftingScheme::Appliances, 1)->safety, safetyIntervalMonths());
}

QTEST_APPLESS_MAIN(TestLiftingClassification)
#include "test_lifting_classification.moc"
