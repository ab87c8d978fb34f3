#pragma once

#include <QDateTime>
#include <QString>

namespace core {

// Who writes a row and when, for the audit columns (c_userid/c_date/c_time of a new row,
// m_userid/m_date/m_time of a changed one) that the stores fill in their own statements.
struct AuditStamp {
  QString user;
  QDateTime now;
  // The time as the audit columns hold it ("9:05:01").
  QString time() const { return now.time().toString(QStringLiteral("H:mm:ss")); }
};

}  // namespace core
