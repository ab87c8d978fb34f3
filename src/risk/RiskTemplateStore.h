#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "core/PointTree.h"
#include "kit/data/Connection.h"
#include "masterdata/EmployeeRules.h"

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
                           const masterdata::AuditStamp& stamp);

}  // namespace risk
