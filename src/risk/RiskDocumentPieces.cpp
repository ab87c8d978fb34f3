/*
 * Builds the report bands and elements that the printed risk documents share: titles, captioned
 * lines, footers, signatures, the lines under an assessed endpoint, and the introduction and table
 * of the summary by risk class. Each band's height comes from the measured height of its elements
 * plus a fixed spacing, so callers can stack bands in a body vector. endpointLines appends its
 * bands in a fixed order, and each helper it calls skips lines whose data is empty.
 * summaryTableReport puts these pieces into a Report as its title, column header, detail line and
 * page footer.
 */
#include "RiskDocumentPieces.h"

#include <algorithm>
#include <memory>

#include "RiskMatrix.h"
#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"

namespace risk::pieces {

using namespace kit::report;
using namespace kit::report::pieces;

QString creditLine() {
  return QStringLiteral("Készült a Vareko programmal");
}

Band centredTitle(const QString& text, double pointSize, double after) {
  // The band is the text's measured height plus `after`. For example, a 10 mm title with after 4
  // gives a 14 mm band.
  const Element e = wrapped(text, 0, 0, kWidth, pointSize, true, Qt::AlignHCenter | Qt::AlignTop);
  return Band{e.rect.height() + after, {e}};
}

Band heading(const QString& caption, double gapAbove, double pointSize, double width) {
  Element e = wrapped(caption, 0, gapAbove, width, pointSize, true);
  // A caption that fits on one line is drawn unwrapped. The band height is the element's bottom
  // plus 1, so it includes `gapAbove`.
  if (breakLines(caption, e.font, width, true).size() == 1) e.wordWrap = false;
  return Band{e.rect.bottom() + 1, {e}};
}

Band dataLine(const QString& caption, const QString& value, double x, double captionWidth, bool boldValue,
              double width) {
  // The caption box is 2 narrower than its column, which leaves a gap before the value.
  const Element c = wrapped(caption, x, 0, captionWidth - 2, 9);
  const Element v = flowing(value, x + captionWidth, 0, width - x - captionWidth, 9, boldValue);
  // The band is as tall as the taller of caption and value, plus 0.6 spacing.
  return Band{std::max(c.rect.height(), v.rect.height()) + 0.6, {c, v}};
}

Band flowingText(const QString& text, double x, double pointSize) {
  Band band{0, {flowing(text, x, 0, kWidth - x, pointSize)}};
  band.height = band.elements.front().rect.height() + 0.5;
  // The band is not kept together, so a long text may be split across pages.
  band.keepTogether = false;
  return band;
}

Element pageNumber(double y, double width) {
  // The text is right-aligned in a 40-wide box at the right end of `width`.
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
  // The credit line takes the left 100 of the footer, and the page number the right end of kWidth.
  return Band{6, {rule(0, 0.5, kWidth), single(creditLine(), {0, 1.5, 100, 4}, 7), pageNumber(1.5)}};
}

void signature(Band& band, double x, double y, double width, const QString& name, const QString& caption) {
  band.elements.push_back(rule(x, y, width));
  // The caption is placed 0.3 below the name's bottom, so a name that wraps pushes it down. An
  // empty caption adds nothing.
  const Element n = wrapped(name, x, y + 1, width, 10, true, Qt::AlignHCenter | Qt::AlignTop);
  band.elements.push_back(n);
  if (!caption.isEmpty())
    band.elements.push_back(
        wrapped(caption, x, n.rect.bottom() + 0.3, width, 9, false, Qt::AlignHCenter | Qt::AlignTop));
}

// ---------------------------------------------------------------- an assessed point

std::optional<int> classOf(const QVariantHash& row, const char* column) {
  // A null value gives nothing. Otherwise the trimmed text is parsed: " 3 " gives 3, "0" gives 0,
  // and "x" gives nothing.
  const QVariant v = row.value(QLatin1String(column));
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  const int value = v.toString().trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

bool isEndpoint(const QVariantHash& point) {
  // A point is an endpoint when either the text is exactly "1" or the flag reading says it is set.
  return textOf(point, "engedely") == QLatin1String("1") || flagOf(point, QStringLiteral("engedely"));
}

QString deadlineOf(const QVariantHash& point) {
  const QString text = textOf(point, "hataridoszov");
  // The text deadline wins. The date column is used only when the text is empty.
  return text.isEmpty() ? textOf(point, "datum_hatarido") : text;
}

void dottedFrame(std::vector<Element>& elements, QRectF rect) {
  // Dashes are 0.5 long every 1.2. On a side of length 3 they start at 0, 1.2 and 2.4, and the
  // last one is cut to what remains (min 0.5, 0.6).
  constexpr double dot = 0.5, step = 1.2;
  // The 0.01 tolerance keeps rounding in `x += step` from adding a dash at the very corner.
  for (double x = rect.left(); x < rect.right() - 0.01; x += step) {
    const double length = std::min(dot, rect.right() - x);
    elements.push_back(rule(x, rect.top(), length, 0, 0.25));
    elements.push_back(rule(x, rect.bottom(), length, 0, 0.25));
  }
  for (double y = rect.top(); y < rect.bottom() - 0.01; y += step) {
    const double length = std::min(dot, rect.bottom() - y);
    // The vertical pass gives rules of zero width, where the horizontal pass gave rules of zero
    // height.
    elements.push_back(rule(rect.left(), y, 0, length, 0.25));
    elements.push_back(rule(rect.right(), y, 0, length, 0.25));
  }
}

Band pointDataLine(const QString& caption, const QString& value, double x) {
  return dataLine(caption, value, x, kPointCaption, false);
}

void remarkAndProposal(std::vector<Band>& body, const QVariantHash& point, double x, double right) {
  const QString remark = textOf(point, "eszrevetel");
  const QString proposal = textOf(point, "javaslat");
  if (!remark.isEmpty()) {
    Band band{0, {flowing(remark, x, 0, right - x, 9)}};
    band.height = band.elements.front().rect.height() + 0.8;
    band.keepTogether = false;
    body.push_back(band);
  }
  // A proposal is printed only under a remark. When either one is empty, nothing further is added.
  if (remark.isEmpty() || proposal.isEmpty()) return;
  // The text is 3 narrower than the frame, which leaves 1.5 on each side.
  const double width = right - x - 3;
  const double height = textHeight(proposal, width, 9);
  if (height > 150) {
    // A proposal longer than a page continues on the next ones, without its frame.
    body.push_back(flowingText(proposal, x + 1.5));
    return;
  }
  // The frame runs from 0.5 to height + 2.5, and 1 is left below it.
  Band band{height + 3.5};
  dottedFrame(band.elements, {x, 0.5, right - x, height + 2});
  band.elements.push_back(wrapped(proposal, x + 1.5, 1.5, width, 9));
  body.push_back(band);
}

void assessmentLines(std::vector<Band>& body, const QVariantHash& point, double x) {
  const std::optional<int> consequence = classOf(point, "kovetkezmeny");
  // An empty or 0 consequence prints none of the three lines.
  if (!printsConsequenceLines(consequence)) return;
  body.push_back(pointDataLine(QStringLiteral("Következmény:"), printedConsequence(*consequence), x));
  body.push_back(pointDataLine(QStringLiteral("Valószínűség:"),
                               probabilityText(classOf(point, "valoszinuseg").value_or(0)), x));
  body.push_back(pointDataLine(QStringLiteral("Intézkedés:"), textOf(point, "intezkedes"), x));
}

void responsibleAndDeadline(std::vector<Band>& body, const QVariantHash& point, double x) {
  const QString responsible = textOf(point, "felelos");
  if (!responsible.isEmpty()) body.push_back(pointDataLine(QStringLiteral("Felelős neve:"), responsible, x));
  const QString deadline = deadlineOf(point);
  if (!deadline.isEmpty()) body.push_back(pointDataLine(QStringLiteral("Határidő:"), deadline, x));
}

void endpointLines(std::vector<Band>& body, const QVariantHash& point, double x) {
  // The order of the bands is remark and proposal, then the assessment lines, then responsible
  // person and deadline.
  remarkAndProposal(body, point, x);
  assessmentLines(body, point, x);
  responsibleAndDeadline(body, point, x);
}

// ---------------------------------------------------------------- the summary by risk class

QString typeKey(int key) {
  // For example, 7 gives "07", 12 gives "12", and -3 gives "-3".
  return key >= 0 && key < 10 ? QStringLiteral("0%1").arg(key) : QString::number(key);
}

namespace {

// "Az azonosító jelmagyarázata:": the sample in a fixed-width font, each part joined by a
// rule to its explanation.
Band identifierLegend() {
  const QString sample = QStringLiteral("01. - 01. - 1.1.1.1.");
  constexpr double pointSize = 11, left = 8;
  Font mono = font(pointSize, true);
  mono.family = QStringLiteral("DejaVu Sans Mono");
  // The width of one character in millimetres, so a character index times `advance` gives its x
  // offset from `left`.
  const double advance = 0.602 * pointSize * kMmPerPoint;  // the advance of DejaVu Sans Mono
  Band band{0};
  Element s = single(sample, {left, 0, sample.size() * advance + 2, lineHeight(mono)});
  s.font = mono;
  band.elements.push_back(s);
  // The middle of each part (its characters 0-2, 6-8 and 12-19) and its explanation; the part
  // nearest the end is explained first, so that the rules do not cross.
  const std::pair<double, QString> parts[] = {
      {14 + 7 * 0.5, QStringLiteral("Az adott jegyzőkönyv pontja")},
      {6 + 1.5, QStringLiteral("A kockázatelemzési dokumentum száma az adott partnernél")},
      {1.5, QStringLiteral("A kockázatelemzési dokumentum típusa")},
  };
  // The explanations begin 6 right of the sample's end, and the rules start 0.3 below the sample
  // line.
  const double top = lineHeight(mono) + 0.3, textLeft = left + sample.size() * advance + 6;
  double y = top + 3;
  for (const auto& [middle, explanation] : parts) {
    // The middles are in character units, for example 17.5 for the last part, and are turned into
    // millimetres here.
    const double x = left + middle * advance;
    // Each part gets a vertical rule down to its own row and then a horizontal rule that stops 1.5
    // before the text. Each row is 5 lower than the one before.
    band.elements.push_back(rule(x, top, 0, y - top));
    band.elements.push_back(rule(x, y, textLeft - 1.5 - x));
    // The text box starts 2 above the horizontal rule, so the rule meets the text line.
    band.elements.push_back(single(explanation, {textLeft, y - 2, kWidth - textLeft, 4.5}, 9));
    y += 5;
  }
  // With three parts, y ends at top + 18, so the band is top + 20.
  band.height = y + 2;
  return band;
}

// The title of a summary column and its range: the analysis has no column of class 1, the
// evaluation calls it "Nincs kockázat" "(0)".
QString columnTitle(int riskClass) {
  // summaryTitle and summaryRange give empty text for class 1, so these fallbacks supply its
  // labels.
  return riskClass == 1 ? QStringLiteral("Nincs kockázat") : summaryTitle(riskClass);
}
QString columnRange(int riskClass) {
  return riskClass == 1 ? QStringLiteral("(0)") : summaryRange(riskClass);
}

// The column heads: each title over its range.
Band summaryHead(const std::vector<int>& classes, double column) {
  // Each column is an 11-high frame with the bold title at 1 and the range at 5.5, both centred.
  Band band{11};
  for (size_t i = 0; i < classes.size(); ++i) {
    const double x = double(i) * column;
    band.elements.push_back(frame({x, 0, column, 11}));
    band.elements.push_back(single(columnTitle(classes[i]), {x, 1, column, 4.5}, 9, true, Qt::AlignHCenter));
    band.elements.push_back(
        single(columnRange(classes[i]), {x, 5.5, column, 4.5}, 9, false, Qt::AlignHCenter));
  }
  return band;
}

}  // namespace

std::vector<Band> summaryIntroduction(const std::vector<std::pair<int, QString>>& types) {
  std::vector<Band> head{centredTitle(QStringLiteral("Kockázatértékelés összefoglalása"), 14, 6)};
  head.push_back(heading(QStringLiteral("A kockázatelemzési dokumentumok típusa:"), 0));
  for (const auto& [key, name] : types) {
    // Each type line is its padded key and name, indented 8, for example "03. " followed by the
    // name.
    const Element e = wrapped(typeKey(key) + QStringLiteral(". ") + name, 8, 0, kWidth - 8, 9);
    head.push_back(Band{e.rect.height() + 0.6, {e}});
  }
  head.push_back(heading(QStringLiteral("Az azonosító jelmagyarázata:"), 4));
  head.push_back(identifierLegend());
  head.push_back(gap(3));
  return head;
}

Report summaryTableReport(std::vector<Band> head, const std::vector<int>& classes,
                          const std::vector<QStringList>& rows) {
  // Columns share the page width equally. Four classes give 45.75 each.
  const double column = kWidth / double(classes.size());
  Report r;
  // Without rows, the head band is only appended to the title sequence, and no detail line is set.
  if (rows.empty()) {
    head.push_back(summaryHead(classes, column));
  } else {
    QStringList fields;
    // The fields are named "a", "b", "c", and so on, one per class.
    for (size_t i = 0; i < classes.size(); ++i) fields << QString(QChar(u'a' + int(i)));
    auto table = std::make_shared<TableRows>(fields);
    for (const QStringList& row : rows) {
      std::vector<QVariant> cells;
      // QStringList::value gives an empty string past the end, so a short row leaves its last
      // cells empty.
      for (qsizetype i = 0; i < fields.size(); ++i) cells.push_back(row.value(i));
      table->append(std::move(cells));
    }
    // The report holds only a raw pointer. The table stays alive through the shared pointers that
    // the detail line's computed elements capture.
    r.rows = table.get();
    r.columnHeader = summaryHead(classes, column);
    Band line{5.5};
    for (qsizetype i = 0; i < fields.size(); ++i) {
      // An empty framed cell draws the grid box. The value sits inside it, inset 1 from the left
      // and 0.7 from the top.
      Element cell = make::text(QString(), {double(i) * column, 0, column, 5.5});
      cell.frame = true;
      line.elements.push_back(cell);
      const QString f = fields[i];
      // Each computed element reads its own field from the table when the detail line is produced.
      Element value = make::computed([table, f](const RowSource&) { return table->value(f).toString(); },
                                     {double(i) * column + 1, 0.7, column - 2, 4.5});
      value.alignment = Qt::AlignHCenter | Qt::AlignTop;
      value.wordWrap = false;
      line.elements.push_back(value);
    }
    r.detail = line;
  }
  // The head bands become the title in their given order, and every page gets the rule-and-number
  // footer.
  r.title = sequence(std::move(head));
  r.pageFooter = numberFooter();
  return r;
}

}  // namespace risk::pieces
