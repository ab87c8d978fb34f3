// The employee import over 10 000 rows, directly and over a slow link (the latency proxy, 25 ms
// each way): reading the workbook (written here with the program's writer) into staged rows, and
// copying all of them into a site in one transaction; rows per second and round trips, against a
// bare COPY of the same rows into the same table as the baseline.
#include <libpq-fe.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "kit/data/Connection.h"
#include "kit/data/DbError.h"
#include "kit/sheet/Workbook.h"
#include "masterdata/EmployeeImport.h"

using kit::data::Connection;
using kit::data::ConnectionParams;
using masterdata::StagedEmployee;

namespace {

// Both the workbook writer and the checks on read and inserted rows rely on this count.
constexpr int kRows = 10000;

// A workbook of the import layout with kRows employees.
void writeWorkbook(const QString& path) {
  // Titles go to row 0 and employees to rows 1 to kRows, so the reader is expected to yield
  // exactly kRows rows.
  kit::sheet::WorkbookWriter writer(path);
  const auto& columns = masterdata::importColumns();
  for (int column = 0; column < int(columns.size()); ++column)
    writer.write(0, column, columns[column].title, kit::sheet::WorkbookWriter::Style::Header);
  for (int i = 1; i <= kRows; ++i) {
    // Sixteen values written by column index, so their order has to follow importColumns(); every
    // 7th row leaves the fifteenth value empty.
    const QVariantList row = {QStringLiteral("Dolgozó %1").arg(i, 5, 10, QLatin1Char('0')),
                              QStringLiteral("Születési Név %1").arg(i),
                              QStringLiteral("Anyja Neve %1").arg(i),
                              QStringLiteral("Kecskemét"),
                              QDate(1960, 1, 1).addDays(i),
                              6000 + i % 100,
                              QStringLiteral("Kecskemét"),
                              QStringLiteral("Fő utca"),
                              QString::number(i % 200),
                              QStringLiteral("A"),
                              QStringLiteral("1"),
                              QString::number(i % 10),
                              QString::number(i % 30),
                              QStringLiteral("(76)123-45-67"),
                              i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("%1").arg(100000000 + i)),
                              QStringLiteral("8%1").arg(100000000 + i)};
    for (int column = 0; column < row.size(); ++column) writer.write(i, column, row[column]);
  }
  // Nothing is on disk before save.
  writer.save();
}

// The rows as COPY's text format: tab-separated, \N for NULL, the special characters escaped.
QByteArray copyText(const QList<StagedEmployee>& rows, int partner, int site) {
  // An empty text becomes \N, so empty cells arrive as NULL; the backslash is doubled first, so
  // the escapes added after it are not doubled again: a tab becomes backslash followed by t.
  const auto field = [](const QString& value) -> QByteArray {
    if (value.isEmpty()) return "\\N";
    QByteArray out = value.toUtf8();
    out.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r");
    return out;
  };
  QByteArray data;
  for (const StagedEmployee& e : rows) {
    // Every line starts with the partner and site numbers, the first two columns of the COPY list,
    // followed by 16 values for the remaining 16 columns.
    data += QByteArray::number(partner) + '\t' + QByteArray::number(site);
    for (int column = 0; column < 16; ++column) {
      // Column 4 is the birth date, written as ISO text or as NULL when invalid; all others come
      // from e.text(column).
      const QString value =
          column == 4 ? (e.szulIdo.isValid() ? e.szulIdo.toString(Qt::ISODate) : QString()) : e.text(column);
      data += '\t' + field(value);
    }
    data += '\n';
  }
  return data;
}

// The baseline: the same rows with one COPY (its statement, the data and the end: one exchange).
void bareCopy(Connection& c, const QByteArray& data) {
  // Works on the raw libpq handle, since the COPY protocol goes through PQputCopyData and
  // PQputCopyEnd rather than a plain statement.
  PGconn* conn = c.handle();
  PGresult* r =
      PQexec(conn,
             "COPY dolgozo (dolgozo_pkod, dolgozo_tkod, nev, szuletesinev, anyjaneve, szuletes_hely, "
             "datum_szuletes, isz, telepules, cim, hsz, epulet, lh, emelet, ajto, telefon, taj, adoszam) "
             "FROM STDIN");
  // PGRES_COPY_IN means the server now waits for data; the result is cleared before a possible
  // throw.
  const bool ready = PQresultStatus(r) == PGRES_COPY_IN;
  PQclear(r);
  if (!ready) throw kit::data::DbError(QString::fromUtf8(PQerrorMessage(conn)));
  // Each call returns 1 when the data was queued; a null message to PQputCopyEnd ends the copy
  // normally instead of cancelling it.
  if (PQputCopyData(conn, data.constData(), int(data.size())) != 1 || PQputCopyEnd(conn, nullptr) != 1)
    throw kit::data::DbError(QString::fromUtf8(PQerrorMessage(conn)));
  bool ok = true;
  // PQgetResult has to be called until it returns null before the connection takes new commands,
  // so the loop drains every result and only then throws.
  while (PGresult* result = PQgetResult(conn)) {
    ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
  }
  if (!ok) throw kit::data::DbError(QString::fromUtf8(PQerrorMessage(conn)));
}

// Runs once per link; the workbook, written once in main, is read again in each run.
void run(const QString& workbook, const char* title, const ConnectionParams& params) {
  std::printf("%s\n", title);
  const char* link = bench::linkOf(params);
  QElapsedTimer timer;
  Connection c;
  timer.start();
  c.open(params);
  c.exec(QStringLiteral("select 1"));
  // The connect time is printed and recorded but not used as a ratio below.
  const double connect = double(timer.nsecsElapsed()) / 1e6;
  std::printf("  %-44s %9.2f ms\n", "connect + one query", connect);
  bench::figure("connect + one query", link, connect, "ms");

  // Reading the workbook into staged rows (no database).
  timer.restart();
  const masterdata::StagedWorkbook staged = masterdata::readEmployeeWorkbook(workbook);
  const double reading = double(timer.nsecsElapsed()) / 1e6;
  // Guards the rows-per-second figures, which assume all kRows rows.
  if (staged.rows.size() != kRows) throw kit::data::DbError(QStringLiteral("the workbook gave too few rows"));
  std::printf("  %-44s %9.2f ms  %9.0f rows/s\n", "read workbook into staged rows", reading,
              kRows / (reading / 1000));
  bench::figure("read workbook into staged rows", link, reading, "ms");

  // The baseline: a bare COPY of the same rows.
  c.exec(QStringLiteral("truncate dolgozo"));
  // The COPY text is built before the timer starts, so only sending and the server's work are
  // timed.
  const QByteArray data = copyText(staged.rows, 1, 1);
  timer.restart();
  bareCopy(c, data);
  const double copy = double(timer.nsecsElapsed()) / 1e6;
  std::printf("  %-44s %9.2f ms  %9.0f rows/s  %5d round trips\n", "baseline: bare COPY of the rows", copy,
              kRows / (copy / 1000), 1);
  bench::figure("baseline: bare COPY of the rows", link, copy, "ms");
  bench::figure("baseline: bare COPY of the rows", link, kRows / (copy / 1000), "rows/s");

  // The import's copy of all staged rows into a site, in one transaction.
  c.exec(QStringLiteral("truncate dolgozo"));
  // Reset just before the import so the count covers it alone.
  c.resetRoundTrips();
  timer.restart();
  const int inserted = masterdata::copyStagedEmployees(
      c, staged.rows, 1, 1, {QStringLiteral("bench"), QDateTime::currentDateTime()});
  const double insert = double(timer.nsecsElapsed()) / 1e6;
  // Thrown as DbError so main reports it and exits with 1.
  if (inserted != kRows) throw kit::data::DbError(QStringLiteral("not every row was inserted"));
  // The last ratio compares with the bare COPY: 500 ms against 125 ms gives 4.00x.
  std::printf("  %-44s %9.2f ms  %9.0f rows/s  %5lld round trips  %6.2fx COPY\n",
              "copy of the staged rows (one transaction)", insert, kRows / (insert / 1000), c.roundTrips(),
              insert / copy);
  bench::figure("copy of the staged rows", link, insert, "ms");
  bench::figure("copy of the staged rows", link, kRows / (insert / 1000), "rows/s");
  bench::figure("copy of the staged rows", link, double(c.roundTrips()), "round trips");

  // The whole import excludes the connection and the writing of the workbook.
  const double whole = reading + insert;
  std::printf("  %-44s %9.2f ms  %9.0f rows/s\n", "import: read + copy", whole, kRows / (whole / 1000));
  bench::figure("import: read + copy", link, kRows / (whole / 1000), "rows/s");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // No withOwnDatabase here: main also catches the import's and the workbook's own errors, and
  // writes the workbook before the database exists.
  if (!bench::serverGiven()) return 1;
  const QString name = QStringLiteral("bench_employee_import_%1").arg(QCoreApplication::applicationPid());
  try {
    QTemporaryDir folder;
    const QString workbook = folder.filePath(QStringLiteral("dolgozok.xlsx"));
    QElapsedTimer timer;
    timer.start();
    // Written once and timed as a figure without a link; both runs read this same file.
    writeWorkbook(workbook);
    const double writing = double(timer.nsecsElapsed()) / 1e6;
    std::printf("Workbook of %d employees written in %.2f ms (%lld KiB)\n", kRows, writing,
                QFileInfo(workbook).size() / 1024);
    bench::figure("write the workbook", bench::kNoLink, writing, "ms");

    const ConnectionParams params = bench::createDatabase(name);
    Connection setup;
    setup.open(params);
    bench::runDeliveredScript(setup, "dolgozo.sql");
    // The setup connection is closed before the measures open their own.
    setup.close();
    bench::directAndOverSlowLink(
        params, [&](const char* title, const ConnectionParams& p) { run(workbook, title, p); });
    // Reached only without an exception; any of the three caught errors leaves the database on the
    // server.
    bench::dropDatabase(name);
  } catch (const kit::data::DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  } catch (const masterdata::ImportError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  } catch (const kit::sheet::SheetError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
