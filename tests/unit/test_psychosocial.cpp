/*
 * Checks the psychosocial risk rules and the two documents built from them: the blank survey form
 * and the examination document. Rule tests call the rule functions directly on data rows. Document
 * tests fill a print structure, run it through prepare, and search the prepared pages for exact
 * texts, positions, bold fonts and item kinds. The helpers below build point rows shaped like
 * stored ones and find items by exact text, by report index or nearest right of a caption. The
 * legal-text test points the program folder at a temporary directory and sets it back to empty at
 * the end, so the deleted folder is not left as the program folder.
 */
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/text/Cp1250.h"
#include "risk/PsychosocialDocuments.h"
#include "risk/PsychosocialRules.h"
#include "support/PreparedPages.h"

using namespace kit::report;
using namespace risk::psychosocial;
using Row = QVariantHash;

namespace {

// A point of an examination or a template: number, depth, endpoint flag, text, finding, harm, level.
Row point(const QString& number, const QString& text, bool endpoint, const QVariant& finding = {},
          const QString& harm = {}) {
  // The parent is the number without its last segment, so "1.1.1" gives "1.1" and a top-level "2"
  // gives an empty parent.
  const QString parent = number.contains('.') ? number.section('.', 0, -2) : QString();
  // The depth is the dot count plus one ("1.1" is depth 2). The level is derived from the harm, so
  // an empty harm gives the same result as levelOfHarm("").
  return {{"ertek", number},
          {"szulo", parent},
          {"melyseg", int(number.count('.')) + 1},
          {"engedely", endpoint ? "1" : "0"},
          {"szoveg", text},
          {"megallapitas", finding},
          {"artalom", harm},
          {"kockazat", levelOfHarm(harm)}};
}

// Joins the texts of every page in page order.
QStringList allTexts(const PreparedDocument& doc) {
  QStringList texts;
  for (const PreparedPage& page : doc.pages) texts += page.texts();
  return texts;
}

// The pages of the document's report `report`.
std::vector<const PreparedPage*> pagesOf(const PreparedDocument& doc, int report) {
  std::vector<const PreparedPage*> pages;
  for (const PreparedPage& page : doc.pages)
    if (page.report == report) pages.push_back(&page);
  return pages;
}

// The filled text printed nearest right of a caption on the same line (the point tables hold
// an empty text for each depth and weight a row is not of).
QString filledBeside(const PreparedPage& page, const QString& caption) {
  // A missing caption returns a marker string rather than a null pointer, so the comparison fails
  // with a readable value instead of crashing.
  const PreparedItem* label = exactText(page, caption);
  if (!label) return "<no caption>";
  QString value;
  // Items count as on the caption's line when their tops differ by less than 0.5, and as to its
  // right when they start more than 1 right of its left edge. The leftmost such item wins, and an
  // empty result means nothing filled stands there.
  double nearest = 1e9;
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Text && !item.text.isEmpty() &&
        qAbs(item.rect.top() - label->rect.top()) < 0.5 && item.rect.left() > label->rect.left() + 1 &&
        item.rect.left() < nearest) {
      nearest = item.rect.left();
      value = item.text;
    }
  return value;
}

// Scans the pages in order and returns the first item whose text matches exactly, or null when no
// page has it.
const PreparedItem* anywhere(const PreparedDocument& doc, const QString& text) {
  for (const PreparedPage& page : doc.pages)
    if (const PreparedItem* item = exactText(page, text)) return item;
  return nullptr;
}

// A small examination: a group point with a finding at "Mérsékelt" and one without, a ticked
// point without harm, an endpoint without finding, and a group point without finding.
ExaminationPrint sampleExamination() {
  ExaminationPrint p;
  // With printdolgozo false the employee's name stays off the cover. With printszoveg false the
  // general text and the level table are printed. The dates must appear on the cover as "2026. 03.
  // 07." and "2027. 03. 07.".
  p.examination = {{"sorszam", 2},
                   {"nev", "Ügyfélszolgálat"},
                   {"kelthely", "Szeged"},
                   {"datum_kelt", QDate(2026, 3, 7)},
                   {"datum_ujvizsg", QDate(2027, 3, 7)},
                   {"vegezte", "Dr. Orvos Olga"},
                   {"beosztas", "üzemorvos"},
                   {"vegeztemv", "Mérő Márton"},
                   {"beosztasmv", "munkavédelmi szakember"},
                   {"dolgozonev", "Kiss Anna"},
                   {"munkakor", "ügyintéző"},
                   {"letszam", "12"},
                   {"javaslat", "Havi megbeszélés a csoportban."},
                   {"printdolgozo", false},
                   {"printszoveg", false}};
  p.site = {{"nev", "Központ"}, {"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Fő tér 1."}};
  // By harm, 1.1 falls in Mérsékelt (level 2) and 2.1 in Lényeges (level 3). 1.2 has a harm but no
  // finding, so it is never printed. 1.3 is printed but belongs to no section.
  p.points = {point("1", "Munkaszervezés", false, false),
              point("1.1", "Túlóra", true, true, "bizonytalan hatás"),
              point("1.2", "Műszakbeosztás", true, false, "súlyos ártalom"),
              point("1.3", "Zaklatás", true, true),
              point("2", "Munkakörnyezet", false, false),
              point("2.1", "Magány", true, true, "gyakori behatás")};
  // The examination document must place this text as a rich-text item in report 1 when the general
  // text is kept.
  p.generalText = std::make_shared<QTextDocument>();
  p.generalText->setPlainText("Általános bevezető szöveg");
  return p;
}

}  // namespace

// The rules of the psychosocial examinations and their two documents, read from the prepared
// pages.
class TestPsychosocial : public QObject {
  Q_OBJECT

 private slots:
  void harmGivesLevel_data() {
    QTest::addColumn<QString>("harm");
    QTest::addColumn<QString>("level");
    // Two harms per level, in the same order as the harm list, so index i of harms maps to
    // levels[i].
    const QStringList levels{"Kis (triviális)", "Kis (triviális)", "Elviselhető", "Elviselhető",
                             "Mérsékelt",       "Mérsékelt",       "Lényeges",    "Lényeges",
                             "Elfogadhatatlan", "Elfogadhatatlan"};
    const QStringList harms{"nincs ártalom",
                            "nem befolyásoló tényező",
                            "kisebb ártalom",
                            "enyhén befolyásoló tényező",
                            "időnként előforduló ártalom",
                            "bizonytalan hatás",
                            "jelentős ártalom",
                            "gyakori behatás",
                            "súlyos ártalom",
                            "maradandó hatás"};
    // Each row is named after the harm text itself.
    for (int i = 0; i < harms.size(); ++i) QTest::newRow(qPrintable(harms[i])) << harms[i] << levels[i];
    QTest::newRow("nothing chosen") << ""
                                    << "";
    // The match is exact: the capitalised form of a valid harm gives no level.
    QTest::newRow("not a category") << "Gyakori behatás"
                                    << "";
  }
  void harmGivesLevel() {
    QFETCH(QString, harm);
    QFETCH(QString, level);
    QCOMPARE(levelOfHarm(harm), level);
  }
  void theDropDownOffersTheTenInOrder() {
    // The drop-down order runs from the mildest harm to the most lasting one.
    QCOMPARE(harmCategories().size(), 10);
    QCOMPARE(harmCategories().front(), QString("nincs ártalom"));
    QCOMPARE(harmCategories().back(), QString("maradandó hatás"));
  }

  void levelTitlesAndDefinitions_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("definitionStart");
    QTest::addColumn<QStringList>("harms");
    // Every section title is the level name followed by this shared tail.
    const QString tail = " kockázati szintbe sorolandók az alábbi megállapítások a vizsgálatunk szerint:";
    QTest::newRow("trivial") << 0 << "Triviális" + tail << "Nincs szükség újabb intézkedésre, sem"
                             << QStringList{"Nincs ártalom", "Nem befolyásoló tényező"};
    QTest::newRow("tolerable") << 1 << "Elviselhető" + tail
                               << "Nincs szükség újabb intézkedésre. Megfontolható"
                               << QStringList{"Kisebb ártalom", "Enyhén befolyásoló tényező"};
    QTest::newRow("moderate") << 2 << "Mérsékelt" + tail << "Igyekezni kell csökkenteni"
                              << QStringList{"Időnként előforduló ártalom", "Bizonytalan hatás"};
    QTest::newRow("substantial") << 3 << "Lényeges" + tail << "A munka csak akkor induljon"
                                 << QStringList{"Jelentős ártalom", "Gyakori behatás"};
    QTest::newRow("intolerable") << 4 << "Elfogadhatatlan" + tail << "A munka ne induljon"
                                 << QStringList{"Súlyos ártalom", "Maradandó hatás"};
  }
  void levelTitlesAndDefinitions() {
    QFETCH(int, level);
    QFETCH(QString, title);
    QFETCH(QString, definitionStart);
    QFETCH(QStringList, harms);
    QCOMPARE(sectionTitle(level), title);
    QVERIFY2(levelDefinition(level).startsWith(definitionStart), qPrintable(levelDefinition(level)));
    // harmsOfLevel returns the harms capitalised, unlike the lower-case list used for input.
    QCOMPARE(harmsOfLevel(level), harms);
    // Round trip: the level name at each index maps back to the same index.
    QCOMPARE(levelIndex(riskLevels().at(level)), std::optional<int>(level));
  }
  void unknownLevelsAreNothing() {
    // A name outside the five levels, index 5 and index -1 all yield nothing rather than clamping.
    QCOMPARE(levelIndex("Közepes"), std::nullopt);
    QCOMPARE(sectionTitle(5), QString());
    QCOMPARE(levelDefinition(-1), QString());
  }

  // Which points the document prints and in which level section.
  void printedPointsAndSections_data() {
    QTest::addColumn<Row>("point");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<int>("section");  // -1: none
    // A ticked endpoint with a harm is printed and placed in the section of its level.
    QTest::newRow("finding at Mérsékelt") << point("1.1", "T", true, true, "bizonytalan hatás") << true << 2;
    // A ticked endpoint without a harm is still printed, but it belongs to no section.
    QTest::newRow("ticked, no harm chosen") << point("1.2", "T", true, true) << true << -1;
    QTest::newRow("endpoint without finding")
        << point("1.3", "T", true, false, "súlyos ártalom") << false << -1;
    // A missing finding is treated like a false one.
    QTest::newRow("endpoint, finding never set") << point("1.4", "T", true) << false << -1;
    // Group points are printed even without a finding, but without one they join no section.
    QTest::newRow("group point") << point("1", "T", false, false) << true << -1;
    QTest::newRow("group point ticked by the bulk command")
        << point("2", "T", false, true, "nincs ártalom") << true << 0;
    // The stored text "t" counts as a finding, and sectionOf reads the level from kockazat
    // directly. This row has no artalom, ertek or szoveg.
    QTest::newRow("finding as stored text")
        << Row{{"engedely", "1"}, {"megallapitas", "t"}, {"kockazat", "Lényeges"}} << true << 3;
  }
  void printedPointsAndSections() {
    QFETCH(Row, point);
    QFETCH(bool, printed);
    QFETCH(int, section);
    QCOMPARE(isPrintedPoint(point), printed);
    QCOMPARE(sectionOf(point), section < 0 ? std::nullopt : std::optional<int>(section));
  }

  // The legal texts: the delivered reference when the file is missing or empty, the office's
  // wording (windows-1250, line breaks kept) when it is there.
  void legalTextsFromTheirFiles() {
    // The empty temporary folder has no legal-text files yet, so the fallback text must come back.
    QTemporaryDir folder;
    kit::sys::setProgramFolder(folder.path());
    QCOMPARE(legalText(LegalText::ProfessionalActivity), legalTextFallback(LegalText::ProfessionalActivity));
    QVERIFY(legalTextFallback(LegalText::ProfessionalActivity).contains("54. § (2)"));
    QVERIFY(legalTextFallback(LegalText::PsychosocialRisk).contains("87. § 1/H."));
    // QFile does not create folders, so the "minta" subfolder is made before the file is written
    // below.
    QDir(folder.path()).mkpath("minta");
    QFile file(folder.filePath(legalTextFile(LegalText::PsychosocialRisk)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written as windows-1250 with CRLF line ends and trailing blank lines. The expected result
    // keeps the inner break as "\n" and drops the trailing ones.
    file.write(kit::text::toCp1250(QString("Pszichoszociális kockázat: első sor\r\nmásodik sor\r\n\r\n")));
    file.close();
    QCOMPARE(legalText(LegalText::PsychosocialRisk),
             QString("Pszichoszociális kockázat: első sor\nmásodik sor"));
    QFile empty(folder.filePath(legalTextFile(LegalText::ProfessionalActivity)));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    // A file holding only whitespace counts as empty and falls back to the delivered text.
    empty.write(" \r\n");
    empty.close();
    QCOMPARE(legalText(LegalText::ProfessionalActivity), legalTextFallback(LegalText::ProfessionalActivity));
    // Resetting the folder keeps the deleted temporary directory from staying set as the program
    // folder.
    kit::sys::setProgramFolder({});
  }

  // The blank form: captions, the legal texts, the points indented by depth and bold where
  // they have sub-points, and the legend in the footer of every page.
  void blankSurveyForm() {
    BlankFormPrint p;
    p.surveyTemplate = {{"kockazat_pszminta_kod", 7}, {"nev", "Irodai munka"}};
    p.points = {point("1", "Munkaszervezés", false), point("1.1", "Túlóra", true),
                point("1.1.1", "Hétvégi munka", true), point("2", "Magány", true)};
    // The endpoint flags as stored may be wrong: 1.1 has a sub-point although marked as endpoint.
    const PreparedDocument doc = prepare(risk::psychosocial::blankSurveyForm(p));
    // Four points fit on one page, so the footer check below reads "1. / 1 oldal".
    QCOMPARE(int(doc.pages.size()), 1);
    const PreparedPage& page = doc.pages.front();
    for (const char* text :
         {"7. Irodai munka", "Felmérő adatlap", "Vizsgált cég neve:", "Címe:", "Munkavállaló neve:",
          "Munkakör/Tevékenység:", "Érintett személyek száma:", "Felmérést készítette:",
          "Felmérés időpontja:", "Kockázatok azonosítása, értékelése", "Veszély azonosítása", "Súlyosság"})
      QVERIFY2(exactText(page, QString::fromUtf8(text)), text);
    QVERIFY(page.find("54. § (2)"));
    QVERIFY(page.find("87. § 1/H."));

    // Points are printed as number, a dot, two spaces and the text.
    const PreparedItem* main = exactText(page, "1.  Munkaszervezés");
    const PreparedItem* sub = exactText(page, "1.1.  Túlóra");
    const PreparedItem* deepest = exactText(page, "1.1.1.  Hétvégi munka");
    const PreparedItem* other = exactText(page, "2.  Magány");
    QVERIFY(main && sub && deepest && other);
    // Only 1 and 1.1 have sub-points in this data, so only those two are bold.
    QVERIFY(main->font.bold);
    QVERIFY2(sub->font.bold, "a point with sub-points is bold whatever its stored flag");
    QVERIFY(!deepest->font.bold);
    QVERIFY(!other->font.bold);
    // One depth step is 20 pixels at 96 dpi converted to millimetres: 20 × 25.4 / 96 ≈ 5.29 mm. So
    // 1.1 sits one step right of 1, 1.1.1 two steps right, and 2 level with 1.
    const double step = 20 * 25.4 / 96;
    QVERIFY(qAbs(sub->rect.left() - main->rect.left() - step) < 0.01);
    QVERIFY(qAbs(deepest->rect.left() - sub->rect.left() - step) < 0.01);
    QVERIFY(qAbs(other->rect.left() - main->rect.left()) < 0.01);

    // Joining every text of the page lets a single contains check find the legend, the program
    // line and the page counter.
    const QString footer = page.texts().join(' ');
    for (const char* legend : {"(1) Nincs ártalom", "(5) Időnként előforduló ártalom", "(10) Maradandó hatás",
                               "(-) Nem értelmezhető", "Készült a Vareko programmal", "1. / 1 oldal"})
      QVERIFY2(footer.contains(QString::fromUtf8(legend)), legend);
  }

  // The examination in its parts, with the general text and without it.
  void examinationDocumentParts_data() {
    QTest::addColumn<bool>("leaveOutGeneralText");
    QTest::newRow("with the general text") << false;
    QTest::newRow("general text left out") << true;
  }
  void examinationDocumentParts() {
    QFETCH(bool, leaveOutGeneralText);
    ExaminationPrint p = sampleExamination();
    p.examination["printszoveg"] = leaveOutGeneralText;
    const PreparedDocument doc = prepare(examinationDocument(p));
    // Cover, (general text and levels,) empty page, points, assessment, closing.
    const int points = leaveOutGeneralText ? 2 : 3;
    QCOMPARE(doc.pages.front().report, 0);
    const PreparedPage& cover = doc.pages.front();
    for (const char* text : {"Központ", "6720, Szeged, Fő tér 1.", "Pszichoszociális kockázatok értékelése",
                             "(Munkaanyag, belső használatra)"})
      QVERIFY2(exactText(cover, QString::fromUtf8(text)), text);
    // Dates on the cover are printed as "yyyy. MM. dd.".
    QCOMPARE(valueBeside(cover, "Kockázatértékelés időpontja:"), QString("2026. 03. 07."));
    QCOMPARE(valueBeside(cover, "A következő felülvizsgálat indokolt:"), QString("2027. 03. 07."));
    QCOMPARE(valueBeside(cover, "Munkakör/Tevékenység:"), QString("ügyintéző"));
    QCOMPARE(valueBeside(cover, "Érintett személyek száma:"), QString("12"));
    // The safety specialist's name and position share one value cell.
    QCOMPARE(valueBeside(cover, "Kockázatértékelést készítették:"),
             QString("Mérő Márton munkavédelmi szakember"));
    // The doctor's name and position are joined into one text.
    QVERIFY(exactText(cover, "Dr. Orvos Olga üzemorvos"));
    QVERIFY2(!exactText(cover, "Kiss Anna"), "the employee is printed only when asked");
    QVERIFY(cover.find("54. § (2)"));

    // The level table and the rich-text general text appear only when the general text is not left
    // out, and only in report 1.
    const bool levelTable = anywhere(doc, "Kockázati szintek meghatározása") != nullptr;
    QCOMPARE(levelTable, !leaveOutGeneralText);
    bool generalText = false;
    for (const PreparedPage& page : doc.pages)
      for (const PreparedItem& item : page.items)
        if (item.kind == PreparedItem::Kind::RichText) generalText = generalText || page.report == 1;
    QCOMPARE(generalText, !leaveOutGeneralText);
    if (!leaveOutGeneralText) {
      const PreparedPage& levels = *pagesOf(doc, 1).back();
      for (const char* text :
           {"Súlyosság, ártalom hatása", "Kockázat szintje", "Definiálás", "Elfogadhatatlan"})
        QVERIFY2(exactText(levels, QString::fromUtf8(text)), text);
      // Either form passes: the two harms of a level in one cell with a line break, or the first
      // harm on its own.
      QVERIFY(levels.find("Nincs ártalom\nNem befolyásoló tényező") || levels.find("Nincs ártalom"));
    }

    // The empty page after the cover (and the general text) carries its page number only.
    const std::vector<const PreparedPage*> empty = pagesOf(doc, points - 1);
    QCOMPARE(int(empty.size()), 1);
    QStringList emptyTexts;
    for (const QString& t : empty.front()->texts())
      if (!t.isEmpty()) emptyTexts << t;
    QCOMPARE(emptyTexts.size(), 1);
    QVERIFY(emptyTexts.front().endsWith(" oldal"));

    // The points: findings and group points, harm in the "Súlyosság" column.
    const PreparedPage& pointPage = *pagesOf(doc, points).front();
    QVERIFY(exactText(pointPage, "Pszichoszociális kockázatértékelés - 2. Ügyfélszolgálat"));
    QVERIFY(exactText(pointPage, "Kockázatértékelés vizsgálati pontjai"));
    for (const char* shown :
         {"1.  Munkaszervezés", "1.1.  Túlóra", "1.3.  Zaklatás", "2.  Munkakörnyezet", "2.1.  Magány"})
      QVERIFY2(exactText(pointPage, QString::fromUtf8(shown)), shown);
    // 1.2 has a harm but no finding, so no page of the document prints it.
    QVERIFY2(!anywhere(doc, "1.2.  Műszakbeosztás"), "an endpoint without finding is printed nowhere");
    QVERIFY(exactText(pointPage, "1.  Munkaszervezés")->font.bold);
    QVERIFY(!exactText(pointPage, "1.1.  Túlóra")->font.bold);
    QVERIFY(qAbs(exactText(pointPage, "1.1.  Túlóra")->rect.left() -
                 exactText(pointPage, "1.  Munkaszervezés")->rect.left() - 20 * 25.4 / 96) < 0.01);
    // The harm is the first filled text to the right of the point's caption. The empty cells of
    // the other depths and weights are skipped.
    QCOMPARE(filledBeside(pointPage, "1.1.  Túlóra"), QString("bizonytalan hatás"));
    QCOMPARE(filledBeside(pointPage, "2.1.  Magány"), QString("gyakori behatás"));
    // 1.3 was ticked without a harm, so its Súlyosság cell stays empty.
    QCOMPARE(filledBeside(pointPage, "1.3.  Zaklatás"), QString());

    // The level sections: only Mérsékelt and Lényeges have findings; the ticked point without
    // harm is in none.
    const PreparedPage& assessment = *pagesOf(doc, points + 1).front();
    QVERIFY(exactText(assessment, "Kockázatértékelés"));
    QVERIFY(exactText(assessment, sectionTitle(2)));
    QVERIFY(exactText(assessment, sectionTitle(3)));
    // In a section, points are listed by their text with a leading dash.
    QVERIFY(exactText(assessment, "-Túlóra"));
    QVERIFY(exactText(assessment, "-Magány"));
    QVERIFY2(!assessment.find("Zaklatás"), "a finding without harm is in no section");
    // No point in the sample reaches levels 0, 1 or 4, so neither their titles nor the first 40
    // characters of their definitions may appear.
    for (int absent : {0, 1, 4}) {
      QVERIFY2(!anywhere(doc, sectionTitle(absent)), qPrintable(sectionTitle(absent)));
      QVERIFY2(!assessment.find(levelDefinition(absent).left(40)), qPrintable(levelDefinition(absent)));
    }
    // The Mérsékelt section's point stands above the Lényeges one, so sections follow ascending
    // level.
    QVERIFY(exactText(assessment, "-Túlóra")->rect.top() < exactText(assessment, "-Magány")->rect.top());

    // The closing page.
    const PreparedPage& closing = doc.pages.back();
    // The closing report is the last one, two after the points.
    QCOMPARE(closing.report, points + 2);
    // The place and the date of issue share one value after "Kelt:".
    QCOMPARE(valueBeside(closing, "Kelt:"), QString("Szeged, 2026. 03. 07."));
    QVERIFY(exactText(closing, "P. H."));
    QVERIFY(exactText(closing, "Mérő Márton"));
    QVERIFY(exactText(closing, "munkavédelmi szakember"));
    QVERIFY(exactText(closing, "Dr. Orvos Olga"));
    bool proposal = false;
    for (const PreparedItem& item : closing.items)
      if (item.kind == PreparedItem::Kind::RichText && item.richText)
        proposal = proposal || item.richText->toPlainText().contains("Havi megbeszélés");
    QVERIFY(proposal);
    // The page counter carries the total page count of the whole document, not of the closing
    // report alone.
    QVERIFY(closing.find(QString(" / %1 oldal").arg(doc.pages.size())));
  }

  // The employee printed when asked; the left signature left out without a safety specialist;
  // a proposal stored as rich text printed formatted.
  void coverAndClosingVariants() {
    ExaminationPrint p = sampleExamination();
    // Asking for the employee puts "Kiss Anna" on the cover.
    p.examination["printdolgozo"] = true;
    // An empty specialist name drops the left signature, its position included.
    p.examination["vegeztemv"] = QString();
    // A proposal stored as RTF is printed as rich text. Its plain text loses the control words and
    // keeps only the words.
    p.examination["javaslat"] = QString("{\\rtf1\\ansi {\\b Havi} megbeszélés\\par}");
    const PreparedDocument doc = prepare(examinationDocument(p));
    QVERIFY(exactText(doc.pages.front(), "Kiss Anna"));
    const PreparedPage& closing = doc.pages.back();
    QVERIFY(exactText(closing, "Dr. Orvos Olga"));
    QVERIFY2(!exactText(closing, "munkavédelmi szakember"), "the left signature goes with its name");
    int rules = 0;
    for (const PreparedItem& item : closing.items)
      if (item.kind == PreparedItem::Kind::Line) ++rules;
    // Two lines remain: one in the page footer and the doctor's signature line.
    QCOMPARE(rules, 2);  // the footer's and one signature line
    for (const PreparedItem& item : closing.items)
      if (item.kind == PreparedItem::Kind::RichText && item.richText)
        QCOMPARE(item.richText->toPlainText().trimmed(), QString("Havi megbeszélés"));
  }

  // Without any finding every level section is absent; the points part holds the group points.
  void noFindingsPrintNoSection() {
    ExaminationPrint p = sampleExamination();
    // Clearing every finding leaves only group points printable, and no point belongs to any
    // section.
    for (Row& r : p.points) r["megallapitas"] = false;
    const PreparedDocument doc = prepare(examinationDocument(p));
    for (int level = 0; level < 5; ++level) QVERIFY(!anywhere(doc, sectionTitle(level)));
    // The group point is still printed, and so is the assessment heading, even with every section
    // empty.
    QVERIFY(anywhere(doc, "1.  Munkaszervezés"));
    QVERIFY(!anywhere(doc, "1.1.  Túlóra"));
    QVERIFY(anywhere(doc, "Kockázatértékelés"));
  }
};

// Builds the QApplication the tests need and runs every private slot, each `_data` slot feeding
// the test of the same name.
QTEST_MAIN(TestPsychosocial)
#include "test_psychosocial.moc"
