#pragma once

#include <QFile>
#include <QString>

// The text of a creation script as delivered with the program (dist/SQL/<script>). The source
// folder comes from the build, not from __FILE__: a compiler cache may make that path relative.
// A script that cannot be read stops the test, so that no check passes over an empty text.
inline QString deliveredScript(const QString& script) {
  const QString path = QStringLiteral(VAREKO_SOURCE_DIR "/dist/SQL/") + script;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the delivered script %s", qPrintable(path));
  return QString::fromUtf8(file.readAll());
}
