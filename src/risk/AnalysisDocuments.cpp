/*
 * Builds the printable documents of a risk analysis from one AnalysisPrint: the full analysis, the
 * simplified analysis, the landscape job data sheet and the hazardous-substance part on its own. A
 * document is a list of Reports, and each report is put together from Bands of positioned
 * Elements. Within a band a running y is carried down, so that the bottom of a wrapped element
 * decides where the next one starts. The four public functions at the end fix the order of the
 * reports. The only state shared between calls is kCredit and the pictogram cache in
 * pictogramPicture.
 */
#include "AnalysisDocuments.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

#include "RiskDocumentPieces.h"
#include "RiskMatrix.h"
#include "chemical/ChemicalDocuments.h"
#include "chemical/ChemicalRules.h"
#include "chemical/Pictograms.h"
#include "kit/report/DocumentPieces.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/text/TextHelpers.h"

namespace risk {

using namespace kit::report;
using namespace kit::report::pieces;
using namespace risk::pieces;

namespace {

// Evaluated once during static initialisation, so every legend footer prints the same credit text.
const QString kCredit = creditLine();

// ---------------------------------------------------------------------------------------------
// The values of a row

// A class as printed in a table cell: empty when not set.
QString classText(const std::optional<int>& value) {
  // isClass decides what counts as a set class, so an empty optional and an out-of-class value
  // print alike as an empty cell.
  return value && isClass(*value) ? QString::number(*value) : QString();
}

// The depth of a point: its melyseg, else the parts of its number.
int depthOf(const Row& point) {
  // A positive melyseg wins; otherwise the dot-separated parts of ertek are counted: "2.3.1" gives
  // 3 and "4." gives 1. An empty ertek counts 0 parts, and std::max turns that into depth 1, so
  // the indentation is never zero.
  if (const auto d = classOf(point, "melyseg"); d && *d > 0) return *d;
  return std::max(1, int(textOf(point, "ertek").split(QLatin1Char('.'), Qt::SkipEmptyParts).size()));
}

// The printable points in sorszamszov order.
std::vector<const Row*> printablePoints(const AnalysisPrint& print) {
  // The rows are collected as pointers into print.points, so the returned list is only usable
  // while print lives.
  std::vector<const Row*> points;
  for (const Row& p : print.points)
    if (flagOf(p, QStringLiteral("nyomtathato"))) points.push_back(&p);
  // A stable sort keeps points with equal sorszamszov in the order print.points holds them.
  std::stable_sort(points.begin(), points.end(), [](const Row* a, const Row* b) {
    return kit::text::comparePointNumbers(textOf(*a, "sorszamszov"), textOf(*b, "sorszamszov")) < 0;
  });
  return points;
}

QString titleOf(const AnalysisPrint& print) {
  // For example, sorszam "12" and nev "Gép" give "12. Gép"; the dot and space are added even when
  // sorszam is empty.
  return textOf(print.analysis, "sorszam") + QStringLiteral(". ") + textOf(print.analysis, "nev");
}

QString placeAndDate(const AnalysisPrint& print) {
  return joined({textOf(print.analysis, "kelthely"), textOf(print.analysis, "datum_keltido")},
                QStringLiteral(", "));
}

// The partner's name under the "Magyar Honvédség" label: only a name that begins with those
// words is cut (from its 17th character on); any other name is printed whole without the label.
struct ForcesName {
  // Whether the "Magyar Honvédség" label line is printed above the name.
  bool label = false;
  QString name;
};

ForcesName forcesName(const QString& partnerName) {
  static const QString forces = QStringLiteral("MAGYAR HONVÉDSÉG");
  const QString name = partnerName.trimmed();
  // Comparing the Hungarian upper-case form lets lower-case or mixed-case spellings with accents
  // match the constant.
  const QString upper = kit::text::hungarianUpper(name);
  // The words must end the name or be followed by a non-letter, so "Magyar Honvédségi ..." is not
  // cut while "Magyar Honvédség 1. ezred" gives the label and the name "1. ezred".
  const bool begins =
      upper.startsWith(forces) && (upper.size() == forces.size() || !upper[forces.size()].isLetter());
  if (!begins) return {false, name};
  return {true, name.mid(forces.size()).trimmed()};
}

// ---------------------------------------------------------------------------------------------
// Page footers

const QStringList& legendLines() {
  // Built once and returned by reference, so every legend footer shares the same three lines.
  static const QStringList lines{
      QStringLiteral(
          "Értékelés: 1 - A kockázat jelentéktelen, nincs szükség intézkedésre; 2 - A kockázat olyan "
          "mértékű, hogy hosszú távú intézkedést igényel"),
      QStringLiteral(
          "3 - A kockázat olyan mértékű, hogy intézkedést igényel;    4 - A kockázat olyan mértékű, "
          "hogy sürgős intézkedést igényel"),
      QStringLiteral("5 - A kockázat olyan mértékű, hogy azonnali intézkedést, felfüggesztést igényel"),
  };
  return lines;
}

// The "Értékelés:" legend above the credit line and the page number.
Band legendFooter() {
  // The band starts with height 0 and a rule at 0.5; the height is only known after the text lines
  // are laid out.
  Band band{0, {rule(0, 0.5, kWidth)}};
  const double lh = lineHeight(font(6.5));
  double y = 1.2;
  for (const QString& line : legendLines()) {
    band.elements.push_back(single(line, {0, y, kWidth, lh}, 6.5));
    y += lh;
  }
  // After the three legend lines (starting at 1.2, one line height apart), 0.8 is left before the
  // credit line and the page number, which share one y; the band reaches 4.5 below that.
  y += 0.8;
  band.elements.push_back(single(kCredit, {0, y, 100, 4}, 7));
  band.elements.push_back(pageNumber(y));
  band.height = y + 4.5;
  return band;
}

// ---------------------------------------------------------------------------------------------
// The parts of the analysis document

Report emptyPage() {
  // A report with no band set at all; the document builders insert it between parts.
  return Report{};
}

// The cover: the Defence Forces band with the switch MH, the framed title, the framed data of
// the examination and the description.
Report coverReport(const AnalysisPrint& print) {
  const Row& a = print.analysis;
  std::vector<Band> body;
  if (print.military) {
    const ForcesName forces = forcesName(print.partnerName);
    // The band height starts at 0 and is set after the name, whose wrapped height is only known
    // once it is built.
    Band band{0};
    double y = 0;
    if (forces.label) {
      band.elements.push_back(single(QStringLiteral("Magyar Honvédség"), {0, 0, 120, 5.5}, 11, true));
      // With the label printed, the name starts at 6 instead of 0, just under the 5.5-high label
      // line.
      y = 6;
    }
    const Element name = wrapped(forces.name, 0, y, 120, 10, true);
    band.elements.push_back(name);
    // The register number sits 0.5 below the wrapped name, and the band ends 8 below it.
    y = name.rect.bottom() + 0.5;
    band.elements.push_back(
        single(QStringLiteral("Nyt. szám: ") + textOf(a, "mh_nyilvszam"), {0, y, 120, 5}, 9));
    // The copy number stands in the same band at the top right, from x 120 to the right margin,
    // independent of the name's height.
    band.elements.push_back(single(textOf(a, "mh_aktpeldany") + QStringLiteral(". számú példány"),
                                   {120, 0, kWidth - 120, 5}, 9, false, Qt::AlignRight | Qt::AlignTop));
    band.height = y + 8;
    body.push_back(band);
  } else {
    // Without the military block, a fixed gap stands in its place before the framed title.
    body.push_back(gap(14));
  }

  // The framed title.
  {
    Band band{0};
    // The title starts at 22, while the frame starts at 16, so 6 are left above the title inside
    // the frame.
    double y = 22;
    band.elements.push_back(
        single(QStringLiteral("Kockázatelemzés"), {0, y, kWidth, 11}, 24, true, Qt::AlignHCenter));
    y += 14;
    const Element name =
        wrapped(titleOf(print), 8, y, kWidth - 16, 15, true, Qt::AlignHCenter | Qt::AlignTop);
    band.elements.push_back(name);
    // The review line, when felulvizsg is set, goes 2 below the wrapped name and moves y down by
    // 7.
    y = name.rect.bottom() + 2;
    if (flagOf(a, QStringLiteral("felulvizsg"))) {
      Element review =
          single(QStringLiteral("Felülvizsgálat"), {0, y, kWidth, 6}, 12, true, Qt::AlignHCenter);
      review.font.italic = true;
      band.elements.push_back(review);
      y += 7;
    }
    // The frame can only be sized after all texts are placed. It is inserted at the front of the
    // element list so it comes before them. Example: a name ending at 50 with no review line gives
    // y 52, a frame from 16 with height 40, and a band height of 66.
    band.elements.insert(band.elements.begin(), frame({0, 16, kWidth, y + 4 - 16}, 0.5));
    band.height = y + 14;
    body.push_back(band);
  }

  // The framed data of the examination.
  {
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("A vizsgálat helye:"), textOf(a, "vizsghelye")},
        {QStringLiteral("A vizsgálat időpontja:"), placeAndDate(print)},
        {QStringLiteral("A vizsgálatot végezte:"), textOf(a, "vegezte")},
        {QStringLiteral("Az adatokat szolgáltatta:"), textOf(a, "adatszolg")},
    };
    Band band{0};
    double y = 4;
    // The captions take the left 52 (starting at 4); each value starts at 56 and runs to 8 short
    // of the full width.
    constexpr double caption = 52;
    for (const auto& [c, v] : lines) {
      const Element ce = wrapped(c, 4, y, caption - 2, 10);
      const Element ve = wrapped(v, 4 + caption, y, kWidth - caption - 8, 10, true);
      band.elements.push_back(ce);
      band.elements.push_back(ve);
      // Each row starts 2 below the taller of its caption and value, so a value that wraps over
      // several lines pushes the later rows down.
      y = std::max(ce.rect.bottom(), ve.rect.bottom()) + 2;
    }
    // Like the title frame, this one is inserted first once y is final; it stands 1 below the last
    // row and the band leaves 10 under it.
    band.elements.insert(band.elements.begin(), frame({0, 0, kWidth, y + 1}, 0.3));
    band.height = y + 10;
    body.push_back(band);
  }

  body.push_back(heading(QStringLiteral("A vizsgált gép/munkaeszköz/anyag/munkakör leírása:"), 0, 10));
  body.push_back(flowingText(textOf(a, "bevezeto")));

  Report r;
  r.detail = sequence(std::move(body));
  // The cover carries the rating legend in its footer, as the simplified points do.
  r.pageFooter = legendFooter();
  return r;
}

Band pointsPageHeader(const AnalysisPrint& print) {
  const Element t =
      single(QStringLiteral("Kockázatértékelés - ") + titleOf(print), {0, 0, kWidth, 5}, 9, true);
  // The band is 8 high: the 5-high title with the rule at 5.5 under it.
  return Band{8, {t, rule(0, 5.5, kWidth)}};
}

// The line of a point: its number and text at its depth's indentation.
Band pointLine(const Row& point, double right = kWidth) {
  // The left edge is depth times kIndent, so a depth-2 point starts at 2 * kIndent. The width runs
  // to `right`, which lets the simplified report keep the risk box free.
  const double x = depthOf(point) * kIndent;
  const Element e = flowing(textOf(point, "ertek") + QStringLiteral(".  ") + textOf(point, "szoveg"), x, 0,
                            right - x, 9.5, true);
  // The band is as high as the flowed text plus 0.8 of spacing.
  Band band{e.rect.height() + 0.8, {e}};
  return band;
}

// The points: one block per printable point; an endpoint with its remark, proposal, assessment,
// responsible person and deadline.
Report pointsReport(const AnalysisPrint& print) {
  std::vector<Band> body;
  for (const Row* p : printablePoints(print)) {
    body.push_back(pointLine(*p));
    // Endpoint lines start one indent deeper than the point's own text.
    if (isEndpoint(*p)) endpointLines(body, *p, depthOf(*p) * kIndent + kIndent);
    body.push_back(gap(2));
  }
  Report r;
  r.pageHeader = pointsPageHeader(print);
  r.title = centredTitle(QStringLiteral("Kockázatelemzés vizsgálati pontjai"), 13, 5);
  r.detail = sequence(std::move(body));
  r.pageFooter = creditFooter();
  return r;
}

// The simplified points: the point line with the risk class in a box beside an endpoint, the
// remark and proposal, and for any point the responsible person and the deadline.
Report simplifiedPointsReport(const AnalysisPrint& print) {
  // The box is 14 wide at the right margin, and point texts stop 4 before it.
  constexpr double box = 14, textRight = kWidth - box - 4;
  std::vector<Band> body;
  for (const Row* p : printablePoints(print)) {
    Band line = pointLine(*p, textRight);
    const double x = depthOf(*p) * kIndent + kIndent;
    if (isEndpoint(*p)) {
      // The box frame is drawn for every endpoint; the class number is added only when classText
      // gives a non-empty text.
      line.elements.push_back(frame({kWidth - box, 0, box, 6.5}, 0.4));
      const QString riskClass = classText(classOf(*p, "sullyozas"));
      if (!riskClass.isEmpty())
        line.elements.push_back(
            single(riskClass, {kWidth - box, 0.8, box, 5.2}, 11, true, Qt::AlignHCenter | Qt::AlignTop));
      // At least 7 high, so the 6.5-high box fits even beside a short single-line text.
      line.height = std::max(line.height, 7.0);
      body.push_back(line);
      remarkAndProposal(body, *p, x, textRight);
    } else {
      body.push_back(line);
    }
    responsibleAndDeadline(body, *p, x);
    body.push_back(gap(2));
  }
  Report r;
  r.pageHeader = pointsPageHeader(print);
  r.title = centredTitle(QStringLiteral("Kockázatelemzés vizsgálati pontjai"), 13, 5);
  r.detail = sequence(std::move(body));
  r.pageFooter = legendFooter();
  return r;
}

std::vector<SummaryPoint> summaryPoints(const AnalysisPrint& print) {
  // Every point goes in, printable or not, with its nyomtathato flag, so summaryTable decides
  // which ones count.
  std::vector<SummaryPoint> points;
  for (const Row& p : print.points)
    points.push_back({textOf(p, "ertek"), textOf(p, "sorszamszov"), classOf(p, "sullyozas"),
                      flagOf(p, QStringLiteral("nyomtathato"))});
  return points;
}

// The summary: the types, the legend of the identifiers and the table of the points by risk
// class.
Report summaryReport(const AnalysisPrint& print) {
  std::vector<QStringList> rows;
  // The analysis sorszam is passed as 0 when it is missing or not a number; only the first four
  // cells of each summary row are copied.
  for (const SummaryRow& row :
       summaryTable(summaryPoints(print), typeCodeOf(print), classOf(print.analysis, "sorszam").value_or(0)))
    rows.push_back({row.cells[0], row.cells[1], row.cells[2], row.cells[3]});
  return summaryTableReport(summaryIntroduction(print.types), {2, 3, 4, 5}, rows);
}

// The signature page: the examiner (unless the user leaves the signature out) with the
// signature picture, the date, the occupational doctor with the switch Orvos, and the Defence
// Forces block with the switch MH.
Report signatureReport(const AnalysisPrint& print) {
  const Row& a = print.analysis;
  // Two 75-wide columns: the examiner at the left edge and the doctor in the rightmost 75.
  constexpr double column = 75, rightColumn = kWidth - column;
  std::vector<Band> body{gap(20)};
  body.push_back(dataLine(QStringLiteral("Dátum:"), placeAndDate(print), 0, 16, true));
  body.push_back(gap(6));

  Band signatures{0};
  constexpr double lineY = 28;
  if (!print.stamp.isNull()) {
    // The stamp is scaled to fit 65 by 24 with its aspect ratio kept. It is centred in the left
    // column with its bottom 1 above the signature line. Example: a 400x200 stamp becomes 48x24
    // and sits at x 13.5 and y 3, since 28 - 1 - 24 = 3.
    const QSizeF size = QSizeF(print.stamp.size()).scaled(QSizeF(column - 10, 24), Qt::KeepAspectRatio);
    signatures.elements.push_back(picture(
        print.stamp, {(column - size.width()) / 2, lineY - 1 - size.height(), size.width(), size.height()}));
  }
  // The stamp is placed whenever there is one, even when the examiner's signature is left out.
  if (!print.leaveOutSignature)
    signature(signatures, 0, lineY, column, textOf(a, "vegezte"), textOf(a, "beosztas"));
  if (print.doctor)
    signature(signatures, rightColumn, lineY, column, print.doctorName.trimmed(),
              QStringLiteral("Foglalkozásegészségügyi orvos"));
  // With no stamp, no examiner and no doctor, the band has height 0 and leaves no empty space.
  signatures.height = signatures.elements.empty() ? 0 : lineY + 16;
  body.push_back(signatures);

  if (print.military) {
    body.push_back(gap(12));
    // The captions of the military data lines are 28 wide, narrower than the 16 used for the date
    // line's bold caption layout.
    constexpr double caption = 28;
    body.push_back(dataLine(QStringLiteral("Készült:"),
                            textOf(a, "mh_peldany") + QStringLiteral(" példányban"), 0, caption, false));
    body.push_back(dataLine(QStringLiteral("Egy példány:"), textOf(a, "mh_lapszam") + QStringLiteral(" lap"),
                            0, caption, false));
    body.push_back(flowingText(textOf(a, "mh_itsz")));
    body.push_back(dataLine(QStringLiteral("Ügyintéző:"), textOf(a, "mh_ugyintezo"), 0, caption, false));
    body.push_back(dataLine(QStringLiteral("Kapják:"), textOf(a, "mh_kapjak"), 0, caption, false));
  }
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = numberFooter();
  return r;
}

// ---------------------------------------------------------------------------------------------
// The chemical part

// "Veszélyes anyagok jegyzéke": the substances numbered from 1.
Report substanceListReport(const AnalysisPrint& print) {
  std::vector<Band> body{centredTitle(QStringLiteral("Veszélyes anyagok jegyzéke"), 14, 6)};
  int number = 0;
  for (const Row& s : print.substances) {
    // The pre-increment numbers the substances from 1 in the order print.substances holds them.
    const Element e =
        wrapped(QString::number(++number) + QStringLiteral(". ") + textOf(s, "nev"), 4, 0, kWidth - 4, 10);
    body.push_back(Band{e.rect.height() + 1, {e}});
  }
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = numberFooter();
  return r;
}

// A line of the risk-estimate footnotes kept over lines ("…ugyan, \nde nem sürgősséggel") on
// one line.
QString oneLine(const QString& caption) {
  // Example: "…ugyan, \nde nem sürgősséggel" splits into two parts, and each is trimmed before
  // they are joined with one space.
  QStringList parts = caption.split(QLatin1Char('\n'));
  for (QString& part : parts) part = part.trimmed();
  return parts.join(QLatin1Char(' '));
}

// One row of a ruled table: cells of the given widths, as high as the tallest.
Band tableRow(const std::vector<double>& widths, const QStringList& cells, bool bold, double pointSize = 8.5,
              double x0 = 0) {
  double height = 0;
  // Each cell's text is measured 2 narrower than its cell, for 1 of padding on each side.
  // cells.value gives an empty string for a missing cell, so a short list still draws every frame.
  for (size_t i = 0; i < widths.size(); ++i)
    height = std::max(height, textHeight(cells.value(int(i)), widths[i] - 2, pointSize, bold));
  // 1.1 is added to the tallest text; the texts start at 0.55, half of it, so they sit centred
  // vertically in the extra space.
  height += 1.1;
  Band band{height};
  double x = x0;
  for (size_t i = 0; i < widths.size(); ++i) {
    // Every cell adds two elements, its frame then its text, so the element of cell i's text is at
    // 2 * i + 1.
    band.elements.push_back(frame({x, 0, widths[i], height}));
    band.elements.push_back(wrapped(cells.value(int(i)), x + 1, 0.55, widths[i] - 2, pointSize, bold));
    x += widths[i];
  }
  return band;
}

// The data sheet of one substance.
Report substanceSheet(const Row& s, bool later) {
  std::vector<Band> body{centredTitle(textOf(s, "nev"), 14, 4)};
  // The R/S and H/P schemes print different captions but read the same columns, rmondat and
  // smondat.
  const std::pair<QString, const char*> lines[] = {
      {QStringLiteral("Gyártó, forgalmazó megnevezése:"), "gyarto"},
      {QStringLiteral("Fizikai megjelenítési forma:"), "halmazallapot"},
      {later ? QStringLiteral("H mondat:") : QStringLiteral("R mondat száma:"), "rmondat"},
      {later ? QStringLiteral("P mondat:") : QStringLiteral("S mondat száma:"), "smondat"},
      {QStringLiteral("Veszély jelölése:"), "jel"},
      {QStringLiteral("Veszély jellege:"), "veszely_jelleg"},
      {QStringLiteral("Tűzveszélyességi besorolás:"), "tuzosztaly"},
      {QStringLiteral("Éves becsült mennyiség:"), "mennyiseg"},
      {QStringLiteral("Exponált munkavállalók száma:"), "dolgozoszam"},
      {QStringLiteral("Expozicíós idő:"), "expozicios_ido"},
      {QStringLiteral("Kockázat szöveges meghatározása:"), "kockazat"},
      {QStringLiteral("Szervezetbe kerülése, vagy milyen formában érintkezhet a testtel?"), "erintkezes"},
  };
  for (const auto& [caption, column] : lines)
    body.push_back(dataLine(caption, chemical::printedColumnText(QLatin1String(column), textOf(s, column))));

  // The seven activities in two columns: 1–4 and 5–7.
  {
    const Element caption =
        wrapped(QStringLiteral("Tevékenység, mely során érintkezhet az anyaggal a dolgozó?"), 0, 0,
                kCaptionWidth - 2, 9);
    // At least 19 high, which covers the four rows of one column (4 x 4.7 = 18.8), plus 1.5 below.
    Band band{std::max(caption.rect.height(), 19.0) + 1.5, {caption}};
    constexpr double column = (kWidth - kCaptionWidth) / 2;
    for (int i = 0; i < 7; ++i) {
      // Activities 1 to 4 fill the left column and 5 to 7 the right one, each row 4.7 down:
      // activity 6 (i = 5) lands in the right column at y 4.7.
      const double x = kCaptionWidth + (i < 4 ? 0 : column), y = (i % 4) * 4.7;
      band.elements.push_back(
          single(textOf(s, QStringLiteral("tevekenyseg%1").arg(i + 1)), {x, y, column - 2, 4.5}, 9, true));
    }
    body.push_back(band);
  }

  // The hazardous components.
  {
    const std::vector<double> widths{93, 45, 45};
    Band block = heading(QStringLiteral("Veszélyes összetevők"), 2);
    // Each row's elements are shifted down by the height the block already has, so the head row
    // and the four component rows stack under the heading inside one band.
    auto append = [&block](const Band& row) {
      for (Element e : row.elements) {
        e.rect.translate(0, block.height);
        block.elements.push_back(e);
      }
      block.height += row.height;
    };
    append(tableRow(widths,
                    {QStringLiteral("Megnevezés"), QStringLiteral("Koncentrátum (%)"),
                     QStringLiteral("AK-érték (mg/m3)")},
                    true));
    // All four component rows are printed, whether or not their columns hold anything.
    for (int c = 1; c <= 4; ++c)
      append(tableRow(
          widths,
          {textOf(s, QStringLiteral("v_nev_%1").arg(c)), textOf(s, QStringLiteral("v_mennyiseg_%1").arg(c)),
           textOf(s, QStringLiteral("v_ak_%1").arg(c))},
          false));
    block.height += 1;
    body.push_back(block);
  }

  body.push_back(heading(QStringLiteral("Egyéni védőeszköz biztosítása:"), 3));
  body.push_back(flowingText(textOf(s, "egyenivedoeszkoz"), 4));
  body.push_back(heading(QStringLiteral("Intézkedés szükségessége: "), 3));
  body.push_back(flowingText(textOf(s, "intezkedes"), 4));

  body.push_back(heading(QStringLiteral("Kockázatbecslés:"), 3));
  body.push_back(dataLine(QStringLiteral("Valószínűség*:"), textOf(s, "valoszinuseg")));
  body.push_back(dataLine(QStringLiteral("Várható következmény**:"), textOf(s, "kovetkezmeny")));
  body.push_back(gap(2));

  // The footnotes: the lists of the risk estimate and of the expected consequence.
  {
    // The footnotes start with a 60-wide rule; each level line is placed at the bottom of the
    // previous one.
    Band notes{0, {rule(0, 0, 60)}};
    double y = 1;
    const QStringList levels = chemical::riskLevels();
    for (int i = 0; i < levels.size(); ++i) {
      const Element e = wrapped(
          (i == 0 ? QStringLiteral("*   ") : QStringLiteral("     ")) + oneLine(levels[i]), 0, y, kWidth, 7);
      notes.elements.push_back(e);
      y = e.rect.bottom();
    }
    const Element c = wrapped(QStringLiteral("**  ") + chemical::consequences().join(QStringLiteral("   ")),
                              0, y + 0.5, kWidth, 7);
    notes.elements.push_back(c);
    // The consequence line goes 0.5 below the last level, and the band ends 1 below it.
    notes.height = c.rect.bottom() + 1;
    body.push_back(notes);
  }

  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = numberFooter();
  return r;
}

// The pictograms at print resolution, drawn once for the program run.
QImage pictogramPicture(const QString& code) {
  // Each code is drawn on its first use and the cached image is returned from then on.
  static QHash<QString, QImage> drawn;
  auto found = drawn.find(code);
  if (found == drawn.end()) found = drawn.insert(code, chemical::pictogramImage(code, 240));
  return *found;
}

// The pictograms in rows of `perRow`, each with its code and name (or meaning) under it.
Band pictogramGrid(const std::vector<std::pair<QString, QString>>& shown, int perRow, double image,
                   bool codeWithName) {
  // The page width is split into perRow equal cells; with 3 per row each cell is kWidth / 3 wide.
  const double cell = kWidth / perRow;
  Band band{0};
  double rowTop = 0, bottom = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    // A new row begins after every perRow pictograms, 4 below the lowest caption so far. With
    // perRow 3, item 3 starts row two at x 0.
    if (i > 0 && i % size_t(perRow) == 0) rowTop = bottom + 4;
    const double x = double(i % size_t(perRow)) * cell;
    const auto& [code, name] = shown[i];
    // The picture is centred horizontally in its cell, with its caption 1 below it.
    band.elements.push_back(picture(pictogramPicture(code), {x + (cell - image) / 2, rowTop, image, image}));
    const QString caption = codeWithName ? code + QLatin1Char(' ') + name : name;
    const Element e = wrapped(caption, x + 1, rowTop + image + 1, cell - 2, 8.5, codeWithName,
                              Qt::AlignHCenter | Qt::AlignTop);
    band.elements.push_back(e);
    bottom = std::max(bottom, e.rect.bottom());
  }
  band.height = bottom + 2;
  return band;
}

// "Követelmény jegyzék": the hazard symbols and the pictograms (R/S), or the meanings of the
// CLP pictograms (H/P).
Report requirementReport(bool later) {
  std::vector<Band> body{centredTitle(QStringLiteral("Követelmény jegyzék"), 14, 5)};
  if (!later) {
    body.push_back(heading(QStringLiteral("A veszélyesség meghatározása"), 0, 11));
    // The symbols with their names and the warnings they carry.
    const std::pair<const char*, const char*> symbols[] = {
        {"E", "Robbanás-veszélyes!"},
        {"O", "Égést tápláló, oxidálószer!"},
        {"F+", ""},
        {"F", "Könnyen gyulladó, tűzveszélyes!"},
        {"T+", "Nagyon mérgező!"},
        {"T", "Karcinogén!\nMutagén!\nReprodukciót károsító!"},
        {"Xn", "Gyengén mérgező, ártalmas!"},
        {"C", "Maró, korrozív!"},
        {"Xi", "Ingerlő, irritatív!\nAllergizáló, szenzibilizáló!"},
        {"N", "Környezeti veszély!"},
    };
    const std::vector<double> widths{16, 70, 97};
    for (const auto& [code, warning] : symbols) {
      QString name;
      // The name is the catalogue entry whose trimmed text equals the code. When several match the
      // last one wins, and when none matches the name cell stays empty.
      for (const chemical::MarkEntry& m : chemical::catalogueSymbols())
        if (m.text.trimmed() == QLatin1String(code)) name = m.name;
      Band row = tableRow(widths, {QString::fromUtf8(code), name, QString::fromUtf8(warning)}, false, 9);
      // Elements alternate frame and text per cell, so index 1 is the text of the code cell, which
      // is set bold.
      row.elements[1].font.bold = true;
      body.push_back(row);
    }
    body.push_back(heading(QStringLiteral("GHS/CLP veszély jelképek"), 8, 11));
    const std::vector<std::pair<QString, QString>> shown{
        {QStringLiteral("GHS01"), QStringLiteral("Robbanás-veszély")},
        {QStringLiteral("GHS02"), QStringLiteral("Tűzveszély")},
        {QStringLiteral("GHS03"), QStringLiteral("Oxidáló anyag")},
        {QStringLiteral("GHS04"), QStringLiteral("Gáz, nyomás alatt")},
        {QStringLiteral("GHS05"), QStringLiteral("Maró, korrozív")},
        {QStringLiteral("GHS06"), QStringLiteral("Mérgező anyag")},
        {QStringLiteral("GHS07"), QStringLiteral("Figyelmeztető jelzés")},
        {QStringLiteral("GHS08"), QStringLiteral("Egészségkárosító")},
        {QStringLiteral("GHS09"), QStringLiteral("Környezet-károsító anyag")},
    };
    // Both branches show the same nine codes; the R/S one prints the code with the name in bold
    // under a 24 image, while the H/P one prints the meaning alone under a 30 image.
    body.push_back(pictogramGrid(shown, 3, 24, true));
  } else {
    body.push_back(heading(QStringLiteral("GHS/CLP veszély jelképek"), 0, 11));
    const std::vector<std::pair<QString, QString>> shown{
        {QStringLiteral("GHS01"), QStringLiteral("Robbanásveszélyes")},
        {QStringLiteral("GHS02"), QStringLiteral("Tűzveszélyes")},
        {QStringLiteral("GHS03"), QStringLiteral("Oxidáló")},
        {QStringLiteral("GHS04"), QStringLiteral("Nyomás alatt lévő gáz")},
        {QStringLiteral("GHS05"), QStringLiteral("Maró hatású")},
        {QStringLiteral("GHS06"), QStringLiteral("Akut toxicitás")},
        {QStringLiteral("GHS07"), QStringLiteral("Egészségi veszély / Veszélyes az ózonrétegre")},
        {QStringLiteral("GHS08"), QStringLiteral("Súlyosan veszélyes az egészségre")},
        {QStringLiteral("GHS09"), QStringLiteral("Veszélyes a környezetre")},
    };
    body.push_back(pictogramGrid(shown, 3, 30, false));
  }
  Report r;
  r.detail = sequence(std::move(body));
  r.pageFooter = numberFooter();
  return r;
}

// The statements of one group under their heading; a group the code list holds nothing of is
// left out.
void statementGroup(std::vector<Band>& body, const QString& caption,
                    const std::vector<const chemical::Statement*>& list) {
  // The heading gets no space above while body holds nothing yet, and 5 otherwise.
  chemical::addStatementGroup(body, heading(caption, body.empty() ? 0 : 5, 10.5), list, kWidth);
}

// The phrases or statements of the code list handed over, by group, with the list's source on
// every page. A combined phrase or statement is one whose code joins codes ("R36/38",
// "H300+H310"); the combined P statements are their own type.
Report statementReport(const AnalysisPrint& print, bool later) {
  // With combined empty every statement of the types is taken; with true or false only those whose
  // code does or does not contain '+' or '/'. For example "H300+H310" is combined and "R36" is
  // not.
  auto select = [&](const QStringList& types, std::optional<bool> combined) {
    std::vector<const chemical::Statement*> list;
    for (const chemical::Statement& s : print.statements) {
      // Pointers into print.statements are collected, so the lists are only valid while print
      // lives.
      if (!types.contains(s.tipus)) continue;
      const bool joinsCodes = s.kod.contains(QLatin1Char('+')) || s.kod.contains(QLatin1Char('/'));
      if (combined && *combined != joinsCodes) continue;
      list.push_back(&s);
    }
    return list;
  };
  std::vector<Band> body;
  if (later) {
    statementGroup(body, QStringLiteral("H-mondatok - figyelmeztető mondatok"),
                   select({QStringLiteral("H"), QStringLiteral("EUH")}, false));
    statementGroup(body, QStringLiteral("H-mondatok - kombinált figyelmeztető mondatok"),
                   select({QStringLiteral("H"), QStringLiteral("EUH")}, true));
    statementGroup(body, QStringLiteral("P-mondatok - óvintézkedésre vonatkozó mondatok"),
                   select({QStringLiteral("P")}, false));
    statementGroup(body, QStringLiteral("P-mondatok - kombinált óvintézkedésre vonatkozó mondatok"),
                   select({QStringLiteral("kombinalt")}, std::nullopt));
  } else {
    statementGroup(body, QStringLiteral("A veszélyes anyagok veszélyeire/kockázataira utaló R mondatok"),
                   select({QStringLiteral("R")}, false));
    statementGroup(body, QStringLiteral("Összetett R mondatok"), select({QStringLiteral("R")}, true));
    statementGroup(body, QStringLiteral("A veszélyes anyagok biztonságos használatára utaló S mondatok"),
                   select({QStringLiteral("S")}, false));
    statementGroup(body, QStringLiteral("Összetett S mondatok"), select({QStringLiteral("S")}, true));
  }
  Report r;
  r.detail = sequence(std::move(body));
  const Element source =
      wrapped(chemical::statementSource(later ? chemical::PhraseScheme::HP : chemical::PhraseScheme::RS), 0,
              1.5, kWidth - 30, 7);
  // The footer is at least 6.5 high, or 0.5 under the wrapped source when that reaches lower.
  r.pageFooter =
      Band{std::max(source.rect.bottom(), 6.0) + 0.5, {rule(0, 0.5, kWidth), source, pageNumber(1.5)}};
  return r;
}

bool laterOf(const AnalysisPrint& print) {
  // Reads the analysis date and lets laterLabelling compare it with print.today to choose between
  // the H/P and R/S schemes.
  return laterLabelling(dateOf(print.analysis.value(QStringLiteral("datum_keltido"))), print.today);
}

void appendChemicalPart(Document& d, const AnalysisPrint& print) {
  // The scheme is decided once, so every sheet, the requirement list and the statements use the
  // same one.
  const bool later = laterOf(print);
  d.reports.push_back(substanceListReport(print));
  for (const Row& s : print.substances) d.reports.push_back(substanceSheet(s, later));
  d.reports.push_back(requirementReport(later));
  d.reports.push_back(statementReport(print, later));
}

// ---------------------------------------------------------------------------------------------
// The job data sheet

// The columns of the sheet (landscape): number, activity, deviations, the three values of the
// assessment and the six kinds of measure.
constexpr double kIdWidth = 16, kActivityWidth = 50, kDeviationWidth = 60, kValueWidth = 17,
                 kMeasureWidth = 15.4;
// The columns must fit the landscape page: 16 + 50 + 60 + 3 x 17 + 6 x 15.4 = 269.4.
static_assert(kIdWidth + kActivityWidth + kDeviationWidth + 3 * kValueWidth + 6 * kMeasureWidth <=
              kLandscapeWidth);

// The order must match the measure heads in jobSheetHead and the last six data columns of
// jobDataSheet.
const char* const kMeasureColumns[] = {"muszaki",     "oktatas",    "szervezes",
                                       "szabalyozas", "ellenorzes", "egyenivedeszk"};

Band jobSheetHead() {
  // Two header rows: 9 for the group captions and 13 for the sub-columns. The first three cells
  // span both rows, 22 in all.
  constexpr double top = 9, sub = 13, height = top + sub;
  Band band{height};
  auto cell = [&band](double x, double y, double w, double h) {
    band.elements.push_back(frame({x, y, w, h}));
  };
  // Each text is centred in its cell, one line height below the previous one.
  auto lines = [&band](const QStringList& texts, double x, double y, double w, double pointSize, bool bold) {
    const double lh = lineHeight(font(pointSize, bold));
    for (const QString& t : texts) {
      band.elements.push_back(single(t, {x, y, w, lh}, pointSize, bold, Qt::AlignHCenter));
      y += lh;
    }
  };
  double x = 0;
  cell(x, 0, kIdWidth, height);
  lines({QStringLiteral("Azonosító"), QStringLiteral("szám")}, x, 7, kIdWidth, 7.5, true);
  x += kIdWidth;
  cell(x, 0, kActivityWidth, height);
  lines({QStringLiteral("TEVÉKENYSÉG")}, x, 2, kActivityWidth, 8.5, true);
  lines({QStringLiteral("A veszélyes munkaművelet,"), QStringLiteral("folyamat, tevékenység fel-"),
         QStringLiteral("sorolása")},
        x, 8, kActivityWidth, 7, false);
  x += kActivityWidth;
  cell(x, 0, kDeviationWidth, height);
  lines({QStringLiteral("AZ ELTÉRÉSEK JEGYZÉKE")}, x, 2, kDeviationWidth, 8.5, true);
  lines({QStringLiteral("Figyelembe vett eltérések az egészséget nem"),
         QStringLiteral("veszélyeztető és biztonságos munkafeltéte-"),
         QStringLiteral("lekről és követelményekről")},
        x, 8, kDeviationWidth, 7, false);
  x += kDeviationWidth;
  // The assessment group spans three value columns in the top row, and each value has its own cell
  // in the lower row.
  cell(x, 0, 3 * kValueWidth, top);
  lines({QStringLiteral("KOCKÁZATÉRTÉKELÉS")}, x, 2.5, 3 * kValueWidth, 8.5, true);
  const QStringList values{QStringLiteral("Súlyosság"), QStringLiteral("Valószínűség"),
                           QStringLiteral("Kockázati érték")};
  for (int i = 0; i < 3; ++i) {
    cell(x + i * kValueWidth, top, kValueWidth, sub);
    const Element e = wrapped(values[i], x + i * kValueWidth + 0.5, top + 2.5, kValueWidth - 1, 6.5, false,
                              Qt::AlignHCenter | Qt::AlignTop);
    band.elements.push_back(e);
  }
  x += 3 * kValueWidth;
  cell(x, 0, 6 * kMeasureWidth, top);
  lines({QStringLiteral("MEGELŐZŐ INTÉZKEDÉSEK")}, x, 2.5, 6 * kMeasureWidth, 8.5, true);
  const QStringList measures{QStringLiteral("Műszaki"),    QStringLiteral("Oktatás"),
                             QStringLiteral("Szervezés"),  QStringLiteral("Szabályozás"),
                             QStringLiteral("Ellenőrzés"), QStringLiteral("Egyéni védelem")};
  for (int i = 0; i < 6; ++i) {
    cell(x + i * kMeasureWidth, top, kMeasureWidth, sub);
    band.elements.push_back(wrapped(measures[i], x + i * kMeasureWidth + 0.5, top + 2.5, kMeasureWidth - 1,
                                    6.5, false, Qt::AlignHCenter | Qt::AlignTop));
  }
  return band;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

int typeCodeOf(const AnalysisPrint& print) {
  // Returns the key of the first entry of print.types whose name equals minta_tipus, and 0 when
  // none matches.
  const QString type = textOf(print.analysis, "minta_tipus");
  for (const auto& [key, name] : print.types)
    if (name == type) return key;
  return 0;
}

kit::report::Document analysisDocument(const AnalysisPrint& print) {
  Document d;
  d.title = QStringLiteral("Kockázatelemzés - ") + titleOf(print);
  d.reports.push_back(coverReport(print));
  // The military cover has no empty page after it; every other cover has one.
  if (!print.military) d.reports.push_back(emptyPage());
  d.reports.push_back(pointsReport(print));
  d.reports.push_back(emptyPage());
  d.reports.push_back(summaryReport(print));
  d.reports.push_back(signatureReport(print));
  // The chemical part, with an empty page before it, is added only when the analysis has
  // substances.
  if (!print.substances.empty()) {
    d.reports.push_back(emptyPage());
    appendChemicalPart(d, print);
  }
  return d;
}

kit::report::Document jobDataSheet(const AnalysisPrint& print) {
  Report r;
  // The whole sheet is landscape, so every width below is measured against kLandscapeWidth.
  r.page.landscape = true;
  {
    std::vector<Band> head;
    const Element t = wrapped(QStringLiteral("VIZSGÁLATI ADATLAP"), 0, 0, kLandscapeWidth, 15, true,
                              Qt::AlignHCenter | Qt::AlignTop);
    head.push_back(Band{t.rect.height() + 3, {t}});
    head.push_back(
        dataLine(QStringLiteral("Munkakör:"), textOf(print.analysis, "nev"), 0, 40, true, kLandscapeWidth));
    // Whose job it is and when it was examined, as the cover of the analysis names them.
    head.push_back(
        dataLine(QStringLiteral("Partner neve:"), print.partnerName.trimmed(), 0, 40, true, kLandscapeWidth));
    head.push_back(dataLine(QStringLiteral("A vizsgálat időpontja:"), placeAndDate(print), 0, 40, false,
                            kLandscapeWidth));
    head.push_back(gap(3));
    // Without printable points the heads stand alone.
    if (printablePoints(print).empty()) head.push_back(jobSheetHead());
    r.title = sequence(std::move(head));
  }
  // The same head is set as the column header, so it is printed above the rows as well.
  r.columnHeader = jobSheetHead();

  // Twelve fields: six text and value columns and then the six measure flags, in the order of the
  // widths chosen below.
  QStringList fields{QStringLiteral("id"),       QStringLiteral("activity"),    QStringLiteral("deviation"),
                     QStringLiteral("severity"), QStringLiteral("probability"), QStringLiteral("value")};
  for (const char* m : kMeasureColumns) fields << QLatin1String(m);
  // Shared ownership lets every computed element keep the table alive; r.rows holds only a plain
  // pointer to it.
  auto rows = std::make_shared<TableRows>(fields);
  for (const Row* p : printablePoints(print)) {
    std::vector<QVariant> row{textOf(*p, "ertek") + QLatin1Char('.')};
    if (!isEndpoint(*p)) {
      row.push_back(textOf(*p, "szoveg"));
      // A point that is not an endpoint fills only the number and activity columns. resize pads
      // the other ten with empty QVariants, so their cells print empty.
      row.resize(size_t(fields.size()));
    } else {
      const std::optional<int> consequence = classOf(*p, "kovetkezmeny");
      const bool assessed = printsConsequenceLines(consequence);
      // An endpoint leaves the activity empty and puts its text under the deviations, then its
      // consequence and probability classes.
      row.push_back(QString());
      row.push_back(textOf(*p, "szoveg"));
      row.push_back(classText(consequence));
      row.push_back(classText(classOf(*p, "valoszinuseg")));
      // The risk value is printed only when printsConsequenceLines accepts the consequence class;
      // otherwise its cell stays empty.
      row.push_back(assessed ? textOf(*p, "kritikussag") : QString());
      for (const char* m : kMeasureColumns)
        row.push_back(flagOf(*p, QLatin1String(m)) ? QStringLiteral("X") : QString());
    }
    rows->append(std::move(row));
  }
  r.rows = rows.get();

  // One 6-high detail band: for each column an empty framed cell with the current row's value laid
  // over it.
  Band line{6};
  double x = 0;
  for (int i = 0; i < fields.size(); ++i) {
    // Columns 0 to 2 have their own widths, 3 to 5 are the three values and 6 to 11 the measures.
    const double w = i == 0   ? kIdWidth
                     : i == 1 ? kActivityWidth
                     : i == 2 ? kDeviationWidth
                     : i < 6  ? kValueWidth
                              : kMeasureWidth;
    Element cell = make::text(QString(), {x, 0, w, 6});
    cell.frame = true;
    line.elements.push_back(cell);
    const QString f = fields[i];
    // Each value element captures the shared table and its own field name, and reads that field of
    // the current row.
    Element value = make::computed([rows, f](const RowSource&) { return rows->value(f).toString(); },
                                   {x + 1, 0.8, w - 2, 4.4});
    value.font.pointSize = 8.5;
    value.stretch = true;
    // Every column after the deviations (the values and the X marks) is centred and bold.
    if (i > 2) {
      value.alignment = Qt::AlignHCenter | Qt::AlignTop;
      value.font.bold = true;
    }
    line.elements.push_back(value);
    x += w;
  }
  r.detail = line;
  // Every page: what it is and whose, and which page of how many.
  const QString title = QStringLiteral("Vizsgálati adatlap - ") + titleOf(print);
  // The page number takes the rightmost 40 of the footer; the title text stops 42 from the right
  // edge so the two never overlap.
  Element page = make::pageInfo(QStringLiteral("{page}. / {pages} oldal"), {kLandscapeWidth - 40, 1.5, 40, 4},
                                Qt::AlignRight | Qt::AlignTop);
  page.font.pointSize = 8;
  page.wordWrap = false;
  r.pageFooter = Band{
      6,
      {rule(0, 0.5, kLandscapeWidth),
       single(joined({title, print.partnerName}, QStringLiteral(", ")), {0, 1.5, kLandscapeWidth - 42, 4}, 7),
       page}};

  Document d;
  d.title = title;
  d.reports.push_back(std::move(r));
  return d;
}

kit::report::Document chemicalDocument(const AnalysisPrint& print) {
  Document d;
  d.title = QStringLiteral("Veszélyes anyagok - ") + titleOf(print);
  // Only the chemical part; with no substances the list is empty but the requirement and statement
  // reports are still added.
  appendChemicalPart(d, print);
  return d;
}

kit::report::Document simplifiedDocument(const AnalysisPrint& print) {
  Document d;
  d.title = QStringLiteral("Kockázatelemzés - ") + titleOf(print);
  d.reports.push_back(coverReport(print));
  if (!print.military) d.reports.push_back(emptyPage());
  // Built like analysisDocument but with the simplified points, and without the chemical part even
  // when there are substances.
  d.reports.push_back(simplifiedPointsReport(print));
  d.reports.push_back(emptyPage());
  d.reports.push_back(summaryReport(print));
  d.reports.push_back(signatureReport(print));
  return d;
}

}  // namespace risk
