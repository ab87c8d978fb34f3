/*
 * Tests the substance rules through Qt Test. Each *_data slot builds a table of rows, and the slot
 * of the same name without the suffix fetches one row at a time, calls one rule function and
 * compares the result with QTEST or QCOMPARE. Most checks run on plain strings, dates and
 * variants. choiceLists and copyColumnsAreTheTemplateTableColumns also read the SQL creation
 * scripts under VAREKO_DIST_DIR, through scriptColumns and the column-width helpers, so those two
 * tests need the scripts on disk. The anonymous-namespace helpers turn script text and mark
 * entries into string lists that can be compared whole.
 */
#include <QtTest>
#include <climits>

#include "chemical/ChemicalRules.h"
#include "support/ColumnWidths.h"

using namespace chemical;

namespace {

// The column names of a creation script from `first` to `last`, in the script's order.
QStringList scriptColumns(const QString& table, const QString& first, const QString& last) {
  // The path joins the compile-time directory macro, "/SQL/" and the table name. A script that
  // cannot be opened yields an empty list, which then fails the callers' size and equality checks
  // instead of stopping the run.
  QFile file(QStringLiteral(VAREKO_DIST_DIR "/SQL/") + table + QStringLiteral(".sql"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // A column line starts with whitespace, then a word, then one of the five listed types, so lines
  // whose second word is anything else are skipped. The pattern is static, so it is compiled only
  // once.
  static const QRegularExpression column(
      QStringLiteral("^\\s+(\\w+)\\s+(varchar|text|boolean|integer|date)"));
  QStringList all;
  // The match is anchored only at the start, so a trailing '\r' left by splitting Windows line
  // endings does not stop a line from matching.
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = column.match(line);
    if (m.hasMatch()) all.append(m.captured(1));
  }
  // indexOf returns the first occurrence, so a name that appears twice is taken at its first
  // position.
  const qsizetype from = all.indexOf(first), to = all.indexOf(last);
  // The slice is inclusive. With "nev" at index 2 and "erintkezes_fix" at index 61, mid(2, 60)
  // returns 60 names. An absent name or a reversed pair gives an empty list.
  return from < 0 || to < from ? QStringList{} : all.mid(from, to - from + 1);
}

// Keeps only each entry's text and drops its name, so a whole panel can be compared against one
// QStringList literal.
QStringList texts(const std::vector<MarkEntry>& entries) {
  QStringList list;
  for (const MarkEntry& e : entries) list.append(e.text);
  return list;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows that its
// partner slot then runs once per row.
class TestChemicalRules : public QObject {
  Q_OBJECT

 private slots:
  void phraseScheme_data();
  void phraseScheme();
  void appendedMark_data();
  void appendedMark();
  void printedMarks_data();
  void printedMarks();
  void markPanels();
  void phraseMenus_data();
  void phraseMenus();
  void appendedLine_data();
  void appendedLine();
  void nonEmptyValues_data();
  void nonEmptyValues();
  void duplicatedName_data();
  void duplicatedName();
  void exposedPersons_data();
  void exposedPersons();
  void pictogramTable();
  void choiceLists_data();
  void choiceLists();
  void riskLevelCaptions();
  void copyColumnsAreTheTemplateTableColumns();
  void statementSources();
};

// The catalogue's captions, printed labels and list tint, from the row's dates and today.
void TestChemicalRules::phraseScheme_data() {
  QTest::addColumn<QDate>("created");
  QTest::addColumn<QDate>("modified");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<QString>("caption1");
  QTest::addColumn<QString>("caption2");
  QTest::addColumn<QString>("label1");
  QTest::addColumn<QString>("label2");
  QTest::addColumn<bool>("tinted");
  const QDate none;
  const QDate today(2026, 5, 4);
  // hpEditor chooses the H/P or R/S editor captions and is also the expected tint, while hpPrint
  // chooses the printed labels on its own.
  const auto row = [&](const char* name, QDate c, QDate m, QDate t, bool hpEditor, bool hpPrint) {
    QTest::newRow(name) << c << m << t << (hpEditor ? "H mondat:" : "R mondat:")
                        << (hpEditor ? "P mondat:" : "S mondat:")
                        << (hpPrint ? "H mondat száma:" : "R mondat száma:")
                        << (hpPrint ? "P mondat száma:" : "S mondat száma:") << hpEditor;
  };
  row("made 2015, changed 2018", QDate(2015, 3, 1), QDate(2018, 1, 2), today, true, true);
  row("made and changed 2016", QDate(2016, 1, 1), QDate(2016, 12, 31), today, false, false);
  // The change date alone falls on 1 January 2017, and both schemes switch to H/P. A change date
  // in 2017 is therefore enough, even with a creation date in 2016.
  row("first day of 2017", QDate(2016, 12, 31), QDate(2017, 1, 1), today, true, true);
  // A new row not yet saved: R/S in the editor, printed by today's year.
  row("no dates, today 2026", none, none, today, false, true);
  row("no dates, today 2016", none, none, QDate(2016, 6, 1), false, false);
  row("only made 2017", QDate(2017, 2, 3), none, today, true, true);
  // Across these rows the editor shows H/P when either date present is in 2017 or later: a row
  // made in 2020 and changed in 2016 is still H/P. It shows R/S when every date present is
  // earlier.
  row("only made 2010", QDate(2010, 2, 3), none, today, false, false);
  // With only a change date, today plays no part: a 2019 change prints H/P even though today is
  // 2010.
  row("only changed 2019", none, QDate(2019, 2, 3), QDate(2010, 1, 1), true, true);
  row("only changed 2014", none, QDate(2014, 2, 3), today, false, false);
  // The printed sheet goes by the change date alone when there is one.
  row("made 2020, changed 2016", QDate(2020, 1, 1), QDate(2016, 5, 5), today, true, false);
}

void TestChemicalRules::phraseScheme() {
  QFETCH(QDate, created);
  QFETCH(QDate, modified);
  QFETCH(QDate, today);
  // editorScheme sees only the two dates. printScheme also takes today, which the rows show is
  // used only when both dates are null.
  const PhraseScheme editor = editorScheme(created, modified);
  const PhraseScheme print = printScheme(created, modified, today);
  QTEST(editorCaption(editor, false), "caption1");
  QTEST(editorCaption(editor, true), "caption2");
  QTEST(printLabel(print, false), "label1");
  QTEST(printLabel(print, true), "label2");
  // The tint takes the same inputs as the editor scheme and is expected to equal hpEditor on every
  // row.
  QTEST(tintedInList(created, modified), "tinted");
}

void TestChemicalRules::appendedMark_data() {
  QTest::addColumn<QString>("current");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("width");
  QTest::addColumn<QString>("result");
  QTest::addColumn<bool>("cut");
  // Each entry is added with a trailing ", ". Repeats are not removed, and no separator is put
  // before the entry when the current text lacks one, as in "MaróÁrtalmas, ".
  QTest::newRow("empty column") << ""
                                << "GHS02" << 255 << "GHS02, " << false;
  QTest::newRow("second entry") << "GHS02, "
                                << "GHS07" << 255 << "GHS02, GHS07, " << false;
  QTest::newRow("the same entry twice") << "GHS02, "
                                        << "GHS02" << 255 << "GHS02, GHS02, " << false;
  QTest::newRow("nature after text typed") << "Maró"
                                           << "Ártalmas" << 100 << "MaróÁrtalmas, " << false;
  QTest::newRow("exactly the width") << "F+, "
                                     << "Xn" << 8 << "F+, Xn, " << false;
  // The width counts characters. "F+, Xn, " is 8 long, so a width of 7 keeps the first seven, "F+,
  // Xn,", and reports the cut.
  QTest::newRow("one past the width") << "F+, "
                                      << "Xn" << 7 << "F+, Xn," << true;
  // "E, O, F, T, " already fills all 12 characters, so appending "N" would overflow. The text
  // comes back unchanged and is still reported as cut.
  QTest::newRow("column already full") << "E, O, F, T, "
                                       << "N" << 12 << "E, O, F, T, " << true;
}

// A mark column prints without the separator its last mark was appended with; other columns print
// as stored.
void TestChemicalRules::printedMarks_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("printed");
  QTest::newRow("appended marks") << "veszely"
                                  << "GHS02, GHS07, "
                                  << "GHS02, GHS07";
  // This stored text is the output of the "one past the width" case, so a cut whose last comma
  // lost its blank still prints without a separator.
  QTest::newRow("cut at the comma") << "veszely"
                                    << "F+, Xn,"
                                    << "F+, Xn";
  QTest::newRow("natures") << "veszely_jelleg"
                           << "Maró, Ártalmas, "
                           << "Maró, Ártalmas";
  QTest::newRow("analysis substance") << "jel"
                                      << "F, Xi, "
                                      << "F, Xi";
  QTest::newRow("typed without comma") << "veszely"
                                       << "Xi"
                                       << "Xi";
  // Repeated separators are all dropped, not only the last one, so a text of separators alone
  // prints empty.
  QTest::newRow("only separators") << "veszely"
                                   << ", , "
                                   << "";
  QTest::newRow("empty") << "veszely"
                         << ""
                         << "";
  // h_mondat is not a mark column, so its trailing separator is printed as stored.
  QTest::newRow("not a mark column") << "h_mondat"
                                     << "H290, "
                                     << "H290, ";
}

void TestChemicalRules::printedMarks() {
  QFETCH(QString, column);
  QFETCH(QString, stored);
  QTEST(chemical::printedColumnText(column, stored), "printed");
}

void TestChemicalRules::appendedMark() {
  QFETCH(QString, current);
  QFETCH(QString, entry);
  QFETCH(int, width);
  QFETCH(bool, cut);
  // The flag starts at the opposite of the expected value, so the comparison fails unless the
  // function writes through the pointer.
  bool wasCut = !cut;
  QTEST(chemical::appendedMark(current, entry, width, &wasCut), "result");
  QCOMPARE(wasCut, cut);
  // The flag is optional.
  QTEST(chemical::appendedMark(current, entry, width), "result");
}

void TestChemicalRules::markPanels() {
  // Only the code of a symbol is taken; its name stands beside it.
  QCOMPARE(texts(catalogueSymbols()), (QStringList{"E", "O", "F+", "F", "T+", "T", "Xn", "Xi", "C", "N"}));
  QCOMPARE(catalogueSymbols()[2].name, QString("Fokozottan tűzveszélyes"));
  QCOMPARE(catalogueSymbols()[9].name, QString("Környezetkárosítók"));
  QCOMPARE(texts(templateSymbols()),
           (QStringList{"GHS01", "GHS02", "GHS03", "GHS04", "GHS05", "GHS06", "GHS07", "GHS08", "GHS09"}));
  QCOMPARE(templateSymbols()[4].name, QString("Maró (korrózív) anyagok"));
  QCOMPARE(templateSymbols()[7].name, QString("Egészségkárosító anyag"));
  // The nature and class entries show their text and have no name.
  QCOMPARE(catalogueNatures().size(), size_t(16));
  QCOMPARE(catalogueNatures().front().text, QString("Nem veszélyes"));
  QCOMPARE(catalogueNatures().back().text, QString("Irritatív"));
  QCOMPARE(templateClasses().size(), size_t(24));
  QCOMPARE(templateClasses()[1].text, QString("01 - Robbanó anyag"));
  QCOMPARE(templateClasses()[13].text, QString("05 - Fémekre korrozív hatású anyag"));
  QCOMPARE(templateClasses().back().text, QString("09 - Veszély a vízi környezetre"));
  // Both lists are walked through pointers to their references. Each entry must have an empty
  // name, and a failing entry's text is printed.
  for (const auto* list : {&catalogueNatures(), &templateClasses()})
    for (const MarkEntry& e : *list) QVERIFY2(e.name.isEmpty(), qPrintable(e.text));
  // The message must quote the label without its colon before the closing right double quotation
  // mark, and it must state the width of 100.
  const QString message = cutToColumnMessage("Veszély jelőlése:", 100);
  QVERIFY2(message.contains("Veszély jelőlése") && !message.contains(":\u201D") && message.contains("100"),
           qPrintable(message));
}

void TestChemicalRules::phraseMenus_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("last");
  QTest::addColumn<QStringList>("alsoEmptied");
  // Each row gives the menu's column, how many phrases it has, its first and last phrase, and its
  // alsoEmptied list. For contact and risk that list names the matching _szov column; for the
  // other rows it is empty.
  QTest::newRow("contact") << "erintkezes_fix" << 5 << "Szembe jutva, belélegezve, lenyelve, bőrön át"
                           << "Lenyelve" << QStringList{"erintkezes_szov"};
  QTest::newRow("risk") << "kockazat_fix" << 5 << "Belélegezve veszélyes"
                        << "Szemsérülés veszélye" << QStringList{"kockazat_szov"};
  QTest::newRow("respiratory") << "ev_legzes" << 6 << "A belélegzés nem jellemző"
                               << "Maró gözők, gázok ellen védő álarc" << QStringList{};
  QTest::newRow("work, one phrase") << "int_munka" << 1 << "Munkavégzés közben enni, inni és dohányozni TILOS"
                                    << "Munkavégzés közben enni, inni és dohányozni TILOS" << QStringList{};
  QTest::newRow("properties") << "tulajdonsag" << 9 << "Szenzibilizáló"
                              << "Ingerlő anyag" << QStringList{};
}

void TestChemicalRules::phraseMenus() {
  QFETCH(QString, column);
  const PhraseMenu* menu = phraseMenuOf(column);
  // QVERIFY ends the row on a null menu before the pointer is dereferenced.
  QVERIFY(menu);
  QCOMPARE(menu->column, column);
  QTEST(int(menu->phrases.size()), "count");
  QTEST(menu->phrases.front(), "first");
  QTEST(menu->phrases.back(), "last");
  QTEST(menu->alsoEmptied, "alsoEmptied");
}

void TestChemicalRules::appendedLine_data() {
  QTest::addColumn<QString>("current");
  QTest::addColumn<QString>("result");
  // Empty text gets the phrase alone, and non-empty text gets a line break before it.
  QTest::newRow("empty text") << ""
                              << "Lenyelve";
  QTest::newRow("one line") << "Szembe jutva"
                            << "Szembe jutva\nLenyelve";
  QTest::newRow("two lines") << "Szembe jutva\nBelélegezve"
                             << "Szembe jutva\nBelélegezve\nLenyelve";
  // An existing trailing line break is reused rather than doubled.
  QTest::newRow("ends with a line break") << "Szembe jutva\n"
                                          << "Szembe jutva\nLenyelve";
}

void TestChemicalRules::appendedLine() {
  QFETCH(QString, current);
  QTEST(chemical::appendedLine(current, "Lenyelve"), "result");
}

void TestChemicalRules::nonEmptyValues_data() {
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<bool>("kept");
  // A null QString variant, an invalid QVariant and an empty string are all dropped. A blank,
  // false and zero are kept, and a null bool is dropped, so nullness and emptiness decide, not
  // falsiness.
  QTest::newRow("NULL text") << QVariant(QMetaType(QMetaType::QString)) << false;
  QTest::newRow("no value") << QVariant() << false;
  QTest::newRow("empty text") << QVariant(QString("")) << false;
  QTest::newRow("text") << QVariant(QString("Aceton")) << true;
  QTest::newRow("blank") << QVariant(QString(" ")) << true;
  QTest::newRow("false") << QVariant(false) << true;
  QTest::newRow("true") << QVariant(true) << true;
  QTest::newRow("zero") << QVariant(0) << true;
  QTest::newRow("NULL flag") << QVariant(QMetaType(QMetaType::Bool)) << false;
}

void TestChemicalRules::nonEmptyValues() {
  QFETCH(QVariant, value);
  QFETCH(bool, kept);
  // exp_ido is in the row but not asked for, and cimkezes_1 is asked for but absent from the row.
  const QVariantHash row{{"nev", "Aceton"}, {"gyarto", value}, {"exp_ido", "1h > 2h/év"}};
  const QVariantHash values = chemical::nonEmptyValues(row, {"nev", "gyarto", "cimkezes_1"});
  // Only the columns asked for; a column the row lacks is not made up.
  QVERIFY(!values.contains("exp_ido"));
  QVERIFY(!values.contains("cimkezes_1"));
  QCOMPARE(values.value("nev"), QVariant("Aceton"));
  QCOMPARE(values.contains("gyarto"), kept);
  if (kept) QCOMPARE(values.value("gyarto"), value);
}

void TestChemicalRules::duplicatedName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("width");
  QTest::addColumn<QString>("result");
  QTest::addColumn<bool>("cut");
  // The suffix " - Duplikálva" is 13 characters, so "Aceton" gives 19 characters, and a width of
  // 19 leaves it uncut.
  QTest::newRow("Aceton") << "Aceton" << 200 << "Aceton - Duplikálva" << false;
  QTest::newRow("empty name") << "" << 200 << " - Duplikálva" << false;
  QTest::newRow("exactly the width") << "Aceton" << 19 << "Aceton - Duplikálva" << false;
  // A width of 15 cuts inside the suffix and keeps the first 15 characters.
  QTest::newRow("cut at the width") << "Aceton" << 15 << "Aceton - Duplik" << true;
  // 198 copies of ő plus the suffix is 211 characters, and cutting at 200 keeps the name and " -".
  // Width counts QString characters, not UTF-8 bytes, which would be 396 for the name alone.
  QTest::newRow("long accented name")
      << QString(198, QChar(0x0151)) << 200 << QString(198, QChar(0x0151)) + " -" << true;
}

void TestChemicalRules::duplicatedName() {
  QFETCH(QString, name);
  QFETCH(int, width);
  QFETCH(bool, cut);
  bool wasCut = !cut;
  QTEST(chemical::duplicatedName(name, width, &wasCut), "result");
  QCOMPARE(wasCut, cut);
}

// Whole numbers only, blanks around them allowed; anything else counts 0.
void TestChemicalRules::exposedPersons_data() {
  QTest::addColumn<QString>("direct");
  QTest::addColumn<QString>("indirect");
  QTest::addColumn<int>("persons");
  QTest::newRow("4 + 2") << "4"
                         << "2" << 6;
  QTest::newRow("3 + empty") << "3"
                             << "" << 3;
  QTest::newRow("both empty") << ""
                              << "" << 0;
  QTest::newRow("letters + 2") << "x"
                               << "2" << 2;
  QTest::newRow("blanks around") << " 5 "
                                 << "1" << 6;
  // A fraction, a decimal comma and trailing text each count 0, so only the other field adds up.
  QTest::newRow("fraction") << "2.5"
                            << "1" << 1;
  QTest::newRow("decimal comma") << "2,5"
                                 << "1" << 1;
  QTest::newRow("number and text") << "5 fő"
                                   << "1" << 1;
  // A negative value counts 0, so the total is just the 4.
  QTest::newRow("negative") << "-3"
                            << "4" << 4;
  QTest::newRow("leading zeros") << "007"
                                 << "0010" << 17;
  // Each value alone is beyond int, and the expected result is INT_MAX rather than a wrapped or
  // zero sum.
  QTest::newRow("largest column values") << "9999999999"
                                         << "9999999999" << INT_MAX;
}

void TestChemicalRules::exposedPersons() {
  QFETCH(QString, direct);
  QFETCH(QString, indirect);
  QTEST(chemical::exposedPersons(direct, indirect), "persons");
  // Swapping the arguments must give the same total, so the two fields are treated alike.
  QTEST(chemical::exposedPersons(indirect, direct), "persons");
}

void TestChemicalRules::pictogramTable() {
  const std::vector<Pictogram>& list = pictograms();
  // Nine pictograms, numbered from 1: entry i has code GHS0(i+1) and flag column cimkezes_(i+1).
  QCOMPARE(list.size(), size_t(9));
  for (size_t i = 0; i < list.size(); ++i) {
    QCOMPARE(list[i].code, QString("GHS0%1").arg(i + 1));
    QCOMPARE(list[i].flag, QString("cimkezes_%1").arg(i + 1));
    // The symbol entries of the template window name the same pictograms in the same order.
    QCOMPARE(templateSymbols()[i].text, list[i].code);
  }
  // Captions and printed names differ: caption 4 keeps a trailing blank that its printed name
  // lacks, caption 6 is shorter than its printed name, and the printed names 0, 7 and 8 carry a
  // hyphen inside the word.
  QCOMPARE(list[0].caption, QString("Robbanásveszély"));
  QCOMPARE(list[0].printedName, QString("Robbanásve-szély"));
  QCOMPARE(list[4].caption, QString("Maró, korrozív "));
  QCOMPARE(list[4].printedName, QString("Maró, korrozív"));
  QCOMPARE(list[6].caption, QString("Figyelmeztető jelz"));
  QCOMPARE(list[6].printedName, QString("Figyelmeztető jelzés"));
  QCOMPARE(list[7].printedName, QString("Egészségkáro-sító"));
  QCOMPARE(list[8].printedName, QString("Környezetkáro-sító"));
}

// The choice lists as the windows store them: every text fits each column it is written to (the
// widths of the creation scripts), no text twice, and a list standing for numbered columns
// (the activities, the risk levels) has one text per column.
void TestChemicalRules::choiceLists_data() {
  QTest::addColumn<QStringList>("list");
  QTest::addColumn<QStringList>("columns");  // "script.sql:column" the texts are written to
  QTest::addColumn<QString>("numbered");     // "script.sql:prefix:suffix" of the positions, or empty

  QTest::newRow("catalogue states") << catalogueStates()
                                    << QStringList{"fixdata_vegyianyag.sql:halmazallapot",
                                                   "kockazat_elemzesvegyi.sql:halmazallapot"}
                                    << "";
  QTest::newRow("catalogue fire classes")
      << catalogueFireClasses()
      << QStringList{"fixdata_vegyianyag.sql:tuzosztaly", "kockazat_elemzesvegyi.sql:tuzosztaly"} << "";
  // The numbered spec has an empty suffix here, while the risk-level spec below has an empty
  // column list, so only its count is checked, not its widths.
  QTest::newRow("catalogue activities")
      << catalogueActivities()
      << QStringList{"fixdata_vegyianyag.sql:tevekenyseg1", "kockazat_elemzesvegyi.sql:tevekenyseg1"}
      << "fixdata_vegyianyag.sql:tevekenyseg:";
  QTest::newRow("template states") << templateStates()
                                   << QStringList{"fixdata_vegyianyag_minta.sql:halmazallapot",
                                                  "vegyianyag_kockazat_pont.sql:halmazallapot"}
                                   << "";
  QTest::newRow("template fire classes")
      << templateFireClasses()
      << QStringList{"fixdata_vegyianyag_minta.sql:tuzosztaly", "vegyianyag_kockazat_pont.sql:tuzosztaly"}
      << "";
  QTest::newRow("template activities")
      << templateActivities() << QStringList{} << "fixdata_vegyianyag_minta.sql:tevekenyseg_:";
  QTest::newRow("exposure times") << exposureTimes() << QStringList{"vegyianyag_kockazat_pont.sql:exp_ido"}
                                  << "";
  QTest::newRow("quantity units") << quantityUnits() << QStringList{"vegyianyag_kockazat_pont.sql:exp_me"}
                                  << "";
  QTest::newRow("consequences") << consequences()
                                << QStringList{"vegyianyag_kockazat_pont.sql:kb1_kovetkezmeny",
                                               "vegyianyag_kockazat_pont.sql:kb5_kovetkezmeny"}
                                << "";
  QTest::newRow("risk levels") << riskLevels() << QStringList{}
                               << "vegyianyag_kockazat_pont.sql:kb:_valoszinuseg";
}

void TestChemicalRules::choiceLists() {
  QFETCH(QStringList, list);
  QFETCH(QStringList, columns);
  QFETCH(QString, numbered);
  // At least two texts are required, so an empty or one-entry list fails.
  QVERIFY(list.size() > 1);
  // removeDuplicates edits in place and returns how many it removed, so it runs on a copy and must
  // return 0.
  QCOMPARE(QStringList(list).removeDuplicates(), 0);
  QStringList overlong;
  for (const QString& where : columns) {
    // "fixdata_vegyianyag.sql:halmazallapot" splits into a script and a column. A width of 0 or
    // less means the column was not found, and it fails here instead of letting every text pass.
    const int width = columnWidth(where.section(':', 0, 0), where.section(':', 1, 1));
    QVERIFY2(width > 0, qPrintable(where));
    for (const QString& text : list)
      if (text.size() > width)
        overlong << QString("%1 (%2): %3 (%4)").arg(where).arg(width).arg(text).arg(text.size());
  }
  QVERIFY2(overlong.isEmpty(), qPrintable(overlong.join('\n')));
  if (!numbered.isEmpty())
    QCOMPARE(int(list.size()), numberedColumns(numbered.section(':', 0, 0), numbered.section(':', 1, 1),
                                               numbered.section(':', 2, 2)));
}

// The risk levels each start with their number, and only the second is shown over two lines.
void TestChemicalRules::riskLevelCaptions() {
  const QStringList levels = riskLevels();
  for (int i = 0; i < levels.size(); ++i) {
    // Levels are numbered from 1, so index 0 must start with "1. A kockázat ".
    QVERIFY(levels.at(i).startsWith(QString("%1. A kockázat ").arg(i + 1)));
    QCOMPARE(levels.at(i).count('\n'), i == 1 ? 1 : 0);
  }
  QCOMPARE(clearAllCaption(), QString("Mindent töröl"));
}

void TestChemicalRules::copyColumnsAreTheTemplateTableColumns() {
  const QStringList table = scriptColumns("fixdata_vegyianyag_minta", "nev", "erintkezes_fix");
  // Sixty columns lie from nev through erintkezes_fix inclusive, and the copy list must match them
  // in order.
  QCOMPARE(table.size(), 60);
  QCOMPARE(templateCopyColumns(), table);
  // The estimate's substance table holds the same columns in the same order.
  QCOMPARE(scriptColumns("vegyianyag_kockazat_pont", "nev", "erintkezes_fix"), table);
  // The phrase menus name template columns, and "Mindent töröl" empties template columns.
  for (const PhraseMenu& menu : templatePhraseMenus()) {
    QVERIFY2(table.contains(menu.column), qPrintable(menu.column));
    for (const QString& other : menu.alsoEmptied) QVERIFY2(table.contains(other), qPrintable(other));
  }
  // There are 14 template menus. nev and kockazat_szov have none, although kockazat_szov is
  // emptied together with kockazat_fix.
  QCOMPARE(templatePhraseMenus().size(), size_t(14));
  QVERIFY(!phraseMenuOf("nev"));
  QVERIFY(!phraseMenuOf("kockazat_szov"));
  // Each pictogram's flag column must be one of the copied template columns.
  for (const Pictogram& p : pictograms()) QVERIFY2(table.contains(p.flag), qPrintable(p.flag));
}

void TestChemicalRules::statementSources() {
  // The literals hold non-ASCII characters, so they are read as UTF-8. A missing fragment is named
  // in the failure.
  const QString clp = statementSource(PhraseScheme::HP);
  for (const char* part : {"Forrás:", "1272/2008/EK", "© Európai Unió, https://eur-lex.europa.eu, 1998-2025",
                           "hpstatements", "CC BY 4.0"})
    QVERIFY2(clp.contains(QString::fromUtf8(part)), part);
  const QString rs = statementSource(PhraseScheme::RS);
  for (const char* part : {"Forrás:", "67/548/EGK", "44/2000. (XII. 27.) EüM rendelet"})
    QVERIFY2(rs.contains(QString::fromUtf8(part)), part);
  // Only the H/P source carries the licence marker.
  QVERIFY(!rs.contains("CC BY"));
}

// Builds main on QCoreApplication, with no GUI, and runs every slot of the class.
QTEST_GUILESS_MAIN(TestChemicalRules)
#include "test_chemical_rules.moc"
