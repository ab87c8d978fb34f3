#pragma once

#include <QDate>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantHash>
#include <algorithm>
#include <utility>
#include <vector>

#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/ReportModel.h"
#include "kit/text/TextHelpers.h"

// Small pieces the printed documents are built from: the values of a row as a document prints
// them, and the elements and bands laid out in millimetres.
namespace kit::report::pieces {

// ---------------------------------------------------------------- the values of a row

// A date value, or a date read back as ISO text ("2016-03-07"); invalid otherwise.
inline QDate dateOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  if (v.typeId() == QMetaType::QString) {
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString stored = v.toString().trimmed();
    if (isoDate.match(stored).hasMatch()) return QDate::fromString(stored, Qt::ISODate);
  }
  return {};
}

// A value as printed: dates as "2016. 03. 07.", NULL as empty text.
inline QString textOf(const QVariant& v) {
  const QDate d = dateOf(v);
  if (d.isValid()) return kit::text::dateAsText(d);
  return kit::text::valueAsText(v).trimmed();
}
inline QString textOf(const QVariantHash& row, const QString& column) {
  return textOf(row.value(column));
}
inline QString textOf(const QVariantHash& row, const char* column) {
  return textOf(row.value(QLatin1String(column)));
}

// A check box's value: a boolean, or the database's text of one ("t", "true", "1", "Igen");
// NULL is not ticked.
inline bool flagOf(const QVariant& v) {
  if (v.isNull()) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  const QString t = v.toString().trimmed().toLower();
  return t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("1") ||
         t == QLatin1String("igen");
}
inline bool flagOf(const QVariantHash& row, const QString& column) {
  return flagOf(row.value(column));
}
inline bool flagOf(const QVariantHash& row, const char* column) {
  return flagOf(row.value(QLatin1String(column)));
}

// The filled parts joined by the separator: no stray separators when a part is missing.
inline QString joined(const QStringList& parts, const QString& separator = QStringLiteral(", ")) {
  QStringList filled;
  for (const QString& part : parts)
    if (!part.trimmed().isEmpty()) filled << part.trimmed();
  return filled.join(separator);
}

// ---------------------------------------------------------------- elements

inline Font font(double pointSize, bool bold = false) {
  Font f;
  f.pointSize = pointSize;
  f.bold = bold;
  return f;
}

// The height of a text broken into the width as the engine breaks it.
inline double textHeight(const QString& t, const Font& f, double width) {
  return double(std::max<qsizetype>(1, breakLines(t, f, width, true).size())) * lineHeight(f) + 0.4;
}
inline double textHeight(const QString& t, double width, double pointSize = 9, bool bold = false) {
  return textHeight(t, font(pointSize, bold), width);
}

// A text broken into its width, as high as its lines.
inline Element wrapped(const QString& t, double x, double y, double width, double pointSize = 9,
                       bool bold = false, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
  Element e = make::text(t, {x, y, width, textHeight(t, width, pointSize, bold)}, pointSize, bold);
  e.alignment = alignment;
  return e;
}

// A text that grows its band to hold all its lines (and continues on the next page when it is
// longer than one).
inline Element flowing(const QString& t, double x, double y, double width, double pointSize = 9,
                       bool bold = false) {
  Element e = wrapped(t, x, y, width, pointSize, bold);
  e.stretch = true;
  return e;
}

// A text of one line that is never broken.
inline Element single(const QString& t, QRectF rect, double pointSize = 9, bool bold = false,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
  Element e = make::text(t, rect, pointSize, bold);
  e.wordWrap = false;
  e.alignment = alignment;
  return e;
}

inline Element frame(QRectF rect, double penWidth = 0.2) {
  Element e;
  e.kind = Element::Kind::Frame;
  e.rect = rect;
  e.penWidth = penWidth;
  return e;
}

// A horizontal (height 0) or vertical (width 0) rule.
inline Element rule(double x, double y, double width, double height = 0, double penWidth = 0.2) {
  Element e;
  e.kind = Element::Kind::Line;
  e.rect = {x, y, width, height};
  e.penWidth = penWidth;
  return e;
}

inline Element picture(const QImage& image, QRectF rect) {
  Element e;
  e.kind = Element::Kind::Picture;
  e.rect = rect;
  e.picture = image;
  return e;
}

// A code printed one character per box, as the official forms have it: `count` framed boxes
// of `boxWidth` side by side from (x, y), the characters of `text` filled in from the first box
// (or, with `fromRight`, into the last ones), each centred in its box; characters beyond the
// boxes are not printed. The frames come first, then the characters, left to right.
inline std::vector<Element> boxes(const QString& text, double x, double y, int count, double boxWidth = 4.5,
                                  double height = 5, bool fromRight = false, double pointSize = 9) {
  std::vector<Element> out;
  for (int i = 0; i < count; ++i) out.push_back(frame({x + i * boxWidth, y, boxWidth, height}));
  const QString shown = text.left(count);
  const int first = fromRight ? count - int(shown.size()) : 0;
  for (int i = 0; i < int(shown.size()); ++i) {
    if (shown.at(i).isSpace()) continue;
    Element e =
        make::text(QString(shown.at(i)), {x + (first + i) * boxWidth, y, boxWidth, height}, pointSize);
    e.wordWrap = false;
    e.alignment = Qt::AlignCenter;
    out.push_back(e);
  }
  return out;
}

// A date in year, month and day boxes (4, 2 and 2), a small gap between the groups; empty boxes
// for no date. Returns the elements; the width taken is 8 boxes and two gaps.
inline std::vector<Element> dateBoxes(const QDate& date, double x, double y, double boxWidth = 4.5,
                                      double height = 5, double pointSize = 9) {
  const bool valid = date.isValid();
  std::vector<Element> out = boxes(valid ? date.toString(QStringLiteral("yyyy")) : QString(), x, y, 4,
                                   boxWidth, height, false, pointSize);
  for (Element& e : boxes(valid ? date.toString(QStringLiteral("MM")) : QString(), x + 4 * boxWidth + 1.5, y,
                          2, boxWidth, height, false, pointSize))
    out.push_back(std::move(e));
  for (Element& e : boxes(valid ? date.toString(QStringLiteral("dd")) : QString(), x + 6 * boxWidth + 3, y, 2,
                          boxWidth, height, false, pointSize))
    out.push_back(std::move(e));
  return out;
}
inline double dateBoxesWidth(double boxWidth = 4.5) {
  return 8 * boxWidth + 3;
}

// ---------------------------------------------------------------- bands

// A band holding its children only, each placed by its own rule (the sequence itself is not
// kept on one page).
inline Band sequence(std::vector<Band> bands) {
  Band band{0};
  band.children = std::move(bands);
  band.keepTogether = false;
  return band;
}

// Empty room of a height.
inline Band gap(double height) {
  return Band{height};
}

}  // namespace kit::report::pieces
