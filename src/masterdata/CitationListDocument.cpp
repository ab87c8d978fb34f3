#include "CitationListDocument.h"

#include "kit/report/Elements.h"

namespace masterdata {

using namespace kit::report;

namespace {

Band band(double height, std::vector<Element> elements) {
  Band b;
  b.height = height;
  b.elements = std::move(elements);
  return b;
}

}  // namespace

Document citationListDocument(RowSource& items) {
  Report r;  // A4 portrait: the page set-up's default
  r.rows = &items;
  Element title = make::text(citationListTitle(), {0, 0, 183, 8}, 13, true);
  title.alignment = Qt::AlignHCenter | Qt::AlignTop;
  r.title = band(14, {title, make::hline(11, 183)});
  // The number (up to 50 characters) and the title (up to 250) both wrap and grow the row.
  Element number = make::field(QStringLiteral("jogszabszam"), {0, 1, 50, 5}, true);
  number.stretch = true;
  Element text = make::field(QStringLiteral("jogszabszov"), {53, 1, 130, 5});
  text.stretch = true;
  r.detail = band(7, {number, text});
  Element pages =
      make::pageInfo(QStringLiteral("{page} / {pages}"), {143, 2, 40, 5}, Qt::AlignRight | Qt::AlignTop);
  pages.font.pointSize = 8;
  r.pageFooter = band(8, {make::hline(1, 183), pages});
  return Document{citationListTitle(), {r}};
}

}  // namespace masterdata
