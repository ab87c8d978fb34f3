#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <memory>
#include <vector>

#include "AnalysisStore.h"
#include "HealthSurveyRules.h"
#include "core/AuditStamp.h"
#include "kit/data/Connection.h"

namespace kit::data {
class Dataset;
}

// The database steps of the occupational-health surveys of a site and of their three lists
// (chemicals, psychosocial factors, protective equipment).
namespace risk::health {

// The surveys of a site (parameters :pkod and :tkod) by technology, saved into kockazat_felmero.
std::unique_ptr<kit::data::Dataset> surveyList(kit::data::Connection& connection);
// Every survey of every site by technology: the picker of the survey to copy.
QStringList everySurveyQuery();
bool anySurvey(kit::data::Connection& connection);  // of any site (one statement)

// The three lists of a survey (parameter :tkod): the chemicals by name, the psychosocial
// factors and the protective equipment by their sort keys.
std::unique_ptr<kit::data::Dataset> chemicalList(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> psychosocialList(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> equipmentList(kit::data::Connection& connection);
// The code lists the factors and the equipment are chosen from, by their sort keys.
std::unique_ptr<kit::data::Dataset> psychosocialCodeList(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> equipmentCodeList(kit::data::Connection& connection);

// The rows of the lists as the grouped-list rules read them.
std::vector<FactorRow> factorRows(const kit::data::Dataset& list);
FactorRow currentFactor(const kit::data::Dataset& list);
std::vector<EquipmentRow> equipmentRows(const kit::data::Dataset& list);
EquipmentRow currentEquipment(const kit::data::Dataset& list);

// Writes what the grouped-list rules decided, in one transaction: the rows added to the
// survey's list (one statement) or the keys deleted (one statement).
void addFactors(kit::data::Connection& connection, const QVariant& survey, const std::vector<FactorRow>& rows,
                const core::AuditStamp& stamp);
void addEquipment(kit::data::Connection& connection, const QVariant& survey,
                  const std::vector<EquipmentRow>& rows, const core::AuditStamp& stamp);
enum class SurveyList { Chemicals, Psychosocial, Equipment };
void deleteListRows(kit::data::Connection& connection, SurveyList list, const std::vector<QVariant>& keys);
// "Minden ártalom törlése": the whole list of the survey (one statement).
void deleteWholeList(kit::data::Connection& connection, SurveyList list, const QVariant& survey);

// The machines of the site in the register (nev, gyartasiszam) by name (one statement).
std::vector<QVariantHash> siteMachines(kit::data::Connection& connection, const AnalysisSite& site);
// The partner's name, shown above the survey's fields (one statement).
QString partnerName(kit::data::Connection& connection, const QVariant& partner);

// A copy of any survey (of any site) as a new survey of this site: every column but key,
// partner and site as it is (empty ones too), `technologia` with " - Duplikálva" (cut so that
// the suffix fits), its three lists; one transaction with a fixed number of statements.
// Returns the new key; throws kit::data::DbError (nothing written) when the source is gone.
QVariant copySurvey(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& source,
                    const core::AuditStamp& stamp);
// Deletes the survey of this site with its three lists, all or nothing.
void deleteSurvey(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& survey);

// What the printed survey reads besides its own row, with four statements: the site (nev, isz,
// telepules, cim) and the three lists in their orders.
struct SurveyPrintRows {
  QVariantHash site;
  std::vector<QVariantHash> chemicals, psychosocial, equipment;
};
SurveyPrintRows readSurveyPrintRows(kit::data::Connection& connection, const QVariant& site,
                                    const QVariant& survey);

}  // namespace risk::health
