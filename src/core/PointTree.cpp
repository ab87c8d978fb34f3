/*
 * Keeps a numbered point tree in memory as a flat vector of rows, with a parallel vector of their
 * stored values. The structure is derived anew on each query: resolveParents() maps parent numbers
 * to indices and breaks cycles, and childLists() orders the siblings. renumber() rewrites every
 * tree column top down from those lists. addPoint(), removePoint() and copyPoints() edit the
 * vector and renumber; changedPoints(), newPoints() and removedKeys() compare against stored_
 * until markSaved() makes the current values the new baseline.
 */
#include "PointTree.h"

#include <QHash>
#include <algorithm>
#include <deque>

#include "kit/text/TextHelpers.h"

namespace core {

namespace {

// Counts the parts of the plain number, so "2.3.1." counts 3, while an empty or blank number
// counts 0, the depth of the root.
int componentCount(const QString& number) {
  const QString n = PointTree::plainNumber(number);
  return n.isEmpty() ? 0 : int(n.count(QLatin1Char('.'))) + 1;
}

// The number one level up: "2.3.1" -> "2.3", "2" -> "".
QString parentNumber(const QString& number) {
  const qsizetype dot = number.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : number.left(dot);
}

// NULL and empty text are the same value.
bool sameText(const QString& a, const QString& b) {
  return a == b || (a.isEmpty() && b.isEmpty());
}

// The key is left out of the comparison, so a point that only received a key in markSaved() is not
// reported as changed.
bool sameTreeValues(const TreePoint& a, const TreePoint& b) {
  return sameText(a.szulo, b.szulo) && sameText(a.ertek, b.ertek) && a.melyseg == b.melyseg &&
         a.sorszam == b.sorszam && sameText(a.sorszamszov, b.sorszamszov) &&
         sameText(a.szuloszov, b.szuloszov) && sameText(a.engedely, b.engedely);
}

// The Hungarian suffix of a numeral written in digits ("7-es", "4-es", "3-as", "5-ös").
QString numeralSuffix(int n) {
  // Chosen by the last digit, and for round numbers by the tens digit: 7 gives "es", 3 gives "as",
  // 20 gives "as" and 10 gives "es".
  switch (n % 10) {
    case 3:
    case 8: return QStringLiteral("as");
    case 5: return QStringLiteral("ös");
    case 6: return QStringLiteral("os");
    case 0:
      switch ((n / 10) % 10) {
        case 0:
        case 1:
        case 4:
        case 5:
        case 7:
        case 9: return QStringLiteral("es");
        default: return QStringLiteral("as");
      }
    default: return QStringLiteral("es");
  }
}

}  // namespace

PointTree::PointTree(int depthLimit) : depthLimit_(depthLimit) {}

// Each loaded point is also copied into stored_, so right after loading both changedPoints() and
// newPoints() are empty.
PointTree::PointTree(std::vector<TreePoint> points, int depthLimit)
    : depthLimit_(depthLimit), points_(std::move(points)) {
  stored_.reserve(points_.size());
  for (const TreePoint& p : points_) stored_.emplace_back(p);
}

// Chops every trailing dot, not just one: "  2.3.. " becomes "2.3".
QString PointTree::plainNumber(const QString& number) {
  QString n = number.trimmed();
  while (n.endsWith(QLatin1Char('.'))) n.chop(1);
  return n;
}

QString PointTree::sortKey(const QString& number) {
  return kit::text::pointNumberForSorting(plainNumber(number));
}

QString PointTree::depthLimitMessage(int depthLimit) {
  return QStringLiteral("Csak %1-%2 mélységig vehet fel pontot!")
      .arg(depthLimit)
      .arg(numeralSuffix(depthLimit));
}

// With a limit of 4, a point at depth 3 may still get a child at depth 4, but a point at depth 4
// may not.
QString PointTree::subPointRefusal(int currentDepth, int depthLimit) {
  return currentDepth >= depthLimit ? depthLimitMessage(depthLimit) : QString();
}

QString PointTree::hasChildrenMessage() {
  return QStringLiteral("A szülőponthoz tartoznak gyermek pontok, így az nem törölhető!");
}

// Invalid or null keys match nothing, so points not yet saved are never found by key. The search
// is linear and the first match wins.
int PointTree::indexOfKey(const QVariant& key) const {
  if (!key.isValid() || key.isNull()) return -1;
  for (int i = 0; i < size(); ++i)
    if (points_[size_t(i)].key == key) return i;
  return -1;
}

// Searches in list order, so with duplicate numbers it returns the same point that
// resolveParents() treats as the owner of that number.
int PointTree::indexOfNumber(const QString& number) const {
  const QString wanted = plainNumber(number);
  if (wanted.isEmpty()) return -1;
  for (int i : listOrder())
    if (plainNumber(points_[size_t(i)].ertek) == wanted) return i;
  return -1;
}

// Orders by the stored sorszamszov, not by ertek. stable_sort keeps vector order among equal or
// empty sort keys.
std::vector<int> PointTree::listOrder() const {
  std::vector<int> order(points_.size());
  for (int i = 0; i < size(); ++i) order[size_t(i)] = i;
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return kit::text::comparePointNumbers(points_[size_t(a)].sorszamszov, points_[size_t(b)].sorszamszov) < 0;
  });
  return order;
}

std::vector<int> PointTree::resolveParents(std::vector<char>* moved) const {
  const int n = size();
  if (moved) moved->assign(size_t(n), 0);
  // Every number names the first point carrying it in list order; a later duplicate is a
  // point of its own without sub-points and gets a number of its own when renumbered.
  QHash<QString, int> byNumber;
  // Only the first point in list order is inserted for each number.
  for (int i : listOrder()) {
    const QString number = plainNumber(points_[size_t(i)].ertek);
    if (!number.isEmpty() && !byNumber.contains(number)) byNumber.insert(number, i);
  }
  std::vector<int> parents(size_t(n), -1);
  for (int i = 0; i < n; ++i) {
    // Walks up one level at a time. A point whose szulo is "3.2", with no point "3.2", hangs under
    // "3", and becomes a main point if "3" is missing too; each failed step marks it as moved. A
    // szulo equal to the point's own number is skipped the same way, because found must differ
    // from i.
    QString wanted = plainNumber(points_[size_t(i)].szulo);
    while (!wanted.isEmpty()) {
      const int found = byNumber.value(wanted, -1);
      if (found >= 0 && found != i) {
        parents[size_t(i)] = found;
        break;
      }
      wanted = parentNumber(wanted);
      if (moved) (*moved)[size_t(i)] = 1;
    }
  }
  // Links that go round in a circle reach no main point: the first such point in list order
  // becomes a main point, until every point is reached from one.
  std::vector<std::vector<int>> children(size_t(n) + 1);
  // Slot n stands for the root, and every point is listed under its resolved parent.
  for (int i = 0; i < n; ++i) children[size_t(parents[size_t(i)] < 0 ? n : parents[size_t(i)])].push_back(i);
  std::vector<char> reached(size_t(n), 0);
  auto reachFrom = [&](int start) {
    std::vector<int> stack{start};
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      for (int c : children[size_t(at)])
        if (!reached[size_t(c)]) {
          reached[size_t(c)] = 1;
          stack.push_back(c);
        }
    }
  };
  // A depth-first walk from the root marks every point whose chain of parents reaches a main
  // point.
  reachFrom(n);
  // A point still unreached lies on or below a cycle. For example, "1" with szulo "2" and "2" with
  // szulo "1" resolve to each other. The one first in list order is taken out of its sibling list,
  // made a main point and marked moved; the walk from it then reaches the other, which is skipped.
  for (int i : listOrder()) {
    if (reached[size_t(i)]) continue;
    auto& siblings = children[size_t(parents[size_t(i)])];
    siblings.erase(std::find(siblings.begin(), siblings.end(), i));
    parents[size_t(i)] = -1;
    if (moved) (*moved)[size_t(i)] = 1;
    children[size_t(n)].push_back(i);
    reached[size_t(i)] = 1;
    reachFrom(i);
  }
  return parents;
}

std::vector<std::vector<int>> PointTree::childLists() const {
  const int n = size();
  std::vector<char> moved;
  const std::vector<int> parents = resolveParents(&moved);
  std::vector<std::vector<int>> lists(size_t(n) + 1);
  // Main points are collected under slot n, as in resolveParents().
  for (int i = 0; i < n; ++i) lists[size_t(parents[size_t(i)] < 0 ? n : parents[size_t(i)])].push_back(i);
  // Sibling order: the children by their positions, then the points that came here from a
  // parent that does not exist (their positions belong to other siblings) in number order,
  // then the points not numbered yet.
  auto rank = [&](int i) {
    const int s = points_[size_t(i)].sorszam;
    if (s <= 0) return std::pair(2, 0);
    return moved[size_t(i)] ? std::pair(1, 0) : std::pair(0, s);
  };
  for (auto& list : lists)
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
      if (rank(a) != rank(b)) return rank(a) < rank(b);
      return kit::text::comparePointNumbers(points_[size_t(a)].ertek, points_[size_t(b)].ertek) < 0;
    });
  return lists;
}

std::vector<int> PointTree::childrenOf(int index) const {
  // An index of -1 asks for the main points. Each call resolves the whole structure again.
  return childLists()[size_t(index < 0 ? size() : index)];
}

int PointTree::parentOf(int index) const {
  return resolveParents()[size_t(index)];
}

void PointTree::renumber() {
  const int n = size();
  const std::vector<std::vector<int>> lists = childLists();
  // Top down: a point's number is made from its parent's new number.
  std::deque<std::pair<int, QString>> pending{{n, QString()}};
  while (!pending.empty()) {
    const auto [parent, number] = pending.front();
    pending.pop_front();
    const std::vector<int>& list = lists[size_t(parent)];
    for (size_t k = 0; k < list.size(); ++k) {
      TreePoint& p = points_[size_t(list[k])];
      // The position is the index in the sorted list plus one. The third child of "2.3" becomes
      // "2.3.3" whatever its old sorszam was, so gaps and duplicate positions disappear.
      const int position = int(k) + 1;
      p.szulo = number;
      p.szuloszov = sortKey(number);
      p.sorszam = position;
      p.ertek = number.isEmpty() ? QString::number(position)
                                 : number + QLatin1Char('.') + QString::number(position);
      p.melyseg = componentCount(p.ertek);
      p.sorszamszov = sortKey(p.ertek);
      // The endpoint flag comes from the child lists: "1" when the point has no children,
      // otherwise "0".
      p.engedely = lists[size_t(list[k])].empty() ? QStringLiteral("1") : QStringLiteral("0");
      pending.emplace_back(list[k], p.ertek);
    }
  }
}

int PointTree::addPoint(int parentIndex, const QVariant& key) {
  TreePoint p;
  p.key = key;
  if (parentIndex >= 0) {
    // The parent's depth is taken from its number, not from its melyseg. With a limit of 7, a
    // parent numbered "1.1.1.1.1.1.1" refuses a new child.
    const QString refusal = subPointRefusal(componentCount(at(parentIndex).ertek), depthLimit_);
    if (!refusal.isEmpty()) throw PointRefused(refusal);
    p.szulo = plainNumber(at(parentIndex).ertek);
  }
  // sorszam stays 0, so childLists() ranks the new point after every numbered sibling and
  // renumber() gives it the last position. This melyseg and the empty ertek are replaced by
  // renumber().
  p.melyseg = componentCount(p.szulo) + 1;
  points_.push_back(p);
  // nullopt marks the point as new for newPoints() and markSaved(). renumber() never reorders the
  // vector, so the new point's index is size() - 1.
  stored_.emplace_back(std::nullopt);
  renumber();
  return size() - 1;
}

void PointTree::removePoint(int index) {
  const std::vector<int> parents = resolveParents();
  // Refused before anything changes when the point is any other point's resolved parent.
  if (std::find(parents.begin(), parents.end(), index) != parents.end())
    throw PointRefused(hasChildrenMessage());
  // Only a stored point with a key is recorded for deletion; a new point simply disappears.
  if (stored_[size_t(index)] && !points_[size_t(index)].key.isNull())
    removedKeys_ << points_[size_t(index)].key;
  // Erasing shifts every later index down by one, so indices taken before this call are stale
  // afterwards.
  points_.erase(points_.begin() + index);
  stored_.erase(stored_.begin() + index);
  renumber();
}

std::vector<std::pair<int, int>> PointTree::copyPoints(const PointTree& source, int sourceIndex,
                                                       bool withSubPoints, int parentIndex,
                                                       QString* refusal) {
  // Renumbering first makes the target parent's ertek and its child count match what the later
  // renumber() gives.
  renumber();  // the target's numbers are made from its parent's current number
  const std::vector<int> sourceParents = source.resolveParents();
  const std::vector<std::vector<int>> sourceLists = source.childLists();

  // The copied points in the source's order (depth first), each with its depth below the
  // copied point.
  std::vector<std::pair<int, int>> order;
  // Depth first, with children pushed in reverse so they pop in sibling order. Each pair holds the
  // source index and the depth below the copied point (0 for the copied point itself).
  std::vector<std::pair<int, int>> stack{{sourceIndex, 0}};
  while (!stack.empty()) {
    const auto [at, below] = stack.back();
    stack.pop_back();
    order.emplace_back(at, below);
    if (!withSubPoints) break;
    const std::vector<int>& kids = sourceLists[size_t(at)];
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(*it, below + 1);
  }
  const int parentDepth = parentIndex < 0 ? 0 : componentCount(at(parentIndex).ertek);
  // Under a parent at depth 2 with a limit of 7, copies may go at most 4 levels below the copied
  // point (2 + 1 + 4 = 7). The first deeper point and every point after it in the depth-first
  // order are dropped, even shallower ones.
  const auto tooDeep = std::find_if(order.begin(), order.end(), [&](const std::pair<int, int>& o) {
    return parentDepth + 1 + o.second > depthLimit_;
  });
  if (tooDeep != order.end()) {
    // Without refusal, the copy throws before any point is added.
    if (!refusal) throw PointRefused(depthLimitMessage(depthLimit_));
    *refusal = depthLimitMessage(depthLimit_);
    order.erase(tooDeep, order.end());
  } else if (refusal) {
    refusal->clear();
  }

  const QString target = parentIndex < 0 ? QString() : plainNumber(at(parentIndex).ertek);
  QHash<int, QString> numberOf;  // source index -> number of its copy
  QHash<int, int> childCount;    // source index -> copies placed under its copy so far
  std::vector<std::pair<int, int>> copied;
  for (const auto& [from, below] : order) {
    TreePoint p;
    // The copied point goes last among the target's current children, and its sub-points take
    // positions 1, 2, ... under their copied parent. Copying "4" with "4.1" and "4.2" under a
    // target "2" that has 3 children gives "2.4", "2.4.1" and "2.4.2".
    if (below == 0) {
      p.szulo = target;
      p.sorszam = int(childrenOf(parentIndex).size()) + 1;
    } else {
      const int sourceParent = sourceParents[size_t(from)];
      // The source parent always precedes its children in the order, so its copy's number is
      // already in numberOf.
      p.szulo = numberOf.value(sourceParent);
      p.sorszam = ++childCount[sourceParent];
    }
    p.ertek = p.szulo.isEmpty() ? QString::number(p.sorszam)
                                : p.szulo + QLatin1Char('.') + QString::number(p.sorszam);
    p.melyseg = componentCount(p.ertek);
    numberOf.insert(from, p.ertek);
    points_.push_back(p);
    stored_.emplace_back(std::nullopt);
    copied.emplace_back(size() - 1, from);
  }
  // The final renumber sets the sort keys and endpoint flags the copies were created without, and
  // settles their positions among the whole tree.
  renumber();
  return copied;
}

std::vector<int> PointTree::changedPoints() const {
  std::vector<int> changed;
  for (int i = 0; i < size(); ++i)
    if (stored_[size_t(i)] && !sameTreeValues(*stored_[size_t(i)], points_[size_t(i)])) changed.push_back(i);
  return changed;
}

std::vector<int> PointTree::newPoints() const {
  std::vector<int> fresh;
  for (int i = 0; i < size(); ++i)
    if (!stored_[size_t(i)]) fresh.push_back(i);
  return fresh;
}

// New points take the keys in index order, which is the order of newPoints(). If newKeys runs
// short, the remaining new points keep their current key but are still taken as stored.
void PointTree::markSaved(const QVariantList& newKeys) {
  qsizetype next = 0;
  for (int i = 0; i < size(); ++i) {
    if (!stored_[size_t(i)] && next < newKeys.size()) points_[size_t(i)].key = newKeys[next++];
    stored_[size_t(i)] = points_[size_t(i)];
  }
  removedKeys_.clear();
}

QStringList PointTree::invariantViolations() const {
  QStringList broken;
  QHash<QString, int> count;
  QHash<QString, std::vector<int>> siblings;  // parent number -> positions
  for (const TreePoint& p : points_) {
    // Counts compare the raw ertek and szulo text, not plainNumber(), so a trailing dot makes a
    // different number here.
    ++count[p.ertek];
    siblings[p.szulo].push_back(p.sorszam);
  }
  for (const TreePoint& p : points_) {
    const QString who = QStringLiteral("[%1]").arg(p.ertek);
    bool wellFormed = !p.ertek.isEmpty();
    for (const QString& part : p.ertek.split(QLatin1Char('.'))) {
      bool ok = false;
      // Every dot-separated part must parse to a positive integer without a leading zero, so
      // "2.03" and "2..1" are malformed.
      wellFormed = wellFormed && part.toInt(&ok) > 0 && ok && !part.startsWith(QLatin1Char('0'));
    }
    if (!wellFormed) broken << who + QStringLiteral(" malformed number");
    if (count.value(p.ertek) > 1) broken << who + QStringLiteral(" number not unique");
    if (!p.szulo.isEmpty() && !count.contains(p.szulo))
      broken << who + QStringLiteral(" parent %1 does not exist").arg(p.szulo);
    const QString expected = p.szulo.isEmpty() ? QString::number(p.sorszam)
                                               : p.szulo + QLatin1Char('.') + QString::number(p.sorszam);
    if (p.ertek != expected)
      broken << who + QStringLiteral(" number is not parent + position %1").arg(p.sorszam);
    if (p.melyseg != componentCount(p.ertek)) broken << who + QStringLiteral(" depth %1").arg(p.melyseg);
    if (p.sorszamszov != sortKey(p.ertek)) broken << who + QStringLiteral(" sort key %1").arg(p.sorszamszov);
    if (p.szuloszov != sortKey(p.szulo))
      broken << who + QStringLiteral(" parent sort key %1").arg(p.szuloszov);
    // A point counts as having sub-points when some point's szulo equals its ertek exactly.
    const QString endpoint = siblings.contains(p.ertek) ? QStringLiteral("0") : QStringLiteral("1");
    if (p.engedely != endpoint) broken << who + QStringLiteral(" endpoint flag %1").arg(p.engedely);
  }
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    // The sorted positions of each sibling group must be exactly 1..n. {1, 3} reports "not
    // numbered 1..2".
    std::vector<int> positions = it.value();
    std::sort(positions.begin(), positions.end());
    for (size_t k = 0; k < positions.size(); ++k)
      if (positions[k] != int(k) + 1) {
        broken << QStringLiteral("children of [%1] not numbered 1..%2").arg(it.key()).arg(positions.size());
        break;
      }
  }
  return broken;
}

}  // namespace core
