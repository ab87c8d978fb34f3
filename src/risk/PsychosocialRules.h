#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <optional>

// The rules of the psychosocial examinations: the harm categories a finding is graded by, the
// risk level each gives, the five levels with their definitions and the titles of their
// sections in the printed examination, which points the document prints and where, and the
// legal texts it cites. No widgets and no database.
namespace risk::psychosocial {

// The width of an examination's name: a template's name (100) or a copied name is cut to it.
constexpr int ExaminationNameWidth = 80;
// The width of a template's name.
constexpr int TemplateNameWidth = 100;

// The ten harm categories in the order the drop-down offers them ("nincs ártalom" …
// "maradandó hatás"), two for each level.
const QStringList& harmCategories();

// The five risk levels from the lowest: "Kis (triviális)", "Elviselhető", "Mérsékelt",
// "Lényeges", "Elfogadhatatlan".
const QStringList& riskLevels();

// The level a harm category gives; empty for a text that is no category (nothing chosen).
QString levelOfHarm(const QString& harm);

// The index of a level in riskLevels(); nothing for a text that is no level.
std::optional<int> levelIndex(const QString& level);

// What a level means: the definition printed in the level table and under its section.
QString levelDefinition(int level);
// "Triviális kockázati szintbe sorolandók az alábbi megállapítások a vizsgálatunk szerint:" …
QString sectionTitle(int level);
// The two harm categories of a level with their first letters in capitals, as the level table
// prints them ("Nincs ártalom", "Nem befolyásoló tényező").
QStringList harmsOfLevel(int level);

// The legend of the blank survey form's footer: "(1) Nincs ártalom" … "(10) Maradandó hatás",
// then "(-) Nem értelmezhető".
QStringList harmLegend();

// Whether the examination document prints a point in its points part: a finding
// (`megallapitas` ticked) or a group point (`engedely` "0"). An endpoint without a finding
// is printed nowhere.
bool isPrintedPoint(const QVariantHash& point);

// The level section a point is listed in: a finding whose `kockazat` is one of the levels.
// A ticked point whose harm was never chosen is in none.
std::optional<int> sectionOf(const QVariantHash& point);

// A point's line in the blank form and the points part: its number (trimmed), two blanks and
// its text ("1.2.  Munkaterhelés").
QString pointLine(const QVariantHash& point);

// The legal texts the cover and the blank form print, kept as editable windows-1250 files of
// the program folder so that an office puts in the official wording once; delivered holding
// the reference by section number, which is also printed when a file is missing or empty.
enum class LegalText {
  ProfessionalActivity,  // the Act on labour safety, § 54 (2): risk assessment is professional work
  PsychosocialRisk,      // the same Act, § 87 point 1/H: what a psychosocial risk is
};
QString legalTextFile(LegalText text);  // "minta/munkavedelmi_tv_54_2.txt" …
QString legalTextFallback(LegalText text);
QString legalText(LegalText text);

// The general text of the examination document, relative to the program folder.
QString generalTextFile();  // "minta/psz.rtf"

}  // namespace risk::psychosocial
