/*
 * Builds the printable survey sheet of a risk template as a report document of two reports, from a
 * SurveySheetPrint the caller has already filled. The first report is the front page: the title,
 * the certification picture if one is given, the template's name, ruled lines to write in, a
 * framed area for the description, and the owner and tax number as its page footer. The second
 * report has one band per point in the order given. Each band holds the point's number and wording
 * indented by depth, its proposal when asked, and a verdict box for an endpoint, under a page
 * header that repeats the template's name and above the legend footer.
 */
#include "SurveySheetDocument.h"

#include <algorithm>

#include "RiskDocumentPieces.h"
#include "kit/report/DocumentPieces.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"

namespace risk {

using namespace kit::report;
using namespace kit::report::pieces;
using namespace risk::pieces;
using Row = QVariantHash;

namespace {

// The point lines were laid out in screen units of 1/96 inch: each depth indents by 20, every
// line ends at 640; the verdict box stands right of that edge.
constexpr double kUnit = 25.4 / 96;
// 640 × 25.4 / 96 ≈ 169.33, so the box starts at about 172.33 and, being 7 wide, ends at about
// 179.33.
constexpr double kLineRight = 640 * kUnit;
constexpr double kBoxLeft = kLineRight + 3;
constexpr double kBoxSize = 7;

// Takes "melyseg" when it reads as a positive integer; otherwise counts the dot-separated parts of
// "ertek", skipping empty parts, with 1 as the least. For example, "2.3.1" gives 3, and an empty
// number gives 1.
int depthOf(const Row& point) {
  bool ok = false;
  const int depth = textOf(point, "melyseg").toInt(&ok);
  if (ok && depth > 0) return depth;
  return std::max(1, int(textOf(point, "ertek").split(QLatin1Char('.'), Qt::SkipEmptyParts).size()));
}

// A caption with a ruled place to write in.
Band writingLine(const QString& caption, double captionWidth = 55) {
  // The band is 9 high, and the rule runs from the caption's right edge at height 8 to the page's
  // right edge, so the captions of different widths still share one right end.
  return Band{
      9, {single(caption, {0, 3, captionWidth, 5}, 10, true), rule(captionWidth, 8, kWidth - captionWidth)}};
}

Report frontPage(const SurveySheetPrint& p) {
  std::vector<Band> body{gap(6), centredTitle(QStringLiteral("Kockázatelemzési felmérőlap"), 20, 6)};
  if (!p.certification.isNull()) {
    // The picture is fitted into 40 × 25 with its proportions kept. A 400 × 100 picture becomes 40
    // × 10, is centred at (kWidth − 40) / 2, and gets a band 14 high.
    const QSizeF size = QSizeF(p.certification.size()).scaled(QSizeF(40, 25), Qt::KeepAspectRatio);
    body.push_back(
        Band{size.height() + 4,
             {picture(p.certification, {(kWidth - size.width()) / 2, 0, size.width(), size.height()})}});
  }
  body.push_back(centredTitle(textOf(p.riskTemplate, "nev"), 14, 10));
  for (const char* caption : {"A vizsgálat helye:", "A vizsgálat időpontja:", "A vizsgálatot végezte:",
                              "Az adatokat szolgáltatta:"})
    body.push_back(writingLine(QString::fromUtf8(caption)));
  body.push_back(gap(6));
  body.push_back(
      heading(QStringLiteral("A vizsgált gép/munkaeszköz/anyag/technológia/munkakör leírása:"), 2, 10));
  Band area{72, {frame({0, 1, kWidth, 68})}};
  body.push_back(area);
  // The owner line and the tax number at the bottom of the page.
  Band owner{0};
  // The owner text may wrap, so the tax number line is placed below the wrapped text's bottom, and
  // the footer's height follows it: a longer owner line makes a taller footer.
  const Element line =
      wrapped(session::ownerLine(p.owner), 0, 1, kWidth, 8.5, false, Qt::AlignHCenter | Qt::AlignTop);
  owner.elements = {
      rule(0, 0, kWidth), line,
      single(session::taxNumberLine(p.owner, p.taxNumberSwitch, session::TaxNumberRule::PrintWhenSwitchOff),
             {0, line.rect.bottom() + 0.5, kWidth, 4.5}, 8.5, false, Qt::AlignHCenter)};
  owner.height = line.rect.bottom() + 6;
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = owner;
  return r;
}

Band legendFooter() {
  return Band{6, {rule(0, 0.5, kWidth), single(surveySheetLegend(), {0, 1.5, 140, 4}, 8), pageNumber(1.5)}};
}

// One point: its line from its depth to the common right edge, the proposal under it when asked,
// the verdict box of an endpoint.
Band pointBand(const Row& point, bool proposals) {
  const bool endpoint = textOf(point, "engedely") == QLatin1String("1");
  // A depth of 2 gives 40 screen units, about 10.58, and the text's width is what is left up to
  // kLineRight, so deeper points wrap sooner.
  const double x = depthOf(point) * 20 * kUnit;
  // The flag passed last is set only when "engedely" is not "1", that is for a point without a
  // verdict box.
  const Element line = wrapped(textOf(point, "ertek") + QStringLiteral(".  ") + textOf(point, "szoveg"), x,
                               0.8, kLineRight - x, 9.5, !endpoint);
  Band band{0, {line}};
  double bottom = line.rect.bottom();
  if (proposals && !textOf(point, "javaslat").isEmpty()) {
    // The proposal is indented 4 further than its point and starts 0.3 below the point's last text
    // line, and the band's bottom moves down to it.
    Element proposal = wrapped(textOf(point, "javaslat"), x + 4, bottom + 0.3, kLineRight - x - 4, 8.5);
    proposal.font.italic = true;
    band.elements.push_back(proposal);
    bottom = proposal.rect.bottom();
  }
  if (endpoint) {
    band.elements.push_back(frame({kBoxLeft, 0.3, kBoxSize, kBoxSize}, 0.35));
    // The box is 7.3 deep from the band's top, so a one-line endpoint still gets a band tall
    // enough to hold it.
    bottom = std::max(bottom, kBoxSize + 0.3);
  }
  band.height = bottom + 1.5;
  return band;
}

Report pointsReport(const SurveySheetPrint& p) {
  std::vector<Band> body;
  for (const Row& point : p.points) body.push_back(pointBand(point, p.proposals));
  Report r;
  const Element name = wrapped(textOf(p.riskTemplate, "nev"), 0, 0, kWidth, 8.5);
  // The header's height follows the wrapped name, and the rule sits 0.8 below the name whatever
  // its number of lines.
  r.pageHeader = Band{name.rect.height() + 2.5, {name, rule(0, name.rect.height() + 0.8, kWidth)}};
  r.title = centredTitle(QStringLiteral("Kockázatelemzési pontok"), 13, 5);
  r.detail = sequence(std::move(body));
  r.pageFooter = legendFooter();
  return r;
}

}  // namespace

QString surveySheetLegend() {
  return QStringLiteral("Értékelés: 0 - Nem vonatkozik, 1 - Megfelelt, 2 - Nem felelt meg");
}

Document surveySheet(const SurveySheetPrint& print) {
  Document d;
  d.title = QStringLiteral("Kockázatelemzési felmérőlap");
  d.reports.push_back(frontPage(print));
  d.reports.push_back(pointsReport(print));
  return d;
}

}  // namespace risk
