/*
 * Wraps a libpq result in a shared_ptr whose deleter is PQclear, so every copy of a Result shares
 * one server result and the last copy frees it. The constructor reads each column's name, type,
 * declared length and source table into columns_ once. Cell values stay in the server's text form
 * until read: value() turns them into QVariants, and row() and rows() build name-keyed hashes by
 * calling value() for each column.
 */
#include "Result.h"

#include <libpq-fe.h>

#include "PgValue.h"

namespace kit::data {

Result::Result(pg_result* result) : res_(result, PQclear) {
  const int n = PQnfields(result);
  columns_.reserve(n);
  for (int i = 0; i < n; ++i) {
    Column c;
    c.name = QString::fromUtf8(PQfname(result, i));
    c.typeOid = PQftype(result, i);
    const int mod = PQfmod(result, i);
    // PostgreSQL's type modifier for these types includes a 4-byte header, so varchar(10) reports
    // 14 and gets maxLength 10; a column without a length reports -1 and keeps -1.
    if ((c.typeOid == pgtype::Varchar || c.typeOid == pgtype::Bpchar) && mod >= 4) c.maxLength = mod - 4;
    c.tableOid = PQftable(result, i);
    c.tableColumn = PQftablecol(result, i);
    columns_.append(c);
  }
}

int Result::rowCount() const {
  // A default-constructed Result has no libpq result and counts as zero rows.
  return res_ ? PQntuples(res_.get()) : 0;
}

int Result::columnCount() const {
  return int(columns_.size());
}

int Result::columnIndex(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool Result::isNull(int row, int column) const {
  return PQgetisnull(res_.get(), row, column) != 0;
}

QVariant Result::value(int row, int column) const {
  const Column& c = columns_[column];
  // A null cell still carries the column's type, so callers can tell what kind of value is
  // missing.
  if (isNull(row, column)) return QVariant(QMetaType(metaTypeOf(c.typeOid)));
  return fromPgText(PQgetvalue(res_.get(), row, column), PQgetlength(res_.get(), row, column), c.typeOid);
}

QVariant Result::value(int row, const QString& column) const {
  const int index = columnIndex(column);
  // An unknown column name gives an invalid QVariant, unlike a typed null from an existing column.
  return index < 0 ? QVariant() : value(row, index);
}

qint64 Result::affectedRows() const {
  // PQcmdTuples gives an empty string for a statement without a row count, which converts to 0.
  return res_ ? QByteArray(PQcmdTuples(res_.get())).toLongLong() : 0;
}

QVariantHash Result::row(int row) const {
  QVariantHash values;
  // Out-of-range rows give an empty hash instead of reaching libpq with a bad index.
  if (row < 0 || row >= rowCount()) return values;
  for (int c = 0; c < columnCount(); ++c) values.insert(columns_[c].name, value(row, c));
  return values;
}

std::vector<QVariantHash> Result::rows() const {
  std::vector<QVariantHash> all;
  all.reserve(size_t(std::max(0, rowCount())));
  for (int r = 0; r < rowCount(); ++r) all.push_back(row(r));
  return all;
}

}  // namespace kit::data
