/*
 * Runs the database reads and writes for inspection templates (gep_minta), their points
 * (gep_mintapont), the main groups and the template groups over a kit::data Connection. List
 * queries return Dataset objects, either from tableQuery or built directly with SQL lines and a
 * named parameter. Single lookups and writes call exec with positional $n parameters.
 * duplicateInspectionTemplate copies a template and then its points inside one Transaction. The
 * write paths stamp user, date and time from a core::AuditStamp.
 */
#include "equipment/InspectionTemplateStore.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/TableStatements.h"
#include "kit/data/Transaction.h"

namespace equipment {

using kit::data::Dataset;

namespace {}  // namespace

QStringList inspectionTemplateLines() {
  return {"select *", "from gep_minta", "order by nev"};
}

std::unique_ptr<Dataset> inspectionTemplateList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("gep_minta"), inspectionTemplateLines());
}

// Values outside the three cases fall through the switch to ordering by name.
QString inspectionTemplateOrder(InspectionTemplateOrder order) {
  switch (order) {
    case InspectionTemplateOrder::ByName: return QStringLiteral("order by nev");
    case InspectionTemplateOrder::ByGroup: return QStringLiteral("order by csoport");
    case InspectionTemplateOrder::ByType: return QStringLiteral("order by tipus");
  }
  return QStringLiteral("order by nev");
}

std::unique_ptr<Dataset> inspectionTemplatePointList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("gep_mintapont"),
      {"select *", "from gep_mintapont", "where (gep_mintapont_tkod=:tkod)",
       QStringLiteral("order by ") + kit::data::pointNumberOrder(QStringLiteral("sorszamszov"))});
}

std::unique_ptr<Dataset> inspectionTemplatesOfMainGroup(kit::data::Connection& connection,
                                                        const QString& mainGroup) {
  auto templates = std::make_unique<Dataset>(connection);
  // The main group is bound by name to :gcsoport.
  templates->sqlLines() = {"select *", "from gep_minta", "where (gepfocsoport=:gcsoport)", "order by nev"};
  templates->setParam(QStringLiteral("gcsoport"), mainGroup);
  return templates;
}

void markInspectionTemplateChanged(kit::data::Connection& connection, const QVariant& templateKey,
                                   const core::AuditStamp& stamp) {
  // $1 fills both datum_modosit and m_date with the stamp's date; $4 selects the template.
  connection.exec(
      QStringLiteral("update gep_minta set datum_modosit = $1, m_userid = $2, m_date = $1, m_time = "
                     "$3 where gep_minta_kod = $4"),
      {stamp.now.date(), stamp.user, stamp.time(), templateKey});
}

int namedMainGroupKey(kit::data::Connection& connection, const QString& mainGroup) {
  const kit::data::Result row = connection.exec(
      QStringLiteral("select gep_focsoport_kod from gep_focsoport where nev = $1"), {mainGroup});
  // Returns 0 when no main group has that name; with several matches the first row's key is taken.
  return row.rowCount() > 0 ? row.value(0, QStringLiteral("gep_focsoport_kod")).toInt() : 0;
}

std::optional<QVariant> standardPointWording(kit::data::Connection& connection, int point) {
  const kit::data::Result wording = connection.exec(
      QStringLiteral("select nev from gep_focsoportpont where gep_focsoportpont_kod = $1"), {point});
  // A missing point gives nullopt, so callers can tell "no such point" apart from a returned
  // value.
  if (wording.rowCount() == 0) return std::nullopt;
  return wording.value(0, QStringLiteral("nev"));
}

QString templateToDuplicateGoneMessage() {
  return QStringLiteral("A duplikálni kívánt jegyzőkönyv már nem található!");
}

QVariant duplicateInspectionTemplate(kit::data::Connection& connection, const QVariant& source,
                                     const core::AuditStamp& stamp) {
  const QDate today = stamp.now.date();
  const QString time = stamp.time();
  kit::data::Transaction transaction(connection);
  // The insert copies the template's fields through a select. The new name is the old one, or
  // empty when null, followed by " - Duplikálva" and cut to 60 characters. When the source row is
  // gone, no row is returned and the key read is null.
  const QVariant copy = connection
                            .exec(QStringLiteral("insert into gep_minta (gepfocsoport, tipus, fajta, "
                                                 "csoport, nev, datum_felvetel, c_userid, "
                                                 "c_date, c_time) select gepfocsoport, tipus, fajta, "
                                                 "csoport, left(coalesce(nev, '') || ' - "
                                                 "Duplikálva', 60), $2, $3, $2, $4 from gep_minta where "
                                                 "gep_minta_kod = $1 returning gep_minta_kod"),
                                  {source, today, stamp.user, time})
                            .value(0, QStringLiteral("gep_minta_kod"));
  // Throwing here leaves before commit, so nothing of the copy is committed.
  if (copy.isNull()) throw kit::data::DbError(templateToDuplicateGoneMessage());
  // Every point is copied under the new template key ($2), with its own fields unchanged (the
  // parent link szulo included) and new creation stamps, in the order of the source points' keys.
  connection.exec(
      QStringLiteral(
          "insert into gep_mintapont (gep_mintapont_tkod, szulo, ertek, melyseg, szoveg, engedely, "
          "sorszam, sorszamszov, jogszab, jogszabnev, jogszabpont, vizsgalatm, jogszabszam, "
          "jogszabszov, szuloszov, sor, c_userid, c_date, c_time) select $2, szulo, ertek, melyseg, "
          "szoveg, engedely, sorszam, sorszamszov, jogszab, jogszabnev, jogszabpont, vizsgalatm, "
          "jogszabszam, jogszabszov, szuloszov, sor, $3, $4, $5 from gep_mintapont where "
          "gep_mintapont_tkod = $1 order by gep_mintapont_kod"),
      {source, copy, stamp.user, today, time});
  transaction.commit();
  return copy;
}

std::unique_ptr<Dataset> inspectionTemplateGroupList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("gep_csoport"),
      {QStringLiteral("select *"), QStringLiteral("from gep_csoport"), QStringLiteral("order by nev")});
}

}  // namespace equipment
