/*
 * Turns consequence and probability classes 1..5 into their texts and, through a fixed 5×5 matrix,
 * into a criticality of 0..10. The criticality then maps to a risk class 1..5 with its measure
 * text and summary labels. assessedOnSave chains criticality, riskClass and measureText.
 * summaryTable sorts the printable points of classes 2..5 into four columns of identifiers. The
 * rest covers the random drawing of measure kinds and the year rule for labelling.
 */
#include "RiskMatrix.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "kit/text/TextHelpers.h"

namespace risk {

namespace {

// Rows are the probability classes, columns the consequence classes, both from 1.
constexpr int matrix[5][5] = {
    {0, 0, 2, 3, 6}, {0, 1, 3, 4, 6}, {0, 1, 4, 6, 8}, {0, 2, 5, 7, 9}, {0, 3, 6, 8, 10},
};

QString twoDigits(int n) {
  // For example, 5 gives "05" and 12 gives "12".
  return n >= 0 && n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

}  // namespace

bool isClass(int value) {
  return value >= 1 && value <= 5;
}

QStringList consequenceTexts() {
  return {
      QStringLiteral("Nincs következmény (életet vagy egészséget károsítana)"),
      QStringLiteral("Jelentékeny következmény (legfeljebb 3 munkanap kiesésével jár)"),
      QStringLiteral("Jelentős következmény (3 munkanapnál hosszabb munkaképtelenséget okoz)"),
      QStringLiteral("Enyhe maradandó egészségkárosodás (legfeljebb 20%-os munkaképesség csökkenéssel jár)"),
      QStringLiteral("Súlyos (maradandó egészségkárosodás vagy halál)")};
}

QString printedConsequence(int consequence) {
  if (!isClass(consequence)) return {};
  // Only the first class prints shorter than its drop-down text.
  if (consequence == 1) return QStringLiteral("Nincs következmény");
  // The class is 1-based, so class 3 reads entry 2 of the list.
  return consequenceTexts().at(consequence - 1);
}

QStringList probabilityTexts() {
  return {QStringLiteral("Nagyon valószínűtlen"), QStringLiteral("Valószínűtlen"),
          QStringLiteral("Lehetséges"), QStringLiteral("Valószínű"), QStringLiteral("Elkerülhetetlen")};
}

QString probabilityText(int probability) {
  return isClass(probability) ? probabilityTexts().at(probability - 1) : QString();
}

QStringList probabilityGuidance() {
  // The first class's guidance is two lines.
  return {QStringLiteral("Műszakonként kevesebb mint 5 perc,\nvagy ritkábban, mint naponta"),
          QStringLiteral("Műszakonként 5-30 perc"), QStringLiteral("Műszakonként 30 perc - 2 óra"),
          QStringLiteral("Műszakonként több mint 2 óra, de nem állandóan"),
          QStringLiteral("Az egész műszakban, állandóan")};
}

std::optional<int> criticality(int probability, int consequence) {
  if (!isClass(probability) || !isClass(consequence)) return std::nullopt;
  // For example, probability 3 and consequence 4 read matrix[2][3], which is 6.
  return matrix[probability - 1][consequence - 1];
}

int riskClass(int criticality) {
  // Zero or negative gives 1 and anything above 9 gives 5. For example, a criticality of 6 falls
  // in class 3.
  if (criticality <= 0) return 1;
  if (criticality <= 3) return 2;
  if (criticality <= 6) return 3;
  if (criticality <= 9) return 4;
  return 5;
}

QString measureText(int riskClass) {
  switch (riskClass) {
    case 1: return QStringLiteral("A kockázat jelentéktelen, nincs szükség intézkedésre");
    case 2: return QStringLiteral("A kockázat olyan mértékű, hogy hosszú távú intézkedést igényel");
    case 3: return QStringLiteral("A kockázat olyan mértékű, hogy intézkedést igényel");
    case 4: return QStringLiteral("A kockázat olyan mértékű, hogy sürgős intézkedést igényel");
    case 5:
      return QStringLiteral("A kockázat olyan mértékű, hogy azonnali intézkedést, felfüggesztést igényel");
    // A class outside 1..5, such as 0 after a clearing, gives no measure text.
    default: return {};
  }
}

QString summaryTitle(int riskClass) {
  switch (riskClass) {
    case 2: return QStringLiteral("Alacsony kockázat");
    case 3: return QStringLiteral("Közepes kockázat");
    case 4: return QStringLiteral("Jelentős kockázat");
    case 5: return QStringLiteral("Nagy kockázat");
    default: return {};
  }
}

QString summaryRange(int riskClass) {
  switch (riskClass) {
    case 2: return QStringLiteral("(1-3)");
    case 3: return QStringLiteral("(4-6)");
    case 4: return QStringLiteral("(7-9)");
    case 5: return QStringLiteral("(10)");
    default: return {};
  }
}

bool isSevere(const QString& kritikussag) {
  bool ok = false;
  const int value = kritikussag.trimmed().toInt(&ok);
  // For example, " 4 " and "10" are severe, while "3", "" and "abc" are not.
  return ok && value >= 4;
}

Assessment assessedOnSave(const Assessment& point) {
  // When either class is missing, the point comes back unchanged.
  if (!point.kovetkezmeny || !point.valoszinuseg) return point;
  const std::optional<int> c = criticality(*point.valoszinuseg, *point.kovetkezmeny);
  // A class of 0 makes criticality() give nothing, so the point comes back unchanged here too.
  if (!c) return point;  // a class of 0 is not set
  Assessment out = point;
  // For example, probability 2 and consequence 3 give criticality 3, risk class 2 and the
  // long-term measure text.
  out.kritikussag = QString::number(*c);
  out.sullyozas = riskClass(*c);
  out.intezkedes = measureText(*out.sullyozas);
  return out;
}

Assessment lowRisk() {
  // The fields are set in declaration order: consequence, probability, criticality, measure, risk
  // class.
  return {1, 1, QStringLiteral("0"), measureText(1), 1};
}

Assessment clearedRisk() {
  return {0, 0, QStringLiteral("0"), QString(), 0};
}

bool printsConsequenceLines(const std::optional<int>& kovetkezmeny) {
  return kovetkezmeny.has_value() && *kovetkezmeny != 0;
}

std::array<bool, 6> generatedMeasures(const std::function<int()>& draw) {
  std::array<bool, 6> set{};
  // The array is filled in order, with one draw per kind. A draw of 51..100 sets the kind.
  for (bool& kind : set) kind = draw() > 50;
  return set;
}

std::function<int()> clockSeededDraw() {
  const auto seed = std::chrono::system_clock::now().time_since_epoch().count();
  // The generator is shared by every copy of the returned function, so successive calls continue
  // one sequence.
  auto generator = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(seed));
  return [generator]() { return std::uniform_int_distribution<int>(1, 100)(*generator); };
}

QString summaryCell(int typeCode, int analysisNumber, const QString& ertek) {
  // For example, (3, 12, "2.1") gives "03. - 12. - 2.1.".
  return twoDigits(typeCode) + QStringLiteral(". - ") + twoDigits(analysisNumber) + QStringLiteral(". - ") +
         ertek + QLatin1Char('.');
}

std::vector<SummaryRow> summaryTable(const std::vector<SummaryPoint>& points, int typeCode,
                                     int analysisNumber) {
  std::array<std::vector<const SummaryPoint*>, 4> lists;
  for (const SummaryPoint& p : points)
    if (p.nyomtathato && p.sullyozas && *p.sullyozas >= 2 && *p.sullyozas <= 5)
      lists[size_t(*p.sullyozas - 2)].push_back(&p);
  size_t rows = 0;
  for (auto& list : lists) {
    // The sort is stable, so points with equal numbers keep their input order.
    std::stable_sort(list.begin(), list.end(), [](const SummaryPoint* a, const SummaryPoint* b) {
      return kit::text::comparePointNumbers(a->sorszamszov, b->sorszamszov) < 0;
    });
    rows = std::max(rows, list.size());
  }
  // There are as many rows as the longest column. Shorter columns leave their lower cells empty.
  std::vector<SummaryRow> table(rows);
  for (size_t i = 0; i < rows; ++i) {
    // Rows are numbered from 1.
    table[i].number = int(i) + 1;
    for (size_t column = 0; column < lists.size(); ++column)
      if (i < lists[column].size())
        table[i].cells[column] = summaryCell(typeCode, analysisNumber, lists[column][i]->ertek);
  }
  return table;
}

bool laterLabelling(const QDate& analysisDate, const QDate& today) {
  // An invalid analysis date falls back to today. A year of 2017 gives true, and 2016 gives false.
  return (analysisDate.isValid() ? analysisDate : today).year() > 2016;
}

}  // namespace risk
