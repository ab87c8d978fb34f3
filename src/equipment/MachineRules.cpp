#include "MachineRules.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"

namespace equipment {

bool isCopiedColumn(const QString& column) {
  static const QStringList kept{QStringLiteral("gep_munkaeszkoz_kod"), QStringLiteral("gep_munkaeszkoz_pkod"),
                                QStringLiteral("gep_munkaeszkoz_tkod")};
  return !kept.contains(column.toLower());
}

void copyMachineInto(kit::data::Connection& connection, const QVariant& source, kit::data::Dataset& target) {
  const kit::data::Result row = connection.exec(
      QStringLiteral("select * from gep_munkaeszkoz where gep_munkaeszkoz_kod = $1"), {source});
  if (row.rowCount() == 0)
    throw kit::data::DbError(QStringLiteral("A másolandó gép/eszköz már nem található!"));
  for (int column = 0; column < row.columnCount(); ++column) {
    const QString name = row.column(column).name;
    if (isCopiedColumn(name) && target.hasField(name)) target.setValue(name, row.value(0, column));
  }
}

}  // namespace equipment
