#include "ChemicalStore.h"

#include <QStringList>

#include "kit/data/DbError.h"
#include "kit/data/Result.h"
#include "kit/data/Transaction.h"

namespace chemical {

namespace {

// The columns of a table a copy takes over: all but the key, the owner columns and the audit
// stamps, read from the database so that a column added by an upgrade is copied too.
QStringList copiedColumns(kit::data::Connection& connection, const QString& table, const QStringList& left) {
  const kit::data::Result rows = connection.exec(
      QStringLiteral("select column_name from information_schema.columns where table_schema = "
                     "current_schema() and table_name = $1 order by ordinal_position"),
      {table});
  QStringList columns;
  for (int r = 0; r < rows.rowCount(); ++r) {
    const QString c = rows.value(r, 0).toString();
    if (!left.contains(c) && !c.startsWith(QLatin1String("c_")) && !c.startsWith(QLatin1String("m_")))
      columns << c;
  }
  return columns;
}

}  // namespace

QVariant copyEstimate(kit::data::Connection& connection, const QVariant& source, const QDate& today,
                      const masterdata::AuditStamp& stamp) {
  const QStringList header = copiedColumns(
      connection, QStringLiteral("vegyianyag_kockazat"),
      {"vegyianyag_kockazat_kod", "vegyianyag_kockazat_pkod", "vegyianyag_kockazat_tkod", "datum_keltido"});
  const QStringList substance =
      copiedColumns(connection, QStringLiteral("vegyianyag_kockazat_pont"),
                    {"vegyianyag_kockazat_pont_kod", "vegyianyag_kockazat_pont_tkod"});
  const QString headerList = header.join(QStringLiteral(", ")),
                substanceList = substance.join(QStringLiteral(", "));
  kit::data::Transaction transaction(connection);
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
  if (made.rowCount() == 0)
    throw kit::data::DbError(QStringLiteral("A másolni kívánt kockázatbecslés már nem található!"));
  transaction.commit();
  return made.value(0, 0);
}

}  // namespace chemical
