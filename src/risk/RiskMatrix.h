#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The assessment of a risk analysis point: the consequence and probability classes, the
// criticality matrix, the risk classes with their measure texts, and the summary table of an
// analysis. No widgets and no SQL; the risk evaluation reuses it.
namespace risk {

// A class is 1..5; 0 (after "Kockázat törlése") and an empty value mean "not set".
bool isClass(int value);

// The consequence classes: the drop-down texts (class 1 first) and the printed text of a class
// (empty when not set).
QStringList consequenceTexts();
QString printedConsequence(int consequence);
// The probability classes (class 1 first) and their frequency guidance ("Műszakonként ...").
QStringList probabilityTexts();
QString probabilityText(int probability);  // empty when not set
QStringList probabilityGuidance();

// The criticality of a probability and a consequence class (0..10); nothing when either is not a
// class (the matrix is never indexed with 0).
std::optional<int> criticality(int probability, int consequence);
// The risk class of a criticality (1..5) and its measure text.
int riskClass(int criticality);
QString measureText(int riskClass);
// The summary column of a risk class 2..5: "Alacsony kockázat" and "(1-3)", ...
QString summaryTitle(int riskClass);
QString summaryRange(int riskClass);
// A point is drawn bold red when its criticality (the stored text) is 4 or more.
bool isSevere(const QString& kritikussag);

// The assessed columns of a point.
struct Assessment {
  std::optional<int> kovetkezmeny;  // consequence class; nullopt = empty
  std::optional<int> valoszinuseg;  // probability class
  QString kritikussag;              // "0".."10"
  QString intezkedes;               // measure text
  std::optional<int> sullyozas;     // risk class
  bool operator==(const Assessment&) const = default;
};
// Saving a point: with both classes set, the criticality, risk class and measure text follow
// from them; otherwise the point keeps what it had.
Assessment assessedOnSave(const Assessment& point);
// The bulk commands: "Alacsony kockázat" (1, 1, "0", class 1 and its text) and "Kockázat
// törlése" (0, 0, "0", class 0, no text).
Assessment lowRisk();
Assessment clearedRisk();
// The printed point shows its consequence lines when its consequence is set (not empty, not 0).
bool printsConsequenceLines(const std::optional<int>& kovetkezmeny);

// "Generálás": the six measure kinds (technical, training, organisational, regulatory,
// inspection, protective equipment), each set when its draw from 1..100 exceeds 50; `draw` is
// called six times in that order.
std::array<bool, 6> generatedMeasures(const std::function<int()>& draw);
// The drawing of the running program: 1..100 from a generator seeded from the clock.
std::function<int()> clockSeededDraw();

// The identifier of a point in the summary: "12. - 03. - 2.1." (type code and analysis number
// zero-padded to two digits below 10).
QString summaryCell(int typeCode, int analysisNumber, const QString& ertek);

// A point as the summary reads it.
struct SummaryPoint {
  QString ertek;
  QString sorszamszov;
  std::optional<int> sullyozas;
  bool nyomtathato = false;
};
// One row of the summary: its running number and the cells of the four columns (classes 2..5).
struct SummaryRow {
  int number = 0;
  std::array<QString, 4> cells;
  bool operator==(const SummaryRow&) const = default;
};
// The summary table: the printable points of classes 2, 3, 4 and 5, each list in sorszamszov
// order (byte order), side by side; as many rows as the longest list.
std::vector<SummaryRow> summaryTable(const std::vector<SummaryPoint>& points, int typeCode,
                                     int analysisNumber);

// The year rule of the chemical part: the later labelling (H and P) when the analysis date, or
// today when it has none, is in a year after 2016.
bool laterLabelling(const QDate& analysisDate, const QDate& today);

}  // namespace risk
