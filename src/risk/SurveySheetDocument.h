#pragma once

#include <QImage>
#include <QVariantHash>
#include <vector>

#include "kit/report/ReportModel.h"
#include "session/ReportHeaders.h"

// The survey sheet of a risk template: a blank form taken to the workplace and filled in by
// hand before the analysis is entered. No widgets and no database.
namespace risk {

struct SurveySheetPrint {
  QVariantHash riskTemplate;         // kockazat_minta: nev
  std::vector<QVariantHash> points;  // kockazat_mintapont in point-number order
  session::OwnerData owner;
  bool taxNumberSwitch = false;  // Adoszam: the tax number is left out when on
  bool proposals = false;        // Felmerolap: the points' proposals printed under them
  QImage certification;          // the owner's certification picture (Logo), or null
};

// "Kockázatelemzési felmérőlap": the front page with the places to write in and the owner line,
// then "Kockázatelemzési pontok", one line per point indented by depth to one right edge, bold
// for a group point, with a box to write the verdict in for an endpoint.
kit::report::Document surveySheet(const SurveySheetPrint& print);

// The footer line of the points: "Értékelés: 0 - Nem vonatkozik, 1 - Megfelelt, 2 - Nem felelt meg".
QString surveySheetLegend();

}  // namespace risk
