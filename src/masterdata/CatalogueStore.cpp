/*
 * Sets up the catalogue list datasets and reshapes them later by replacing their SQL lines, and
 * reads the two code lists into plain vectors. catalogueList names the dataset, sets its update
 * table and key, then gives it the whole-catalogue statement. filterCatalogue and
 * listWholeCatalogue overwrite those lines afterwards, and each version ends with the order by
 * number.
 */
#include "CatalogueStore.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"

namespace masterdata {

using kit::data::Dataset;

std::unique_ptr<Dataset> catalogueList(kit::data::Connection& connection, CatalogueKind kind) {
  const CatalogueTables& t = catalogueTables(kind);
  auto list = std::make_unique<Dataset>(connection, kind == CatalogueKind::Standards
                                                        ? QStringLiteral("ZQuerySzabvany")
                                                        : QStringLiteral("ZQueryJogszabaly"));
  list->setUpdateTable(t.table);
  list->setKeyField(t.key);
  // The statement is set after the update table and key, through the same helper the window uses
  // to drop a filter.
  listWholeCatalogue(*list, kind);
  return list;
}

void listWholeCatalogue(Dataset& list, CatalogueKind kind) {
  const CatalogueTables& t = catalogueTables(kind);
  list.sqlLines() = {QStringLiteral("select *"), QStringLiteral("from ") + t.table,
                     QStringLiteral("order by szam")};
}

void filterCatalogue(Dataset& list, CatalogueKind kind, const QString& group) {
  const CatalogueTables& t = catalogueTables(kind);
  QStringList lines{QStringLiteral("select *"), QStringLiteral("from ") + t.table};
  // For "*" or an empty group no where clause is added and no parameter is set, so a :csop set by
  // an earlier filter stays on the dataset unused. Any other group, for example "A", gives "where
  // (csoportb=:csop)" for standards with :csop bound to "A".
  if (group != QLatin1String("*") && !group.isEmpty()) {
    lines << QStringLiteral("where (%1=:csop)").arg(t.groupColumn);
    list.setParam(QStringLiteral("csop"), group);
  }
  lines << QStringLiteral("order by szam");
  list.sqlLines() = lines;
}

// With byGroup the group column goes between number and title. For legislation the columns are
// szam, csoport, szoveg, each with its own order clause.
std::vector<CatalogueOrder> catalogueOrders(CatalogueKind kind, bool byGroup) {
  if (!byGroup) return {{"szam", "order by szam"}, {"szoveg", "order by szoveg"}};
  const QString group = catalogueTables(kind).groupColumn;
  return {{"szam", "order by szam"}, {group, "order by " + group}, {"szoveg", "order by szoveg"}};
}

std::unique_ptr<Dataset> standardGroupList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("fixdata_szabvany_csoport"),
                               {QStringLiteral("select *"), QStringLiteral("from fixdata_szabvany_csoport"),
                                QStringLiteral("order by nev")});
}

namespace {

// A negative row count is clamped to 0 before reserving. Codes and names are converted with
// toString, so nulls come back as empty strings.
std::vector<CodeListEntry> codeList(const kit::data::Result& rows, const QString& code, const QString& name) {
  std::vector<CodeListEntry> entries;
  entries.reserve(size_t(std::max(0, rows.rowCount())));
  for (int row = 0; row < rows.rowCount(); ++row)
    entries.push_back({rows.value(row, code).toString(), rows.value(row, name).toString()});
  return entries;
}

}  // namespace

std::vector<CodeListEntry> activityCodes(kit::data::Connection& connection) {
  // The rows are ordered by teaor_kod, while each entry's code is taken from the teaor column.
  return codeList(connection.exec(QStringLiteral("select *\nfrom fixdata_teaor\norder by teaor_kod")),
                  QStringLiteral("teaor"), QStringLiteral("megnevezes"));
}

std::vector<CodeListEntry> occupationCodes(kit::data::Connection& connection) {
  return codeList(connection.exec(QStringLiteral("select szam, szoveg\nfrom fixdata_feor\norder by szam")),
                  QStringLiteral("szam"), QStringLiteral("szoveg"));
}

}  // namespace masterdata
