#pragma once

#include <QDate>
#include <QVariantHash>
#include <vector>

#include "kit/report/ReportModel.h"
#include "session/DocumentContext.h"

// The printed forms of the accident register, each built from one accident row (as the window
// holds it) and the document context; the annual summary from the rows of a year.
namespace accidents {

enum class AccidentDocument {
  Registration,      // "Helyszíni baleset vizsgálati jegyzőkönyv" and the detailed description
  Statements,        // the hearing record with every statement
  StatementInjured,  // the hearing record of one person
  StatementWitness1,
  StatementWitness2,
  StatementWitness3,
  ImmediateNotice,       // "AZONNALI BEJELENTÉSRE KÖTELEZETT BALESETEK BEJELENTŐLAPJA"
  OfficialReport,        // "MUNKABALESETI JEGYZŐKÖNYV", its (E) page and "A baleset további adatai"
  Declaration,           // "Nyilatkozat"
  ClaimNotice,           // "Felhívás kárigény bejelentésére" and "Kárigény bejelentése"
  EmployerDecision,      // "Munkáltatói határozat munkabaleset ügyében"
  InsuranceDecision,     // the employer's decision with the health-insurance decision pages
  PhysicianDeclaration,  // "Foglalkozás-egészségügyi orvosi nyilatkozat"
  Notice,                // "Bejelentőlap"
  Peo24,                 // the notice of an accident without incapacity
  RoadAccident,          // "ÜZEMI BALESETI JEGYZŐKÖNYV"
  Summary                // the annual summary (summaryDocument)
};

// What a form is printed from.
struct AccidentPrint {
  QVariantHash row;                  // the accident's columns by name
  session::DocumentContext context;  // owner, partner, site, who prints
  QDate today;
  bool codes = true;  // the [E-1] codes of the official report are printed (the user's o_ommfkod)
};

// One of the forms of an accident (not the summary).
kit::report::Document accidentDocument(AccidentDocument document, const AccidentPrint& print);

// The accidents of the annual summary (rows of readSummaryRows), with "#" their running number
// from 1. The document reads them while it is prepared: they must outlive it.
class SummaryRows : public kit::report::RowSource {
 public:
  explicit SummaryRows(std::vector<QVariantHash> rows) : rows_(std::move(rows)) {}
  int rowCount() const override { return int(rows_.size()); }
  void moveTo(int row) override { current_ = row; }
  QVariant value(const QString& field) const override;

 private:
  std::vector<QVariantHash> rows_;
  int current_ = -1;
};

// The annual summary: the title page "Munkabaleseti jegyzőkönyvek", then "Munkabaleseti
// jegyzőkönyvek összesítője" with one line per accident of the year.
kit::report::Document summaryDocument(SummaryRows& rows, int year, const session::DocumentContext& context);

}  // namespace accidents
