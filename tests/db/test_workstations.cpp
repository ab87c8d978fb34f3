#include <QtTest>

#include "support/TestDatabase.h"

// Several workstations saving into one database at once, at a small size: the driver of the
// benchmark runs them as processes of their own and checks the database against what each
// workstation was told (see bench/bench_workstations.cpp; scripts/bench runs it at full size).
class TestWorkstations : public QObject {
  Q_OBJECT

 private slots:
  void concurrentSavesKeepEveryPromise() {
    REQUIRE_TEST_SERVER();
    QProcess driver;
    driver.setProcessChannelMode(QProcess::MergedChannels);
    driver.start(QStringLiteral(VAREKO_WORKSTATIONS_DRIVER),
                 {QStringLiteral("--workstations"), QStringLiteral("4"), QStringLiteral("--saves"),
                  QStringLiteral("100")});
    QVERIFY(driver.waitForFinished(300000));
    const QString output = QString::fromUtf8(driver.readAll());
    qInfo().noquote() << output;
    QCOMPARE(driver.exitStatus(), QProcess::NormalExit);
    QVERIFY2(driver.exitCode() == 0, qPrintable(output));
    QVERIFY(output.contains(QStringLiteral("every check holds")));
  }
};

QTEST_GUILESS_MAIN(TestWorkstations)
#include "test_workstations.moc"
