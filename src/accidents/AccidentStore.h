#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <memory>
#include <vector>

#include "AccidentRules.h"

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

// The statements of the accident register: the accidents of the working site, the employee and
// the code lists its pickers read, and the rows its printed forms read.
namespace accidents {

// The accidents of the partner :pkod at the site :tkod by date and injured's name, saved into
// baleset2013.
std::unique_ptr<kit::data::Dataset> accidentList(kit::data::Connection& connection);

// The employee `employee` of the partner and site (every column of dolgozo), empty when the
// employee is no longer there (one statement).
QVariantHash readEmployee(kit::data::Connection& connection, const QVariant& employee,
                          const QVariant& partner, const QVariant& site);

// The rows of an [E-1] code list (one of the tables of e1Pickers()) in key order.
std::vector<E1Row> readE1Codes(kit::data::Connection& connection, const QString& table);
// The injury types (fixdata_serules_tipusa) or injured body parts (fixdata_serult_test) in key
// order.
enum class InjuryList { Type, BodyPart };
std::vector<InjuryRow> readInjuryCodes(kit::data::Connection& connection, InjuryList list);
// The settlement register by name, each line the identifier, a blank and the name.
QStringList settlementCodeLines(kit::data::Connection& connection);

// The accidents of the site in a year for the annual summary, by date and name (one statement).
std::vector<QVariantHash> readSummaryRows(kit::data::Connection& connection, const QVariant& partner,
                                          const QVariant& site, int year);

}  // namespace accidents
