#include "RiskTemplateStore.h"

#include <QList>
#include <QStringList>

#include "core/PointTreeStore.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Result.h"
#include "kit/data/TableStatements.h"
#include "kit/data/Transaction.h"

namespace risk {

using core::PointTree;
using core::TreePoint;
using kit::data::Dataset;
using kit::data::intArray;
using kit::data::textArray;

namespace {

// The columns of a risk template point a duplicate takes over: all but the key, the owner, the
// renumbering's work flag and the stamps.
const QString copiedPointColumns = QStringLiteral(
    "szulo, ertek, melyseg, sorszam, sorszamszov, szuloszov, szoveg, engedely, eszrevetel, javaslat");

QString prefixed(const QString& columns, const QString& alias) {
  QStringList out;
  for (const QString& c : columns.split(QStringLiteral(", "))) out << alias + QLatin1Char('.') + c;
  return out.join(QStringLiteral(", "));
}

}  // namespace

QString duplicatedSuffix() {
  return QStringLiteral(" - Duplikálva");
}

QString convertedSuffix() {
  return QStringLiteral(" (Konvertálva!)");
}

QString suffixedName(const QString& name, const QString& suffix) {
  return name.left(TemplateNameWidth - suffix.size()) + suffix;
}

std::vector<ConvertedPoint> convertMachinePoints(const std::vector<MachineTemplatePoint>& points) {
  // The machine tree numbered soundly first, in its own order: whatever the stored numbers and
  // flags, every point then has a unique number, its position among its siblings, and a
  // parent that exists.
  std::vector<TreePoint> machinePoints;
  machinePoints.reserve(points.size());
  for (const MachineTemplatePoint& p : points) machinePoints.push_back(p.tree);
  PointTree machine(std::move(machinePoints));
  machine.renumber();

  // Sub-points in sibling order: in list order of a sound tree, siblings follow each other in
  // their order.
  const std::vector<int> order = machine.listOrder();
  const std::vector<int> parents = machine.parentIndices();
  std::vector<std::vector<int>> children(size_t(machine.size()));
  for (int i : order)
    if (parents[size_t(i)] >= 0) children[size_t(parents[size_t(i)])].push_back(i);

  // A point with sub-points becomes a risk point under the one made from its parent (which has
  // sub-points too, so it is converted as well). It keeps its machine number and position for
  // now: the check items dropped between its siblings leave gaps in the positions, which the
  // renumbering below closes in the same sibling order.
  std::vector<TreePoint> riskPoints;
  std::vector<ConvertedPoint> converted;
  for (int i : order) {
    if (children[size_t(i)].empty()) continue;
    ConvertedPoint c;
    c.tree = machine.at(i);
    c.tree.key = QVariant();  // not stored yet
    c.szoveg = points[size_t(i)].szoveg;
    for (int child : children[size_t(i)])
      if (children[size_t(child)].empty())
        c.javaslat += points[size_t(child)].szoveg + QStringLiteral("\r\n");
    riskPoints.push_back(c.tree);
    converted.push_back(std::move(c));
  }
  PointTree risk(std::move(riskPoints));
  risk.renumber();

  std::vector<ConvertedPoint> listed;
  listed.reserve(converted.size());
  for (int i : risk.listOrder()) {
    ConvertedPoint c = std::move(converted[size_t(i)]);
    c.tree = risk.at(i);
    listed.push_back(std::move(c));
  }
  return listed;
}

QVariant convertMachineTemplate(kit::data::Connection& connection, const QVariant& machineTemplate,
                                const ConversionProgress& progress) {
  // The template's name and its points with one statement: a template without points gives
  // one row of nulls beside its name, a template that is gone gives no row.
  const kit::data::Result rows = connection.exec(
      QStringLiteral("select t.nev, p.gep_mintapont_kod, p.szulo, p.ertek, p.melyseg, p.sorszam, "
                     "p.sorszamszov, p.szuloszov, p.engedely, p.szoveg from gep_minta t "
                     "left join gep_mintapont p on p.gep_mintapont_tkod = t.gep_minta_kod "
                     "where t.gep_minta_kod = $1 order by p.gep_mintapont_kod"),
      {machineTemplate});
  if (rows.rowCount() == 0)
    throw kit::data::DbError(QStringLiteral("A konvertálni kívánt minta jegyzőkönyv már nem található!"));
  const QString name = rows.value(0, QStringLiteral("nev")).toString();
  std::vector<MachineTemplatePoint> machinePoints;
  machinePoints.reserve(size_t(rows.rowCount()));
  for (const QVariantHash& row : rows.rows()) {
    const QVariant key = row.value(QStringLiteral("gep_mintapont_kod"));
    if (key.isNull()) continue;
    MachineTemplatePoint p;
    p.tree.key = key;
    p.tree.szulo = row.value(QStringLiteral("szulo")).toString();
    p.tree.ertek = row.value(QStringLiteral("ertek")).toString();
    p.tree.melyseg = row.value(QStringLiteral("melyseg")).toInt();
    p.tree.sorszam = row.value(QStringLiteral("sorszam")).toInt();
    p.tree.sorszamszov = row.value(QStringLiteral("sorszamszov")).toString();
    p.tree.szuloszov = row.value(QStringLiteral("szuloszov")).toString();
    p.tree.engedely = row.value(QStringLiteral("engedely")).toString();
    p.szoveg = row.value(QStringLiteral("szoveg")).toString();
    machinePoints.push_back(std::move(p));
  }
  const int total = int(machinePoints.size());
  if (progress) progress(0, total);

  const std::vector<ConvertedPoint> points = convertMachinePoints(machinePoints);
  QStringList szulo, ertek, sorszamszov, szuloszov, szoveg, javaslat, engedely;
  QList<qlonglong> melyseg, sorszam;
  for (const ConvertedPoint& p : points) {
    szulo << p.tree.szulo;  // empty text goes as NULL: a main point has no parent
    ertek << p.tree.ertek;
    melyseg << p.tree.melyseg;
    sorszam << p.tree.sorszam;
    sorszamszov << p.tree.sorszamszov;
    szuloszov << p.tree.szuloszov;
    szoveg << p.szoveg;
    javaslat << p.javaslat;
    engedely << p.tree.engedely;
  }

  // The template and its points with one statement, the points inserted in list order.
  kit::data::Transaction transaction(connection);
  const QVariant key =
      connection
          .exec(
              QStringLiteral(
                  "with t as (insert into kockazat_minta (nev, tipus) values ($1, $2) "
                  "returning kockazat_minta_kod), "
                  "pts as (insert into kockazat_mintapont (kockazat_mintapont_tkod, szulo, ertek, melyseg, "
                  "sorszam, sorszamszov, szuloszov, szoveg, javaslat, engedely) "
                  "select t.kockazat_minta_kod, v.szulo, v.ertek, v.melyseg, v.sorszam, v.sorszamszov, "
                  "v.szuloszov, v.szoveg, v.javaslat, v.engedely from t, "
                  "unnest($3::text[], $4::text[], $5::int[], $6::int[], $7::text[], $8::text[], $9::text[], "
                  "$10::text[], $11::text[]) with ordinality as v(szulo, ertek, melyseg, sorszam, "
                  "sorszamszov, szuloszov, szoveg, javaslat, engedely, n) order by v.n) "
                  "select kockazat_minta_kod from t"),
              {suffixedName(name, convertedSuffix()), QStringLiteral("Gép"), textArray(szulo),
               textArray(ertek), intArray(melyseg), intArray(sorszam), textArray(sorszamszov),
               textArray(szuloszov), textArray(szoveg), textArray(javaslat), textArray(engedely)})
          .value(0, QStringLiteral("kockazat_minta_kod"));
  transaction.commit();
  if (progress) progress(total, total);
  return key;
}

QVariant duplicateTemplate(kit::data::Connection& connection, const QVariant& source,
                           const core::AuditStamp& stamp) {
  const QString suffix = duplicatedSuffix();
  kit::data::Transaction transaction(connection);
  // The template and its points with one statement. The name is cut as suffixedName() cuts
  // it (characters counted as the server counts them); the points are copied in key order,
  // the order they were made in.
  const kit::data::Result made = connection.exec(
      QStringLiteral("with t as (insert into kockazat_minta (nev, tipus, c_userid, c_date, c_time) "
                     "select left(coalesce(nev, ''), $2) || $3, tipus, $4, $5, $6 from kockazat_minta "
                     "where kockazat_minta_kod = $1 returning kockazat_minta_kod), "
                     "pts as (insert into kockazat_mintapont (kockazat_mintapont_tkod, %1, c_userid, c_date, "
                     "c_time) select t.kockazat_minta_kod, %2, $4, $5, $6 from t, kockazat_mintapont s "
                     "where s.kockazat_mintapont_tkod = $1 order by s.kockazat_mintapont_kod) "
                     "select kockazat_minta_kod from t")
          .arg(copiedPointColumns, prefixed(copiedPointColumns, QStringLiteral("s"))),
      {source, TemplateNameWidth - int(suffix.size()), suffix, stamp.user, stamp.now.date(), stamp.time()});
  if (made.rowCount() == 0)
    throw kit::data::DbError(QStringLiteral("A duplikálni kívánt kockázati minta már nem található!"));
  transaction.commit();
  return made.value(0, QStringLiteral("kockazat_minta_kod"));
}

// ---------------------------------------------------------------- the lists of the templates

QStringList riskTemplateQuery() {
  return {"select *", "from kockazat_minta", riskTemplateOrder(RiskTemplateOrder::Name)};
}

std::unique_ptr<Dataset> riskTemplateList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_minta"), riskTemplateQuery());
}

QString riskTemplateOrder(RiskTemplateOrder order) {
  switch (order) {
    case RiskTemplateOrder::Name: return QStringLiteral("order by nev");
    case RiskTemplateOrder::Type: return QStringLiteral("order by tipus");
  }
  return {};
}

std::unique_ptr<Dataset> riskTemplatePointList(kit::data::Connection& connection) {
  // Points in number order.
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_mintapont"),
      {"select *, case when coalesce(engedely, '') <> '0' then 'X' else '' end as vegpont",
       "from kockazat_mintapont", "where (kockazat_mintapont_tkod=:tkod)",
       QStringLiteral("order by ") + kit::data::pointNumberOrder(QStringLiteral("sorszamszov"))});
}

std::vector<QVariantHash> riskTemplatePoints(kit::data::Connection& connection,
                                             const QVariant& riskTemplate) {
  return connection
      .exec(QStringLiteral("select * from kockazat_mintapont where kockazat_mintapont_tkod = $1 order by ") +
                kit::data::pointNumberOrder(QStringLiteral("sorszamszov")),
            {riskTemplate})
      .rows();
}

bool anyRiskTemplate(kit::data::Connection& connection) {
  return connection.exec(QStringLiteral("select 1 from kockazat_minta limit 1")).rowCount() > 0;
}

void stampTemplateChanged(kit::data::Connection& connection, const QVariant& riskTemplate,
                          const core::AuditStamp& stamp) {
  core::stampOwner(connection, core::PointTable::riskTemplate(), riskTemplate, stamp);
}

std::unique_ptr<Dataset> riskTypeList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_tipus"),
                               {"select *", "from kockazat_tipus", "order by tipusnev"});
}

QStringList machineTemplateQuery(MachineTemplateOrder order) {
  return {"select *", "from gep_minta", machineTemplateOrder(order)};
}

QString machineTemplateOrder(MachineTemplateOrder order) {
  switch (order) {
    case MachineTemplateOrder::Group: return QStringLiteral("order by csoport");
    case MachineTemplateOrder::Name: return QStringLiteral("order by nev");
    case MachineTemplateOrder::Type: return QStringLiteral("order by tipus");
  }
  return {};
}

std::unique_ptr<Dataset> machineTemplateList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("gep_minta"),
                               machineTemplateQuery(MachineTemplateOrder::Group));
}

}  // namespace risk
