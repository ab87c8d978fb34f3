/*
 * Stores point trees in tables described by PointTable, each tree owned by one row of an owner
 * table. Each operation opens a transaction, locks the owner row, loads all of that owner's points
 * into a PointTree and changes it in memory. savePoints() then writes back only the differences as
 * one statement of data-modifying common table expressions, so deletes, updates and inserts run
 * together. The keys returned by the insert are handed to markSaved(). Points deleted meanwhile by
 * another workstation surface as PointRefused.
 */
#include "PointTreeStore.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

#include "kit/data/ArrayLiteral.h"
#include "kit/data/Result.h"
#include "kit/data/Transaction.h"

namespace core {

using kit::data::intArray;
using kit::data::textArray;

namespace {

// Table and column names are the program's own, never the user's; still, only plain names
// are put into a statement.
const QString& checkedName(const QString& name) {
  // Only lower-case letters, digits and underscores pass, not starting with a digit. Anything else
  // throws before the text reaches SQL.
  static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
  if (!plain.match(name).hasMatch())
    throw std::invalid_argument("not a plain table or column name: " + name.toStdString());
  return name;
}

// The tree columns of a set of points, one array each, as parameters from `params.size() + 1`.
struct TreeArrays {
  // The lists run in parallel: entry k of every list belongs to the same point, which unnest()
  // relies on to rebuild the rows.
  QStringList szulo, ertek, sorszamszov, szuloszov, engedely;
  QList<qlonglong> melyseg, sorszam;

  void add(const TreePoint& p) {
    szulo << p.szulo;
    ertek << p.ertek;
    melyseg << p.melyseg;
    sorszam << p.sorszam;
    sorszamszov << p.sorszamszov;
    szuloszov << p.szuloszov;
    engedely << p.engedely;
  }
  // "unnest($a::text[], ...)" binding the arrays.
  QString unnest(QVariantList& params) const {
    // Placeholders continue after the parameters already bound. With the owner and a key array
    // bound, the seven arrays become $3..$9. unnest over several arrays gives one row per index,
    // so the seven columns line up.
    const int first = int(params.size()) + 1;
    params << textArray(szulo) << textArray(ertek) << intArray(melyseg) << intArray(sorszam)
           << textArray(sorszamszov) << textArray(szuloszov) << textArray(engedely);
    return QStringLiteral(
               "unnest($%1::text[], $%2::text[], $%3::int[], $%4::int[], $%5::text[], $%6::text[], "
               "$%7::text[])")
        .arg(first)
        .arg(first + 1)
        .arg(first + 2)
        .arg(first + 3)
        .arg(first + 4)
        .arg(first + 5)
        .arg(first + 6);
  }
};

QString sourceGoneMessage() {
  return QStringLiteral("A másolandó pontot időközben törölték, így nem másolható!");
}

const QString kTreeColumns =
    QStringLiteral("szulo, ertek, melyseg, sorszam, sorszamszov, szuloszov, engedely");

}  // namespace

PointTable PointTable::machineTemplate() {
  return {QStringLiteral("gep_mintapont"),      QStringLiteral("gep_mintapont_kod"),
          QStringLiteral("gep_mintapont_tkod"), QStringLiteral("gep_minta"),
          QStringLiteral("gep_minta_kod"),      PointTree::MachineDepthLimit};
}

PointTable PointTable::riskTemplate() {
  return {QStringLiteral("kockazat_mintapont"),      QStringLiteral("kockazat_mintapont_kod"),
          QStringLiteral("kockazat_mintapont_tkod"), QStringLiteral("kockazat_minta"),
          QStringLiteral("kockazat_minta_kod"),      PointTree::MachineDepthLimit};
}

PointTable PointTable::psychosocialTemplate() {
  // The psychosocial tables take the smaller depth limit; the other two take the machine limit.
  return {QStringLiteral("kockazat_pszmintapont"),      QStringLiteral("kockazat_pszmintapont_kod"),
          QStringLiteral("kockazat_pszmintapont_tkod"), QStringLiteral("kockazat_pszminta"),
          QStringLiteral("kockazat_pszminta_kod"),      PointTree::PsychosocialDepthLimit};
}

bool hasSubPoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                  const QString& number) {
  // Queries the stored rows rather than a loaded tree. The number is compared to szulo as exact
  // text, so "2.3." does not match "2.3".
  return connection
             .exec(QStringLiteral("select 1 from %1 where %2 = $1 and szulo = $2 limit 1")
                       .arg(table.table, table.ownerColumn),
                   {owner, number})
             .rowCount() > 0;
}

PointTree loadPoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner) {
  // Rows come ordered by key, so tree indices follow key order.
  const kit::data::Result rows =
      connection.exec(QStringLiteral("select %1, %2 from %3 where %4 = $1 order by %1")
                          .arg(checkedName(table.keyColumn), kTreeColumns, checkedName(table.table),
                               checkedName(table.ownerColumn)),
                      {owner});
  // The columns looked up by name once: a template may have thousands of points.
  const auto column = [&rows](const QString& name) { return rows.columnIndex(name); };
  const int key = column(table.keyColumn), szulo = column(QStringLiteral("szulo")),
            ertek = column(QStringLiteral("ertek")), melyseg = column(QStringLiteral("melyseg")),
            sorszam = column(QStringLiteral("sorszam")), sorszamszov = column(QStringLiteral("sorszamszov")),
            szuloszov = column(QStringLiteral("szuloszov")), engedely = column(QStringLiteral("engedely"));
  std::vector<TreePoint> points;
  points.reserve(size_t(rows.rowCount()));
  for (int r = 0; r < rows.rowCount(); ++r) {
    TreePoint p;
    p.key = rows.value(r, key);
    // A NULL text column becomes an empty string and a NULL integer becomes 0, which
    // sameTreeValues() treats as equal to the stored NULL.
    p.szulo = rows.value(r, szulo).toString();
    p.ertek = rows.value(r, ertek).toString();
    p.melyseg = rows.value(r, melyseg).toInt();
    p.sorszam = rows.value(r, sorszam).toInt();
    p.sorszamszov = rows.value(r, sorszamszov).toString();
    p.szuloszov = rows.value(r, szuloszov).toString();
    p.engedely = rows.value(r, engedely).toString();
    points.push_back(p);
  }
  // The loaded values become the baseline for changedPoints().
  return PointTree(std::move(points), table.depthLimit);
}

// The row lock serialises edits to the same owner's points until the transaction ends. Each caller
// locks before loading, so the tree it changes cannot be stale.
void lockOwner(kit::data::Connection& connection, const PointTable& table, const QVariant& owner) {
  connection.exec(QStringLiteral("select 1 from %1 where %2 = $1 for update")
                      .arg(checkedName(table.ownerTable), checkedName(table.ownerKeyColumn)),
                  {owner});
}

void stampOwner(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                const AuditStamp& stamp) {
  // $1 to $3 carry the user, the date and the time of the stamp; $4 selects the owner row.
  connection.exec(QStringLiteral("update %1 set m_userid = $1, m_date = $2, m_time = $3 where %2 = $4")
                      .arg(checkedName(table.ownerTable), checkedName(table.ownerKeyColumn)),
                  {stamp.user, stamp.now.date(), stamp.time(), owner});
}

void savePoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                PointTree& tree, const QVariantHash& newPointColumns, const CopiedRows* copied) {
  const std::vector<int> changed = tree.changedPoints();
  const std::vector<int> fresh = tree.newPoints();
  // When nothing changed, no statement runs and markSaved() is not called.
  if (changed.empty() && fresh.empty() && tree.removedKeys().isEmpty()) return;
  // Extra columns are allowed only for a single new point. Copied rows exclude extra columns and
  // need exactly one source key per new point.
  if (!newPointColumns.isEmpty() && fresh.size() != 1)
    throw std::invalid_argument("the columns of a new point are given for exactly one new point");
  if (copied && (!newPointColumns.isEmpty() || copied->sourceKeys.size() != qsizetype(fresh.size())))
    throw std::invalid_argument("the copied rows are given for every new point and alone");

  const QString t = checkedName(table.table), k = checkedName(table.keyColumn),
                o = checkedName(table.ownerColumn);
  // $1 is always the owner, and every step filters or fills by it so that changes stay within this
  // owner's points.
  QVariantList params{owner};
  QStringList steps;  // data-modifying parts of the one statement
  if (!tree.removedKeys().isEmpty()) {
    QList<qlonglong> keys;
    for (const QVariant& key : tree.removedKeys()) keys << key.toLongLong();
    params << intArray(keys);
    steps << QStringLiteral("gone as (delete from %1 where %2 = $1 and %3 = any($%4::int[]))")
                 .arg(t, o, k)
                 .arg(params.size());
  }
  // Keys and tree arrays are joined by ordinality n, so the k-th key receives the k-th changed
  // point's values. With nothing deleted, keys 10 and 12 bind to $2, the tree arrays to $3..$9,
  // and row n = 2 updates key 12.
  if (!changed.empty()) {
    TreeArrays arrays;
    QList<qlonglong> keys;
    for (int i : changed) {
      keys << tree.at(i).key.toLongLong();
      arrays.add(tree.at(i));
    }
    params << intArray(keys);
    const int keyParam = int(params.size());
    const QString source = arrays.unnest(params);
    steps << QStringLiteral(
                 "moved as (update %1 p set szulo = v.szulo, ertek = v.ertek, melyseg = v.melyseg, "
                 "sorszam = v.sorszam, sorszamszov = v.sorszamszov, szuloszov = v.szuloszov, "
                 "engedely = v.engedely from unnest($%4::int[]) with ordinality as k(key, n) join %5 "
                 "with ordinality as v(%6, n) using (n) where p.%2 = k.key and p.%3 = $1)")
                 .arg(t, k, o)
                 .arg(keyParam)
                 .arg(source, kTreeColumns);
  }
  // Without new points the final select yields one null row, which is ignored; the update and
  // delete steps still run.
  QString last = QStringLiteral("select null::int");
  if (!fresh.empty()) {
    if (copied) {
      // The tree columns from the arrays, the other columns from the copied rows, joined by
      // position so that the rows go in (and take their keys) in the order of the new points.
      TreeArrays arrays;
      for (int i : fresh) arrays.add(tree.at(i));
      const QString source = arrays.unnest(params);
      params << kit::data::keyArray(copied->sourceKeys);
      const int keyParam = int(params.size());
      const QStringList treeNames = kTreeColumns.split(QStringLiteral(", "));
      // The copy takes this owner and the new tree columns from the arrays. Every other listed
      // column comes from the source row s, except the key, which the insert assigns.
      QStringList columns{o}, values{QStringLiteral("$1")};
      for (const QString& c : treeNames) {
        columns << c;
        values << QStringLiteral("v.") + c;
      }
      for (const QString& c : copied->columns) {
        if (treeNames.contains(c) || c == o || c == k) continue;
        columns << checkedName(c);
        values << QStringLiteral("s.") + c;
      }
      steps << QStringLiteral(
                   "added as (insert into %1 (%2) select %3 from %4 with ordinality as v(%5, n) "
                   "join unnest($%6::int[]) with ordinality as sk(skey, n) using (n) "
                   "join %7 s on s.%8 = sk.skey order by n returning %9)")
                   .arg(t, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), source,
                        kTreeColumns)
                   .arg(keyParam)
                   .arg(checkedName(copied->table), checkedName(copied->keyColumn), k);
    } else if (newPointColumns.isEmpty()) {
      // Only the owner and the tree columns are given; every other column takes its default.
      TreeArrays arrays;
      for (int i : fresh) arrays.add(tree.at(i));
      const QString source = arrays.unnest(params);
      steps << QStringLiteral(
                   "added as (insert into %1 (%2, %3) select $1, %3 from %4 with ordinality as v(%3, n) "
                   "order by n returning %5)")
                   .arg(t, o, kTreeColumns, source, k);
    } else {
      // One new point with its other columns: plain values, so that each takes its column's type.
      const TreePoint& p = tree.at(fresh.front());
      // An empty szulo or szuloszov is written as NULL, as for a main point. The extra columns
      // that follow skip any name the tree columns, owner or key already set.
      QStringList columns{o}, values{QStringLiteral("$1")};
      const QVariantList tree7{p.szulo.isEmpty() ? QVariant() : QVariant(p.szulo),
                               p.ertek,
                               p.melyseg,
                               p.sorszam,
                               p.sorszamszov,
                               p.szuloszov.isEmpty() ? QVariant() : QVariant(p.szuloszov),
                               p.engedely};
      const QStringList treeNames = kTreeColumns.split(QStringLiteral(", "));
      for (qsizetype c = 0; c < treeNames.size(); ++c) {
        params << tree7[c];
        columns << treeNames[c];
        values << QStringLiteral("$%1").arg(params.size());
      }
      // Each placeholder is numbered as its value is bound, so columns and values stay paired
      // whatever order the hash yields.
      for (auto it = newPointColumns.begin(); it != newPointColumns.end(); ++it) {
        if (treeNames.contains(it.key()) || it.key() == o || it.key() == k) continue;
        params << it.value();
        columns << checkedName(it.key());
        values << QStringLiteral("$%1").arg(params.size());
      }
      steps << QStringLiteral("added as (insert into %1 (%2) values (%3) returning %4)")
                   .arg(t, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), k);
    }
    // The new keys come back ascending. markSaved() pairs them with the new points in index order,
    // the order in which the inserts run through "order by n".
    last = QStringLiteral("select %1 from added order by 1").arg(k);
  }
  const kit::data::Result result = connection.exec(
      QStringLiteral("with ") + steps.join(QStringLiteral(", ")) + QLatin1Char(' ') + last, params);
  QVariantList newKeys;
  // Result rows are read only when there are new points; otherwise the single null row is ignored.
  if (!fresh.empty())
    for (int r = 0; r < result.rowCount(); ++r) newKeys << result.value(r, k);
  // A copied row deleted by another workstation since it was read leaves its point out.
  if (copied && newKeys.size() != qsizetype(fresh.size())) throw PointRefused(sourceGoneMessage());
  // After a successful write, the current values become the baseline and removedKeys() is cleared.
  tree.markSaved(newKeys);
}

PointTree renumberPoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                         bool moveDescendants) {
  Q_UNUSED(moveDescendants);
  // The renumbered tree is written back under the owner lock; savePoints() writes only the rows
  // whose tree columns changed.
  kit::data::Transaction transaction(connection);
  lockOwner(connection, table, owner);
  PointTree tree = loadPoints(connection, table, owner);
  tree.renumber();
  savePoints(connection, table, owner, tree);
  transaction.commit();
  return tree;
}

// A null parentKey adds a main point. Returns the key the insert gave the new row, set on the tree
// by markSaved().
QVariant addPoint(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                  const QVariant& parentKey, const QVariantHash& columns) {
  kit::data::Transaction transaction(connection);
  lockOwner(connection, table, owner);
  PointTree tree = loadPoints(connection, table, owner);
  int parent = -1;
  if (!parentKey.isNull()) {
    parent = tree.indexOfKey(parentKey);
    if (parent < 0)
      throw PointRefused(
          QStringLiteral("A kiválasztott pontot időközben törölték, így alá nem vehető fel pont!"));
  }
  // A refusal at the depth limit propagates as PointRefused before savePoints() and commit().
  const int added = tree.addPoint(parent);
  savePoints(connection, table, owner, tree, columns);
  transaction.commit();
  return tree.at(added).key;
}

PointTree removePoint(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                      const QVariant& key) {
  kit::data::Transaction transaction(connection);
  lockOwner(connection, table, owner);
  // A point with sub-points is refused by tree.removePoint() as PointRefused, before anything is
  // written.
  PointTree tree = loadPoints(connection, table, owner);
  const int index = tree.indexOfKey(key);
  // A point another workstation deleted meanwhile is gone already; the rest is renumbered.
  if (index >= 0)
    tree.removePoint(index);
  else
    tree.renumber();
  savePoints(connection, table, owner, tree);
  transaction.commit();
  return tree;
}

// Copies the children of the source point, each with its sub-points, under the target; the source
// point itself is not copied. Returns the number of rows inserted.
int copySubPoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                  const QVariant& targetKey, const PointSource& source, QString* refusal) {
  if (refusal) refusal->clear();
  kit::data::Transaction transaction(connection);
  lockOwner(connection, table, owner);
  PointTree tree = loadPoints(connection, table, owner);
  // Read as a whole of its own even from the same template: the copies made under the target
  // are never copied again.
  const PointTree from = loadPoints(connection, source.table, source.owner);
  int target = -1;
  if (!targetKey.isNull()) {
    target = tree.indexOfKey(targetKey);
    if (target < 0)
      throw PointRefused(
          QStringLiteral("A kiválasztott pontot időközben törölték, így alá nem másolhatók pontok!"));
  }
  const int sourcePoint = from.indexOfKey(source.pointKey);
  if (sourcePoint < 0) throw PointRefused(sourceGoneMessage());

  // Indices are stable because copyPoints() only appends to the tree.
  QHash<int, QVariant> sourceKeyOf;  // new point's index -> key of the row it copies
  // Each child is added as the target's last child in turn, so the children keep their sibling
  // order. The first depth refusal stops the loop, and what was copied before it stays.
  for (int child : from.childrenOf(sourcePoint)) {
    QString stopped;
    for (const auto& [added, copiedFrom] : tree.copyPoints(from, child, true, target, &stopped))
      sourceKeyOf.insert(added, from.at(copiedFrom).key);
    if (!stopped.isEmpty()) {
      if (refusal) *refusal = stopped;
      break;
    }
  }
  CopiedRows copied{source.table.table, source.table.keyColumn, source.columns, {}};
  // newPoints() lists indices in ascending order, the order the copies were appended, and each of
  // them has a source key from the loop above.
  for (int i : tree.newPoints()) copied.sourceKeys << sourceKeyOf.value(i);
  savePoints(connection, table, owner, tree, {}, &copied);
  transaction.commit();
  // Equals the number of rows inserted, because savePoints() throws when any source row was
  // missing.
  return int(copied.sourceKeys.size());
}

}  // namespace core
