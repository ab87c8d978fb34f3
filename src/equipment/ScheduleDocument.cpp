/*
 * Builds the printed inspection schedule as a Document of one report, laid out on a fixed grid 270
 * wide. The title band frames the machine's data from `ScheduleHeader`. The column header of month
 * names and "Év" repeats on each page. The detail band draws one row per year, pulled from `years`
 * by field name. The page footer carries the legend, the print date, the plan row's key, the
 * partner, the site and the page count. The month cells of the header and the detail rows share
 * one set of x positions, so they line up.
 */
#include "ScheduleDocument.h"

#include "kit/report/Elements.h"
#include "kit/text/TextHelpers.h"

namespace equipment {

using namespace kit::report;
using make::field;
using make::text;

namespace {

constexpr double kWidth = 270;  // A4 landscape between the margins
constexpr double kYearWidth = 18;
// Twelve equal cells share what the year column leaves: (270 − 18) / 12 = 21. Month m spans m·21
// to (m+1)·21, and the year column runs from 252 to exactly 270.
constexpr double kMonthWidth = (kWidth - kYearWidth) / 12;

// A vertical rule: a Line element of zero width running from the band's top down to `height`.
Element vline(double x, double height) {
  Element e;
  e.kind = Element::Kind::Line;
  e.rect = {x, 0, 0, height};
  return e;
}

Element centred(Element e) {
  e.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
  return e;
}

}  // namespace

// Field names the detail band reads from each year row, index 0 being January. kMonthColumns in
// ScheduleStore.cpp writes the same columns in the same order, so the two lists must stay aligned.
const QStringList& scheduleMonthColumns() {
  static const QStringList columns{"januar", "februar",   "marcius",    "aprilis", "majus",    "junius",
                                   "julius", "augusztus", "szeptember", "oktober", "november", "december"};
  return columns;
}

Document scheduleDocument(const ScheduleHeader& machine, RowSource& years) {
  const QString title = QStringLiteral("Ellenőrzési ütemterv");
  Report r;
  r.page.landscape = true;

  // The machine's data in a frame: four captions a column, two columns.
  Band head{40, {}};
  Element caption = text(title, {0, 0, kWidth, 8}, 14, true);
  caption.alignment = Qt::AlignHCenter | Qt::AlignTop;
  head.elements.push_back(caption);
  Element frame;
  frame.kind = Element::Kind::Frame;
  // The frame spans y 10 to 37, below the 8-high caption. The four caption rows sit at y 12, 18,
  // 24 and 30, each 5 high, so the last ends at 35, inside the frame.
  frame.rect = {0, 10, kWidth, 27};
  head.elements.push_back(frame);
  const std::pair<QString, QString> left[] = {{QStringLiteral("Gép neve:"), machine.gepnev},
                                              {QStringLiteral("Tipus:"), machine.tipus},
                                              {QStringLiteral("Gyártási szám:"), machine.gyartasiszam},
                                              {QStringLiteral("Gyártási év:"), machine.gyarttasev}};
  const std::pair<QString, QString> right[] = {{QStringLiteral("Teherbírás:"), machine.teherbiras},
                                               {QStringLiteral("Leltáriszám:"), machine.leltariszam},
                                               {QStringLiteral("Üzemi csoport:"), machine.uzmcsop},
                                               {QStringLiteral("Telepítés helye:"), machine.telepiteshelye}};
  for (int i = 0; i < 4; ++i) {
    const double y = 12 + i * 6;
    head.elements.push_back(text(left[i].first, {3, y, 32, 5}));
    // Only the first value, the machine's name, is bold. With wrapping off, a long value stays on
    // one line instead of spilling into the row below.
    Element value = text(left[i].second, {35, y, 100, 5}, 9, i == 0);
    value.wordWrap = false;
    head.elements.push_back(value);
    head.elements.push_back(text(right[i].first, {140, y, 32, 5}));
    // The right value box ends at 172 + 96 = 268, just inside the frame's 270.
    Element other = text(right[i].second, {172, y, 96, 5});
    other.wordWrap = false;
    head.elements.push_back(other);
  }
  r.title = head;

  // The month names above the year rows, on every page.
  static const QStringList names{"Január", "Február",   "Március",    "Április", "Május",    "Június",
                                 "Július", "Augusztus", "Szeptember", "Október", "November", "December"};
  // The band itself draws the top and bottom rules and both outer edges. The loop adds a separator
  // after each month, and the last one, at 252, also divides off the year column.
  Band columns{7, {make::hline(0, kWidth), make::hline(7, kWidth), vline(0, 7), vline(kWidth, 7)}};
  for (int m = 0; m < 12; ++m) {
    columns.elements.push_back(centred(text(names[m], {m * kMonthWidth, 0, kMonthWidth, 7}, 8, true)));
    columns.elements.push_back(vline((m + 1) * kMonthWidth, 7));
  }
  columns.elements.push_back(
      centred(text(QStringLiteral("Év"), {12 * kMonthWidth, 0, kYearWidth, 7}, 8, true)));
  r.columnHeader = columns;

  // The report keeps the address of `years`, not its rows, so the caller's row source must stay
  // alive while the document is rendered.
  r.rows = &years;
  // Each row draws only its bottom rule. Its top edge is the rule under the column header or the
  // bottom rule of the row above.
  Band row{7, {make::hline(7, kWidth), vline(0, 7), vline(kWidth, 7)}};
  for (int m = 0; m < 12; ++m) {
    row.elements.push_back(centred(field(scheduleMonthColumns()[m], {m * kMonthWidth, 0, kMonthWidth, 7})));
    row.elements.push_back(vline((m + 1) * kMonthWidth, 7));
  }
  row.elements.push_back(
      centred(field(QStringLiteral("vizsgaltev"), {12 * kMonthWidth, 0, kYearWidth, 7}, true)));
  r.detail = row;

  // The legend in two lines: the inspections, then the states.
  const std::pair<QString, double> legend[] = {
      {QStringLiteral("Sz - Szerkezeti vizsgálat"), 45},
      {QStringLiteral("FV - Fővizsgálat"), 32},
      {QStringLiteral("IB - Időszakos biztonságtechnikai vizsgálat"), 70},
      {QStringLiteral("ÜH - Üzembehelyezés"), 40},
      {QStringLiteral("e - Elmaradt"), 45},
      {QStringLiteral("v - Van"), 32},
      {QStringLiteral("k - Következik"), 40}};
  Band footer{12,
              {make::hline(0.5, kWidth), text(QStringLiteral("Jelmagyarázat:"), {0, 1.5, 30, 4.5}, 8, true)}};
  double x = 30;
  // The legend runs on two lines, each starting at x 30. The first line's boxes start at 30, 75,
  // 107 and 177. At i == 4, x goes back to 30, so the second line starts at 30, 75 and 107: "e"
  // sits under "Sz", "v" under "FV" and "k" under "IB".
  for (int i = 0; i < 7; ++i) {
    if (i == 4) x = 30;
    footer.elements.push_back(text(legend[i].first, {x, i < 4 ? 1.5 : 6.0, legend[i].second, 4.5}, 8));
    x += legend[i].second;
  }
  // At the right the print date and the plan row's number; below, whose plan it is and the
  // page of the pages.
  const auto atRight = [&footer](const QString& t, double y) {
    // A right-aligned box 70 wide, from 200 to 270, so the text ends flush with the right edge.
    Element e = text(t, {kWidth - 70, y, 70, 4.5}, 8);
    e.alignment = Qt::AlignRight | Qt::AlignTop;
    e.wordWrap = false;
    footer.elements.push_back(e);
  };
  atRight(QStringLiteral("Nyomtatás dátuma: ") + kit::text::dateAsText(machine.printed), 1.5);
  atRight(QStringLiteral("Ütemterv sorszáma: ") + QString::number(machine.key), 6);
  const auto line = [&footer](const QString& t, QRectF rect, bool bold = false) {
    Element e = text(t, rect, 8, bold);
    e.wordWrap = false;
    footer.elements.push_back(e);
  };
  line(QStringLiteral("Partner neve:"), {0, 11, 22, 4.5});
  line(machine.partner, {22, 11, 108, 4.5}, true);
  line(QStringLiteral("Telephely:"), {132, 11, 17, 4.5});
  line(machine.site, {149, 11, 95, 4.5});
  // The page count starts at 245, just right of the site's box, which ends at 149 + 95 = 244.
  Element pages = make::pageInfo(QStringLiteral("{page} / {pages}"), {kWidth - 25, 11, 25, 4.5},
                                 Qt::AlignRight | Qt::AlignTop);
  pages.font.pointSize = 8;
  footer.elements.push_back(pages);
  // The third line sits at y 11 and is 4.5 high, so it ends at 15.5; the band height of 16 holds
  // it.
  footer.height = 16;
  r.pageFooter = footer;
  return Document{title, {r}};
}

}  // namespace equipment
