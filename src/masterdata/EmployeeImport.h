#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

#include "EmployeeRules.h"

namespace kit::data {
class Connection;
}
namespace kit::sheet {
class WorkbookReader;
}

namespace masterdata {

// The import of employees from a workbook: one employee a row from row 2 on (row 1 holds the
// titles), in the columns A to P, staged in memory first; the user then copies the rows chosen
// into the working site.

// One staged row.
struct StagedEmployee {
  int number = 0;    // the running number of the row among the staged ones, from 1
  int sheetRow = 0;  // the workbook row it was read from (2, 3, …)
  QString nev, szuletesinev, anyja, szulHely;
  QDate szulIdo;
  QString isz, telepules, cim, hsz, epulet, lh, emelet, ajto, telefon, taj, adoszam;

  // The text fields in the column order A..P (E, the birth date, as its text "yyyy.MM.dd.").
  QString text(int column) const;
};

// A column of the workbook: its title in the template workbook, and the most characters a
// staged text of it keeps (0 for the date).
struct ImportColumn {
  QString title;
  int length;
};
// The sixteen columns A..P.
const std::vector<ImportColumn>& importColumns();

// Why a workbook cannot be imported; the message is Hungarian and names the cell at fault.
class ImportError : public std::runtime_error {
 public:
  explicit ImportError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// What a workbook gave.
struct StagedWorkbook {
  QList<StagedEmployee> rows;
  // Reading stops at the first row whose column A (the name) is empty. When a row below that
  // one still holds something, its number (1-based), so that the user is told that rows were
  // left unread; 0 otherwise.
  int rowLeftUnread = 0;
};

// Reads the employees of the selected sheet. Texts are trimmed, their line breaks made
// blanks, the three names capitalised as the name fields do, and every text cut to its column.
// A birth-date cell may be a date, empty, or a text date ("1980.05.06.", "1980. 05. 06.",
// "1980-05-06"). A TAJ number may hold digits, blanks and dashes; nine digits are written as
// "999-999-999". Throws ImportError for a birth date that is no date and for a TAJ number with
// other characters (letters): nothing of the workbook is staged then.
StagedWorkbook readEmployees(const kit::sheet::WorkbookReader& reader);
// The same from a file, .xlsx or .xls; a file that is no workbook gives the reader's message.
StagedWorkbook readEmployeeWorkbook(const QString& path);

// The message when rows were left unread below an empty name.
QString rowsLeftUnreadMessage(int row);

// A birth date from its cell: `ok` false when the cell holds something that is no date.
QDate birthDateOfCell(const QVariant& cell, bool* ok);
// A TAJ number from its cell text: `ok` false when it holds anything but digits, blanks and
// dashes.
QString tajOfCell(const QVariant& cell, bool* ok);

// Inserts the staged rows into the partner's site, in their order, all in one statement inside
// one transaction: all of them or, on an error, none. Each is stamped as new; a staged row's
// empty TAJ leaves the employee's TAJ empty. Returns the number of employees inserted. Throws
// the database's error.
int copyStagedEmployees(kit::data::Connection& connection, const QList<StagedEmployee>& rows,
                        const QVariant& partner, const QVariant& site, const core::AuditStamp& stamp);

// The template workbook the user fills in: the sixteen titles in row 1.
QString importTemplateName();  // "dolgozok_adatai.xlsx"
void writeImportTemplate(const QString& path);

// The staged rows for a grid: the running number and the sixteen columns.
class StagedEmployeesModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit StagedEmployeesModel(QList<StagedEmployee> rows, QObject* parent = nullptr);
  const QList<StagedEmployee>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QList<StagedEmployee> rows_;
};

}  // namespace masterdata
