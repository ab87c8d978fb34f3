/*
 * Tests the kit::sheet workbook writer and reader under Qt Test. Helpers build .xlsx archives by
 * hand with libzip from small XML snippets, read and write raw files, and turn a thrown SheetError
 * into its message. Each test slot writes a workbook or builds a file in the temporary directory,
 * opens it with WorkbookReader::open, and compares cells, display text, sheet sizes or error
 * messages. Data-driven slots come in pairs: the _data method fills a table and the test QFETCHes
 * one row at a time. One test hands a written workbook to an external Python openpyxl process and
 * checks the JSON it prints.
 */
#include <unistd.h>
#include <zip.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "kit/sheet/Workbook.h"

using namespace kit::sheet;

namespace {

// VAREKO_TEST_DATA must expand to a string literal naming the test data folder; the trailing slash
// lets file names be appended directly.
const QString kData = QStringLiteral(VAREKO_TEST_DATA) + QStringLiteral("/sheet/");
// Every Hungarian accented letter in lower and upper case, including ő and ű, which lie outside
// Latin-1, so a round trip that loses the encoding shows here.
const QString kHungarian = QStringLiteral("árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");

using Parts = QList<QPair<QString, QByteArray>>;

// Writes a zip archive of the given parts with libzip, as a spreadsheet program would.
void writeZip(const QString& path, const Parts& parts) {
  // Receives libzip's error code if opening fails; the test relies on QVERIFY below and does not
  // inspect it.
  int error = 0;
  // ZIP_TRUNCATE replaces any archive already at the path, which matters because data rows reuse
  // the same file name, such as datum.xlsx or nagy.xlsx.
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // A failing QVERIFY returns only from this helper; the failure is recorded, but the calling test
  // goes on.
  QVERIFY(zip);
  for (const auto& [name, bytes] : parts) {
    // With freep 0, libzip neither copies nor frees the buffer, so the QByteArray inside parts
    // stays its owner.
    zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    QVERIFY(source);
    // zip_file_add returns the new entry's index, or -1 on failure; ZIP_FL_ENC_UTF_8 marks the
    // entry name as UTF-8.
    QVERIFY(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) >= 0);
  }
  // The buffers must live until the archive is written.
  QCOMPARE(zip_close(zip), 0);
}

// The parts of a one-sheet .xlsx around the given sheet XML (the <sheetData> content).
Parts xlsxParts(const QByteArray& sheetData, const QByteArray& sharedStrings = {},
                const QByteArray& numberFormats = {}, const QByteArray& cellStyles = "<xf numFmtId=\"0\"/>",
                const QByteArray& workbookPr = {}) {
  // Default namespace for the workbook, styles, worksheet and shared-strings parts.
  const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  const QByteArray rel = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  // Common prefix of the relationship type URIs; each relationship appends its own kind.
  const QByteArray type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // Workbook relationship rId1 points to the worksheet by a relative target and rId2 to shared
  // strings by an absolute one, so the reader meets both target forms. rId2 is listed even when no
  // sharedStrings part is added. The default cellStyles holds a single xf with numFmtId 0, so
  // style index 0 is General.
  Parts parts{
      {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
      {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + type +
                          "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<workbook " + main + " " + rel + ">" + workbookPr +
           "<sheets><sheet name=\"Adatok\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"" + type +
           "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + type +
           "sharedStrings\" Target=\"/xl/sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + type +
           "styles\" Target=\"styles.xml\"/></Relationships>"},
      {"xl/styles.xml", "<styleSheet " + main + "><numFmts>" + numberFormats + "</numFmts><cellXfs>" +
                            cellStyles + "</cellXfs></styleSheet>"},
      {"xl/worksheets/sheet1.xml",
       "<worksheet " + main + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
  };
  // The shared-strings part is added only when strings are given, so sheets that use none have no
  // such part.
  if (!sharedStrings.isEmpty())
    parts.append({"xl/sharedStrings.xml", "<sst " + main + ">" + sharedStrings + "</sst>"});
  return parts;
}

// Returns an empty byte array when the file cannot be opened, so a missing file compares as empty
// content.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On open failure QVERIFY returns early; otherwise the QFile destructor closes and flushes the
// file.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The message of the SheetError that `action` throws; a null text when it throws none.
template <typename F>
QString errorOf(F action) {
  // Only SheetError is caught; any other exception type passes through to the caller.
  try {
    action();
  } catch (const SheetError& error) {
    return error.message();
  }
  return {};
}

}  // namespace

// Workbooks cell by cell: written by us, read back by us, by an independent reader, files
// written by a spreadsheet program, and files that are damaged or hostile.
class TestSheet : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test slot. The test object is created once, so all slots share this one
  // directory and reuse file names in it.
  void init() { QVERIFY(dir_.isValid()); }
  void writtenAndReadBack();
  void writtenAndReadByOpenpyxl();
  void saveThatCannotBeWritten_data();
  void saveThatCannotBeWritten();
  void spreadsheetProgramFiles_data();
  void spreadsheetProgramFiles();
  void xlsxCellKinds();
  void dateFormats_data();
  void dateFormats();
  void largeButHarmless_data();
  void largeButHarmless();
  void badFiles_data();
  void badFiles();
  void addressesAndSheets();

 private:
  // QTemporaryDir removes the directory and its contents when the test object is destroyed.
  QTemporaryDir dir_;
};

// Every kind of value we write comes back as the same value and kind, and as the text the
// import uses.
void TestSheet::writtenAndReadBack() {
  const QString path = dir_.filePath("kiiras.xlsx");
  // 100 000 characters, well past the 32 767 a cell holds, so truncation on write is exercised.
  const QString longText = QString(100000, u'x');
  {
    // The inner scope ends the writer's life before the file is checked and read.
    WorkbookWriter writer(path);
    writer.write(0, 0, "Név", WorkbookWriter::Style::Header);
    writer.write(0, 1, "Születési idő", WorkbookWriter::Style::Header);
    // Index 155 is column EZ: E=5, Z=26, 5*26+26 = 156 one-based, so 155 zero-based.
    writer.write(0, 155, "EZ oszlop", WorkbookWriter::Style::Header);  // column EZ
    writer.write(1, 0, kHungarian);
    writer.write(1, 1, QDate(1980, 5, 17));
    writer.write(1, 2, 42);
    // An empty QVariant in the middle of the row must not shift the later cells.
    writer.write(1, 3, QVariant());  // empty in the middle of the row
    writer.write(1, 4, 3.25);
    writer.write(1, 5, true);
    // 1234567890123 is below 2^53, so it survives as an exact double.
    writer.write(1, 6, qint64(1234567890123));
    writer.write(1, 7, QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30)));
    writer.write(1, 8, longText);
    writer.write(1, 155, "utolsó");
    writer.write(2, 0, QString("első sor\nmásodik sor"));
    // 1900-03-01 comes right after the spreadsheet calendar's nonexistent 29 February 1900, where
    // a serial conversion that is off by one would show.
    writer.write(2, 1, QDate(1900, 3, 1));
    writer.write(2, 2, -7);
    writer.write(2, 5, false);
    writer.setRowHeight(0, 15);
    writer.save();
  }
  // Written under a temporary name and renamed: nothing else is left in the folder.
  QCOMPARE(QDir(dir_.path()).entryList({"*kiiras*"}, QDir::Files | QDir::Hidden), QStringList{"kiiras.xlsx"});
  // The saved file must be readable by others as well as the owner.
  QVERIFY(QFileInfo(path).permissions().testFlag(QFile::ReadOther));
  const auto reader = WorkbookReader::open(path);
  QCOMPARE(reader->sheetNames().size(), 1);
  // Three rows, indices 0 to 2; columnCount is the last used index plus one, 155+1 = 156.
  QCOMPARE(reader->rowCount(), 3);
  QCOMPARE(reader->columnCount(), 156);
  QCOMPARE(reader->cell(0, 0), QVariant("Név"));
  QCOMPARE(reader->cell(1, 0), QVariant(kHungarian));
  QCOMPARE(reader->cell(1, 1), QVariant(QDate(1980, 5, 17)));
  // Every number comes back as a double, whether it was written as an int or a qint64.
  QCOMPARE(reader->cell(1, 2), QVariant(42.0));
  QVERIFY(!reader->cell(1, 3).isValid());
  QCOMPARE(reader->cell(1, 4), QVariant(3.25));
  QCOMPARE(reader->cell(1, 5), QVariant(true));
  QCOMPARE(reader->cell(1, 6), QVariant(1234567890123.0));
  QCOMPARE(reader->cell(1, 7), QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30))));
  // Longer text than a cell holds is cut to the 32 767 characters a cell holds.
  QCOMPARE(reader->cell(1, 8).toString(), longText.left(32767));
  // Addresses are one-based: EZ2 is row index 1, column index 155.
  QCOMPARE(reader->cell("EZ2"), QVariant("utolsó"));
  // Lower-case column letters are accepted too.
  QCOMPARE(reader->cell("ez1"), QVariant("EZ oszlop"));
  QCOMPARE(reader->cell(2, 0), QVariant("első sor\nmásodik sor"));
  QCOMPARE(reader->cell(2, 1), QVariant(QDate(1900, 3, 1)));
  QCOMPARE(reader->cell(2, 5), QVariant(false));
  // Past the used range and between values: empty.
  QVERIFY(!reader->cell(2, 3).isValid());
  QVERIFY(!reader->cell(500, 500).isValid());

  // Dates in display text take the form year.month.day. with a trailing dot.
  QCOMPARE(reader->text(1, 1), QString("1980.05.17."));
  QCOMPARE(reader->text(1, 2), QString("42"));
  QCOMPARE(reader->text(1, 3), QString(""));
  QCOMPARE(reader->text(1, 4), QString("3.25"));
  // Booleans read as text are "1" and "0".
  QCOMPARE(reader->text(1, 5), QString("1"));
  QCOMPARE(reader->text(2, 5), QString("0"));
  // Whole numbers print without a decimal point or exponent, even at 13 digits.
  QCOMPARE(reader->text(1, 6), QString("1234567890123"));
  QCOMPARE(reader->text(2, 2), QString("-7"));
  QCOMPARE(reader->text(1, 7), QString("2024.02.29. 13:45:30"));
}

// What we write, read by an independent reader (openpyxl): the same cells and kinds, font size
// 8, header centred, data left, both centred vertically, columns as wide as their content.
void TestSheet::writtenAndReadByOpenpyxl() {
  // Debian's python3 first: that is where python3-openpyxl is installed.
  QString python;
  // findExecutable returns an empty string when nothing is found; that candidate is rejected by
  // the isEmpty check below.
  for (const QString& candidate :
       {QStandardPaths::findExecutable("python3", {"/usr/bin"}), QStandardPaths::findExecutable("python3")}) {
    QProcess probe;
    probe.start(candidate, {"-c", "import openpyxl"});
    // A candidate is accepted only if it runs and can import openpyxl within 60 seconds.
    if (!candidate.isEmpty() && probe.waitForFinished(60000) && probe.exitCode() == 0) {
      python = candidate;
      break;
    }
  }
  // Skipped rather than failed when no usable interpreter is present.
  if (python.isEmpty()) QSKIP("python3-openpyxl is not installed (scripts/test installs it)");
  const QString path = dir_.filePath("openpyxl.xlsx");
  {
    WorkbookWriter writer(path);
    writer.write(0, 0, "Sz.", WorkbookWriter::Style::Header);
    writer.write(0, 1, "Név", WorkbookWriter::Style::Header);
    writer.write(0, 2, "Dátum", WorkbookWriter::Style::Header);
    writer.write(0, 3, "Igen", WorkbookWriter::Style::Header);
    writer.write(1, 0, 1);
    writer.write(1, 1, "Kovács Ödönné Szűcs Ágnes Erzsébet, Hódmezővásárhely");
    writer.write(1, 2, QDate(2023, 12, 31));
    writer.write(1, 3, true);
    writer.write(2, 0, 2.5);
    writer.write(2, 1, kHungarian);
    // Column index 155 (EZ) is far from the others, so openpyxl must see a width entry for it too.
    writer.write(1, 155, "EZ");
    writer.setRowHeight(0, 22.5);
    writer.save();
  }
  // Prints one JSON object: each non-empty cell keyed by its coordinate with its value (datetimes
  // as ISO text), data type, date flag, font size and alignments, then the column widths and the
  // height of row 1.
  const char* script = R"(
import json, sys, datetime, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None: continue
        v = c.value.isoformat() if isinstance(c.value, datetime.datetime) else c.value
        cells[c.coordinate] = {"value": v, "type": c.data_type, "date": c.is_date, "size": c.font.sz,
                               "h": c.alignment.horizontal, "v": c.alignment.vertical}
widths = {k: d.width for k, d in ws.column_dimensions.items()}
print(json.dumps({"cells": cells, "widths": widths, "height": ws.row_dimensions[1].height}))
)";
  QProcess process;
  process.start(python, {"-c", script, path});
  QVERIFY(process.waitForFinished(60000));
  // On failure, the interpreter's standard error becomes the test message.
  QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
  const QJsonObject result = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
  const QJsonObject cells = result["cells"].toObject();
  // Eleven cells: four headers in row 1, four values plus EZ2 in row 2, and two values in row 3.
  QCOMPARE(cells.size(), 11);
  QCOMPARE(cells["B1"]["value"].toString(), QString("Név"));
  QCOMPARE(cells["B2"]["value"].toString(), QString("Kovács Ödönné Szűcs Ágnes Erzsébet, Hódmezővásárhely"));
  QCOMPARE(cells["B3"]["value"].toString(), kHungarian);
  // openpyxl data types: "n" number, "s" string, "b" boolean.
  QCOMPARE(cells["A2"]["type"].toString(), QString("n"));
  QCOMPARE(cells["A2"]["value"].toDouble(), 1.0);
  QCOMPARE(cells["A3"]["value"].toDouble(), 2.5);
  QCOMPARE(cells["B2"]["type"].toString(), QString("s"));
  QCOMPARE(cells["D2"]["type"].toString(), QString("b"));
  QVERIFY(cells["C2"]["date"].toBool());
  // A date cell reads back as a datetime at midnight.
  QCOMPARE(cells["C2"]["value"].toString(), QString("2023-12-31T00:00:00"));
  QCOMPARE(cells["EZ2"]["value"].toString(), QString("EZ"));
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    const QJsonObject cell = it.value().toObject();
    // Only A1 to D1 are headers: two characters ending in 1. EZ2 has three characters, and the
    // other cells end in 2 or 3.
    const bool header = it.key().endsWith(u'1') && it.key().size() == 2;
    QCOMPARE(cell["size"].toDouble(), 8.0);
    QCOMPARE(cell["h"].toString(), header ? QString("center") : QString("left"));
    QCOMPARE(cell["v"].toString(), QString("center"));
  }
  const QJsonObject widths = result["widths"].toObject();
  const double a = widths["A"].toDouble(), b = widths["B"].toDouble(), c = widths["C"].toDouble();
  // The name column is fitted to its 52 characters, the date column to a date, the number
  // column stays narrow; none is left at the default width.
  QVERIFY2(b > c && c > a, qPrintable(QString("%1 %2 %3").arg(a).arg(b).arg(c)));
  // With 52 characters the name column must be between 36.4 and 57.2 wide.
  QVERIFY(b >= 52 * 0.7 && b <= 52 * 1.1);
  // The date column is measured against 11 characters: between 7.7 and 14.3.
  QVERIFY(c >= 11 * 0.7 && c <= 11 * 1.3);
  QVERIFY(a >= 2 && a <= 5);
  // The far column EZ also gets a fitted width.
  QVERIFY(widths.contains("EZ"));
  // The header row keeps the 22.5 height set with setRowHeight.
  QCOMPARE(result["height"].toDouble(), 22.5);
}

// Each kind names a way the target path cannot be written; the test builds that situation.
void TestSheet::saveThatCannotBeWritten_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("folder missing") << "missing";
  QTest::newRow("folder read-only") << "readonly";
  QTest::newRow("read-only system folder") << "readonly system folder";
  QTest::newRow("target is a folder") << "folder";
}

// A file that cannot be written: the message of the program, nothing left under the target
// name, an old file there untouched.
void TestSheet::saveThatCannotBeWritten() {
  QFETCH(QString, kind);
  QString path;
  if (kind == "missing") {
    // Two folder levels that do not exist, so saving cannot create the file.
    path = dir_.filePath("nincs/ilyen/mappa.xlsx");
  } else if (kind == "readonly") {
    // An old file is written first, then the folder loses its write permission, so neither a new
    // file nor a temporary one can be created in it.
    QDir(dir_.path()).mkdir("csakolvashato");
    path = dir_.filePath("csakolvashato/lista.xlsx");
    writeFile(path, "régi tartalom");
    QFile::setPermissions(dir_.filePath("csakolvashato"), QFile::ReadOwner | QFile::ExeOwner);
  } else if (kind == "readonly system folder") {
    // Even root cannot create files here.
    path = QStringLiteral("/proc/lista.xlsx");
  } else {
    path = dir_.filePath("mappa.xlsx");
    // A folder occupies the target name, so no file can be put there.
    QDir(dir_.path()).mkdir("mappa.xlsx");
  }
  WorkbookWriter writer(path);
  writer.write(0, 0, "adat");
  // The writer is built successfully; only save is expected to throw.
  const QString error = errorOf([&] { writer.save(); });
  if (kind == "readonly") {
    // root writes into a read-only folder: then the save succeeds, and that is all to see.
    if (::geteuid() == 0) return;
    QCOMPARE(error, QString("A fájl mentése nem történt meg!"));
    // A failed save leaves the old file's bytes unchanged.
    QCOMPARE(readFile(path), QByteArray("régi tartalom"));
    // Exactly one file: no temporary file is left behind next to the old one.
    QCOMPARE(QDir(dir_.filePath("csakolvashato")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // Write permission is restored so the temporary directory and its contents can be removed at
    // the end.
    QFile::setPermissions(dir_.filePath("csakolvashato"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The same message for every kind, including the one checked above.
  QCOMPARE(error, QString("A fájl mentése nem történt meg!"));
  if (kind == "folder") QVERIFY(QFileInfo(path).isDir());
  // A failed save creates neither the missing folders nor the file.
  if (kind == "missing") QVERIFY(!QFileInfo::exists(path));
}

// The same workbook in three formats, each from a spreadsheet program, so each reader path must
// give identical results.
void TestSheet::spreadsheetProgramFiles_data() {
  QTest::addColumn<QString>("file");
  QTest::newRow("xlsx (LibreOffice)") << "dolgozok.xlsx";
  QTest::newRow("xls Excel 97-2003 (LibreOffice)") << "dolgozok97.xls";
  QTest::newRow("xls Excel 5.0/95 (Gnumeric)") << "dolgozok95.xls";
}

// Workbooks written by spreadsheet programs: the same names, values, dates and gaps from each.
void TestSheet::spreadsheetProgramFiles() {
  QFETCH(QString, file);
  // Right after opening, the first sheet is the current one.
  const auto reader = WorkbookReader::open(kData + file);
  QCOMPARE(reader->sheetNames(), QStringList({"Dolgozók", "Összesítés"}));
  // Four rows: the header and three data rows.
  QCOMPARE(reader->rowCount(), 4);
  QCOMPARE(reader->columnCount(), 6);
  const QStringList header{"Név", "Anyja neve", "Születési idő", "Irányítószám", "Telefon", "Megjegyzés"};
  for (int column = 0; column < header.size(); ++column) QCOMPARE(reader->text(0, column), header[column]);
  QCOMPARE(reader->cell("A2"), QVariant("Árvíz Tűrő"));
  QCOMPARE(reader->cell("B2"), QVariant("Kovács Ödönné"));
  QCOMPARE(reader->cell("C2"), QVariant(QDate(1980, 5, 17)));
  // A postal code stored as a number reads back as a double.
  QCOMPARE(reader->cell("D2"), QVariant(6720.0));
  // An empty cell has no value, and its text is empty.
  QVERIFY(!reader->cell("E2").isValid());
  QCOMPARE(reader->text(1, 4), QString());
  QCOMPARE(reader->cell("F2"), QVariant("első"));
  QCOMPARE(reader->cell("A3"), QVariant("Őri Űrsula"));
  QCOMPARE(reader->cell("C3"), QVariant(QDate(1975, 12, 1)));
  // The phone number is stored as text, so it keeps its spaces and plus sign.
  QCOMPARE(reader->text(2, 4), QString("+36 30 123 4567"));
  QVERIFY(!reader->cell("F3").isValid());
  QCOMPARE(reader->cell("B4"), QVariant("Kovács Ödönné"));  // a shared string used twice
  QCOMPARE(reader->cell("C4"), QVariant(QDate(1900, 3, 1)));
  QCOMPARE(reader->text(3, 2), QString("1900.03.01."));
  QCOMPARE(reader->text(3, 3), QString("9021"));

  // Selecting by name changes what rowCount, columnCount and cell refer to.
  reader->selectSheet(QStringLiteral("Összesítés"));
  QCOMPARE(reader->rowCount(), 2);
  QCOMPARE(reader->columnCount(), 2);
  QCOMPARE(reader->cell("A1"), QVariant("Létszám"));
  QCOMPARE(reader->cell("B1"), QVariant(3.0));
  QCOMPARE(reader->cell("A2"), QVariant(1.5));
  QCOMPARE(reader->text(1, 0), QString("1.5"));
  // Sheet positions are zero-based: 0 selects the first sheet again.
  reader->selectSheet(0);
  QCOMPARE(reader->cell("A4"), QVariant("Németh Éva"));
}

// The kinds of cell an .xlsx holds, in the forms other programs write them.
void TestSheet::xlsxCellKinds() {
  const QString path = dir_.filePath("fajtak.xlsx");
  // Hand-built sheet mixing every cell type, with and without explicit addresses.
  writeZip(
      path,
      xlsxParts(
          // Row 1 has no "r" and its cells none; row 3 skips row 2.
          "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c><v>12.5</v></c></row>"
          "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>beágyazott</t></is></c>"
          "<c r=\"C3\" t=\"inlineStr\"><is><r><t>több</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> "
          "részes</t></r></is></c>"
          "<c r=\"D3\" t=\"b\"><v>1</v></c><c r=\"E3\" t=\"e\"><v>#DIV/0!</v></c>"
          "<c r=\"F3\"><f>1+1</f><v>2</v></c><c r=\"G3\" t=\"str\"><f>A1&amp;\"x\"</f><v>Ax</v></c>"
          "<c r=\"H3\" s=\"0\"/><c r=\"I3\" t=\"d\"><v>2021-03-04</v></c>"
          "<c r=\"J3\" t=\"s\"><v>2</v></c></row>",
          "<si><t>első</t></si><si><r><t>dús</t></r><r><t>gazdag</t></r><rPh><t>FONETIKUS</t></rPh></si>"
          "<si><t>sor_x000D_vég</t></si>"));
  // The single sheet is named Adatok by xlsxParts.
  const auto reader = WorkbookReader::open(path);
  QCOMPARE(reader->sheetNames(), QStringList{"Adatok"});
  QCOMPARE(reader->cell("A1"), QVariant("első"));
  // Rich-text runs are joined, and the phonetic rPh text is left out.
  QCOMPARE(reader->cell("B1"), QVariant("dúsgazdag"));
  QCOMPARE(reader->cell("C1"), QVariant(12.5));
  // Row 2 is never written, so its cells are empty.
  QVERIFY(!reader->cell("A2").isValid());
  QCOMPARE(reader->cell("B3"), QVariant("beágyazott"));
  // xml:space="preserve" keeps the leading space of the second run.
  QCOMPARE(reader->cell("C3"), QVariant("több részes"));
  QCOMPARE(reader->cell("D3"), QVariant(true));
  // An error cell reads back as its error text.
  QCOMPARE(reader->cell("E3"), QVariant("#DIV/0!"));
  // For a formula, the cached value is read, not the formula.
  QCOMPARE(reader->cell("F3"), QVariant(2.0));
  QCOMPARE(reader->cell("G3"), QVariant("Ax"));
  // A cell with only a style and no value is empty.
  QVERIFY(!reader->cell("H3").isValid());
  QCOMPARE(reader->cell("I3"), QVariant(QDate(2021, 3, 4)));
  // The escape _x000D_ in a shared string decodes to a carriage return.
  QCOMPARE(reader->cell("J3"), QVariant(QString("sor\rvég")));
  // Row 2 is missing but still counted, since row 3 is the last one; columns A to J give 10.
  QCOMPARE(reader->rowCount(), 3);
  QCOMPARE(reader->columnCount(), 10);
}

// The serial is the cell's raw number; expected is what the reader should make of it.
void TestSheet::dateFormats_data() {
  QTest::addColumn<QByteArray>("numberFormat");  // a custom format code, or empty for built-in
  QTest::addColumn<int>("formatId");
  QTest::addColumn<bool>("date1904");
  QTest::addColumn<QString>("serial");
  QTest::addColumn<QVariant>("expected");
  const auto day = [](int y, int m, int d) { return QVariant(QDate(y, m, d)); };
  // Serial 1 is 1900-01-01, so 29221 falls on 1980-01-01.
  QTest::newRow("built-in 14") << QByteArray() << 14 << false << "29221" << day(1980, 1, 1);
  QTest::newRow("day 1") << QByteArray() << 14 << false << "1" << day(1900, 1, 1);
  // Serial 60 stands for the nonexistent 29 February 1900, so 59 is 28 February and 61 is 1 March.
  QTest::newRow("day 59: before the false leap day")
      << QByteArray() << 14 << false << "59" << day(1900, 2, 28);
  QTest::newRow("day 61: after it") << QByteArray() << 14 << false << "61" << day(1900, 3, 1);
  QTest::newRow("1904 system") << QByteArray() << 14 << true << "0" << day(1904, 1, 1);
  // In the 1904 system serial 0 is 1904-01-01; 29221 - 27759 = 1462 days is the offset between the
  // two systems.
  QTest::newRow("1904 system, later") << QByteArray() << 14 << true << "27759" << day(1980, 1, 1);
  // A pure date format drops the time part: 0.75 of the day is lost.
  QTest::newRow("fraction dropped from a date")
      << QByteArray() << 14 << false << "45000.75" << day(2023, 3, 15);
  // A date-and-time format keeps it: .5 is noon.
  QTest::newRow("built-in 22: date and time")
      << QByteArray() << 22 << false << "45000.5" << QVariant(QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
  // 0.75 of a day is 18:00; 0.000694... is 1/1440 of a day, one minute.
  QTest::newRow("built-in 20: time") << QByteArray() << 20 << false << "0.75" << QVariant(QTime(18, 0));
  QTest::newRow("built-in 45: time") << QByteArray() << 45 << false << "0.0006944444444444445"
                                     << QVariant(QTime(0, 1));
  // Custom formats use IDs from 164 up; backslashes escape the literal dots.
  QTest::newRow("custom Hungarian date")
      << QByteArray("yyyy\\.mm\\.dd\\.") << 164 << false << "44927" << day(2023, 1, 1);
  QTest::newRow("custom with locale and text")
      << QByteArray("[$-40E]yyyy&quot;. &quot;mmmm d.") << 165 << false << "44927" << day(2023, 1, 1);
  // An elapsed-hours format still counts as a time: half a day is 12:00.
  QTest::newRow("custom elapsed hours")
      << QByteArray("[h]:mm") << 166 << false << "0.5" << QVariant(QTime(12, 0));
  QTest::newRow("custom date and time") << QByteArray("yyyy-mm-dd hh:mm") << 167 << false << "44927.25"
                                        << QVariant(QDateTime(QDate(2023, 1, 1), QTime(6, 0)));
  // Letters inside quotes are literal text, not date codes, so the value stays a number.
  QTest::newRow("quoted letters are no date")
      << QByteArray("0 &quot;db y&quot;") << 168 << false << "5" << QVariant(5.0);
  QTest::newRow("colour in brackets is no date")
      << QByteArray("[Red]0.00") << 169 << false << "5" << QVariant(5.0);
  QTest::newRow("General is no date") << QByteArray("General") << 170 << false << "5" << QVariant(5.0);
  QTest::newRow("built-in 4 is no date") << QByteArray() << 4 << false << "5" << QVariant(5.0);
  // Serials below day 1 or beyond year 9999 cannot be dates and stay plain numbers.
  QTest::newRow("negative day stays a number") << QByteArray() << 14 << false << "-3" << QVariant(-3.0);
  QTest::newRow("past 9999 stays a number")
      << QByteArray() << 14 << false << "3000000" << QVariant(3000000.0);
}

// A number is a date when its cell's number format is one, counted in the workbook's system.
void TestSheet::dateFormats() {
  QFETCH(QByteArray, numberFormat);
  QFETCH(int, formatId);
  QFETCH(bool, date1904);
  QFETCH(QString, serial);
  QFETCH(QVariant, expected);
  const QByteArray id = QByteArray::number(formatId);
  // A numFmt element is written only for a custom code; built-in IDs need none.
  const QByteArray formats = numberFormat.isEmpty()
                                 ? QByteArray()
                                 : "<numFmt numFmtId=\"" + id + "\" formatCode=\"" + numberFormat + "\"/>";
  const QString path = dir_.filePath("datum.xlsx");
  // A1 uses style index 1, whose xf carries the row's format ID; index 0 stays General.
  writeZip(path, xlsxParts("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>" + serial.toUtf8() + "</v></c></row>", {},
                           formats, "<xf numFmtId=\"0\"/><xf numFmtId=\"" + id + "\"/>",
                           date1904 ? "<workbookPr date1904=\"1\"/>" : ""));
  const auto reader = WorkbookReader::open(path);
  QCOMPARE(reader->cell(0, 0), expected);
}

void TestSheet::largeButHarmless_data() {
  QTest::addColumn<QByteArray>("sheetData");
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("columns");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QVariant>("expected");
  // One row of 16 000 cells without addresses, so each cell's column comes from its position.
  QByteArray wide = "<row r=\"1\">";
  for (int c = 0; c < 16000; ++c) wide += "<c><v>" + QByteArray::number(c) + "</v></c>";
  wide += "</row>";
  // Column 16 000 is WQJ: 23*676 + 17*26 + 10 = 16000; it holds the loop's last value, 15999.
  QTest::newRow("16 000 columns") << wide << 1 << 16000 << "WQJ1" << QVariant(15999.0);
  // XFD1048576 is the largest address a sheet allows: 16 384 columns, 1 048 576 rows.
  QTest::newRow("last cell of a sheet")
      << QByteArray("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>") << 1048576 << 16384
      << "XFD1048576" << QVariant(1.0);
  // Sizes follow the highest address, not the number of stored rows: one cell at row 1 000 000.
  QTest::newRow("a million rows, one cell")
      << QByteArray("<row r=\"1000000\"><c r=\"A1000000\"><v>7</v></c></row>") << 1000000 << 1 << "A1000000"
      << QVariant(7.0);
  // ő takes two bytes in UTF-8, so the cell is 200 000 bytes; reading does not cut it to 32 767.
  const QString longText = QString(100000, u'ő');
  QTest::newRow("a cell of 100 000 characters")
      << "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + longText.toUtf8() + "</t></is></c></row>" << 1
      << 1 << "A1" << QVariant(longText);
}

// Sheets whose size would be harmful as a grid, and very long text, are read as they are.
void TestSheet::largeButHarmless() {
  QFETCH(QByteArray, sheetData);
  QFETCH(int, rows);
  QFETCH(int, columns);
  QFETCH(QString, address);
  QFETCH(QVariant, expected);
  const QString path = dir_.filePath("nagy.xlsx");
  // Every row writes nagy.xlsx again; writeZip truncates the previous archive.
  writeZip(path, xlsxParts(sheetData));
  const auto reader = WorkbookReader::open(path);
  QCOMPARE(reader->rowCount(), rows);
  QCOMPARE(reader->columnCount(), columns);
  QCOMPARE(reader->cell(address), expected);
}

// A null content means badFiles builds the file by its name; a message ending in ":" is checked
// only as a prefix.
void TestSheet::badFiles_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("content");  // null: the file is made below by name
  QTest::addColumn<QString>("message");     // ending in ":", the beginning of the message
  // Null content and no branch in badFiles for this name, so no file exists at all.
  QTest::newRow("missing file") << "nincs.xlsx" << QByteArray() << "A(z) nincs.xlsx állomány nem található.";
  QTest::newRow("text named .xlsx")
      << "szoveg.xlsx" << QByteArray("Név;Cím\nKovács;Szeged\n")
      << "A(z) szoveg.xlsx nem olvasható munkafüzet: sem .xlsx, sem .xls munkafüzet.";
  // An empty but non-null array is written, giving a zero-byte file.
  QTest::newRow("empty file") << "ures.xls" << QByteArray("")
                              << "A(z) ures.xls nem olvasható munkafüzet: sem .xlsx, sem .xls munkafüzet.";
  QTest::newRow("truncated xlsx")
      << "csonka.xlsx" << QByteArray()
      << "A(z) csonka.xlsx nem olvasható munkafüzet: sérült vagy csonka tömörített állomány.";
  QTest::newRow("truncated xls")
      << "csonka.xls" << QByteArray()
      << "A(z) csonka.xls nem olvasható munkafüzet: sérült vagy csonka .xls állomány.";
  // Found by fuzzing: FreeXL's text conversion reads beyond its buffer on this file. Under the
  // sanitizers its process dies, otherwise it reads garbage; the reason differs, a message there is.
  QTest::newRow("xls that FreeXL reads past its buffer")
      << "hibas_szoveghossz.xls" << QByteArray() << "A(z) hibas_szoveghossz.xls nem olvasható munkafüzet:";
  QTest::newRow("zip without workbook") << "zip.xlsx" << QByteArray()
                                        << "A(z) zip.xlsx nem olvasható munkafüzet: nincs benne munkafüzet "
                                           "(xl/workbook.xml).";
  QTest::newRow("damaged XML")
      << "xml.xlsx" << QByteArray()
      << "A(z) xml.xlsx nem olvasható munkafüzet: hibás XML a(z) xl/worksheets/sheet1.xml "
         "részben (1. sor).";
  // Index 5 is used while only one shared string exists.
  QTest::newRow("shared string out of range") << "szoveg_hiany.xlsx" << QByteArray()
                                              << "A(z) szoveg_hiany.xlsx nem olvasható munkafüzet: a(z) "
                                                 "Adatok munkalap C7 cellája nem létező szövegre "
                                                 "hivatkozik.";
  // Row 1 048 577 is one past the last row a sheet allows.
  QTest::newRow("row past the sheet")
      << "sor.xlsx" << QByteArray()
      << "A(z) sor.xlsx nem olvasható munkafüzet: a(z) Adatok munkalap 1048577. sora "
         "a munkalapon kívül esik.";
  // The unpacked sheet exceeds the reader's 200 MB limit by 1 MB.
  QTest::newRow("zip bomb")
      << "bomba.xlsx" << QByteArray()
      << "A(z) bomba.xlsx nem olvasható munkafüzet: a(z) xl/worksheets/sheet1.xml része "
         "kibontva nagyobb 200 MB-nál.";
  QTest::newRow("damaged compressed data")
      << "crc.xlsx" << QByteArray()
      << "A(z) crc.xlsx nem olvasható munkafüzet: a(z) xl/worksheets/sheet1.xml "
         "része sérült.";
}

// A file that is no workbook, or a damaged or hostile one: a Hungarian message naming the file.
void TestSheet::badFiles() {
  QFETCH(QString, name);
  QFETCH(QByteArray, content);
  QFETCH(QString, message);
  const QString path = dir_.filePath(name);
  if (!content.isNull()) {
    writeFile(path, content);
  } else if (name == "csonka.xlsx") {
    // The first half of a valid file stands in for a download cut short.
    const QByteArray whole = readFile(kData + "dolgozok.xlsx");
    writeFile(path, whole.left(whole.size() / 2));
  } else if (name == "csonka.xls") {
    const QByteArray whole = readFile(kData + "dolgozok97.xls");
    writeFile(path, whole.left(whole.size() / 2));
  } else if (name == "hibas_szoveghossz.xls") {
    writeFile(path, readFile(kData + name));
  } else if (name == "zip.xlsx") {
    // A valid zip that holds no workbook part.
    writeZip(path, {{"hello.txt", "szia"}});
  } else if (name == "xml.xlsx") {
    writeZip(path, xlsxParts("<row><c><v>1</v></row>"));
  } else if (name == "szoveg_hiany.xlsx") {
    writeZip(path, xlsxParts("<row r=\"7\"><c r=\"C7\" t=\"s\"><v>5</v></c></row>", "<si><t>egy</t></si>"));
  } else if (name == "sor.xlsx") {
    writeZip(path, xlsxParts("<row r=\"1048577\"><c><v>1</v></c></row>"));
  } else if (name == "bomba.xlsx") {
    // 201 MB of blanks inside the sheet: a few hundred kilobytes compressed.
    QByteArray padding(201 * 1024 * 1024, ' ');
    // Blanks between <sheetData> tags are valid XML, so only the unpacked size is at fault.
    writeZip(path, xlsxParts(padding));
  } else if (name == "crc.xlsx") {
    writeZip(path, xlsxParts("<row><c><v>123456789</v></c></row>"));
    QByteArray bytes = readFile(path);
    // A byte of the sheet's compressed data changes (after its local header: 30 bytes, the
    // name, the extra field).
    const QByteArray part = "xl/worksheets/sheet1.xml";
    // The fixed part of a local header is 30 bytes and the name follows it, so the header starts
    // 30 bytes before the name's first occurrence.
    const qsizetype header = bytes.indexOf(part) - 30;
    // The local header signature confirms the offset found.
    QVERIFY(header >= 0 && bytes.mid(header, 4) == "PK\x03\x04");
    // The extra field length is a little-endian 16-bit value at offsets 28 and 29 of the header.
    const int extra = uchar(bytes[header + 28]) | uchar(bytes[header + 29]) << 8;
    // Four bytes into the compressed data, past the fixed header, the name and the extra field.
    const qsizetype at = header + 30 + part.size() + extra + 4;
    // XOR with 0x55 flips four bits, so the data no longer matches its checksum or cannot be
    // unpacked.
    bytes[at] = char(bytes[at] ^ 0x55);
    writeFile(path, bytes);
  }
  // The opened reader is discarded; only the thrown message matters.
  const QString error = errorOf([&] { WorkbookReader::open(path); });
  if (message.endsWith(u':')) {
    QVERIFY2(error.startsWith(message), qPrintable(error));
  } else {
    QCOMPARE(error, message);
  }
}

// Cell addresses in every form callers write them; sheets by position and name.
void TestSheet::addressesAndSheets() {
  const QString path = dir_.filePath("lapok.xlsx");
  // One value at AB2: A=1, B=2, 1*26+2 = 28, so column index 27 and row index 1.
  writeZip(path, xlsxParts("<row r=\"2\"><c r=\"AB2\"><v>1</v></c></row>"));
  const auto reader = WorkbookReader::open(path);
  QCOMPARE(reader->cell("AB2"), QVariant(1.0));
  QCOMPARE(reader->cell("ab2"), QVariant(1.0));
  // The $ marks of absolute references are accepted and ignored.
  QCOMPARE(reader->cell("$AB$2"), QVariant(1.0));
  QCOMPARE(reader->cell(1, 27), QVariant(1.0));
  // Rejected: row before column, no row, row 0, empty, and a non-ASCII letter.
  for (const QString& address : {QString("2AB"), QString("AB"), QString("AB0"), QString(""), QString("Á1")}) {
    QCOMPARE(errorOf([&] { reader->cell(address); }),
             QString("A(z) lapok.xlsx munkafüzetben nincs „%1” cella.").arg(address));
  }
  // The index is zero-based but the message counts from one, so index 1 is reported as the 2nd
  // sheet.
  QCOMPARE(errorOf([&] { reader->selectSheet(1); }),
           QString("A(z) lapok.xlsx munkafüzetben nincs 2. munkalap."));
  QCOMPARE(errorOf([&] { reader->selectSheet(QString("Munka2")); }),
           QString("A(z) lapok.xlsx munkafüzetben nincs „Munka2” nevű munkalap."));
  // Selecting an existing sheet by name does not throw.
  reader->selectSheet(QString("Adatok"));
  // path returns the path exactly as it was passed to open.
  QCOMPARE(reader->path(), path);
}

// Supplies main with a QCoreApplication, with no GUI. The moc include after it is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSheet)
#include "test_sheet.moc"
