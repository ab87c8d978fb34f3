/*
 * Builds the text of array literals carried by one bound parameter: texts quoted and escaped, with
 * empty text written as NULL, and whole numbers or row keys joined by commas inside braces.
 */
#include "ArrayLiteral.h"

namespace kit::data {

QString textArray(const QStringList& values) {
  QString out = QStringLiteral("{");
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0) out += QLatin1Char(',');
    if (values[i].isEmpty()) {
      out += QLatin1String("NULL");
      continue;
    }
    QString v = values[i];
    // Backslashes are doubled before quotes are escaped, so the escaping backslash is not doubled
    // again: a"b becomes "a\"b".
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    out += QLatin1Char('"') + v + QLatin1Char('"');
  }
  return out + QLatin1Char('}');
}

QString intArray(const QList<qlonglong>& values) {
  QStringList parts;
  for (qlonglong v : values) parts << QString::number(v);
  return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString keyArray(const QVariantList& keys) {
  QList<qlonglong> numbers;
  // A key that does not convert to a number becomes 0.
  for (const QVariant& key : keys) numbers << key.toLongLong();
  return intArray(numbers);
}

}  // namespace kit::data
