/*
 * Tests the text helpers of kit::text without a GUI. A table-driven test runs the formatting
 * helpers by name, and pairs of point numbers are checked to sort in list order. The windows-1250
 * encoder and decoder are checked byte by byte against the C library's iconv, and for replacing
 * unrepresentable characters. Raw workstation bytes in several encodings must decode to the same
 * text.
 */
#include <iconv.h>

#include <QtTest>

#include "kit/text/Cp1250.h"
#include "kit/text/TextHelpers.h"

using namespace kit::text;

class TestText : public QObject {
  Q_OBJECT

 private slots:
  void helpers_data();
  void helpers();
  void pointNumberOrder_data();
  void pointNumberOrder();
  void cp1250MatchesTheSystemConverter();
  void cp1250RoundTripsHungarian();
  void cp1250ReplacesEachCharacterOnce_data();
  void cp1250ReplacesEachCharacterOnce();
  void workstationTextDetection_data();
  void workstationTextDetection();
};

// One row per example: which helper, its input and the expected result.
void TestText::helpers_data() {
  QTest::addColumn<QString>("helper");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");

  // Plain char pointers; QString(const char*) reads them as UTF-8, so the accented and emoji
  // literals arrive intact.
  struct Example {
    const char *tag, *helper, *input, *expected;
  };
  // A date becomes "yyyy. mm. dd.", and an empty input gives an invalid QDate and empty text.
  // Point numbers pad each part to two digits and end each with a dot, but a three-digit part is
  // kept: "1.100" becomes "01.100.". Column letters start at 0, so 26 is AA and 52 is BA, and a
  // negative number gives "". count and left3 work in code points, not UTF-16 units, and a
  // combining accent is counted apart.
  const Example examples[] = {
      {"date", "date", "2013-05-07", "2013. 05. 07."},
      {"date, null", "date", "", ""},
      {"point 1.2.10", "point", "1.2.10", "01.02.10."},
      {"point 3", "point", "3", "03."},
      {"point 12.1", "point", "12.1", "12.01."},
      {"point three digits kept", "point", "1.100", "01.100."},
      {"point with final dot", "point", "2.3.", "02.03."},
      {"point empty", "point", "", ""},
      {"dots none", "dots", "12", "0"},
      {"dots three", "dots", "1.2.3.", "3"},
      {"upper ascii", "upper", "abc xyz 123", "ABC XYZ 123"},
      {"upper Hungarian", "upper", "árvíztűrő tükörfúrógép", "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"},
      {"upper keeps capitals", "upper", "ÁRVÍZTŰRŐ", "ÁRVÍZTŰRŐ"},
      {"upper leaves foreign letters", "upper", "äčł", "äčł"},
      {"upper Defence Forces", "upper", "Magyar Honvédség 1. ezred", "MAGYAR HONVÉDSÉG 1. EZRED"},
      {"capitalised", "cap", "kiss-nagy éva", "Kiss-Nagy Éva"},
      {"capitalised rest kept", "cap", "mcDonald ödön", "McDonald Ödön"},
      {"capitalised keeps blanks", "cap", " ügyes úr", " Ügyes Úr"},
      {"trimmed capitalised", "trimcap", "  szabó ákos  ", "Szabó Ákos"},
      {"trimmed capitalised empty", "trimcap", "", ""},
      {"trimmed capitalised blanks only", "trimcap", "   ", ""},
      {"column 0", "column", "0", "A"},
      {"column 25", "column", "25", "Z"},
      {"column 26", "column", "26", "AA"},
      {"column 27", "column", "27", "AB"},
      {"column 51", "column", "51", "AZ"},
      {"column 52", "column", "52", "BA"},
      {"column 77", "column", "77", "BZ"},
      {"column 78", "column", "78", "CA"},
      {"column 103", "column", "103", "CZ"},
      {"column 104", "column", "104", "DA"},
      {"column 129", "column", "129", "DZ"},
      {"column 130", "column", "130", "EA"},
      {"column 155", "column", "155", "EZ"},
      {"column negative", "column", "-1", ""},
      {"count: an emoji is one character", "count", "a😀b", "3"},
      {"count: CJK", "count", "漢字", "2"},
      {"count: a combining accent apart", "count", "e\xcc\x81", "2"},
      {"left: an emoji kept whole", "left3", "ab😀cd", "ab😀"},
      {"left: emoji only", "left3", "😀😀😀😀", "😀😀😀"},
      {"left: shorter text", "left3", "ab", "ab"},
      {"one line: every kind of break", "oneline", "a\r\nb\rc\nd", "a b c d"},
      {"one line: tab kept", "oneline", "a\tb", "a\tb"},
  };
  for (const Example& e : examples)
    QTest::newRow(e.tag) << QString(e.helper) << QString(e.input) << QString(e.expected);
}

void TestText::helpers() {
  QFETCH(QString, helper);
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QString actual;
  // Each if compares against the row's helper name, so only the named helper runs.
  if (helper == "date") actual = dateAsText(QDate::fromString(input, Qt::ISODate));
  if (helper == "point") actual = pointNumberForSorting(input);
  if (helper == "dots") actual = QString::number(countDots(input));
  if (helper == "upper") actual = hungarianUpper(input);
  if (helper == "cap") actual = capitalisedWords(input);
  if (helper == "trimcap") actual = trimmedCapitalisedWords(input);
  if (helper == "column") actual = columnLetters(input.toInt());
  if (helper == "count") actual = QString::number(characterCount(input));
  if (helper == "left3") actual = leftCharacters(input, 3);
  if (helper == "oneline") actual = lineBreaksAsBlanks(input);
  QCOMPARE(actual, expected);
}

// Two point numbers in list order, the first before the second (and not the other way round).
void TestText::pointNumberOrder_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  const struct {
    const char* tag;
    const char* first;
    const char* second;
  } pairs[] = {
      {"99 before 100", "99", "100"},
      {"sort keys: 99 before 100", "1.99.", "1.100."},
      {"sort keys: 01.02 before 01.10", "01.02.", "01.10."},
      {"2 before 10", "2", "10"},
      {"parent before its child", "1.2", "1.2.1"},
      {"child before the parent's next sibling", "1.2.100", "1.3"},
      {"a number beyond any integer", "99999999999999999999", "100000000000000000000"},
      {"leading zeros count as the number", "007.1", "7.2"},
      {"equal by parts: by text", "02.", "2"},
      {"equal by parts: closing dot after", "2", "2."},
      {"a typed letter after the numbers of its level", "1.100", "1.x"},
      {"an empty part after the numbers of its level", "1.9", "1..2"},
      {"a letter part before the next main point's text", "1.x", "x"},
      {"no number last", "a", ""},
      {"blanks around a part ignored", " 3.1", "3.2"},
  };
  for (const auto& p : pairs)
    QTest::newRow(p.tag) << QString::fromUtf8(p.first) << QString::fromUtf8(p.second);
}

void TestText::pointNumberOrder() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  // Checks both directions and self-comparison, so each pair must order one way consistently.
  QVERIFY(comparePointNumbers(first, second) < 0);
  QVERIFY(comparePointNumbers(second, first) > 0);
  QCOMPARE(comparePointNumbers(first, first), 0);
}

// Every defined byte decodes as the C library's converter decodes it, and encodes back.
void TestText::cp1250MatchesTheSystemConverter() {
  // Converts from CP1250 to UTF-8 so each byte's expected character comes from the C library, not
  // from the code under test.
  iconv_t cd = iconv_open("UTF-8", "CP1250");
  QVERIFY(cd != iconv_t(-1));
  int compared = 0;
  for (int b = 0; b < 256; ++b) {
    char in[1] = {char(b)};
    // Eight bytes is more than the longest UTF-8 sequence one CP1250 byte can decode to.
    char out[8] = {};
    char* inp = in;
    char* outp = out;
    size_t inLeft = 1, outLeft = sizeof out;
    // Resets the converter state before each byte, so a byte that failed cannot affect the next
    // one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Bytes iconv rejects are skipped. The odd bytes tested below are five such bytes, and 256 - 5
    // gives the 251 required at the end.
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1)) continue;  // undefined byte
    const QString expected = QString::fromUtf8(out, int(sizeof out - outLeft));
    QCOMPARE(fromCp1250(QByteArray(1, char(b))), expected);
    QCOMPARE(toCp1250(expected), QByteArray(1, char(b)));
    ++compared;
  }
  iconv_close(cd);
  QVERIFY2(compared >= 251, "the system converter knew too few bytes");
}

void TestText::cp1250RoundTripsHungarian() {
  const QString text = QStringLiteral("árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");
  const QByteArray bytes = toCp1250(text);
  // Each of these letters fits in one byte, so the byte count equals the string length.
  QCOMPARE(bytes.size(), text.size());
  // "árvízt" encodes to 6 bytes, so byte 6 is "ű", which must be 0xFB as in the Hungarian row
  // further on.
  QCOMPARE(quint8(bytes[toCp1250(u"árvízt").size()]), quint8(0xFB));  // ű
  QCOMPARE(fromCp1250(bytes), text);
  QVERIFY(fitsCp1250(text));
  QVERIFY(!fitsCp1250(u"日本"));
  // An unmappable character becomes exactly one "?".
  QCOMPARE(toCp1250(u"a日b"), QByteArray("a?b"));
  // Undefined bytes survive a round trip.
  const QByteArray odd("\x81\x83\x88\x90\x98", 5);
  // The decoder must map each undefined byte to a character the encoder turns back into that same
  // byte.
  QCOMPARE(toCp1250(fromCp1250(odd)), odd);
}

// A character windows-1250 cannot hold is one "?" where it stood, whatever its UTF-16 length.
void TestText::cp1250ReplacesEachCharacterOnce_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("emoji") << QStringLiteral("a😀b") << QByteArray("a?b");
  QTest::newRow("emoji side by side") << QStringLiteral("😀😀") << QByteArray("??");
  QTest::newRow("CJK") << QStringLiteral("漢字") << QByteArray("??");
  QTest::newRow("Cyrillic") << QStringLiteral("Иван") << QByteArray("????");
  QTest::newRow("right-to-left mark and Arabic") << QStringLiteral("\u200Fشركة") << QByteArray("?????");
  QTest::newRow("combining accent") << QStringLiteral("e\u0301") << QByteArray("e?");
  // A lone surrogate becomes one "?", just as a whole surrogate pair does in the emoji rows.
  QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + "x" << QByteArray("?x");
  QTest::newRow("lone low surrogate") << "x" + QString(QChar(0xDE00)) << QByteArray("x?");
  QTest::newRow("Hungarian") << QStringLiteral("őűŐŰ") << QByteArray("\xF5\xFB\xD5\xDB");
  // Control characters pass through unchanged here, unlike in the RTF round trip of the merge
  // tests.
  QTest::newRow("control characters") << QStringLiteral("\t\a\x1b\x01") << QByteArray("\t\a\x1b\x01");
}

void TestText::cp1250ReplacesEachCharacterOnce() {
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  QCOMPARE(toCp1250(text), bytes);
}

void TestText::workstationTextDetection_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  const QString hu = QStringLiteral("Szőlő utca");
  // The same street name as windows-1250, UTF-8 and UTF-8 with a byte-order mark must decode to
  // identical text, the mark removed.
  QTest::newRow("windows-1250") << toCp1250(hu) << hu;
  QTest::newRow("utf-8") << hu.toUtf8() << hu;
  QTest::newRow("utf-8 with BOM") << QByteArray("\xEF\xBB\xBF") + hu.toUtf8() << hu;
  QTest::newRow("ascii") << QByteArray("Host=db") << QStringLiteral("Host=db");
}

void TestText::workstationTextDetection() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QCOMPARE(decodeWorkstationText(bytes), text);
}

QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
