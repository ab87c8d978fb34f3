#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// The rules of the occupational-health survey of a technology: the evaluation sheet and its
// stored text, the head-count total, the yes/no and exposure answers as printed, the biological
// sentence and the radiation types, the grouped lists of psychosocial factors and protective
// equipment, the machine lines, and the chemical taken from a chemical template. No widgets
// and no database.
namespace risk::health {

// ---------------------------------------------------------------- the evaluation sheet

constexpr int GridRows = 9;     // exposure factors
constexpr int GridColumns = 6;  // health outcomes
constexpr int GridCells = GridRows * GridColumns;

const QStringList& exposureFactors();  // "Munkakörnyezet" … "Sugárzás"
const QStringList& healthOutcomes();   // "Figyelmeztető esemény (pl. fokozott expozíció)" …
const QStringList& likelihoods();      // "1 - Lehetetlen" … "4 - Elkerülhetetlen (időnként)"

// The likelihood digit (1 … 4) of each cell, row by row.
using EvaluationGrid = std::array<int, GridCells>;
// Every cell "1", the sheet of a new survey.
EvaluationGrid freshGrid();
int cellIndex(int row, int column);  // 0-based; row 6, column 2 is character 39 of the text
// The stored text, 54 digits row by row. A character that is no likelihood digit, or one
// missing from a short text, reads "1": a survey never shows another survey's ratings.
EvaluationGrid decodeGrid(const QString& tabla);
QString encodeGrid(const EvaluationGrid& grid);

// ---------------------------------------------------------------- printed answers

// The columns of the technology's head-counts (physical and intellectual jobs by women, men,
// young workers).
const QStringList& activityHeadCounts();
// The sum of the columns' counts; an empty or unreadable count is 0.
int headCountTotal(const QVariantHash& survey, const QStringList& columns);

// "Igen" / "Nem" of a yes/no column (empty is "Nem").
QString yesNo(const QVariant& flag);
// An exposure's answer: `yes` or `no` by its flag, "Hiányzó adat" when the flag is empty.
QString exposureAnswer(const QVariant& flag, const QString& yes, const QString& no);
QString missingData();  // "Hiányzó adat"

// The check boxes of a survey that are printed by their captions: the biological agents, the
// radiation types, the dust factors and the 29 chemical risk factors, each (column, caption)
// in the order they are shown and printed.
using Labelled = std::vector<std::pair<QString, QString>>;
const Labelled& biologicalAgents();     // bio_virus "Vírusok", bio_bakterium, bio_gomba, bio_parazita
const Labelled& radiationTypes();       // sug_ir "infravörös", sug_uv "ultraibolya (monitor)", …
const Labelled& dustFactors();          // por_azbeszt "Azbeszt", …
const Labelled& chemicalRiskFactors();  // veg_k_arzen "Arzén és vegyületei", … veg_k_noveny

// "A vizsgált területen van biológiai kockázat, mert előfordulnak vírusok, gombák.", the
// sentence for no exposure, or "Hiányzó adat" when the flag is empty.
QString biologicalSentence(const QVariantHash& survey);
// The ticked radiation types as printed, joined by ", " ("infravörös, röntgen"); "..." when none.
QString radiationTypeList(const QVariantHash& survey);

// "Géppark frissítése": one line per machine, `nev` + " Gysz: " + `gyartasiszam`; nothing
// when the site has no machines (the field keeps its text).
std::optional<QString> machineLines(const std::vector<QVariantHash>& machines);

// ---------------------------------------------------------------- the grouped lists

// A row of a survey's psychosocial list or of its code list.
struct FactorRow {
  QVariant key;
  QString szuloszov, nev, szulo;
};
// The rows a chosen code-list row adds to the survey's list: none for a group row (`szulo`
// "1") or a factor already listed (the same name, trimmed); else the row itself, and before it
// the group's row (the first code-list row of its two-character group) when the list lacks it
// and the row's `szulo` is not "2".
std::vector<FactorRow> psychosocialRowsToAdd(const std::vector<FactorRow>& listed, const FactorRow& chosen,
                                             const std::vector<FactorRow>& codeList);
// The keys "Ártalom törlése az adott munkakörből" deletes for the chosen listed row: none for a
// group row; else the row, and the group row when it is all that is left of the group.
std::vector<QVariant> psychosocialRowsToRemove(const std::vector<FactorRow>& listed, const FactorRow& chosen);

// A row of a survey's protective-equipment list or of its code list.
struct EquipmentRow {
  QVariant key;
  QString szuloszov, nev, szabvany;
  bool group = false;
};
// The group names by the first digit of `szuloszov`: "1" "Fejvédelem" … "8" "Leesés elleni
// eszközök"; empty for another character.
QString equipmentGroupName(QChar digit);
// The rows a chosen code-list item adds: none for a group row or an item already listed (the
// same name and `szuloszov`, trimmed); else the item and, when the list lacks it, its group's
// row ("6." "Kézvédelem").
std::vector<EquipmentRow> equipmentRowsToAdd(const std::vector<EquipmentRow>& listed,
                                             const EquipmentRow& chosen);
// The keys removing the chosen listed item deletes: none for a group row (a `szuloszov` of two
// characters); else the item, and the group's row when it is all that is left of the group.
std::vector<QVariant> equipmentRowsToRemove(const std::vector<EquipmentRow>& listed,
                                            const EquipmentRow& chosen);

// ---------------------------------------------------------------- copies

// A chemical taken from a chemical template: nev, veszely, the H statements as `r_mondat` and
// the P statements as `s_mondat`, each cut to its column; `cas` and `euszam` empty.
struct CopiedColumn {
  QString from, to;
  int width;  // of the survey's column
};
const std::vector<CopiedColumn>& chemicalTemplateColumns();
QVariantHash chemicalFromTemplate(const QVariantHash& templateRow);

// The width of `technologia`; a copied survey's name keeps its suffix whole.
constexpr int TechnologyWidth = 200;
QString copiedTechnology(const QString& technology);

}  // namespace risk::health
