/*
 * Table-driven checks of birthDateOfCell and tajOfCell. Each takes one workbook cell as a QVariant
 * and reports through a bool pointer whether the cell could be read. Each _data slot lists a cell,
 * the expected flag and the expected value, and the matching slot compares both.
 */
#include <QtTest>

#include "masterdata/EmployeeImport.h"

using namespace masterdata;

// The cells of an employee workbook read into the staged rows: the birth date and the TAJ number
// as the consultant's workbooks hold them.
class TestEmployeeImportCells : public QObject {
  Q_OBJECT

 private slots:
  void birthDateCells_data();
  void birthDateCells();
  void tajCells_data();
  void tajCells();
};

void TestEmployeeImportCells::birthDateCells_data() {
  QTest::addColumn<QVariant>("cell");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QDate>("date");
  // Date and date-time cells are taken as they are. The time of day is dropped.
  QTest::newRow("date cell") << QVariant(QDate(1980, 5, 6)) << true << QDate(1980, 5, 6);
  QTest::newRow("date and time cell")
      << QVariant(QDateTime(QDate(1980, 5, 6), QTime(0, 0))) << true << QDate(1980, 5, 6);
  // An empty or blank cell counts as read and gives a null date, so a missing birth date is not an
  // error.
  QTest::newRow("empty") << QVariant() << true << QDate();
  QTest::newRow("blank text") << QVariant(" ") << true << QDate();
  // Text is accepted as year.month.day, with or without blanks after the dots, or in ISO form.
  // Day-first text and impossible days such as 30 February fail.
  QTest::newRow("the date format") << QVariant("1980.05.06.") << true << QDate(1980, 5, 6);
  QTest::newRow("with blanks") << QVariant("1980. 5. 6.") << true << QDate(1980, 5, 6);
  QTest::newRow("ISO") << QVariant("1980-05-06") << true << QDate(1980, 5, 6);
  QTest::newRow("day first") << QVariant("06.05.1980") << false << QDate();
  QTest::newRow("no such day") << QVariant("1980.02.30.") << false << QDate();
  QTest::newRow("words") << QVariant("tavaly") << false << QDate();
  // A bare number is rejected rather than read as a spreadsheet day count, and so is a time of
  // day.
  QTest::newRow("a number") << QVariant(29347.0) << false << QDate();
  QTest::newRow("a time of day") << QVariant(QTime(10, 0)) << false << QDate();
}

void TestEmployeeImportCells::birthDateCells() {
  QFETCH(QVariant, cell);
  QFETCH(bool, ok);
  QFETCH(QDate, date);
  // The flag starts false, so a true result can only come from the call itself.
  bool read = false;
  QCOMPARE(birthDateOfCell(cell, &read), date);
  QCOMPARE(read, ok);
}

void TestEmployeeImportCells::tajCells_data() {
  QTest::addColumn<QVariant>("cell");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QString>("taj");
  QTest::newRow("as the mask writes it") << QVariant("123-456-789") << true << "123-456-789";
  // Nine digits, with or without blanks, are regrouped as three groups of three joined by hyphens.
  QTest::newRow("digits") << QVariant("123456789") << true << "123-456-789";
  QTest::newRow("blanks") << QVariant(" 123 456 789 ") << true << "123-456-789";
  // A numeric cell loses its leading zero, so 12345678 has eight digits. It is padded to nine and
  // becomes "012-345-678".
  QTest::newRow("a number without its leading zero") << QVariant(12345678.0) << true << "012-345-678";
  QTest::newRow("empty") << QVariant() << true << "";
  // Too few digits is not an error: the text is kept as written and counted as read.
  QTest::newRow("too few digits, kept") << QVariant("123 45") << true << "123 45";
  // A letter or a fractional number fails and gives an empty string.
  QTest::newRow("a letter") << QVariant("12A-456-789") << false << "";
  QTest::newRow("a decimal number") << QVariant(1234.5) << false << "";
}

void TestEmployeeImportCells::tajCells() {
  QFETCH(QVariant, cell);
  QFETCH(bool, ok);
  QFETCH(QString, taj);
  bool read = false;
  QCOMPARE(tajOfCell(cell, &read), taj);
  QCOMPARE(read, ok);
}

QTEST_MAIN(TestEmployeeImportCells)
#include "test_employee_import_cells.moc"
