/*
 * Tests the occupational-health survey rules and its printed document. It covers the 54-cell
 * evaluation grid stored as a digit string, head-count totals, answer wording, generated sentences
 * and lists, adding and removing grouped psychosocial factors and protective equipment, and
 * copying a chemical template. Document checks run the report through prepare() and search the
 * prepared pages by exact text or by the value printed beside a label. allTexts joins every page's
 * texts with newlines, so a check can require lines that follow each other. Helpers build factor
 * and equipment rows and flatten results to names or key strings for one-line comparisons.
 */
#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "risk/HealthSurveyDocument.h"
#include "risk/HealthSurveyRules.h"
#include "support/PreparedPages.h"

using namespace kit::report;
using namespace risk::health;
using Row = QVariantHash;

// Registers the row hash so it can be a QtTest data column.
Q_DECLARE_METATYPE(Row)

namespace {

QString allTexts(const PreparedDocument& doc) {
  QStringList texts;
  for (const PreparedPage& page : doc.pages) texts += page.texts();
  return texts.join('\n');
}

const PreparedPage* pageWith(const PreparedDocument& doc, const QString& text) {
  // Returns the first page holding an item whose text matches exactly, or nullptr when none does.
  for (const PreparedPage& page : doc.pages)
    if (exactText(page, text)) return &page;
  return nullptr;
}

// The answer printed right of a question whose first line begins with `start` (a long question
// is broken over lines).
QString answerTo(const PreparedPage& page, const QString& start) {
  const PreparedItem* question = nullptr;
  // The loop does not stop at a match, so the last text item beginning with `start` wins.
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Text && item.text.startsWith(start)) question = &item;
  // A sentinel string makes the comparison fail visibly instead of dereferencing a null item.
  if (!question) return "<no question>";
  // Passes the question's full text, because valueBeside looks up the label by its exact printed
  // text.
  return valueBeside(page, question->text);
}

FactorRow factor(const QVariant& key, const QString& szuloszov, const QString& nev, const QString& szulo) {
  return {key, szuloszov, nev, szulo};
}
EquipmentRow item(const QVariant& key, const QString& szuloszov, const QString& nev, bool group = false) {
  // Non-group rows get the standard "MSZ EN 388" and group rows an empty standard.
  return {key, szuloszov, nev, group ? QString() : QStringLiteral("MSZ EN 388"), group};
}
QStringList names(const std::vector<FactorRow>& rows) {
  QStringList out;
  for (const FactorRow& r : rows) out << r.szuloszov + " " + r.nev;
  return out;
}
QStringList names(const std::vector<EquipmentRow>& rows) {
  QStringList out;
  // Group rows are marked " (csoport)" so a comparison also checks the group flag.
  for (const EquipmentRow& r : rows) out << r.szuloszov + " " + r.nev + (r.group ? " (csoport)" : "");
  return out;
}
QStringList keys(const std::vector<QVariant>& list) {
  QStringList out;
  for (const QVariant& k : list) out << k.toString();
  return out;
}

}  // namespace

// The rules of the occupational-health survey and its printed document.
class TestHealthSurvey : public QObject {
  Q_OBJECT

 private slots:
  // The sheet's text: row by row, one digit a cell; what is no likelihood digit reads "1".
  void evaluationGrid_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");
    // The grid has 54 cells, and the cases fit the index row * 6 + column: (6, 2) is index 38, the
    // 39th character, and (8, 5) is index 53.
    const QString ratedNoise = QString(38, '1') + "3" + QString(15, '1');
    QTest::newRow("noise x light accident is character 39") << ratedNoise << 6 << 2 << 3;
    QTest::newRow("first cell") << ("4" + QString(53, '1')) << 0 << 0 << 4;
    QTest::newRow("last cell") << (QString(53, '1') + "2") << 8 << 5 << 2;
    // An empty string decodes to all 1s.
    QTest::newRow("empty text") << QString() << 4 << 4 << 1;
    // A short string keeps the cells it has, and the remaining cells read 1.
    QTest::newRow("short text keeps its cells") << "1211" << 0 << 1 << 2;
    QTest::newRow("short text, the rest 1") << "1211" << 3 << 0 << 1;
    // Both the 'x' and the '9' at the start decode to 1, which shows that only certain digits are
    // accepted as cell values.
    QTest::newRow("not a digit") << ("x9" + QString(52, '3')) << 0 << 1 << 1;
    QTest::newRow("a digit out of range") << ("x9" + QString(52, '3')) << 0 << 0 << 1;
  }
  void evaluationGrid() {
    QFETCH(QString, stored);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, expected);
    const EvaluationGrid grid = decodeGrid(stored);
    QCOMPARE(grid[cellIndex(row, column)], expected);
    // Encoding always gives GridCells characters, whatever the length of the decoded string.
    QCOMPARE(encodeGrid(grid).size(), GridCells);
  }
  void gridRoundTrip() {
    EvaluationGrid grid = freshGrid();
    // A fresh grid encodes as 54 ones.
    QCOMPARE(encodeGrid(grid), QString(54, '1'));
    grid[cellIndex(6, 2)] = 3;
    QCOMPARE(encodeGrid(grid).at(38), QChar('3'));
    QCOMPARE(encodeGrid(grid).count('3'), 1);
    QCOMPARE(decodeGrid(encodeGrid(grid)), grid);
    // Row 6 of the grid is the noise exposure and column 2 the light accident, which is why cell
    // (6, 2) is the rated noise case.
    QCOMPARE(exposureFactors().at(6), QString("Zaj expozíció"));
    QCOMPARE(healthOutcomes().at(2), QString("Könnyű munkabaleset (8 napon túl gyógyuló)"));
  }

  void headCountTotal_data() {
    QTest::addColumn<Row>("survey");
    QTest::addColumn<int>("total");
    // Numeric strings count as numbers and absent fields as zero: 2 + 5 + 1 = 8.
    QTest::newRow("2 + 5 + 1, the rest empty")
        << Row{{"tev_fno", 2}, {"tev_fferfi", "5"}, {"tev_sno", 1}} << 8;
    QTest::newRow("all empty") << Row{} << 0;
    // NULL and a blank string both add nothing, leaving only the 3.
    QTest::newRow("NULL and blank") << Row{{"tev_fno", QVariant()}, {"tev_sfiatal", " "}, {"tev_ffiatal", 3}}
                                    << 3;
  }
  void headCountTotal() {
    QFETCH(Row, survey);
    QFETCH(int, total);
    QCOMPARE(risk::health::headCountTotal(survey, activityHeadCounts()), total);
  }

  void answers() {
    QCOMPARE(yesNo(true), QString("Igen"));
    QCOMPARE(yesNo(false), QString("Nem"));
    // A null value reads as "Nem", the same as false.
    QCOMPARE(yesNo(QVariant()), QString("Nem"));
    QCOMPARE(exposureAnswer(true, "van", "nincs"), QString("van"));
    QCOMPARE(exposureAnswer(false, "van", "nincs"), QString("nincs"));
    // Only a null exposure gives the missing-data text; the string "f" takes the false answer.
    QCOMPARE(exposureAnswer(QVariant(), "van", "nincs"), QString("Hiányzó adat"));
    QCOMPARE(exposureAnswer("f", "van", "nincs"), QString("nincs"));
  }

  void biologicalSentence_data() {
    QTest::addColumn<Row>("survey");
    QTest::addColumn<QString>("sentence");
    // With an exposure the sentence gives the stored possibility and then the ticked types in a
    // fixed order.
    QTest::newRow("viruses and fungi")
        << Row{{"bio_expozicio", true},
               {"bio_lehetoseg", "előfordulnak"},
               {"bio_virus", true},
               {"bio_gomba", true}}
        << "A vizsgált területen van biológiai kockázat, mert előfordulnak vírusok, gombák.";
    // With no type ticked the list prints "...", and the sentence's own full stop follows it.
    QTest::newRow("no type ticked") << Row{{"bio_expozicio", true}, {"bio_lehetoseg", "lehetnek"}}
                                    << "A vizsgált területen van biológiai kockázat, mert lehetnek ....";
    // With no possibility stored, "..." stands in its place.
    QTest::newRow("nothing chosen")
        << Row{{"bio_expozicio", true}, {"bio_bakterium", true}, {"bio_parazita", true}}
        << "A vizsgált területen van biológiai kockázat, mert ... baktériumok, paraziták.";
    // With no exposure the sentence is fixed, and any ticked type is ignored.
    QTest::newRow("no exposure")
        << Row{{"bio_expozicio", false}, {"bio_virus", true}}
        << "A vizsgált területen nincs biológiai kockázat, mert nem fordulnak elő kockázati "
           "tényezők.";
    // Without the exposure field the result is only the missing-data text.
    QTest::newRow("empty") << Row{{"bio_virus", true}} << "Hiányzó adat";
  }
  void biologicalSentence() {
    QFETCH(Row, survey);
    QFETCH(QString, sentence);
    QCOMPARE(risk::health::biologicalSentence(survey), sentence);
  }

  void radiationTypes() {
    QCOMPARE(radiationTypeList({}), QString("..."));
    // The output order is fixed and does not follow the input: infrared comes before X-ray even
    // though X-ray is given first, and false entries are left out.
    QCOMPARE(radiationTypeList({{"sug_xray", true}, {"sug_ir", true}, {"sug_uv", false}}),
             QString("infravörös, röntgen"));
    QCOMPARE(radiationTypeList({{"sug_uv", true}, {"sug_elektromos", true}}),
             QString("ultraibolya, elektromágneses"));
  }

  void machineLines() {
    // An empty list gives no text at all rather than an empty string.
    QCOMPARE(risk::health::machineLines({}), std::nullopt);
    // Each machine prints as name and "Gysz: " serial number on its own line, and a missing serial
    // leaves the label empty.
    QCOMPARE(
        risk::health::machineLines({{{"nev", "Híddaru"}, {"gyartasiszam", "H-12"}}, {{"nev", "Targonca"}}}),
        std::optional<QString>("Híddaru Gysz: H-12\nTargonca Gysz: "));
  }

  // The psychosocial list: the group row comes with the first factor of its group, not with a
  // "2" row; a factor listed by the same name is not added again, a name that only begins alike is.
  void addingPsychosocialFactors() {
    const std::vector<FactorRow> codes{
        factor(1, "01", "Munkaszervezés", "1"), factor(2, "0101", "Túlóra", "0"),
        factor(3, "0102", "Túlóra hétvégén", "0"), factor(4, "02", "Kapcsolatok", "1"),
        factor(5, "0201", "Konfliktus", "2")};
    // Unlike exposures, the group row comes before its factor.
    QCOMPARE(names(psychosocialRowsToAdd({}, codes[1], codes)),
             (QStringList{"01 Munkaszervezés", "0101 Túlóra"}));
    const std::vector<FactorRow> listed{factor(10, "01", "Munkaszervezés", "1"),
                                        factor(11, "0101", "Túlóra", "0")};
    QVERIFY(psychosocialRowsToAdd(listed, codes[1], codes).empty());
    // A name equal to a listed one after trimming spaces is not added again.
    QCOMPARE(names(psychosocialRowsToAdd(listed, factor(2, "0101", " Túlóra ", "0"), codes)), QStringList());
    // "Túlóra hétvégén" only begins like a listed name, so it is added.
    QCOMPARE(names(psychosocialRowsToAdd(listed, codes[2], codes)), QStringList{"0102 Túlóra hétvégén"});
    // A factor whose fourth field is "2" comes without its group row.
    QCOMPARE(names(psychosocialRowsToAdd(listed, codes[4], codes)), QStringList{"0201 Konfliktus"});
    QVERIFY2(psychosocialRowsToAdd(listed, codes[3], codes).empty(), "a group row is not added alone");
  }
  void removingPsychosocialFactors() {
    const std::vector<FactorRow> listed{factor(10, "01", "Munkaszervezés", "1"),
                                        factor(11, "0101", "Túlóra", "0"), factor(12, "0102", "Hétvége", "0"),
                                        factor(13, "0201", "Konfliktus", "2")};
    // The group still has another factor, so only the chosen row goes.
    QCOMPARE(keys(psychosocialRowsToRemove(listed, listed[1])), QStringList{"11"});
    const std::vector<FactorRow> last{listed[0], listed[1], listed[3]};
    // Removing the last factor of the 01 group also returns the group row's key, after the
    // factor's key.
    QCOMPARE(keys(psychosocialRowsToRemove(last, listed[1])), (QStringList{"11", "10"}));
    // Choosing a group row removes nothing.
    QVERIFY(psychosocialRowsToRemove(listed, listed[0]).empty());
    // The last of a group without a group row: the other row left is no group row and stays.
    QCOMPARE(keys(psychosocialRowsToRemove({listed[1], listed[2]}, listed[1])), QStringList{"11"});
    // A "2" row has no group row to take along.
    QCOMPARE(keys(psychosocialRowsToRemove({listed[3]}, listed[3])), QStringList{"13"});
  }

  void protectiveEquipment() {
    const EquipmentRow glove = item(7, "601", "Védőkesztyű");
    // The group comes from the code's first digit: "601" gives "6." and the group name, listed
    // after the item.
    QCOMPARE(names(equipmentRowsToAdd({}, glove)),
             (QStringList{"601 Védőkesztyű", "6. Kézvédelem (csoport)"}));
    const std::vector<EquipmentRow> listed{item(20, "6.", "Kézvédelem", true),
                                           item(21, "601", "Védőkesztyű")};
    // Choosing an item that is already listed adds nothing.
    QVERIFY(equipmentRowsToAdd(listed, glove).empty());
    // A name that only begins like a listed one is added, and the group is already present.
    QCOMPARE(names(equipmentRowsToAdd(listed, item(8, "602", "Védőkesztyű hosszú"))),
             QStringList{"602 Védőkesztyű hosszú"});
    QCOMPARE(names(equipmentRowsToAdd(listed, item(9, "105", "Védősisak"))),
             (QStringList{"105 Védősisak", "1. Fejvédelem (csoport)"}));
    // Choosing a group row adds nothing.
    QVERIFY(equipmentRowsToAdd(listed, item(1, "6", "Kézvédelem", true)).empty());
    QCOMPARE(keys(equipmentRowsToRemove(listed, listed[1])), (QStringList{"21", "20"}));
    const std::vector<EquipmentRow> two{listed[0], listed[1], item(22, "602", "Hosszú")};
    // Another item still holds the group, so only the chosen item goes.
    QCOMPARE(keys(equipmentRowsToRemove(two, listed[1])), QStringList{"21"});
    QVERIFY(equipmentRowsToRemove(listed, listed[0]).empty());
    QCOMPARE(equipmentGroupName('8'), QString("Leesés elleni eszközök"));
    // A digit with no known group gives an empty name.
    QCOMPARE(equipmentGroupName('9'), QString());
  }

  void chemicalFromATemplate() {
    // The template's hazard text is 280 characters long and its P-sentences 300, so both exceed
    // the copied lengths.
    const Row row = chemicalFromTemplate({{"nev", "Aceton"},
                                          {"veszely", QString("GHS02, ").repeated(40)},
                                          {"h_mondat", "H225 H319"},
                                          {"p_mondat", QString("P210 ").repeated(60)},
                                          {"cas", "67-64-1"}});
    QCOMPARE(row.value("nev").toString(), QString("Aceton"));
    // The hazard text is cut to 100 characters.
    QCOMPARE(row.value("veszely").toString().size(), 100);
    // The template's H-sentences land in the row's r_mondat field and its P-sentences in s_mondat.
    QCOMPARE(row.value("r_mondat").toString(), QString("H225 H319"));
    QCOMPARE(row.value("s_mondat").toString().size(), 250);
    // The CAS number is not copied.
    QCOMPARE(row.value("cas").toString(), QString());
    QVERIFY(row.contains("euszam"));
    QCOMPARE(copiedTechnology("Festés"), QString("Festés - Duplikálva"));
    // The copy's name is cut to 187 characters so that, with the 13-character suffix, it stays at
    // 200.
    QCOMPARE(copiedTechnology(QString(200, 'x')), QString(187, 'x') + " - Duplikálva");
  }

  // The document's parts with a chemical exposure and without one.
  void document_data() {
    QTest::addColumn<QString>("chemicalExposure");
    QTest::addColumn<bool>("chemicalsShown");
    QTest::newRow("van") << "van" << true;
    QTest::newRow("nincs") << "nincs" << false;
    // Only the value "van" shows the chemical parts; an empty value hides them like "nincs".
    QTest::newRow("empty") << "" << false;
  }
  void document() {
    QFETCH(QString, chemicalExposure);
    QFETCH(bool, chemicalsShown);
    SurveyPrint p;
    // The grid string rates only cell 38 with a 3, which the evaluation-sheet checks below count.
    p.survey = {{"technologia", "Festés"},
                {"nev", "Mérő Márton"},
                {"adatszolgaltato", "Adat Ágnes"},
                {"datum_kelt", QDate(2026, 12, 10)},
                {"tev_fno", 2},
                {"tev_fferfi", 5},
                {"tev_sno", 1},
                {"mk_allo", "60"},
                {"mk_kenyszertest", true},
                {"psz_pszicho", true},
                {"veg_expozicio", chemicalExposure},
                {"veg_k_benzol", true},
                {"bio_expozicio", false},
                {"por_expozicio", true},
                {"por_mert", "igen"},
                {"zaj_expozicio", false},
                {"tabla", QString(38, '1') + "3" + QString(15, '1')}};
    p.site = {{"nev", "Üzem"}, {"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Fő tér 1."}};
    p.chemicals = {{{"nev", "Aceton"}, {"veszely", "GHS02"}, {"r_mondat", "H225"}, {"s_mondat", "P210"}}};
    p.psychosocial = {{{"szuloszov", "01"}, {"nev", "Munkaszervezés"}, {"szulo", "1"}},
                      {{"szuloszov", "0101"}, {"nev", "Túlóra"}, {"szulo", "0"}}};
    p.equipment = {
        {{"szuloszov", "6."}, {"nev", "Kézvédelem"}, {"szulo", true}},
        {{"szuloszov", "601"}, {"nev", "Védőkesztyű"}, {"szabvany", "MSZ EN 388"}, {"szulo", false}}};
    const PreparedDocument doc = prepare(surveyDocument(p));
    const QString texts = allTexts(doc);
    const PreparedPage* front = pageWith(doc, "FOGLALKOZÁS-EGÉSZSÉGÜGYI FELMÉRÉS");
    QVERIFY(front);
    // The site's postcode, town and address are joined with ", ".
    QCOMPARE(valueBeside(*front, "A gazdálkodó szervezet címe:"), QString("6720, Szeged, Fő tér 1."));
    // The total comes from the survey's head-count fields, 2 + 5 + 1.
    QVERIFY(exactText(*front, "Technológiában foglalkoztatott dolgozók száma összesen: 8"));
    // The date is printed as "year. month. day.".
    QCOMPARE(valueBeside(*front, "Dátum:"), QString("2026. 12. 10."));
    QCOMPARE(valueBeside(*front, "Álló:"), QString("60%"));
    // A head-count share that is not stored prints empty.
    QCOMPARE(valueBeside(*front, "Járó:"), QString());
    QCOMPARE(answerTo(*front, "Kényszertesthelyzetben végzett"), QString("Igen"));
    QCOMPARE(answerTo(*front, "Pszichológiai igénybevétel"), QString("Nem"));
    // Psychosocial factors: the group by its name, the factor indented with a dash.
    QVERIFY(texts.contains("Munkaszervezés\n    -Túlóra"));
    // The chemicals and the pictograms only for a chemical exposure.
    QCOMPARE(texts.contains("Felhasznált, alkalmazott vegyi anyagok/készítmények"), chemicalsShown);
    QCOMPARE(texts.contains("GHS/CLP veszély jelképek"), chemicalsShown);
    QCOMPARE(texts.contains("Aceton"), chemicalsShown);
    // The ticked benzene factor prints the factors part even when the exposure is not "van".
    QVERIFY2(texts.contains("Kockázati tényezők\n"), "a ticked chemical factor prints the factors");
    QVERIFY(texts.contains("A vizsgált területen nincs biológiai kockázat"));
    const PreparedPage* dust = pageWith(doc, "7. Por expozíció:");
    // A true dust exposure prints "van", and the false noise exposure below prints "nincs".
    QCOMPARE(answerTo(*dust, "Foglalkozással összefüggésben van-e por"), QString("van"));
    QCOMPARE(valueBeside(*dust, "Mért eredménnyel rendelkeznek:"), QString("igen"));
    const PreparedPage* noise = pageWith(doc, "8. Zaj expozíció:");
    QCOMPARE(answerTo(*noise, "Foglalkozással összefüggésben van-e zaj"), QString("nincs"));
    // The vibration field is absent, so its answer is the missing-data text.
    QCOMPARE(answerTo(*noise, "Foglalkozással összefüggésben van-e vibráció"), QString("Hiányzó adat"));
    // Equipment prints the group name, then the item indented with a dash, then its standard on
    // the next line.
    QVERIFY(texts.contains("Kézvédelem\n    -Védőkesztyű\n     MSZ EN 388"));
    // The evaluation sheet with its digits: one "3", the rest "1".
    const PreparedPage& sheet = doc.pages.back();
    QVERIFY(exactText(sheet, "ÉRTÉKELŐ LAP"));
    QVERIFY(exactText(sheet, "Egészségkárosító esemény"));
    int ones = 0, threes = 0;
    for (const QString& t : sheet.texts()) {
      ones += t == "1";
      threes += t == "3";
    }
    QCOMPARE(threes, 1);
    // The count is at least 53 rather than exactly 53, because other texts on the sheet can also
    // read "1".
    QVERIFY(ones >= 53);
    QVERIFY(exactText(sheet, "4 - Elkerülhetetlen (időnként)"));
    // The page footer carries the total page count.
    QVERIFY(sheet.find(QString(" / %1 oldal").arg(doc.pages.size())));
  }

  // Without any chemical factor ticked the factors' part is left out.
  void noChemicalFactorNoPart() {
    SurveyPrint p;
    // Only the exposure is set, so every other answer falls back to the missing-data text.
    p.survey = {{"veg_expozicio", "van"}};
    const QString texts = allTexts(prepare(surveyDocument(p)));
    QVERIFY(!texts.contains("Kockázati tényezők\n"));
    // The pictogram part depends only on the exposure, while the chemicals table also needs
    // chemical rows.
    QVERIFY(texts.contains("GHS/CLP veszély jelképek"));
    QVERIFY2(!texts.contains("Felhasznált, alkalmazott vegyi anyagok"), "no chemical rows, no table");
    QVERIFY(texts.contains("Hiányzó adat"));
  }
};

// Generates the test executable's main function for this class.
QTEST_MAIN(TestHealthSurvey)
#include "test_health_survey.moc"
