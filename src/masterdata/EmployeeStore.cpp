/*
 * Builds the datasets and look-ups behind the employee window. The dataset factories set a query
 * as separate lines with named parameters (:pkod, :tkod, :dkod), which the caller binds; none of
 * them opens its dataset. The two look-ups run their statement at once and return plain string
 * lists.
 */
#include "EmployeeStore.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"

namespace masterdata {

using kit::data::Dataset;

std::unique_ptr<Dataset> employeeList(kit::data::Connection& connection) {
  // Sorting by nev and then dolgozo_kod is the order employeesBefore counts in, so a counted
  // position points to the same row here.
  return kit::data::tableQuery(
      connection, QStringLiteral("dolgozo"),
      {"select *", "from dolgozo", "where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod)",
       "order by nev, dolgozo_kod"});
}

std::unique_ptr<Dataset> employeeJobList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("dolgozo_feor"),
      {"select *", "from dolgozo_feor", "where dolgozo_feor_dkod=:dkod", "order by feor"});
}

std::unique_ptr<Dataset> feorCodeList(kit::data::Connection& connection) {
  // Names feor_kod as the key explicitly, which the other tableQuery calls here do not.
  return kit::data::tableQuery(connection, QStringLiteral("fixdata_feor"),
                               {"select *", "from fixdata_feor", "order by szam"},
                               QStringLiteral("feor_kod"));
}

std::unique_ptr<Dataset> copySourcePartners(kit::data::Connection& connection) {
  // A plain Dataset with one text instead of tableQuery, sorted by name over every partner.
  auto partners = std::make_unique<Dataset>(connection, QStringLiteral("partner"));
  partners->setSql(QStringLiteral("select * from partner order by nev"));
  return partners;
}

std::unique_ptr<Dataset> copySourceSites(kit::data::Connection& connection) {
  auto sites = std::make_unique<Dataset>(connection, QStringLiteral("telephely"));
  // The sites of the partner bound to :pkod, in ascending key order.
  sites->setSql(
      QStringLiteral("select * from telephely where (telephely_pkod=:pkod) order by telephely_kod asc"));
  return sites;
}

std::unique_ptr<Dataset> copySourceEmployees(kit::data::Connection& connection) {
  // Starts with no text; the caller sets one of the copySourceEmployeeLines lists before opening
  // it.
  return kit::data::tableQuery(connection, QStringLiteral("dolgozo"), {});
}

QStringList copySourceEmployeeLines(bool bySite) {
  if (bySite)
    return {"select *", "from dolgozo", "where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod)",
            "order by nev"};
  return {"select *", "from dolgozo", "order by nev"};
}

QStringList employeeTableColumns(kit::data::Connection& connection) {
  // Reads only the public schema; ordinal_position keeps the declared column order, which the
  // copy's column list then follows.
  const kit::data::Result rows = connection.exec(
      QStringLiteral("select column_name from information_schema.columns where table_schema = 'public' and "
                     "table_name = 'dolgozo' order by ordinal_position"));
  QStringList columns;
  for (int row = 0; row < rows.rowCount(); ++row)
    columns << rows.value(row, QStringLiteral("column_name")).toString();
  return columns;
}

QStringList settlementNames(kit::data::Connection& connection) {
  // coalesce removes both null and empty names, and distinct lists each settlement once.
  const kit::data::Result rows = connection.exec(
      QStringLiteral("select distinct telepules from fixdata_helyseg where coalesce(telepules, '') <> '' "
                     "order by telepules"));
  QStringList names;
  for (int row = 0; row < rows.rowCount(); ++row)
    names << rows.value(row, QStringLiteral("telepules")).toString();
  return names;
}

}  // namespace masterdata
