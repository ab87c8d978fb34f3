#include <QTemporaryDir>
#include <QtTest>

#include "kit/data/Connection.h"
#include "kit/data/DbError.h"
#include "kit/sheet/Workbook.h"
#include "masterdata/EmployeeImport.h"
#include "masterdata/EmployeeRules.h"
#include "masterdata/EmployeeStore.h"
#include "support/TestDataModule.h"

using kit::sheet::WorkbookWriter;
using namespace masterdata;

Q_DECLARE_METATYPE(QList<QVariantList>)

// The rules of the employee register without its window: reading the import workbook into
// staged rows, copying staged rows into a site, copying an employee to another site, giving an
// employee a job, and the position of an employee in the paged list.
class TestEmployeeImport : public QObject {
  Q_OBJECT

  TestDataModule module_;
  kit::data::Connection* c_ = nullptr;
  QTemporaryDir folder_;
  const core::AuditStamp stamp_{"import", QDateTime(QDate(2026, 3, 2), QTime(9, 5, 1))};

  int count(const QString& sql) { return c_->exec(sql).value(0, 0).toInt(); }
  QString text(const QString& sql) { return c_->exec(sql).value(0, 0).toString(); }

  // A workbook of the import layout: the titles in row 1, then the rows given (a value a column
  // from A on; an invalid QVariant leaves the cell empty).
  QString workbook(const QString& name, const QList<QVariantList>& rows) {
    const QString path = folder_.filePath(name);
    WorkbookWriter writer(path);
    for (int column = 0; column < int(importColumns().size()); ++column)
      writer.write(0, column, importColumns()[column].title, WorkbookWriter::Style::Header);
    for (int row = 0; row < rows.size(); ++row)
      for (int column = 0; column < rows[row].size(); ++column)
        writer.write(row + 1, column, rows[row][column]);
    writer.save();
    return path;
  }
  static QVariantList employee(const QString& name, const QVariant& born = {}, const QVariant& taj = {}) {
    return {name,
            QVariant(),
            QStringLiteral("Minta Mária"),
            QStringLiteral("Szeged"),
            born,
            6720,
            "Szeged",
            "Fő u.",
            1,
            QVariant(),
            QVariant(),
            QVariant(),
            QVariant(),
            "(62)123-45-67",
            taj,
            "8123456789"};
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    c_ = &module_.dm->ZConnection;
    for (const char* script : {"dolgozo.sql", "dolgozo_feor.sql"}) module_.runDeliveredScript(script);
  }
  void init() { c_->execScript("delete from dolgozo_feor; delete from dolgozo"); }

  void readsTheRowsOfTheWorkbook();
  void stopsAtTheFirstRowWithoutAName_data();
  void stopsAtTheFirstRowWithoutAName();
  void badWorkbookStagesNothing_data();
  void badWorkbookStagesNothing();
  void templateHoldsTheTitles();
  void copiesStagedRowsInOneStatement();
  void copyOfStagedRowsIsAllOrNothing();
  void copyOfAnEmployee();
  void jobsAreOccupationsGivenOnce();
  void positionInTheList();
};

void TestEmployeeImport::readsTheRowsOfTheWorkbook() {
  QVariantList first = employee("  kiss-nagy éva ", QDate(1980, 5, 6), 12345678);
  first[1] = "nagy\névi";         // a line break in a name
  first[7] = QString(100, u'ú');  // longer than the street column
  first[8] = "12/A";              // longer than the house number column
  QVariantList second = employee("Tóth Ödön", "1975. 12. 01.", "123 456 789");
  second[15] = QVariant();
  const StagedWorkbook staged = readEmployeeWorkbook(workbook("rows.xlsx", {first, second}));
  QCOMPARE(staged.rows.size(), 2);
  QCOMPARE(staged.rowLeftUnread, 0);
  const StagedEmployee& a = staged.rows[0];
  QCOMPARE(a.number, 1);
  QCOMPARE(a.sheetRow, 2);
  QCOMPARE(a.nev, QString("Kiss-Nagy Éva"));  // as the name fields take a name
  QCOMPARE(a.szuletesinev, QString("Nagy Évi"));
  QCOMPARE(a.anyja, QString("Minta Mária"));
  QCOMPARE(a.szulHely, QString("Szeged"));
  QCOMPARE(a.szulIdo, QDate(1980, 5, 6));
  QCOMPARE(a.isz, QString("6720"));  // a number cell as its digits
  QCOMPARE(a.cim, QString(80, u'ú'));
  QCOMPARE(a.hsz, QString("12/"));
  QCOMPARE(a.epulet, QString());
  QCOMPARE(a.telefon, QString("(62)123-45-67"));
  QCOMPARE(a.taj, QString("012-345-678"));  // the leading zero the number lost
  QCOMPARE(a.adoszam, QString("8123456789"));
  const StagedEmployee& b = staged.rows[1];
  QCOMPARE(b.number, 2);
  QCOMPARE(b.szulIdo, QDate(1975, 12, 1));
  QCOMPARE(b.taj, QString("123-456-789"));
  QCOMPARE(b.adoszam, QString());
}

void TestEmployeeImport::stopsAtTheFirstRowWithoutAName_data() {
  QTest::addColumn<QList<QVariantList>>("rows");
  QTest::addColumn<int>("staged");
  QTest::addColumn<int>("leftUnread");
  const QVariantList blank = {QVariant()};
  const QVariantList blankName = {" ", "Valami"};
  QTest::newRow("A2 empty") << QList<QVariantList>{blank} << 0 << 0;
  QTest::newRow("nothing below") << QList<QVariantList>{employee("Kiss Éva"), employee("Nagy Ödön")} << 2
                                 << 0;
  QTest::newRow("a row without a name, rows below it")
      << QList<QVariantList>{employee("Kiss Éva"), blankName, employee("Nagy Ödön")} << 1 << 3;
  QTest::newRow("an empty row, a row below it")
      << QList<QVariantList>{employee("Kiss Éva"), blank, blank, employee("Nagy Ödön")} << 1 << 3;
}

// Reading stops at the first row whose name (column A) is empty; when anything is written below
// it, the row where reading stopped is told, so that no row is left out unnoticed.
void TestEmployeeImport::stopsAtTheFirstRowWithoutAName() {
  QFETCH(QList<QVariantList>, rows);
  QFETCH(int, staged);
  QFETCH(int, leftUnread);
  const StagedWorkbook result = readEmployeeWorkbook(workbook("stop.xlsx", rows));
  QCOMPARE(result.rows.size(), staged);
  QCOMPARE(result.rowLeftUnread, leftUnread);
}

void TestEmployeeImport::badWorkbookStagesNothing_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("message");
  QTest::newRow("birth date that is no date")
      << "date"
      << "A(z) E3 cellában (3. sor) a születési idő nem dátum: „1980.13.45.”.\n"
         "A munkafüzetből nem került át adat.";
  QTest::newRow("TAJ with letters")
      << "taj"
      << "A(z) O4 cellában (4. sor) a TAJ szám nem csak számjegyeket tartalmaz: "
         "„12A-456-789”.\nA munkafüzetből nem került át adat.";
  QTest::newRow("not a workbook") << "text"
                                  << "munkafüzet";
  QTest::newRow("missing file") << "missing"
                                << "nem található";
}

// A workbook with a bad cell, or a file that is no workbook, stages nothing and says why in
// Hungarian, naming the cell.
void TestEmployeeImport::badWorkbookStagesNothing() {
  QFETCH(QString, file);
  QFETCH(QString, message);
  QString path;
  if (file == "date") {
    path = workbook("date.xlsx", {employee("Kiss Éva", QDate(1980, 1, 1)),
                                  employee("Nagy Ödön", "1980.13.45."), employee("Tóth Ede")});
  } else if (file == "taj") {
    path = workbook("taj.xlsx",
                    {employee("Kiss Éva"), employee("Nagy Ödön"), employee("Tóth Ede", {}, "12A-456-789")});
  } else if (file == "text") {
    path = folder_.filePath("dolgozok.xlsx");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Név;Születési név\nKiss Éva;\n");
  } else {
    path = folder_.filePath("nincs.xlsx");
  }
  try {
    readEmployeeWorkbook(path);
    QFAIL("read without an error");
  } catch (const ImportError& e) {
    if (file == "date" || file == "taj")
      QCOMPARE(e.message(), message);
    else
      QVERIFY2(e.message().contains(message), qPrintable(e.message()));
  }
}

void TestEmployeeImport::templateHoldsTheTitles() {
  const QString path = folder_.filePath(importTemplateName());
  writeImportTemplate(path);
  const auto reader = kit::sheet::WorkbookReader::open(path);
  QCOMPARE(reader->columnCount(), 16);
  QCOMPARE(reader->text(0, 0), QString("Név"));
  QCOMPARE(reader->text(0, 4), QString("Születési idő"));
  QCOMPARE(reader->text(0, 14), QString("TAJ szám"));
  QCOMPARE(reader->text(0, 15), QString("Adóazonosító jel"));
  QCOMPARE(readEmployees(*reader).rows.size(), 0);
}

// The staged rows go in with one statement, whatever their number, in their order, stamped as
// new; the TAJ of a row without one stays empty; text with quotes, braces, commas and
// backslashes arrives as it was.
void TestEmployeeImport::copiesStagedRowsInOneStatement() {
  QList<StagedEmployee> rows;
  for (int i = 1; i <= 3; ++i) {
    StagedEmployee e;
    e.number = i;
    e.nev = QStringLiteral("Dolgozó %1").arg(i);
    e.szulIdo = i == 2 ? QDate() : QDate(1980, 1, i);
    e.taj = i == 3 ? QString() : QStringLiteral("123-456-78%1").arg(i);
    rows << e;
  }
  rows[0].cim = R"(O'Brien "utca", {1}\ NULL)";
  rows[1].telepules = "NULL";
  c_->resetRoundTrips();
  QCOMPARE(copyStagedEmployees(*c_, rows, 7, 8, stamp_), 3);
  const qint64 three = c_->roundTrips();
  QCOMPARE(three, 2);  // the insert with the transaction's BEGIN, and the COMMIT
  QCOMPARE(count("select count(*) from dolgozo where dolgozo_pkod = 7 and dolgozo_tkod = 8"), 3);
  QCOMPARE(text("select string_agg(nev, ',' order by dolgozo_kod) from dolgozo"),
           QString("Dolgozó 1,Dolgozó 2,Dolgozó 3"));
  QCOMPARE(text("select cim from dolgozo where nev = 'Dolgozó 1'"), QString(R"(O'Brien "utca", {1}\ NULL)"));
  QCOMPARE(text("select telepules from dolgozo where nev = 'Dolgozó 2'"), QString("NULL"));
  QCOMPARE(count("select count(*) from dolgozo where taj is null"), 1);
  QCOMPARE(count("select count(*) from dolgozo where datum_szuletes is null"), 1);
  QCOMPARE(text("select datum_szuletes from dolgozo where nev = 'Dolgozó 3'"), QString("1980-01-03"));
  QCOMPARE(
      count("select count(*) from dolgozo where c_userid = 'import' and c_date = '2026-03-02' and c_time = "
            "'9:05:01' and m_userid is null"),
      3);
  // A thousand rows cost the same.
  QList<StagedEmployee> many;
  for (int i = 0; i < 1000; ++i) many << rows[i % 3];
  c_->resetRoundTrips();
  QCOMPARE(copyStagedEmployees(*c_, many, 7, 8, stamp_), 1000);
  QCOMPARE(c_->roundTrips(), three);
}

void TestEmployeeImport::copyOfStagedRowsIsAllOrNothing() {
  c_->exec("alter table dolgozo add constraint dolgozo_tiltott check (nev <> 'Tiltott Név')");
  QList<StagedEmployee> rows(3);
  rows[0].nev = "Első";
  rows[1].nev = "Tiltott Név";
  rows[2].nev = "Harmadik";
  QVERIFY_THROWS_EXCEPTION(kit::data::DbError, copyStagedEmployees(*c_, rows, 7, 8, stamp_));
  c_->exec("alter table dolgozo drop constraint dolgozo_tiltott");
  QCOMPARE(count("select count(*) from dolgozo"), 0);
  QCOMPARE(c_->transactionDepth(), 0);
}

// A copy takes every column but the key, the place, the status, the dates of joining and
// leaving, the legal form of the relation and the audit stamps, which are its own; the jobs stay
// with the source, which is unchanged.
void TestEmployeeImport::copyOfAnEmployee() {
  c_->exec("alter table dolgozo add column megjegyzes_uj varchar(20)");  // a column added later is copied too
  const int source =
      c_->exec(
            "insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev, anyjaneve, taj, statusz, "
            "datum_belepdat, datum_kilepdat, foglaljell2017, allampolgar, testmag, masol, "
            "megjegyzes_uj, c_userid, c_date, c_time, m_userid, m_date, m_time) values (1, 2, "
            "'Kiss Éva', 'Minta Mária', '123-456-789', 'Munkában', '2020-01-01', '2024-01-01', "
            "'01 - Munkaviszony\t', '1 - Magyar állampolgár (belföldi)', '170', true, 'új', "
            "'régi', '2020-01-01', '8:00:00', 'régi', '2021-01-01', '9:00:00') returning "
            "dolgozo_kod")
          .value(0, 0)
          .toInt();
  c_->exec("insert into dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) values ($1, '2111', 'Fizikus')",
           {source});
  const QStringList columns = [&] {
    QStringList names;
    const kit::data::Result r = c_->exec("select * from dolgozo where false");
    for (int i = 0; i < r.columnCount(); ++i) names << r.column(i).name;
    return names;
  }();
  // The employee window reads the same columns from the catalogue when its list is not loaded.
  QCOMPARE(employeeTableColumns(*c_), columns);
  const QStringList copied = copiedEmployeeColumns(columns);
  for (const char* left : {"dolgozo_kod", "dolgozo_pkod", "dolgozo_tkod", "statusz", "datum_belepdat",
                           "datum_kilepdat", "foglaljell2017", "c_userid", "m_date"})
    QVERIFY2(!copied.contains(left), left);
  QVERIFY(copied.contains("megjegyzes_uj"));
  const int copy = copyEmployee(*c_, columns, source, 3, 4, stamp_);
  QVERIFY(copy != source);
  const kit::data::Result row = c_->exec("select * from dolgozo where dolgozo_kod = $1", {copy});
  const auto value = [&](const char* column) { return row.value(0, QLatin1String(column)); };
  QCOMPARE(value("dolgozo_pkod").toInt(), 3);
  QCOMPARE(value("dolgozo_tkod").toInt(), 4);
  for (const char* same : {"nev", "anyjaneve", "taj", "allampolgar", "testmag", "masol", "megjegyzes_uj"})
    QCOMPARE(value(same).toString(), text(QStringLiteral("select %1 from dolgozo where dolgozo_kod = %2")
                                              .arg(QLatin1String(same))
                                              .arg(source)));
  for (const char* empty :
       {"statusz", "datum_belepdat", "datum_kilepdat", "foglaljell2017", "m_userid", "m_date", "m_time"})
    QVERIFY2(value(empty).isNull(), empty);
  QCOMPARE(value("c_userid").toString(), QString("import"));
  QCOMPARE(value("c_date").toDate(), QDate(2026, 3, 2));
  QCOMPARE(count(QStringLiteral("select count(*) from dolgozo_feor where dolgozo_feor_dkod = %1").arg(copy)),
           0);
  QCOMPARE(text(QStringLiteral("select statusz || c_userid from dolgozo where dolgozo_kod = %1").arg(source)),
           QString("Munkábanrégi"));
  QVERIFY_THROWS_EXCEPTION(kit::data::DbError, copyEmployee(*c_, columns, 999999, 3, 4, stamp_));
  c_->exec("alter table dolgozo drop column megjegyzes_uj");
}

void TestEmployeeImport::jobsAreOccupationsGivenOnce() {
  const int e =
      c_->exec("insert into dolgozo (nev) values ('Kiss Éva') returning dolgozo_kod").value(0, 0).toInt();
  QCOMPARE(addJob(*c_, e, "2111", "Fizikus", stamp_), JobAdded::Added);
  QCOMPARE(addJob(*c_, e, " 2111 ", "Fizikus", stamp_), JobAdded::AlreadyThere);
  QCOMPARE(addJob(*c_, e, "211", "Fizikusok", stamp_), JobAdded::NotAnOccupation);
  QCOMPARE(addJob(*c_, e, "21111", "?", stamp_), JobAdded::NotAnOccupation);
  QCOMPARE(addJob(*c_, e, "x111", "Kis x", stamp_), JobAdded::Added);
  QCOMPARE(addJob(*c_, e, "X111", "Nagy X", stamp_), JobAdded::AlreadyThere);  // in any letter case
  QCOMPARE(count("select count(*) from dolgozo_feor"), 2);
  QCOMPARE(text("select beosztas || '/' || c_userid from dolgozo_feor where feor = '2111'"),
           QString("Fizikus/import"));
  QVERIFY(isOccupationCode("1234"));
  QVERIFY(!isOccupationCode("123"));
}

// The position the paged list is opened at for an employee is its place in the list's order,
// names in duplicate and rows without a name included.
void TestEmployeeImport::positionInTheList() {
  c_->exec(
      "insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev) select 1, 2, (array['Bán', 'Ács', NULL, 'Bán', "
      "'Zoltán', 'Éva', 'Ács'])[i] from generate_series(1, 7) i");
  c_->exec("insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev) values (1, 3, 'Ács'), (5, 2, 'Ács')");
  const kit::data::Result list = c_->exec(
      "select dolgozo_kod, nev from dolgozo where dolgozo_pkod = 1 and dolgozo_tkod = 2 order by nev, "
      "dolgozo_kod");
  QCOMPARE(list.rowCount(), 7);
  for (int row = 0; row < list.rowCount(); ++row)
    QCOMPARE(employeesBefore(*c_, 1, 2, list.value(row, 1), list.value(row, 0)), row);
}

QTEST_MAIN(TestEmployeeImport)
#include "test_employee_import.moc"
