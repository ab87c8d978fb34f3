#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "kit/report/DocumentPieces.h"
#include "kit/richtext/Rtf.h"
#include "kit/text/Cp1250.h"
#include "kit/text/TextHelpers.h"

// Small pieces the printed documents of the machine register, the inspection protocols and the
// orders share, beside the report engine's own (kit/report/DocumentPieces.h).
namespace equipment::pieces {

using kit::report::pieces::flowing;
using kit::report::pieces::font;
using kit::report::pieces::joined;
using kit::report::pieces::picture;
using kit::report::pieces::single;
using kit::report::pieces::textHeight;

// A long text of the machine (the main technical data, the description of its parts …): rich
// text as the register stores it, plain text kept as typed. A damaged rich text prints what
// could be read of it.
inline std::shared_ptr<QTextDocument> machineText(const QString& stored, double pointSize = 9) {
  return kit::richtext::storedTextDocument(stored, pointSize);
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
  QDate date(const QString& column) const { return kit::report::pieces::dateOf(value(column)); }
  QDate date(const char* column) const { return date(QLatin1String(column)); }
  bool flag(const QString& column) const { return kit::report::pieces::flagOf(value(column)); }
  bool flag(const char* column) const { return flag(QLatin1String(column)); }

 private:
  kit::report::RowSource* rows_;
  bool present_;
};

}  // namespace equipment::pieces
