#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QTextDocument>
#include <memory>

#include "kit/report/ReportModel.h"
#include "kit/richtext/Rtf.h"
#include "kit/text/Cp1250.h"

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

}  // namespace equipment::pieces
