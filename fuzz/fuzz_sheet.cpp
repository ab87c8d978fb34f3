// Fuzz target of the workbook readers: the input is written to a file and opened as a workbook
// (.xlsx through libzip and the XML parts, .xls through FreeXL, told apart by content), and every
// sheet is read cell by cell, as values and as text. A refusal (SheetError) is the expected
// answer to damaged input; nothing may crash, hang, trip a sanitizer or exhaust the memory.
//
// A changed byte inside a zip archive mostly breaks its checksum, so the XML of the parts is
// hardly reached through whole archives. An input that starts with "PARTS\n" is therefore a list
// of parts ("@@ xl/workbook.xml\n" and the part's text, up to the next "\n@@ "), zipped here.
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "kit/sheet/Workbook.h"

namespace {

bool writeParts(const QByteArray& input, const QString& path) {
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return false;
  std::vector<QByteArray> contents;  // the buffers live until the archive is closed
  contents.reserve(input.count("@@ "));
  for (qsizetype at = input.indexOf("@@ "); at >= 0;) {
    const qsizetype nameEnd = input.indexOf('\n', at);
    if (nameEnd < 0) break;
    const qsizetype next = input.indexOf("\n@@ ", nameEnd);
    const QByteArray name = input.mid(at + 3, nameEnd - at - 3);
    contents.push_back(input.mid(nameEnd + 1, next < 0 ? -1 : next - nameEnd - 1));
    zip_source_t* source = zip_source_buffer(zip, contents.back().constData(), contents.back().size(), 0);
    if (source && zip_file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE) < 0) zip_source_free(source);
    at = next < 0 ? -1 : next + 1;
  }
  if (zip_close(zip) == 0) return true;
  zip_discard(zip);
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // FreeXL reads only files, so every input goes through one.
  static QTemporaryDir dir;
  static const QString path = dir.filePath(QStringLiteral("input"));
  const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  if (input.startsWith("PARTS\n")) {
    QFile::remove(path);
    if (!writeParts(input, path)) return 0;
  } else {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(input);
  }
  try {
    const auto reader = kit::sheet::WorkbookReader::open(path);
    const QStringList names = reader->sheetNames();
    for (int sheet = 0; sheet < std::min<int>(names.size(), 8); ++sheet) {
      reader->selectSheet(sheet);
      // The used range may be a million rows of one cell: the corner is read, and the rest
      // as far as a caller reading row by row would go.
      const int rows = std::min(reader->rowCount(), 256);
      const int columns = std::min(reader->columnCount(), 256);
      for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) reader->text(row, column);
      }
      if (reader->rowCount() > 0) reader->cell(reader->rowCount() - 1, reader->columnCount() - 1);
      reader->selectSheet(names[sheet]);
    }
  } catch (const kit::sheet::SheetError&) {
  }
  return 0;
}
