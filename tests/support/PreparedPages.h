#pragma once

#include <QString>
#include <QtGlobal>

#include "kit/report/PreparedDocument.h"

// Reading a prepared page as a person reads the printed form: a text found by its exact wording,
// and the value printed right of a caption.

// The text item with exactly this text, or null.
inline const kit::report::PreparedItem* exactText(const kit::report::PreparedPage& page,
                                                  const QString& text) {
  for (const kit::report::PreparedItem& item : page.items)
    if (item.kind == kit::report::PreparedItem::Kind::Text && item.text == text) return &item;
  return nullptr;
}

// The text printed nearest right of a caption on the same line: an empty text when there is none,
// "<no caption>" when the caption itself is not on the page.
inline QString valueBeside(const kit::report::PreparedPage& page, const QString& caption) {
  const kit::report::PreparedItem* label = exactText(page, caption);
  if (!label) return QStringLiteral("<no caption>");
  QString value = QStringLiteral("");
  double nearest = 1e9;
  for (const kit::report::PreparedItem& item : page.items)
    if (item.kind == kit::report::PreparedItem::Kind::Text &&
        qAbs(item.rect.top() - label->rect.top()) < 0.5 && item.rect.left() > label->rect.left() + 1 &&
        item.rect.left() < nearest) {
      nearest = item.rect.left();
      value = item.text;
    }
  return value;
}
