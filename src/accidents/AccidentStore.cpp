/*
 * Reads the accident register's data through a kit::data::Connection. accidentList builds the
 * editable Dataset that the register window shows and saves, and leaves its :pkod and :tkod to the
 * caller. The other functions run at most one statement each and turn the result into hashes,
 * strings, or the E1Row and InjuryRow structs that AccidentRules.h builds its code trees from.
 * Code-list columns that can be null are coalesced in SQL.
 */
#include "AccidentStore.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Result.h"

namespace accidents {

// Rows sort by date, then by name with a missing name taken as empty text, then by key. Rows with
// equal dates and names therefore keep a fixed order.
std::unique_ptr<kit::data::Dataset> accidentList(kit::data::Connection& connection) {
  auto list = std::make_unique<kit::data::Dataset>(connection, QStringLiteral("ZQueryBaleset2013"));
  list->setSql(QStringLiteral(
      "select *\nfrom baleset2013\nwhere baleset2013_pkod = :pkod and baleset2013_tkod = :tkod\n"
      "order by datum_baleset, coalesce(dnev, ''), baleset2013_kod"));
  list->setUpdateTable(QStringLiteral("baleset2013"));
  return list;
}

QVariantHash readEmployee(kit::data::Connection& connection, const QVariant& employee,
                          const QVariant& partner, const QVariant& site) {
  // A null key returns an empty hash without a query, and callers read an empty hash as no
  // employee.
  if (employee.isNull()) return {};
  const kit::data::Result r = connection.exec(
      QStringLiteral(
          "select * from dolgozo where dolgozo_kod = $1 and dolgozo_pkod = $2 and dolgozo_tkod = $3"),
      {employee, partner, site});
  return r.rowCount() > 0 ? r.row(0) : QVariantHash();
}

std::vector<E1Row> readE1Codes(kit::data::Connection& connection, const QString& table) {
  bool known = false;
  // The table name goes into the statement text with arg(), so only the tables of e1Pickers() are
  // read. Any other name gives an empty list and runs no statement.
  for (const E1Picker& p : e1Pickers()) known = known || p.table == table;
  if (!known) return {};
  // A row without szulo counts as level 1 and starts a top node. A row without masol cannot be
  // chosen, and a missing code or text becomes an empty string.
  const kit::data::Result r =
      connection.exec(QStringLiteral("select coalesce(ommfkod, '') as ommfkod, coalesce(szoveg, '') as "
                                     "szoveg, coalesce(szulo, 1) as szulo, "
                                     "coalesce(masol, false) as masol from %1 order by %1_kod")
                          .arg(table));
  std::vector<E1Row> rows;
  rows.reserve(r.rowCount());
  for (int i = 0; i < r.rowCount(); ++i)
    rows.push_back(
        {r.value(i, QStringLiteral("ommfkod")).toString(), r.value(i, QStringLiteral("szoveg")).toString(),
         r.value(i, QStringLiteral("szulo")).toInt(), r.value(i, QStringLiteral("masol")).toBool()});
  return rows;
}

std::vector<InjuryRow> readInjuryCodes(kit::data::Connection& connection, InjuryList list) {
  const QString table = list == InjuryList::Type ? QStringLiteral("fixdata_serules_tipusa")
                                                 : QStringLiteral("fixdata_serult_test");
  // A missing szulo becomes an empty string, which matches neither of the group values "0" and
  // "1".
  const kit::data::Result r =
      connection.exec(QStringLiteral("select coalesce(kod, '') as kod, coalesce(megnevezes, '') as "
                                     "megnevezes, coalesce(szulo, '') as szulo "
                                     "from %1 order by %1_kod")
                          .arg(table));
  std::vector<InjuryRow> rows;
  rows.reserve(r.rowCount());
  for (int i = 0; i < r.rowCount(); ++i)
    rows.push_back({r.value(i, QStringLiteral("kod")).toString(),
                    r.value(i, QStringLiteral("megnevezes")).toString(),
                    r.value(i, QStringLiteral("szulo")).toString()});
  return rows;
}

QStringList settlementCodeLines(kit::data::Connection& connection) {
  // Each line is the identifier, a blank and the name; geographicCode later keeps the first five
  // characters of the chosen line.
  const kit::data::Result r = connection.exec(QStringLiteral(
      "select coalesce(azonosito, '') || ' ' || coalesce(helyseg, '') as sor from fixdata_helyisegtorzsszam "
      "order by helyseg, azonosito"));
  QStringList lines;
  for (int i = 0; i < r.rowCount(); ++i) lines << r.value(i, QStringLiteral("sor")).toString();
  return lines;
}

std::vector<QVariantHash> readSummaryRows(kit::data::Connection& connection, const QVariant& partner,
                                          const QVariant& site, int year) {
  // For year y the range is y-01-01 to y-12-31 inclusive. An accident without a date fails the
  // between test and is left out of the summary.
  const kit::data::Result r = connection.exec(
      QStringLiteral(
          "select baleset2013_pkod, baleset2013_tkod, nyilvantartas, datum_baleset, dnev, "
          "ddatum_szuletes, dszuletes_hely, danyjaneve, dfeor, dbeosztas, tido, eido, datum_kkkezd, "
          "datum_kkveg, intezkedes, helyszine, munkakepnap, megjegyzes, serulessulya "
          "from baleset2013 where baleset2013_pkod = $1 and baleset2013_tkod = $2 "
          "and datum_baleset between $3 and $4 order by datum_baleset, coalesce(dnev, ''), "
          "baleset2013_kod"),
      {partner, site, QDate(year, 1, 1), QDate(year, 12, 31)});
  return r.rows();
}

}  // namespace accidents
