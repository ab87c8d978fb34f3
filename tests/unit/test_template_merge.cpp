/*
 * Tests mergeTemplate, which finds "~query.column~" markers in a QTextDocument, asks a lookup
 * callback for each value and returns the number of markers it replaced. Here lookup plays the
 * data module: it returns a value, an empty string, or nullopt for an unknown name. merged loads
 * HTML, runs the merge and returns the plain text. The tests cover marker syntax and error text,
 * formatting kept around a marker, inserted values not scanned again, and an RTF read, merge,
 * write and read cycle that must return the inserted text intact.
 */
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "kit/richtext/Rtf.h"
#include "kit/richtext/TemplateMerge.h"

using kit::richtext::mergeTemplate;

namespace {

// Queries and columns of a small data module: Beszallas.nev, Beszallas.hely, Ures.adat (empty).
std::optional<QString> lookup(const QString& query, const QString& column) {
  // Both names are lowercased, so the lookup ignores case, as the "names in any case" row expects.
  const QString q = query.toLower(), c = column.toLower();
  if (q == "nyomtat_beszallas" && c == "nev") return QString("Kovács Péter");
  if (q == "nyomtat_beszallas" && c == "hely") return QString("Szeged, Tisza Lajos krt. 2.");
  // The value holds tildes, so it would produce new markers if inserted text were scanned again.
  if (q == "nyomtat_beszallas" && c == "tilde") return QString("a~b~c");
  // Mixes CRLF with a lone CR. The expected text has one "\n" for each, so every kind of break
  // becomes a single paragraph break.
  if (q == "nyomtat_beszallas" && c == "sorok") return QString("első\r\nmásodik\rharmadik");
  // An empty QString counts as a found value and prints as nothing. Only nullopt gives the "{HIBÁS
  // MEZŐ}" error text.
  if (q == "ures" && c == "adat") return QString();
  return std::nullopt;
}

// The count is optional. In the returned plain text, paragraph breaks appear as "\n".
QString merged(const QString& html, int* count = nullptr) {
  QTextDocument doc;
  doc.setHtml(html);
  const int n = mergeTemplate(doc, lookup);
  if (count) *count = n;
  return doc.toPlainText();
}

}  // namespace

// Filling rich-text templates: markers between two "~" replaced by the values they name.
class TestTemplateMerge : public QObject {
  Q_OBJECT

 private slots:
  void markers_data();
  void markers();
  void markerInBoldStaysBold();
  void valuesAreNotScannedAgain();
  void hostileValuesSurviveTheRtfRoundTrip_data();
  void hostileValuesSurviveTheRtfRoundTrip();
};

void TestTemplateMerge::markers_data() {
  QTest::addColumn<QString>("html");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("count");
  QTest::newRow("plain") << "Belépő: ~Nyomtat_Beszallas.nev~."
                         << "Belépő: Kovács Péter." << 1;
  QTest::newRow("blanks around the dot") << "~ Nyomtat_Beszallas . nev ~"
                                         << "Kovács Péter" << 1;
  QTest::newRow("names in any case") << "~NYOMTAT_beszallas.NEV~"
                                     << "Kovács Péter" << 1;
  // Unknown columns and queries, and markers without a dot, are still counted as replaced: the
  // marker gives way to the error text.
  QTest::newRow("unknown column") << "[~Nyomtat_Beszallas.nincs~]"
                                  << "[{HIBÁS MEZŐ}]" << 1;
  QTest::newRow("unknown query") << "[~Nincs.nev~]"
                                 << "[{HIBÁS MEZŐ}]" << 1;
  QTest::newRow("no dot") << "[~Nyomtat_Beszallas~]"
                          << "[{HIBÁS MEZŐ}]" << 1;
  QTest::newRow("empty value") << "[~Ures.adat~]"
                               << "[]" << 1;
  QTest::newRow("two in one paragraph") << "~Nyomtat_Beszallas.nev~, ~Nyomtat_Beszallas.hely~"
                                        << "Kovács Péter, Szeged, Tisza Lajos krt. 2." << 2;
  // A lone "~" after a complete pair stays as typed and is not counted.
  QTest::newRow("no closing partner") << "~Nyomtat_Beszallas.nev~ és ~ marad"
                                      << "Kovács Péter és ~ marad" << 1;
  QTest::newRow("no markers") << "Semmi jelölő"
                              << "Semmi jelölő" << 0;
  // The first marker's closing tilde touches the second marker's opening one. Both must still be
  // found, and the inserted line breaks must not disturb the second.
  QTest::newRow("line breaks in a value before the next marker")
      << "~Nyomtat_Beszallas.sorok~~Nyomtat_Beszallas.nev~"
      << "első\nmásodik\nharmadikKovács Péter" << 2;
  QTest::newRow("in separate paragraphs") << "<p>~Nyomtat_Beszallas.nev~</p><p>~Nyomtat_Beszallas.hely~</p>"
                                          << "Kovács Péter\nSzeged, Tisza Lajos krt. 2." << 2;
}

void TestTemplateMerge::markers() {
  QFETCH(QString, html);
  QFETCH(QString, text);
  QFETCH(int, count);
  // Starts at -1, so a run that never sets the count fails even a row that expects 0.
  int replaced = -1;
  QCOMPARE(merged(html, &replaced), text);
  QCOMPARE(replaced, count);
}

void TestTemplateMerge::markerInBoldStaysBold() {
  QTextDocument doc;
  doc.setHtml("Név: <b>~Nyomtat_Beszallas.nev~</b> vége");
  mergeTemplate(doc, lookup);
  QCOMPARE(doc.toPlainText(), QString("Név: Kovács Péter vége"));
  QTextCursor c(&doc);
  // QTextCursor::charFormat returns the format of the character before the cursor. This position
  // reads the "K" inside the bold run, and the next one reads the "v" after it.
  c.setPosition(QString("Név: K").size());
  QVERIFY(c.charFormat().font().bold());
  c.setPosition(QString("Név: Kovács Péter v").size());
  QVERIFY(!c.charFormat().font().bold());
}

void TestTemplateMerge::valuesAreNotScannedAgain() {
  // If values were scanned again, the "~b~" inside "a~b~c" would be taken as a marker.
  QCOMPARE(merged("~Nyomtat_Beszallas.tilde~ és ~Nyomtat_Beszallas.nev~"), QString("a~b~c és Kovács Péter"));
}

// Text typed into the program's fields, merged into a template read from RTF and written as RTF
// again, reads back as it was: nothing in it is taken for RTF, nothing is lost but the control
// characters a printed page has no use for.
void TestTemplateMerge::hostileValuesSurviveTheRtfRoundTrip_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("printed");
  // Builds a row whose printed text equals the value.
  const auto same = [](const char* tag, const QString& value) { QTest::newRow(tag) << value << value; };
  same("quotes", QStringLiteral("O'Brien \"Mérnök\" Kft."));
  same("backslashes and braces", QStringLiteral("C:\\Temp\\{\\rtf1\\par} \\'e9 \\u8364?"));
  same("SQL", QStringLiteral("'; drop table partner; --"));
  same("percent and underscore", QStringLiteral("100% _a_ %%"));
  same("another marker", QStringLiteral("~Nyomtat_Beszallas.nev~"));
  same("emoji", QStringLiteral("Iroda 😀 és 😀😀"));
  same("CJK and Cyrillic", QStringLiteral("漢字 Иванов"));
  same("right-to-left mark and Arabic", QStringLiteral("\u200Fشركة\u200F"));
  same("combining accent", QStringLiteral("Cafe\u0301 e\u0301"));
  same("Hungarian", QStringLiteral("Őrző Űrhajó ő ű"));
  same("non-breaking blank", QStringLiteral("Kft.\u00A0Bt."));
  // 834 copies of a 13-unit piece (the emoji takes two UTF-16 units), 10842 units in all.
  same("long", QStringLiteral("Árvíztűrő 😀 ").repeated(834));
  // CRLF collapses into one break, as in the marker rows.
  QTest::newRow("line breaks") << QStringLiteral("a\r\nb\nc") << QStringLiteral("a\nb\nc");
  // The literal is split after "\x01" so the hex escape does not take in the "c". The tab is kept,
  // while bell, escape and 0x01 are dropped.
  QTest::newRow("control characters") << QStringLiteral("a\tb\a\x1b\x01" "c") << QStringLiteral("a\tbc");
}

void TestTemplateMerge::hostileValuesSurviveTheRtfRoundTrip() {
  QFETCH(QString, value);
  QFETCH(QString, printed);
  QTextDocument doc;
  QVERIFY(
      kit::richtext::readRtf("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}\\f0 "
                             "N\\'e9v: ~Nyomtat_Beszallas.ertek~ v\\'e9ge\\par}",
                             doc));
  // Answers only Nyomtat_Beszallas.ertek; any other name gets nullopt.
  const int merged = mergeTemplate(doc, [&](const QString& query, const QString& column) {
    return query.toLower() == "nyomtat_beszallas" && column.toLower() == "ertek" ? std::optional(value)
                                                                                 : std::nullopt;
  });
  QCOMPARE(merged, 1);
  QTextDocument again;
  QString error;
  // The error text is shown only if the second read fails.
  QVERIFY2(kit::richtext::readRtf(kit::richtext::writeRtf(doc), again, &error), qPrintable(error));
  // toRawText separates blocks with QChar::ParagraphSeparator. Replacing it with "\n" and trimming
  // the trailing break lets a line break inside the value compare as "\n".
  QCOMPARE(again.toRawText().replace(QChar::ParagraphSeparator, '\n').trimmed(), "Név: " + printed + " vége");
}

QTEST_MAIN(TestTemplateMerge)
#include "test_template_merge.moc"
