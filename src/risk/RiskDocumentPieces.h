#pragma once

#include <QString>

#include "kit/report/DocumentPieces.h"
#include "kit/report/ReportModel.h"

// The pieces the printed documents of the risk assessments share (the analyses, the
// psychosocial examinations): the page width, titles, captioned lines, page footers with the
// program's credit line, signatures.
namespace risk::pieces {

using kit::report::Band;
using kit::report::Element;

// The printable width of an A4 portrait page with 15 + 12 mm margins, and of a landscape one.
constexpr double kWidth = 183;
constexpr double kLandscapeWidth = 270;
// The captions of the data lines of a cover.
constexpr double kCaptionWidth = 62;

// The program's credit line in the page footers.
QString creditLine();

// A bold title centred across the page, with room below it.
Band centredTitle(const QString& text, double pointSize, double after = 4);
// A bold heading at the left, with room above it.
Band heading(const QString& caption, double gapAbove = 2, double pointSize = 10, double width = kWidth);
// A caption with its value beside it; a long value grows the band and continues on the next page.
Band dataLine(const QString& caption, const QString& value, double x = 0, double captionWidth = kCaptionWidth,
              bool boldValue = true, double width = kWidth);
// A text of several lines that may continue on the next pages.
Band flowingText(const QString& text, double x = 0, double pointSize = 9);

// "2. / 15 oldal" at the right of a footer line.
Element pageNumber(double y, double width = kWidth);
// A rule and the page number.
Band numberFooter(double width = kWidth);
// A rule, the credit line and the page number.
Band creditFooter();

// A signature: the rule, the name under it and its caption under the name.
void signature(Band& band, double x, double y, double width, const QString& name, const QString& caption);

}  // namespace risk::pieces
