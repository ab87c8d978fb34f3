#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "kit/data/DatasetModel.h"

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace equipment {

// The machine register's rules that need no window.

// The main groups with a behaviour of their own in the register.
inline QString technologicalMachine() {
  return QStringLiteral("Technológiai gép");
}
inline QString workplace() {
  return QStringLiteral("Munkahely");
}
inline QString supportStand() {
  return QStringLiteral("Tartóbak");
}

// A machine withdrawn from operation ("Kivonva") is painted light green in the machine lists.
kit::data::DatasetModel::RowStyle withdrawnMachineStyle();

// The columns a machine copied from a similar one takes over: every column of `gep_munkaeszkoz`
// but its key, partner and site.
bool isCopiedColumn(const QString& column);

// Copies the stored row of machine `source` into the row being edited or inserted in `target`
// (a dataset over gep_munkaeszkoz), all but the key, partner and site. One statement. Throws
// kit::data::DbError when the source no longer exists.
void copyMachineInto(kit::data::Connection& connection, const QVariant& source, kit::data::Dataset& target);

}  // namespace equipment
