#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "kit/data/Connection.h"
#include "masterdata/EmployeeRules.h"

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
QVariant createAnalysis(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& templateKey,
                        const AnalysisDefaults& defaults, const QDate& today, const masterdata::AuditStamp& stamp);

// The site's analyses numbered 1, 2, 3 ... in key order (one statement).
void renumberAnalyses(kit::data::Connection& connection, const AnalysisSite& site);

// A copy of any analysis (of any site) as a new analysis of this site: its non-empty columns
// except key, partner and site, the defaults over them, the name with " - Duplikálva" (cut to the
// column); its points without felelos and datum_hatarido; its substances; then renumbered.
// Returns the new key; throws kit::data::DbError when the source is gone.
QVariant copyAnalysis(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& source,
                      const AnalysisDefaults& defaults, const QDate& today, const masterdata::AuditStamp& stamp);

// "Felvétel mintának": a risk template named after the analysis with " (Import)" (cut to the
// column), of the analysis's type, with every point of the analysis. Returns the template's key;
// throws kit::data::DbError (nothing written) on failure.
QVariant recordAsTemplate(kit::data::Connection& connection, const QVariant& analysis,
                          const masterdata::AuditStamp& stamp);
QString recordAsTemplateFailedMessage();  // "Nem sikerült a jegyzőkönyvet felvenni a minták közé!"

// Deletes the analysis of this site with its points and substances and renumbers the rest,
// all or nothing.
void deleteAnalysis(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& analysis);

// The bulk commands on every point of an analysis (one statement each).
enum class BulkCommand { AllPrintable, NonePrintable, LowRisk, ClearRisk };
void applyBulk(kit::data::Connection& connection, const QVariant& analysis, BulkCommand command,
               const masterdata::AuditStamp& stamp);

// "Aktuális dátum megadása": today as the date of every analysis of the site (one statement).
void dateAnalysesToday(kit::data::Connection& connection, const AnalysisSite& site, const QDate& today,
                       const masterdata::AuditStamp& stamp);

}  // namespace risk
