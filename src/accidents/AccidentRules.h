#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <optional>
#include <vector>

// The rules of the accident register (table baleset2013) that need neither a window nor the
// database: the choices of its drop-downs, what an accident copies from the employer, the site
// and the injured employee, the computed columns (age, employment code, weekday), the cuts of the
// code pickers and the shape of their trees, the save check, and what the printed forms derive
// from a row (reference date and layout of the official report, coded boxes, summary marks).
namespace accidents {

// ---------------------------------------------------------------- drop-down choices

QStringList dataSupplyNatures();       // adatszjelleg: "1 - Új" ...
QStringList severities();              // serulessulya: "0 - 1-3 napos munkakiesés" ...
QStringList seriousSeverities();       // balesetmert: the items 3 to 8 of severities()
QStringList countyCodes();             // teruletikod: "01 - Budapest (főváros)" ... "21 - Külföld"
QStringList immediateCountyCodes();    // the first twenty, "08 - Győr-M-S"
QStringList counties();                // pmegye, bmegye: "Budapest Főváros ", "Baranya Megye" ...
QStringList governmentOffices();       // hat_megye
QStringList workPlaces();              // munkvhelye
QStringList incapacityChoices();       // munkakeptelenido
QStringList careGiven();               // intezkedes
QStringList continuedHow();            // mitfolyt
QStringList classifications();         // minositese
QStringList whenHappened();            // mikor
QStringList roadAccidentTypes();       // utimbtip
QStringList vehicles();                // uti_jarmu
QStringList claimDeclarations();       // nyilatkozat
QStringList physicianGravities();      // fogeg_orv_nyilat
QStringList representativeOpinions();  // i_mvkvelemenye
QStringList roadScenes();              // uti_balesethelyszine
QStringList protectionSuitability();   // e7_vedoburkolat ... e7_egyeb
QStringList personalFactors();         // e7_serult, e7_mas
QStringList decisionEvents();          // hat_esemeny
QStringList decisionAlcohol();         // hat_alkohol
QStringList decisionHealth();          // hat_egeszseg

// ---------------------------------------------------------------- copies of the master data

// One column of an accident and the column of the master row it is copied from.
struct ColumnCopy {
  QString target;
  QString source;
};
// [A]: the employer's columns from the partner row, the site's from the site row.
const std::vector<ColumnCopy>& partnerCopies();
const std::vector<ColumnCopy>& siteCopies();
// [B]: the injured's columns from the employee row (dnev from nev first; dfeor, dbeosztas and
// the typed columns are not copied).
const std::vector<ColumnCopy>& employeeCopies();

// The accident's [A] columns from the partner and site rows.
QVariantHash employerColumns(const QVariantHash& partner, const QVariantHash& site);
// The accident's [B] columns from the employee row; dates only when the employee has them, the
// name only with `withName` (the employee picker writes it itself).
QVariantHash employeeColumns(const QVariantHash& employee, bool withName);

// The defaults of a new accident beside the copies (classification, when, the employer's
// representative from the partner, recognised).
QVariantHash newAccidentDefaults(const QVariantHash& partner);

// ---------------------------------------------------------------- computed columns

// The age (deletkor): the completed years from the birth date to the accident date (today when
// the accident has no date yet), two digits, the hundreds dropped; empty without a birth date.
QString ageText(const QDate& birth, const QDate& accidentDate, const QDate& today);

// The employment code (dalkalmazotti) from the nature of employment, the relation and the
// working time (whole item texts). `code` unset leaves the column as it is; `message`, when not
// empty, is told to the user.
struct EmploymentCode {
  std::optional<QString> code;
  QString message;
};
EmploymentCode employmentCode(const QString& nature, const QString& relation, const QString& workingTime);

// The day of the week (idohet) of a date, Sunday "0" … Saturday "6"; empty without a date.
QString weekdayCode(const QDate& date);

// The mailing street of the notice: the street followed by the house number, building,
// staircase, floor and door, each after its mark ("hsz.:", "ép.:", "lh.:", "em.:", "aj.:").
QString mailingStreet(const QVariantHash& row);

// ---------------------------------------------------------------- saving

// The caption of the first required column that is empty (for "A(z) <caption> nem maradhat
// üresen!"), or empty when the row may be saved. The injured employee comes first, so that an
// accident whose employee was not chosen names that.
QString missingRequired(const QVariantHash& row);
// Whether the accident date lies after today (the save asks whether to keep it).
bool isFutureDate(const QDate& accidentDate, const QDate& today);

// ---------------------------------------------------------------- code pickers

// The eight pickers of the other information [E-1]: caption, code table, the columns written,
// the length of the code and the position where the text begins in the chosen line.
struct E1Picker {
  QString caption;
  QString table;
  QString codeColumn;
  QString textColumn;
  int codeLength;
  int textFrom;  // index (0-based) of the first character of the text
};
const std::vector<E1Picker>& e1Pickers();

struct CodeChoice {
  QString code;
  QString text;
};
// A chosen line cut into code and text as the picker says.
CodeChoice cutChoice(const QString& line, int codeLength, int textFrom);
// The geographic code (kistersegikod) from a chosen settlement line: its first five characters.
QString geographicCode(const QString& line);
// The job title (dbeosztas) from the chosen job: cut to 40 characters.
QString jobTitle(const QString& title);

// One node of a code tree: its text, whether it can be chosen, its parent (index, -1 for a
// top node).
struct CodeNode {
  QString text;
  bool selectable = false;
  int parent = -1;
};
// A row of an [E-1] code list in key order.
struct E1Row {
  QString code;
  QString text;
  int level = 1;
  bool copyable = false;
};
// The [E-1] tree: level 1 starts a top node, level 2 hangs under the last level-1 node, level 3
// under the last level-2 node (a row without such a node hangs under the nearest one above, or
// starts a top node); a node shows the code, a blank and the text; only copyable rows can be
// chosen.
std::vector<CodeNode> e1Tree(const std::vector<E1Row>& rows);
// A row of the injury-type and body-part lists in key order.
struct InjuryRow {
  QString code;
  QString name;
  QString group;  // szulo: "0" or "1" start a top node, "1" is a group that cannot be chosen
};
std::vector<CodeNode> injuryTree(const std::vector<InjuryRow>& rows);

// ---------------------------------------------------------------- printed forms

// The official report's reference date: by the nature of the data supply, the date of the new,
// modifying, deleting or incapacity-days report; today when that date (or the nature) is empty.
QDate referenceDate(const QVariantHash& row, const QDate& today);
// The layout of the official report by the reference date: Annex 3 before 2014, Annex 4/a from
// 2014 on.
enum class ReportLayout { Annex3, Annex4a };
ReportLayout reportLayout(const QDate& reference);
// Whether the geographic code is printed after the boxes "H" "U": for reference dates before
// 1 March 2018.
bool printsCountryPrefix(const QDate& reference);
// The sex code of the report: "1" for "F…", "2" for "N…", "9" for "I…", else empty.
QString sexCode(const QString& sex);
// The leading digit of a whole item text, or -1.
int leadingDigit(const QString& item);

// Which severity column of the annual summary is marked "X" for a severity item: 0 "1-3 napos",
// 1 "3 napon túl", 2 "Csonkulás", 3 "Halál"; -1 none.
int summaryColumn(const QString& severity);
// Whether the summary prints the incapacity figures (days and dates) of a severity: when its
// digit is above 0.
bool summaryShowsIncapacity(const QString& severity);

}  // namespace accidents
