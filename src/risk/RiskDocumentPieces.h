#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <optional>
#include <utility>
#include <vector>

#include "kit/report/DocumentPieces.h"
#include "kit/report/ReportModel.h"

// The pieces the printed documents of the risk assessments share (the analyses, the
// psychosocial examinations, the evaluation and its action plan): the page width, titles,
// captioned lines, page footers with the program's credit line, signatures, the lines of an
// assessed point and the summary of the points by risk class.
namespace risk::pieces {

using kit::report::Band;
using kit::report::Element;
using kit::report::Report;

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

// ---------------------------------------------------------------- an assessed point

// One level of a point's depth, and the further lines of an endpoint under its point line.
constexpr double kIndent = 4;
// The captions of the assessment lines of a point, the values beside them.
constexpr double kPointCaption = 32;

// A class column: nothing when empty or unreadable (0 stays 0, which is "not set" as well).
std::optional<int> classOf(const QVariantHash& row, const char* column);
// An endpoint: engedely "1".
bool isEndpoint(const QVariantHash& point);
// "Határidő:": the deadline as text, else the date; empty when neither is given.
QString deadlineOf(const QVariantHash& point);

// A frame of dots: short rules along the four sides.
void dottedFrame(std::vector<Element>& elements, QRectF rect);
// A line of an endpoint: its caption and its value beside it.
Band pointDataLine(const QString& caption, const QString& value, double x);
// The remark, and the proposal in a dotted frame when both are given.
void remarkAndProposal(std::vector<Band>& body, const QVariantHash& point, double x, double right = kWidth);
// "Következmény:", "Valószínűség:" and "Intézkedés:" when the consequence is set.
void assessmentLines(std::vector<Band>& body, const QVariantHash& point, double x);
// "Felelős neve:" and "Határidő:" when given.
void responsibleAndDeadline(std::vector<Band>& body, const QVariantHash& point, double x);
// Every line under an endpoint: remark and proposal, assessment, responsible person and deadline.
void endpointLines(std::vector<Band>& body, const QVariantHash& point, double x);

// ---------------------------------------------------------------- the summary by risk class

// The key of a type as printed: zero-padded to two digits below 10.
QString typeKey(int key);
// "Kockázatértékelés összefoglalása", "A kockázatelemzési dokumentumok típusa:" with one line per
// type (key and name), and "Az azonosító jelmagyarázata:" with its sample and explanations.
std::vector<Band> summaryIntroduction(const std::vector<std::pair<int, QString>>& types);
// The summary table under its head: one column per risk class given (its title over its range),
// one row per entry of `rows` (a cell per column); the head stands alone without rows.
Report summaryTableReport(std::vector<Band> head, const std::vector<int>& classes,
                          const std::vector<QStringList>& rows);

}  // namespace risk::pieces
