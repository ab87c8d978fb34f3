#pragma once

#include <QSet>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "AnalysisStore.h"
#include "EvaluationDocuments.h"
#include "EvaluationRules.h"
#include "core/AuditStamp.h"
#include "kit/data/Connection.h"

namespace kit::data {
class Dataset;
}

// The database steps of the risk evaluations of a site. Each evaluation keeps its own lists of
// the documents it includes (analyses, psychosocial examinations, occupational-health surveys):
// including or leaving out one writes one link row of that evaluation alone, so two
// workstations on two evaluations of a site never change each other's lists.
namespace risk::evaluation {

// The evaluations of a site (parameters :pkod and :tkod) by name, saved into kockazat_ertekeles.
std::unique_ptr<kit::data::Dataset> evaluationList(kit::data::Connection& connection);
// The jobs of an evaluation (parameter :tkod) by FEOR code, saved into kockazat_ertekelesosztaly.
std::unique_ptr<kit::data::Dataset> jobList(kit::data::Connection& connection);

// The documents of the site an evaluation may include: the analyses by number, the surveys by
// technology, the psychosocial examinations by name (parameters :pkod and :tkod; read only).
std::unique_ptr<kit::data::Dataset> siteAnalyses(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> siteSurveys(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> sitePsychosocialExaminations(kit::data::Connection& connection);

// The site's occupational doctor (telephely.orvos_nev), which a new evaluation takes.
QString siteDoctor(kit::data::Connection& connection, const QVariant& site);
// The partner's manager and the manager's position, shown and printed as the company's head.
QString partnerManager(kit::data::Connection& connection, const QVariant& partner);

// Every job of every evaluation by title: the picker of "Munkaköri adatok másolása".
QStringList everyJobQuery();
// A copy of a job (its title, FEOR code and proposal, and every exposure) under the evaluation,
// in one transaction with one statement. Returns the new job's key; throws kit::data::DbError
// (nothing written) when the job is gone.
QVariant copyJob(kit::data::Connection& connection, const QVariant& evaluation, const QVariant& source,
                 const core::AuditStamp& stamp);
// Deletes a job with its exposures (one statement).
void deleteJob(kit::data::Connection& connection, const QVariant& job);

// The exposures of a job (parameters :tkod, the evaluation, and :okod, the job) and the
// catalogue they are chosen from, by their sort keys.
std::unique_ptr<kit::data::Dataset> exposureList(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> exposureCatalogue(kit::data::Connection& connection);
// The rows of either list as the exposure rules read them.
std::vector<ExposureRow> exposureRows(const kit::data::Dataset& list);
ExposureRow currentExposure(const kit::data::Dataset& list);
// Adds rows to a job's exposures (one statement); deletes exposures by their keys (one statement).
void addExposures(kit::data::Connection& connection, const QVariant& evaluation, const QVariant& job,
                  const std::vector<ExposureRow>& rows, const core::AuditStamp& stamp);
void deleteExposures(kit::data::Connection& connection, const std::vector<QVariant>& keys);

// The kinds of documents an evaluation includes.
enum class Included { Analysis, Psychosocial, Survey };

// The keys of the documents of each kind the evaluation includes (one statement).
struct Inclusions {
  QSet<int> analyses, psychosocial, surveys;
  const QSet<int>& of(Included kind) const;
};
Inclusions readInclusions(kit::data::Connection& connection, const QVariant& evaluation);

// Includes the document when the evaluation does not include it yet, else leaves it out (one
// statement). Returns whether it is included afterwards.
bool toggleInclusion(kit::data::Connection& connection, const QVariant& evaluation, Included kind,
                     const QVariant& document, const core::AuditStamp& stamp);

// Deletes the evaluation of this site with its jobs, their exposures and its three lists, in one
// transaction with one statement.
void deleteEvaluation(kit::data::Connection& connection, const AnalysisSite& site,
                      const QVariant& evaluation);

// The analyses the evaluation includes, in key order, each with its type code (the key of the
// risk type named as its template's type; 0 without one), its number and every point: read with
// two statements whatever the number of analyses.
std::vector<IncludedAnalysis> readIncludedAnalyses(kit::data::Connection& connection,
                                                   const QVariant& evaluation);

// What the printed evaluation reads besides its own row, the context and the included analyses,
// with four statements: the jobs by FEOR code, their exposures, the names of the included
// documents (the analyses with their numbers, the examinations, the surveys' technologies), and
// the risk types in key order.
struct EvaluationPrintRows {
  std::vector<EvaluationJob> jobs;
  std::vector<std::pair<int, QString>> analysisNames;
  QStringList psychosocial, surveys;
  std::vector<std::pair<int, QString>> types;
};
EvaluationPrintRows readEvaluationPrintRows(kit::data::Connection& connection, const QVariant& evaluation);

}  // namespace risk::evaluation
