#pragma once

#include <QDate>
#include <QTextDocument>
#include <QVariantHash>
#include <memory>
#include <vector>

#include "kit/report/ReportModel.h"

// The printed documents of the psychosocial templates and examinations. No widgets and no
// database: the windows hand over the rows, every column by name (a missing column prints
// empty). The legal texts come from their files in the program folder.
namespace risk::psychosocial {

// "Felmérő adatlap": the blank survey form of a template, to be filled in by hand.
struct BlankFormPrint {
  QVariantHash surveyTemplate;       // kockazat_pszminta
  std::vector<QVariantHash> points;  // kockazat_pszmintapont, in point-number order
};
// The captions with room to write, the legal texts, and the template's points as a two-column
// table ("Veszély azonosítása", "Súlyosság") indented by depth, bold for a point with
// sub-points; the footer carries the harm legend, the credit line and the page number.
kit::report::Document blankSurveyForm(const BlankFormPrint& print);

// "Pszichoszociális kockázatok értékelése" of an examination.
struct ExaminationPrint {
  QVariantHash examination;          // kockazat_pszelemzes
  QVariantHash site;                 // telephely: nev, isz, telepules, cim
  std::vector<QVariantHash> points;  // kockazat_pszelemzespont, in point-number order
  // The general text (minta/psz.rtf); printed only when the examination does not leave it out
  // (printszoveg).
  std::shared_ptr<QTextDocument> generalText;
};
// The composite document: cover; unless left out the general text and the table of the levels;
// an empty page; the points with a finding and the group points; "Kockázatértékelés" with the
// five level sections, each only when it has findings; the closing page with the proposal, the
// place and date, "P. H." and the signatures.
kit::report::Document examinationDocument(const ExaminationPrint& print);

}  // namespace risk::psychosocial
