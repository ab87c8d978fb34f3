#pragma once

#include <QStringList>
#include <memory>

#include "kit/data/Dataset.h"

namespace masterdata {

// A list over one table made by the stores: its SQL lines, saving into the table by its key
// ("<table>_kod" unless named otherwise). The dataset is named after the table.
inline std::unique_ptr<kit::data::Dataset> tableList(kit::data::Connection& connection, const QString& table,
                                                     const QStringList& lines, const QString& key = {}) {
  auto d = std::make_unique<kit::data::Dataset>(connection, table);
  d->sqlLines() = lines;
  d->setUpdateTable(table);
  d->setKeyField(key.isEmpty() ? table + QStringLiteral("_kod") : key);
  return d;
}

}  // namespace masterdata
