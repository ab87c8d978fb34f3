#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include "kit/report/PreparedDocument.h"
#include "support/ScreensFolder.h"

// Writes a prepared document's pages as the PNG files base-01.png … into the folder, through
// the PDF as printed (pdftoppm), for the documentation; `pages` > 0 writes only the first ones.
// The test is skipped when pdftoppm is not installed.
inline void writePagePictures(const kit::report::PreparedDocument& doc, const QString& folder,
                              const QString& base, int pages = 0) {
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) QSKIP("pdftoppm is not installed");
  QDir().mkpath(folder);
  const QString pdf = folder + "/" + base + ".pdf";
  QVERIFY(kit::report::writePdf(doc, pdf));
  QStringList args{"-png", "-r", "80"};
  if (pages > 0) args << "-l" << QString::number(pages);
  QProcess process;
  process.start(pdftoppm, args << pdf << folder + "/" + base);
  QVERIFY(process.waitForFinished(60000));
  QCOMPARE(process.exitCode(), 0);
  QFile::remove(pdf);
  // Two-digit page numbers whatever the page count.
  const QRegularExpression numbered("^" + QRegularExpression::escape(base) + "-(\\d+)\\.png$");
  for (const QString& file : QDir(folder).entryList({base + "-*.png"})) {
    const QRegularExpressionMatch match = numbered.match(file);
    if (!match.hasMatch()) continue;
    const QString wanted = QString("%1-%2.png").arg(base).arg(match.captured(1).toInt(), 2, 10, QChar('0'));
    if (wanted != file) {
      QFile::remove(folder + "/" + wanted);
      QVERIFY(QFile::rename(folder + "/" + file, folder + "/" + wanted));
    }
  }
}
