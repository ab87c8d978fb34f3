// .xlsx writing through libxlsxwriter. Cells are collected first and written on save(), so
// that every column's width can be fitted to its longest content (libxlsxwriter has no
// autofit) and a failed save leaves nothing behind.
#include <xlsxwriter.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "kit/sheet/SheetInternal.h"
#include "kit/text/TextHelpers.h"

namespace kit::sheet {

using namespace detail;

namespace {

const QString kSaveFailed = QStringLiteral("A fájl mentése nem történt meg!");

// Column widths are in characters of the workbook's default font (11 points); our cells are
// written in 8 points, whose characters take about three quarters of that. A margin of one
// character keeps the text off the grid lines, as a spreadsheet's autofit does.
constexpr double kCharacterWidth = 0.8;
constexpr double kWidthMargin = 1.0;
constexpr double kMinWidth = 2.0;
constexpr double kMaxWidth = 100.0;

enum class Shape { Plain, Date, DateTime, Time };

// The characters a value takes on screen, for the column's width.
int shownLength(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QDate: return 11;      // 2024.01.31.
    case QMetaType::QDateTime: return 20;  // 2024.01.31. 12:30:00
    case QMetaType::QTime: return 8;
    case QMetaType::Bool: return 5;  // HAMIS, as a Hungarian spreadsheet shows it
    case QMetaType::Double:
    case QMetaType::Float: return int(QString::number(value.toDouble(), 'g', 15).size());
    default: break;
  }
  int longest = 0;
  for (const auto line : QStringView(value.toString()).split(u'\n'))
    longest = std::max(longest, int(line.size()));
  return longest;
}

bool isInteger(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
  }
}

}  // namespace

struct WorkbookWriter::Impl {
  struct Cell {
    QVariant value;
    Style style;
  };
  QString path;
  std::map<std::pair<int, int>, Cell> cells;  // by (row, column)
  std::map<int, double> rowHeights;

  lxw_workbook* workbook = nullptr;
  std::map<std::pair<Style, Shape>, lxw_format*> formats;

  lxw_format* format(Style style, Shape shape) {
    lxw_format*& format = formats[{style, shape}];
    if (format) return format;
    format = workbook_add_format(workbook);
    format_set_font_size(format, 8);
    format_set_align(format, style == Style::Header ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    switch (shape) {
      case Shape::Date: format_set_num_format(format, "yyyy.mm.dd."); break;
      case Shape::DateTime: format_set_num_format(format, "yyyy.mm.dd. hh:mm:ss"); break;
      case Shape::Time: format_set_num_format(format, "hh:mm:ss"); break;
      case Shape::Plain: break;
    }
    return format;
  }

  lxw_error writeCell(lxw_worksheet* sheet, int row, int column, const Cell& cell) {
    const QVariant& value = cell.value;
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    lxw_format* plain = format(cell.style, Shape::Plain);
    const auto writeText = [&](const QString& text) {
      // A cell holds at most 32 767 characters; the rest is cut rather than failing the save.
      const QByteArray utf8 = kit::text::leftCharacters(text, kMaxCellText).toUtf8();
      return worksheet_write_string(sheet, r, c, utf8.constData(), plain);
    };
    const auto writeStamp = [&](const QDate& date, const QTime& time, Shape shape) {
      // Days before 1900 are no days to a spreadsheet: they are kept as text.
      if (date.isValid() && date.year() < 1900)
        return writeText(date.toString(QStringLiteral("yyyy.MM.dd.")));
      lxw_datetime stamp{};
      if (date.isValid()) {
        stamp.year = date.year();
        stamp.month = date.month();
        stamp.day = date.day();
      }
      stamp.hour = time.hour();
      stamp.min = time.minute();
      stamp.sec = time.second() + time.msec() / 1000.0;
      return worksheet_write_datetime(sheet, r, c, &stamp, format(cell.style, shape));
    };
    switch (value.typeId()) {
      case QMetaType::UnknownType: return worksheet_write_blank(sheet, r, c, plain);
      case QMetaType::Bool: return worksheet_write_boolean(sheet, r, c, value.toBool(), plain);
      case QMetaType::Double:
      case QMetaType::Float: {
        const double number = value.toDouble();
        // NaN and infinity have no place in a workbook: the cell stays empty.
        if (!std::isfinite(number)) return worksheet_write_blank(sheet, r, c, plain);
        return worksheet_write_number(sheet, r, c, number, plain);
      }
      case QMetaType::QDate:
        if (value.toDate().isNull()) return worksheet_write_blank(sheet, r, c, plain);
        return writeStamp(value.toDate(), QTime(0, 0), Shape::Date);
      case QMetaType::QDateTime: {
        const QDateTime stamp = value.toDateTime();
        if (!stamp.isValid()) return worksheet_write_blank(sheet, r, c, plain);
        return writeStamp(stamp.date(), stamp.time(), Shape::DateTime);
      }
      case QMetaType::QTime:
        if (!value.toTime().isValid()) return worksheet_write_blank(sheet, r, c, plain);
        return writeStamp(QDate(), value.toTime(), Shape::Time);
      default:
        if (isInteger(value)) return worksheet_write_number(sheet, r, c, value.toDouble(), plain);
        return writeText(value.toString());
    }
  }

  // Builds the whole workbook into `file`; LXW_NO_ERROR or the first error libxlsxwriter gave.
  lxw_error build(const QString& file) {
    lxw_workbook_options options{};
    const QByteArray name = QFile::encodeName(file);
    workbook = workbook_new_opt(name.constData(), &options);
    if (!workbook) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    formats.clear();
    lxw_error error = LXW_NO_ERROR;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    if (!sheet) error = LXW_ERROR_MEMORY_MALLOC_FAILED;
    std::map<int, int> widest;  // characters by column
    for (const auto& [at, cell] : cells) {
      if (error != LXW_NO_ERROR) break;
      error = writeCell(sheet, at.first, at.second, cell);
      if (cell.value.isValid()) widest[at.second] = std::max(widest[at.second], shownLength(cell.value));
    }
    for (const auto& [column, characters] : widest) {
      if (error != LXW_NO_ERROR || characters == 0) continue;
      const double width = std::clamp(characters * kCharacterWidth + kWidthMargin, kMinWidth, kMaxWidth);
      error = worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
    }
    for (const auto& [row, height] : rowHeights) {
      if (error != LXW_NO_ERROR) break;
      error = worksheet_set_row(sheet, lxw_row_t(row), height, nullptr);
    }
    // The workbook is closed (and its memory freed) whatever happened; its own error comes second.
    const lxw_error closed = workbook_close(workbook);
    workbook = nullptr;
    return error != LXW_NO_ERROR ? error : closed;
  }
};

WorkbookWriter::WorkbookWriter(const QString& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
}

WorkbookWriter::~WorkbookWriter() = default;

void WorkbookWriter::write(int row, int column, const QVariant& value, Style style) {
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) {
    throw SheetError(QStringLiteral("A(z) %1 munkafüzetben nincs %2. sor %3. oszlopa.")
                         .arg(displayName(impl_->path))
                         .arg(row + 1)
                         .arg(column + 1));
  }
  impl_->cells[{row, column}] = Impl::Cell{value, style};
}

void WorkbookWriter::setRowHeight(int row, double points) {
  if (row < 0 || row >= kMaxRows || !(points >= 0 && points <= 409)) return;
  impl_->rowHeights[row] = points;
}

void WorkbookWriter::save() {
  // The workbook is written under a temporary name in the target's folder and renamed over the
  // target when complete, so a failed save leaves neither half a file nor a damaged old one.
  const QFileInfo target(impl_->path);
  QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
  if (target.isDir() || !temporary.open()) {
    qWarning("%s: %s", qPrintable(impl_->path), qPrintable(temporary.errorString()));
    throw SheetError(kSaveFailed);
  }
  temporary.close();
  const lxw_error error = impl_->build(temporary.fileName());
  if (error != LXW_NO_ERROR) {
    qWarning("%s: %s", qPrintable(impl_->path), lxw_strerror(error));
    throw SheetError(kSaveFailed);
  }
  // A new file gets the usual permissions (the temporary one is private); an old one keeps its own.
  const auto permissions = target.exists() ? QFile::permissions(impl_->path)
                                           : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                 QFile::ReadOther | QFile::ReadUser | QFile::WriteUser;
  temporary.setPermissions(permissions);
  if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                  QFile::encodeName(impl_->path).constData()) != 0) {
    qWarning("%s: cannot rename the written workbook", qPrintable(impl_->path));
    throw SheetError(kSaveFailed);
  }
  temporary.setAutoRemove(false);
}

}  // namespace kit::sheet
