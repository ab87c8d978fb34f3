#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QVariantHash>
#include <utility>
#include <vector>

#include "EvaluationRules.h"
#include "kit/report/ReportModel.h"
#include "session/ReportHeaders.h"

// The printed documents of a risk evaluation: the evaluation itself and its action plan. No
// widgets and no database: the window hands over the rows, every column by name (a missing
// column prints empty); the summary and the action plan are built from the included analyses
// at each print.
namespace risk {

// A job of the evaluation (kockazat_ertekelesosztaly) with its exposures
// (kockazat_ertekelesexpozicio: sorszamszov, expozicio, szulo).
struct EvaluationJob {
  QVariantHash job;
  std::vector<QVariantHash> exposures;
};

struct EvaluationPrint {
  QVariantHash evaluation;  // kockazat_ertekeles
  QVariantHash partner;     // partner: nev, isz, telepules, cim, telefon, teaor, vezeto, vezetomegsz
  QVariantHash site;        // telephely: nev, isz, telepules, cim, telefon, teaor
  session::OwnerData owner;
  bool taxNumberSwitch = false;  // Adoszam: the owner's tax number is left out when on
  bool doctor = false;           // Orvos: the occupational doctor signs the evaluation
  bool logo = false;             // Logo: the owner's certification picture on the covers
  std::vector<EvaluationJob> jobs;
  // The included analyses with their points, in key order, and their numbers and names (sorszam,
  // nev) for the list of included documents.
  std::vector<IncludedAnalysis> analyses;
  std::vector<std::pair<int, QString>> analysisNames;
  QStringList psychosocial;                    // the included psychosocial examinations' names
  QStringList surveys;                         // the included occupational-health surveys' technologies
  std::vector<std::pair<int, QString>> types;  // kockazat_tipus: key and name, in key order
  QImage stamp;                                // the user's signature picture, when printed
  QDate today;
};

// F5: cover, identification with the jobs, an empty page, the included documents, the fixed
// explanatory pages, the summary by risk class, the clause and signatures.
kit::report::Document evaluationDocument(const EvaluationPrint& print);
// F6: cover, the fixed procedure pages with the empty forms F2 … F5, one part per shown risk
// class 5, 4, 3, 2 that has points, the signatures.
kit::report::Document actionPlanDocument(const EvaluationPrint& print);

// The files of the program folder holding the wording of the fixed pages (windows-1250 text,
// paragraphs separated by an empty line), and the wording printed when a file is missing.
enum class EvaluationText {
  BasicTerms,          // "Alapfogalmak"
  AcceptableRisk,      // "Elfogadható kockázat"
  CostOptimisation,    // "A biztonság költségeinek optimalizálása"
  Process,             // "Egy rendszer kockázatértékelésének folyamata"
  Methods,             // "Módszerek a veszélyek azonosítására és értékelésére"
  ActivityFrequency,   // "A tevékenység gyakorisága"
  PlanProcedure,       // "Intézkedési terv szabályozása"
  MeasureRegister,     // "Kockázatértékelési intézkedések jegyzéke"
  FollowUpRegister,    // "Intézkedések visszaellenőrzésének nyilvántartó jegyzéke"
  EffectiveRegister,   // "Hatásos intézkedések jegyzéke"
  IneffectiveRegister  // "Nem végrehajtott vagy nem hatásos intézkedések jegyzéke"
};
QString evaluationTextFile(EvaluationText text);
QString evaluationTextFallback(EvaluationText text);
QString evaluationText(EvaluationText text);

}  // namespace risk
