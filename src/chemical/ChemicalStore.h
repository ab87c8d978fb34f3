#pragma once

#include <QVariant>

#include "kit/data/Connection.h"
#include "masterdata/EmployeeRules.h"

namespace chemical {

// A copy of the estimate under its own partner and site, dated `today`, with every substance
// (exposure and risk data included), in one transaction with a fixed number of statements.
// Returns the new estimate's key; throws kit::data::DbError (nothing written) when the source is
// gone.
QVariant copyEstimate(kit::data::Connection& connection, const QVariant& source, const QDate& today,
                      const masterdata::AuditStamp& stamp);

}  // namespace chemical
