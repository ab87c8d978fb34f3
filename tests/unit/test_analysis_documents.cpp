/*
 * Builds each risk-analysis print from a sample AnalysisPrint, lays it out with prepare, and
 * checks the resulting PreparedDocument pages by their texts, item kinds and rectangles. The
 * prints covered are the full analysis, the job data sheet, the simplified analysis and the
 * chemical document. Each slot copies sample(), changes a few fields or point rows, prepares one
 * or more documents and compares them with fixed expectations; data-driven slots read their cases
 * from the matching _data function. The helpers in the anonymous namespace name pages by marker
 * texts, find items by exact text, and check order either among whole texts or inside the page
 * text joined by blanks. Geometry checks compare rectangles with small tolerances, and widthMm
 * measures text at 300 dpi to catch clipped text.
 */
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "kit/text/TextHelpers.h"
#include "risk/AnalysisDocuments.h"
#include "support/AnalysisSample.h"
#include "support/PagePictures.h"

using namespace kit::report;
using namespace risk;

using namespace analysis_sample;

namespace {

// Collects the texts of every page in page order, so a check can look across the whole document
// wherever the page breaks fall.
QStringList allTexts(const PreparedDocument& doc) {
  QStringList texts;
  for (const PreparedPage& page : doc.pages) texts += page.texts();
  return texts;
}

// The texts appear on the page in this order (each after the previous one).
void inOrder(const PreparedPage& page, const QStringList& wanted, const QString& where) {
  const QStringList texts = page.texts();
  // Matching is exact on whole texts, not substrings, and each search starts just after the
  // previous match. A text wanted twice must therefore occur twice, in that order.
  qsizetype from = 0;
  for (const QString& w : wanted) {
    const qsizetype at = texts.indexOf(w, from);
    // On a miss, QVERIFY2 records the failure and returns from this helper only. The message lists
    // every page text joined by " | " to show what was actually laid out.
    QVERIFY2(
        at >= 0,
        qPrintable(QString("%1: \"%2\" missing or out of order in %3").arg(where, w, texts.join(" | "))));
    from = at + 1;
  }
}

// The texts of the page joined by blanks, so that a text broken over lines reads whole.
QString flat(const PreparedPage& page) {
  // Joining with single blanks lets a phrase that layout split into several text items still
  // match. For example, the items "Maró" and "hatású" read "Maró hatású", but only if the break
  // fell exactly at a blank.
  return page.texts().join(' ');
}

// The texts appear in this order on the page, each possibly broken over lines.
void inOrderFlat(const PreparedPage& page, const QStringList& wanted, const QString& where) {
  const QString text = flat(page);
  qsizetype from = 0;
  for (const QString& w : wanted) {
    // Unlike inOrder this is a substring search, so a wanted text may also be found inside a
    // longer one.
    const qsizetype at = text.indexOf(w, from);
    QVERIFY2(at >= 0, qPrintable(QString("%1: \"%2\" missing or out of order in %3").arg(where, w, text)));
    // The next search starts after the whole match, not one character later, so two wanted texts
    // cannot overlap in the joined string.
    from = at + w.size();
  }
}

// The first page whose texts hold `text`.
const PreparedPage* pageWith(const PreparedDocument& doc, const QString& text) {
  // Returns a pointer into doc.pages, valid only while doc lives, or nullptr when no page has an
  // item whose text equals `text` exactly.
  for (const PreparedPage& page : doc.pages)
    if (page.texts().contains(text)) return &page;
  return nullptr;
}

const PreparedItem* item(const PreparedPage& page, const QString& text) {
  // Only Text items are considered: a line, frame or picture is skipped even if its text field
  // matches. The first match in item order wins, and the result points into page.items.
  for (const PreparedItem& i : page.items)
    if (i.kind == PreparedItem::Kind::Text && i.text == text) return &i;
  return nullptr;
}

int countKind(const PreparedPage& page, PreparedItem::Kind kind) {
  // Used for the dotted-line rules around a proposal, the stamp picture on the signature page and
  // the symbol pictures on the requirements page.
  return int(std::count_if(page.items.begin(), page.items.end(),
                           [kind](const PreparedItem& i) { return i.kind == kind; }));
}

// What a page is, by what it shows.
QString kindOf(const PreparedPage& page) {
  // The markers are tested in a fixed order and the first one found wins. A page holding markers
  // of several parts is named after the earliest test; for example, a page with both "A vizsgálat
  // helye:" and "Dátum:" counts as a cover. A page with items but no marker gives "?", which no
  // expected list contains.
  const QStringList t = page.texts();
  // A page with no items at all is an empty separator page, and this is checked before any text.
  if (page.items.empty()) return "empty";
  if (t.contains("A vizsgálat helye:")) return "cover";
  if (t.contains("Kockázatelemzés vizsgálati pontjai")) return "points";
  if (t.contains("Kockázatértékelés összefoglalása")) return "summary";
  if (t.contains("Dátum:")) return "signature";
  if (t.contains("Veszélyes anyagok jegyzéke")) return "list";
  if (t.contains("Gyártó, forgalmazó megnevezése:")) return "sheet";
  if (t.contains("Követelmény jegyzék")) return "requirements";
  // Statement pages have no fixed title, so they are recognised by a text that begins with
  // "Forrás:", the source line.
  if (std::any_of(t.begin(), t.end(), [](const QString& s) { return s.startsWith("Forrás:"); }))
    return "statements";
  return "?";
}

QStringList kinds(const PreparedDocument& doc) {
  QStringList list;
  // One kind per page in page order, so the whole list can be compared at once with the expected
  // sequence of parts.
  for (const PreparedPage& page : doc.pages) list << kindOf(page);
  return list;
}

// Measures the width of text in millimetres, using the family, point size and weight of the item's
// font.
double widthMm(const QString& text, const Font& font) {
  // The 1x1 image serves only as a paint device with a chosen resolution. 300 / 0.0254 rounds to
  // 11811 dots per metre, which is 300 dpi, so the metrics come out in 300 dpi pixels.
  QImage device(1, 1, QImage::Format_ARGB32);
  device.setDotsPerMeterX(qRound(300 / 0.0254));
  device.setDotsPerMeterY(qRound(300 / 0.0254));
  QFont f(font.family);
  f.setPointSizeF(font.pointSize);
  f.setBold(font.bold);
  // Dividing by 300 gives inches, and multiplying by 25.4 gives millimetres. For example, an
  // advance of 600 px is 600 * 25.4 / 300 = 50.8 mm.
  return QFontMetricsF(f, &device).horizontalAdvance(text) * 25.4 / 300;
}

}  // namespace

// Each private slot is a Qt Test case. A slot named X_data supplies the rows for X, and the names
// passed to QFETCH in X must match the columns added there.
class TestAnalysisDocuments : public QObject {
  Q_OBJECT
 private slots:
  void partsAndEmptyPages_data();
  void partsAndEmptyPages();
  void cover();
  void militaryBand_data();
  void militaryBand();
  void points();
  void pointLines_data();
  void pointLines();
  void summary();
  void typeCode_data();
  void typeCode();
  void signaturePage_data();
  void signaturePage();
  void jobDataSheet();
  void chemicalVersion_data();
  void chemicalVersion();
  void chemicalSheet();
  void simplifiedDocument();
  void nothingCut();
};

void TestAnalysisDocuments::partsAndEmptyPages_data() {
  QTest::addColumn<bool>("military");
  QTest::addColumn<bool>("substances");
  QTest::addColumn<QStringList>("parts");
  // Without the MH switch an empty page follows the cover; with it, the points follow the cover
  // directly. An empty page always precedes the summary.
  QTest::newRow("plain") << false << false
                         << QStringList{"cover", "empty", "points", "empty", "summary", "signature"};
  QTest::newRow("MH") << true << false << QStringList{"cover", "points", "empty", "summary", "signature"};
  // With substances, the chemical part is appended after a further empty page: the list, one sheet
  // per substance (two here), the requirements and the statements.
  QTest::newRow("substances") << false << true
                              << QStringList{"cover",   "empty",     "points",       "empty",
                                             "summary", "signature", "empty",        "list",
                                             "sheet",   "sheet",     "requirements", "statements"};
  QTest::newRow("MH, substances") << true << true
                                  << QStringList{"cover",     "points",       "empty",     "summary",
                                                 "signature", "empty",        "list",      "sheet",
                                                 "sheet",     "requirements", "statements"};
}

// The parts in order, the empty pages where they belong, and page numbers through the document.
void TestAnalysisDocuments::partsAndEmptyPages() {
  QFETCH(bool, military);
  QFETCH(bool, substances);
  QFETCH(QStringList, parts);
  AnalysisPrint print = sample();
  print.military = military;
  if (substances) print.substances = {substance("Aceton"), substance("Toluol")};
  // The statement list is set in every row, but only the rows with substances should produce
  // statement pages from it.
  print.statements = rsList();
  const PreparedDocument doc = prepare(analysisDocument(print));
  QCOMPARE(kinds(doc), parts);
  // Every non-empty page must carry "n. / total oldal", with n counted from 1 over the whole
  // document. Numbering therefore runs across the parts and counts the empty pages, which
  // themselves carry no number.
  for (int i = 0; i < doc.pageCount(); ++i)
    if (!doc.pages[i].items.empty())
      QVERIFY2(doc.pages[i].texts().contains(QString("%1. / %2 oldal").arg(i + 1).arg(doc.pageCount())),
               qPrintable(QString::number(i)));
}

void TestAnalysisDocuments::cover() {
  AnalysisPrint print = sample();
  const PreparedDocument doc = prepare(analysisDocument(print));
  const PreparedPage& cover = doc.pages[0];
  // The sample's cover values appear in this order: title, point and the review-free labels with
  // their values, the description lines, the three legend lines, and the footer with the page
  // number.
  inOrder(
      cover,
      {"Kockázatelemzés", "3. Hegesztő munkahely", "Felülvizsgálat", "A vizsgálat helye:", "Szerelőcsarnok",
       "A vizsgálat időpontja:", "Szeged, 2016. 03. 07.", "A vizsgálatot végezte:", "Kovács Béla",
       "Az adatokat szolgáltatta:", "Nagy Ilona", "A vizsgált gép/munkaeszköz/anyag/munkakör leírása:",
       "Két hegesztőállás elszívással.", "A csarnok szellőzése természetes.",
       "Értékelés: 1 - A kockázat jelentéktelen, nincs szükség intézkedésre; 2 - A kockázat olyan mértékű, "
       "hogy hosszú távú intézkedést igényel",
       "3 - A kockázat olyan mértékű, hogy intézkedést igényel;    4 - A kockázat olyan mértékű, hogy sürgős "
       "intézkedést igényel",
       "5 - A kockázat olyan mértékű, hogy azonnali intézkedést, felfüggesztést igényel",
       "Készült a Vareko programmal", QString("1. / %1 oldal").arg(doc.pageCount())},
      "cover");
  // Without the switch MH there is no band: neither the partner nor the record number.
  QVERIFY(!cover.find("Nyt. szám"));
  QVERIFY(!cover.find("Bocskai"));

  // Not a review; no place of issue: the date alone.
  print.analysis["felulvizsg"] = "f";
  print.analysis.remove("kelthely");
  const PreparedDocument plain = prepare(analysisDocument(print));
  QVERIFY(!plain.pages[0].texts().contains("Felülvizsgálat"));
  QVERIFY(plain.pages[0].texts().contains("2016. 03. 07."));
  // A long description continues on the next page, still under the legend.
  print.analysis["bevezeto"] = QStringList(120, "Hosszú leírás sora.").join('\n');
  const PreparedDocument longer = prepare(analysisDocument(print));
  int coverPages = 0;
  // Pages with report index 0 belong to the cover. Each of them must repeat the description text
  // and the last legend line, which shows that the legend is printed on every cover page.
  while (longer.pages[coverPages].report == 0) {
    QVERIFY(longer.pages[coverPages].texts().contains("Hosszú leírás sora."));
    QVERIFY(
        longer.pages[coverPages].texts().contains("5 - A kockázat olyan mértékű, hogy azonnali intézkedést, "
                                                  "felfüggesztést igényel"));
    ++coverPages;
  }
  // The loop must have passed more than one cover page, and the page right after the cover must be
  // the empty separator.
  QVERIFY(coverPages > 1);
  QCOMPARE(kindOf(longer.pages[coverPages]), QString("empty"));
}

void TestAnalysisDocuments::militaryBand_data() {
  QTest::addColumn<QString>("partner");
  QTest::addColumn<bool>("label");
  QTest::addColumn<QString>("printed");
  // The label counts only at the start of the name, in any letter case. The label is then printed
  // as its own text and the rest of the name follows separately, as in the first two rows.
  QTest::newRow("begins") << "Magyar Honvédség 5. Bocskai István Lövészdandár" << true
                          << "5. Bocskai István Lövészdandár";
  QTest::newRow("begins, upper case")
      << "MAGYAR HONVÉDSÉG Bakony Harckiképző Központ" << true << "Bakony Harckiképző Központ";
  // A name that merely contains the label, or whose first words form a longer word such as
  // "Honvédségi", is printed whole with no separate label.
  QTest::newRow("contains only") << "Bázis Kft. (a Magyar Honvédség beszállítója)" << false
                                 << "Bázis Kft. (a Magyar Honvédség beszállítója)";
  QTest::newRow("a longer word") << "Magyar Honvédségi Nyugdíjasok Egyesülete" << false
                                 << "Magyar Honvédségi Nyugdíjasok Egyesülete";
  QTest::newRow("other") << "Acélszerkezet Kft." << false << "Acélszerkezet Kft.";
}

void TestAnalysisDocuments::militaryBand() {
  QFETCH(QString, partner);
  QFETCH(bool, label);
  QFETCH(QString, printed);
  AnalysisPrint print = sample();
  print.military = true;
  print.partnerName = partner;
  // The full and the simplified analysis must treat the partner name the same way, so the same
  // checks run on both prepared documents.
  for (const PreparedDocument& doc :
       {prepare(analysisDocument(print)), prepare(risk::simplifiedDocument(print))}) {
    const PreparedPage& cover = doc.pages[0];
    QCOMPARE(cover.texts().contains("Magyar Honvédség"), label);
    QVERIFY2(cover.texts().contains(printed), qPrintable(cover.texts().join(" | ")));
    // The record number and the copy number are printed whatever the partner name, as long as the
    // military switch is on.
    QVERIFY(cover.texts().contains("Nyt. szám: 123/2016"));
    QVERIFY(cover.texts().contains("2. számú példány"));
    // With the switch there is no empty page after the cover, so page 1 (0-based) is already the
    // points page.
    QCOMPARE(kindOf(doc.pages[1]), QString("points"));
  }
}

// Only printable points, in sorszamszov order, indented by depth; an endpoint's lines indented
// one step more.
void TestAnalysisDocuments::points() {
  AnalysisPrint print = sample();
  // Swapping the first and fifth rows hands the points over out of order, so the expected order
  // below can only come from the document sorting them itself.
  std::swap(print.points[0], print.points[4]);  // handed over out of order
  const PreparedDocument doc = prepare(analysisDocument(print));
  const PreparedPage* page = pageWith(doc, "Kockázatelemzés vizsgálati pontjai");
  QVERIFY(page);
  inOrder(*page,
          {"Kockázatértékelés - 3. Hegesztő munkahely",
           "Kockázatelemzés vizsgálati pontjai",
           "1.  Pont 1 szövege",
           "1.1.  Pont 1.1 szövege",
           "Észrevétel 1.1",
           "Javaslat 1.1",
           "Következmény:",
           kConsequence3,
           "Valószínűség:",
           kProbability3,
           "Intézkedés:",
           kMeasure3,
           "Felelős neve:",
           "Tóth Gábor",
           "Határidő:",
           "2016. 04. 30.",
           "2.  Pont 2 szövege",
           "2.1.  Pont 2.1 szövege",
           "Nincs eltérés",
           "Határidő:",
           "Folyamatos",
           "Készült a Vareko programmal"},
          "points");
  // The 1.1.1 point of the sample is not printable and must be absent from every page, not only
  // from the points page.
  QVERIFY(!allTexts(doc).join('|').contains("Pont 1.1.1"));
  // The rating legend belongs to the cover of the full analysis and must not appear on its points
  // page.
  QVERIFY(!page->find("Értékelés:"));
  const double main = item(*page, "1.  Pont 1 szövege")->rect.left();
  const double sub = item(*page, "1.1.  Pont 1.1 szövege")->rect.left();
  QVERIFY(qAbs(sub - main - 4) < 0.01);
  QVERIFY(qAbs(item(*page, "Észrevétel 1.1")->rect.left() - sub - 4) < 0.01);
  QVERIFY(qAbs(item(*page, "Következmény:")->rect.left() - sub - 4) < 0.01);
}

void TestAnalysisDocuments::pointLines_data() {
  QTest::addColumn<QString>("remark");
  QTest::addColumn<QString>("proposal");
  QTest::addColumn<QVariant>("consequence");
  QTest::addColumn<QString>("deadlineText");
  QTest::addColumn<QVariant>("deadline");
  QTest::addColumn<bool>("proposalShown");
  QTest::addColumn<bool>("consequenceShown");
  QTest::addColumn<QString>("deadlineShown");
  // A null QVariant stands for an unset value, both for the consequence and for the deadline date.
  const QVariant none;
  const QVariant date = QDate(2016, 4, 30);
  QTest::newRow("all") << "Észrevétel"
                       << "Javaslat" << QVariant(3) << "" << date << true << true << "2016. 04. 30.";
  // A deadline text takes the place of the date, even when the date is set.
  QTest::newRow("text before date") << "Észrevétel"
                                    << "Javaslat" << QVariant(3) << "1 évente" << date << true << true
                                    << "1 évente";
  // A proposal without a remark is not printed, and no deadline label appears when neither a text
  // nor a date is given.
  QTest::newRow("proposal without remark") << ""
                                           << "Javaslat" << QVariant(3) << "" << none << false << true << "";
  QTest::newRow("remark without proposal") << "Észrevétel"
                                           << "" << QVariant(3) << "" << none << false << true << "";
  // A consequence of 0 counts as cleared: its lines are hidden, while the deadline text still
  // shows.
  QTest::newRow("cleared consequence")
      << "Észrevétel"
      << "Javaslat" << QVariant(0) << "Havonta" << none << true << false << "Havonta";
  QTest::newRow("not assessed") << ""
                                << "" << none << "" << date << false << false << "2016. 04. 30.";
  // The string "3" must count as a set consequence, just like the integer 3.
  QTest::newRow("consequence as text") << ""
                                       << "" << QVariant("3") << "" << none << false << true << "";
}

// The lines of one endpoint: the dotted proposal only with a remark, the consequence lines
// only when the consequence is set, the deadline text instead of the date.
void TestAnalysisDocuments::pointLines() {
  QFETCH(QString, remark);
  QFETCH(QString, proposal);
  QFETCH(QVariant, consequence);
  QFETCH(QString, deadlineText);
  QFETCH(QVariant, deadline);
  QFETCH(bool, proposalShown);
  QFETCH(bool, consequenceShown);
  QFETCH(QString, deadlineShown);
  AnalysisPrint print = sample();
  Row p = point("1", true);
  p["eszrevetel"] = remark;
  p["javaslat"] = proposal;
  p["kovetkezmeny"] = consequence;
  // The probability follows the consequence: it is null when the consequence is null and 3
  // otherwise, so both lines depend on the same case.
  p["valoszinuseg"] = consequence.isNull() ? QVariant() : QVariant(3);
  // toInt gives 0 for a null value and for 0, and 3 for both 3 and "3". The measure text is
  // therefore set exactly when the consequence is nonzero.
  p["intezkedes"] = consequence.toInt() ? kMeasure3 : QString();
  p["hataridoszov"] = deadlineText;
  p["datum_hatarido"] = deadline;
  // A single endpoint replaces all the sample points, so every text and line on the page belongs
  // to it.
  print.points = {p};
  const PreparedDocument doc = prepare(analysisDocument(print));
  const PreparedPage& page = *pageWith(doc, "Kockázatelemzés vizsgálati pontjai");
  const QStringList texts = page.texts();
  QCOMPARE(texts.contains("Javaslat"), proposalShown);
  // The dotted frame: short rules only around a shown proposal.
  QCOMPARE(countKind(page, PreparedItem::Kind::Line) > 10, proposalShown);
  QCOMPARE(texts.contains("Észrevétel"), !remark.isEmpty());
  for (const QString& t : {QString("Következmény:"), kConsequence3, QString("Valószínűség:"), kProbability3,
                           QString("Intézkedés:"), kMeasure3})
    QCOMPARE(texts.contains(t), consequenceShown);
  // The deadline label appears only when there is something to show after it: the deadline text,
  // or else the date.
  QCOMPARE(texts.contains("Határidő:"), !deadlineShown.isEmpty());
  if (!deadlineShown.isEmpty()) inOrder(page, {"Határidő:", deadlineShown}, "deadline");
  // When a deadline text is given, the date must not be printed anywhere on the page.
  if (!deadlineText.isEmpty()) QVERIFY(!texts.contains("2016. 04. 30."));
}

// The section's example: two low, no medium, five significant and one high point give five
// rows with an empty medium column; cleared and unprinted points are not listed.
void TestAnalysisDocuments::summary() {
  AnalysisPrint print = sample();
  print.points.clear();
  // Pairs of point number and class (sullyozas). By the expected cells below, class 2 lands in the
  // low column, 4 in the significant column and 5 in the high column, while points of class 0 or 1
  // produce no cell.
  const std::pair<QString, int> classes[] = {{"1.1", 2}, {"1.2", 4}, {"1.3", 4}, {"1.4", 5}, {"2.1", 2},
                                             {"2.2", 4}, {"2.3", 4}, {"2.4", 4}, {"2.5", 0}, {"2.6", 1}};
  for (const auto& [ertek, cls] : classes) {
    Row p = point(ertek, true);
    p["sullyozas"] = cls;
    // The consequence is 0 only for the class-0 point 2.5, which makes it the cleared point.
    p["kovetkezmeny"] = cls ? 3 : 0;
    print.points.push_back(p);
  }
  // Built with a third argument of false, this point is the unprinted one. It must stay out of the
  // table even though its class is set.
  Row hidden = point("3.1", true, false);
  hidden["sullyozas"] = 3;
  print.points.push_back(hidden);

  const PreparedDocument doc = prepare(analysisDocument(print));
  const PreparedPage& page = *pageWith(doc, "Kockázatértékelés összefoglalása");
  // The type list, the identifier legend and the four column heads with their ranges come before
  // the cells. An identifier is type code, document number and point, for example "12. - 03. -
  // 1.1.".
  inOrder(page,
          {"Kockázatértékelés összefoglalása",
           "A kockázatelemzési dokumentumok típusa:",
           "01. Gépek, berendezések",
           "12. Munkakör",
           "13. Veszélyes kémiai anyagok",
           "Az azonosító jelmagyarázata:",
           "01. - 01. - 1.1.1.1.",
           "Az adott jegyzőkönyv pontja",
           "A kockázatelemzési dokumentum száma az adott partnernél",
           "A kockázatelemzési dokumentum típusa",
           "Alacsony kockázat",
           "(1-3)",
           "Közepes kockázat",
           "(4-6)",
           "Jelentős kockázat",
           "(7-9)",
           "Nagy kockázat",
           "(10)",
           "12. - 03. - 1.1.",
           "12. - 03. - 1.2.",
           "12. - 03. - 1.4."},
          "summary");
  // Each identifier under its column head.
  auto columnOf = [&page](const QString& text) {
    // A cell belongs to column c when the point at the cell's horizontal centre and the head's
    // vertical centre lies inside the rectangle of head c. If no head covers that point, the
    // result is -1.
    const PreparedItem* i = item(page, text);
    for (int c = 0; c < 4; ++c) {
      const QString head =
          QStringList{"Alacsony kockázat", "Közepes kockázat", "Jelentős kockázat", "Nagy kockázat"}[c];
      if (item(page, head)->rect.contains(i->rect.center().x(), item(page, head)->rect.center().y()))
        return c;
    }
    return -1;
  };
  QStringList cells;
  QList<int> columns;
  // The cells are collected in item order, which the expected list shows to run row by row, left
  // to right. For example, row one gives 1.1 (low), 1.2 (significant) and 1.4 (high), and row two
  // gives 2.1 and 1.3.
  for (const PreparedItem& i : page.items)
    if (i.text.startsWith("12. - 03. - ")) {
      cells << i.text;
      columns << columnOf(i.text);
    }
  QCOMPARE(cells,
           QStringList({"12. - 03. - 1.1.", "12. - 03. - 1.2.", "12. - 03. - 1.4.", "12. - 03. - 2.1.",
                        "12. - 03. - 1.3.", "12. - 03. - 2.2.", "12. - 03. - 2.3.", "12. - 03. - 2.4."}));
  // Low holds 1.1 and 2.1, significant holds 1.2, 1.3, 2.2, 2.3 and 2.4, and high holds 1.4. The
  // medium column, index 1, stays empty.
  QCOMPARE(columns, QList<int>({0, 2, 3, 0, 2, 2, 2, 2}));
  // Five rows: the rows of the significant column are spread over five heights.
  QSet<int> rows;
  // Tops are rounded to tenths, so cells of one row count once despite tiny floating-point
  // differences. Five distinct tops equal the length of the longest column, the significant one.
  for (const PreparedItem& i : page.items)
    if (i.text.startsWith("12. - 03. - ")) rows.insert(qRound(i.rect.top() * 10));
  QCOMPARE(rows.size(), 5);
  // The filters look for substrings, so no text at all may mention the cleared point 2.5 or the
  // unprinted point 3.1.
  QCOMPARE(page.texts().filter("2.5.").size(), 0);
  QCOMPARE(page.texts().filter("3.1.").size(), 0);
}

void TestAnalysisDocuments::typeCode_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("cell");
  // minta_tipus is matched exactly and with case. A code below ten is padded to two digits, and an
  // unknown type gives 0, which is printed as "00.".
  QTest::newRow("found") << "Munkakör" << 12 << "12. - 03. - 1.1.";
  QTest::newRow("below ten") << "Gépek, berendezések" << 1 << "01. - 03. - 1.1.";
  QTest::newRow("not a type") << "Egyéb" << 0 << "00. - 03. - 1.1.";
  QTest::newRow("case differs") << "munkakör" << 0 << "00. - 03. - 1.1.";
}

void TestAnalysisDocuments::typeCode() {
  QFETCH(QString, type);
  QFETCH(int, code);
  QFETCH(QString, cell);
  AnalysisPrint print = sample();
  print.analysis["minta_tipus"] = type;
  // The code is read directly, and the printed summary must show it as the first segment of the
  // identifier of point 1.1.
  QCOMPARE(typeCodeOf(print), code);
  const PreparedDocument doc = prepare(analysisDocument(print));
  QVERIFY(pageWith(doc, "Kockázatértékelés összefoglalása")->texts().contains(cell));
}

void TestAnalysisDocuments::signaturePage_data() {
  QTest::addColumn<bool>("leaveOut");
  QTest::addColumn<bool>("doctor");
  QTest::addColumn<bool>("stamp");
  QTest::addColumn<bool>("military");
  // The rows combine leaving out the examiner, the doctor's block, a stamp image and the military
  // block, with "left out" independent of the others.
  QTest::newRow("examiner") << false << false << false << false;
  QTest::newRow("left out") << true << false << false << false;
  QTest::newRow("doctor") << false << true << false << false;
  QTest::newRow("stamp") << false << false << true << false;
  QTest::newRow("all, MH") << false << true << true << true;
  QTest::newRow("left out, doctor, MH") << true << true << false << true;
}

void TestAnalysisDocuments::signaturePage() {
  QFETCH(bool, leaveOut);
  QFETCH(bool, doctor);
  QFETCH(bool, stamp);
  QFETCH(bool, military);
  AnalysisPrint print = sample();
  print.leaveOutSignature = leaveOut;
  print.doctor = doctor;
  print.military = military;
  if (stamp) {
    // Any non-null 200x80 image stands for a stamp, and it must give exactly one Picture item on
    // the signature page.
    print.stamp = QImage(200, 80, QImage::Format_RGB32);
    print.stamp.fill(Qt::blue);
  }
  const PreparedDocument doc = prepare(analysisDocument(print));
  const PreparedPage& page = *pageWith(doc, "Dátum:");
  QCOMPARE(kindOf(page), QString("signature"));
  const QStringList texts = page.texts();
  inOrder(page, {"Dátum:", "Szeged, 2016. 03. 07."}, "date");
  // leaveOutSignature drops both the examiner's name and the examiner's number, while the date
  // line stays.
  QCOMPARE(texts.contains("Kovács Béla"), !leaveOut);
  QCOMPARE(texts.contains("MV-1234/2010"), !leaveOut);
  QCOMPARE(texts.contains("Dr. Orvos Ottó"), doctor);
  QCOMPARE(texts.contains("Foglalkozásegészségügyi orvos"), doctor);
  QCOMPARE(countKind(page, PreparedItem::Kind::Picture), stamp ? 1 : 0);
  if (!leaveOut) inOrder(page, {"Kovács Béla", "MV-1234/2010"}, "examiner");
  // The military block lists the copy count, the sheet count, the file number, the person handling
  // it and the recipients, in this order.
  if (military)
    inOrder(page,
            {"Készült:", "4 példányban", "Egy példány:", "12 lap", "MH-77/16", "Ügyintéző:", "Szabó Erika",
             "Kapják:", "1. pld.: Parancsnok", "2. pld.: Irattár"},
            "MH block");
  else
    QVERIFY(!texts.contains("Készült:") && !texts.contains("Kapják:"));
  // The signature page holds exactly one page-number text, such as "6. / 6 oldal".
  QCOMPARE(texts.filter(QRegularExpression("^\\d+\\. / \\d+ oldal$")).size(), 1);
}

// One row per printable point: a group point's text under the activity, an endpoint's under the
// deviations with its classes, criticality and the measure kinds set.
void TestAnalysisDocuments::jobDataSheet() {
  AnalysisPrint print = sample();
  // One flag is given as the string "true" and the other as a bool, so both forms must count as a
  // set measure kind.
  print.points[1]["ellenorzes"] = "true";
  print.points[1]["egyenivedeszk"] = true;
  const PreparedDocument doc = prepare(risk::jobDataSheet(print));
  QCOMPARE(doc.pageCount(), 1);
  const PreparedPage& page = doc.pages[0];
  // The sheet is laid out in landscape: its width exceeds its height.
  QVERIFY(page.size.width() > page.size.height());
  // Headings broken over several lines appear as separate text items, one per line, with the
  // hyphen kept at the end of a split word.
  inOrder(page,
          {"VIZSGÁLATI ADATLAP",
           "Munkakör:",
           "Hegesztő munkahely",
           "Partner neve:",
           "Magyar Honvédség 5. Bocskai István Lövészdandár",
           "A vizsgálat időpontja:",
           "Szeged, 2016. 03. 07.",
           "Azonosító",
           "szám",
           "TEVÉKENYSÉG",
           "A veszélyes munkaművelet,",
           "folyamat, tevékenység fel-",
           "sorolása",
           "AZ ELTÉRÉSEK JEGYZÉKE",
           "Figyelembe vett eltérések az egészséget nem",
           "veszélyeztető és biztonságos munkafeltéte-",
           "lekről és követelményekről",
           "KOCKÁZATÉRTÉKELÉS",
           "Súlyosság",
           "Valószínűség",
           "Kockázati",
           "érték",
           "MEGELŐZŐ INTÉZKEDÉSEK",
           "Műszaki",
           "Oktatás",
           "Szervezés",
           "Szabályozás",
           "Ellenőrzés",
           "Egyéni",
           "védelem",
           "1.",
           "Pont 1 szövege",
           "1.1.",
           "Pont 1.1 szövege",
           "2.",
           "Pont 2 szövege",
           "2.1.",
           "Pont 2.1 szövege",
           "Vizsgálati adatlap - 3. Hegesztő munkahely, Magyar Honvédség 5. Bocskai István Lövészdandár",
           "1. / 1 oldal"},
          "job sheet");
  // The unprintable 1.1.1 point gets no row on the sheet.
  QVERIFY(!page.find("1.1.1"));

  // Two items count as under each other when their horizontal centres are less than 3 units apart.
  auto under = [&page](const QString& head, const PreparedItem* value) {
    const PreparedItem* h = item(page, head);
    return h && value && qAbs(h->rect.center().x() - value->rect.center().x()) < 3;
  };
  auto inColumn = [&page](const QString& head, const PreparedItem* value) {
    // A value is in a column when its horizontal extent lies within the head's extent, with 0.01
    // to spare on each side.
    const PreparedItem* h = item(page, head);
    return h && value && value->rect.left() >= h->rect.left() - 0.01 &&
           value->rect.right() <= h->rect.right() + 0.01;
  };
  QVERIFY(inColumn("TEVÉKENYSÉG", item(page, "Pont 1 szövege")));
  QVERIFY(inColumn("AZ ELTÉRÉSEK JEGYZÉKE", item(page, "Pont 1.1 szövege")));
  QVERIFY(inColumn("AZ ELTÉRÉSEK JEGYZÉKE", item(page, "Pont 2.1 szövege")));

  // The values of the assessed endpoint's row, and where the X marks stand.
  const double rowTop = item(page, "Pont 1.1 szövege")->rect.top();
  QStringList values;
  for (const PreparedItem& i : page.items)
    if (i.kind == PreparedItem::Kind::Text && qAbs(i.rect.top() - rowTop) < 0.01 && !i.text.isEmpty() &&
        i.text != "1.1." && i.text != "Pont 1.1 szövege") {
      values << i.text;
      if (i.text == "X")
        QVERIFY(under("Műszaki", &i) || under("Szervezés", &i) || under("Ellenőrzés", &i) ||
                under("Egyéni", &i));
    }
  // Three numbers come first, then four X marks, and the loop above has placed each X under one of
  // the four heads checked.
  QCOMPARE(values, QStringList({"3", "3", "4", "X", "X", "X", "X"}));
  // The group row and the cleared endpoint carry no values.
  for (const QString& text : {QString("Pont 1 szövege"), QString("Pont 2.1 szövege")}) {
    const double top = item(page, text)->rect.top();
    for (const PreparedItem& i : page.items)
      if (i.kind == PreparedItem::Kind::Text && qAbs(i.rect.top() - top) < 0.01)
        QVERIFY2(!QStringList({"0", "X"}).contains(i.text), qPrintable(text));
  }

  // Without printable points the heads are printed all the same.
  for (Row& p : print.points) p["nyomtathato"] = false;
  const PreparedDocument empty = prepare(risk::jobDataSheet(print));
  QCOMPARE(empty.pageCount(), 1);
  QVERIFY(empty.pages[0].texts().contains("MEGELŐZŐ INTÉZKEDÉSEK"));

  // A sheet of several pages: each says what it is, whose, and which page of how many.
  AnalysisPrint longer = sample();
  // Points 3 to 80 are added so the sheet needs at least two pages. Each page must then repeat the
  // footer and carry its own "n. / total oldal".
  for (int i = 3; i <= 80; ++i) longer.points.push_back(point(QString::number(i), false));
  const PreparedDocument pages = prepare(risk::jobDataSheet(longer));
  QVERIFY(pages.pageCount() >= 2);
  for (int p = 0; p < pages.pageCount(); ++p) {
    const QStringList texts = pages.pages[size_t(p)].texts();
    QVERIFY(texts.contains(
        "Vizsgálati adatlap - 3. Hegesztő munkahely, Magyar Honvédség 5. Bocskai István Lövészdandár"));
    QVERIFY(texts.contains(QString("%1. / %2 oldal").arg(p + 1).arg(pages.pageCount())));
  }
}

void TestAnalysisDocuments::chemicalVersion_data() {
  QTest::addColumn<QVariant>("date");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<bool>("later");
  // The scheme switches on datum_keltido: a date up to 2016-12-31 means R/S, and a date from
  // 2017-01-01 means H/P.
  QTest::newRow("2016-12-31") << QVariant(QDate(2016, 12, 31)) << QDate(2026, 1, 5) << false;
  QTest::newRow("2017-01-01") << QVariant(QDate(2017, 1, 1)) << QDate(2026, 1, 5) << true;
  // A date given as ISO text is read like a date.
  QTest::newRow("as text, 2016") << QVariant("2016-06-30") << QDate(2026, 1, 5) << false;
  // With no date at all, the year of print.today decides the scheme.
  QTest::newRow("undated, today 2016") << QVariant() << QDate(2016, 5, 1) << false;
  QTest::newRow("undated, today 2026") << QVariant() << QDate(2026, 5, 1) << true;
}

// R/S up to 2016, H/P after: the labels of the sheet, the requirement list, the statement
// groups of the list handed over and their source line.
void TestAnalysisDocuments::chemicalVersion() {
  QFETCH(QVariant, date);
  QFETCH(QDate, today);
  QFETCH(bool, later);
  AnalysisPrint print = sample();
  print.analysis["datum_keltido"] = date;
  print.today = today;
  print.substances = {substance("Aceton")};
  // Each row hands over the statement list that matches its expected scheme.
  print.statements = later ? hpList() : rsList();
  const PreparedDocument doc = prepare(chemicalDocument(print));
  // The chemical document on its own has no analysis parts, only the list, one sheet, the
  // requirements and the statements.
  QCOMPARE(kinds(doc), QStringList({"list", "sheet", "requirements", "statements"}));
  const QStringList texts = allTexts(doc);

  QCOMPARE(texts.contains("R mondat száma:"), !later);
  QCOMPARE(texts.contains("S mondat száma:"), !later);
  QCOMPARE(texts.contains("H mondat:"), later);
  QCOMPARE(texts.contains("P mondat:"), later);

  const PreparedPage& requirements = doc.pages[2];
  if (later) {
    // In the H/P scheme only the meanings are checked, and with the joined text, because a meaning
    // may break over lines.
    inOrderFlat(
        requirements,
        {"Követelmény jegyzék", "Robbanásveszélyes", "Tűzveszélyes", "Oxidáló", "Nyomás alatt lévő gáz",
         "Maró hatású", "Akut toxicitás", "Egészségi veszély / Veszélyes az ózonrétegre",
         "Súlyosan veszélyes az egészségre", "Veszélyes a környezetre"},
        "CLP meanings");
    QVERIFY(!requirements.find("A veszélyesség meghatározása"));
  } else {
    // In the R/S scheme the letter codes and their meanings appear as whole texts, followed by the
    // GHS symbol captions.
    inOrder(requirements,
            {"Követelmény jegyzék",
             "A veszélyesség meghatározása",
             "E",
             "Robbanásveszélyes",
             "Robbanás-veszélyes!",
             "O",
             "Égést tápláló, oxidálószer!",
             "F",
             "Könnyen gyulladó, tűzveszélyes!",
             "T+",
             "Nagyon mérgező!",
             "T",
             "Karcinogén!",
             "Mutagén!",
             "Reprodukciót károsító!",
             "Xn",
             "Gyengén mérgező, ártalmas!",
             "C",
             "Maró, korrozív!",
             "Xi",
             "Ingerlő, irritatív!",
             "Allergizáló, szenzibilizáló!",
             "N",
             "Környezeti veszély!",
             "GHS/CLP veszély jelképek",
             "GHS01 Robbanás-veszély",
             "GHS09 Környezet-károsító anyag"},
            "symbols");
  }
  // Both schemes draw nine pictures on the requirements page.
  QCOMPARE(countKind(requirements, PreparedItem::Kind::Picture), 9);

  const PreparedPage& statements = doc.pages[3];
  // statementSource may return several lines, and only the first is used. Only its first 40
  // characters are searched on the page.
  const QString source =
      chemical::statementSource(later ? chemical::PhraseScheme::HP : chemical::PhraseScheme::RS)
          .split('\n')
          .first();
  QVERIFY(statements.find(source.left(40)));
  if (later) {
    // Plain and combined H and P headings appear in order, each followed by its codes.
    inOrder(statements,
            {"H-mondatok - figyelmeztető mondatok", "H225", "Fokozottan tűzveszélyes folyadék és gőz.",
             "EUH066", "H-mondatok - kombinált figyelmeztető mondatok", "H300+H310",
             "P-mondatok - óvintézkedésre vonatkozó mondatok", "P210",
             "P-mondatok - kombinált óvintézkedésre vonatkozó mondatok", "P301+P310"},
            "H/P");
    QVERIFY(!texts.contains("R11"));
  } else {
    // For R/S, the R phrases come before the S phrases, each group with its codes in order.
    inOrder(statements,
            {"A veszélyes anyagok veszélyeire/kockázataira utaló R mondatok", "R11", "Tűzveszélyes", "R36",
             "A veszélyes anyagok biztonságos használatára utaló S mondatok", "S9", "S16"},
            "R/S");
    // The code list holds no combined phrases: their headings are left out.
    QVERIFY(!texts.contains("Összetett R mondatok"));
    QVERIFY(!texts.contains("Összetett S mondatok"));
  }
}

// The list and one sheet per substance with every labelled value.
void TestAnalysisDocuments::chemicalSheet() {
  AnalysisPrint print = sample();
  print.substances = {substance("Aceton"), substance("Toluol")};
  print.statements = rsList();
  const PreparedDocument doc = prepare(chemicalDocument(print));
  // The list numbers the substances from 1 in the order they were handed over.
  inOrder(doc.pages[0], {"Veszélyes anyagok jegyzéke", "1. Aceton", "2. Toluol"}, "list");
  // The joined text is used because long labels and values may break over lines. "Intézkedés
  // szükségessége: " is wanted with its trailing blank.
  inOrderFlat(doc.pages[1],
              {"Aceton",
               "Gyártó, forgalmazó megnevezése:",
               "Vegyiművek Kft.",
               "Fizikai megjelenítési forma:",
               "Folyadék",
               "R mondat száma:",
               "R11, R36",
               "S mondat száma:",
               "S9, S16",
               "Veszély jelölése:",
               "F, Xi",  // stored "F, Xi, ": printed without the last separator
               "Veszély jellege:",
               "Tűzveszélyes",
               "Tűzveszélyességi besorolás:",
               "\"B\" Tűz- és robbanásveszélyes",
               "Éves becsült mennyiség:",
               "200 liter",
               "Exponált munkavállalók száma:",
               "6",
               "Expozicíós idő:",
               "1 >2 óra/műszak/hét",
               "Kockázat szöveges meghatározása:",
               "Belélegezve veszélyes",
               "Szervezetbe kerülése, vagy milyen formában érintkezhet a testtel?",
               "Belégzés, bőr",
               "Szállítás",
               "Tisztítás",
               "Veszélyes összetevők",
               "Megnevezés",
               "Koncentrátum (%)",
               "AK-érték (mg/m3)",
               "Aceton",
               "100",
               "1210",
               "Egyéni védőeszköz biztosítása:",
               "Védőszemüveg",
               "Oldószerálló kesztyű",
               "Intézkedés szükségessége: ",
               "Jól szellőző helyen tárolandó",
               "Kockázatbecslés:",
               "Valószínűség*:",
               "2. A kockázat olyan mértékű, hogy intézkedést igényel ugyan, de nem sürgősséggel",
               "Várható következmény**:",
               "C. Nem valószínű, de előfordulhat",
               "*   1. A kockázat jelentéktelen, intézkedést nem igényel"},
              "sheet");
  // The second footnote line, for the expected consequence, must be on the sheet as well.
  QVERIFY(doc.pages[1].find("**  A. Elkerülhetetlen"));
  // The second substance gets its own sheet on the next page.
  QVERIFY(doc.pages[2].texts().contains("Toluol"));
}

// The simplified points: the risk class in a box beside an endpoint (empty when not set), the
// remark and proposal, the responsible person and deadline of any point, the legend below.
void TestAnalysisDocuments::simplifiedDocument() {
  AnalysisPrint print = sample();
  // points[3] is given a responsible person and a deadline text. The expected order shows them
  // under the group point 2, so a group point may carry them too.
  print.points[3]["felelos"] = "Fehér Anna";
  print.points[3]["hataridoszov"] = "Szükség szerint";
  const PreparedDocument doc = prepare(risk::simplifiedDocument(print));
  // The simplified document has the same page layout as the full analysis without the military
  // switch.
  QCOMPARE(kinds(doc), QStringList({"cover", "empty", "points", "empty", "summary", "signature"}));
  const PreparedPage& page = doc.pages[2];
  inOrder(page,
          {"Kockázatértékelés - 3. Hegesztő munkahely",
           "Kockázatelemzés vizsgálati pontjai",
           "1.  Pont 1 szövege",
           "1.1.  Pont 1.1 szövege",
           "3",
           "Észrevétel 1.1",
           "Javaslat 1.1",
           "Felelős neve:",
           "Tóth Gábor",
           "Határidő:",
           "2016. 04. 30.",
           "2.  Pont 2 szövege",
           "Felelős neve:",
           "Fehér Anna",
           "Határidő:",
           "Szükség szerint",
           "2.1.  Pont 2.1 szövege",
           "Nincs eltérés",
           "Határidő:",
           "Folyamatos",
           "Értékelés: 1 - A kockázat jelentéktelen, nincs szükség intézkedésre; 2 - A kockázat olyan "
           "mértékű, hogy hosszú távú intézkedést igényel"},
          "simplified");
  // The simplified points carry no consequence, probability or measure lines.
  QVERIFY(!page.texts().contains(kConsequence3));
  // The boxes: one per endpoint, beside the point line; the class inside the first.
  std::vector<QRectF> boxes;
  for (const PreparedItem& i : page.items)
    if (i.kind == PreparedItem::Kind::Frame) boxes.push_back(i.rect);
  // There is one Frame per endpoint (1.1 and 2.1), in item order, each aligned with the top of its
  // point line within 0.01.
  QCOMPARE(int(boxes.size()), 2);
  const PreparedItem* number = item(page, "3");
  QVERIFY(boxes[0].contains(number->rect.center()));
  QVERIFY(qAbs(boxes[0].top() - item(page, "1.1.  Pont 1.1 szövege")->rect.top()) < 0.01);
  QVERIFY(qAbs(boxes[1].top() - item(page, "2.1.  Pont 2.1 szövege")->rect.top()) < 0.01);
  // The box of the cleared endpoint 2.1 must hold no text. A text whose centre falls inside it
  // fails the test at once.
  for (const PreparedItem& i : page.items)
    if (i.kind == PreparedItem::Kind::Text && !i.text.isEmpty() && boxes[1].contains(i.rect.center()))
      QFAIL("the cleared class printed");
  // The point text stays clear of the boxes.
  QVERIFY(item(page, "1.1.  Pont 1.1 szövege")->rect.right() < boxes[0].left());
}

// No text runs past its box (where it would be cut off) and nothing past the page's right
// margin, in every document.
void TestAnalysisDocuments::nothingCut() {
  AnalysisPrint print = sample();
  print.military = true;
  print.doctor = true;
  print.substances = {substance("Aceton")};
  print.statements = hpList();
  // The three analysis-based documents are prepared with the H/P list. The list is then switched
  // to R/S, the date set to 2015, and the chemical document prepared on its own.
  const std::pair<const char*, PreparedDocument> documents[] = {
      {"analysis", prepare(analysisDocument(print))},
      {"job sheet", prepare(risk::jobDataSheet(print))},
      {"simplified", prepare(risk::simplifiedDocument(print))},
  };
  print.statements = rsList();
  print.analysis["datum_keltido"] = QDate(2015, 1, 1);
  const PreparedDocument rs = prepare(chemicalDocument(print));
  // rs is checked inside each of the three named iterations, so its failures carry the name of
  // whichever document is current.
  for (const auto& [name, doc] : documents)
    for (const PreparedDocument* d : {&doc, &rs})
      for (int p = 0; p < d->pageCount(); ++p)
        for (const PreparedItem& item : d->pages[p].items) {
          const QString where = QString("%1, page %2: %3").arg(name).arg(p + 1).arg(item.text);
          // Nothing past the right margin (12 mm) of the page.
          QVERIFY2(item.rect.right() <= d->pages[p].size.width() - 12 + 0.01, qPrintable(where));
          if (item.kind == PreparedItem::Kind::Text)
            QVERIFY2(widthMm(item.text, item.font) <= item.rect.width() + 0.2, qPrintable(where));
        }
}

QTEST_MAIN(TestAnalysisDocuments)
#include "test_analysis_documents.moc"
