#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <functional>
#include <memory>
#include <vector>

#include "core/AuditStamp.h"
#include "core/PointTree.h"
#include "kit/data/Connection.h"

namespace kit::data {
class Dataset;
}

namespace risk {

// The column widths of the risk template's name: a suffixed name is cut to it.
constexpr int TemplateNameWidth = 100;

// " - Duplikálva" of a duplicated template, " (Konvertálva!)" of a converted machine template.
QString duplicatedSuffix();
QString convertedSuffix();
// The name with the suffix, cut to the column's width (the suffix goes first when the name is
// long: the name is what is cut).
QString suffixedName(const QString& name, const QString& suffix);

// One point of a machine inspection template as the converter reads it: its place in the tree
// and its wording.
struct MachineTemplatePoint {
  core::TreePoint tree;
  QString szoveg;
};

// One point of the risk template made from a machine template.
struct ConvertedPoint {
  core::TreePoint tree;  // numbered afresh: 1, 2, ... under each parent, in the machine order
  QString szoveg;        // the heading: the machine point's wording
  QString javaslat;      // the wording of its direct check items, each line ended by CR LF
};

// The risk points of a machine template. Only the points with sub-points become risk points
// (a check item, a point without sub-points, is not a risk of its own); each hangs under the
// risk point made from its machine parent, and takes as its proposal the wording of its direct
// check items in their order. The tree's structure decides what is a check item, not the stored
// endpoint flags. Result in list order, with sound numbers, depths, sort keys and endpoint flags.
std::vector<ConvertedPoint> convertMachinePoints(const std::vector<MachineTemplatePoint>& points);

// Called with the number of points done and the total while a conversion runs.
using ConversionProgress = std::function<void(int done, int total)>;

// Makes a new risk template of the type "Gép" from the machine template, named after it with
// convertedSuffix(): the template and all its points in one transaction with a fixed number of
// statements, whatever the number of points (no audit stamps). Returns the new template's key.
// Throws kit::data::DbError (nothing written) when the machine template is gone.
QVariant convertMachineTemplate(kit::data::Connection& connection, const QVariant& machineTemplate,
                                const ConversionProgress& progress = {});

// A copy of the risk template named with duplicatedSuffix(), of the same type, with every point
// (tree columns, heading, remark, proposal, endpoint flag), in one transaction. Returns the new
// template's key; throws kit::data::DbError (nothing written) when the source is gone.
QVariant duplicateTemplate(kit::data::Connection& connection, const QVariant& source,
                           const core::AuditStamp& stamp);

// ---------------------------------------------------------------- the lists of the templates

// Every risk template by name, as its lists and pickers show them.
QStringList riskTemplateQuery();
// The same as the template editor's list, saved into kockazat_minta.
std::unique_ptr<kit::data::Dataset> riskTemplateList(kit::data::Connection& connection);
// The orders the template list offers by its column titles: the order clause of each.
enum class RiskTemplateOrder { Name, Type };
QString riskTemplateOrder(RiskTemplateOrder order);

// The points of a template (parameter :tkod) in the byte order of their sort key, with
// "vegpont": X for a point without sub-points.
std::unique_ptr<kit::data::Dataset> riskTemplatePointList(kit::data::Connection& connection);

// The points of a template in point-number order, for its survey sheet (one statement).
std::vector<QVariantHash> riskTemplatePoints(kit::data::Connection& connection, const QVariant& riskTemplate);

// Whether any risk template exists: a new analysis is made from one (one statement).
bool anyRiskTemplate(kit::data::Connection& connection);

// A saved point changes its template: the template's modification stamp (one statement).
void stampTemplateChanged(kit::data::Connection& connection, const QVariant& riskTemplate,
                          const core::AuditStamp& stamp);

// The risk types by name, saved into kockazat_tipus.
std::unique_ptr<kit::data::Dataset> riskTypeList(kit::data::Connection& connection);

// The machine inspection templates, the source of the converter and of the machine point picker,
// in one of the orders their lists offer.
enum class MachineTemplateOrder { Group, Name, Type };
QStringList machineTemplateQuery(MachineTemplateOrder order);
QString machineTemplateOrder(MachineTemplateOrder order);  // the order clause
// The converter's list of machine templates, by group at first.
std::unique_ptr<kit::data::Dataset> machineTemplateList(kit::data::Connection& connection);

}  // namespace risk
