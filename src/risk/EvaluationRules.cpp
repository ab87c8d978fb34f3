/*
 * Builds in memory the tables an evaluation prints from its included analyses, and works out how a
 * job's exposure list changes when a catalogue row is added or removed. Both the summary and the
 * action plan take points through pointsOfClass, which keeps printable points of one class sorted
 * by point number, filtered by the ClassFlags that ClassFlags::of reads from the evaluation. The
 * exposure helpers treat rows as groups keyed by the first two characters of sorszamszov, with
 * szulo "1" marking the group's heading.
 */
#include "EvaluationRules.h"

#include <QHash>
#include <algorithm>

#include "RiskMatrix.h"
#include "kit/report/DocumentPieces.h"
#include "kit/text/TextHelpers.h"

namespace risk {

using kit::report::pieces::flagOf;
using kit::report::pieces::textOf;

namespace {

// The class is parsed from the text of sullyozas. A missing or non-numeric value gives nullopt,
// which equals no class, so such points never print.
std::optional<int> riskClassOf(const QVariantHash& point) {
  bool ok = false;
  const int value = textOf(point, "sullyozas").toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// The printable points of one class in point-number order.
std::vector<const QVariantHash*> pointsOfClass(const IncludedAnalysis& analysis, int riskClass) {
  std::vector<const QVariantHash*> points;
  for (const QVariantHash& p : analysis.points)
    if (flagOf(p, "nyomtathato") && riskClassOf(p) == riskClass) points.push_back(&p);
  // A stable sort keeps points with equal numbers in their input order.
  std::stable_sort(points.begin(), points.end(), [](const QVariantHash* a, const QVariantHash* b) {
    return kit::text::comparePointNumbers(textOf(*a, "sorszamszov"), textOf(*b, "sorszamszov")) < 0;
  });
  return points;
}

}  // namespace

ClassFlags ClassFlags::of(const QVariantHash& evaluation) {
  ClassFlags flags;
  // Index i holds class i + 1, so k_nincsen is class 1 and k_nagy class 5.
  const char* columns[] = {"k_nincsen", "k_alacsony", "k_kozepes", "k_jelentos", "k_nagy"};
  for (size_t i = 0; i < 5; ++i) flags.shown[i] = flagOf(evaluation, columns[i]);
  return flags;
}

std::vector<EvaluationSummaryRow> evaluationSummary(const std::vector<IncludedAnalysis>& analyses,
                                                    const ClassFlags& flags) {
  std::vector<EvaluationSummaryRow> table;
  for (const IncludedAnalysis& analysis : analyses) {
    std::array<std::vector<const QVariantHash*>, 5> lists;
    size_t rows = 0;
    for (int c = 1; c <= 5; ++c) {
      // The row count is the longest class list. For example, three class-1 points and one class-5
      // point give three rows, and only the first row has a class-5 cell.
      lists[size_t(c - 1)] = pointsOfClass(analysis, c);
      rows = std::max(rows, lists[size_t(c - 1)].size());
    }
    for (size_t i = 0; i < rows; ++i) {
      EvaluationSummaryRow row;
      bool kept = false;
      for (int c = 1; c <= 5; ++c) {
        const auto& list = lists[size_t(c - 1)];
        if (i >= list.size() || !flags.shows(c)) continue;
        kept = true;
        row.cells[size_t(c - 1)] = summaryCell(analysis.typeCode, analysis.number, textOf(*list[i], "ertek"));
      }
      // A row holding only hidden classes is dropped before it takes a number, so the numbers stay
      // contiguous.
      if (!kept) continue;
      row.number = int(table.size()) + 1;
      table.push_back(row);
    }
  }
  return table;
}

std::vector<ActionPlanRow> actionPlan(const std::vector<IncludedAnalysis>& analyses,
                                      const ClassFlags& flags) {
  std::vector<ActionPlanRow> plan;
  for (const int riskClass : {5, 4, 3, 2}) {
    if (!flags.shows(riskClass)) continue;
    for (const IncludedAnalysis& analysis : analyses) {
      const std::vector<const QVariantHash*> points = pointsOfClass(analysis, riskClass);
      if (points.empty()) continue;
      // The texts of the points by number (the first point of a number wins), looked up once
      // per analysis and class rather than once per point.
      QHash<QString, QString> texts;
      // This map is built from all points, printable or not, so an unprinted parent still lends
      // its text.
      for (const QVariantHash& p : analysis.points) {
        const QString number = textOf(p, "ertek");
        if (!texts.contains(number)) texts.insert(number, textOf(p, "szoveg"));
      }
      for (const QVariantHash* point : points) {
        // The parent: the point of the same analysis whose number is this one's parent number.
        const QString parentNumber = textOf(*point, "szulo");
        QString text = textOf(*point, "szoveg");
        // An empty parent number never matches, even if some point has an empty ertek.
        if (const auto parent = texts.constFind(parentNumber);
            !parentNumber.isEmpty() && parent != texts.constEnd())
          text = *parent + QStringLiteral(" - ") + text;
        // Numbers run on from the plan's size, so they continue across classes and analyses.
        plan.push_back({int(plan.size()) + 1, riskClass, analysis.key,
                        summaryCell(analysis.typeCode, analysis.number, textOf(*point, "ertek")), text,
                        *point});
      }
    }
  }
  return plan;
}

QString riskClassName(int riskClass) {
  switch (riskClass) {
    case 1: return QStringLiteral("Nincsen kockázatérték");
    case 2: return QStringLiteral("Alacsony kockázatérték");
    case 3: return QStringLiteral("Közepes kockázatérték");
    case 4: return QStringLiteral("Jelentős kockázatérték");
    case 5: return QStringLiteral("Nagy kockázatérték");
  }
  // Any value outside 1 … 5 gives an empty name.
  return {};
}

namespace {

bool isHeading(const ExposureRow& row) {
  return row.szulo.trimmed() == QLatin1String("1");
}

QString groupOf(const ExposureRow& row) {
  // For example, "03.1" is in group "03", and its heading's sort key is "03".
  return row.sorszamszov.trimmed().left(2);
}

}  // namespace

std::vector<ExposureRow> exposureRowsToAdd(const std::vector<ExposureRow>& listed, const ExposureRow& chosen,
                                           const std::vector<ExposureRow>& catalogue) {
  if (isHeading(chosen)) return {};
  // Duplicates are found by trimmed text, not by key.
  for (const ExposureRow& row : listed)
    if (row.expozicio.trimmed() == chosen.expozicio.trimmed()) return {};
  std::vector<ExposureRow> added{chosen};
  const QString group = groupOf(chosen);
  // The job's heading is recognised by its sort key equalling the group, not by its szulo mark.
  const bool hasHeading = std::any_of(listed.begin(), listed.end(), [&](const ExposureRow& row) {
    return row.sorszamszov.trimmed() == group;
  });
  // Only the first catalogue row with that key is taken. If there is none, the item is added
  // alone.
  if (!hasHeading)
    for (const ExposureRow& row : catalogue)
      if (row.sorszamszov.trimmed() == group) {
        added.push_back(row);
        break;
      }
  return added;
}

std::vector<QVariant> exposureRowsToRemove(const std::vector<ExposureRow>& listed,
                                           const ExposureRow& chosen) {
  if (isHeading(chosen)) return {};
  std::vector<QVariant> removed{chosen.key};
  std::vector<const ExposureRow*> left;
  // This collects the group's other rows, heading included, excluding the chosen one.
  for (const ExposureRow& row : listed)
    if (row.key != chosen.key && groupOf(row) == groupOf(chosen)) left.push_back(&row);
  // The heading goes with the last item of its group, never another item.
  if (left.size() == 1 && isHeading(*left.front())) removed.push_back(left.front()->key);
  return removed;
}

JobTitle jobTitleOf(const QString& choice) {
  // For "7223 Lakatos" this gives "7223" and "Lakatos". A shorter choice yields a short code and
  // an empty title.
  return {choice.left(4), choice.mid(5)};
}

}  // namespace risk
