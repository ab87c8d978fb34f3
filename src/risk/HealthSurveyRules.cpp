/*
 * Implements the survey rules: caption tables kept as function-local statics, the 54-cell
 * evaluation grid and its digit text, the printed answers built from a survey's row hash, and
 * planners for the grouped psychosocial and equipment lists. The planners take plain row vectors
 * and return either the rows to insert or the keys to delete. They do no database work themselves,
 * so the caller must pass each list as it stands before the change and then apply the result. The
 * chemical copy maps template columns to survey columns through a fixed table and cuts each value
 * to its width.
 */
#include "HealthSurveyRules.h"

#include <QSet>

#include "RiskTemplateStore.h"
#include "kit/report/DocumentPieces.h"

namespace risk::health {

using kit::report::pieces::flagOf;
using kit::report::pieces::textOf;

// Nine captions, the same count as GridRows.
const QStringList& exposureFactors() {
  static const QStringList rows{"Munkakörnyezet",  "Pszichológiai",      "Munkaklíma",
                                "Vegyi expozíció", "Bológiai expozíció", "Por expozíció",
                                "Zaj expozíció",   "Vibráció, rezgés",   "Sugárzás"};
  return rows;
}

// Six captions, the same count as GridColumns.
const QStringList& healthOutcomes() {
  static const QStringList columns{"Figyelmeztető esemény (pl. fokozott expozíció)",
                                   "Jelentéktelen sérülések",
                                   "Könnyű munkabaleset (8 napon túl gyógyuló)",
                                   "Súlyos, nem életveszélyes munkabaleset, foglalkozási megbetegedés",
                                   "Halálos kimenetelű munkabaleset, foglalkozási megbetegedés",
                                   "Tömeges halálos mérgezés, halálos baleset"};
  return columns;
}

// Index i holds the caption of likelihood digit i + 1, which covers the range 1 to 4 that
// decodeGrid and encodeGrid accept.
const QStringList& likelihoods() {
  static const QStringList texts{"1 - Lehetetlen", "2 - Nem valószínű, de lehetséges", "3 - Lehetséges",
                                 "4 - Elkerülhetetlen (időnként)"};
  return texts;
}

// fill(1) sets all 54 cells to the lowest likelihood, so a fresh grid never holds 0 or any value
// outside 1 to 4.
EvaluationGrid freshGrid() {
  EvaluationGrid grid;
  grid.fill(1);
  return grid;
}

// Row-major order: row 6, column 2 gives 6 * 6 + 2 = 38, the index of the 39th character of the
// stored text.
int cellIndex(int row, int column) {
  return row * GridColumns + column;
}

// Starts from a fresh grid and overwrites only the cells whose character is '1' to '4'. Characters
// past 54 are ignored, and cells past the end of a short text stay 1. For example, "3x" gives cell
// 0 = 3, then cell 1 and cells 2 to 53 all stay 1.
EvaluationGrid decodeGrid(const QString& tabla) {
  EvaluationGrid grid = freshGrid();
  for (int i = 0; i < GridCells && i < tabla.size(); ++i) {
    const QChar c = tabla.at(i);
    if (c >= QLatin1Char('1') && c <= QLatin1Char('4')) grid[i] = c.digitValue();
  }
  return grid;
}

QString encodeGrid(const EvaluationGrid& grid) {
  QString text;
  text.reserve(GridCells);
  // A value outside 1 to 4 is written as '1', so the text always has exactly GridCells digits and
  // decodeGrid reads it back unchanged. For example, a cell holding 0 or 7 is stored as "1".
  for (const int value : grid) text += QChar(u'0' + (value >= 1 && value <= 4 ? value : 1));
  return text;
}

// ---------------------------------------------------------------- printed answers

const QStringList& activityHeadCounts() {
  static const QStringList columns{"tev_fno", "tev_fferfi", "tev_ffiatal",
                                   "tev_sno", "tev_sferfi", "tev_sfiatal"};
  return columns;
}

int headCountTotal(const QVariantHash& survey, const QStringList& columns) {
  int total = 0;
  // toInt also gives 0 for texts such as "3.5" or "12a"; counts of "2", "" and "5" add up to 7.
  for (const QString& column : columns) total += textOf(survey, column).toInt();  // empty or no number: 0
  return total;
}

QString yesNo(const QVariant& flag) {
  return flagOf(flag) ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

QString missingData() {
  return QStringLiteral("Hiányzó adat");
}

// A null variant, or a string that is empty after trimming, counts as unanswered. Any other value,
// including a false flag, picks `yes` or `no` through flagOf.
QString exposureAnswer(const QVariant& flag, const QString& yes, const QString& no) {
  if (flag.isNull() || (flag.typeId() == QMetaType::QString && flag.toString().trimmed().isEmpty()))
    return missingData();
  return flagOf(flag) ? yes : no;
}

// The order here is the order in which ticked agents appear in biologicalSentence.
const Labelled& biologicalAgents() {
  static const Labelled agents{{"bio_virus", "Vírusok"},
                               {"bio_bakterium", "Baktériumok"},
                               {"bio_gomba", "Gombák"},
                               {"bio_parazita", "Paraziták"}};
  return agents;
}

const Labelled& radiationTypes() {
  static const Labelled types{{"sug_ir", "infravörös"},
                              {"sug_uv", "ultraibolya (monitor)"},
                              {"sug_xray", "röntgen"},
                              {"sug_elektromos", "elektromágneses"}};
  return types;
}

const Labelled& dustFactors() {
  static const Labelled factors{{"por_azbeszt", "Azbeszt"},
                                {"por_ugyapot", "Üveggyapot"},
                                {"por_tudofibr", "Tüdőfibrózist okozó porok"},
                                {"por_egyeb", "Egyéb"}};
  return factors;
}

const Labelled& chemicalRiskFactors() {
  static const Labelled factors{{"veg_k_arzen", "Arzén és vegyületei"},
                                {"veg_k_benzol", "Benzol"},
                                {"veg_k_benzola", "Benzol aminovegyületei"},
                                {"veg_k_benzoln", "Benzol nitrovegyületei"},
                                {"veg_k_dimetil", "Dimetil-formamid"},
                                {"veg_k_dioxan", "Dioxan (dietilén dioxid)"},
                                {"veg_k_etilen", "Etiléndiklorid"},
                                {"veg_k_etileno", "Etilénoxid"},
                                {"veg_k_higany", "Higany és vegyületei"},
                                {"veg_k_mangan", "Mangán"},
                                {"veg_k_kadmium", "Kadmium és vegyületei"},
                                {"veg_k_krom", "Króm és vegyületei"},
                                {"veg_k_metilb", "Metilbromid"},
                                {"veg_k_metilk", "Metilklorid"},
                                {"veg_k_kriolit", "Na-Al-fluorid (kriolit)"},
                                {"veg_k_nikkel", "Nikkel"},
                                {"veg_k_nitrogen", "Nitrogénoxidul"},
                                {"veg_k_olom", "Ólom és vegyületei"},
                                {"veg_k_szelen", "Szelén"},
                                {"veg_k_szenken", "Szénkéneg"},
                                {"veg_k_szentet", "Széntetraklorid"},
                                {"veg_k_sztirol", "Sztirol"},
                                {"veg_k_tetrak", "Tetraklóretán"},
                                {"veg_k_toluol", "Toluol "},
                                {"veg_k_triklor", "Triklóretilén"},
                                {"veg_k_trotyl", "Trinitrotoluol (trotyl)"},
                                {"veg_k_vanadium", "Vanádium"},
                                {"veg_k_vinilk", "Vinilklorid "},
                                {"veg_k_noveny", "Növényvédőszerek"}};
  return factors;
}

QString biologicalSentence(const QVariantHash& survey) {
  const QVariant flag = survey.value(QStringLiteral("bio_expozicio"));
  // Comparing with missingData() reuses exposureAnswer's empty test; the "van" and "nincs" texts
  // passed to it are never returned from here.
  if (exposureAnswer(flag, QStringLiteral("van"), QStringLiteral("nincs")) == missingData())
    return missingData();
  if (!flagOf(flag))
    return QStringLiteral(
        "A vizsgált területen nincs biológiai kockázat, mert nem fordulnak elő kockázati tényezők.");
  QStringList agents;
  // Captions are lower-cased, so ticked viruses and fungi print as "vírusok, gombák".
  for (const auto& [column, caption] : biologicalAgents())
    if (flagOf(survey, column)) agents << caption.toLower();
  const QString frequency = textOf(survey, "bio_lehetoseg");
  // A missing frequency text, or no ticked agent, prints "..." in its place so the sentence keeps
  // its shape. With neither present it reads "A vizsgált területen van biológiai kockázat, mert
  // ... ....".
  return QStringLiteral("A vizsgált területen van biológiai kockázat, mert ") +
         (frequency.isEmpty() ? QStringLiteral("...") : frequency) + QLatin1Char(' ') +
         (agents.isEmpty() ? QStringLiteral("...") : agents.join(QStringLiteral(", "))) + QLatin1Char('.');
}

QString radiationTypeList(const QVariantHash& survey) {
  // Matched to radiationTypes() by index: the printed text for sug_uv drops the screen caption's
  // "(monitor)". Both lists must keep the same length and order.
  static const QStringList printed{"infravörös", "ultraibolya", "röntgen", "elektromágneses"};
  QStringList ticked;
  for (size_t i = 0; i < radiationTypes().size(); ++i)
    if (flagOf(survey, radiationTypes()[i].first)) ticked << printed.at(qsizetype(i));
  return ticked.isEmpty() ? QStringLiteral("...") : ticked.join(QStringLiteral(", "));
}

std::optional<QString> machineLines(const std::vector<QVariantHash>& machines) {
  // An empty machine vector returns nullopt rather than an empty string, so the caller can leave
  // the field as it is. Otherwise the lines are joined by newlines, with no trailing newline.
  if (machines.empty()) return std::nullopt;
  QStringList lines;
  for (const QVariantHash& m : machines)
    lines << textOf(m, "nev") + QStringLiteral(" Gysz: ") + textOf(m, "gyartasiszam");
  return lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- the grouped lists

namespace {

QString groupCode(const QString& szuloszov) {
  // The group code is the first two characters of the trimmed key; for example " 0312" gives "03".
  return szuloszov.trimmed().left(2);
}

}  // namespace

std::vector<FactorRow> psychosocialRowsToAdd(const std::vector<FactorRow>& listed, const FactorRow& chosen,
                                             const std::vector<FactorRow>& codeList) {
  // A chosen row with szulo "1" is a group heading, and a heading is never added on its own.
  if (chosen.szulo.trimmed() == QLatin1String("1")) return {};
  // Duplicates are found by trimmed name alone, across all groups.
  for (const FactorRow& row : listed)
    if (row.nev.trimmed() == chosen.nev.trimmed()) return {};
  std::vector<FactorRow> added;
  // A row with szulo "2" is added alone; no heading is looked for.
  if (chosen.szulo.trimmed() != QLatin1String("2")) {
    const QString group = groupCode(chosen.szuloszov);
    bool hasGroup = false;
    for (const FactorRow& row : listed)
      hasGroup = hasGroup || (row.szulo.trimmed() == QLatin1String("1") && row.szuloszov.trimmed() == group);
    if (!hasGroup)
      for (const FactorRow& row : codeList)
        if (row.szuloszov.trimmed().startsWith(group)) {
          added.push_back(row);
          break;
        }
  }
  // A heading that was found comes first in the result, ahead of the chosen factor.
  added.push_back(chosen);
  return added;
}

std::vector<QVariant> psychosocialRowsToRemove(const std::vector<FactorRow>& listed,
                                               const FactorRow& chosen) {
  // Heading rows (szulo "1") are never removed directly, so nothing is returned for them.
  if (chosen.szulo.trimmed() == QLatin1String("1")) return {};
  std::vector<QVariant> removed{chosen.key};
  const QString group = groupCode(chosen.szuloszov);
  std::vector<const FactorRow*> left;
  // left collects the other listed rows whose two-character group code matches, comparing keys so
  // that the chosen row itself is excluded.
  for (const FactorRow& row : listed)
    if (row.key != chosen.key && groupCode(row.szuloszov) == group) left.push_back(&row);
  // The group's row goes only when it is the last of the group, never another factor.
  if (left.size() == 1 && left.front()->szulo.trimmed() == QLatin1String("1"))
    removed.push_back(left.front()->key);
  return removed;
}

QString equipmentGroupName(QChar digit) {
  static const QStringList names{"Fejvédelem",    "Szem- és arcvédelem",   "Légzésvédelem",
                                 "Hallásvédelem", "Védőruházat",           "Kézvédelem",
                                 "Lábvédelem",    "Leesés elleni eszközök"};
  const int index = digit.digitValue();
  // Digits 1 to 8 map to names[index - 1]. The digit '0', '9', or a non-digit (digitValue -1)
  // gives an empty name.
  return index >= 1 && index <= names.size() ? names.at(index - 1) : QString();
}

namespace {

bool isEquipmentGroupRow(const EquipmentRow& row) {
  // A row is a heading when it is flagged or when its trimmed key has two characters, such as
  // "6.".
  return row.group || row.szuloszov.trimmed().size() == 2;
}

}  // namespace

std::vector<EquipmentRow> equipmentRowsToAdd(const std::vector<EquipmentRow>& listed,
                                             const EquipmentRow& chosen) {
  // On adding, only the flag marks a heading; on removal isEquipmentGroupRow also checks the key
  // length.
  if (chosen.group) return {};
  for (const EquipmentRow& row : listed)
    if (row.nev.trimmed() == chosen.nev.trimmed() && row.szuloszov.trimmed() == chosen.szuloszov.trimmed())
      return {};
  // The copy has a null key and group false; addEquipment does not list the key column, so the
  // insert fills it.
  std::vector<EquipmentRow> added{{{}, chosen.szuloszov, chosen.nev, chosen.szabvany, false}};
  // The group key is the first character of the key plus a dot, so "6.03" gives "6.". An empty key
  // gives "." and an empty name, so no heading is added.
  const QString digit = chosen.szuloszov.trimmed().left(1);
  const QString groupKey = digit + QLatin1Char('.');
  bool hasGroup = false;
  for (const EquipmentRow& row : listed) hasGroup = hasGroup || row.szuloszov.trimmed() == groupKey;
  const QString name = digit.isEmpty() ? QString() : equipmentGroupName(digit.front());
  // The heading is placed after the item, with an empty standard and group set to true.
  if (!hasGroup && !name.isEmpty()) added.push_back({{}, groupKey, name, {}, true});
  return added;
}

std::vector<QVariant> equipmentRowsToRemove(const std::vector<EquipmentRow>& listed,
                                            const EquipmentRow& chosen) {
  // Heading rows are not removed directly, whether they are marked by the flag or by a
  // two-character key.
  if (isEquipmentGroupRow(chosen)) return {};
  std::vector<QVariant> removed{chosen.key};
  const QString digit = chosen.szuloszov.trimmed().left(1);
  std::vector<const EquipmentRow*> left;
  for (const EquipmentRow& row : listed)
    if (row.key != chosen.key && row.szuloszov.trimmed().left(1) == digit) left.push_back(&row);
  // The heading is removed as well only when it is the single row left in the group.
  if (left.size() == 1 && isEquipmentGroupRow(*left.front())) removed.push_back(left.front()->key);
  return removed;
}

// ---------------------------------------------------------------- copies

const std::vector<CopiedColumn>& chemicalTemplateColumns() {
  // Each entry copies the template column `from` into the survey column `to`, cut to `width`
  // characters, so h_mondat and p_mondat land in r_mondat and s_mondat.
  static const std::vector<CopiedColumn> columns{{"nev", "nev", 200},
                                                 {"veszely", "veszely", 100},
                                                 {"h_mondat", "r_mondat", 250},
                                                 {"p_mondat", "s_mondat", 250}};
  return columns;
}

QVariantHash chemicalFromTemplate(const QVariantHash& templateRow) {
  QVariantHash row;
  for (const CopiedColumn& c : chemicalTemplateColumns())
    row.insert(c.to, templateRow.value(c.from).toString().left(c.width));
  // cas and euszam are always empty, whatever the template holds.
  row.insert(QStringLiteral("cas"), QString());
  row.insert(QStringLiteral("euszam"), QString());
  return row;
}

QString copiedTechnology(const QString& technology) {
  // The name is cut so that name plus suffix fits in TechnologyWidth (200) with the suffix kept
  // whole. For example, with a 10-character suffix at most 190 characters of the name remain.
  // copySurvey applies the same cut in SQL.
  return technology.left(TechnologyWidth - duplicatedSuffix().size()) + duplicatedSuffix();
}

}  // namespace risk::health
