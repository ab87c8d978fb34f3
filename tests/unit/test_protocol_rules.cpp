/*
 * Unit tests that drive the equipment protocol rules through Qt Test's data-driven slots. The
 * anonymous-namespace helpers build template and protocol points, then flatten results into
 * strings or lists so that one comparison checks many fields at once. Each *_data slot adds rows
 * whose columns the matching test slot reads back with QFETCH. The Q_DECLARE_METATYPE lines must
 * stay, because they let the vector, enum and struct types be used as columns. QTEST_APPLESS_MAIN
 * runs the slots without creating an application object.
 */
#include <QtTest>

#include "equipment/ProtocolRules.h"

using namespace equipment;

namespace {

// Builds a template point whose sorszam is the last non-empty dot-separated part of ertek, so
// "1.10" gives 10 and "3.4" gives 4. engedely defaults to "1", and szoveg becomes "Pont " followed
// by the number.
TemplatePoint templatePoint(const QString& ertek, const QString& szulo,
                            const QString& engedely = QStringLiteral("1")) {
  TemplatePoint p;
  p.ertek = ertek;
  p.szulo = szulo;
  p.engedely = engedely;
  // SectionSkipEmpty makes a trailing dot harmless: "1.1." yields sections "1" and "1", so the
  // last is "1". Without it the last section would be empty and toInt would return 0.
  p.sorszam = ertek.section(QLatin1Char('.'), -1, -1, QString::SectionSkipEmpty).toInt();
  p.szoveg = QStringLiteral("Pont ") + ertek;
  return p;
}

// The numbering columns of copied points, one "focsop|ertek|kozosp|sorszam|sor" each.
QStringList numbering(const std::vector<ProtocolPoint>& points) {
  QStringList rows;
  for (const ProtocolPoint& p : points)
    rows << QStringList{p.focsop, p.ertek, p.kozosp, p.sorszam, QString::number(p.sor)}.join(
        QLatin1Char('|'));
  return rows;
}

// Any code other than 'N' or 'A', including 'M', maps to the passed result.
QString resultOf(QChar code) {
  if (code == QLatin1Char('N')) return failedResult();
  if (code == QLatin1Char('A')) return dataMissingResult();
  return passedResult();
}

// Inverse of resultOf for display. A heading always shows '-', whatever its ertekeles holds, and
// any result that is neither failed nor data missing shows 'M'.
QChar codeOf(const ProtocolPoint& p) {
  if (p.isHeading()) return QLatin1Char('-');
  if (p.ertekeles == failedResult()) return QLatin1Char('N');
  if (p.ertekeles == dataMissingResult()) return QLatin1Char('A');
  return QLatin1Char('M');
}

// A point of a protocol: its number ("1.1."), whether it is a heading, its result (M, N, A) and
// whether it is printed.
ProtocolPoint point(const QString& number, bool heading, QChar result, bool printable,
                    const QString& hiba = {}) {
  // The number must end with one extra character, normally the dot, because chopped(1) removes it.
  // Example: "1.1.2." becomes plain "1.1.2", the last dot is at index 3, ertek is "1.1" and the
  // item's kozosp is "1.1.#". For "4." there is no dot, so ertek is empty and kozosp is ".#".
  ProtocolPoint p;
  const QString plain = number.chopped(1);
  const int dot = plain.lastIndexOf(QLatin1Char('.'));
  // ertek holds the parent's number. A top-level point has no dot left after chopping, so its
  // ertek is empty.
  p.ertek = dot < 0 ? QString() : plain.left(dot);
  if (heading)
    p.focsop = plain;
  else
    p.kozosp = p.ertek + QStringLiteral(".#");
  p.sorszam = number;
  p.cimkenev = QStringLiteral("Pont ") + number;
  p.ertekeles = resultOf(result);
  p.nyomtathato = printable;
  p.hiba = hiba;
  return p;
}

// Two levels of headings, items under each, main points that are items; printed or not.
std::vector<ProtocolPoint> protocol(bool printable) {
  // Indices used by the tests: 0 "1." and 1 "1.1." are headings, 2–4 are items, 5 "2." is a
  // heading, 6 "2.1." is an item, and 7 "3." (data missing) and 8 "4." are main items. Only index
  // 3 carries a fault text.
  return {point("1.", true, 'M', printable),      point("1.1.", true, 'M', printable),
          point("1.1.1.", false, 'M', printable), point("1.1.2.", false, 'N', printable, "Kopott kötél"),
          point("1.2.", false, 'M', printable),   point("2.", true, 'M', printable),
          point("2.1.", false, 'M', printable),   point("3.", false, 'A', printable),
          point("4.", false, 'M', printable)};
}

// One character per point in list order, using codeOf, so the string's length equals the number of
// points.
QString results(const std::vector<ProtocolPoint>& points) {
  QString s;
  for (const ProtocolPoint& p : points) s += codeOf(p);
  return s;
}

// One '1' or '0' per point, giving the printed flag in list order.
QString marks(const std::vector<ProtocolPoint>& points) {
  QString s;
  for (const ProtocolPoint& p : points) s += p.nyomtathato ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}

// Fault texts in list order. Points without a fault contribute empty strings, so the list always
// has one entry per point.
QStringList faults(const std::vector<ProtocolPoint>& points) {
  QStringList s;
  for (const ProtocolPoint& p : points) s << p.hiba;
  return s;
}

// Comma-joined indices. An empty vector yields an empty string, which the expected "changed"
// columns never use.
QString indices(const std::vector<int>& list) {
  QStringList s;
  for (int i : list) s << QString::number(i);
  return s.join(QLatin1Char(','));
}

}  // namespace

// Required so these types can be QTest::addColumn and QFETCH types. The macros must sit at global
// scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::vector<TemplatePoint>)
Q_DECLARE_METATYPE(std::vector<ProtocolPoint>)
Q_DECLARE_METATYPE(BulkEvaluation)
Q_DECLARE_METATYPE(RemarkButton)

// The rules of the inspection protocols: the template copy, the evaluation and its bulk
// buttons, the verdict, the parts of the printed protocol, the remark files, the column cuts.
class TestProtocolRules : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls each X_data slot to collect rows before running X once per row. Slots without a
  // _data partner run once.
  void templateCopy_data();
  void templateCopy();
  void templateCopyColumns();
  void singleResult_data();
  void singleResult();
  void bulkEvaluation_data();
  void bulkEvaluation();
  void headingMarksStopAtTheTop();
  void verdict_data();
  void verdict();
  void verdictTexts();
  void printedSections_data();
  void printedSections();
  void coverTitles_data();
  void coverTitles();
  void contentsAndDescription();
  void remarkFiles_data();
  void remarkFiles();
  void columnCuts_data();
  void columnCuts();
  void copiedNames();
};

void TestProtocolRules::templateCopy_data() {
  QTest::addColumn<std::vector<TemplatePoint>>("input");
  QTest::addColumn<QStringList>("expected");

  // Worked row: "1" has the child "1.1", so it becomes a heading (focsop "1", sorszam "1.", sor 1)
  // even though its engedely is "0". "1.1" becomes an item with ertek "1" and kozosp "1.#". "2"
  // has no parent and no children, so it becomes a main item with empty ertek and kozosp ".#". The
  // sor column repeats the template's sorszam.
  QTest::newRow("headings and items, main item without parent")
      << std::vector<TemplatePoint>{templatePoint("1", "", "0"), templatePoint("1.1", "1"),
                                    templatePoint("1.2", "1"), templatePoint("2", "")}
      << QStringList{"1|||1.|1", "|1|1.#|1.1.|1", "|1|1.#|1.2.|2", "||.#|2.|2"};
  // Listed in the order of the numbers, not of the text: 1.2 before 1.10, 1.99 before 1.100,
  // 2 before 10.
  QTest::newRow("number order, not text order")
      << std::vector<TemplatePoint>{templatePoint("10", ""),     templatePoint("1.10", "1"),
                                    templatePoint("1.100", "1"), templatePoint("2", ""),
                                    templatePoint("1.99", "1"),  templatePoint("1.2", "1"),
                                    templatePoint("1", "", "0")}
      << QStringList{"1|||1.|1",          "|1|1.#|1.2.|2", "|1|1.#|1.10.|10", "|1|1.#|1.99.|99",
                     "|1|1.#|1.100.|100", "||.#|2.|2",     "||.#|10.|10"};
  // The structure decides, not the stored flag: a point saved without a value carries "0".
  QTest::newRow("stale endpoint flags")
      << std::vector<TemplatePoint>{templatePoint("1", "", "1"), templatePoint("1.1", "1", "0"),
                                    templatePoint("2", "", "0")}
      << QStringList{"1|||1.|1", "|1|1.#|1.1.|1", "||.#|2.|2"};
  // The children of 10 do not make 1 a heading.
  QTest::newRow("number prefix is not a parent")
      << std::vector<TemplatePoint>{templatePoint("1", ""), templatePoint("10", "", "0"),
                                    templatePoint("10.1", "10")}
      << QStringList{"||.#|1.|1", "10|||10.|10", "|10|10.#|10.1.|1"};
  // A template made from a protocol carries numbers with a trailing ".".
  QTest::newRow("numbers with a trailing dot")
      << std::vector<TemplatePoint>{templatePoint("1.", "", "0"), templatePoint("1.1.", "1.")}
      << QStringList{"1|||1.|1", "|1|1.#|1.1.|1"};
  // "2.3" has both a parent and a child, so it is a heading whose focsop is "2.3" and whose ertek
  // keeps the parent "2". The input is unordered, and the output is sorted by number.
  QTest::newRow("three levels") << std::vector<TemplatePoint>{templatePoint("2.3.1", "2.3"),
                                                              templatePoint("2", ""),
                                                              templatePoint("2.3", "2")}
                                << QStringList{"2|||2.|2", "2.3|2||2.3.|3", "|2.3|2.3.#|2.3.1.|1"};
  // An empty template produces no points and no rows.
  QTest::newRow("empty template") << std::vector<TemplatePoint>{} << QStringList{};
}

// Only the five numbering columns are compared here; templateCopyColumns checks the descriptive
// columns.
void TestProtocolRules::templateCopy() {
  QFETCH(std::vector<TemplatePoint>, input);
  QFETCH(QStringList, expected);
  QCOMPARE(numbering(protocolPointsFromTemplate(input)), expected);
}

// Checks that the descriptive and regulation columns are copied as they stand, that szoveg becomes
// cimkenev and vizsgalatm becomes vizsgm, and that a fresh copy starts passed, printed and without
// a fault.
void TestProtocolRules::templateCopyColumns() {
  TemplatePoint source = templatePoint("3.4", "3");
  source.szoveg = QStringLiteral("A kötél kopása a megengedett határon belül van.");
  source.jogszab = QStringLiteral("szabvány");
  source.jogszabszam = QStringLiteral("MSZ 9721-1:1985");
  source.jogszabszov = QStringLiteral("Emelőgépek biztonsági követelményei");
  source.jogszabnev = source.jogszabszam + QLatin1Char(' ') + source.jogszabszov;
  source.jogszabpont = QStringLiteral("4.2.1");
  source.vizsgalatm = QStringLiteral("Szemrevételezés");
  const std::vector<ProtocolPoint> copied = protocolPointsFromTemplate({source});
  QCOMPARE(copied.size(), size_t(1));
  const ProtocolPoint& p = copied.front();
  QCOMPARE(p.cimkenev, source.szoveg);
  // sor is 4 because templatePoint took the last section "4" of "3.4".
  QCOMPARE(p.sor, 4);
  QCOMPARE(p.jogszab, source.jogszab);
  QCOMPARE(p.jogszabszam, source.jogszabszam);
  QCOMPARE(p.jogszabszov, source.jogszabszov);
  QCOMPARE(p.jogszabnev, source.jogszabnev);
  QCOMPARE(p.jogszabpont, source.jogszabpont);
  QCOMPARE(p.vizsgm, source.vizsgalatm);
  QCOMPARE(p.ertekeles, QStringLiteral("Megfelelt"));
  QVERIFY(p.nyomtathato);
  QVERIFY(p.hiba.isEmpty());
}

// Every row starts from item "1.1." marked passed, with the given hiba. Only a failing result
// fills or keeps the fault; passed and data missing both clear it.
void TestProtocolRules::singleResult_data() {
  QTest::addColumn<QString>("hiba");
  QTest::addColumn<QString>("result");
  QTest::addColumn<QString>("expected");
  QTest::newRow("failed fills the wording") << QString() << "Nem felelt meg"
                                            << "Pont 1.1.";
  QTest::newRow("failed keeps a typed fault") << "Szakadt védőburkolat"
                                              << "Nem felelt meg"
                                              << "Szakadt védőburkolat";
  // A fault made only of spaces counts as empty, so it is replaced by the cimkenev "Pont 1.1.".
  QTest::newRow("blank fault is filled") << "  "
                                         << "Nem felelt meg"
                                         << "Pont 1.1.";
  QTest::newRow("passed empties") << "Szakadt védőburkolat"
                                  << "Megfelelt"
                                  << "";
  QTest::newRow("data missing empties") << "Szakadt védőburkolat"
                                        << "Adathiány"
                                        << "";
}

// Besides the fault handling, the first comparison shows that setResult stores the given result
// text itself in ertekeles.
void TestProtocolRules::singleResult() {
  QFETCH(QString, hiba);
  QFETCH(QString, result);
  QFETCH(QString, expected);
  ProtocolPoint p = point("1.1.", false, 'M', true, hiba);
  setResult(p, result);
  QCOMPARE(p.ertekeles, result);
  QCOMPARE(p.hiba, expected);
}

void TestProtocolRules::bulkEvaluation_data() {
  QTest::addColumn<BulkEvaluation>("button");
  QTest::addColumn<bool>("printedBefore");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("results");
  QTest::addColumn<QString>("marks");
  QTest::addColumn<QStringList>("faults");
  QTest::addColumn<QString>("changed");

  // protocol(): 1. heading, 1.1. heading, 1.1.1. M, 1.1.2. N, 1.2. M, 2. heading, 2.1. M, 3. A, 4. M
  const QStringList unchangedFaults{"", "", "", "Kopott kötél", "", "", "", "", ""};
  // Every item becomes passed and every fault is cleared. Only indices 3 (was failed) and 7 (was
  // data missing) are reported, because the others already passed. Headings and print marks are
  // untouched.
  QTest::newRow("all passed") << BulkEvaluation::AllPassed << true << "Minden pont megfelelt"
                              << "--MMM-MMM"
                              << "111111111" << QStringList(9, QString()) << "3,7";
  // Items become failed. Empty faults are filled with each cimkenev, while index 3 keeps its typed
  // fault. Index 3 is not reported because it was already failed, and headings are never reported.
  QTest::newRow("none passed") << BulkEvaluation::NonePassed << true << "Egy pont sem felelt meg"
                               << "--NNN-NNN"
                               << "111111111"
                               << QStringList{"", "",          "Pont 1.1.1.", "Kopott kötél", "Pont 1.2.",
                                              "", "Pont 2.1.", "Pont 3.",     "Pont 4."}
                               << "2,4,6,7,8";
  // Starting from all unprinted, every point, headings included, becomes printed, so all nine
  // indices are reported. Results and faults stay as they were.
  QTest::newRow("all marked") << BulkEvaluation::AllMarked << false << "Minden pont kijelölve"
                              << "--MNM-MAM"
                              << "111111111" << unchangedFaults << "0,1,2,3,4,5,6,7,8";
  QTest::newRow("none marked") << BulkEvaluation::NoneMarked << true << "Egy pont sincs kijelölve"
                               << "--MNM-MAM"
                               << "000000000" << unchangedFaults << "0,1,2,3,4,5,6,7,8";
  // Passed items leave the print, the rest stays; heading 2 has nothing printed under it, the
  // main item 4 stays unprinted although main item 3 is printed.
  QTest::newRow("inverse from all printed") << BulkEvaluation::InverseMarks << true << "Inverz kijelölés"
                                            << "--MNM-MAM"
                                            << "110100010" << unchangedFaults << "2,4,5,6,8";
  // Ends with the same marks as the row above, so the inverse depends on the results and not on
  // the previous marks. The reported indices are exactly the marks that flipped: 0, 1, 3 and 7
  // became printed. Headings 0 and 1 stay printed because failed item 3 sits under "1.1.".
  QTest::newRow("inverse from none printed") << BulkEvaluation::InverseMarks << false << "Inverz kijelölés"
                                             << "--MNM-MAM"
                                             << "110100010" << unchangedFaults << "0,1,3,7";
}

// The caption is checked before the bulk action runs, so it does not depend on the points.
void TestProtocolRules::bulkEvaluation() {
  QFETCH(BulkEvaluation, button);
  QFETCH(bool, printedBefore);
  QFETCH(QString, caption);
  QFETCH(QString, results);
  QFETCH(QString, marks);
  QFETCH(QStringList, faults);
  QFETCH(QString, changed);
  QCOMPARE(bulkEvaluationCaption(button), caption);
  std::vector<ProtocolPoint> points = protocol(printedBefore);
  const std::vector<int> changedIndices = applyBulkEvaluation(points, button);
  // The global-scope qualifier is needed because the QFETCH locals results, marks and faults hide
  // the helper functions of the same names.
  QCOMPARE(::results(points), results);
  QCOMPARE(::marks(points), marks);
  QCOMPARE(::faults(points), faults);
  QCOMPARE(indices(changedIndices), changed);
}

// Starts from protocol(false), where nothing is printed.
void TestProtocolRules::headingMarksStopAtTheTop() {
  // A main item with the others unprinted: the walk from its (empty) parent number marks
  // nothing, neither the main items nor the headings.
  std::vector<ProtocolPoint> points = protocol(false);
  // Index 7 is main item "3.", which has an empty parent number.
  points[7].nyomtathato = true;
  QVERIFY(markHeadingsAbove(points, QString()).empty());
  QCOMPARE(marks(points), QStringLiteral("000000010"));
  // From a deep item: its heading, then the heading above it; a trailing "." is ignored.
  points[2].nyomtathato = true;
  // Item 2 ("1.1.1.") is printed, so the walk marks heading 1 ("1.1.") and then heading 0 ("1.").
  // The returned indices run from the deepest heading upward.
  QCOMPARE(indices(markHeadingsAbove(points, QStringLiteral("1.1."))), QStringLiteral("1,0"));
  QCOMPARE(marks(points), QStringLiteral("111000010"));
  // And back when nothing under them is printed any more.
  points[2].nyomtathato = false;
  // The walk also clears headings, and it reports the indices it unmarked. Printed main item 7 is
  // never touched, which is why "000000010" survives throughout.
  QCOMPARE(indices(markHeadingsAbove(points, QStringLiteral("1.1"))), QStringLiteral("1,0"));
  QCOMPARE(marks(points), QStringLiteral("000000010"));
}

// printedItems counts printed non-heading points, which is the value printableItemCount must
// return for each row.
void TestProtocolRules::verdict_data() {
  QTest::addColumn<std::vector<ProtocolPoint>>("points");
  QTest::addColumn<QString>("rating");
  QTest::addColumn<QStringList>("failed");
  QTest::addColumn<int>("printedItems");

  QTest::newRow("all passed") << std::vector<ProtocolPoint>{point("1.", true, 'M', true),
                                                            point("1.1.", false, 'M', true)}
                              << "MEGFELELT" << QStringList{} << 1;
  // Data missing on its own never fails the protocol.
  QTest::newRow("data missing alone passes")
      << std::vector<ProtocolPoint>{point("1.", false, 'A', true), point("2.", false, 'A', true)}
      << "MEGFELELT" << QStringList{} << 2;
  // failedNumbers holds the sorszam of each failed point. Three printed items are counted: "1.1.",
  // "1.2." and "2.".
  QTest::newRow("one failure listed")
      << std::vector<ProtocolPoint>{point("1.", true, 'M', true), point("1.1.", false, 'M', true),
                                    point("1.2.", false, 'N', true), point("2.", false, 'A', true)}
      << "NEM FELELT MEG" << QStringList{"1.2."} << 3;
  // An unprinted failure affects neither the rating nor the item count.
  QTest::newRow("failure not printed")
      << std::vector<ProtocolPoint>{point("1.", false, 'M', true), point("2.", false, 'N', false)}
      << "MEGFELELT" << QStringList{} << 1;
  // The trailing space of "1.1. " is trimmed. The order follows the list, not numeric order, and
  // the unprinted failure "2." is left out.
  QTest::newRow("failures in list order, trimmed")
      << std::vector<ProtocolPoint>{point("1.1. ", false, 'N', true), point("1.10.", false, 'N', true),
                                    point("2.", false, 'N', false), point("3.", false, 'N', true)}
      << "NEM FELELT MEG" << QStringList{"1.1.", "1.10.", "3."} << 3;
  // A heading's own failed result is ignored, and the heading is not counted as an item.
  std::vector<ProtocolPoint> failedHeading{point("1.", true, 'N', true), point("1.1.", false, 'M', true)};
  QTest::newRow("heading result does not count") << failedHeading << "MEGFELELT" << QStringList{} << 1;
}

void TestProtocolRules::verdict() {
  QFETCH(std::vector<ProtocolPoint>, points);
  QFETCH(QString, rating);
  QFETCH(QStringList, failed);
  QFETCH(int, printedItems);
  const ProtocolVerdict v = protocolVerdict(points);
  QCOMPARE(v.rating, rating);
  // The passed flag must agree with the rating text in every row.
  QCOMPARE(v.passed, rating == QStringLiteral("MEGFELELT"));
  QCOMPARE(v.failedNumbers, failed);
  QCOMPARE(printableItemCount(points), printedItems);
}

// The summary texts are fixed and pre-broken into lines, and they are compared character for
// character, including the hyphenation at line ends. Any change to the wording must keep these
// breaks. A passed verdict has an empty opening; a failed one shares the label but adds an opening
// and its own three lines.
void TestProtocolRules::verdictTexts() {
  const ProtocolVerdict passed = protocolVerdict({point("1.", false, 'M', true)});
  QCOMPARE(passed.ratingLabel, QStringLiteral("A vizsgálati jegyzőkönyv összefoglaló minősítése:"));
  QVERIFY(passed.opening.isEmpty());
  QCOMPARE(passed.lines,
           (QStringList{
               "A vizsgált gép (eszköz) ezen jegyzőkönyv valamennyi pontjában megfelelt értékelést kapott. "
               "A vizsgálat idő-",
               "pontjában érvényes - az adott géptre (eszközre) vonatkozó - jogszabályok és szabványok "
               "előírásainak megfelelt, ",
               "így az egészséget nem veszélyeztető és biztonságos munkavégzésre alkalmas."}));
  const ProtocolVerdict failed = protocolVerdict({point("1.", false, 'N', true)});
  QCOMPARE(failed.ratingLabel, passed.ratingLabel);
  QCOMPARE(failed.opening, QStringLiteral("A vizsgált berendezés ezen jegyzőkönyv "));
  QCOMPARE(
      failed.lines,
      (QStringList{"pontjában (pontjaiban) \"nem felelt meg\" értékelést kapott. A vizsgálat időpontjában "
                   "érvényes - az adott gépre",
                   "(eszközre) vonatkozó - jogszabályok és szabványok előírásainak nem felelt meg, így az "
                   "egészséget nem ve-",
                   "szélyeztető és biztonságos munkavégzésre - a feltüntetett hiányosságok megszüntetéséig - "
                   "nem alkalmas."}));
}

// The two checking types print three sections. The padded row shows that the type is trimmed
// before matching. Every other type, including an empty one, prints the full eight-section layout.
void TestProtocolRules::printedSections_data() {
  QTest::addColumn<QString>("tipus");
  QTest::addColumn<int>("count");
  QTest::newRow("checking") << "Ellenőrző felülvizsgálat" << 3;
  QTest::newRow("periodic checking") << "Időszakos ellenőrző felülvizsgálat" << 3;
  QTest::newRow("periodic checking, padded") << "Időszakos ellenőrző felülvizsgálat " << 3;
  QTest::newRow("periodic safety") << "Időszakos biztonságtechnikai felülvizsgálat" << 8;
  QTest::newRow("preliminary") << "Munkavédelmi szempontú előzetes felülvizsgálat" << 8;
  QTest::newRow("no type") << "" << 8;
}

void TestProtocolRules::printedSections() {
  QFETCH(QString, tipus);
  QFETCH(int, count);
  using S = ProtocolSection;
  const std::vector<S> sections = protocolSections(tipus);
  // count only selects between the two layouts; any value other than 3 expects the full list.
  if (count == 3) {
    QVERIFY((sections == std::vector<S>{S::Cover, S::Results, S::Evaluation}));
  } else {
    QVERIFY((sections == std::vector<S>{S::Cover, S::Contents, S::BlankPage, S::EquipmentData,
                                        S::InspectionData, S::Regulations, S::Results, S::Evaluation}));
  }
  QCOMPARE(sectionTitle(S::Results), QStringLiteral("V. Vizsgálat eredményeinek pontokba szedett rögzítése"));
  QCOMPARE(sectionTitle(S::Evaluation), QStringLiteral("VI. Értékelés"));
  // The blank page has no title, while the other titles are checked again in every row.
  QVERIFY(sectionTitle(S::BlankPage).isEmpty());
}

// For the safety inspection type the group decides the first cover line. For the checking types
// the group is ignored and the labels switch to the checking wording.
void TestProtocolRules::coverTitles_data() {
  QTest::addColumn<QString>("tipus");
  QTest::addColumn<QString>("group");
  QTest::addColumn<QStringList>("expected");
  const QStringList inspection{"A vizsgálat jellege:", "A vizsgálat fajtája:"};
  const QStringList checking{"Az ellenőrzés jellege:", "Az ellenőrzés fajtája:"};
  QTest::newRow("machine") << "Időszakos biztonságtechnikai felülvizsgálat"
                           << "Emelőgép"
                           << QStringList{"MUNKAVÉDELMI GÉPVIZSGÁLATI", "JEGYZŐKÖNYV"} + inspection;
  QTest::newRow("workplace") << "Időszakos biztonságtechnikai felülvizsgálat"
                             << "Munkahely"
                             << QStringList{"MUNKAVÉDELMI VIZSGÁLATI", "JEGYZŐKÖNYV"} + inspection;
  QTest::newRow("checking, whatever the group")
      << "Ellenőrző felülvizsgálat"
      << "Munkahely" << QStringList{"HASZNÁLATBAVÉTELT MEGELÖZŐ", "MUNKAVÉDELMI ELLENŐRZÉS"} + checking;
  QTest::newRow("periodic checking") << "Időszakos ellenőrző felülvizsgálat"
                                     << "Emelőgép"
                                     << QStringList{"ISMÉTLŐDŐ", "MUNKAVÉDELMI ELLENŐRZÉS"} + checking;
}

void TestProtocolRules::coverTitles() {
  QFETCH(QString, tipus);
  QFETCH(QString, group);
  QFETCH(QStringList, expected);
  const CoverTitle t = coverTitle(tipus, group);
  // The fields are compared in the order line1, line2, typeLabel, kindLabel, which matches the
  // expected lists built above.
  QCOMPARE((QStringList{t.line1, t.line2, t.typeLabel, t.kindLabel}), expected);
}

void TestProtocolRules::contentsAndDescription() {
  QCOMPARE(contentsTitle(), QStringLiteral("T A R T A L O M J E G Y Z É K"));
  QCOMPARE(contentsFixedLines().size(), 5);
  QCOMPARE(contentsFixedLines().last(),
           QStringLiteral("V. A vizsgálat eredményeinek pontokba szedet rögzítése"));
  QCOMPARE(contentsLastLine(), QStringLiteral("VI. Értékelés"));

  // Starts from the full printed protocol, then unprints heading index 5.
  std::vector<ProtocolPoint> points = protocol(true);
  points[5].nyomtathato = false;  // heading 2 not printed
  const std::vector<ContentsLine> lines = contentsHeadingLines(points);
  // Only printed headings appear, each as its sorszam, a space and its cimkenev, with level 1 or 2
  // given by depth. Items never appear.
  QVERIFY((lines == std::vector<ContentsLine>{{"1. Pont 1.", 1}, {"1.1. Pont 1.1.", 2}}));

  const QString preliminary = QStringLiteral("Munkavédelmi szempontú előzetes felülvizsgálat");
  const QString periodic = QStringLiteral("Időszakos biztonságtechnikai felülvizsgálat");
  // The description file depends on the group and on whether the type is preliminary (suffix 1) or
  // periodic (suffix 2).
  QCOMPARE(descriptionFile(QStringLiteral("Technológiai gép"), preliminary),
           QStringLiteral("technologiai1.rtf"));
  QCOMPARE(descriptionFile(QStringLiteral("Technológiai gép"), periodic),
           QStringLiteral("technologiai2.rtf"));
  QCOMPARE(descriptionFile(QStringLiteral("Emelőgép"), preliminary), QStringLiteral("daru1.rtf"));
  QCOMPARE(descriptionFile(QStringLiteral("Emelőgép"), periodic), QStringLiteral("daru2.rtf"));
}

// Only the Checking button depends on the date. The two boundary rows pin the day on which the
// newer file takes over, and the year and month mixes show that the whole date is compared rather
// than its fields separately. An invalid date picks the newer file. The missing-file message
// always names the older file.
void TestProtocolRules::remarkFiles_data() {
  QTest::addColumn<RemarkButton>("button");
  QTest::addColumn<QDate>("date");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("missing");
  const QString checkingMissing = QStringLiteral("Hiányzik a ..\\Minta\\ellenorzes.txt állomány!");
  QTest::newRow("commissioning") << RemarkButton::Commissioning << QDate(2010, 1, 1) << "Üzembehelyezés"
                                 << "uzembehelyez.txt"
                                 << "Hiányzik a ..\\Minta\\uzembehelyez.txt állomány!";
  QTest::newRow("periodic") << RemarkButton::Periodic << QDate(2020, 1, 1) << "Időszakos vizsgálat"
                            << "idoszakos.txt"
                            << "Hiányzik a ..\\Minta\\idoszakos.txt állomány!";
  QTest::newRow("checking, last day before") << RemarkButton::Checking << QDate(2016, 4, 30) << "Ellenőrzés"
                                             << "ellenorzes.txt" << checkingMissing;
  QTest::newRow("checking, first day from") << RemarkButton::Checking << QDate(2016, 5, 1) << "Ellenőrzés"
                                            << "ellenorzes2016.txt" << checkingMissing;
  QTest::newRow("checking, later year, early month")
      << RemarkButton::Checking << QDate(2017, 1, 15) << "Ellenőrzés"
      << "ellenorzes2016.txt" << checkingMissing;
  QTest::newRow("checking, earlier year, late month")
      << RemarkButton::Checking << QDate(2015, 12, 31) << "Ellenőrzés"
      << "ellenorzes.txt" << checkingMissing;
  QTest::newRow("checking, no date") << RemarkButton::Checking << QDate() << "Ellenőrzés"
                                     << "ellenorzes2016.txt" << checkingMissing;
}

void TestProtocolRules::remarkFiles() {
  QFETCH(RemarkButton, button);
  QFETCH(QDate, date);
  QFETCH(QString, caption);
  QFETCH(QString, file);
  QFETCH(QString, missing);
  const RemarkFile r = remarkFile(button, date);
  QCOMPARE(r.caption, caption);
  // The folder is the same for every button and date.
  QCOMPARE(r.folder, QStringLiteral("Minta"));
  QCOMPARE(r.fileName, file);
  QCOMPARE(r.missingMessage, missing);
}

// fitColumn counts Unicode code points, not UTF-16 units. An accented letter counts as one, and a
// character outside the BMP counts once and is kept or dropped whole. For "ab" plus clef plus "c"
// at width 3, the result is "ab" plus the full clef, where QString::left(3) would cut the
// surrogate pair.
void TestProtocolRules::columnCuts_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("width");
  QTest::addColumn<QString>("expected");
  // Built from UCS-4, so inside QString the clef is a surrogate pair with size() 2.
  const QString clef = QString::fromUcs4(U"\U0001D11E");
  QTest::newRow("longer") << QString(80, QLatin1Char('a')) << 60 << QString(60, QLatin1Char('a'));
  QTest::newRow("exact") << QString(60, QLatin1Char('a')) << 60 << QString(60, QLatin1Char('a'));
  QTest::newRow("shorter") << "Híddaru" << 60 << "Híddaru";
  QTest::newRow("accents are one character each") << "ŐŰőűáé" << 4 << "ŐŰőű";
  QTest::newRow("astral character counts once") << clef + clef + "abc" << 3 << clef + clef + "a";
  QTest::newRow("astral character never split") << "ab" + clef + "c" << 3 << "ab" + clef;
  // The clef would be the fourth code point at width 3, so it is dropped entirely.
  QTest::newRow("astral character past the end") << "abc" + clef << 3 << "abc";
  QTest::newRow("empty") << "" << 5 << "";
}

void TestProtocolRules::columnCuts() {
  QFETCH(QString, text);
  QFETCH(int, width);
  QFETCH(QString, expected);
  QCOMPARE(fitColumn(text, width), expected);
}

void TestProtocolRules::copiedNames() {
  const QString name80 = QString(70, QLatin1Char('G')) + QStringLiteral("0123456789");
  // Machine names are cut to 60 characters.
  QCOMPARE(protocolMachineName(name80), name80.left(60));
  // The signatory's name is cut to 50 characters and the position to 40. Shorter values pass
  // through unchanged, as the next comparison shows.
  const Signatory s = protocolSignatory(QString(100, QLatin1Char('N')), QString(60, QLatin1Char('B')));
  QCOMPARE(s.vizsgvegezte, QString(50, QLatin1Char('N')));
  QCOMPARE(s.beosztas, QString(40, QLatin1Char('B')));
  QCOMPARE(protocolSignatory(QStringLiteral("Kiss Éva"), QStringLiteral("123/2019")),
           (Signatory{QStringLiteral("Kiss Éva"), QStringLiteral("123/2019")}));
  QCOMPARE(duplicatedProtocolName(QStringLiteral("Híddaru 2024")),
           QStringLiteral("Híddaru 2024 - Duplikálva"));
  // When the name plus the suffix would exceed 60 characters, the result is still exactly 60 and
  // still ends with the suffix, so the base name is shortened and the suffix kept.
  const QString longName = duplicatedProtocolName(QString(60, QLatin1Char('x')));
  QCOMPARE(longName.size(), 60);
  QVERIFY(longName.endsWith(QStringLiteral(" - Duplikálva")));
}

// The .moc include is required because the Q_OBJECT class is declared in this .cpp file, so moc
// must process it here.
QTEST_APPLESS_MAIN(TestProtocolRules)
#include "test_protocol_rules.moc"
