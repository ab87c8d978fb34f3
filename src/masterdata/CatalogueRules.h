#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "EmployeeRules.h"

namespace kit::data {
class Connection;
}

namespace masterdata {

// The two catalogues cited by inspection templates and protocols: technical standards and
// legislation. Both are shared by every partner.
enum class CatalogueKind { Standards, Legislation };

struct CatalogueTables {
  QString table;        // fixdata_szabvany
  QString key;          // szabvany_kod
  QString groupTable;   // fixdata_szabvany_csoport
  QString groupColumn;  // csoportb: the group a row belongs to, by the group's name
};
const CatalogueTables& catalogueTables(CatalogueKind kind);

// A catalogue row as a citation takes it over: its number and title.
struct CatalogueEntry {
  QString number;  // szam
  QString title;   // szoveg
};

// The columns a group assignment may write, with their lengths: the standards' series
// (csoporta) and type group (csoportb), the legislation's group (csoport).
bool isGroupColumn(CatalogueKind kind, const QString& column);

// Writes `value` into `column` (a group column) of the catalogue rows `keys`, with the audit
// stamp of a change, in one statement: all rows or none. The value is cut to the column.
// Returns the number of rows written.
int assignToRows(kit::data::Connection& connection, CatalogueKind kind, const QString& column,
                 const QString& value, const QVariantList& keys, const core::AuditStamp& stamp);

// The stored number and title of a catalogue row, read by its key; nothing when the row is gone.
std::optional<CatalogueEntry> storedEntry(kit::data::Connection& connection, CatalogueKind kind,
                                          const QVariant& key);

}  // namespace masterdata
