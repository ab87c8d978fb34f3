/*
 * Maps each catalogue kind to its table, key and group column names, and writes or reads catalogue
 * rows by key. The columns a bulk group assignment may write are fixed in kGroupColumns, together
 * with their lengths. groupColumn looks a name up in that table, and assignToRows throws for any
 * column it does not find, so only those names are ever formatted into the statement text.
 */
#include "CatalogueRules.h"

#include <stdexcept>

#include "kit/data/ArrayLiteral.h"
#include "kit/data/Connection.h"

namespace masterdata {

namespace {

struct GroupColumn {
  CatalogueKind kind;
  const char* column;
  int length;
};
// The lengths are the number of characters assignToRows keeps of a value before it is written into
// that column.
constexpr GroupColumn kGroupColumns[] = {{CatalogueKind::Standards, "csoporta", 100},
                                         {CatalogueKind::Standards, "csoportb", 100},
                                         {CatalogueKind::Legislation, "csoport", 30}};

// The match is exact and case-sensitive, and the kind must match as well. Null means the column
// may not be assigned.
const GroupColumn* groupColumn(CatalogueKind kind, const QString& column) {
  for (const GroupColumn& c : kGroupColumns)
    if (c.kind == kind && column == QLatin1String(c.column)) return &c;
  return nullptr;
}

}  // namespace

// Both sets are built once, on the first call. Any kind other than Standards gets the legislation
// tables.
const CatalogueTables& catalogueTables(CatalogueKind kind) {
  static const CatalogueTables standards{QStringLiteral("fixdata_szabvany"), QStringLiteral("szabvany_kod"),
                                         QStringLiteral("fixdata_szabvany_csoport"),
                                         QStringLiteral("csoportb")};
  static const CatalogueTables legislation{
      QStringLiteral("fixdata_jogszabaly"), QStringLiteral("jogszabaly_kod"),
      QStringLiteral("fixdata_jogszabaly_csoport"), QStringLiteral("csoport")};
  return kind == CatalogueKind::Standards ? standards : legislation;
}

bool isGroupColumn(CatalogueKind kind, const QString& column) {
  return groupColumn(kind, column) != nullptr;
}

int assignToRows(kit::data::Connection& connection, CatalogueKind kind, const QString& column,
                 const QString& value, const QVariantList& keys, const core::AuditStamp& stamp) {
  const GroupColumn* target = groupColumn(kind, column);
  if (!target) throw std::logic_error("not a group column of the catalogue");
  // An empty key list returns 0 without running any statement.
  if (keys.isEmpty()) return 0;
  const CatalogueTables& t = catalogueTables(kind);
  // The column name comes from the fixed list above, never from the user; the value is bound.
  const QString sql = QStringLiteral(
                          "update %1 set %2 = $1, m_userid = $2, m_date = $3, m_time = $4 "
                          "where %3 = any($5::int[])")
                          .arg(t.table, QLatin1String(target->column), t.key);
  // An empty value is written as NULL. A longer one is cut to the column's length, so a
  // 40-character value for csoport keeps its first 30 characters.
  const QVariant text = value.isEmpty() ? QVariant() : QVariant(value.left(target->length));
  // The affected row count comes back narrowed to int. Because it is a single statement, it covers
  // every key that matched.
  return int(
      connection.exec(sql, {text, stamp.user, stamp.now.date(), stamp.time(), kit::data::keyArray(keys)})
          .affectedRows());
}

std::optional<CatalogueEntry> storedEntry(kit::data::Connection& connection, CatalogueKind kind,
                                          const QVariant& key) {
  const CatalogueTables& t = catalogueTables(kind);
  const kit::data::Result row =
      connection.exec(QStringLiteral("select szam, szoveg from %1 where %2 = $1").arg(t.table, t.key), {key});
  // A missing row gives nullopt. Otherwise only the first row's number and title are taken.
  if (row.rowCount() == 0) return std::nullopt;
  return CatalogueEntry{row.value(0, QStringLiteral("szam")).toString(),
                        row.value(0, QStringLiteral("szoveg")).toString()};
}

}  // namespace masterdata
