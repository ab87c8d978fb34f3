#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

// Workbooks cell by cell, without a spreadsheet program: .xlsx written, .xlsx and the older
// .xls (Excel 5.0/95 and 97-2003) read, behind one interface, so that callers never know which
// kind of file they hold.
namespace kit::sheet {

// A workbook that cannot be read or written; the message is Hungarian and names the file (and
// the cell, where one is at fault).
class SheetError : public std::runtime_error {
 public:
  explicit SheetError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Reads the cells of one sheet of a workbook. Rows and columns count from 0 ("A1" is 0, 0).
// A cell's value is an invalid QVariant when empty, else a QString, a double (whole numbers
// too), a bool, or a QDate / QDateTime for a number whose format is a date (a QTime when the
// format shows only a time of day). An error cell ("#DIV/0!") reads as its text.
class WorkbookReader {
 public:
  // Opens .xlsx or .xls, told apart by the file's content, not its name; the first sheet is
  // selected. Throws SheetError for a file that is missing, not a workbook, or damaged.
  static std::unique_ptr<WorkbookReader> open(const QString& path);
  virtual ~WorkbookReader() = default;

  virtual QStringList sheetNames() const = 0;
  // Selects a sheet by position or by name; throws SheetError when there is none such.
  virtual void selectSheet(int index) = 0;
  void selectSheet(const QString& name);

  // The used size of the selected sheet: one past the last row and column holding a value.
  virtual int rowCount() const = 0;
  virtual int columnCount() const = 0;
  virtual QVariant cell(int row, int column) const = 0;
  // "B3" or "ez12" (columns A..Z, AA.., as kit::text::columnLetters writes them).
  QVariant cell(const QString& address) const;
  // The cell as text: empty text for an empty cell; a whole number without decimals; a date
  // as "yyyy.MM.dd." (with a time: "yyyy.MM.dd. hh:mm:ss"); a boolean as "1" or "0".
  QString text(int row, int column) const;

  // The workbook's file, as given to open().
  const QString& path() const { return path_; }

 protected:
  QString path_;
};

// Writes one sheet of a new .xlsx workbook, as the program's exports look: font size 8, header
// cells centred, data cells left-aligned, both centred vertically.
class WorkbookWriter {
 public:
  enum class Style { Header, Data };
  // Nothing is written to `path` before save().
  explicit WorkbookWriter(const QString& path);
  ~WorkbookWriter();
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  // Text, integers, doubles, booleans, QDate (a date cell) or an invalid QVariant (left empty).
  // Text longer than a cell holds (32 767 characters) is cut. A QDateTime or QTime is a date-
  // time or time cell. Throws SheetError for a cell outside a sheet (past XFD1048576).
  void write(int row, int column, const QVariant& value, Style style = Style::Data);
  void setRowHeight(int row, double points);
  // Writes the file with every column's width fitted to its content. Throws SheetError
  // ("A fájl mentése nem történt meg!") when the file cannot be written.
  void save();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit::sheet
