/*
 * Checks the accident register's printed forms by preparing each document from sample rows and
 * reading the laid-out pages. Small helpers find a caption with exactText, then read the narrow
 * frames on its line as coded boxes, left to right. Other checks join every text of the document
 * for plain content matches. Each slot takes the sample row from accidentRow, changes a column or
 * two, builds the document with accidentDocument or summaryDocument, prepares it, and compares
 * texts and box strings. The summary tests feed a fixed list of rows through SummaryRows.
 */
#include <QtTest>
#include <algorithm>

#include "accidents/AccidentDocuments.h"
#include "accidents/AccidentRules.h"
#include "kit/report/ReportEngine.h"
#include "support/AccidentSample.h"
#include "support/PreparedPages.h"

using namespace kit::report;
using namespace accidents;
using accident_sample::accidentRow;

// Registers AccidentDocument with QVariant so it can be a column of the forms test data.
Q_DECLARE_METATYPE(accidents::AccidentDocument)

namespace {

// The boxes of a coded field printed on the line of a caption, left to right: each box's
// character, "_" for an empty one; "<no caption>" when the caption is not on the page.
QString boxesBeside(const PreparedPage& page, const QString& caption) {
  // The box row is located relative to the caption item that exactText finds.
  const PreparedItem* label = exactText(page, caption);
  if (!label) return QStringLiteral("<no caption>");
  std::vector<const PreparedItem*> frames;
  // A frame counts as a box of this line when its top plus 0.5 lies within 0.3 of the caption's
  // top and it is narrower than 6, which leaves wide frames out. For example, with the caption's
  // top at 10.0, a frame top of 9.6 gives 0.1 and is taken, and 9.0 gives 0.5 and is not.
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Frame && qAbs(item.rect.top() + 0.5 - label->rect.top()) < 0.3 &&
        item.rect.width() < 6)
      frames.push_back(&item);
  // Sorting by left edge makes the string read in print order, whatever order the page stores its
  // items in.
  std::sort(frames.begin(), frames.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
  QString out;
  for (const PreparedItem* f : frames) {
    QString c = QStringLiteral("_");
    // A text fills a box when its centre lies inside the frame and it is exactly one character, so
    // the caption itself never fills one. When several texts qualify, the last one wins.
    for (const PreparedItem& item : page.items)
      if (item.kind == PreparedItem::Kind::Text && f->rect.contains(item.rect.center()) &&
          item.text.size() == 1)
        c = item.text;
    // Empty boxes still add "_", so the string has one character per box found. For example,
    // "_8_4" is four boxes with the first and third empty.
    out += c;
  }
  return out;
}

// The page of the document that carries a text.
const PreparedPage* pageWith(const PreparedDocument& doc, const QString& text) {
  // Returns the first page that carries the text exactly, or nullptr when no page does.
  for (const PreparedPage& page : doc.pages)
    if (exactText(page, text)) return &page;
  return nullptr;
}

// Every text of the document as one line of words (a text broken over lines reads whole).
QString allTexts(const PreparedDocument& doc) {
  QStringList texts;
  for (const PreparedPage& page : doc.pages) texts << page.texts();
  // Joining with spaces and then simplified collapses line breaks and repeated blanks, so a phrase
  // printed over two items still matches with contains.
  return texts.join(' ').simplified();
}

// The boxes beside a caption on whichever page of the document it is printed.
QString boxesIn(const PreparedDocument& doc, const QString& caption) {
  // Falls back to the same "<no caption>" as boxesBeside, so a missing caption fails the
  // comparison with a readable value.
  const PreparedPage* page = pageWith(doc, caption);
  return page ? boxesBeside(*page, caption) : QStringLiteral("<no caption>");
}

}  // namespace

// The printed forms of the accident register on prepared pages: the official report in both
// layouts box by box, the [E-1] codes by the user's option, the country prefix, the other forms'
// titles and values, and the annual summary with its marks.
class TestAccidentDocuments : public QObject {
  Q_OBJECT

 private slots:
  // Annex 3 (reference year 2013): its title and numbering, every coded field in its boxes.
  void officialReportAnnex3() {
    const PreparedDocument doc =
        prepare(accidentDocument(AccidentDocument::OfficialReport, accident_sample::print()));
    const PreparedPage& first = doc.pages.front();
    QVERIFY(exactText(first, "MUNKABALESETI JEGYZŐKÖNYV"));
    QVERIFY(exactText(first, "(Az 5/1993. (XII.26) MüM rendelet 3. számú melléklete alapján)"));
    QVERIFY(exactText(first, "5 évig irattárban megőrzendő!"));
    // valueBeside reads the plain value printed next to a caption; boxesBeside reads the coded
    // boxes.
    QCOMPARE(valueBeside(first, "Nyilvántartási szám**:"), QString("2013/07"));
    QCOMPARE(boxesBeside(first, "Területi kód:"), QString("06"));
    QCOMPARE(boxesBeside(first, "Az adatszolgáltatás jellege:"), QString("1"));
    QCOMPARE(boxesBeside(first, "Új:"), QString("20130510"));
    // The sample is a new supply: its date fills the Új boxes and the eight Módosító boxes stay
    // empty.
    QCOMPARE(boxesBeside(first, "Módosító:"), QString("________"));
    QCOMPARE(boxesBeside(first, "4. Adószáma:"), QString("12345678206"));
    QCOMPARE(boxesBeside(first, "6. Közösségi adószáma:"), QString("HU12345678"));
    QCOMPARE(boxesBeside(first, "7. Gazdálkodási forma:"), QString("___"));
    QCOMPARE(boxesBeside(first, "8. Fő tevékenysége (TEÁOR):"), QString("2822"));
    QCOMPARE(boxesBeside(first, "10. Összlétszám kategória:"), QString("4"));
    QCOMPARE(boxesBeside(first, "11. Telephely létszám kategória:"), QString("3"));
    QCOMPARE(valueBeside(first, "12. Neve:"), QString("Kiss Anna"));
    QCOMPARE(boxesBeside(first, "13. Foglalkoztatási jogviszonya:"), QString("311"));
    QCOMPARE(boxesBeside(first, "17. Születési ideje:"), QString("19800510"));
    QCOMPARE(boxesBeside(first, "18. Neme:"), QString("2"));
    QCOMPARE(boxesBeside(first, "19. Állampolgársága:"), QString("1"));
    QCOMPARE(boxesBeside(first, "20. TAJ száma:"), QString("123456789"));
    QCOMPARE(boxesBeside(first, "22. Foglalkozása (FEOR):"), QString("7322"));
    QCOMPARE(boxesBeside(first, "23. Munkatapasztalat a munkakörben:"), QString("_8_4"));
    QCOMPARE(boxesBeside(first, "24. Életkora:"), QString("33"));
    // boxesIn searches every page, because these captions may fall on a later page than the first.
    QCOMPARE(boxesIn(doc, "[1] A baleset időpontja:"), QString("20130509"));
    QCOMPARE(boxesIn(doc, "[2] Idő (24 órás):"), QString("14"));
    QCOMPARE(boxesIn(doc, "Munkavégzés hányadik órájában:"), QString("_7"));
    QCOMPARE(boxesIn(doc, "[3] Hét melyik napja:"), QString("4"));
    QCOMPARE(boxesIn(doc, "[4] Sérülés típusa:"), QString("011"));
    QCOMPARE(boxesIn(doc, "[5] Sérült testrész:"), QString("53"));
    QCOMPARE(boxesIn(doc, "[6] A munkavégzés helye:"), QString("1"));
    // For this reference date the geographic code still carries the country prefix;
    // officialReportAnnex4a checks from when it is dropped.
    QCOMPARE(boxesIn(doc, "[7] Földrajzi helye:"), QString("HU33367"));
    QCOMPARE(boxesIn(doc, "[8] A sérülés súlyossága:"), QString("1"));
    QCOMPARE(boxesIn(doc, "[9] Munkaképtelenség ideje (nap):"), QString("_12"));
    QVERIFY(pageWith(doc, "(E) A munkabalesettel kapcsolatos egyéb információk*:"));
    QVERIFY(pageWith(doc, "A baleset további adatai"));
  }

  // Annex 4/a (reference year 2014 and later): no community tax number, the fields numbered one
  // less; the geographic code without "H" "U" from 1 March 2018.
  void officialReportAnnex4a_data() {
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<QString>("geographic");
    // The rows sit on either side of 1 March 2018, the date from which the geographic code loses
    // its HU prefix.
    QTest::newRow("2014") << QDate(2014, 1, 2) << "HU33367";
    QTest::newRow("February 2018") << QDate(2018, 2, 28) << "HU33367";
    QTest::newRow("March 2018") << QDate(2018, 3, 1) << "33367";
    QTest::newRow("January 2019") << QDate(2019, 1, 15) << "33367";
  }
  void officialReportAnnex4a() {
    QFETCH(QDate, reference);
    QFETCH(QString, geographic);
    QVariantHash row = accidentRow();
    // With a modifying supply, datum_mod becomes the reference date, so the date of each row
    // chooses both the layout and the prefix.
    row["adatszjelleg"] = "2 - Módosító";
    row["datum_mod"] = reference;
    const PreparedDocument doc =
        prepare(accidentDocument(AccidentDocument::OfficialReport, accident_sample::print(row)));
    const PreparedPage& first = doc.pages.front();
    QVERIFY(exactText(first, "(Az 5/1993. (XII.26) MüM rendelet 4/a számú melléklete alapján)"));
    // Annex 4/a has no community tax number field, which is why every later field number is one
    // lower than in Annex 3.
    QVERIFY(!pageWith(doc, "6. Közösségi adószáma:"));
    QCOMPARE(boxesBeside(first, "6. Gazdálkodási forma:"), QString("___"));
    QCOMPARE(boxesBeside(first, "9. Összlétszám kategória:"), QString("4"));
    QCOMPARE(valueBeside(first, "11. Neve:"), QString("Kiss Anna"));
    QCOMPARE(boxesBeside(first, "12. Foglalkoztatási jogviszonya:"), QString("311"));
    // The Módosító boxes carry the reference date itself as yyyyMMdd, for example 20180301 for the
    // March 2018 row.
    QCOMPARE(boxesBeside(first, "Módosító:"), reference.toString("yyyyMMdd"));
    QCOMPARE(boxesIn(doc, "[7] Földrajzi helye:"), geographic);
  }

  // The reference date by the nature of the data supply: "4" with incapacity days reported in
  // 2013 prints Annex 3 even when the accident is later.
  void layoutByIncapacityDays() {
    QVariantHash row = accidentRow();
    // With nature 4 the reference date is datum_napok rather than datum_kelt. Its date,
    // 2013-12-20, selects Annex 3 although the document is dated 2015-01-01.
    row["adatszjelleg"] = "4 - Munkaképtelen napok számát közlő";
    row["datum_kelt"] = QDate(2015, 1, 1);
    row["datum_napok"] = QDate(2013, 12, 20);
    const PreparedDocument doc =
        prepare(accidentDocument(AccidentDocument::OfficialReport, accident_sample::print(row)));
    QVERIFY(exactText(doc.pages.front(), "(Az 5/1993. (XII.26) MüM rendelet 3. számú melléklete alapján)"));
  }

  // The [E-1] codes print when the user's option asks for them; their texts always.
  void e1Codes() {
    // Both values of the codes option are tried in one slot; the option is the last argument of
    // print.
    for (bool codes : {true, false}) {
      const PreparedDocument doc = prepare(
          accidentDocument(AccidentDocument::OfficialReport, accident_sample::print(accidentRow(), codes)));
      const PreparedPage* e = pageWith(doc, "Munkahelyi környezet [1]:");
      QVERIFY(e);
      // Without the option these boxes print empty, five and two of them, while the text
      // "Termelési terület" still prints.
      QCOMPARE(boxesBeside(*e, "Munkahelyi környezet [1]:"), codes ? QString("01200") : QString("_____"));
      QCOMPARE(boxesBeside(*e, "Munkafolyamat [2]:"), codes ? QString("21") : QString("__"));
      QVERIFY(exactText(*e, "Termelési terület"));
      // Sérült and Védőburkolat are filled in both runs, so the option reaches only some of the
      // [E-1] boxes.
      QCOMPARE(boxesBeside(*e, "Sérült [S]:"), QString("08"));
      QCOMPARE(boxesBeside(*e, "Védőburkolat [1]:"), QString("3"));
    }
  }

  // The sex code: "1" man, "2" woman, "9" unknown, an empty box otherwise.
  void sexBox_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("box");
    QTest::newRow("man") << "Férfi"
                         << "1";
    QTest::newRow("woman") << "Nő"
                           << "2";
    QTest::newRow("unknown") << "Ismeretlen"
                             << "9";
    // An empty sex leaves the single box empty, which reads as "_".
    QTest::newRow("empty") << ""
                           << "_";
  }
  void sexBox() {
    QFETCH(QString, sex);
    QFETCH(QString, box);
    QVariantHash row = accidentRow();
    row["dneme"] = sex;
    const PreparedDocument doc =
        prepare(accidentDocument(AccidentDocument::OfficialReport, accident_sample::print(row)));
    QCOMPARE(boxesBeside(doc.pages.front(), "18. Neme:"), box);
  }

  // Every form: its title, and a value of the accident where it belongs.
  void forms_data() {
    QTest::addColumn<AccidentDocument>("document");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("registration") << AccidentDocument::Registration
                                  << QStringList{"Helyszíni baleset vizsgálati jegyzőkönyv",
                                                 "A baleset részletes leírása:", "Kiss Anna"};
    // The statements form prints a line for the injured and for each witness. A witness without a
    // name still gets its line, as "(3. tanú)" shows.
    QTest::newRow("statements") << AccidentDocument::Statements
                                << QStringList{"Jelen vannak:",
                                               "A tárgyal kapcsolatban meghallgatva: Kiss Anna sérült",
                                               "A tárgyal kapcsolatban meghallgatva: Kovács Béla (1. tanú)",
                                               "A tárgyal kapcsolatban meghallgatva: (3. tanú)"};
    QTest::newRow("witness 1") << AccidentDocument::StatementWitness1
                               << QStringList{"A tárgyal kapcsolatban meghallgatva: Kovács Béla (1. tanú)"};
    QTest::newRow("immediate") << AccidentDocument::ImmediateNotice
                               << QStringList{"AZONNALI BEJELENTÉSRE KÖTELEZETT BALESETEK BEJELENTŐLAPJA",
                                              "3 - Súlyos csonkulás"};
    QTest::newRow("declaration") << AccidentDocument::Declaration << QStringList{"Nyilatkozat"};
    QTest::newRow("claim") << AccidentDocument::ClaimNotice
                           << QStringList{"Felhívás kárigény bejelentésére", "Kárigény bejelentése",
                                          "kárigényem nincs"};
    QTest::newRow("decision") << AccidentDocument::EmployerDecision
                              << QStringList{"Munkáltatói határozat munkabaleset ügyében"};
    QTest::newRow("insurance") << AccidentDocument::InsuranceDecision
                               << QStringList{"Munkáltatói határozat munkabaleset ügyében",
                                              "Csongrád Megye Kormányhivatal"};
    QTest::newRow("physician") << AccidentDocument::PhysicianDeclaration
                               << QStringList{"Foglalkozás-egészségügyi orvosi nyilatkozat", "nem súlyos"};
    QTest::newRow("notice") << AccidentDocument::Notice << QStringList{"Bejelentőlap", "Munkabaleset"};
    QTest::newRow("peo24") << AccidentDocument::Peo24
                           << QStringList{"Munkaképtelenséget nem eredményező", "munkabaleseti bejelentőlap"};
    QTest::newRow("road") << AccidentDocument::RoadAccident
                          << QStringList{"ÜZEMI BALESETI JEGYZŐKÖNYV", "Tömegközlekedés",
                                         "2. Autóbusz, trolibusz"};
  }
  void forms() {
    QFETCH(AccidentDocument, document);
    QFETCH(QStringList, texts);
    const PreparedDocument doc = prepare(accidentDocument(document, accident_sample::print()));
    // Every form must give at least one page. The expected texts are then matched against all
    // pages together, so a value may sit anywhere in the document.
    QVERIFY(doc.pageCount() >= 1);
    const QString all = allTexts(doc);
    // The failure message names the text that was not found.
    for (const QString& t : texts) QVERIFY2(all.contains(t), qPrintable(t));
  }

  // The declaration's sentence and the decision's verdict by hat_elismeri.
  void decisionAndDeclaration() {
    QVariantHash row = accidentRow();
    // The unchanged sample row prints the receipt sentence of the declaration and the recognising
    // verdict.
    QVERIFY(allTexts(prepare(accidentDocument(AccidentDocument::Declaration, accident_sample::print(row))))
                .contains("számon nyilvántartott balesetemről készült Munkabaleseti jegyzőkönyv 1 példányát "
                          "átvettem."));
    QVERIFY(
        allTexts(prepare(accidentDocument(AccidentDocument::EmployerDecision, accident_sample::print(row))))
            .contains("üzemi balesetnek elismerem."));
    // Setting hat_elismeri to false turns the verdict into its negative form.
    row["hat_elismeri"] = false;
    QVERIFY(
        allTexts(prepare(accidentDocument(AccidentDocument::EmployerDecision, accident_sample::print(row))))
            .contains("üzemi balesetnek nem ismerem el."));
  }

  // The summary: the title page first, numbered lines by date, the severity marks and the
  // incapacity figures only above severity 0 (empty numbers as 0).
  void summary() {
    std::vector<QVariantHash> rows;
    const QStringList severities = accidents::severities();
    // Five rows on consecutive March days. The first four take severity items 0, 2, 4 and 6 (i * 2
    // % 9 for i from 0 to 3), and the fifth has no severity. Row 2 has a null eido, to show an
    // empty number printed as 0.
    for (int i = 0; i < 5; ++i)
      rows.push_back({{"nyilvantartas", QString("2013/%1").arg(i + 1)},
                      {"datum_baleset", QDate(2013, 3, i + 1)},
                      {"dnev", QString("Dolgozó %1").arg(i + 1)},
                      {"ddatum_szuletes", QDate(1970, 1, 2)},
                      {"dfeor", "7322"},
                      {"dbeosztas", "Esztergályos"},
                      {"serulessulya", i < 4 ? severities[i * 2 % 9] : QString()},
                      {"eido", i == 1 ? QVariant() : QVariant(2)},
                      {"tido", 3},
                      {"munkakepnap", 5},
                      {"datum_kkkezd", QDate(2013, 3, 2)},
                      {"megjegyzes", "Megj."}});
    // SummaryRows wraps the vector as the row source that summaryDocument reads.
    SummaryRows source(rows);
    const PreparedDocument doc = prepare(summaryDocument(source, 2013, accident_sample::context()));
    // Page 0 is the title page and page 1 the table, so there must be at least two pages.
    QVERIFY(doc.pageCount() >= 2);
    QVERIFY(exactText(doc.pages[0], "Munkabaleseti jegyzőkönyvek"));
    const PreparedPage& table = doc.pages[1];
    QVERIFY(exactText(table, "Munkabaleseti jegyzőkönyvek összesítője"));
    // Column titles are matched against all texts of the table page joined together, because one
    // title may be split over several printed items.
    const QString header = table.texts().join(' ').simplified();
    for (const char* title :
         {"Sorszám", "Nyilvántartási szám", "Neve", "Születési Éve, hó, nap", "Munkaköre",
          "Időpontja Év, hó, nap", "1-3 napos", "3 napon túl", "Csonkulás", "Halál", "Előző hónapokban",
          "Tárgyhónapban", "Összesen", "11-12 rovat együtt", "Kezdetének", "Befejezésének", "Megjegyzés"})
      QVERIFY2(header.contains(QString::fromUtf8(title)), title);
    // Each number from 1 to 16 must appear on the table page as a text of its own.
    for (int n = 1; n <= 16; ++n) QVERIFY(exactText(table, QString::number(n)));
    // Line by line: number, mark column, figures.
    const QStringList texts = table.texts();
    // Collects every text whose top lies within 0.5 of the named item's top, sorts them left to
    // right and joins them with "|". An empty text item therefore shows as an empty field between
    // two bars.
    const auto line = [&](const QString& name) {
      const PreparedItem* item = exactText(table, name);
      QStringList out;
      std::vector<const PreparedItem*> items;
      for (const PreparedItem& i : table.items)
        if (i.kind == PreparedItem::Kind::Text && qAbs(i.rect.top() - item->rect.top()) < 0.5)
          items.push_back(&i);
      std::sort(items.begin(), items.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
      for (auto* i : items) out << i->text;
      return out.join('|');
    };
    // Severity 0: "1-3 napos", no figures.
    QCOMPARE(line("Dolgozó 1"),
             QString("1.|2013/1|Dolgozó 1|1970. 01. 02.|7322 - Esztergályos|2013. 03. 01.|X|||||||||Megj."));
    // Severity 2: "Csonkulás", an empty number as 0.
    QCOMPARE(line("Dolgozó 2"), QString("2.|2013/2|Dolgozó 2|1970. 01. 02.|7322 - Esztergályos|2013. 03. "
                                        "02.|||X||0|3|5|2013. 03. 02.||Megj."));
    // Severity 4: "Halál"; 6: "3 napon túl"; none.
    QVERIFY(line("Dolgozó 3").contains("2013. 03. 03.||||X|2|3|5|"));
    // Severity 4 marks the fourth column and severity 6 the second; both print the same figures 2,
    // 3 and 5.
    QVERIFY(line("Dolgozó 4").contains("2013. 03. 04.||X|||2|3|5|"));
    // With no severity there is neither a mark nor any figures, only the remark.
    QVERIFY(line("Dolgozó 5").contains("2013. 03. 05.||||||||||Megj."));
  }

  // A year without accidents: the title page and an empty table.
  void emptySummary() {
    SummaryRows source({});
    const PreparedDocument doc = prepare(summaryDocument(source, 2020, accident_sample::context()));
    // Even with no rows there are exactly two pages: the title page and the table page.
    QCOMPARE(doc.pageCount(), 2);
    QVERIFY(exactText(doc.pages[0], "Munkabaleseti jegyzőkönyvek"));
    QVERIFY(exactText(doc.pages[1], "Munkabaleseti jegyzőkönyvek összesítője"));
    // No "1." item means that no numbered line was printed.
    QVERIFY(!doc.pages[1].find("1."));
  }
};

// QTEST_MAIN creates the application object before the slots run.
QTEST_MAIN(TestAccidentDocuments)
#include "test_accident_documents.moc"
