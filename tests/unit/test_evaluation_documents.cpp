/*
 * Builds one sample evaluation and checks what evaluationDocument and actionPlanDocument produce
 * once the report engine has prepared them. The checks cover the order of the parts, page
 * numbering, the cover, the job identification, the document list, the summary columns, the pages
 * for each risk class, the empty registers, the signatures and the fixed wording. The helpers in
 * the anonymous namespace build risk points and exposures, name each page by a text it carries,
 * and check that texts appear in a given order. init points the program folder at a path that does
 * not exist before each slot, so fixed texts come from the built-in wording. fixedTexts changes
 * the folder, and cleanupTestCase clears it after the last slot.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/text/Cp1250.h"
#include "risk/EvaluationDocuments.h"
#include "support/PreparedPages.h"

using namespace kit::report;
using namespace risk;
using Row = QVariantHash;

namespace {

// A printable point of a risk class, assessed when it is an endpoint of class 2 or more.
Row point(const QString& number, int riskClass, const QString& text = {}, bool endpoint = true) {
  QString key;
  // The sort key pads each part to two digits and ends it with a dot, so "1.2" gives "01.02." and
  // "2.1" gives "02.01.", which sort in numeric order.
  for (const QString& part : number.split('.')) key += part.rightJustified(2, '0') + '.';
  // szulo is the number without its last part ("1.2" gives "1", a top-level "1" gives an empty
  // string). melyseg is the count of parts, so "1.2" has depth 2.
  Row p{{"ertek", number},
        {"szulo", number.contains('.') ? number.section('.', 0, -2) : QString()},
        {"sorszamszov", key},
        {"melyseg", int(number.split('.').size())},
        {"engedely", endpoint ? "1" : "0"},
        {"szoveg", text.isEmpty() ? "Pont " + number : text},
        {"sullyozas", riskClass},
        {"nyomtathato", true}};
  // Only endpoints of class 2 or more get the assessment fields. The class-4 test expects the
  // consequence and probability texts that the document prints for these values.
  if (endpoint && riskClass >= 2) {
    p["kovetkezmeny"] = 3;
    p["valoszinuseg"] = 3;
    p["kritikussag"] = "4";
    p["intezkedes"] = "A kockázat olyan mértékű, hogy intézkedést igényel";
    p["eszrevetel"] = "Észrevétel " + number;
    p["javaslat"] = "Javaslat " + number;
    p["felelos"] = "Tóth Gábor";
    p["hataridoszov"] = "Folyamatos";
  }
  return p;
}

// An exposure is a sort key, a text and a level kept in szulo. The identification test expects
// them sorted by key, 01 then 0101 then 0102, with only the level "1" entry unindented.
Row exposure(const QString& key, const QString& text, const QString& level) {
  return {{"sorszamszov", key}, {"expozicio", text}, {"szulo", level}};
}

// An evaluation of two analyses (number 3 of type 1, number 12 of type 3), showing only the
// significant risks; two jobs handed over out of FEOR order.
EvaluationPrint sample() {
  EvaluationPrint p;
  p.evaluation = {{"nev", "2016. évi értékelés"},
                  {"kelthely", "Szeged"},
                  {"datum_keltido", QDate(2016, 3, 7)},
                  {"datum_elozoido", QDate(2013, 3, 1)},
                  {"datum_kovetkezoido", QDate(2019, 3, 1)},
                  {"felulvizsg", true},
                  {"vizsgvegezte", "Kovács Béla"},
                  {"beosztas", "MV-1234/2010"},
                  {"teljesszam", "42"},
                  {"ferfiszam", "30"},
                  {"noszam", "12"},
                  {"k_jelentos", true},
                  {"orvos", "Dr. Orvos Ottó"},
                  {"zaradek", "A kockázatértékelést a telephely bejárása alapján készítettük."},
                  {"muszvezeto", "Műszaki Márton"},
                  {"mvvezeto", "Védő Vilma\rMV-555/2012"}};
  p.partner = {{"nev", "Acélszerkezet Kft."}, {"isz", "6720"},
               {"telepules", "Szeged"},       {"cim", "Fő utca 1."},
               {"telefon", "62/111-222"},     {"teaor", "2511"},
               {"vezeto", "Nagy Péter"},      {"vezetomegsz", "ügyvezető"}};
  p.site = {{"nev", "Szerelőcsarnok"}, {"isz", "6728"},           {"telepules", "Szeged"},
            {"cim", "Ipari út 5."},    {"telefon", "62/333-444"}, {"teaor", "2512"}};
  // The owner's tax number, the last field, appears on the cover as "Adószám: …" only while
  // taxNumberSwitch is off.
  p.owner = {"Vareko Bt.", "1111", "Budapest", "Kő utca 2.", "1/222-3333", "12345678-2-06"};
  // Each job pairs its row with its exposures. The welder (FEOR 7325) is given before the office
  // job (4112), and the identification page must print 4112 first.
  p.jobs = {{{{"feor", "7325"},
              {"munkakor", "Hegesztő"},
              {"letszam", "8"},
              {"ferfi", "8"},
              {"nok", "0"},
              {"osztaly", "C"},
              {"javaslat", "Elszívás a hegesztőállásokon."}},
             {exposure("0102", "Hegesztési füst", "2"), exposure("01", "Kémiai kóroki tényezők", "1"),
              exposure("0101", "Zaj", "0")}},
            {{{"feor", "4112"}, {"munkakor", "Irodai ügyintéző"}, {"letszam", "3"}, {"osztaly", "A"}}, {}}};
  // The second and third values show up as type and analysis number in identifiers such as "01. -
  // 03. - 1.2.". In analysis 12, point 2 has class 0 and is no endpoint, so it is never listed
  // itself. Its text heads its children, as in "Közlekedési utak - Csúszós padló".
  p.analyses = {{1, 1, 3, {point("1", 4), point("1.1", 2), point("1.2", 4), point("2", 5), point("2.1", 1)}},
                {2,
                 3,
                 12,
                 {point("1", 3), point("2", 0, "Közlekedési utak", false), point("2.1", 5, "Csúszós padló"),
                  point("2.2", 4, "Rossz világítás")}}};
  // The names are given out of order and keyed by analysis number. The list prints them by number,
  // padded to two digits, so "03." comes before "12.".
  p.analysisNames = {{12, "Irodai munkahelyek"}, {3, "Hegesztő munkahely"}};
  p.psychosocial = {"Pszichoszociális vizsgálat 2016"};
  p.surveys = {"Fémfelületek festése"};
  p.types = {{1, "Gépek, berendezések"}, {3, "Munkahely"}};
  // When datum_keltido is missing, the cover year comes from today, which gives "2026. évi".
  p.today = QDate(2026, 12, 13);
  return p;
}

// The texts of the page joined by blanks, so that a text broken over lines reads whole.
QString flat(const PreparedPage& page) {
  return page.texts().join(' ');
}

// Each wanted text must equal a whole printed text found after the previous match, so a repeated
// caption matches its next occurrence. A failure returns from this helper only, and the calling
// slot goes on after it is marked failed.
void inOrder(const PreparedPage& page, const QStringList& wanted, const QString& where) {
  const QStringList texts = page.texts();
  qsizetype from = 0;
  for (const QString& w : wanted) {
    const qsizetype at = texts.indexOf(w, from);
    QVERIFY2(
        at >= 0,
        qPrintable(QString("%1: \"%2\" missing or out of order in %3").arg(where, w, texts.join(" | "))));
    from = at + 1;
  }
}

// Returns the first page holding the exact text, or nullptr, which callers check with QVERIFY.
const PreparedPage* pageWith(const PreparedDocument& doc, const QString& text) {
  for (const PreparedPage& page : doc.pages)
    if (page.texts().contains(text)) return &page;
  return nullptr;
}

// What a page is, by what it shows.
QString kindOf(const PreparedPage& page) {
  const QStringList t = page.texts();
  // A page with no items is the blank page. It is tested first because flat of an empty page has
  // nothing to match.
  if (page.items.empty()) return "empty";
  // The title of the list is long enough to take two lines.
  if (flat(page).contains("A kockázatértékelésben szereplő kockázatelemzési dokumentumok megnevezése"))
    return "list";
  // The first entry whose text is on the page decides its kind, and the match is on whole texts.
  // The class titles differ from the running header "Kockázatértékelés intézkedési terve: …",
  // which is caught below.
  const std::pair<const char*, const char*> kinds[] = {
      {"Partner adatai", "cover"},
      {"Azonosítás", "identification"},
      {"Alapfogalmak", "terms"},
      {"A biztonság költségeinek optimalizálása", "costs"},
      {"Egy rendszer kockázatértékelésének folyamata", "process"},
      {"Módszerek a veszélyek azonosítására és értékelésére", "methods"},
      {"Kockázatértékelés összefoglalása", "summary"},
      {"A kockázatértékelés záradéka és aláírások", "clause"},
      {"Intézkedési terv szabályozása", "procedure"},
      {"Kockázatértékelési intézkedések jegyzéke", "F2 instructions"},
      {"F2. KOCKÁZATÉRTÉKELÉSI INTÉZKEDÉSEK EJGYZÉKE", "F2"},
      {"F3. INTÉZKEDÉSEK VISSZAELLENŐRZÉSÉNEK NYILVÁNTARTÓ JEGYZÉKE", "F3"},
      {"F4. HATÁSOS INTÉZKEDÉSEK JEGYZÉKE", "F4"},
      {"F5. NEM VÉGREHAJTOTT VAGY NEM HATÁSOS INTÉZKEDÉSEK JEGYZÉKE", "F5"},
      {"Nagy kockázatérték intézkedési terve", "class 5"},
      {"Jelentős kockázatérték intézkedési terve", "class 4"},
      {"Közepes kockázatérték intézkedési terve", "class 3"},
      {"Alacsony kockázatérték intézkedési terve", "class 2"},
      {"Munkavédelmi megbízott:", "signatures"},
  };
  // The table holds UTF-8 literals, so each is converted with fromUtf8 before it is compared.
  for (const auto& [text, kind] : kinds)
    if (t.contains(QString::fromUtf8(text))) return kind;
  // A continuation page of the action plan carries its page header only.
  for (const QString& s : t)
    if (s.startsWith("Kockázatértékelés intézkedési terve: ")) return "plan continued";
  return "?";
}

QStringList kinds(const PreparedDocument& doc) {
  QStringList list;
  for (const PreparedPage& page : doc.pages) {
    const QString kind = kindOf(page);
    // Consecutive pages of one kind collapse into one entry, so the expected lists do not depend
    // on how many pages a part spans.
    if (list.isEmpty() || list.last() != kind) list << kind;
  }
  return list;
}

// The blank page is skipped but still counted, so the page after it reads "4. / N oldal".
void everyPageNumbered(const PreparedDocument& doc) {
  for (int i = 0; i < doc.pageCount(); ++i)
    if (!doc.pages[i].items.empty())
      QVERIFY2(doc.pages[i].texts().contains(QString("%1. / %2 oldal").arg(i + 1).arg(doc.pageCount())),
               qPrintable(QString("page %1: %2").arg(i + 1).arg(doc.pages[i].texts().join(" | "))));
}

ClassFlags shown(std::initializer_list<int> classes) {
  ClassFlags f;
  // Class c sets index c-1, so shown({4}) sets shown[3] only.
  for (int c : classes) f.shown[size_t(c - 1)] = true;
  return f;
}

void setFlags(EvaluationPrint& p, const ClassFlags& flags) {
  const char* columns[] = {"k_nincsen", "k_alacsony", "k_kozepes", "k_jelentos", "k_nagy"};
  // Index 0 goes to k_nincsen and index 4 to k_nagy. The sample already has k_jelentos set, so by
  // default only class 4 is shown.
  for (size_t i = 0; i < 5; ++i) p.evaluation[columns[i]] = flags.shown[i];
}

}  // namespace

// Declaring the metatype lets ClassFlags be a QTest data column.
Q_DECLARE_METATYPE(risk::ClassFlags)

class TestEvaluationDocuments : public QObject {
  Q_OBJECT
 private slots:
  // init runs before every slot. A folder that does not exist leaves no office file to read, so
  // the fixed pages use the built-in wording.
  void init() { kit::sys::setProgramFolder(QDir::tempPath() + "/vareko-no-such-folder"); }
  // Clears the program folder once, after the last slot.
  void cleanupTestCase() { kit::sys::setProgramFolder({}); }

  // The parts of both documents in order, the empty page, page numbers through each document.
  void parts() {
    EvaluationPrint p = sample();
    const PreparedDocument evaluation = prepare(evaluationDocument(p));
    // The blank page sits between the identification and the document list.
    QCOMPARE(kinds(evaluation), (QStringList{"cover", "identification", "empty", "list", "terms", "costs",
                                             "process", "methods", "summary", "clause"}));
    everyPageNumbered(evaluation);
    // All five classes are shown, yet the plan prints class pages 5 down to 2 and none for class
    // 1.
    setFlags(p, shown({1, 2, 3, 4, 5}));
    const PreparedDocument plan = prepare(actionPlanDocument(p));
    QCOMPARE(kinds(plan), (QStringList{"cover", "procedure", "F2 instructions", "F2", "F3", "F4", "F5",
                                       "class 5", "class 4", "class 3", "class 2", "signatures"}));
    everyPageNumbered(plan);
  }

  void cover_data() {
    QTest::addColumn<bool>("plan");
    QTest::addColumn<bool>("taxSwitch");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("year");
    QTest::newRow("evaluation") << false << false << true << "2016. évi";
    QTest::newRow("evaluation, Adoszam on") << false << true << true << "2016. évi";
    QTest::newRow("plan") << true << false << true << "2016. évi INTÉZKEDÉSITERV";
    QTest::newRow("plan, Adoszam on") << true << true << true << "2016. évi INTÉZKEDÉSITERV";
    // With datum_keltido removed, the title falls back to the year of p.today.
    QTest::newRow("undated: this year") << false << false << false << "2026. évi";
  }
  // The owner line with the tax number printed only while the switch is off, the partner's and
  // the site's blocks, the title with its year, the review mark and who made it.
  void cover() {
    QFETCH(bool, plan);
    QFETCH(bool, taxSwitch);
    QFETCH(bool, dated);
    QFETCH(QString, year);
    EvaluationPrint p = sample();
    p.taxNumberSwitch = taxSwitch;
    if (!dated) p.evaluation.remove("datum_keltido");
    const PreparedDocument doc = prepare(plan ? actionPlanDocument(p) : evaluationDocument(p));
    const PreparedPage& cover = doc.pages[0];
    // The tax number line appears exactly when the switch is off.
    QCOMPARE(cover.texts().contains("Adószám: 12345678-2-06"), !taxSwitch);
    inOrder(cover,
            {"Vareko Bt.,  Cím: 1111, Budapest, Kő utca 2.,  Tel.: 1/222-3333", "Partner adatai",
             "Acélszerkezet Kft.", "6720, Szeged, Fő utca 1.", "Telefon: 62/111-222", "TEAOR szám: 2511",
             "Telephely adatai", "Szerelőcsarnok", "6728, Szeged, Ipari út 5.", "Telefon: 62/333-444",
             "TEAOR szám: 2512", "Kockázatértékelés", year, "Felülvizsgálat", "A kockázatértékelést végezte:",
             "Kovács Béla", "MV-1234/2010", QString("1. / %1 oldal").arg(doc.pageCount())},
            "cover");
    // The text "f" in felulvizsg must hide the review mark just as a false value would.
    p.evaluation["felulvizsg"] = "f";
    QVERIFY(!prepare(evaluationDocument(p)).pages[0].texts().contains("Felülvizsgálat"));
  }

  // The head-counts, then the jobs by FEOR: exposures in order, a heading as it is, an item
  // indented by five blanks; the proposal only when given.
  void identification() {
    EvaluationPrint p = sample();
    const PreparedDocument doc = prepare(evaluationDocument(p));
    const PreparedPage& page = doc.pages[1];
    // The label and its value are separate texts. Dates print as "yyyy. MM. dd.", so 1 March 2013
    // gives "2013. 03. 01.".
    QCOMPARE(valueBeside(page, "Partner teljes létszáma:"), QString("42"));
    QCOMPARE(valueBeside(page, "Ebből férfi:"), QString("30"));
    QCOMPARE(valueBeside(page, "nő:"), QString("12"));
    QCOMPARE(valueBeside(page, "Elöző felülvizsgálat időpontja:"), QString("2013. 03. 01."));
    QCOMPARE(valueBeside(page, "Következő tervezett felülvizsgálat időpontja:"), QString("2019. 03. 01."));
    // The office job prints no men and women counts, so the first "Ebből férfi:" after its block
    // belongs to the welder.
    inOrder(page,
            {"Munkakör megnevezése:",
             "Irodai ügyintéző",
             "4112",
             "Teljes létszám",
             "3",
             "Foglalkozás-egészségi osztály:",
             "A",
             "Munkakör megnevezése:",
             "Hegesztő",
             "7325",
             "Teljes létszám",
             "8",
             "Ebből férfi:",
             "8",
             "nő:",
             "0",
             "Foglalkozás-egészségi osztály:",
             "C",
             "A munkakörhöz tartozó expozíciók:",
             "Kémiai kóroki tényezők",
             "     Zaj",
             "     Hegesztési füst",
             "Javaslat a kockázat elkerülésére:",
             "Elszívás a hegesztőállásokon."},
            "jobs");
    // The office job has neither exposures nor a proposal: each caption appears once.
    QCOMPARE(page.texts().count("A munkakörhöz tartozó expozíciók:"), 1);
    QCOMPARE(page.texts().count("Javaslat a kockázat elkerülésére:"), 1);
    // Headings are not indented: the item stands right of its heading by the blanks alone.
    QVERIFY(!page.texts().contains("     Kémiai kóroki tényezők"));
  }

  // The included documents: analyses by number (two digits below 10), then the psychosocial
  // examinations and the surveys, each followed by an empty line.
  void documentList() {
    const PreparedDocument doc = prepare(evaluationDocument(sample()));
    // The document list page is found by its first entry, because its title breaks over two lines.
    const PreparedPage* page = pageWith(doc, "03. Hegesztő munkahely");
    QVERIFY(page);
    QCOMPARE(kindOf(*page), QString("list"));
    inOrder(*page,
            {"03. Hegesztő munkahely", "12. Irodai munkahelyek", "Pszichoszociális vizsgálat 2016",
             "Fémfelületek festése"},
            "list");
    // A gap of more than 1.8 line heights between the two entries shows that an empty line follows
    // each one.
    const double first = page->find("03. Hegesztő munkahely")->rect.top();
    const double second = page->find("12. Irodai munkahelyek")->rect.top();
    const double line = page->find("03. Hegesztő munkahely")->rect.height();
    QVERIFY2(second - first > 1.8 * line, qPrintable(QString("%1 %2 %3").arg(first).arg(second).arg(line)));
  }

  void summary_data() {
    QTest::addColumn<ClassFlags>("flags");
    QTest::addColumn<QStringList>("cells");    // column (1..5) : text, in reading order
    QTest::addColumn<QStringList>("missing");  // printed nowhere on the summary
    // With class 4 alone, only the three class-4 endpoints are printed. The two analysis-3 points
    // sit before the analysis-12 point, and every other identifier is absent.
    QTest::newRow("only significant")
        << shown({4}) << QStringList{"4:01. - 03. - 1.", "4:01. - 03. - 1.2.", "4:03. - 12. - 2.2."}
        << QStringList{"01. - 03. - 2.", "01. - 03. - 1.1.", "03. - 12. - 2.1.", "03. - 12. - 1.",
                       "01. - 03. - 2.1."};
    // With every class shown, all eight endpoints appear in the order listed. The non-endpoint
    // point 2 of analysis 12 is not among them.
    QTest::newRow("every class") << shown({1, 2, 3, 4, 5})
                                 << QStringList{"1:01. - 03. - 2.1.", "2:01. - 03. - 1.1.",
                                                "4:01. - 03. - 1.",   "5:01. - 03. - 2.",
                                                "4:01. - 03. - 1.2.", "3:03. - 12. - 1.",
                                                "4:03. - 12. - 2.2.", "5:03. - 12. - 2.1."}
                                 << QStringList{};
    // When no flag is set, no identifier is printed at all.
    QTest::newRow("none shown") << ClassFlags{} << QStringList{}
                                << QStringList{"01. - 03. - 1.", "03. - 12. - 2.1."};
  }
  // The five columns under their heads; a cell printed only for a shown class, in its column.
  void summary() {
    QFETCH(ClassFlags, flags);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, missing);
    EvaluationPrint p = sample();
    setFlags(p, flags);
    const PreparedDocument doc = prepare(evaluationDocument(p));
    const PreparedPage* page = pageWith(doc, "Kockázatértékelés összefoglalása");
    QVERIFY(page);
    inOrder(
        *page,
        {"A kockázatelemzési dokumentumok típusa:", "01. Gépek, berendezések", "03. Munkahely",
         "Az azonosító jelmagyarázata:", "Kritikus kockázatok:", "Nincs kockázat", "(0)", "Alacsony kockázat",
         "(1-3)", "Közepes kockázat", "(4-6)", "Jelentős kockázat", "(7-9)", "Nagy kockázat", "(10)"},
        "heads");
    // The printable width of 183 is split into five equal columns of 36.6. For column 4, the
    // centre less the margin must lie between 109.8 and 146.4.
    const double column = 183.0 / 5;
    QStringList wanted;
    for (const QString& cell : cells) {
      // Each cell is written as "column:text". section splits it at the first colon only, so the
      // identifier keeps its dots.
      const int c = cell.section(':', 0, 0).toInt();
      const QString text = cell.section(':', 1);
      wanted << text;
      const PreparedItem* item = exactText(*page, text);
      QVERIFY2(item, qPrintable(text));
      const double middle = item->rect.center().x() - 15;  // the page's left margin
      QVERIFY2(middle > (c - 1) * column && middle < c * column, qPrintable(text));
    }
    // Besides sitting in their columns, the identifiers must appear in the listed order.
    inOrder(*page, wanted, "cells");
    for (const QString& text : missing) QVERIFY2(!page->texts().contains(text), qPrintable(text));
  }

  // Only the significant class: its page alone, under its header, each row with the lines of
  // its point.
  void actionPlanOfOneClass() {
    EvaluationPrint p = sample();
    const PreparedDocument doc = prepare(actionPlanDocument(p));
    // The default sample shows class 4 only, so a single class page sits between F5 and the
    // signatures.
    QCOMPARE(kinds(doc), (QStringList{"cover", "procedure", "F2 instructions", "F2", "F3", "F4", "F5",
                                      "class 4", "signatures"}));
    const PreparedPage* page = pageWith(doc, "Jelentős kockázatérték intézkedési terve");
    QVERIFY(page);
    // The first text on a class page is its running header, naming the class.
    QCOMPARE(page->texts().first(), QString("Kockázatértékelés intézkedési terve: Jelentős kockázatérték"));
    // Each line starts with the identifier followed by two blanks. A child point carries its
    // parent's text before its own, so "1.2" reads "Pont 1 - Pont 1.2". Below the first line come
    // the remark, the proposal and the captioned fields.
    inOrder(
        *page,
        {"01. - 03. - 1.  Pont 1", "Észrevétel 1", "Javaslat 1",
         "Következmény:", "Jelentős következmény (3 munkanapnál hosszabb munkaképtelenséget okoz)",
         "Valószínűség:", "Lehetséges", "Intézkedés:", "A kockázat olyan mértékű, hogy intézkedést igényel",
         "Felelős neve:", "Tóth Gábor", "Határidő:", "Folyamatos", "01. - 03. - 1.2.  Pont 1 - Pont 1.2",
         "03. - 12. - 2.2.  Közlekedési utak - Rossz világítás"},
        "class 4");
    // Nothing included: no class page at all.
    p.analyses.clear();
    // With no analyses, no class page is printed even though class 4 is still shown.
    QCOMPARE(kinds(prepare(actionPlanDocument(p))),
             (QStringList{"cover", "procedure", "F2 instructions", "F2", "F3", "F4", "F5", "signatures"}));
  }

  // A class-5 point 2.1 of analysis 12 of type 3 under its parent "Közlekedési utak".
  void highRiskLine() {
    EvaluationPrint p = sample();
    // Only class 5 is shown: point 2 of analysis 3 and point 2.1 of analysis 12 are listed, and no
    // class-4 page exists.
    setFlags(p, shown({5}));
    const PreparedDocument doc = prepare(actionPlanDocument(p));
    const PreparedPage* page = pageWith(doc, "Nagy kockázatérték intézkedési terve");
    QVERIFY(page);
    QCOMPARE(page->texts().first(), QString("Kockázatértékelés intézkedési terve: Nagy kockázatérték"));
    inOrder(*page, {"01. - 03. - 2.  Pont 2", "03. - 12. - 2.1.  Közlekedési utak - Csúszós padló"},
            "class 5");
    QVERIFY(!pageWith(doc, "Jelentős kockázatérték intézkedési terve"));
  }

  // The empty registers with their heads and the places of who made and checked them.
  void registers() {
    const PreparedDocument doc = prepare(actionPlanDocument(sample()));
    const PreparedPage* f2 = pageWith(doc, "F2. KOCKÁZATÉRTÉKELÉSI INTÉZKEDÉSEK EJGYZÉKE");
    QVERIFY(f2);
    const QString text = flat(*f2);
    // The heads are searched in the flattened text, so a column head broken over lines, such as
    // "VÉGREHAJ- TÁSI", still matches. Moving past each match makes the two "Dátum:" heads
    // distinct occurrences.
    qsizetype from = 0;
    for (const QString& head :
         {"Lapszám:", "Példányszám:", "Azonosítási szám:",
          "Kockázatértékelési jegyzőkönyv azonosítási száma:", "SZ.:", "INTÉZKEDÉS", "INTÉZKEDÉST HOZTA",
          "INTÉZKEDÉS IDŐPONTJA", "KORÁBBAN ALKALMAZ- TÁK-E?", "VÉGREHAJ- TÁSI HATÁR- IDŐ",
          "VÉGREHAJ- TÁSÉRT FELELŐS",
          "A jegyzéket összeállította:", "Dátum:", "A jegyzéket ellenőrizte:", "Dátum:"}) {
      const qsizetype at = text.indexOf(head, from);
      QVERIFY2(at >= 0, qPrintable(head + QString(" in ") + text));
      from = at + head.size();
    }
    for (const char* title :
         {"F3. INTÉZKEDÉSEK VISSZAELLENŐRZÉSÉNEK NYILVÁNTARTÓ JEGYZÉKE", "F4. HATÁSOS INTÉZKEDÉSEK JEGYZÉKE",
          "F5. NEM VÉGREHAJTOTT VAGY NEM HATÁSOS INTÉZKEDÉSEK JEGYZÉKE"}) {
      // On the F3 to F5 pages, only the sheet number and the two signature captions are checked,
      // in order.
      const PreparedPage* page = pageWith(doc, QString::fromUtf8(title));
      QVERIFY2(page, title);
      inOrder(*page, {"Lapszám:", "A jegyzéket összeállította:", "A jegyzéket ellenőrizte:"}, title);
    }
  }

  void signatures_data() {
    QTest::addColumn<bool>("doctor");
    QTest::newRow("Orvos off") << false;
    QTest::newRow("Orvos on") << true;
  }
  // The clause and the people who took part, the doctor only with the switch Orvos; the plan's
  // signatures; the place and date, and the stamp.
  void signatures() {
    QFETCH(bool, doctor);
    EvaluationPrint p = sample();
    p.doctor = doctor;
    // A plain white stamp image is enough: the check is only that a picture item lands on the last
    // page.
    p.stamp = QImage(300, 120, QImage::Format_RGB32);
    p.stamp.fill(Qt::white);
    const PreparedDocument doc = prepare(evaluationDocument(p));
    // The clause and signatures form the last page of the evaluation.
    const PreparedPage& page = doc.pages.back();
    QStringList wanted{
        "A kockázatértékelés záradéka:", "A kockázatértékelést a telephely bejárása alapján készítettük.",
        "A kockázatértékelésben részt vett személyek:"};
    // The doctor's caption and name come right after the participants caption, and only with the
    // switch on.
    if (doctor)
      wanted << "Foglalkozásegészségügyi orvos:"
             << "Dr. Orvos Ottó";
    // The second line of mvvezeto prints as its own text after the name.
    wanted << "Műszaki Márton"
           << "Védő Vilma"
           << "MV-555/2012"
           << "Cég vezetője:"
           << "Nagy Péter"
           << "ügyvezető"
           << "Kelt:"
           << "Szeged, 2016. 03. 07.";
    // The place comes from kelthely and the date from datum_keltido.
    inOrder(page, wanted, "clause");
    QCOMPARE(page.texts().contains("Foglalkozásegészségügyi orvos:"), doctor);
    QCOMPARE(page.texts().contains("Dr. Orvos Ottó"), doctor);
    QVERIFY(std::any_of(page.items.begin(), page.items.end(),
                        [](const PreparedItem& i) { return i.kind == PreparedItem::Kind::Picture; }));

    const PreparedDocument plan = prepare(actionPlanDocument(p));
    const PreparedPage& last = plan.pages.back();
    // The plan's last page carries the safety officer, the manager, the place and date, and the
    // number "N. / N oldal".
    inOrder(last,
            {"Munkavédelmi megbízott:", "Védő Vilma", "Cég vezetője:", "Nagy Péter",
             "Kelt:", "Szeged, 2016. 03. 07.", QString("%1. / %1 oldal").arg(plan.pageCount())},
            "plan signatures");
    // The plan never lists the doctor, whatever the switch.
    QVERIFY(!last.texts().contains("Foglalkozásegészségügyi orvos:"));
  }

  // The wording of the fixed pages: the office's file when there is one, else the delivered
  // wording, which the files delivered with the program hold as well.
  void fixedTexts() {
    const EvaluationText all[] = {EvaluationText::BasicTerms,
                                  EvaluationText::AcceptableRisk,
                                  EvaluationText::CostOptimisation,
                                  EvaluationText::Process,
                                  EvaluationText::Methods,
                                  EvaluationText::ActivityFrequency,
                                  EvaluationText::PlanProcedure,
                                  EvaluationText::MeasureRegister,
                                  EvaluationText::FollowUpRegister,
                                  EvaluationText::EffectiveRegister,
                                  EvaluationText::IneffectiveRegister};
    // With the folder pointed at the delivered files, each text's file must exist and read the
    // same as the built-in wording.
    kit::sys::setProgramFolder(VAREKO_DIST_DIR);
    for (const EvaluationText t : all) {
      QVERIFY2(QFile::exists(QString(VAREKO_DIST_DIR) + "/" + evaluationTextFile(t)),
               qPrintable(evaluationTextFile(t)));
      QCOMPARE(evaluationText(t), evaluationTextFallback(t));
    }
    // The temporary folder starts empty, so BasicTerms still comes from the built-in wording.
    QTemporaryDir folder;
    kit::sys::setProgramFolder(folder.path());
    QCOMPARE(evaluationText(EvaluationText::BasicTerms), evaluationTextFallback(EvaluationText::BasicTerms));
    // The minta folder is made first, so the file can be written at its path relative to the
    // program folder.
    QDir(folder.path()).mkpath("minta");
    QFile file(folder.filePath(evaluationTextFile(EvaluationText::BasicTerms)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is written in Windows-1250 with CRLF line ends. The blank line between the
    // paragraphs makes them two separate printed texts.
    file.write(kit::text::toCp1250(QString("Irodánk fogalmai: első bekezdés\r\n\r\nMásodik bekezdés\r\n")));
    file.close();
    // The temporary folder stays set as the program folder until the next init replaces it.
    const PreparedDocument doc = prepare(evaluationDocument(sample()));
    const PreparedPage* page = pageWith(doc, "Alapfogalmak");
    QVERIFY(page);
    // The office's paragraphs replace the built-in terms, and the page continues with "Elfogadható
    // kockázat".
    inOrder(*page, {"Irodánk fogalmai: első bekezdés", "Második bekezdés", "Elfogadható kockázat"}, "terms");
  }
};

QTEST_MAIN(TestEvaluationDocuments)
#include "test_evaluation_documents.moc"
