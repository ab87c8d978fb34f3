#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <vector>

namespace kit::data {
class Connection;
}

// The rules of the chemical catalogue, the chemical templates and the chemical risk estimates:
// code lists and texts as data, and the few computations. No widgets and no SQL except where a
// function takes a connection.
namespace chemical {

// ---------------------------------------------------------------- R/S or H/P

// The catalogue keeps both labelling schemes in r_mondat and s_mondat: rows made or changed
// after 2016 hold H and P statements, earlier ones R and S phrases.
enum class PhraseScheme { RS, HP };

// In the editor and the list: the later scheme when c_date or m_date is in a year after 2016
// (an empty date counts as early).
PhraseScheme editorScheme(const QDate& created, const QDate& modified);
// On the printed sheet: the reference date is m_date, else c_date, else today.
PhraseScheme printScheme(const QDate& created, const QDate& modified, const QDate& today);
// "R mondat:" / "S mondat:" or "H mondat:" / "P mondat:" (second = the s_mondat field).
QString editorCaption(PhraseScheme scheme, bool second);
// "R mondat száma:" / "S mondat száma:" or "H mondat száma:" / "P mondat száma:".
QString printLabel(PhraseScheme scheme, bool second);
// A catalogue row of the later scheme is tinted in the list: RGB(159, 253, 208).
bool tintedInList(const QDate& created, const QDate& modified);

// ---------------------------------------------------------------- hazard marks

// An entry of the hazard-mark panels: the text appended to the row, and the name shown beside it
// (empty for the nature and class entries, which show their text).
struct MarkEntry {
  QString text;
  QString name;
};
const std::vector<MarkEntry>& catalogueSymbols();  // "E" "Robbanásveszélyes", ... to veszely
const std::vector<MarkEntry>& catalogueNatures();  // "Nem veszélyes", ... to veszely_jelleg
const std::vector<MarkEntry>& templateSymbols();   // "GHS01" "Robbanásveszélyes", ... to veszely
const std::vector<MarkEntry>& templateClasses();   // "Nem veszélyes", "01 - ...", ... to veszely_jelleg

// The column's text with the entry appended: current + entry + ", " (an empty column becomes
// entry + ", "). The result is cut to `width` characters; `cut` tells whether it had to be.
QString appendedMark(const QString& current, const QString& entry, int width, bool* cut = nullptr);
// A mark column as printed: the marks without the separator the last one was appended with
// ("F, Xi, " prints "F, Xi"); the stored text stays as it is.
QString printedMarks(const QString& stored);
// A column's stored text as the data sheets print it: the mark columns appended from the panels
// (veszely, veszely_jelleg, and the analysis substances' jel) as printedMarks, the others as stored.
QString printedColumnText(const QString& column, const QString& stored);
// The message when an appended mark or a duplicated name did not fit its column.
QString cutToColumnMessage(const QString& caption, int width);

// ---------------------------------------------------------------- phrase menus of the templates

// The right-click menu of a free-text field of the templates: the field's column and its
// phrases in menu order (the menu ends with a separator and "Mindent töröl").
struct PhraseMenu {
  QString column;
  QStringList phrases;
  // What "Mindent töröl" empties besides the column (kockazat_szov, erintkezes_szov).
  QStringList alsoEmptied;
};
const std::vector<PhraseMenu>& templatePhraseMenus();
const PhraseMenu* phraseMenuOf(const QString& column);  // nullptr when the column has none
QString clearAllCaption();                              // "Mindent töröl"
// The text with the phrase as a new last line (an empty text becomes the phrase).
QString appendedLine(const QString& current, const QString& phrase);

// ---------------------------------------------------------------- statements and phrases

// One official statement or phrase (H, EUH, P or combined P; R or S), as the code lists hold it.
struct Statement {
  QString kod;     // "H225", "EUH066", "P301+P310", "R11", "S2"
  QString szoveg;  // the Hungarian text
  QString tipus;   // "H", "EUH", "P", "kombinalt"; "R", "S"
};
// The code lists, in code order: the CLP statements (fixdata_hp_mondat) or the R and S phrases
// (fixdata_rs_mondat). Throws kit::data::DbError.
std::vector<Statement> readStatements(kit::data::Connection& connection, PhraseScheme scheme);
// The sources and licences printed under the statements of each scheme.
QString statementSource(PhraseScheme scheme);

// ---------------------------------------------------------------- pictograms

struct Pictogram {
  QString code;         // "GHS01"
  QString flag;         // "cimkezes_1"
  QString caption;      // beside the check box: "Robbanásveszély"
  QString printedName;  // under the printed pictogram: "Robbanásve-szély"
};
const std::vector<Pictogram>& pictograms();  // GHS01 ... GHS09

// ---------------------------------------------------------------- choices and captions

QStringList catalogueStates();       // "folyadék", "szilárd", ..., "" (halmazallapot of the catalogue)
QStringList catalogueFireClasses();  // "\"A\" Fokozottan tűz- és robbanásveszélyes", ..., ""
QStringList catalogueActivities();   // "1. Szállítás", ... "7. Egyéb veszély"
QStringList templateStates();        // "Folyadék", "Légnemű", ...
QStringList templateFireClasses();   // "Robbanásveszélyes", "Tűzveszélyes", "Nem tűzveszélyes", ""
QStringList templateActivities();    // "Szállítás", ... "Egyéb veszély" (tevekenyseg_1 ... _7)
QStringList exposureTimes();         // the eighteen exposure-time texts
QStringList quantityUnits();         // "gramm", "kg", "tonna", "liter", "dl", "db"
QStringList riskLevels();            // the five level captions (level 2 over two lines, "\n")
QStringList consequences();          // "A. Elkerülhetetlen", ... "D. Szinte kizárt"

// ---------------------------------------------------------------- copies

// The columns a substance of an estimate copies from its template, nev ... erintkezes_fix in
// the table's order (sixty columns).
const QStringList& templateCopyColumns();
// The values of `columns` that are not empty (NULL and "" are empty; false is a value), for a
// copy that keeps what the target has where the source is empty.
QVariantHash nonEmptyValues(const QVariantHash& row, const QStringList& columns);
// " - Duplikálva" appended to a copied name, cut to `width`; `cut` tells whether it had to be.
QString duplicatedName(const QString& name, int width, bool* cut = nullptr);

// ---------------------------------------------------------------- the summary

// The exposed persons of a substance: both counts read as whole numbers, an empty or unreadable
// one counting 0 ("4" + "2" = 6).
int exposedPersons(const QString& direct, const QString& indirect);

}  // namespace chemical
