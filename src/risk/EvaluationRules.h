#pragma once

#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <array>
#include <vector>

// The tables a risk evaluation builds from the analyses it includes, for each print, in memory:
// the five-column summary of the evaluation and the rows of its action plan. No widgets and no
// database.
namespace risk {

// Which risk classes (1 … 5: none, low, medium, significant, high) the summary and the action
// plan show: the evaluation's k_nincsen … k_nagy.
struct ClassFlags {
  std::array<bool, 5> shown{};
  bool shows(int riskClass) const { return riskClass >= 1 && riskClass <= 5 && shown[size_t(riskClass - 1)]; }
  static ClassFlags of(const QVariantHash& evaluation);
};

// An included analysis: its key, the code of its type, its number at the site, and its points
// (kockazat_elemzespont rows by column name, in any order).
struct IncludedAnalysis {
  QVariant key;
  int typeCode = 0;
  int number = 0;
  std::vector<QVariantHash> points;
};

// One row of the evaluation's summary: its running number and a cell for each class 1 … 5.
struct EvaluationSummaryRow {
  int number = 0;
  std::array<QString, 5> cells;
  bool operator==(const EvaluationSummaryRow&) const = default;
};
// For each analysis (in the order given): its printable points of each class side by side in
// point-number order, row i holding the i-th point of each class. A row is kept only when one
// of its cells is of a shown class; only the cells of shown classes are filled. Numbered from 1
// across the analyses.
std::vector<EvaluationSummaryRow> evaluationSummary(const std::vector<IncludedAnalysis>& analyses,
                                                    const ClassFlags& flags);

// One row of the action plan.
struct ActionPlanRow {
  int number = 0;  // running from 1 over the whole plan
  int riskClass = 0;
  QVariant analysis;
  QString identifier;  // "03. - 12. - 2.1."
  QString text;        // the parent point's text + " - " + the point's own, or its own alone
  QVariantHash point;  // the point's columns, for its remark, proposal, assessment lines
};
// The printable points of the classes 5, 4, 3 and 2, in this order and each only when shown;
// within a class the analyses in the order given, each one's points in point-number order.
std::vector<ActionPlanRow> actionPlan(const std::vector<IncludedAnalysis>& analyses, const ClassFlags& flags);

// The name of a class in the action plan's page header ("Nagy kockázatérték"); its page's
// title is the name + " intézkedési terve".
QString riskClassName(int riskClass);

// An exposure of a job or of the catalogue: its sort key (a heading's has two characters, its
// items begin with them), its text and its level mark ("1" a heading, "0" or "2" an item).
struct ExposureRow {
  QVariant key;
  QString sorszamszov, expozicio, szulo;
};
// The rows a chosen catalogue row adds to a job's exposures: none for a heading or an exposure
// the job has (the same text, trimmed); else the item, and its heading from the catalogue when
// the job lacks it.
std::vector<ExposureRow> exposureRowsToAdd(const std::vector<ExposureRow>& listed, const ExposureRow& chosen,
                                           const std::vector<ExposureRow>& catalogue);
// The keys removing the chosen exposure deletes: none for a heading; else the item, and the
// heading of its group when it is all that is left of the group.
std::vector<QVariant> exposureRowsToRemove(const std::vector<ExposureRow>& listed, const ExposureRow& chosen);

// A job title chosen from the FEOR list ("7223 Lakatos"): the code is its first four
// characters, the title the text from the sixth on.
struct JobTitle {
  QString feor, munkakor;
};
JobTitle jobTitleOf(const QString& choice);

}  // namespace risk
