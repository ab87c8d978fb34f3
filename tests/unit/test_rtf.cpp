/*
 * Checks reading and writing rich text through a QTextDocument. readRtf fills a document from
 * bytes, loadRtfFile does the same from a file, writeRtf turns a document back into bytes, and
 * mergeTemplate replaces markers in a loaded template through a callback. The cases build or load
 * a document, then inspect block text, block formats and character formats through formatAt. Round
 * trips write a document, read the bytes into a second document and compare the two. Broken input
 * and file errors check both the returned flag and the error text, and the template cases check
 * markers against column lists read from schema files.
 */
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <QtTest>

#include "kit/richtext/Rtf.h"
#include "kit/richtext/TemplateMerge.h"
#include "kit/text/Cp1250.h"

using namespace kit::richtext;

namespace {

// Holds every vowel with an acute and the double-acute ő and ű in both cases, so each of them must
// pass through the windows-1250 code page and back.
const QString kHungarian = QStringLiteral("árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");

// The formatting of the character at a position.
QTextCharFormat formatAt(QTextDocument& doc, int position) {
  QTextCursor c(&doc);
  // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
  // goes one past the position; for position 0 it sits at 1 and reports the first character's
  // format.
  c.setPosition(position + 1);
  return c.charFormat();
}

}  // namespace

// Reading and writing rich text.
class TestRtf : public QObject {
  Q_OBJECT

 private slots:
  void readsWhatWordProcessorsWrite();
  void readsAFileWrittenByLibreOffice();
  void roundTripKeepsTextAndFormatting();
  void tables();
  void charactersOutsideTheCodePage();
  // Supplies rows for brokenInput: the bytes, whether reading must succeed, and a prefix the
  // document's text must start with.
  void brokenInput_data();
  void brokenInput();
  void fileErrorsNameTheFile();
  void deliveredTemplates_data();
  void deliveredTemplates();
};

// A document in the form word processors write: font and colour tables, a style sheet and a
// picture to skip, \'xx letters in windows-1250, \u characters, fields, paragraphs.
void TestRtf::readsWhatWordProcessorsWrite() {
  const QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\froman\\fcharset238 Times New Roman;}"
      "{\\f1\\fswiss\\fcharset238 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "{\\stylesheet{\\s0 Normal;}}{\\*\\generator Riched20;}{\\info{\\title Minta}}\n"
      "\\pard\\qc\\f1\\fs28\\b BESZ\\'c1LL\\'c1SI ENGED\\'c9LY\\b0\\par\n"
      "\\pard\\li720\\f0\\fs24 Helysz\\'edn: {\\i Szeged}, {\\cf1 piros} \\u337?t\\u369?r\\tab "
      "v\\'e9ge\\par\n"
      "{\\pict\\pngblip 89504e470d0a}{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\line m\\'e1sodik\\~sor}";
  QTextDocument doc;
  QString error;
  QVERIFY2(readRtf(rtf, doc, &error), qPrintable(error));
  // The two \par ends give three paragraphs; the \line in the last one becomes a line separator
  // inside that block, not a new block.
  QCOMPARE(doc.blockCount(), 3);
  QCOMPARE(doc.begin().text(), QString("BESZÁLLÁSI ENGEDÉLY"));
  // Alignment is masked to its horizontal bits, so a vertical flag set by the reader cannot fail
  // the comparison.
  QCOMPARE(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QVERIFY(formatAt(doc, 0).font().bold());
  // \fs counts half points: \fs28 gives 14 points.
  QCOMPARE(formatAt(doc, 0).fontPointSize(), 14.0);
  // \f1 is resolved through the font table, so the family comes from the table entry Arial.
  QCOMPARE(formatAt(doc, 0).fontFamilies().toStringList().value(0), QString("Arial"));
  const QTextBlock second = doc.begin().next();
  QCOMPARE(second.text(), QString("Helyszín: Szeged, piros őtűr\tvége"));
  // \li counts twips, twentieths of a point: 720 twips give 36 points.
  QCOMPARE(second.blockFormat().leftMargin(), 36.0);
  const int szeged = second.position() + second.text().indexOf("Szeged");
  QVERIFY(formatAt(doc, szeged).fontItalic());
  // The \b0 before the first \par turned bold off, and it must stay off in the next paragraph.
  QVERIFY(!formatAt(doc, szeged).font().bold());
  QCOMPARE(formatAt(doc, second.position() + second.text().indexOf("piros")).foreground().color(),
           QColor(255, 0, 0));
  // The picture and the field instruction leave nothing; the field result 1, the \line and the \~
  // non-breaking space remain.
  QCOMPARE(second.next().text(), QString("1") + QChar::LineSeparator + "második" + QChar(0x00A0) + "sor");
}

void TestRtf::readsAFileWrittenByLibreOffice() {
  QTextDocument doc;
  QString error;
  QVERIFY2(loadRtfFile(QString(VAREKO_TEST_DATA) + "/rtf/libreoffice_minta.rtf", doc, &error),
           qPrintable(error));
  // The marker between tildes comes through as plain text since no merge runs; the trailing
  // newline means the last paragraph is followed by an empty block.
  QCOMPARE(doc.toPlainText(), "BESZÁLLÁSI ENGEDÉLY\nBelépő: ~Nyomtat_Beszallas.nev~, " + kHungarian +
                                  "\nMásodik bekezdés: őű ŐŰ €\n");
  QVERIFY(formatAt(doc, 0).font().bold());
  QCOMPARE(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  const QTextBlock second = doc.begin().next();
  QVERIFY(formatAt(doc, second.position() + second.text().indexOf("árvíztűrő")).fontItalic());
  // The start of the second paragraph is upright, so italic is limited to the words that carry it.
  QVERIFY(!formatAt(doc, second.position()).fontItalic());
}

void TestRtf::roundTripKeepsTextAndFormatting() {
  QTextDocument doc;
  // The HTML covers alignment, bold, italic, underline, point size, colour, the characters \, {
  // and } that RTF must escape, a tab and an indent.
  doc.setHtml("<p align=center><b>" + kHungarian +
              "</b></p><p><i>dőlt</i> <u>aláhúzott</u> "
              "<span style='font-size:16pt; color:#0000ff'>kék nagy</span> \\ { } jelek</p>"
              "<p style='margin-left:20px'>behúzott\tsor</p>");
  QTextCursor pageCursor(doc.lastBlock());
  QTextBlockFormat breakFormat = pageCursor.blockFormat();
  // The page break is set on the block format directly so that the writer's handling of the break
  // policy is tested as well.
  breakFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  pageCursor.setBlockFormat(breakFormat);
  const QByteArray rtf = writeRtf(doc);
  QVERIFY(rtf.startsWith("{\\rtf1"));
  QVERIFY(!rtf.contains("ő"));  // written in windows-1250 escapes
  QTextDocument back;
  QString error;
  QVERIFY2(readRtf(rtf, back, &error), qPrintable(error));
  // Comparing the whole plain text checks that backslash and braces were escaped on writing and
  // unescaped on reading.
  QCOMPARE(back.toPlainText(), doc.toPlainText());
  QCOMPARE(back.blockCount(), doc.blockCount());
  QVERIFY(formatAt(back, 0).font().bold());
  QCOMPARE(back.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  const QTextBlock second = back.begin().next();
  QVERIFY(formatAt(back, second.position()).fontItalic());
  QVERIFY(formatAt(back, second.position() + second.text().indexOf("aláhúzott")).fontUnderline());
  const QTextCharFormat blue = formatAt(back, second.position() + second.text().indexOf("kék"));
  QCOMPARE(blue.fontPointSize(), 16.0);
  QCOMPARE(blue.foreground().color(), QColor(0, 0, 255));
  // The policy is tested as a bit flag, so further break flags from the reader do not fail the
  // check.
  QVERIFY(back.lastBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
  // Only a positive margin is required; the 20 pixels from the HTML need not come back as an exact
  // number.
  QVERIFY(back.lastBlock().blockFormat().leftMargin() > 0);
  // Writing what was read gives the same again.
  QCOMPARE(writeRtf(back), rtf);
}

void TestRtf::tables() {
  // Returns the first table among the root frame's direct children, or nullptr when there is none;
  // tables nested deeper are not searched.
  const auto tableOf = [](QTextDocument& doc) -> QTextTable* {
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
      if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) return t;
    return nullptr;
  };
  // Selects from the cell's first to its last cursor position, so the returned text holds only
  // that cell's content.
  const auto cellText = [](QTextTable* t, int r, int c) {
    QTextCursor a = t->cellAt(r, c).firstCursorPosition();
    a.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return a.selectedText();
  };
  QTextDocument doc;
  QVERIFY(loadRtfFile(QString(VAREKO_TEST_DATA) + "/rtf/tablazat.rtf", doc));
  QTextTable* table = tableOf(doc);
  QVERIFY(table);
  QCOMPARE(table->rows(), 1);
  QCOMPARE(table->columns(), 2);
  QCOMPARE(cellText(table, 0, 0), QString("Egy"));
  QCOMPARE(cellText(table, 0, 1), QString("Kettő"));
  // The bullet of a list paragraph must arrive as the character U+2022 followed by a tab.
  QVERIFY(doc.toPlainText().contains(QString(QChar(0x2022)) + "\tPont"));

  // A table written and read again keeps its rows, columns and cells.
  QTextDocument source;
  QTextCursor c(&source);
  c.insertText("Előtte");
  // insertTable leaves c in the first cell, so each cell is filled through its own cursor and c is
  // moved to the end afterwards to write after the table.
  QTextTable* written = c.insertTable(2, 3);
  for (int r = 0; r < 2; ++r)
    for (int col = 0; col < 3; ++col)
      written->cellAt(r, col).firstCursorPosition().insertText(QString("c%1%2 ő").arg(r).arg(col));
  c.movePosition(QTextCursor::End);
  c.insertText("Utána");
  QTextDocument back;
  QVERIFY(readRtf(writeRtf(source), back));
  QTextTable* read = tableOf(back);
  QVERIFY(read);
  QCOMPARE(read->rows(), 2);
  QCOMPARE(read->columns(), 3);
  QCOMPARE(cellText(read, 1, 2), QString("c12 ő"));
  // Text before and after the table must stay in blocks of its own, outside the table.
  QCOMPARE(back.begin().text(), QString("Előtte"));
  QCOMPARE(back.lastBlock().text(), QString("Utána"));
}

void TestRtf::charactersOutsideTheCodePage() {
  QTextDocument doc;
  doc.setPlainText("€ ő ✓ 日本");
  const QByteArray rtf = writeRtf(doc);
  // 10003 is the decimal value of U+2713, followed by ? as the fallback for readers without
  // Unicode.
  QVERIFY(rtf.contains("\\u10003?"));
  QTextDocument back;
  QVERIFY(readRtf(rtf, back));
  QCOMPARE(back.toPlainText(), QString("€ ő ✓ 日本"));
}

// Keeping a prefix check even for failing rows verifies the text read before a failure as well.
void TestRtf::brokenInput_data() {
  QTest::addColumn<QByteArray>("rtf");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QString>("text");
  QTest::newRow("not rtf") << QByteArray("Sima szöveg") << false << "";
  QTest::newRow("empty") << QByteArray() << false << "";
  // Truncated input fails but keeps the text read so far, with both \'e9 escapes already decoded.
  QTest::newRow("truncated") << QByteArray("{\\rtf1\\ansi{\\b f\\'e9lk\\'e9") << false << "félké";
  QTest::newRow("escape cut off") << QByteArray("{\\rtf1 a\\'") << false << "a";
  QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << false << "a";
  // Oversized control word parameters are accepted, and the text around them is kept.
  QTest::newRow("huge numbers") << QByteArray("{\\rtf1\\fs99999999999999 nagy\\u99999999999 x}") << true
                                << "nagy";
  // \bin4 takes the next four bytes as raw data, so those braces open no groups; the } after them
  // closes the picture group and b is text again.
  QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a{\\pict\\bin4 {{{{}b}") << true << "ab";
  // 5000 nested groups make the read fail; the empty prefix means nothing is required of the text.
  QTest::newRow("deep nesting") << QByteArray("{\\rtf1 ") + QByteArray(5000, '{') + "x" +
                                       QByteArray(5000, '}') + "}"
                                << false << "";
  // Closing braces beyond the outermost group do not make the read fail.
  QTest::newRow("extra closing braces") << QByteArray("{\\rtf1\\ansicpg1250 v\\'e9ge}}}") << true << "vége";
}

void TestRtf::brokenInput() {
  QFETCH(QByteArray, rtf);
  QFETCH(bool, ok);
  QFETCH(QString, text);
  QTextDocument doc;
  QString error;
  QCOMPARE(readRtf(rtf, doc, &error), ok);
  // A successful read must leave the error empty and a failed one must fill it.
  QCOMPARE(error.isEmpty(), ok);
  QVERIFY2(doc.toPlainText().startsWith(text), qPrintable(doc.toPlainText()));
}

void TestRtf::fileErrorsNameTheFile() {
  QTemporaryDir dir;
  QTextDocument doc;
  QString error;
  // The file was never created in the fresh folder, so opening fails; the message names only the
  // file, not its folder.
  QVERIFY(!loadRtfFile(dir.filePath("daru1.rtf"), doc, &error));
  QCOMPARE(error, QString("A(z) daru1.rtf állomány nem nyitható meg."));
  QFile broken(dir.filePath("hibas.rtf"));
  QVERIFY(broken.open(QIODevice::WriteOnly));
  // An unclosed group lets the file open but fail to read, giving the second message form with the
  // reader's reason after the colon.
  broken.write("{\\rtf1 csonka {\\b");
  broken.close();
  QVERIFY(!loadRtfFile(broken.fileName(), doc, &error));
  QVERIFY2(error.startsWith("A(z) hibas.rtf állomány nem olvasható:"), qPrintable(error));
}

// Each row names a template in the distribution folder, the tables its markers may name, how many
// markers mergeTemplate must replace, and columns whose placeholders the merged text must show; a
// value without a dot belongs to the row's first table.
void TestRtf::deliveredTemplates_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QStringList>("tables");  // the tables the markers may name
  QTest::addColumn<int>("markers");
  QTest::addColumn<QStringList>("values");  // columns the merged text must show
  const QStringList permit{"nyomtat_beszallas"};
  const QStringList protocol{"gep_munkaeszkoz", "gep_jegyzokonyv"};
  QTest::newRow("beszallas.rtf") << "beszallas.rtf" << permit << 13 << QStringList{"nyilvszam"};
  QTest::newRow("beszallas2.rtf") << "beszallas2.rtf" << permit << 26 << QStringList{"kelthely"};
  // The descriptions of the inspection protocol name the machine and the protocol.
  const QStringList inspection{"gep_munkaeszkoz.nev", "gep_munkaeszkoz.gyartasiszam",
                               "gep_jegyzokonyv.datum_vizsgkezdete", "gep_jegyzokonyv.vizsgvegezte"};
  QTest::newRow("daru1.rtf") << "daru1.rtf" << protocol << 11
                             << (inspection + QStringList{"gep_munkaeszkoz.teherbiras"});
  QTest::newRow("daru2.rtf") << "daru2.rtf" << protocol << 11
                             << (inspection + QStringList{"gep_munkaeszkoz.teherbiras"});
  QTest::newRow("technologiai1.rtf") << "technologiai1.rtf" << protocol << 11
                                     << (inspection + QStringList{"gep_jegyzokonyv.erintesvedelem"});
  QTest::newRow("technologiai2.rtf") << "technologiai2.rtf" << protocol << 10 << inspection;
}

// The delivered templates read as written, and every marker names a column of a table whose
// shared query is positioned when the document is printed ("Gep_Munkaeszkoz" names
// ZQueryGep_Munkaeszkoz, the rows of gep_munkaeszkoz).
void TestRtf::deliveredTemplates() {
  QFETCH(QString, file);
  QFETCH(QStringList, tables);
  QFETCH(int, markers);
  QFETCH(QStringList, values);
  QSet<QString> columns;  // "table.column"
  // Each schema line holds a table and a column separated by one blank; only lines of exactly two
  // parts whose table is in the row's list are kept, as table.column.
  for (const char* schema : {"A.txt", "B.txt", "C1.txt", "C2.txt", "D.txt"}) {
    QFile list(QString(VAREKO_TEST_DATA) + "/schema/" + schema);
    QVERIFY(list.open(QIODevice::ReadOnly));
    for (const QByteArray& line : list.readAll().split('\n')) {
      const QList<QByteArray> parts = line.trimmed().split(' ');
      if (parts.size() == 2 && tables.contains(QString::fromUtf8(parts[0])))
        columns.insert(QString::fromUtf8(parts[0] + '.' + parts[1]));
    }
  }
  // An empty set would mean no schema line matched the tables, which would make every marker
  // unknown.
  QVERIFY(!columns.isEmpty());
  QTextDocument doc;
  QString error;
  QVERIFY2(loadRtfFile(QString(VAREKO_DIST_DIR) + "/minta/" + file, doc, &error), qPrintable(error));
  QStringList unknown;
  const int replaced =
      mergeTemplate(doc, [&](const QString& query, const QString& column) -> std::optional<QString> {
        const QString name = query.toLower() + "." + column.toLower();
        if (!columns.contains(name)) {
          unknown << query + "." + column;
          return std::nullopt;
        }
        return "<" + name + ">";
      });
  // The returned count of replaced markers must equal the row's number.
  QCOMPARE(replaced, markers);
  QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(", ")));
  // No tilde may remain, so every tilde-delimited marker was replaced.
  QVERIFY(!doc.toPlainText().contains('~'));
  for (const QString& value : values) {
    // A bare column is prefixed with the first table: for beszallas.rtf, nyilvszam becomes
    // nyomtat_beszallas.nyilvszam.
    const QString shown = value.contains('.') ? value : tables.first() + "." + value;
    QVERIFY2(doc.toPlainText().contains("<" + shown + ">"), qPrintable(shown));
  }
}

// QTEST_MAIN rather than the GUI-less variant, so these tests run with a GUI application object.
QTEST_MAIN(TestRtf)
#include "test_rtf.moc"
