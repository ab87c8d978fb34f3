/*
 * Builds the two printed psychosocial documents: a blank survey form from a template's points, and
 * the examination document from the examination, its site, its points and its general text. Both
 * print their points through pointTable, which copies each point into a TableRows of line, depth,
 * weight and harm. Its single detail band holds one computed text for each depth and weight pair,
 * so each row appears only in the element that matches it, which gives the indent and the bold.
 * The examination document is a chain of reports: cover, optional general text with the level
 * table, an empty numbered page, the points, the findings by level, and the proposal with
 * signatures.
 */
#include "PsychosocialDocuments.h"

#include <QSet>
#include <algorithm>

#include "PsychosocialRules.h"
#include "RiskDocumentPieces.h"
#include "kit/report/DocumentPieces.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/richtext/Rtf.h"
#include "session/ReportHeaders.h"

namespace risk::psychosocial {

using namespace kit::report;
using namespace kit::report::pieces;
using namespace risk::pieces;
using Row = QVariantHash;

namespace {

// The point tables were laid out in screen units of 1/96 inch: the text column ends at 535,
// each depth indents by 20.
constexpr double kUnit = 25.4 / 96;
// 535 units × 25.4/96 ≈ 141.6 mm from the left edge; the harm column starts 1.5 mm further on and
// fills the rest of the page width.
constexpr double kTextRight = 535 * kUnit;
constexpr double kHarmLeft = kTextRight + 1.5;
constexpr double kHarmWidth = kWidth - kHarmLeft;
// Points nested deeper than this are printed at this depth.
constexpr int kDeepest = 4;

// Uses melyseg when it is a positive integer, capped at 4; otherwise it counts the dot-separated
// parts of ertek: "2.3.1" gives 3, "2..1" gives 2 because empty parts are skipped, "" gives 0 and
// so 1, and "1.2.3.4.5" gives 4.
int depthOf(const Row& point) {
  bool ok = false;
  const int depth = textOf(point, "melyseg").toInt(&ok);
  if (ok && depth > 0) return std::min(depth, kDeepest);
  return std::clamp(int(textOf(point, "ertek").split(QLatin1Char('.'), Qt::SkipEmptyParts).size()), 1,
                    kDeepest);
}

// The heads of a point table.
Band tableHead() {
  // Both framed heads are 6.5 mm tall and split the page at kHarmLeft, like the cells of each row.
  Band band{6.5};
  Element left = single(QStringLiteral("Veszély azonosítása"), {0, 0, kHarmLeft, 6.5}, 9.5, true,
                        Qt::AlignHCenter | Qt::AlignVCenter);
  left.frame = true;
  Element right = single(QStringLiteral("Súlyosság"), {kHarmLeft, 0, kHarmWidth, 6.5}, 9.5, true,
                         Qt::AlignHCenter | Qt::AlignVCenter);
  right.frame = true;
  band.elements = {left, right};
  return band;
}

// The rows of a point table: the line of each point, its depth, whether it is printed bold and
// its harm. The detail band holds one text per depth and weight, each printing only the rows of
// its kind, so that a row is indented by its depth and bold by its kind.
struct PointTable {
  std::shared_ptr<TableRows> rows;
  Band detail;
};

PointTable pointTable(const std::vector<const Row*>& points, const std::function<bool(const Row&)>& bold,
                      const std::function<double(int depth)>& indent, bool withHarm) {
  const QStringList fields{QStringLiteral("line"), QStringLiteral("depth"), QStringLiteral("bold"),
                           QStringLiteral("harm")};
  // The field order must match the order of the values appended below.
  auto rows = std::make_shared<TableRows>(fields);
  for (const Row* p : points)
    rows->append({pointLine(*p), depthOf(*p), bold(*p), withHarm ? textOf(*p, "artalom") : QString()});

  // The two framed empty cells draw only the borders of a row; the texts are laid over them.
  Band line{5.2};
  Element leftCell = make::text(QString(), {0, 0, kHarmLeft, 5.2});
  leftCell.frame = true;
  Element rightCell = make::text(QString(), {kHarmLeft, 0, kHarmWidth, 5.2});
  rightCell.frame = true;
  line.elements = {leftCell, rightCell};
  // This makes eight texts, and since depthOf always returns 1 to 4, each row fills exactly one of
  // them. The indent is floored at 1 mm: in the points report depth 1 gives 4 × kUnit ≈ 1.06 mm,
  // and in the blank form 20 × kUnit ≈ 5.3 mm.
  for (int depth = 1; depth <= kDeepest; ++depth) {
    for (const bool strong : {true, false}) {
      const double x = std::max(1.0, indent(depth));
      Element text = make::computed(
          [rows, depth, strong](const RowSource&) {
            const bool mine = rows->value(QStringLiteral("depth")).toInt() == depth &&
                              rows->value(QStringLiteral("bold")).toBool() == strong;
            return mine ? rows->value(QStringLiteral("line")).toString() : QString();
          },
          {x, 0.6, kTextRight - x, 4.2}, strong);
      text.stretch = true;
      line.elements.push_back(text);
    }
  }
  // Without harm, as in the blank form, the right cell stays an empty framed box to write in.
  if (withHarm) {
    Element harm =
        make::computed([rows](const RowSource&) { return rows->value(QStringLiteral("harm")).toString(); },
                       {kHarmLeft + 1, 0.6, kHarmWidth - 2, 4.2});
    harm.stretch = true;
    line.elements.push_back(harm);
  }
  return {rows, line};
}

// The legal texts of the cover and of the blank form, one paragraph each.
std::vector<Band> legalParagraphs() {
  // The two legal texts are each followed by a 2 mm gap.
  std::vector<Band> body;
  for (const LegalText text : {LegalText::ProfessionalActivity, LegalText::PsychosocialRisk}) {
    body.push_back(flowingText(legalText(text), 0, 9));
    body.push_back(gap(2));
  }
  return body;
}

// ---------------------------------------------------------------------------------------------
// The blank survey form

// A caption with a ruled line to write on.
Band writingLine(const QString& caption) {
  // The caption takes the first 62 mm, and the ruled line runs from there to the right edge, 7 mm
  // down.
  constexpr double captionWidth = 62;
  return Band{
      8,
      {single(caption, {0, 2.5, captionWidth, 5}, 10, true), rule(captionWidth, 7, kWidth - captionWidth)}};
}

// The harm legend in lines as wide as the page, the credit line and the page number.
Band legendFooter() {
  // The height starts at 0 and is set at the end, once the number of legend lines is known.
  Band band{0, {rule(0, 0.5, kWidth)}};
  const Font f = font(7);
  const double lh = lineHeight(f);
  double y = 1.2;
  QString line;
  const auto flush = [&] {
    if (line.isEmpty()) return;
    band.elements.push_back(single(line, {0, y, kWidth, lh}, 7));
    y += lh;
    line.clear();
  };
  // The legend items are packed greedily, joined by ";  ", while the joined text still fits on one
  // line of page width. When the next item would wrap the line, the line is written and the item
  // starts a new one. An item wider than the page is still put alone on its own line.
  for (const QString& item : harmLegend()) {
    const QString longer = line.isEmpty() ? item : line + QStringLiteral(";  ") + item;
    if (!line.isEmpty() && breakLines(longer, f, kWidth, true).size() > 1) flush();
    line = line.isEmpty() ? item : line + QStringLiteral(";  ") + item;
  }
  flush();
  // The credit line and the page number share the last y, and the height leaves 4.5 mm for them.
  y += 0.8;
  band.elements.push_back(single(creditLine(), {0, y, 100, 4}, 7));
  band.elements.push_back(pageNumber(y));
  band.height = y + 4.5;
  return band;
}

// ---------------------------------------------------------------------------------------------
// The examination document

QString siteAddress(const Row& site) {
  return joined({textOf(site, "isz"), textOf(site, "telepules"), textOf(site, "cim")});
}

Report coverReport(const ExaminationPrint& print) {
  const Row& e = print.examination;
  std::vector<Band> body{gap(10)};
  body.push_back(centredTitle(textOf(print.site, "nev"), 14, 1));
  body.push_back(centredTitle(siteAddress(print.site), 10, 3));
  // The worker's name is printed only when the printdolgozo flag is set.
  if (flagOf(e, "printdolgozo")) body.push_back(centredTitle(textOf(e, "dolgozonev"), 11, 3));
  body.push_back(gap(28));
  body.push_back(centredTitle(QStringLiteral("Pszichoszociális kockázatok értékelése"), 20, 2));
  body.push_back(centredTitle(QStringLiteral("(Munkaanyag, belső használatra)"), 11, 28));
  body.push_back(dataLine(QStringLiteral("Kockázatértékelés időpontja:"), textOf(e, "datum_kelt")));
  body.push_back(
      dataLine(QStringLiteral("A következő felülvizsgálat indokolt:"), textOf(e, "datum_ujvizsg")));
  body.push_back(dataLine(QStringLiteral("Munkakör/Tevékenység:"), textOf(e, "munkakor")));
  body.push_back(dataLine(QStringLiteral("Érintett személyek száma:"), textOf(e, "letszam")));
  body.push_back(dataLine(QStringLiteral("Kockázatértékelést készítették:"),
                          joined({textOf(e, "vegeztemv"), textOf(e, "beosztasmv")}, QStringLiteral(" "))));
  // This line has no caption and holds the second preparer, under the first.
  body.push_back(
      dataLine(QString(), joined({textOf(e, "vegezte"), textOf(e, "beosztas")}, QStringLiteral(" "))));
  body.push_back(gap(14));
  for (Band& b : legalParagraphs()) body.push_back(std::move(b));
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = creditFooter();
  return r;
}

// The table of the five levels: the two harm categories, the level and its definition.
std::vector<Band> levelTable() {
  // The widths are 52 mm and 32 mm, and the definition takes the rest of the page width.
  constexpr double harmWidth = 52, levelWidth = 32, definitionWidth = kWidth - harmWidth - levelWidth;
  const auto cells = [&](const QStringList& texts, bool bold) {
    const double widths[] = {harmWidth, levelWidth, definitionWidth};
    Band band{0};
    double height = 0, x = 0;
    // Every row is as tall as its tallest wrapped text plus 1.6 mm. The frames are drawn
    // afterwards at that height, so all three cells of a row are equally tall.
    for (int i = 0; i < 3; ++i) {
      const Element t = wrapped(texts[i], x + 1, 0.8, widths[i] - 2, 8.5, bold);
      height = std::max(height, t.rect.height() + 1.6);
      band.elements.push_back(t);
      x += widths[i];
    }
    x = 0;
    for (int i = 0; i < 3; ++i) {
      band.elements.push_back(frame({x, 0, widths[i], height}));
      x += widths[i];
    }
    band.height = height;
    return band;
  };
  std::vector<Band> body{heading(QStringLiteral("Kockázati szintek meghatározása"), 4, 11)};
  body.push_back(cells({QStringLiteral("Súlyosság, ártalom hatása"), QStringLiteral("Kockázat szintje"),
                        QStringLiteral("Definiálás")},
                       true));
  // There is one row per entry of riskLevels(), with that level's harms one per line in the first
  // cell.
  for (int level = 0; level < riskLevels().size(); ++level)
    body.push_back(
        cells({harmsOfLevel(level).join(QLatin1Char('\n')), riskLevels().at(level), levelDefinition(level)},
              false));
  return body;
}

Report generalTextReport(const ExaminationPrint& print) {
  std::vector<Band> body;
  // The rich text is printed only when there is one; the level table follows either way.
  if (print.generalText) {
    Element text;
    text.kind = Element::Kind::RichText;
    text.rect = {0, 0, kWidth, 4};
    text.richText = print.generalText;
    text.stretch = true;
    Band band{5, {text}};
    // keepTogether is off so that a long general text need not fit on one page.
    band.keepTogether = false;
    body.push_back(band);
    body.push_back(gap(4));
  }
  for (Band& b : levelTable()) body.push_back(std::move(b));
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = creditFooter();
  return r;
}

// This report has no content, only the page-number footer.
Report emptyPage() {
  Report r;
  r.pageFooter = numberFooter();
  return r;
}

Band pointsPageHeader(const ExaminationPrint& print) {
  const QString title = QStringLiteral("Pszichoszociális kockázatértékelés - ") +
                        textOf(print.examination, "sorszam") + QStringLiteral(". ") +
                        textOf(print.examination, "nev");
  const Element t = wrapped(title, 0, 0, kWidth, 8.5, false);
  return Band{t.rect.height() + 2.5, {t, rule(0, t.rect.height() + 0.8, kWidth)}};
}

// The points part; its rows live as long as the document's detail band.
Report pointsReport(const ExaminationPrint& print) {
  // Only the points that pass isPrintedPoint are listed, so their order follows print.points.
  std::vector<const Row*> printed;
  for (const Row& p : print.points)
    if (isPrintedPoint(p)) printed.push_back(&p);
  // A point is printed bold when its engedely is exactly "0".
  PointTable table = pointTable(
      printed, [](const Row& p) { return textOf(p, "engedely") == QLatin1String("0"); },
      [](int depth) { return depth * 20 * kUnit - 16 * kUnit; }, true);
  Report r;
  r.pageHeader = pointsPageHeader(print);
  std::vector<Band> head{centredTitle(QStringLiteral("Kockázatértékelés vizsgálati pontjai"), 13, 4)};
  // When no point is printed, the title carries the table head too, so the heads still appear
  // above the empty table.
  if (printed.empty()) head.push_back(tableHead());
  r.title = sequence(std::move(head));
  r.columnHeader = tableHead();
  // r.rows is a plain pointer; the rows stay alive through the shared_ptr captured by the detail's
  // texts.
  r.rows = table.rows.get();
  r.detail = table.detail;
  r.pageFooter = creditFooter();
  return r;
}

// "Kockázatértékelés" and the level sections that have findings.
Report assessmentReport(const ExaminationPrint& print) {
  std::vector<Band> body;
  // Each level gets the points whose sectionOf equals it. A level with none prints nothing, and a
  // point that matches no level appears in no section.
  for (int level = 0; level < riskLevels().size(); ++level) {
    std::vector<const Row*> found;
    for (const Row& p : print.points)
      if (sectionOf(p) == level) found.push_back(&p);
    if (found.empty()) continue;
    // The title stays with the first finding.
    Band title = heading(sectionTitle(level), 5, 10);
    const Element first =
        wrapped(QStringLiteral("-") + textOf(*found.front(), "szoveg"), 4, title.height, kWidth - 4, 9.5);
    title.elements.push_back(first);
    title.height = first.rect.bottom() + 0.6;
    body.push_back(title);
    for (size_t i = 1; i < found.size(); ++i) {
      const Element line = wrapped(QStringLiteral("-") + textOf(*found[i], "szoveg"), 4, 0, kWidth - 4, 9.5);
      body.push_back(Band{line.rect.height() + 0.6, {line}});
    }
    // The definition is laid out in the regular font and then printed as an italic copy, keeping
    // the height measured for the regular font.
    const Element definition = wrapped(levelDefinition(level), 0, 2, kWidth, 9, false);
    Element italic = definition;
    italic.font.italic = true;
    body.push_back(Band{definition.rect.bottom() + 2, {italic}});
  }
  Report r;
  r.title = centredTitle(QStringLiteral("Kockázatértékelés"), 16, 6);
  r.detail = sequence(std::move(body));
  r.pageFooter = creditFooter();
  return r;
}

Report closingReport(const ExaminationPrint& print) {
  const Row& e = print.examination;
  std::vector<Band> body;
  {
    Element proposal;
    proposal.kind = Element::Kind::RichText;
    proposal.rect = {0, 0, kWidth, 4};
    // The proposal is stored text that is turned into a document at size 10 and may break across
    // pages.
    proposal.richText = kit::richtext::storedTextDocument(e.value(QStringLiteral("javaslat")).toString(), 10);
    proposal.stretch = true;
    Band band{5, {proposal}};
    band.keepTogether = false;
    body.push_back(band);
  }
  body.push_back(gap(12));
  body.push_back(dataLine(
      QStringLiteral("Kelt:"),
      session::placeAndDateLine(textOf(e, "kelthely"), dateOf(e.value(QStringLiteral("datum_kelt")))), 0, 14,
      false));
  constexpr double column = 70, rightColumn = kWidth - column;
  Band signatures{0};
  signatures.elements.push_back(
      single(QStringLiteral("P. H."), {0, 10, kWidth, 5}, 10, false, Qt::AlignHCenter));
  constexpr double lineY = 34;
  // The left signature appears only when vegeztemv is filled; the right one is always printed,
  // even when it is empty.
  if (!textOf(e, "vegeztemv").isEmpty())
    signature(signatures, 0, lineY, column, textOf(e, "vegeztemv"), textOf(e, "beosztasmv"));
  signature(signatures, rightColumn, lineY, column, textOf(e, "vegezte"), textOf(e, "beosztas"));
  // The band is 34 + 16 = 50 mm tall, which leaves room below the signature lines.
  signatures.height = lineY + 16;
  body.push_back(signatures);
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = creditFooter();
  return r;
}

}  // namespace

Document blankSurveyForm(const BlankFormPrint& print) {
  const Row& t = print.surveyTemplate;
  // A point is bold when any point names its ertek as its szulo: with points "1" and "1.1" whose
  // szulo is "1", point "1" is bold and "1.1" is not.
  QSet<QString> parents;
  for (const Row& p : print.points) parents.insert(textOf(p, "szulo"));
  std::vector<const Row*> points;
  for (const Row& p : print.points) points.push_back(&p);
  PointTable table = pointTable(
      points, [parents](const Row& p) { return parents.contains(textOf(p, "ertek")); },
      [](int depth) { return depth * 20 * kUnit; }, false);

  Report r;
  {
    // Each page is headed with the template's key and name, with a rule under them.
    const QString name = textOf(t, "kockazat_pszminta_kod") + QStringLiteral(". ") + textOf(t, "nev");
    const Element e = wrapped(name, 0, 0, kWidth, 8.5);
    r.pageHeader = Band{e.rect.height() + 2.5, {e, rule(0, e.rect.height() + 0.8, kWidth)}};
  }
  std::vector<Band> head{centredTitle(QStringLiteral("Felmérő adatlap"), 18, 4)};
  // Seven captions, each with a ruled line to fill in by hand.
  for (const char* caption : {"Vizsgált cég neve:", "Címe:", "Munkavállaló neve:", "Munkakör/Tevékenység:",
                              "Érintett személyek száma:", "Felmérést készítette:", "Felmérés időpontja:"})
    head.push_back(writingLine(QString::fromUtf8(caption)));
  head.push_back(gap(5));
  for (Band& b : legalParagraphs()) head.push_back(std::move(b));
  head.push_back(heading(QStringLiteral("Kockázatok azonosítása, értékelése"), 3, 11));
  head.push_back(gap(1));
  if (points.empty()) head.push_back(tableHead());
  r.title = sequence(std::move(head));
  r.columnHeader = tableHead();
  r.rows = table.rows.get();
  r.detail = table.detail;
  r.pageFooter = legendFooter();

  Document d;
  d.title = QStringLiteral("Felmérő adatlap");
  d.reports.push_back(std::move(r));
  return d;
}

Document examinationDocument(const ExaminationPrint& print) {
  Document d;
  d.title = QStringLiteral("Pszichoszociális kockázatok értékelése");
  d.reports.push_back(coverReport(print));
  // The general text and level table are left out when the printszoveg flag is set.
  if (!flagOf(print.examination, "printszoveg")) d.reports.push_back(generalTextReport(print));
  d.reports.push_back(emptyPage());
  d.reports.push_back(pointsReport(print));
  d.reports.push_back(assessmentReport(print));
  d.reports.push_back(closingReport(print));
  return d;
}

}  // namespace risk::psychosocial
