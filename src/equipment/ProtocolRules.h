#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace equipment {

// The rules of the inspection protocols (`gep_jegyzokonyv`, `gep_jegyzokonyvpont`) without
// widgets and without the database: the copy of a template's points into a new protocol, the
// evaluation of the points, the verdict, the parts and titles of the printed protocol, the
// remark files and the cutting of copied texts to their columns.

// The results of a protocol point (`ertekeles`).
inline QString passedResult() {
  return QStringLiteral("Megfelelt");
}
inline QString failedResult() {
  return QStringLiteral("Nem felelt meg");
}
inline QString dataMissingResult() {
  return QStringLiteral("Adathiány");
}

// ---------------------------------------------------------------------------------------------
// Template points into protocol points

// One point of an inspection template (`gep_mintapont`), as the copy reads it.
struct TemplatePoint {
  QString ertek;        // the point's own number ("2.3")
  QString szulo;        // number of the parent point; empty for a main point
  int sorszam = 0;      // position among its siblings
  QString sorszamszov;  // sort key of ertek (not trusted: the order is taken from ertek)
  QString engedely;     // endpoint flag as stored (not trusted: see protocolPointsFromTemplate)
  QString szoveg;       // wording
  QString jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont;
  QString vizsgalatm;  // way of checking
};

// One point of a protocol (`gep_jegyzokonyvpont`), the columns the rules read and write.
struct ProtocolPoint {
  QString focsop;    // a heading's own number; empty for an item
  QString ertek;     // number of the parent point
  QString kozosp;    // an item's parent number + ".#"; empty for a heading
  int sor = 0;       // position among its siblings
  QString cimkenev;  // wording
  QString sorszam;   // the point's number followed by ".", "2.3."
  QString jogszab, jogszabszam, jogszabszov, jogszabnev, jogszabpont;
  QString vizsgm;  // way of checking
  QString ertekeles = passedResult();
  bool nyomtathato = true;  // printed
  QString hiba;             // fault description of a failed item

  // Headings are not evaluated, bulk-updated or counted; only items are.
  bool isHeading() const { return !focsop.isEmpty(); }
  bool operator==(const ProtocolPoint&) const = default;
};

// The protocol points of a new protocol made from the template's points, in the order they are
// inserted (so that key order is the template's point order).
//
// The order is the byte order of the sort key of each point's number, so "1.2" comes before
// "1.10". A point is a heading when another point of the template names it as its parent: the
// stored endpoint flag is not trusted, since a template point saved without a value carries
// "0" even when it has no sub-points, and a heading is never evaluated. Numbers are copied
// without a trailing "." (a template made from a protocol may carry one), and `sorszam` gets
// exactly one. Every point starts "Megfelelt" and printable, with no fault description.
std::vector<ProtocolPoint> protocolPointsFromTemplate(const std::vector<TemplatePoint>& templatePoints);

// ---------------------------------------------------------------------------------------------
// Evaluation

// Sets the result of one item as the evaluation panel does: "Nem felelt meg" fills an empty
// fault description with the point's wording, to be edited into the description (a
// description already typed is kept); any other result empties it.
void setResult(ProtocolPoint& point, const QString& result);

// The bulk buttons of the evaluation page.
enum class BulkEvaluation {
  AllPassed,     // "Minden pont megfelelt": every item "Megfelelt"
  NonePassed,    // "Egy pont sem felelt meg": every item "Nem felelt meg"
  AllMarked,     // "Minden pont kijelölve": every point printable
  NoneMarked,    // "Egy pont sincs kijelölve": no point printable
  InverseMarks,  // "Inverz kijelölés": only what did not pass is printed
};
inline constexpr BulkEvaluation allBulkEvaluations[] = {BulkEvaluation::AllPassed, BulkEvaluation::NonePassed,
                                                        BulkEvaluation::AllMarked, BulkEvaluation::NoneMarked,
                                                        BulkEvaluation::InverseMarks};
QString bulkEvaluationCaption(BulkEvaluation button);

// Applies a bulk button to the points of a protocol (in key order). Results are set through
// setResult. "Inverz kijelölés" never changes a result: items that passed are no longer
// printed, items that failed or lack data are printed, and then every heading above an item is
// marked printable exactly when one of its direct sub-points is printable (deepest first, up to
// the main points). Returns the indices of the points that changed, ascending:
// only these need to be written.
std::vector<int> applyBulkEvaluation(std::vector<ProtocolPoint>& points, BulkEvaluation button);

// Marks the headings above a point whose parent number is `parentNumber`: the heading whose
// number is the parent number is printable when a point directly under it is printable, then
// the same for its own parent, up to the main points. A main point has no heading above it:
// the empty number never names a heading (items carry an empty `focsop`). Returns the indices
// of the headings whose mark changed.
std::vector<int> markHeadingsAbove(std::vector<ProtocolPoint>& points, const QString& parentNumber);

// ---------------------------------------------------------------------------------------------
// Verdict

// The verdict of the evaluation page of the printed protocol, from the printable items: a
// protocol fails when one of them is "Nem felelt meg"; "Adathiány" does not fail it.
struct ProtocolVerdict {
  bool passed = true;
  QStringList failedNumbers;  // trimmed `sorszam` of the failed printable items, in list order
  // The statement: on failure the opening line, then the failed numbers one per line, then the
  // closing lines; when passed, its lines alone (opening empty).
  QString opening;
  QStringList lines;
  QString ratingLabel;  // "A vizsgálati jegyzőkönyv összefoglaló minősítése:"
  QString rating;       // "MEGFELELT" or "NEM FELELT MEG"
};
ProtocolVerdict protocolVerdict(const std::vector<ProtocolPoint>& points);
// The number of printable items ("Vizsgálati pontok száma:").
int printableItemCount(const std::vector<ProtocolPoint>& points);

// ---------------------------------------------------------------------------------------------
// The printed protocol

enum class ProtocolSection {
  Cover,           // title page
  Contents,        // "T A R T A L O M J E G Y Z É K"
  BlankPage,       // an empty page between the contents and the equipment data
  EquipmentData,   // "I. A vizsgált berendezésre vonatkozó adatok"
  InspectionData,  // "II. Vizsgálatra vonatkozó adatok" and "III. Vizsgálat leírása"
  Regulations,     // "IV. A vizsgálat alapját képező előírások, szabványok jegyzéke"
  Results,         // "V. Vizsgálat eredményeinek pontokba szedett rögzítése"
  Evaluation,      // "VI. Értékelés"
};
// The parts of the printed protocol of this inspection type, in print order: a checking
// inspection has the cover, the results and the evaluation; every other type all of them.
std::vector<ProtocolSection> protocolSections(const QString& tipus);
// The title printed at the top of a section; empty for the cover and the blank page.
QString sectionTitle(ProtocolSection section);
// The second title of the inspection data section, above the description of the inspection.
inline QString descriptionSectionTitle() {
  return QStringLiteral("III. Vizsgálat leírása");
}

// The title of the cover: two large lines and the labels of the type and kind boxes.
struct CoverTitle {
  QString line1, line2;
  QString typeLabel, kindLabel;
  bool operator==(const CoverTitle&) const = default;
};
CoverTitle coverTitle(const QString& tipus, const QString& gepfocsop);

// The contents: its title, the fixed lines before the headings, one line per printable heading
// (its number, ". ", its wording; depth 1 for a main point) and the last line.
struct ContentsLine {
  QString text;
  int depth = 1;
  bool operator==(const ContentsLine&) const = default;
};
QString contentsTitle();
QStringList contentsFixedLines();
QString contentsLastLine();
std::vector<ContentsLine> contentsHeadingLines(const std::vector<ProtocolPoint>& points);

// The rich-text description of the inspection, a file of the "minta" folder of the program.
QString descriptionFile(const QString& gepfocsop, const QString& tipus);

// ---------------------------------------------------------------------------------------------
// Remark files

// The three buttons that fill the remarks of the evaluation from a text file.
enum class RemarkButton { Commissioning, Periodic, Checking };
struct RemarkFile {
  QString caption;         // the button's caption
  QString folder;          // folder under the program folder
  QString fileName;        // file in the folder
  QString missingMessage;  // shown when the file is missing; the remarks stay as they were
};
// The file of a button. The checking remarks changed with the regulation in force from
// 1 May 2016: `date` is the protocol's date of issue, and a protocol without one gets the
// current text (an invalid date counts as after the change).
RemarkFile remarkFile(RemarkButton button, const QDate& date);

// ---------------------------------------------------------------------------------------------
// Copied texts

// The text cut to a column of `width` characters; characters, not UTF-16 units, are counted,
// as the database counts them, and a character outside the basic plane is never split.
QString fitColumn(const QString& text, int width);
// The machine's name (`gep_munkaeszkoz.nev`, 80) as the protocol keeps it (`gepnev`, 60).
QString protocolMachineName(const QString& machineName);
// A signatory's name (100) and certificate as `vizsgvegezte` (50) and `beosztas` (40).
struct Signatory {
  QString vizsgvegezte, beosztas;
  bool operator==(const Signatory&) const = default;
};
Signatory protocolSignatory(const QString& name, const QString& certificate);
// The name of a duplicated protocol: the source's name + " - Duplikálva", the source name cut
// so that the whole fits `nev` (60) and the mark stays readable.
QString duplicatedProtocolName(const QString& sourceName);

}  // namespace equipment
