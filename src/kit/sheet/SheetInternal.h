#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "kit/sheet/Workbook.h"

// What the readers and the writer share inside kit/sheet.
namespace kit::sheet::detail {

// The largest sheet a spreadsheet program makes (and so the largest address we accept).
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// The most characters a cell holds.
constexpr int kMaxCellText = 32767;

// The cells of one sheet, stored sparsely: only cells holding a value take memory, so a sheet
// whose one cell sits at XFD1048576 costs one cell, not a grid.
class SheetCells {
 public:
  void set(int row, int column, QVariant value);
  QVariant value(int row, int column) const;
  int rowCount() const { return rowCount_; }
  int columnCount() const { return columnCount_; }
  // Sorts each row's cells by column for lookup; call once all cells are set.
  void finish();
  void clear();

 private:
  struct Cell {
    int column;
    QVariant value;
  };
  QHash<int, std::vector<Cell>> rows_;
  int rowCount_ = 0;
  int columnCount_ = 0;
};

// "A", "EZ", "XFD" for a zero-based column (any column of a sheet, past "ZZ" too).
QString columnName(int column);
// "B3" for row 2, column 1.
QString cellName(int row, int column);
// The zero-based row and column of "B3" / "ez12" / "$B$3"; false for anything else.
bool parseCellName(QStringView address, int* row, int* column);

// A spreadsheet's day number (with its fraction of a day) as a date, a date and time, or a
// time of day, as the cell's number format shows it. `date1904` for workbooks counting days
// from 1904-01-01. An invalid QVariant when the number is no date (negative, past 9999).
enum class DateKind { Date, DateTime, Time };
QVariant serialToDate(double serial, bool date1904, DateKind kind);

// The file name used in messages.
QString displayName(const QString& path);
// "A(z) <file> nem olvasható munkafüzet: <why>."
SheetError unreadable(const QString& path, const QString& why);
// The error of a sheet asked for by a position the workbook does not have.
SheetError noSuchSheet(const QString& path, int index);

std::unique_ptr<WorkbookReader> openXlsx(const QString& path);
std::unique_ptr<WorkbookReader> openXls(const QString& path);

}  // namespace kit::sheet::detail
