/*
 * Reads and writes the psychosocial templates, examinations and their points. The list functions
 * return datasets built from clause lists with named parameters, which the windows bind. Each
 * write of several rows is a single statement whose data-modifying CTEs chain the parent insert or
 * delete to its points. That statement runs in a kit::data::Transaction, committed only after the
 * returned row shows that the source existed. Creating, copying and deleting an examination
 * renumber the site's examinations inside the same transaction, so the committed numbers are
 * already 1 to n in key order.
 */
#include "PsychosocialStore.h"

#include "PsychosocialRules.h"
#include "RiskTemplateStore.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Result.h"
#include "kit/data/TableStatements.h"
#include "kit/data/Transaction.h"

namespace risk::psychosocial {

using kit::data::Dataset;
using kit::data::DbError;

namespace {

// The key column returned by the insert statements below and read back from their results.
const QString kExaminationKey = QStringLiteral("kockazat_pszelemzes_kod");

// The tree columns a point takes from the template point it is made from.
const QString kTreeColumns =
    QStringLiteral("engedely, szulo, ertek, melyseg, sorszam, sorszamszov, szoveg, szuloszov");

// The columns of an examination a copy takes over as they are: all but key, partner, site,
// name and the stamps.
const QString kCopiedExaminationColumns = QStringLiteral(
    "kockazat_pszelemzes_dkod, sorszam, kelthely, datum_kelt, datum_ujvizsg, vegezte, beosztas, vegeztemv, "
    "beosztasmv, dolgozonev, munkakor, letszam, javaslat, printdolgozo, printszoveg, jeloles");
// The columns of a point a copy takes over: all but key, owner and the stamps.
const QString kCopiedPointColumns = kTreeColumns + QStringLiteral(", megallapitas, artalom, kockazat, masol");

// Qualifies each column of a list with an alias: "engedely, szulo" with "s" gives "s.engedely,
// s.szulo". The split needs the exact ", " separator that the constants use.
QString prefixed(const QString& columns, const QString& alias) {
  QStringList out;
  for (const QString& c : columns.split(QStringLiteral(", "))) out << alias + QLatin1Char('.') + c;
  return out.join(QStringLiteral(", "));
}

// The point-number ordering over an alias's sorszamszov, so the inserts below copy points in the
// order the lists show them.
QString pointOrder(const QString& alias) {
  return kit::data::pointNumberOrder(alias + QStringLiteral(".sorszamszov"));
}

}  // namespace

// ---------------------------------------------------------------- templates

QStringList templateQuery() {
  // One clause per entry, as the dataset query builder takes them.
  return {"select *", "from kockazat_pszminta", "order by nev"};
}

std::unique_ptr<Dataset> templateList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_pszminta"), templateQuery());
}

std::unique_ptr<Dataset> templatePointList(kit::data::Connection& connection) {
  // vegpont is "X" for every point whose engedely is not "0", a missing or empty engedely
  // included, so only group points are left blank.
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_pszmintapont"),
      {"select *, case when coalesce(engedely, '') <> '0' then 'X' else '' end as vegpont",
       "from kockazat_pszmintapont", "where (kockazat_pszmintapont_tkod=:tkod)",
       QStringLiteral("order by ") + kit::data::pointNumberOrder(QStringLiteral("sorszamszov"))});
}

bool anyTemplate(kit::data::Connection& connection) {
  // limit 1 stops at the first row; the answer is only whether one came back.
  return connection.exec(QStringLiteral("select 1 from kockazat_pszminta limit 1")).rowCount() > 0;
}

QVariant duplicateTemplate(kit::data::Connection& connection, const QVariant& source,
                           const core::AuditStamp& stamp) {
  // The suffix is fetched once so that the cut width and the appended text agree. With a
  // 13-character suffix the name is cut to 100 - 13 = 87 characters, and a null name is taken as
  // empty.
  const QString suffix = duplicatedSuffix();
  kit::data::Transaction transaction(connection);
  // The point insert selects from t, so a missing source template yields no template row and no
  // points. Points are inserted ordered by point number, then by their old key, so their new keys
  // follow point order. masol starts false on each copy.
  const kit::data::Result made = connection.exec(
      QStringLiteral(
          "with t as (insert into kockazat_pszminta (nev, c_userid, c_date, c_time) "
          "select left(coalesce(nev, ''), $2) || $3, $4, $5, $6 from kockazat_pszminta "
          "where kockazat_pszminta_kod = $1 returning kockazat_pszminta_kod), "
          "p as (insert into kockazat_pszmintapont (kockazat_pszmintapont_tkod, %1, masol, c_userid, "
          "c_date, c_time) select t.kockazat_pszminta_kod, %2, false, $4, $5, $6 from t, "
          "kockazat_pszmintapont s where s.kockazat_pszmintapont_tkod = $1 order by %3, "
          "s.kockazat_pszmintapont_kod) "
          "select kockazat_pszminta_kod from t")
          .arg(kTreeColumns, prefixed(kTreeColumns, QStringLiteral("s")), pointOrder(QStringLiteral("s"))),
      {source, TemplateNameWidth - int(suffix.size()), suffix, stamp.user, stamp.now.date(), stamp.time()});
  // Throwing here skips commit().
  if (made.rowCount() == 0)
    throw DbError(QStringLiteral("A duplikálni kívánt pszichoszociális minta már nem található!"));
  transaction.commit();
  return made.value(0, QStringLiteral("kockazat_pszminta_kod"));
}

std::vector<QVariantHash> readTemplatePoints(kit::data::Connection& connection, const QVariant& templateKey) {
  // Ordered by point number alone, unlike the copying inserts, which also break ties by key.
  return connection
      .exec(QStringLiteral("select * from kockazat_pszmintapont s where s.kockazat_pszmintapont_tkod = $1 "
                           "order by ") +
                pointOrder(QStringLiteral("s")),
            {templateKey})
      .rows();
}

// ---------------------------------------------------------------- examinations

std::unique_ptr<Dataset> examinationList(kit::data::Connection& connection) {
  // The window binds :pkod and :tkod; the order clause comes from examinationOrder, by name.
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_pszelemzes"),
                               {"select *", "from kockazat_pszelemzes",
                                "where (kockazat_pszelemzes_pkod=:pkod) and (kockazat_pszelemzes_tkod=:tkod)",
                                examinationOrder(ExaminationOrder::Name)});
}

QString examinationOrder(ExaminationOrder order) {
  switch (order) {
    case ExaminationOrder::Name: return QStringLiteral("order by nev");
    case ExaminationOrder::Number: return QStringLiteral("order by sorszam");
  }
  // Reached only by a value that is no enumerator; it gives an empty clause.
  return {};
}

std::unique_ptr<Dataset> examinationPointList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_pszelemzespont"),
      {"select *", "from kockazat_pszelemzespont", "where (kockazat_pszelemzespont_tkod=:tkod)",
       QStringLiteral("order by ") + kit::data::pointNumberOrder(QStringLiteral("sorszamszov"))});
}

QStringList everyExaminationQuery() {
  return {"select *", "from kockazat_pszelemzes", "order by nev"};
}

bool anyExamination(kit::data::Connection& connection) {
  // Counts examinations of every site; there is no site filter.
  return connection.exec(QStringLiteral("select 1 from kockazat_pszelemzes limit 1")).rowCount() > 0;
}

QVariant createExamination(kit::data::Connection& connection, const AnalysisSite& site,
                           const QVariant& templateKey, const core::AuditStamp& stamp) {
  kit::data::Transaction transaction(connection);
  // The examination and its points with one statement: a template that is gone gives no
  // examination and so no points. The points go in number order, so that key order is point order.
  const kit::data::Result made = connection.exec(
      QStringLiteral(
          "with t as (select kockazat_pszminta_kod, nev from kockazat_pszminta where kockazat_pszminta_kod = "
          "$3), "
          "e as (insert into kockazat_pszelemzes (kockazat_pszelemzes_pkod, kockazat_pszelemzes_tkod, nev, "
          "printdolgozo, printszoveg, jeloles, c_userid, c_date, c_time) "
          "select $1, $2, left(t.nev, $4), false, false, false, $5, $6, $7 from t "
          "returning kockazat_pszelemzes_kod), "
          "p as (insert into kockazat_pszelemzespont (kockazat_pszelemzespont_tkod, %1, megallapitas, masol, "
          "c_userid, c_date, c_time) "
          "select e.kockazat_pszelemzes_kod, %2, false, false, $5, $6, $7 from e, kockazat_pszmintapont s "
          "where s.kockazat_pszmintapont_tkod = $3 order by %3, s.kockazat_pszmintapont_kod) "
          "select kockazat_pszelemzes_kod from e")
          .arg(kTreeColumns, prefixed(kTreeColumns, QStringLiteral("s")), pointOrder(QStringLiteral("s"))),
      {site.partner, site.site, templateKey, ExaminationNameWidth, stamp.user, stamp.now.date(),
       stamp.time()});
  // A template deleted before the statement ran leaves t empty, so no row comes back and no
  // examination or point is inserted.
  if (made.rowCount() == 0)
    throw DbError(QStringLiteral("A kiválasztott pszichoszociális minta már nem található!"));
  // The insert leaves sorszam unset. Renumbering in the same transaction gives the new row its
  // number, and the distinct test there treats a null number as one that changes.
  renumberExaminations(connection, site);
  transaction.commit();
  return made.value(0, kExaminationKey);
}

QVariant copyExamination(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& source,
                         const core::AuditStamp& stamp) {
  // The same cut as in duplicateTemplate, against ExaminationNameWidth: with a 13-character suffix
  // the name keeps at most 67 characters.
  const QString suffix = duplicatedSuffix();
  kit::data::Transaction transaction(connection);
  // The source is looked up by key alone, so it may belong to any site; $2 and $3 place the copy
  // under this site. Points bring their finding, harm, level and masol along, in point order with
  // the old key as tie-break.
  const kit::data::Result made = connection.exec(
      QStringLiteral(
          "with e as (insert into kockazat_pszelemzes (kockazat_pszelemzes_pkod, kockazat_pszelemzes_tkod, "
          "nev, "
          "%1, c_userid, c_date, c_time) "
          "select $2, $3, left(coalesce(s.nev, ''), $4) || $5, %2, $6, $7, $8 from kockazat_pszelemzes s "
          "where s.kockazat_pszelemzes_kod = $1 returning kockazat_pszelemzes_kod), "
          "p as (insert into kockazat_pszelemzespont (kockazat_pszelemzespont_tkod, %3, c_userid, c_date, "
          "c_time) "
          "select e.kockazat_pszelemzes_kod, %4, $6, $7, $8 from e, kockazat_pszelemzespont s "
          "where s.kockazat_pszelemzespont_tkod = $1 order by %5, s.kockazat_pszelemzespont_kod) "
          "select kockazat_pszelemzes_kod from e")
          .arg(kCopiedExaminationColumns, prefixed(kCopiedExaminationColumns, QStringLiteral("s")),
               kCopiedPointColumns, prefixed(kCopiedPointColumns, QStringLiteral("s")),
               pointOrder(QStringLiteral("s"))),
      {source, site.partner, site.site, ExaminationNameWidth - int(suffix.size()), suffix, stamp.user,
       stamp.now.date(), stamp.time()});
  if (made.rowCount() == 0) throw DbError(QStringLiteral("A másolni kívánt vizsgálat már nem található!"));
  renumberExaminations(connection, site);
  transaction.commit();
  return made.value(0, kExaminationKey);
}

void deleteExamination(kit::data::Connection& connection, const AnalysisSite& site,
                       const QVariant& examination) {
  kit::data::Transaction transaction(connection);
  // The points and the examination with one statement, only when the examination is of this
  // site; its row is locked first so that no point is added to it meanwhile.
  connection.exec(
      QStringLiteral("with t as (select kockazat_pszelemzes_kod as kod from kockazat_pszelemzes "
                     "where kockazat_pszelemzes_kod = $1 and kockazat_pszelemzes_pkod = $2 and "
                     "kockazat_pszelemzes_tkod = $3 for update), "
                     "p as (delete from kockazat_pszelemzespont where kockazat_pszelemzespont_tkod in "
                     "(select kod from t)) "
                     "delete from kockazat_pszelemzes where kockazat_pszelemzes_kod in (select kod from t)"),
      {examination, site.partner, site.site});
  // When the examination is not of this site, t is empty and nothing is deleted, without an error.
  // The renumbering still runs and rewrites only numbers that differ.
  renumberExaminations(connection, site);
  transaction.commit();
}

// Numbers follow key order, not name or date: keys 5, 9 and 12 get 1, 2 and 3, and after 9 is
// deleted, 12 becomes 2. The distinct test also rewrites a null sorszam.
void renumberExaminations(kit::data::Connection& connection, const AnalysisSite& site) {
  // Only the rows whose number changes are written.
  connection.exec(
      QStringLiteral(
          "update kockazat_pszelemzes e set sorszam = n.number from (select kockazat_pszelemzes_kod, "
          "row_number() over (order by kockazat_pszelemzes_kod) as number from kockazat_pszelemzes "
          "where kockazat_pszelemzes_pkod = $1 and kockazat_pszelemzes_tkod = $2) n "
          "where e.kockazat_pszelemzes_kod = n.kockazat_pszelemzes_kod and e.sorszam is distinct "
          "from n.number"),
      {site.partner, site.site});
}

void markEveryPoint(kit::data::Connection& connection, const QVariant& examination, bool finding,
                    const core::AuditStamp& stamp) {
  // Without a transaction of its own, one statement marks every point of the examination or none,
  // stamping each with the modifying user, date and time.
  connection.exec(QStringLiteral("update kockazat_pszelemzespont set megallapitas = $2, m_userid = $3, "
                                 "m_date = $4, m_time = $5 where kockazat_pszelemzespont_tkod = $1"),
                  {examination, finding, stamp.user, stamp.now.date(), stamp.time()});
}

// site is the telephely key itself. A missing site leaves rows.site empty, so the document prints
// its columns empty.
ExaminationPrintRows readExaminationPrintRows(kit::data::Connection& connection, const QVariant& site,
                                              const QVariant& examination) {
  ExaminationPrintRows rows;
  const kit::data::Result siteRow = connection.exec(
      QStringLiteral("select nev, isz, telepules, cim from telephely where telephely_kod = $1"), {site});
  if (siteRow.rowCount() > 0) rows.site = siteRow.rows().front();
  rows.points = connection
                    .exec(QStringLiteral("select * from kockazat_pszelemzespont s where "
                                         "s.kockazat_pszelemzespont_tkod = $1 order by ") +
                              pointOrder(QStringLiteral("s")),
                          {examination})
                    .rows();
  return rows;
}

}  // namespace risk::psychosocial
