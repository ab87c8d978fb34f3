#pragma once

#include <QDate>
#include <QImage>
#include <QVariantHash>
#include <utility>
#include <vector>

#include "chemical/ChemicalRules.h"
#include "kit/report/ReportModel.h"

// The printed documents of a risk analysis. No widgets and no database: the window hands over
// the rows, every column by name (a missing column prints empty).
namespace risk {

using Row = QVariantHash;

struct AnalysisPrint {
  Row analysis;                                 // kockazat_elemzes
  QString partnerName;                          // the current partner's name
  QString doctorName;                           // the site's occupational doctor (telephely.orvos_nev)
  std::vector<Row> points;                      // kockazat_elemzespont, every point, in sorszamszov order
  std::vector<Row> substances;                  // kockazat_elemzesvegyi, in nev order
  std::vector<std::pair<int, QString>> types;   // kockazat_tipus: key and name, in key order
  std::vector<chemical::Statement> statements;  // the code list of the document's year
  bool military = false;                        // the settings switch MH
  bool doctor = false;                          // the settings switch Orvos
  bool leaveOutSignature = false;               // the user's o_alairas
  QImage stamp;                                 // the user's signature picture, when printed
  QDate today;
};

// The type code of the analysis's type in the summary (its kockazat_tipus key; 0 when no type
// has the analysis's minta_tipus as name).
int typeCodeOf(const AnalysisPrint& print);

// F5: cover, empty page without MH, the printable points, empty page, summary, signature page,
// and with substances an empty page and the chemical part.
kit::report::Document analysisDocument(const AnalysisPrint& print);
// F6: the job data sheet (type "Munkakör").
kit::report::Document jobDataSheet(const AnalysisPrint& print);
// F7: the chemical document (R/S or H/P by laterLabelling of the analysis date and today).
kit::report::Document chemicalDocument(const AnalysisPrint& print);
// F8: the simplified document.
kit::report::Document simplifiedDocument(const AnalysisPrint& print);

}  // namespace risk
