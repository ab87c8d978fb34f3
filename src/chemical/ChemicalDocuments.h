#pragma once

#include <QDate>
#include <QVariantHash>
#include <vector>

#include "ChemicalRules.h"
#include "kit/report/ReportModel.h"

namespace chemical {

// The printed documents of the chemical catalogue, templates and risk estimates. No widgets and
// no database: the windows hand over the rows, every column by name (a missing column prints
// empty).
using Row = QVariantHash;

// The data sheet of a catalogue substance (one A4 page): the name as title, the labelled lines
// (the R/S or H/P labels by printScheme of its dates and `today`), the activities in two
// columns, the components block, the protective equipment and the measures as formatted text.
kit::report::Document catalogueSheet(const Row& substance, const QDate& today);

// The data sheet of a chemical template (one A4 page): the labelled lines, the pictograms whose
// flags are set (image, code and printed name), the activity check boxes, the texts, the
// components block, the protective equipment and the measures blocks.
kit::report::Document templateSheet(const Row& templateRow);

// What the estimate document needs.
struct EstimatePrint {
  Row estimate;                       // vegyianyag_kockazat
  Row partner;                        // partner: nev, isz, telepules, cim, telefon, mobil
  Row site;                           // telephely: nev, isz, telepules, cim
  std::vector<Row> substances;        // vegyianyag_kockazat_pont, in nev order
  std::vector<Statement> statements;  // the CLP statements (H, EUH, P, combined P)
};

// "Veszélyes anyagok kockázatbecslése", a composite document of its seven parts: cover, the
// estimate page (requirement list, the reference to the Act on chemical safety, the pictogram
// chart, signatures), one sheet per substance, the summary header and table (exposed persons by
// exposedPersons(), running numbers from 1), the pictogram pages and the statement pages (each
// with its source and licence line).
kit::report::Document estimateDocument(const EstimatePrint& print);

// The statements of one group under its heading band (kept with the first of them), each with
// its code and text across `width` millimetres; nothing when the group is empty. The estimate
// document and the analysis's chemical document list the code lists with it.
void addStatementGroup(std::vector<kit::report::Band>& body, kit::report::Band heading,
                       const std::vector<const Statement*>& list, double width);

// The nine GHS pictograms in a row across `width` millimetres, each with its code and printed
// name below.
kit::report::Band pictogramChart(double width);

}  // namespace chemical
