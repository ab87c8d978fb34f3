#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace core {

// One point of a numbered point tree (inspection templates, risk templates, risk analyses,
// psychosocial templates): the tree columns of its row and its key, carried unchanged.
struct TreePoint {
  QVariant key;         // the row's key; null for a point not stored yet
  QString szulo;        // number of the parent point; empty (NULL) for a main point
  QString ertek;        // the point's own number: parent number, ".", position ("2.3.1")
  int melyseg = 0;      // depth: number of components of ertek
  int sorszam = 0;      // position among its siblings from 1; 0 = not numbered yet (last)
  QString sorszamszov;  // sort key of ertek; points are listed by its numeric parts
  QString szuloszov;    // sort key of szulo
  QString engedely;     // "1" endpoint, "0" the point has sub-points

  bool operator==(const TreePoint&) const = default;
};

// An operation the tree refuses, with the text to show the user.
class PointRefused : public std::runtime_error {
 public:
  explicit PointRefused(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// The points of one template or protocol, in memory; no widgets and no SQL.
//
// The structure is read from the parent links: a point's parent is the point whose number
// equals its `szulo` (a trailing "." ignored). A point whose parent number names no point
// hangs under the nearest existing ancestor number ("3.2" missing: under "3", else a main
// point), so a repair never leaves a point under a parent that does not exist. Renumbering
// walks that structure top down: siblings are numbered 1..n in their current order (their
// `sorszam`, an unnumbered point last), every number is the parent's new number + "." +
// position, so descendants always follow their parent and a number is never matched as a
// text prefix of another (children of 20 are never taken for children of 2).
//
// The tree remembers the values it was built with, so that only the points an operation
// changed are written back.
class PointTree {
 public:
  static constexpr int MachineDepthLimit = 7;       // machine and risk templates, analyses
  static constexpr int PsychosocialDepthLimit = 4;  // psychosocial templates
  // Characters of the point-number columns (ertek, szulo, a protocol's sorszam): seven levels of
  // parts of up to three digits with the closing dot take 28.
  static constexpr int NumberWidth = 30;

  explicit PointTree(int depthLimit = MachineDepthLimit);
  // The points as loaded; their values are the baseline of changedPoints().
  explicit PointTree(std::vector<TreePoint> points, int depthLimit = MachineDepthLimit);

  // Sort key of a point number: every part at least two digits and followed by "."
  // ("" -> "", "3" -> "03.", "12.1" -> "12.01.", "1.2.10" -> "01.02.10."); a trailing "."
  // of the number is ignored.
  static QString sortKey(const QString& number);
  // A point number as numbers are compared: without surrounding blanks and without a trailing
  // "." ("2.3." as a protocol writes it is the point 2.3).
  static QString plainNumber(const QString& number);
  // "Csak 7-es mélységig vehet fel pontot!" for the given limit.
  static QString depthLimitMessage(int depthLimit);
  // The refusal of a new sub-point under a point of `currentDepth` (0: none, an empty
  // template), or empty text when it may be added.
  static QString subPointRefusal(int currentDepth, int depthLimit);
  static QString hasChildrenMessage();

  int depthLimit() const { return depthLimit_; }
  const std::vector<TreePoint>& points() const { return points_; }
  int size() const { return int(points_.size()); }
  const TreePoint& at(int index) const { return points_[size_t(index)]; }

  // Index of the point with this key, or -1.
  int indexOfKey(const QVariant& key) const;
  // Index of the point with this number (a trailing "." ignored), or -1.
  int indexOfNumber(const QString& number) const;
  // Indices in list order: the sort keys by their numeric parts (kit::text::comparePointNumbers),
  // as the point lists of the database order them.
  std::vector<int> listOrder() const;
  // Indices of the point's sub-points in sibling order, and of its parent (-1: main point).
  std::vector<int> childrenOf(int index) const;
  int parentOf(int index) const;
  // The parent of every point at once (-1: main point).
  std::vector<int> parentIndices() const { return resolveParents(); }

  // Numbers the whole tree again top down (see the class comment); sets depth, sort keys and
  // the endpoint flags from the structure, never from a stored flag.
  void renumber();

  // A new sub-point under the point `parentIndex` (-1: a new main point, as "Fő pont" makes
  // it), as the last of its siblings; the tree is renumbered. Returns the new point's index.
  // Refused with depthLimitMessage() when the parent is already at the depth limit.
  int addPoint(int parentIndex, const QVariant& key = {});

  // Deletes the point and renumbers. Refused with hasChildrenMessage() when it has
  // sub-points (nothing is deleted then).
  void removePoint(int index);

  // Copies the point `sourceIndex` of `source` (with its sub-points when asked) under the
  // point `parentIndex` of this tree (-1: as a main point), as its last child, keeping the
  // source's order and shape, and renumbers. Returns (new index, source index) for each
  // copied point, in the source's order. A point that would pass the depth limit stops the
  // copy there: what was copied before it stays, and `*refusal` gets depthLimitMessage()
  // (without `refusal` the copy is refused whole by PointRefused).
  std::vector<std::pair<int, int>> copyPoints(const PointTree& source, int sourceIndex, bool withSubPoints,
                                              int parentIndex, QString* refusal = nullptr);

  // What changed since the tree was built or markSaved(): indices of stored points whose tree
  // columns changed (NULL and "" alike), indices of new points, keys of deleted points.
  std::vector<int> changedPoints() const;
  std::vector<int> newPoints() const;
  const QVariantList& removedKeys() const { return removedKeys_; }
  // Takes the current values as stored; new points take the keys given in `newKeys` (in the
  // order of newPoints()).
  void markSaved(const QVariantList& newKeys = {});

  // The broken rules of a sound tree, one text each; empty when the tree is sound: unique
  // numbers, parents that exist, siblings numbered 1..n, depth = number of components,
  // truthful endpoint flags, sort keys matching the numbers.
  QStringList invariantViolations() const;

 private:
  // Parent of every point as the links give it (-1: main point), cycles broken; `moved` tells
  // the points that hang elsewhere than their parent number says.
  std::vector<int> resolveParents(std::vector<char>* moved = nullptr) const;
  // Children lists in sibling order; the main points under index size().
  std::vector<std::vector<int>> childLists() const;

  int depthLimit_;
  std::vector<TreePoint> points_;
  std::vector<std::optional<TreePoint>> stored_;  // as loaded or saved; nullopt for a new point
  QVariantList removedKeys_;
};

}  // namespace core
