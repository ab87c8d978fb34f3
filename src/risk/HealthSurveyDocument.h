#pragma once

#include <QVariantHash>
#include <vector>

#include "kit/report/ReportModel.h"

// The printed occupational-health survey. No widgets and no database: the window hands over
// the rows, every column by name (a missing column prints empty).
namespace risk::health {

struct SurveyPrint {
  QVariantHash survey;                                           // kockazat_felmero
  QVariantHash site;                                             // telephely: nev, isz, telepules, cim
  std::vector<QVariantHash> chemicals, psychosocial, equipment;  // the survey's three lists, in their orders
};

// "FOGLALKOZÁS-EGÉSZSÉGÜGYI FELMÉRÉS" in nine parts: the front page with the activity and the
// work environment; the psychosocial risk and the climate; the chemical exposure with its
// substances; the GHS pictograms with the storage and transport (both only for a chemical
// exposure); the chemical risk factors (only when one is ticked); the biological risk and the
// dust; noise and vibration; radiation and the protective equipment; "ÉRTÉKELŐ LAP" with the
// evaluation sheet.
kit::report::Document surveyDocument(const SurveyPrint& print);

}  // namespace risk::health
