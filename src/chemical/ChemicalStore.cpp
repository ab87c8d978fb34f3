/*
 * Reads and copies the catalogue, the chemical templates and the risk estimates through a
 * kit::data::Connection. The list functions build editable datasets with kit::data::tableQuery,
 * and the row functions fetch one row by key as a name-to-value hash. copyEstimate duplicates an
 * estimate header and all its substance rows with one SQL statement inside a transaction. It takes
 * both column lists from information_schema instead of naming them by hand.
 */
#include "ChemicalStore.h"

#include <QStringList>

#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Result.h"
#include "kit/data/Transaction.h"

namespace chemical {

namespace {

using kit::data::Dataset;

// The columns of a table a copy takes over: all but the key, the owner columns and the audit
// stamps, read from the database so that a column added by an upgrade is copied too.
QStringList copiedColumns(kit::data::Connection& connection, const QString& table, const QStringList& left) {
  // Asks for the table's columns in the current schema in their declared order, with the table
  // name bound as $1. The copy therefore lists the columns in the table's own order.
  const kit::data::Result rows = connection.exec(
      QStringLiteral("select column_name from information_schema.columns where table_schema = "
                     "current_schema() and table_name = $1 order by ordinal_position"),
      {table});
  QStringList columns;
  for (int r = 0; r < rows.rowCount(); ++r) {
    const QString c = rows.value(r, QStringLiteral("column_name")).toString();
    // Drops the given keys and every column whose name starts with c_ or m_. This happens whether
    // or not that column is an audit stamp. The insert then writes c_userid, c_date and c_time
    // itself, and the copy carries no modification stamp.
    if (!left.contains(c) && !c.startsWith(QLatin1String("c_")) && !c.startsWith(QLatin1String("m_")))
      columns << c;
  }
  return columns;
}

}  // namespace

QVariant copyEstimate(kit::data::Connection& connection, const QVariant& source, const QDate& today,
                      const core::AuditStamp& stamp) {
  // Keeps the estimate's own key, its partner and site keys, and datum_keltido out of the generic
  // list. The statement writes these explicitly: the partner and site come from the source row and
  // the date is today.
  const QStringList header = copiedColumns(
      connection, QStringLiteral("vegyianyag_kockazat"),
      {"vegyianyag_kockazat_kod", "vegyianyag_kockazat_pkod", "vegyianyag_kockazat_tkod", "datum_keltido"});
  // The substance's key and its parent key are left out. The parent key is filled with the new
  // estimate's key from the e step.
  const QStringList substance =
      copiedColumns(connection, QStringLiteral("vegyianyag_kockazat_pont"),
                    {"vegyianyag_kockazat_pont_kod", "vegyianyag_kockazat_pont_tkod"});
  const QString headerList = header.join(QStringLiteral(", ")),
                substanceList = substance.join(QStringLiteral(", "));
  kit::data::Transaction transaction(connection);
  // Step e inserts the header copy and returns its new key. Step s inserts one copy of each source
  // substance, joined to e, in name-then-key order. Both %1 placeholders receive the same header
  // list. The parameters are $1 for the source, $2 for today, and $3 to $5 for the user, date and
  // time.
  const kit::data::Result made = connection.exec(
      QStringLiteral(
          "with e as (insert into vegyianyag_kockazat (vegyianyag_kockazat_pkod, vegyianyag_kockazat_tkod, "
          "datum_keltido, %1, c_userid, c_date, c_time) select vegyianyag_kockazat_pkod, "
          "vegyianyag_kockazat_tkod, "
          "$2, %1, $3, $4, $5 from vegyianyag_kockazat where vegyianyag_kockazat_kod = $1 returning "
          "vegyianyag_kockazat_kod), s as (insert into vegyianyag_kockazat_pont "
          "(vegyianyag_kockazat_pont_tkod, %2, "
          "c_userid, c_date, c_time) select e.vegyianyag_kockazat_kod, %2, $3, $4, $5 from e, "
          "vegyianyag_kockazat_pont "
          "p where p.vegyianyag_kockazat_pont_tkod = $1 order by p.nev, p.vegyianyag_kockazat_pont_kod) "
          "select "
          "vegyianyag_kockazat_kod from e")
          .arg(headerList, substanceList),
      {source, today, stamp.user, stamp.now.date(), stamp.time()});
  // When the source estimate is gone, e inserts nothing, s joins to no rows, and the final select
  // returns zero rows. The throw then comes before commit, so nothing is committed.
  if (made.rowCount() == 0)
    throw kit::data::DbError(QStringLiteral("A másolni kívánt kockázatbecslés már nem található!"));
  transaction.commit();
  return made.value(0, QStringLiteral("vegyianyag_kockazat_kod"));
}

// ---------------------------------------------------------------- the catalogue and the templates

std::unique_ptr<Dataset> catalogueList(kit::data::Connection& connection) {
  auto substances =
      kit::data::tableQuery(connection, QStringLiteral("fixdata_vegyianyag"),
                            {"select *", "from fixdata_vegyianyag", catalogueOrder(CatalogueOrder::Name)});
  // Makes vegyianyag_kod the key by which the dataset saves its edited rows.
  substances->setKeyField(QStringLiteral("vegyianyag_kod"));
  return substances;
}

QString catalogueOrder(CatalogueOrder order) {
  switch (order) {
    case CatalogueOrder::Name: return QStringLiteral("order by nev");
    case CatalogueOrder::Number: return QStringLiteral("order by vegyianyag_kod");
  }
  // Reached only for a value outside both enumerators; it yields an empty order clause.
  return {};
}

std::unique_ptr<Dataset> chemicalTemplateList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("fixdata_vegyianyag_minta"),
                               {"select *", "from fixdata_vegyianyag_minta", "order by nev"});
}

bool anyChemicalTemplate(kit::data::Connection& connection) {
  // limit 1 stops the check after one row, however many templates exist.
  return connection.exec(QStringLiteral("select 1 from fixdata_vegyianyag_minta limit 1")).rowCount() > 0;
}

QVariantHash chemicalTemplateRow(kit::data::Connection& connection, const QVariant& chemicalTemplate) {
  return connection
      .exec(QStringLiteral("select * from fixdata_vegyianyag_minta where fixdata_vegyianyag_minta_kod = $1"),
            {chemicalTemplate})
      .row(0);
}

// ---------------------------------------------------------------- the estimates

std::unique_ptr<Dataset> estimateList(kit::data::Connection& connection) {
  // The :pkod and :tkod placeholders are left for the caller to bind before the dataset is opened.
  return kit::data::tableQuery(connection, QStringLiteral("vegyianyag_kockazat"),
                               {"select *", "from vegyianyag_kockazat",
                                "where (vegyianyag_kockazat_pkod=:pkod) and (vegyianyag_kockazat_tkod=:tkod)",
                                "order by datum_keltido"});
}

std::unique_ptr<Dataset> estimateSubstanceList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("vegyianyag_kockazat_pont"),
                               {"select *", "from vegyianyag_kockazat_pont",
                                "where (vegyianyag_kockazat_pont_tkod=:tkod)", "order by nev"});
}

QVariantHash partnerRow(kit::data::Connection& connection, const QVariant& partner) {
  return connection.exec(QStringLiteral("select * from partner where partner_kod = $1"), {partner}).row(0);
}

QVariantHash siteRow(kit::data::Connection& connection, const QVariant& site) {
  return connection.exec(QStringLiteral("select * from telephely where telephely_kod = $1"), {site}).row(0);
}

std::vector<QVariantHash> estimateSubstances(kit::data::Connection& connection, const QVariant& estimate) {
  // The key as the second sort column gives substances with equal names a fixed order. This is the
  // same order copyEstimate inserts them in.
  return connection
      .exec(QStringLiteral("select * from vegyianyag_kockazat_pont where "
                           "vegyianyag_kockazat_pont_tkod = $1 order by nev, "
                           "vegyianyag_kockazat_pont_kod"),
            {estimate})
      .rows();
}

}  // namespace chemical
