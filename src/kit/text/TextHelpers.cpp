#include "TextHelpers.h"

#include <QStringList>

namespace kit::text {

QString dateAsText(const QDate& date) {
  if (!date.isValid()) return {};
  return date.toString(QStringLiteral("yyyy. MM. dd."));
}

QString valueAsText(const QVariant& value) {
  if (value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::QDate: return dateAsText(value.toDate());
    case QMetaType::Double:
      return QString::number(value.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Igen") : QStringLiteral("Nem");
    default: return value.toString();
  }
}

QString pointNumberForSorting(const QString& number) {
  if (number.isEmpty()) return {};
  QString text = number;
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  QStringList parts = text.split(QLatin1Char('.'));
  parts.removeLast();  // the empty text after the final dot
  QString result;
  for (const QString& part : parts) {
    if (part.size() == 1) result += QLatin1Char('0');
    result += part;
    result += QLatin1Char('.');
  }
  return result;
}

namespace {

// A point number without its closing dots.
QStringView withoutClosingDots(const QString& number) {
  QStringView text(number);
  while (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

// The part of `text` that starts at `at`, up to the next dot; `at` moves past that dot (past
// the end of the text after the last part).
QStringView nextPart(QStringView text, qsizetype& at) {
  qsizetype dot = text.indexOf(QLatin1Char('.'), at);
  if (dot < 0) dot = text.size();
  const QStringView part = text.sliced(at, dot - at);
  at = dot + 1;
  return part;
}

// The digits of a part without blanks around it and without leading zeros ("007" -> "7",
// "0" -> ""); false when the part is not a number. Only blanks are removed, as the database
// removes them (btrim).
bool partNumber(QStringView part, QStringView* digits) {
  while (part.startsWith(QLatin1Char(' '))) part = part.sliced(1);
  while (part.endsWith(QLatin1Char(' '))) part.chop(1);
  if (part.isEmpty()) return false;
  for (QChar c : part)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  while (part.startsWith(QLatin1Char('0'))) part = part.sliced(1);
  *digits = part;
  return true;
}

int sign(qsizetype n) {
  return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

}  // namespace

int comparePointNumbers(const QString& a, const QString& b) {
  // Walked in place, part by part: the lists of points sort thousands of numbers.
  const QStringView ta = withoutClosingDots(a), tb = withoutClosingDots(b);
  if (ta.isEmpty() != tb.isEmpty()) return ta.isEmpty() ? 1 : -1;
  qsizetype ia = 0, ib = 0;
  while (!ta.isEmpty() && ia <= ta.size() && ib <= tb.size()) {
    QStringView da, db;
    const bool na = partNumber(nextPart(ta, ia), &da), nb = partNumber(nextPart(tb, ib), &db);
    if (na != nb) return na ? -1 : 1;
    if (!na) continue;  // two parts that are not numbers rank alike
    // Digits without leading zeros: the longer is the greater number, of equal lengths the
    // first differing digit decides (no limit on the size of a number).
    if (da.size() != db.size()) return sign(da.size() - db.size());
    if (const int c = da.compare(db); c != 0) return sign(c);
  }
  const bool restA = !ta.isEmpty() && ia <= ta.size(), restB = !tb.isEmpty() && ib <= tb.size();
  if (restA != restB) return restA ? 1 : -1;  // equal so far: the one with fewer parts first
  if (a == b) return 0;
  const QByteArray ba = a.toUtf8(), bb = b.toUtf8();
  return ba < bb ? -1 : (bb < ba ? 1 : 0);
}

int countDots(const QString& text) {
  return int(text.count(QLatin1Char('.')));
}

namespace {

QChar upperOne(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 'a' && u <= 'z') return QChar(u - 'a' + 'A');
  switch (u) {
    case u'á': return QChar(u'Á');
    case u'é': return QChar(u'É');
    case u'í': return QChar(u'Í');
    case u'ó': return QChar(u'Ó');
    case u'ö': return QChar(u'Ö');
    case u'ő': return QChar(u'Ő');
    case u'ú': return QChar(u'Ú');
    case u'ü': return QChar(u'Ü');
    case u'ű': return QChar(u'Ű');
    default: return c;
  }
}

}  // namespace

QString hungarianUpper(const QString& text) {
  QString result = text;
  for (QChar& c : result) c = upperOne(c);
  return result;
}

QString capitalisedWords(const QString& text) {
  QString result = text;
  bool startOfWord = true;
  for (QChar& c : result) {
    if (startOfWord) c = upperOne(c);
    startOfWord = c == QLatin1Char(' ') || c == QLatin1Char('-');
  }
  return result;
}

QString trimmedCapitalisedWords(const QString& text) {
  return capitalisedWords(text.trimmed());
}

namespace {

bool startsPair(QStringView text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

}  // namespace

qsizetype characterCount(QStringView text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++count)
    if (startsPair(text, i)) ++i;
  return count;
}

QString leftCharacters(const QString& text, qsizetype count) {
  qsizetype units = 0;
  for (qsizetype taken = 0; taken < count && units < text.size(); ++taken)
    units += startsPair(text, units) ? 2 : 1;
  return text.left(units);
}

QString lineBreaksAsBlanks(const QString& text) {
  QString result = text;
  result.replace(QLatin1String("\r\n"), QLatin1String(" "));
  result.replace(QLatin1Char('\r'), QLatin1Char(' '));
  result.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return result;
}

QString columnLetters(int column) {
  if (column < 0 || column >= 26 * 27) return {};
  const auto letter = [](int i) { return QChar(u'A' + i); };
  if (column < 26) return QString(letter(column));
  return QString(letter(column / 26 - 1)) + letter(column % 26);
}

}  // namespace kit::text
