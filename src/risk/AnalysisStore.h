#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <memory>
#include <utility>
#include <vector>

#include "core/AuditStamp.h"
#include "kit/data/Connection.h"

namespace kit::data {
class Dataset;
}

// The database steps of the risk analyses of a partner's site. Each is one transaction with a
// fixed number of statements, whatever the number of points.
namespace risk {

struct AnalysisSite {
  QVariant partner;
  QVariant site;
};

// What a new or copied analysis takes from the analyses made before in this program run.
struct AnalysisDefaults {
  QString adatszolg, vegezte, beosztas, vizsghelye, kelthely;
  QDate datum;  // today when invalid
};

// A new analysis of the site from the risk template: the template's key, name, type and name as
// the analysis name, the defaults, every flag false; every point of the template copied with one
// statement; the site's analyses renumbered. Returns the new key; throws kit::data::DbError
// (nothing written) when the template is gone.
QVariant createAnalysis(kit::data::Connection& connection, const AnalysisSite& site,
                        const QVariant& templateKey, const AnalysisDefaults& defaults, const QDate& today,
                        const core::AuditStamp& stamp);

// The site's analyses numbered 1, 2, 3 ... in key order (one statement).
void renumberAnalyses(kit::data::Connection& connection, const AnalysisSite& site);

// A copy of any analysis (of any site) as a new analysis of this site: its non-empty columns
// except key, partner and site, the defaults over them, the name with " - Duplikálva" (cut to the
// column); its points without felelos and datum_hatarido; its substances; then renumbered.
// Returns the new key; throws kit::data::DbError when the source is gone.
QVariant copyAnalysis(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& source,
                      const AnalysisDefaults& defaults, const QDate& today, const core::AuditStamp& stamp);

// "Felvétel mintának": a risk template named after the analysis with " (Import)" (cut to the
// column), of the analysis's type, with every point of the analysis. Returns the template's key;
// throws kit::data::DbError (nothing written) on failure.
QVariant recordAsTemplate(kit::data::Connection& connection, const QVariant& analysis,
                          const core::AuditStamp& stamp);
QString recordAsTemplateFailedMessage();  // "Nem sikerült a jegyzőkönyvet felvenni a minták közé!"

// Deletes the analysis of this site with its points and substances and renumbers the rest,
// all or nothing.
void deleteAnalysis(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& analysis);

// The bulk commands on every point of an analysis (one statement each).
enum class BulkCommand { AllPrintable, NonePrintable, LowRisk, ClearRisk };
void applyBulk(kit::data::Connection& connection, const QVariant& analysis, BulkCommand command,
               const core::AuditStamp& stamp);

// "Aktuális dátum megadása": today as the date of every analysis of the site (one statement).
void dateAnalysesToday(kit::data::Connection& connection, const AnalysisSite& site, const QDate& today,
                       const core::AuditStamp& stamp);

// ---------------------------------------------------------------- the lists of the analysis window

// The analyses of a site (parameters :pkod and :tkod), by name, saved into kockazat_elemzes.
std::unique_ptr<kit::data::Dataset> analysisList(kit::data::Connection& connection);
// The orders the analysis list offers by its column titles: the order clause of each.
enum class AnalysisOrder { Name, Number };
QString analysisOrder(AnalysisOrder order);

// The points of an analysis (parameter :tkod) in the byte order of their sort key.
std::unique_ptr<kit::data::Dataset> analysisPointList(kit::data::Connection& connection);

// The hazardous substances of an analysis (parameter :tkod), by name.
std::unique_ptr<kit::data::Dataset> analysisSubstanceList(kit::data::Connection& connection);

// Every analysis of every site by name: the pickers of the analysis to copy and of the point
// whose texts are copied.
QStringList everyAnalysisQuery();
// Every substance of every analysis by name: the picker of "Vegyianyag másolása".
QStringList everyAnalysisSubstanceQuery();

// The partner's contacts responsible for carrying out measures, by name (the parameter :pkod
// set to the partner), for the picker of a point's responsible person.
std::unique_ptr<kit::data::Dataset> responsibleContactList(kit::data::Connection& connection,
                                                           const QVariant& partner);

// Whether any analysis exists at all, of any site: copying one needs one (one statement).
bool anyAnalysis(kit::data::Connection& connection);

// "Vegyianyag másolása": a copy of any analysis's substance into this analysis, everything but
// its quantity, its exposed persons and its estimate (one statement). Returns the new key.
QVariant copyAnalysisSubstance(kit::data::Connection& connection, const QVariant& analysis,
                               const QVariant& substance, const core::AuditStamp& stamp);

// What the printed analysis reads besides its own row, with four statements: the partner's
// name and the site's occupational doctor, the points in the order of their sort key, the
// substances by name, and the risk types (key and name) in key order.
struct AnalysisPrintRows {
  QString partnerName;
  QString doctorName;
  std::vector<QVariantHash> points;
  std::vector<QVariantHash> substances;
  std::vector<std::pair<int, QString>> types;
};
AnalysisPrintRows readAnalysisPrintRows(kit::data::Connection& connection, const QVariant& site,
                                        const QVariant& analysis);

}  // namespace risk
