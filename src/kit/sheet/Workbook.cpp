/*
 * Implements WorkbookReader's non-virtual parts. open() checks the file and hands it to the .xlsx
 * or .xls reader according to its first bytes. The address, name and text helpers turn their
 * arguments into calls of the virtual sheet selection and cell lookup that those readers supply.
 * Each failure is thrown as a SheetError naming the file.
 */
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "kit/sheet/SheetInternal.h"

namespace kit::sheet {

using namespace detail;

std::unique_ptr<WorkbookReader> WorkbookReader::open(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) {
    throw SheetError(QStringLiteral("A(z) %1 állomány nem található.").arg(displayName(path)));
  }
  QFile file(path);
  // A directory exists but cannot be a workbook, so it gets the same message as a file that will
  // not open.
  if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
    throw SheetError(QStringLiteral("A(z) %1 állomány nem nyitható meg.").arg(displayName(path)));
  }
  // The kind of workbook is told by its first bytes: a zip archive (.xlsx) or an OLE compound
  // file (.xls); a file renamed by hand keeps its content.
  const QByteArray head = file.read(8);
  file.close();
  // A file shorter than eight bytes can still match this four-byte prefix, but never the
  // eight-byte comparison below.
  if (head.startsWith(QByteArrayLiteral("PK\x03\x04"))) return openXlsx(path);
  if (head == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return openXls(path);
  throw unreadable(path, QStringLiteral("sem .xlsx, sem .xls munkafüzet"));
}

void WorkbookReader::selectSheet(const QString& name) {
  // Names must match exactly, case included.
  const int index = sheetNames().indexOf(name);
  if (index < 0) {
    throw SheetError(
        QStringLiteral("A(z) %1 munkafüzetben nincs „%2” nevű munkalap.").arg(displayName(path_), name));
  }
  selectSheet(index);
}

QVariant WorkbookReader::cell(const QString& address) const {
  int row = 0, column = 0;
  // Surrounding spaces are trimmed before parsing, but the message repeats the address as given.
  if (!parseCellName(QStringView(address).trimmed(), &row, &column)) {
    throw SheetError(
        QStringLiteral("A(z) %1 munkafüzetben nincs „%2” cella.").arg(displayName(path_), address));
  }
  return cell(row, column);
}

QString WorkbookReader::text(int row, int column) const {
  const QVariant value = cell(row, column);
  switch (value.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double: {
      const double number = value.toDouble();
      // Whole numbers smaller than 1e15 in size print without decimals, 3.0 as "3"; others keep 15
      // significant digits, 2.5 as "2.5" and 1e20 as "1e+20".
      if (number == std::floor(number) && std::abs(number) < 1e15) return QString::number(qint64(number));
      return QString::number(number, 'g', 15);
    }
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy.MM.dd."));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy.MM.dd. hh:mm:ss"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    default: return value.toString();
  }
}

}  // namespace kit::sheet
