/*
 * Reads the employee import workbook and stages its rows for review before they are copied into
 * the dolgozo table. Row 0 holds the titles, and each later row up to the first empty name becomes
 * a StagedEmployee: cells are trimmed, names are capitalised, and every value is cut to its column
 * length. A bad birth date or TAJ cell throws ImportError, so nothing is staged.
 * StagedEmployeesModel shows the staged rows, and copyStagedEmployees inserts them all with one
 * statement inside a transaction. writeImportTemplate writes the title row that the reader
 * expects.
 */
#include "EmployeeImport.h"

#include <QRegularExpression>
#include <cmath>

#include "kit/data/ArrayLiteral.h"
#include "kit/data/Connection.h"
#include "kit/data/Transaction.h"
#include "kit/sheet/Workbook.h"
#include "kit/text/TextHelpers.h"

namespace masterdata {

namespace {

// Workbook columns A to P, in the order of importColumns() and StagedEmployee::text(); ColumnCount
// is 16.
enum Column { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, ColumnCount };

// Takes a 0-based column and the 1-based workbook row, so callers pass row + 1.
QString cellName(int column, int row) {
  return kit::text::columnLetters(column) + QString::number(row);
}

// Appended to every ImportError raised while reading; it starts with a newline so it shows on its
// own line.
QString abandoned() {
  return QStringLiteral("\nA munkafüzetből nem került át adat.");
}

}  // namespace

// Entries follow the Column enum; length is the most characters kept. The birth date has 0 because
// birthDateOfCell reads it and it is never cut.
const std::vector<ImportColumn>& importColumns() {
  static const std::vector<ImportColumn> columns = {
      {QStringLiteral("Név"), 50},          {QStringLiteral("Születési név"), 50},
      {QStringLiteral("Anyja neve"), 50},   {QStringLiteral("Születési hely"), 50},
      {QStringLiteral("Születési idő"), 0}, {QStringLiteral("Irányítószám"), 4},
      {QStringLiteral("Település"), 60},    {QStringLiteral("Cím"), 80},
      {QStringLiteral("Házszám"), 3},       {QStringLiteral("Épület"), 3},
      {QStringLiteral("Lépcsőház"), 3},     {QStringLiteral("Emelet"), 3},
      {QStringLiteral("Ajtó"), 3},          {QStringLiteral("Telefon"), 60},
      {QStringLiteral("TAJ szám"), 20},     {QStringLiteral("Adóazonosító jel"), 20},
  };
  return columns;
}

// The column E text is the formatted birth date, or empty when the date is null.
QString StagedEmployee::text(int column) const {
  switch (column) {
    case A: return nev;
    case B: return szuletesinev;
    case C: return anyja;
    case D: return szulHely;
    case E: return szulIdo.isValid() ? szulIdo.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
    case F: return isz;
    case G: return telepules;
    case H: return cim;
    case I: return hsz;
    case J: return epulet;
    case K: return lh;
    case L: return emelet;
    case M: return ajto;
    case N: return telefon;
    case O: return taj;
    case P: return adoszam;
    default: return {};
  }
}

// A missing cell or blank text gives a null date with ok true; ok is false only for another cell
// type or unparsable text. "1980. 3. 7." gives 1980-03-07, while "1980.02.30" matches the pattern
// but is an invalid date, so ok is false.
QDate birthDateOfCell(const QVariant& cell, bool* ok) {
  *ok = true;
  switch (cell.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::QDate: return cell.toDate();
    case QMetaType::QDateTime: return cell.toDateTime().date();
    case QMetaType::QString: break;
    default: *ok = false; return {};  // a number, a time of day or a truth value is no birth date
  }
  const QString text = cell.toString().trimmed();
  if (text.isEmpty()) return {};
  // Year, month and day separated by dots, dashes or slashes, blanks allowed after them.
  static const QRegularExpression date(
      QStringLiteral("^(\\d{4})\\s*[.\\-/]\\s*(\\d{1,2})\\s*[.\\-/]\\s*(\\d{1,2})\\s*\\.?$"));
  const QRegularExpressionMatch match = date.match(text);
  const QDate d = match.hasMatch()
                      ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                      : QDate();
  *ok = d.isValid();
  return d;
}

// A number cell is padded back to nine digits, so 12345678 gives "012345678" and then
// "012-345-678". Negative, fractional and too-large numbers are rejected. In text, any character
// other than digits, blanks and dashes sets ok false. Text that does not have nine digits is
// returned as typed.
QString tajOfCell(const QVariant& cell, bool* ok) {
  *ok = true;
  QString text;
  if (cell.typeId() == QMetaType::Double) {
    // A number has lost its leading zeros: a TAJ number has nine digits.
    const double number = cell.toDouble();
    if (number < 0 || number != std::floor(number) || number >= 1e12) {
      *ok = false;
      return {};
    }
    text = QString::number(qint64(number)).rightJustified(9, QLatin1Char('0'));
  } else if (cell.isValid()) {
    text = kit::text::lineBreaksAsBlanks(cell.toString()).trimmed();
  }
  QString digits;
  for (QChar c : text) {
    if (c.isDigit())
      digits += c;
    else if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
      *ok = false;
  }
  if (!*ok) return {};
  if (digits.size() == 9)
    return digits.left(3) + QLatin1Char('-') + digits.mid(3, 3) + QLatin1Char('-') + digits.mid(6);
  // For example, "12 34" stays "12 34".
  return text;
}

// Row indices are 0-based here; number is the 1-based position among the staged rows, and sheetRow
// is the workbook row number.
StagedWorkbook readEmployees(const kit::sheet::WorkbookReader& reader) {
  StagedWorkbook result;
  const std::vector<ImportColumn>& columns = importColumns();
  // Line breaks become blanks before trimming, so a cell never spans lines in the staged data.
  const auto text = [&](int row, int column) {
    QString t = kit::text::lineBreaksAsBlanks(reader.text(row, column)).trimmed();
    return kit::text::leftCharacters(t, columns[column].length);
  };
  const auto name = [&](int row, int column) {
    return kit::text::leftCharacters(
        kit::text::trimmedCapitalisedWords(kit::text::lineBreaksAsBlanks(reader.text(row, column))),
        columns[column].length);
  };
  // Rows count from 0 here and from 1 in the workbook: row 1 holds the titles.
  int row = 1;
  for (; row < reader.rowCount(); ++row) {
    // The loop stops at the first empty name, leaving row at that index for the check below.
    if (reader.text(row, A).trimmed().isEmpty()) break;
    StagedEmployee e;
    e.number = int(result.rows.size()) + 1;
    e.sheetRow = row + 1;
    e.nev = name(row, A);
    e.szuletesinev = name(row, B);
    e.anyja = name(row, C);
    e.szulHely = text(row, D);
    bool ok = true;
    e.szulIdo = birthDateOfCell(reader.cell(row, E), &ok);
    if (!ok)
      throw ImportError(QStringLiteral("A(z) %1 cellában (%2. sor) a születési idő nem dátum: „%3”.")
                            .arg(cellName(E, row + 1))
                            .arg(row + 1)
                            .arg(reader.text(row, E)) +
                        abandoned());
    e.isz = text(row, F);
    e.telepules = text(row, G);
    e.cim = text(row, H);
    e.hsz = text(row, I);
    e.epulet = text(row, J);
    e.lh = text(row, K);
    e.emelet = text(row, L);
    e.ajto = text(row, M);
    e.telefon = text(row, N);
    // tajOfCell resets ok itself, and the formatted value is then cut to the column length of 20.
    e.taj = kit::text::leftCharacters(tajOfCell(reader.cell(row, O), &ok), columns[O].length);
    if (!ok)
      throw ImportError(
          QStringLiteral("A(z) %1 cellában (%2. sor) a TAJ szám nem csak számjegyeket tartalmaz: „%3”.")
              .arg(cellName(O, row + 1))
              .arg(row + 1)
              .arg(reader.text(row, O)) +
          abandoned());
    e.adoszam = text(row, P);
    result.rows.append(e);
  }
  // Anything below the empty name is not read; the user is told where the reading stopped.
  for (int below = row + 1; below < reader.rowCount() && result.rowLeftUnread == 0; ++below)
    for (int column = 0; column < std::min<int>(reader.columnCount(), ColumnCount); ++column)
      if (!reader.text(below, column).trimmed().isEmpty()) {
        // Stores the 1-based row of the empty name. For example, names in workbook rows 2 to 5,
        // row 6 empty and text in row 8 give 6. It stays 0 when nothing follows the gap, and the
        // loop condition stops the outer scan once it is set.
        result.rowLeftUnread = row + 1;
        break;
      }
  return result;
}

// A SheetError becomes an ImportError with the same message, so callers handle a single error
// type.
StagedWorkbook readEmployeeWorkbook(const QString& path) {
  try {
    const std::unique_ptr<kit::sheet::WorkbookReader> reader = kit::sheet::WorkbookReader::open(path);
    return readEmployees(*reader);
  } catch (const kit::sheet::SheetError& e) {
    throw ImportError(e.message());
  }
}

// Expects the 1-based row held in rowLeftUnread.
QString rowsLeftUnreadMessage(int row) {
  return QStringLiteral(
             "A munkafüzet %1. sorában üres a név (A oszlop): az olvasás ott befejeződött, az alatta lévő "
             "sorok nem kerültek beolvasásra.")
      .arg(row);
}

int copyStagedEmployees(kit::data::Connection& connection, const QList<StagedEmployee>& rows,
                        const QVariant& partner, const QVariant& site, const core::AuditStamp& stamp) {
  // An empty list returns 0 without opening a transaction.
  if (rows.isEmpty()) return 0;
  // One array a column; the rows go in in their order.
  QList<QStringList> texts(ColumnCount);
  for (const StagedEmployee& e : rows)
    for (int column = 0; column < ColumnCount; ++column)
      texts[column] << (column == E ? (e.szulIdo.isValid() ? e.szulIdo.toString(Qt::ISODate) : QString())
                                    : e.text(column));
  // $1 to $5 are shared by every row; $6 to $21 are the 16 column arrays in Column order, so the
  // text[] and date[] casts line up.
  QVariantList params{partner, site, stamp.user, stamp.now.date(), stamp.time()};
  for (const QStringList& column : texts) params << kit::data::textArray(column);
  kit::data::Transaction transaction(connection);
  // unnest with ordinality and order by v.n insert the rows in their staged order.
  const kit::data::Result result = connection.exec(
      QStringLiteral(
          "insert into dolgozo (dolgozo_pkod, dolgozo_tkod, c_userid, c_date, c_time, nev, szuletesinev, "
          "anyjaneve, szuletes_hely, datum_szuletes, isz, telepules, cim, hsz, epulet, lh, emelet, ajto, "
          "telefon, "
          "taj, adoszam) "
          "select $1, $2, $3, $4, $5, v.nev, v.szuletesinev, v.anyja, v.szul_hely, v.szul_ido, v.isz, "
          "v.telepules, v.cim, v.hsz, v.epulet, v.lh, v.emelet, v.ajto, v.telefon, v.taj, v.adoszam "
          "from unnest($6::text[], $7::text[], $8::text[], $9::text[], $10::date[], $11::text[], "
          "$12::text[], "
          "$13::text[], $14::text[], $15::text[], $16::text[], $17::text[], $18::text[], $19::text[], "
          "$20::text[], $21::text[]) with ordinality as v(nev, szuletesinev, anyja, szul_hely, szul_ido, "
          "isz, "
          "telepules, cim, hsz, epulet, lh, emelet, ajto, telefon, taj, adoszam, n) "
          "order by v.n"),
      params);
  // The commit comes only after the insert succeeds, and the count returned is the number of rows
  // the database inserted.
  transaction.commit();
  return int(result.affectedRows());
}

QString importTemplateName() {
  return QStringLiteral("dolgozok_adatai.xlsx");
}

// The titles go into row 0 as headers, which readEmployees skips by starting at row 1.
void writeImportTemplate(const QString& path) {
  kit::sheet::WorkbookWriter writer(path);
  const std::vector<ImportColumn>& columns = importColumns();
  for (int column = 0; column < int(columns.size()); ++column)
    writer.write(0, column, columns[column].title, kit::sheet::WorkbookWriter::Style::Header);
  writer.save();
}

// ---------------------------------------------------------------- model

StagedEmployeesModel::StagedEmployeesModel(QList<StagedEmployee> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

int StagedEmployeesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int StagedEmployeesModel::columnCount(const QModelIndex& parent) const {
  // Column 0 is the sequence number, so every data column is shifted right by one.
  return parent.isValid() ? 0 : ColumnCount + 1;
}

QVariant StagedEmployeesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole) return {};
  const StagedEmployee& e = rows_[index.row()];
  if (index.column() == 0) return e.number;
  // The birth date is shown through dateAsText instead of the yyyy.MM.dd. form that text()
  // returns.
  if (index.column() == E + 1) return kit::text::dateAsText(e.szulIdo);
  return e.text(index.column() - 1);
}

QVariant StagedEmployeesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 0) return QStringLiteral("Sorszám");
  // Sections past the last title get an empty header.
  return section - 1 < int(importColumns().size()) ? importColumns()[section - 1].title : QString();
}

}  // namespace masterdata
