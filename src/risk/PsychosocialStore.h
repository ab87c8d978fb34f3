#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <memory>
#include <vector>

#include "AnalysisStore.h"
#include "core/AuditStamp.h"
#include "kit/data/Connection.h"

namespace kit::data {
class Dataset;
}

// The database steps of the psychosocial templates and examinations. Each step that writes
// several rows is one transaction with a fixed number of statements, whatever the number of
// points.
namespace risk::psychosocial {

// ---------------------------------------------------------------- templates

// The templates by name, saved into kockazat_pszminta.
QStringList templateQuery();
std::unique_ptr<kit::data::Dataset> templateList(kit::data::Connection& connection);
// The points of a template (parameter :tkod) in point-number order, with "vegpont": X for an
// endpoint.
std::unique_ptr<kit::data::Dataset> templatePointList(kit::data::Connection& connection);
// Whether any template exists: a new examination is made from one (one statement).
bool anyTemplate(kit::data::Connection& connection);
// A copy of the template named with " - Duplikálva" (the name cut so that the suffix fits),
// with every point. Returns the new key; throws kit::data::DbError (nothing written) when the
// source is gone.
QVariant duplicateTemplate(kit::data::Connection& connection, const QVariant& source,
                           const core::AuditStamp& stamp);
// The template's points in point-number order, for the blank survey form (one statement).
std::vector<QVariantHash> readTemplatePoints(kit::data::Connection& connection, const QVariant& templateKey);

// ---------------------------------------------------------------- examinations

// The examinations of a site (parameters :pkod and :tkod), by name, saved into kockazat_pszelemzes.
std::unique_ptr<kit::data::Dataset> examinationList(kit::data::Connection& connection);
enum class ExaminationOrder { Name, Number };
QString examinationOrder(ExaminationOrder order);  // the order clause
// The points of an examination (parameter :tkod) in point-number order.
std::unique_ptr<kit::data::Dataset> examinationPointList(kit::data::Connection& connection);
// Every examination of every site by name: the picker of the examination to copy.
QStringList everyExaminationQuery();
// Whether any examination exists at all, of any site (one statement).
bool anyExamination(kit::data::Connection& connection);

// A new examination of the site from the template: the template's name (cut to the column)
// as its name, every flag false, every point of the template copied; then the site's
// examinations renumbered. Returns the new key; throws kit::data::DbError (nothing written)
// when the template is gone.
QVariant createExamination(kit::data::Connection& connection, const AnalysisSite& site,
                           const QVariant& templateKey, const core::AuditStamp& stamp);

// A copy of any examination (of any site) as a new examination of this site: every column but
// key, partner and site as it is (empty ones too), the name with " - Duplikálva" (cut so that
// the suffix fits), every point with its finding, harm and level; then renumbered. Returns the
// new key; throws kit::data::DbError (nothing written) when the source is gone.
QVariant copyExamination(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& source,
                         const core::AuditStamp& stamp);

// Deletes the examination of this site with its points and renumbers the rest, all or nothing.
void deleteExamination(kit::data::Connection& connection, const AnalysisSite& site,
                       const QVariant& examination);

// The site's examinations numbered 1, 2, 3 ... in key order (one statement).
void renumberExaminations(kit::data::Connection& connection, const AnalysisSite& site);

// "Minden vizsgálati kérdés kijelölve" / "Egy vizsgálati kérdés sincs kijelölve": the finding
// of every point of the examination, group points too (one statement).
void markEveryPoint(kit::data::Connection& connection, const QVariant& examination, bool finding,
                    const core::AuditStamp& stamp);

// What the printed examination reads besides its own row, with two statements: the site
// (nev, isz, telepules, cim) and the points in point-number order.
struct ExaminationPrintRows {
  QVariantHash site;
  std::vector<QVariantHash> points;
};
ExaminationPrintRows readExaminationPrintRows(kit::data::Connection& connection, const QVariant& site,
                                              const QVariant& examination);

}  // namespace risk::psychosocial
