#include "TableStatements.h"

#include "Connection.h"
#include "Dataset.h"

namespace kit::data {

QStringList columnValues(Connection& connection, const QString& table, const QString& column) {
  const Result rows = connection.exec(QStringLiteral("select %2 from %1 order by %2").arg(table, column));
  QStringList values;
  for (int row = 0; row < rows.rowCount(); ++row) values << rows.value(row, column).toString();
  return values;
}

void deleteRowsOf(Connection& connection, const QString& table, const QString& column, const QVariant& key) {
  connection.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = $1").arg(table, column), {key});
}

QString pointNumberOrder(const QString& column) {
  // The parts as numbers (numeric: no size limit), NULL for a part that is not one: an array
  // sorts a NULL element after every number, and the array of no parts is NULL itself, last.
  return QStringLiteral(
             "(select array_agg(case when btrim(u.p) ~ '^[0-9]+$' then btrim(u.p)::numeric end "
             "order by u.n) from unnest(string_to_array(rtrim(%1, '.'), '.')) with ordinality as u(p, n)), "
             "%1 collate \"C\"")
      .arg(column);
}

std::unique_ptr<Dataset> pointsOfTemplate(Connection& connection, const QString& pointTable) {
  auto points = std::make_unique<Dataset>(connection, pointTable);
  points->setSql(QStringLiteral("select *\nfrom %1\nwhere (%1_tkod=:tkod)\norder by %2")
                     .arg(pointTable, pointNumberOrder(QStringLiteral("sorszamszov"))));
  return points;
}

}  // namespace kit::data
