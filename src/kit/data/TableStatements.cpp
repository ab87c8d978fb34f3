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

std::unique_ptr<Dataset> pointsOfTemplate(Connection& connection, const QString& pointTable) {
  auto points = std::make_unique<Dataset>(connection, pointTable);
  points->setSql(
      QStringLiteral("select *\nfrom %1\nwhere (%1_tkod=:tkod)\norder by sorszamszov collate \"C\"")
          .arg(pointTable));
  return points;
}

}  // namespace kit::data
