#include <QFile>
#include <QPushButton>
#include <QThread>
#include <QtTest>
#include <thread>

#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "masterdata/PartnerRules.h"
#include "masterdata/TFormPartner.h"
#include "session/ConnectionWatchdog.h"
#include "session/TFormFomenu.h"
#include "support/RecordingMessages.h"
#include "support/StoppableServer.h"
#include "support/TestDataModule.h"

using kit::data::Dataset;

namespace {

void createSchema(kit::data::Connection& c) {
  QFile list(QStringLiteral(VAREKO_DIST_DIR "/SQL/Create.ini"));
  QVERIFY(list.open(QIODevice::ReadOnly));
  for (const QByteArray& line : list.readAll().split('\n'))
    if (!line.trimmed().isEmpty())
      TestDataModule::runDeliveredScript(c, QString::fromUtf8(line.trimmed()).section(QLatin1Char(':'), 1));
}

// Sets a field as a bound edit does: the value is kept even when a rule that follows it (the
// town of a postal code) cannot reach the database.
void type(Dataset& d, const char* field, const QString& value) {
  try {
    d.setValue(field, value);
  } catch (const kit::data::DbError&) {
  }
}

int number(kit::data::Connection& c, const QString& sql, const QVariantList& params = {}) {
  return c.exec(sql, params).value(0, 0).toInt();
}

}  // namespace

// The database server dies while a workstation is saving: what the user was told must hold
// after the server's restart.
class TestServerFailure : public QObject {
  Q_OBJECT

 private slots:
  void serverKilledDuringSaves();
};

// Partners are saved one after the other through the partner window while the server is
// killed (an immediate stop, as a crash). Every save reported as done is there after the
// restart, once and with its seat; the save that failed kept its row in editing with what was
// typed, the server-failure window came at once, and the row saves once the watchdog has
// reconnected.
void TestServerFailure::serverKilledDuringSaves() {
  StoppableServer server;
  if (!server.start()) QSKIP(qPrintable("no server of the test's own: " + server.error()));
  core::TDM dm;
  dm.ZConnection.open(
      {.host = "127.0.0.1", .port = server.port(), .database = "postgres", .user = "vareko", .password = {}});
  createSchema(dm.ZConnection);
  dm.readCatalogue();
  dm.ZConnection.exec(
      "insert into kaq_user (felhasznalo, jelszo, nev, superuser, login) values ('admin', 'pelvo', 'Admin', "
      "true, true)");
  dm.currentUser = "admin";
  RecordingMessages messages;
  session::TFormFomenu main(dm, {.quit = [](int) {}});
  main.applyRights();
  session::ConnectionWatchdog& watchdog = main.watchdog();
  watchdog.start();
  masterdata::TFormPartner window(dm);
  window.show();
  kit::forms::ListPanel& partners = window.partners();
  Dataset& p = partners.query();

  // One kill a round; VAREKO_KILL_ROUNDS asks for more (scripts/bench runs several), each at
  // another moment of the saves.
  const int rounds = std::max(1, qEnvironmentVariableIntValue("VAREKO_KILL_ROUNDS"));
  QStringList saved;
  for (int round = 0; round < rounds; ++round) {
    std::jthread killer([&server, round] {
      QThread::msleep(300 + 37 * (round % 11));
      server.kill();
    });
    QString failed;
    for (int i = 0; i < 100000 && failed.isEmpty(); ++i) {
      const QString name = QStringLiteral("Partner %1/%2 Kft.").arg(round).arg(i, 5, 10, QLatin1Char('0'));
      partners.commandNew();
      type(p, "nev", name);
      type(p, "isz", "6720");  // the town is looked up from the postal code, in the database
      type(p, "telepules", "Szeged");
      type(p, "cim", "Kárász utca 1.");
      if (partners.commandPost())
        saved << name;
      else
        failed = name;
    }
    killer.join();
    QVERIFY2(!failed.isEmpty(), "no save failed while the server was away");

    // The failed save kept its row, and the user learns at once that the server is away.
    QVERIFY(p.isEditing());
    QCOMPARE(p.text("nev"), failed);
    QCOMPARE(p.text("cim"), QString("Kárász utca 1."));
    QTRY_VERIFY_WITH_TIMEOUT(watchdog.window().isVisible(), 30000);

    QVERIFY2(server.start(), qPrintable(server.error()));
    // The watchdog's next ticks reconnect (a busy machine may need more than one).
    QTRY_VERIFY_WITH_TIMEOUT((watchdog.tick(), dm.ZConnection.isOpen()), 30000);
    QVERIFY(watchdog.window().ButtonContinue->isEnabled());
    watchdog.window().ButtonContinue->click();
    // Saved again now (or, when its commit had gone through unanswered, settled as saved).
    if (p.isEditing()) QVERIFY(partners.commandPost());
    QVERIFY(!p.isEditing());
    saved << failed;
  }
  qInfo("%d server kills, %lld saves reported done", rounds, qlonglong(saved.size()));

  kit::data::Connection check;
  check.open(dm.ZConnection.params());
  for (const QString& name : saved)
    QVERIFY2(number(check, "select count(*) from partner where nev = $1", {name}) == 1, qPrintable(name));
  QCOMPARE(number(check, "select count(*) from partner"), saved.size());
  QCOMPARE(number(check,
                  "select count(*) from partner p where not exists "
                  "(select 1 from telephely t where t.telephely_pkod = p.partner_kod)"),
           0);
  QCOMPARE(number(check, "select count(*) from telephely"), saved.size());
  QCOMPARE(number(check,
                  "select count(*) from partner p join telephely t on t.telephely_pkod = p.partner_kod "
                  "where t.nev is distinct from p.nev or t.cim is distinct from p.cim"),
           0);
}

QTEST_MAIN(TestServerFailure)
#include "test_server_failure.moc"
