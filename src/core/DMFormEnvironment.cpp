/*
 * Adapts the data module for the window templates. Colours, rows per page and the paging switch
 * are read from or written to its settings. Row counts, page clauses and audit stamps are passed
 * straight through to it. Rights and the working context both position the current user's row
 * first and then read its columns.
 */
#include "DMFormEnvironment.h"

#include "DM.h"
#include "kit/data/DbError.h"
#include "kit/ui/SettingsColors.h"

namespace core {

using kit::ui::fromSettingsColor;

kit::ui::FormColors DMFormEnvironment::colors() const {
  const Settings& s = dm_.settings;
  return {fromSettingsColor(s.colorForm), fromSettingsColor(s.colorPanel), fromSettingsColor(s.colorGrid),
          fromSettingsColor(s.colorGridTitle), fromSettingsColor(s.colorDBNav)};
}

int DMFormEnvironment::rowsPerPage() const {
  return dm_.settings.rowsPerPage();
}

bool DMFormEnvironment::pagingOff() const {
  return dm_.settings.limit;
}

void DMFormEnvironment::setPagingOff(bool off) {
  dm_.settings.limit = off;
}

int DMFormEnvironment::rowCount(const kit::data::Dataset& dataset) {
  return dm_.rowCount(dataset);
}

void DMFormEnvironment::pageClause(kit::data::Dataset& dataset, int pageIndex, bool pagingOff) {
  dm_.pageClause(dataset, pageIndex, pagingOff);
}

void DMFormEnvironment::auditStamp(kit::data::Dataset& dataset) {
  dm_.auditStamp(dataset);
}

// Returns false when the user row cannot be positioned or reading it throws a DbError. A superuser
// has every right; anyone else has only a right that exists as a true column of their row.
bool DMFormEnvironment::hasRight(const QString& right) {
  try {
    if (!dm_.positionCurrentUser()) return false;
    const kit::data::Dataset& user = dm_.ZQueryUser();
    if (user.value(QStringLiteral("superuser")).toBool()) return true;
    return user.hasField(right) && user.value(right).toBool();
  } catch (const kit::data::DbError&) {
    return false;
  }
}

// Returns empty keys when the user row cannot be positioned; unlike hasRight(), database errors
// are not caught here.
kit::ui::WorkingContextKeys DMFormEnvironment::workingContext() {
  // Positioning the user row reads it only when it is not open yet.
  if (!dm_.positionCurrentUser()) return {};
  const kit::data::Dataset& user = dm_.ZQueryUser();
  return {user.value(QStringLiteral("partner_kod")), user.value(QStringLiteral("telephely_kod"))};
}

}  // namespace core
