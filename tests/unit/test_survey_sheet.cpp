/*
 * Checks the printed survey sheet of a risk template. Each test fills a SurveySheetPrint from
 * sample(), builds it with risk::surveySheet, lays it out with prepare and inspects the pages. The
 * first page must carry the title, the template name and the owner block, and the last page the
 * point lines. Each point line is found by its exact text through lineOf, and boxesOn counts the
 * boxes printed beside the lines. The data rows vary the endpoint flag, the proposal switch and
 * the proposal text.
 */
#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "risk/SurveySheetDocument.h"
#include "support/PreparedPages.h"

using namespace kit::report;
using Row = QVariantHash;

namespace {

// The depth is the number of dots plus one, so "1.1.1" has depth 3. The text is "Pont " plus the
// number, which is the pattern lineOf searches for.
Row point(const QString& number, const QVariant& engedely, const QString& proposal = {}) {
  return {{"ertek", number},
          {"melyseg", int(number.count('.')) + 1},
          {"engedely", engedely},
          {"szoveg", "Pont " + number},
          {"javaslat", proposal}};
}

// The owner fields appear in the order name, postal code, city, street, phone and tax number, as
// the expected front-page lines below show them.
risk::SurveySheetPrint sample() {
  risk::SurveySheetPrint p;
  p.riskTemplate = {{"nev", "Irodai munkahely"}};
  p.owner = {"Biztonság Kft.", "6720", "Szeged", "Fő u. 1.", "(62)123-45-67", "12345678-2-13"};
  return p;
}

// Searches only the last page, for the exact text "<number>.  Pont <number>" with two blanks after
// the dot. It returns null when no item matches.
const PreparedItem* lineOf(const PreparedDocument& doc, const QString& number) {
  return exactText(doc.pages.back(), number + ".  Pont " + number);
}

// Counts only frames whose width is within 0.01 of 7; frames of any other width are ignored.
int boxesOn(const PreparedPage& page) {
  int boxes = 0;
  for (const PreparedItem& item : page.items)
    if (item.kind == PreparedItem::Kind::Frame && qAbs(item.rect.width() - 7) < 0.01) ++boxes;
  return boxes;
}

}  // namespace

// The survey sheet of a risk template: its front page and its point lines.
class TestSurveySheet : public QObject {
  Q_OBJECT

 private slots:
  void frontPage() {
    risk::SurveySheetPrint p = sample();
    const PreparedDocument doc = prepare(risk::surveySheet(p));
    // The sample has no points, yet two pages are expected: the front page and the page of point
    // lines.
    QCOMPARE(int(doc.pages.size()), 2);
    const PreparedPage& front = doc.pages.front();
    for (const char* text :
         {"Kockázatelemzési felmérőlap", "Irodai munkahely",
          "A vizsgálat helye:", "A vizsgálat időpontja:", "A vizsgálatot végezte:",
          "Az adatokat szolgáltatta:", "A vizsgált gép/munkaeszköz/anyag/technológia/munkakör leírása:",
          "Biztonság Kft.,  Cím: 6720, Szeged, Fő u. 1.,  Tel.: (62)123-45-67", "Adószám: 12345678-2-13"})
      QVERIFY2(exactText(front, QString::fromUtf8(text)), text);
    // With the switch Adoszam on, the tax-number line is empty.
    p.taxNumberSwitch = true;
    QVERIFY(!prepare(risk::surveySheet(p)).pages.front().find("Adószám"));
  }

  // A line per point by its endpoint flag, the proposal only with the switch and a text.
  void pointLines_data() {
    QTest::addColumn<QVariant>("engedely");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("box");
    QTest::addColumn<bool>("proposalPrinted");
    // An endpoint ("1") prints in normal weight with a box, while a group point ("0") or an empty
    // flag prints in bold without one. The proposal appears only when the switch is on and its
    // text is not empty.
    QTest::newRow("endpoint") << QVariant("1") << false << "Javaslat" << false << true << false;
    QTest::newRow("endpoint, switch on") << QVariant("1") << true << "Javaslat" << false << true << true;
    QTest::newRow("endpoint, switch on, no proposal")
        << QVariant("1") << true << "" << false << true << false;
    QTest::newRow("group point") << QVariant("0") << true << "Javaslat" << true << false << true;
    QTest::newRow("flag empty") << QVariant() << false << "" << true << false << false;
  }
  void pointLines() {
    QFETCH(QVariant, engedely);
    QFETCH(bool, switchOn);
    QFETCH(QString, proposal);
    QFETCH(bool, bold);
    QFETCH(bool, box);
    QFETCH(bool, proposalPrinted);
    risk::SurveySheetPrint p = sample();
    p.proposals = switchOn;
    p.points = {point("1", engedely, proposal)};
    const PreparedDocument doc = prepare(risk::surveySheet(p));
    const PreparedItem* line = lineOf(doc, "1");
    QVERIFY(line);
    QCOMPARE(line->font.bold, bold);
    // Only one point is set, so the expected count is exactly 1 or 0.
    QCOMPARE(boxesOn(doc.pages.back()), box ? 1 : 0);
    QCOMPARE(exactText(doc.pages.back(), "Javaslat") != nullptr, proposalPrinted);
    // The rating legend is expected on the last page in every row, whatever the flag.
    QVERIFY(doc.pages.back().find("Értékelés: 0 - Nem vonatkozik, 1 - Megfelelt, 2 - Nem felelt meg"));
  }

  // 1, 1.1 and 1.1.1 start 20 units apart and end at the same right edge.
  void indentedToOneEdge() {
    risk::SurveySheetPrint p = sample();
    p.points = {point("1", "0"), point("1.1", "0"), point("1.1.1", "1")};
    const PreparedDocument doc = prepare(risk::surveySheet(p));
    const PreparedItem* a = lineOf(doc, "1");
    const PreparedItem* b = lineOf(doc, "1.1");
    const PreparedItem* c = lineOf(doc, "1.1.1");
    QVERIFY(a && b && c);
    // A 20-unit step at 96 units per inch, converted to millimetres: about 5.29.
    const double step = 20 * 25.4 / 96;
    QVERIFY(qAbs(b->rect.left() - a->rect.left() - step) < 0.01);
    QVERIFY(qAbs(c->rect.left() - b->rect.left() - step) < 0.01);
    QVERIFY(qAbs(a->rect.right() - c->rect.right()) < 0.01);
    QVERIFY(qAbs(b->rect.right() - c->rect.right()) < 0.01);
    // The two group points are bold and the endpoint is not, so only 1.1.1 gets a box.
    QVERIFY(a->font.bold && b->font.bold && !c->font.bold);
    QCOMPARE(boxesOn(doc.pages.back()), 1);
  }
};

QTEST_MAIN(TestSurveySheet)
#include "test_survey_sheet.moc"
