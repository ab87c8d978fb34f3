#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace kit::text {

// "2013. 05. 07."; empty text for a null date.
QString dateAsText(const QDate& date);

// A value as the program shows and prints it: dates as dateAsText(), decimals with a comma,
// booleans as "Igen"/"Nem", NULL as empty text.
QString valueAsText(const QVariant& value);

// Sort key of a point number: every one-character part gets a leading zero and every part
// is followed by a dot ("1.2.10" -> "01.02.10.", "3" -> "03."). Fills the sort columns of
// template and protocol points, so that point 1.10 sorts after point 1.9.
QString pointNumberForSorting(const QString& number);

// Compares two point numbers as the point lists order them ("2.10" or its sort key "02.10."):
// part by part by their numbers, so 99 comes before 100, 1.2 before 1.10 and a parent before
// its sub-points. A part that is not a number (a typed letter, an empty part) comes after the
// numbers of its level; a text without parts (empty) comes after every number. Numbers equal
// part by part are told apart by their text, byte by byte. Negative, zero or positive; the
// order kit::data::pointNumberOrder() gives in the database.
int comparePointNumbers(const QString& a, const QString& b);

// Number of "." characters: the depth of a point number.
int countDots(const QString& text);

// Upper case with the Hungarian mapping of the program: ASCII letters and the Hungarian
// accented vowels are raised, every other character is left as it is.
QString hungarianUpper(const QString& text);

// The first character and every character after a blank or a "-" raised by the Hungarian
// mapping; the rest left as it is ("kiss-nagy éva" -> "Kiss-Nagy Éva").
QString capitalisedWords(const QString& text);

// capitalisedWords() of the text with its leading and trailing blanks removed.
QString trimmedCapitalisedWords(const QString& text);

// The number of characters as the database counts them for a varchar(n) column: a character
// beyond the Basic Multilingual Plane (an emoji), two UTF-16 units in a QString, counts one.
// A combining accent counts as a character of its own, as it does there.
qsizetype characterCount(QStringView text);

// The first `count` characters of the text (as characterCount() counts them); a surrogate pair
// is never split, so no half of a character is left at the end.
QString leftCharacters(const QString& text, qsizetype count);

// The text on one line: every line break (CR LF, CR or LF) becomes one blank.
QString lineBreaksAsBlanks(const QString& text);

// Spreadsheet column letters of a zero-based column number: 0 -> "A", 27 -> "AB",
// 130 -> "EA". Empty text past "ZZ" or for a negative number.
QString columnLetters(int column);

}  // namespace kit::text
