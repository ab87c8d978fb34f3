// Workbooks of the size of a large import: 10 000 rows of 16 columns written as .xlsx and read
// back cell by cell, against the same cells written and read as a plain semicolon-separated
// text file (the least any file of them costs). Also the memory an open reader holds, and the time
// to open a sheet whose only cell is the last one a sheet has (held sparsely, not as a grid).
#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "BenchSupport.h"
#include "kit/sheet/Workbook.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 16;

QString cellText(int row, int column) {
  return QStringLiteral("Kovács Ödön %1/%2 Hódmezővásárhely").arg(row).arg(column);
}

double milliseconds(const QElapsedTimer& timer) {
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString xlsx = dir.filePath("import.xlsx");
  const QString csv = dir.filePath("import.csv");

  QElapsedTimer timer;
  timer.start();
  {
    QFile file(csv);
    file.open(QIODevice::WriteOnly);
    QTextStream out(&file);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column)
        out << cellText(row, column) << (column + 1 < kColumns ? ";" : "\n");
    }
  }
  const double csvWrite = milliseconds(timer);

  timer.restart();
  {
    kit::sheet::WorkbookWriter writer(xlsx);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) writer.write(row, column, cellText(row, column));
    }
    writer.save();
  }
  const double xlsxWrite = milliseconds(timer);

  timer.restart();
  qsizetype csvCharacters = 0;
  {
    QFile file(csv);
    file.open(QIODevice::ReadOnly);
    QTextStream in(&file);
    while (!in.atEnd()) {
      for (const QString& cell : in.readLine().split(u';')) csvCharacters += cell.size();
    }
  }
  const double csvRead = milliseconds(timer);

  // What the writer freed goes back to the system first, so the reader's memory shows.
  malloc_trim(0);
  const long before = bench::memoryKb("VmRSS:");
  timer.restart();
  qsizetype xlsxCharacters = 0;
  long held = 0;
  {
    const auto reader = kit::sheet::WorkbookReader::open(xlsx);
    for (int row = 0; row < reader->rowCount(); ++row) {
      for (int column = 0; column < reader->columnCount(); ++column) {
        xlsxCharacters += reader->text(row, column).size();
      }
    }
    held = bench::memoryKb("VmRSS:") - before;
  }
  const double xlsxRead = milliseconds(timer);
  if (xlsxCharacters != csvCharacters) {
    std::fprintf(stderr, "the workbook read back differs from what was written\n");
    return 1;
  }

  // The last cell of a sheet: a grid would be 17 billion cells.
  const QString corner = dir.filePath("corner.xlsx");
  {
    kit::sheet::WorkbookWriter writer(corner);
    writer.write(1048575, 16383, "utolsó");
    writer.save();
  }
  timer.restart();
  const auto reader = kit::sheet::WorkbookReader::open(corner);
  const double cornerOpen = milliseconds(timer);

  const QString cells = QString("%1 x %2 cells").arg(kRows).arg(kColumns);
  bench::figure("write .xlsx " + cells, bench::kNoLink, xlsxWrite, "ms");
  bench::figure("baseline: write text file " + cells, bench::kNoLink, csvWrite, "ms");
  bench::figure("write .xlsx against the baseline", bench::kNoLink, xlsxWrite / csvWrite, "ratio");
  bench::figure("read .xlsx " + cells, bench::kNoLink, xlsxRead, "ms");
  bench::figure("baseline: read text file " + cells, bench::kNoLink, csvRead, "ms");
  bench::figure("read .xlsx against the baseline", bench::kNoLink, xlsxRead / csvRead, "ratio");
  bench::figure("memory of the open .xlsx reader", bench::kNoLink, double(held), "KiB");
  bench::figure("open a sheet whose one cell is XFD1048576", bench::kNoLink, cornerOpen, "ms");
  return reader->rowCount() == 1048576 ? 0 : 1;
}
