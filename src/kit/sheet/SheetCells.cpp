/*
 * Keeps one sheet's cells sparsely, row by row, and converts between zero-based positions,
 * "B3"-style addresses and spreadsheet day numbers; it also builds the Hungarian error messages
 * the readers throw. Cells are gathered with set() in any order. finish() then sorts and
 * deduplicates each row, and only after that can value() find cells by binary search. The row and
 * column counts grow with every stored cell and return to zero only in clear().
 */
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "kit/sheet/SheetInternal.h"
#include "kit/text/TextHelpers.h"

namespace kit::sheet::detail {

void SheetCells::set(int row, int column, QVariant value) {
  if (!value.isValid() || row < 0 || column < 0) return;
  // Cells are appended unsorted and duplicates are allowed here; finish() sorts and resolves them
  // later.
  rows_[row].push_back(Cell{column, std::move(value)});
  // The counts only grow, so the size stays one past the largest row and column ever set.
  rowCount_ = std::max(rowCount_, row + 1);
  columnCount_ = std::max(columnCount_, column + 1);
}

void SheetCells::finish() {
  for (auto& cells : rows_) {
    // A cell given twice keeps its last value, as a spreadsheet program would show it.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.column < b.column; });
    auto last = cells.begin();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
      // After the stable sort, equal columns keep the order they were set in, so the later
      // duplicate overwrites the kept one: columns 2:a, 1:b, 2:c sort to 1:b, 2:a, 2:c and compact
      // to 1:b, 2:c.
      if (it != last && it->column == last->column) {
        *last = std::move(*it);
      } else if (it != cells.begin()) {
        *++last = std::move(*it);
      }
    }
    // last points at the final kept cell, so everything after it is surplus; an empty row has no
    // cell to step past.
    if (!cells.empty()) cells.erase(last + 1, cells.end());
    cells.shrink_to_fit();
  }
}

void SheetCells::clear() {
  rows_.clear();
  rowCount_ = columnCount_ = 0;
}

// The binary search relies on finish() having sorted and deduplicated the row; before that, a
// lookup may miss cells.
QVariant SheetCells::value(int row, int column) const {
  const auto found = rows_.constFind(row);
  if (found == rows_.constEnd()) return {};
  const auto& cells = *found;
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Cell& cell, int c) { return cell.column < c; });
  return it != cells.end() && it->column == column ? it->value : QVariant();
}

QString columnName(int column) {
  if (column < 0) return {};
  const QString letters = kit::text::columnLetters(column);
  // columnLetters' result wins; when it gives empty text, the letters are built here in bijective
  // base 26.
  if (!letters.isEmpty()) return letters;
  QString name;
  // Each step takes the lowest letter of column + 1: for column 26, n = 27 gives 'A', then n = 1
  // gives 'A', so "AA".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
  return name;
}

QString cellName(int row, int column) {
  return columnName(column) + QString::number(row + 1);
}

bool parseCellName(QStringView address, int* row, int* column) {
  qsizetype i = 0;
  const auto skipDollar = [&] {
    if (i < address.size() && address[i] == u'$') ++i;
  };
  skipDollar();
  qint64 col = 0;
  const qsizetype lettersStart = i;
  for (; i < address.size() && address[i].isLetter(); ++i) {
    const char16_t c = QChar::toUpper(address[i].unicode());
    if (c < u'A' || c > u'Z') return false;
    col = col * 26 + (c - u'A' + 1);
    // Checking after each letter keeps col from overflowing and rejects columns past XFD, as well
    // as non-ASCII letters above.
    if (col > kMaxColumns) return false;
  }
  if (i == lettersStart) return false;
  skipDollar();
  qint64 r = 0;
  const qsizetype digitsStart = i;
  for (; i < address.size(); ++i) {
    const char16_t c = address[i].unicode();
    // Digits must run to the end of the text, so "B3x" fails.
    if (c < u'0' || c > u'9') return false;
    r = r * 10 + (c - u'0');
    if (r > kMaxRows) return false;
  }
  // Row 0 is rejected because addresses count rows from 1; "$B$3" yields row 2, column 1.
  if (i == digitsStart || r == 0) return false;
  *row = int(r - 1);
  *column = int(col - 1);
  return true;
}

QVariant serialToDate(double serial, bool date1904, DateKind kind) {
  // Day 2 958 465 is 9999-12-31, the last day a spreadsheet shows.
  if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return {};
  double whole = std::floor(serial);
  // The fraction is rounded to whole milliseconds; one that rounds up to a full day, such as
  // 0.9999999999, carries into the next day at 00:00.
  qint64 ms = std::llround((serial - whole) * 86400000.0);
  if (ms >= 86400000) {
    whole += 1;
    ms -= 86400000;
  }
  const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms));
  if (kind == DateKind::Time) return time;
  QDate date;
  if (date1904) {
    // In the 1904 system day 0 is 1904-01-01.
    date = QDate(1904, 1, 1).addDays(qint64(whole));
  } else if (whole < 60) {
    // Days before the 1900-02-29 that 1900 spreadsheets count (though there was none) are one
    // day later in the count; that day itself is shown as the 28th.
    date = QDate(1899, 12, 31).addDays(qint64(whole));
  } else if (whole == 60) {
    date = QDate(1900, 2, 28);
  } else {
    // From day 61 on, the earlier base makes up for the nonexistent leap day, so day 61 is
    // 1900-03-01.
    date = QDate(1899, 12, 30).addDays(qint64(whole));
  }
  if (kind == DateKind::Date) return date;
  return QDateTime(date, time);
}

QString displayName(const QString& path) {
  return QFileInfo(path).fileName();
}

SheetError noSuchSheet(const QString& path, int index) {
  return SheetError(
      QStringLiteral("A(z) %1 munkafüzetben nincs %2. munkalap.").arg(displayName(path)).arg(index + 1));
}

SheetError unreadable(const QString& path, const QString& why) {
  return SheetError(QStringLiteral("A(z) %1 nem olvasható munkafüzet: %2.").arg(displayName(path), why));
}

}  // namespace kit::sheet::detail
