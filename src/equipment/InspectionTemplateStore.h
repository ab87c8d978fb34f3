#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "core/AuditStamp.h"

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace equipment {

// The inspection templates (`gep_minta`), their numbered check points (`gep_mintapont`) and the
// groups the templates are sorted into (`gep_csoport`): the lists the template windows show and
// the statements they run.

// Every template by name: the lines of the template editor's list and of the point picker's.
QStringList inspectionTemplateLines();

// The template editor's list, saving into `gep_minta`.
std::unique_ptr<kit::data::Dataset> inspectionTemplateList(kit::data::Connection& connection);

// The orders of the template list a click on a column title chooses.
enum class InspectionTemplateOrder { ByName, ByGroup, ByType };
QString inspectionTemplateOrder(InspectionTemplateOrder order);

// The points of one template (parameter `tkod`) in the byte order of their sort key, whatever the
// database's collation, saving into `gep_mintapont`.
std::unique_ptr<kit::data::Dataset> inspectionTemplatePointList(kit::data::Connection& connection);

// The templates of the main group `mainGroup` by name, for the template dialog of a new protocol;
// not yet opened.
std::unique_ptr<kit::data::Dataset> inspectionTemplatesOfMainGroup(kit::data::Connection& connection,
                                                                   const QString& mainGroup);

// Writes the day of the change and the change stamp into the template `templateKey` with one
// statement, when one of its points is edited: only these columns change, so the template row may
// be shown or edited meanwhile.
void markInspectionTemplateChanged(kit::data::Connection& connection, const QVariant& templateKey,
                                   const core::AuditStamp& stamp);

// The key of the main group named `mainGroup` (the template names its main group), 0 when there
// is none by that name.
int namedMainGroupKey(kit::data::Connection& connection, const QString& mainGroup);

// The wording of the main group's standard point `point`, as stored (it may be null); nothing when
// the point is gone.
std::optional<QVariant> standardPointWording(kit::data::Connection& connection, int point);

// "A duplikálni kívánt jegyzőkönyv már nem található!"
QString templateToDuplicateGoneMessage();

// Copies the template `source` with all its points in one transaction (the points with one
// statement, in key order, keeping their tree columns) and returns the copy's key. The copy is
// named after the source + " - Duplikálva" (cut to the column), made on the day of `stamp`, and
// carries its insert stamp. Throws kit::data::DbError with templateToDuplicateGoneMessage() when
// the source is gone; nothing is written then.
QVariant duplicateInspectionTemplate(kit::data::Connection& connection, const QVariant& source,
                                     const core::AuditStamp& stamp);

// The template groups by name, saving into `gep_csoport`.
std::unique_ptr<kit::data::Dataset> inspectionTemplateGroupList(kit::data::Connection& connection);

}  // namespace equipment
