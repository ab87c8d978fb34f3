#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "kit/report/Elements.h"
#include "kit/report/ReportEngine.h"
#include "kit/report/ReportModel.h"
#include "kit/richtext/Rtf.h"
#include "kit/text/Cp1250.h"
#include "kit/text/TextHelpers.h"

// Small pieces the printed documents of the machine register and of the inspection protocols
// share.
namespace equipment::pieces {

// The filled parts of an address joined by ", ": no stray commas when a part is missing.
inline QString joined(const QStringList& parts) {
  QStringList filled;
  for (const QString& part : parts)
    if (!part.trimmed().isEmpty()) filled << part.trimmed();
  return filled.join(QStringLiteral(", "));
}

inline kit::report::Element picture(const QImage& image, QRectF rect) {
  kit::report::Element e;
  e.kind = kit::report::Element::Kind::Picture;
  e.rect = rect;
  e.picture = image;
  return e;
}

// A long text of the machine (the main technical data, the description of its parts …): rich
// text as the register stores it, plain text kept as typed. A damaged rich text prints what
// could be read of it.
inline std::shared_ptr<QTextDocument> machineText(const QString& stored, double pointSize = 9) {
  auto document = std::make_shared<QTextDocument>();
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(pointSize);
  document->setDefaultFont(font);
  document->setDocumentMargin(0);
  if (stored.trimmed().isEmpty()) return document;
  if (stored.trimmed().startsWith(QLatin1String("{\\rtf"))) {
    kit::richtext::readRtf(kit::text::toCp1250(stored), *document);
  } else {
    document->setPlainText(stored);
  }
  return document;
}

// The first row of a row source as a document prints it: texts with dates as "2013. 05. 07."
// (also a date read back as ISO text), NULL, a missing column or no row as empty text; dates;
// check boxes (true, "t", "true", "1" or "Igen"; NULL is not ticked).
class FirstRow {
 public:
  explicit FirstRow(kit::report::RowSource* rows) : rows_(rows), present_(rows && rows->rowCount() > 0) {
    if (present_) rows_->moveTo(0);
  }
  explicit FirstRow(kit::report::RowSource& rows) : FirstRow(&rows) {}
  QVariant value(const QString& column) const { return present_ ? rows_->value(column) : QVariant(); }
  QString operator()(const QString& column) const {
    const QDate d = date(column);
    if (d.isValid()) return kit::text::dateAsText(d);
    return kit::text::valueAsText(value(column)).trimmed();
  }
  QString operator()(const char* column) const { return (*this)(QLatin1String(column)); }
  QDate date(const QString& column) const {
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
      static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
      const QString stored = v.toString().trimmed();
      if (isoDate.match(stored).hasMatch()) return QDate::fromString(stored, Qt::ISODate);
    }
    return {};
  }
  QDate date(const char* column) const { return date(QLatin1String(column)); }
  bool flag(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString t = v.toString().trimmed().toLower();
    return t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("1") ||
           t == QLatin1String("igen");
  }
  bool flag(const char* column) const { return flag(QLatin1String(column)); }

 private:
  kit::report::RowSource* rows_;
  bool present_;
};

inline kit::report::Font font(double pointSize, bool bold = false) {
  kit::report::Font f;
  f.pointSize = pointSize;
  f.bold = bold;
  return f;
}

// The height of a text broken into the width as the engine breaks it.
inline double textHeight(const QString& t, const kit::report::Font& f, double width) {
  return double(std::max<qsizetype>(1, kit::report::breakLines(t, f, width, true).size())) *
             kit::report::lineHeight(f) +
         0.4;
}

// A text that grows its band to hold all its lines (and continues on the next page when it is
// longer than one).
inline kit::report::Element flowing(const QString& t, double x, double y, double width, double pointSize = 9,
                                    bool bold = false) {
  kit::report::Element e =
      kit::report::make::text(t, {x, y, width, textHeight(t, font(pointSize, bold), width)}, pointSize, bold);
  e.stretch = true;
  return e;
}

// A text of one line that is never broken.
inline kit::report::Element single(const QString& t, QRectF rect, double pointSize = 9, bool bold = false,
                                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
  kit::report::Element e = kit::report::make::text(t, rect, pointSize, bold);
  e.wordWrap = false;
  e.alignment = alignment;
  return e;
}

}  // namespace equipment::pieces
