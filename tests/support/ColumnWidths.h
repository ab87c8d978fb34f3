#pragma once

#include <QRegularExpression>
#include <QString>

#include "DeliveredScripts.h"

// The width of a character column as the delivered creation script (dist/SQL/<script>) declares
// it, "name varchar(N)" or "name char(N)"; -1 when the script or the column is not found.
inline int columnWidth(const QString& script, const QString& column) {
  const QRegularExpression declared(
      QStringLiteral("^\\s*%1\\s+(?:varchar|char|character varying)\\s*\\((\\d+)\\)")
          .arg(QRegularExpression::escape(column)),
      QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = declared.match(deliveredScript(script));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// How many columns the creation script declares as `prefix` followed by a number (tevekenyseg1,
// tevekenyseg2, …, or kb1_ … with `suffix`), the positions a list of choices stands for.
inline int numberedColumns(const QString& script, const QString& prefix, const QString& suffix = {}) {
  const QRegularExpression declared(
      QStringLiteral("^\\s*%1\\d+%2\\s")
          .arg(QRegularExpression::escape(prefix), QRegularExpression::escape(suffix)),
      QRegularExpression::MultilineOption);
  int count = 0;
  for (auto it = declared.globalMatch(deliveredScript(script)); it.hasNext(); it.next()) ++count;
  return count;
}
