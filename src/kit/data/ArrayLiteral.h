#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kit::data {

// Array literals sent as one bound parameter ("{1,2,3}", cast in the statement: $1::int[]), so
// that one statement serves any number of rows.

// Texts: every element quoted (commas, braces, quotes and backslashes arrive as they are),
// empty text as NULL, as the program stores it.
QString textArray(const QStringList& values);
// Whole numbers.
QString intArray(const QList<qlonglong>& values);
// Keys as they come from the rows (whole numbers).
QString keyArray(const QVariantList& keys);

}  // namespace kit::data
