#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

#include "core/AuditStamp.h"
#include "core/PointTree.h"
#include "kit/data/Connection.h"

namespace core {

// Where the points of one kind of template or protocol are stored: the points table, its key
// column, the column naming the owner, and the owner's table and key column (the owner row is
// locked while its points are renumbered).
struct PointTable {
  QString table;
  QString keyColumn;
  QString ownerColumn;
  QString ownerTable;
  QString ownerKeyColumn;
  int depthLimit = PointTree::MachineDepthLimit;

  static PointTable machineTemplate();       // gep_mintapont of gep_minta
  static PointTable riskTemplate();          // kockazat_mintapont of kockazat_minta
  static PointTable psychosocialTemplate();  // kockazat_pszmintapont of kockazat_pszminta, depth 4
};

// The points of one owner, read with one statement (no lock, no transaction of its own).
// Whether the point numbered `number` of the owner has sub-points (one statement).
bool hasSubPoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                  const QString& number);

PointTree loadPoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner);

// Where the new points of a tree copy other rows from: for each new point, in the order of
// PointTree::newPoints(), the key of the row of `table` it copies; besides its tree columns the
// new point takes that row's `columns` (named alike in both tables).
struct CopiedRows {
  QString table;
  QString keyColumn;
  QStringList columns;
  QVariantList sourceKeys;
};

// Writes what the tree changed since it was loaded (deleted, changed and new points) with one
// statement and marks the tree saved (new points get their keys). Belongs inside the caller's
// transaction, after lockOwner(); nothing is sent when nothing changed. The other columns of
// new points come from `newPointColumns` (exactly one new point) or from the rows `copied`
// names (any number of new points; PointRefused, for the caller to roll back, when one of
// them was deleted meanwhile).
void savePoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                PointTree& tree, const QVariantHash& newPointColumns = {},
                const CopiedRows* copied = nullptr);

// A point of the owner was saved: the owner's modification stamp (one statement).
void stampOwner(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                const AuditStamp& stamp);

// Locks the owner row (select ... for update) inside the open transaction, so that two
// workstations working on the points of the same owner take turns: the second waits, then
// reads the first one's result.
void lockOwner(kit::data::Connection& connection, const PointTable& table, const QVariant& owner);

// The operations of the point grid, each in one transaction of its own: lock the owner, read
// its points, change them in memory, write the changed points with one statement, commit
// (four round trips whatever the number of points). Each returns the points as stored.
//
// Renumbers the owner's points ("Javítás", and after a point was saved or deleted).
// Descendants always move with their parent: numbering a point again without its sub-points
// would leave them under a number that is no longer their parent's, so both values of
// `moveDescendants` give the same sound tree; the flag tells the caller's intent only.
PointTree renumberPoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                         bool moveDescendants = true);

// Adds a point under the point `parentKey` (null: a new main point, "Fő pont") as its last
// child, with the other columns of `columns` (szoveg, ...; names of the table's columns) and
// renumbers. Returns the new point's key. Throws PointRefused with the depth-limit message
// ("Csak 7-es mélységig vehet fel pontot!") when the parent is at the limit; nothing is written.
QVariant addPoint(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                  const QVariant& parentKey, const QVariantHash& columns = {});

// Deletes the point and renumbers with its descendants moving. Throws PointRefused with
// "A szülőponthoz tartoznak gyermek pontok, így az nem törölhető!" when it has sub-points;
// nothing is deleted then.
PointTree removePoint(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                      const QVariant& key);

// Where copied points come from: a point of another template (of the same kind or another,
// such as a machine template's point copied into a risk template), and the columns beyond the
// tree columns that the copies take over (named alike in both tables: "szoveg", ...).
struct PointSource {
  PointTable table;
  QVariant owner;     // the source template
  QVariant pointKey;  // the source point
  QStringList columns;
};

// Copies the sub-points of the source point, with their own sub-points, under the point
// `targetKey` of `owner` (null: as main points), keeping their order and shape, in one transaction with a
// fixed number of statements. A sub-point that would pass the depth limit stops the copy there: what was
// copied before it stays, and `refusal` gets the depth-limit message (empty otherwise).
// Returns the number of points copied. Throws PointRefused when the target or the source point
// was deleted meanwhile; nothing is written then.
int copySubPoints(kit::data::Connection& connection, const PointTable& table, const QVariant& owner,
                  const QVariant& targetKey, const PointSource& source, QString* refusal = nullptr);

}  // namespace core
