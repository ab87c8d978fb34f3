#include "MachineRules.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/ui/SettingsColors.h"

namespace equipment {

kit::data::DatasetModel::RowStyle withdrawnMachineStyle() {
  return [](const kit::data::Dataset& d, int row, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    const int field = d.fieldIndex(QStringLiteral("statusz"));
    if (field < 0 || d.valueAt(row, field).toString() != QLatin1String("Kivonva")) return {};
    return kit::ui::fromSettingsColor(0x00C0FEC0);
  };
}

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
  // Column by column in the table's order: the target's field hooks (a town looked up from its
  // postal code) see them in that order, whatever the hash holding the values.
  const QVariantHash stored = row.row(0);
  for (int column = 0; column < row.columnCount(); ++column) {
    const QString name = row.column(column).name;
    if (isCopiedColumn(name) && target.hasField(name)) target.setValue(name, stored.value(name));
  }
}

}  // namespace equipment
