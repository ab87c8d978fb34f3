#include "RiskDocumentPieces.h"

#include <algorithm>

#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"

namespace risk::pieces {

using namespace kit::report;
using namespace kit::report::pieces;

QString creditLine() {
  return QStringLiteral("Készült a Vareko programmal");
}

Band centredTitle(const QString& text, double pointSize, double after) {
  const Element e = wrapped(text, 0, 0, kWidth, pointSize, true, Qt::AlignHCenter | Qt::AlignTop);
  return Band{e.rect.height() + after, {e}};
}

Band heading(const QString& caption, double gapAbove, double pointSize, double width) {
  Element e = wrapped(caption, 0, gapAbove, width, pointSize, true);
  if (breakLines(caption, e.font, width, true).size() == 1) e.wordWrap = false;
  return Band{e.rect.bottom() + 1, {e}};
}

Band dataLine(const QString& caption, const QString& value, double x, double captionWidth, bool boldValue,
              double width) {
  const Element c = wrapped(caption, x, 0, captionWidth - 2, 9);
  const Element v = flowing(value, x + captionWidth, 0, width - x - captionWidth, 9, boldValue);
  return Band{std::max(c.rect.height(), v.rect.height()) + 0.6, {c, v}};
}

Band flowingText(const QString& text, double x, double pointSize) {
  Band band{0, {flowing(text, x, 0, kWidth - x, pointSize)}};
  band.height = band.elements.front().rect.height() + 0.5;
  band.keepTogether = false;
  return band;
}

Element pageNumber(double y, double width) {
  Element e = make::pageInfo(QStringLiteral("{page}. / {pages} oldal"), {width - 40, y, 40, 4},
                             Qt::AlignRight | Qt::AlignTop);
  e.font.pointSize = 8;
  e.wordWrap = false;
  return e;
}

Band numberFooter(double width) {
  return Band{6, {rule(0, 0.5, width), pageNumber(1.5, width)}};
}

Band creditFooter() {
  return Band{6, {rule(0, 0.5, kWidth), single(creditLine(), {0, 1.5, 100, 4}, 7), pageNumber(1.5)}};
}

void signature(Band& band, double x, double y, double width, const QString& name, const QString& caption) {
  band.elements.push_back(rule(x, y, width));
  const Element n = wrapped(name, x, y + 1, width, 10, true, Qt::AlignHCenter | Qt::AlignTop);
  band.elements.push_back(n);
  if (!caption.isEmpty())
    band.elements.push_back(
        wrapped(caption, x, n.rect.bottom() + 0.3, width, 9, false, Qt::AlignHCenter | Qt::AlignTop));
}

}  // namespace risk::pieces
