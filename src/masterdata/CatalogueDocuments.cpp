/*
 * Builds the full-list report of one catalogue. It prints a framed, centred title, a column header
 * with a rule, one detail row per row of the given source, and a page counter in the footer. The
 * kind changes only the title and the two header captions, since both catalogues print the same
 * szam and szoveg columns.
 */
#include "CatalogueDocuments.h"

#include "kit/report/Elements.h"

namespace masterdata {

using namespace kit::report;
using namespace kit::report::make;

Document catalogueListDocument(CatalogueKind kind, RowSource& rows) {
  const bool standards = kind == CatalogueKind::Standards;
  const QString title =
      standards ? QStringLiteral("Szabványok teljes listája") : QStringLiteral("Jogszabályok teljes listája");
  Report r;
  r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 10;
  const double width = r.page.width - r.page.marginLeft - r.page.marginRight;  // 190 mm

  // The framed title, then 5 mm of space.
  Element frame;
  frame.kind = Element::Kind::Frame;
  frame.rect = {0, 0, width, 20};
  frame.penWidth = 0.5;
  Element caption = text(title, {0, 0, width, 20}, 20, true);
  caption.alignment = Qt::AlignCenter;
  r.title = Band{25, {frame, caption}};

  r.columnHeader = Band{
      9.5,
      {text(standards ? QStringLiteral("Szabvány száma") : QStringLiteral("Jogszabály száma"), {2, 2, 40, 6},
            10),
       text(standards ? QStringLiteral("Szabvány megnevezése") : QStringLiteral("Jogszabály megnevezése"),
            {44, 2, 143, 6}, 10),
       hline(9.3, width)}};

  Element number = field(QStringLiteral("szam"), {2, 1, 39, 6.5}, true);
  number.font.pointSize = 8;
  Element name = field(QStringLiteral("szoveg"), {44, 1, 143, 6.5});
  name.font.pointSize = 8;
  name.stretch = true;  // a long title wraps and grows the row downwards
  r.rows = &rows;
  // The 8.5 mm detail band holds fields that sit 1 mm down and are 6.5 mm high. Only the name
  // stretches, so a wrapped name alone decides how much a row grows.
  r.detail = Band{8.5, {number, name}};

  // The page engine fills the {page} and {pages} placeholders, right-aligned across the full 190
  // mm width.
  Element pages =
      pageInfo(QStringLiteral("{page} / {pages}"), {0, 2, width, 5}, Qt::AlignRight | Qt::AlignTop);
  pages.font.pointSize = 8;
  r.pageFooter = Band{8, {pages}};
  return Document{title, {r}};
}

}  // namespace masterdata
