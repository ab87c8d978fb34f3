#include <QFile>
#include <QtTest>
#include <memory>

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/ui/Commands.h"
#include "masterdata/PartnerRules.h"
#include "support/CuttingProxy.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

using namespace kit::data;

namespace {

QString deliveredScript(const char* name) {
  QFile file(QStringLiteral(VAREKO_DIST_DIR "/SQL/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

const QHash<QString, QString> kKeys = {
    {"partner", "partner_kod"}, {"telephely", "telephely_kod"}, {"commit_marker", "commit_marker_kod"}};

}  // namespace

// A transaction sent with its COMMIT in one round trip (its statements queued), the marker that
// tells after a broken connection whether it committed, the partner saved with its seat that way,
// and the wrapper of the windows' commands.
class TestCommands : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDatabase> db_;
  Connection conn_;
  Connection other_;  // a second workstation, for looking

  int count(const QString& sql) { return other_.exec(sql).value(0, 0).toInt(); }
  QString text(const QString& sql) { return other_.exec(sql).value(0, 0).toString(); }
  std::unique_ptr<Dataset> partners(Connection& c) {
    auto ds = std::make_unique<Dataset>(c, "partner");
    ds->setSql("select *\nfrom partner\norder by partner_kod");
    ds->open();
    return ds;
  }
  // Queues an insert of a partner of that name.
  void queuePartner(Connection& c, const QString& name, std::function<void(const Result&)> onResult = {}) {
    c.execQueued("insert into partner (nev) values ($1) returning partner_kod", {name}, std::move(onResult));
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    db_ = std::make_unique<TestDatabase>();
    db_->connect(conn_);
    db_->connect(other_);
  }
  void init() {
    conn_.execScript(
        "drop table if exists telephely; drop table if exists partner; "
        "drop table if exists commit_marker;");
    conn_.execScript(deliveredScript("partner.sql"));
    conn_.execScript(deliveredScript("telephely.sql"));
    conn_.execScript(deliveredScript("commit_marker.sql"));
    // No partner named "Hibás" and no seat named "Hibás telephely": a statement to fail with.
    conn_.execScript(
        "alter table partner add constraint nev_ok check (nev <> 'Hibás');"
        "alter table telephely add constraint telephely_nev_ok check (nev <> 'Hibás telephely')");
    conn_.setKeyColumns(kKeys);
    conn_.resetRoundTrips();
  }

  void queuedTransactionIsOneRoundTrip();
  void failingStatementRollsBackEverything_data();
  void failingStatementRollsBackEverything();
  void statementRunMeanwhileSendsTheQueueFirst();
  void markersAreDeletedAndSwept();
  void withoutTheMarkerTableTheCommitComesSecond();
  void unansweredPipelineIsSettledByItsMarker_data();
  void unansweredPipelineIsSettledByItsMarker();
  void partnerWithSeatIsOneRoundTrip();
  void failedPartnerSaveWritesNothing();
  void runCommandShowsTheErrorOnce();
  void saveValuesKeepsTheRowInEditing();
};

void TestCommands::queuedTransactionIsOneRoundTrip() {
  QStringList keys;
  Transaction t(conn_);
  queuePartner(conn_, "Alfa Kft.", [&](const Result& r) { keys << r.value(0, "partner_kod").toString(); });
  queuePartner(conn_, "Béta Bt.", [&](const Result& r) { keys << r.value(0, "partner_kod").toString(); });
  QCOMPARE(conn_.roundTrips(), 0);  // nothing is sent before the commit
  QVERIFY(keys.isEmpty());
  t.commit();
  QCOMPARE(conn_.roundTrips(), 1);
  QCOMPARE(keys, (QStringList{"1", "2"}));  // the answers, once committed, in order
  QCOMPARE(count("select count(*) from partner"), 2);
  QCOMPARE(text("select nev from partner where partner_kod = 2"), QString("Béta Bt."));
  QCOMPARE(count("select count(*) from commit_marker"), 1);  // this transaction's own
  QCOMPARE(conn_.transactionDepth(), 0);
  QVERIFY(!conn_.hasQueued());
  // A queued statement needs an open transaction.
  QVERIFY_THROWS_EXCEPTION(DbError, conn_.execQueued("select 1"));
}

void TestCommands::failingStatementRollsBackEverything_data() {
  QTest::addColumn<QStringList>("names");  // of the partners queued, in order
  QTest::addColumn<bool>("refused");       // a check added after them finds no row
  QTest::addColumn<QString>("message");
  const QString check = "new row for relation \"partner\" violates check constraint \"nev_ok\"";
  QTest::newRow("first fails") << QStringList{"Hibás", "Jó Kft."} << false << check;
  QTest::newRow("last fails") << QStringList{"Jó Kft.", "Másik Kft.", "Hibás"} << false << check;
  QTest::newRow("check refuses") << QStringList{"Jó Kft."} << true
                                 << "A sort időközben törölték az adatbázisból, a módosítás nem "
                                    "rögzíthető. Frissítse a listát!";
}

void TestCommands::failingStatementRollsBackEverything() {
  QFETCH(QStringList, names);
  QFETCH(bool, refused);
  QFETCH(QString, message);
  bool rolledBack = false;
  try {
    Transaction t(conn_);
    conn_.onTransactionEnd(
        [&](Connection::TransactionEnd end) { rolledBack = end == Connection::TransactionEnd::RolledBack; });
    for (const QString& name : names) queuePartner(conn_, name);
    if (refused)
      conn_.requireQueued("select count(*) from partner where partner_kod = $1", {-1},
                          "A sort időközben törölték az adatbázisból, a módosítás nem rögzíthető. "
                          "Frissítse a listát!");
    t.commit();
    QFAIL("the commit must fail");
  } catch (const DbError& e) {
    QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
  }
  QCOMPARE(conn_.roundTrips(), 2);  // the failure, then the ROLLBACK of what it left open
  QVERIFY(rolledBack);
  QCOMPARE(conn_.transactionDepth(), 0);
  QCOMPARE(count("select count(*) from partner"), 0);
  QCOMPARE(count("select count(*) from commit_marker"), 0);
  // The connection is out of the failed transaction: the next one saves.
  Transaction t(conn_);
  queuePartner(conn_, "Jó Kft.");
  t.commit();
  QCOMPARE(count("select count(*) from partner"), 1);
}

void TestCommands::statementRunMeanwhileSendsTheQueueFirst() {
  Transaction t(conn_);
  queuePartner(conn_, "Alfa Kft.");
  QCOMPARE(conn_.exec("select count(*) from partner").value(0, 0).toInt(), 1);  // sees the insert
  QCOMPARE(conn_.roundTrips(), 2);
  queuePartner(conn_, "Béta Bt.");
  t.commit();  // the BEGIN went already: the transaction's id answers for it, no marker
  QCOMPARE(conn_.roundTrips(), 3);
  QCOMPARE(count("select count(*) from partner"), 2);
  QCOMPARE(count("select count(*) from commit_marker"), 0);
}

void TestCommands::markersAreDeletedAndSwept() {
  other_.exec(
      "insert into commit_marker (marker, created) values ('elhagyott', now() - interval '2 days'), "
      "('friss', now())");
  QStringList seen;
  for (const char* name : {"Alfa Kft.", "Béta Bt.", "Gamma Zrt."}) {
    Transaction t(conn_);
    queuePartner(conn_, name);
    t.commit();
    seen << text(
        "select string_agg(marker, ',' order by created) from commit_marker where marker not in "
        "('friss', 'elhagyott')");
  }
  // Each commit leaves only its own marker; the day-old one of nobody is gone, the fresh one of
  // another workstation stays.
  for (const QString& markers : seen) QVERIFY2(!markers.contains(','), qPrintable(markers));
  QVERIFY(seen[0] != seen[1] && seen[1] != seen[2]);
  QCOMPARE(count("select count(*) from commit_marker where marker = 'elhagyott'"), 0);
  QCOMPARE(count("select count(*) from commit_marker where marker = 'friss'"), 1);
  QCOMPARE(conn_.roundTrips(), 3);
}

void TestCommands::withoutTheMarkerTableTheCommitComesSecond() {
  conn_.setKeyColumns({{"partner", "partner_kod"}});  // a database before the upgrade
  other_.exec("drop table commit_marker");
  Transaction t(conn_);
  queuePartner(conn_, "Alfa Kft.");
  queuePartner(conn_, "Béta Bt.");
  t.commit();
  QCOMPARE(conn_.roundTrips(), 2);
  QCOMPARE(count("select count(*) from partner"), 2);
}

void TestCommands::unansweredPipelineIsSettledByItsMarker_data() {
  QTest::addColumn<bool>("committed");
  QTest::newRow("carried out") << true;
  QTest::newRow("refused at its commit") << false;
}

// The connection breaks after the server got the whole pipeline and before its answer arrived:
// the save is reported failed and the row returns to editing; connected again, the marker tells
// whether it was committed, and the row is saved once, not twice.
void TestCommands::unansweredPipelineIsSettledByItsMarker() {
  QFETCH(bool, committed);
  if (!committed)  // checked only at the commit, whose answer is lost
    other_.execScript(
        "create table late_check (pkod integer references partner deferrable initially "
        "deferred)");
  CuttingProxy proxy(db_->params().port);
  ConnectionParams params = db_->params();
  params.port = proxy.port();
  Connection c;
  c.open(params);
  c.setKeyColumns(kKeys);
  auto ds = partners(c);
  ds->append();
  ds->setValue("nev", "Kétséges Kft.");
  proxy.cutAfter("COMMIT");
  try {
    Transaction t(c);
    if (!committed) c.execQueued("insert into late_check values (-1)");
    ds->postQueued();
    t.commit();
    QFAIL("the commit must go unanswered");
  } catch (const DbError& e) {
    QCOMPARE(e.kind(), DbError::Kind::Connection);
  }
  QCOMPARE(ds->state(), Dataset::State::Insert);
  QCOMPARE(count("select count(*) from partner where nev = 'Kétséges Kft.'"), committed ? 1 : 0);

  c.reopen();  // as the watchdog does once the server answers
  QCOMPARE(ds->state(), committed ? Dataset::State::Browse : Dataset::State::Insert);
  QCOMPARE(ds->text("nev"), QString("Kétséges Kft."));
  if (!committed) {
    other_.execScript("drop table late_check");
    Transaction t(c);
    ds->postQueued();
    t.commit();
  }
  QCOMPARE(count("select count(*) from partner where nev = 'Kétséges Kft.'"), 1);
  // The marker of the settled transaction goes with the next one.
  Transaction t(c);
  queuePartner(c, "Következő Kft.");
  t.commit();
  QCOMPARE(count("select count(*) from commit_marker"), 1);
  if (committed) other_.execScript("drop table if exists late_check");
}

void TestCommands::partnerWithSeatIsOneRoundTrip() {
  auto ds = partners(conn_);
  const core::AuditStamp stamp{"teszt", QDateTime(QDate(2026, 5, 4), QTime(9, 5, 1))};
  // A new partner: it and its seat.
  ds->append();
  ds->setValue("nev", "Alfa Kft.");
  ds->setValue("isz", "6720");
  ds->setValue("teaor", "0111");
  conn_.resetRoundTrips();
  masterdata::savePartner(conn_, *ds, stamp);
  QCOMPARE(conn_.roundTrips(), 1);
  QCOMPARE(ds->state(), Dataset::State::Browse);
  const QString key = ds->text("partner_kod");
  QVERIFY(!key.isEmpty());  // the stored row read back once committed
  QCOMPARE(
      text("select string_agg(nev || '/' || isz || '/' || teaor || '/' || c_userid || '/' || c_date || '/' "
           "|| c_time, ';') from telephely where telephely_pkod = " +
           key),
      QString("Alfa Kft./6720/0111/teszt/2026-05-04/9:05:01"));
  // A changed partner: its seat follows, a second site does not.
  other_.exec("insert into telephely (telephely_pkod, nev) values ($1, 'Raktár')", {key});
  ds->edit();
  ds->setValue("nev", "Alfa Gépgyártó Kft.");
  conn_.resetRoundTrips();
  masterdata::savePartner(conn_, *ds, stamp);
  QCOMPARE(conn_.roundTrips(), 1);
  QCOMPARE(text("select string_agg(nev || '/' || coalesce(m_userid, '-'), ';' order by telephely_kod) from "
                "telephely"),
           QString("Alfa Gépgyártó Kft./teszt;Raktár/-"));
  // A partner without a site gets its seat.
  other_.exec("delete from telephely");
  ds->edit();
  ds->setValue("telepules", "Szeged");
  masterdata::savePartner(conn_, *ds, stamp);
  QCOMPARE(text("select nev || '/' || telepules || '/' || c_userid from telephely"),
           QString("Alfa Gépgyártó Kft./Szeged/teszt"));
}

void TestCommands::failedPartnerSaveWritesNothing() {
  auto ds = partners(conn_);
  ds->append();
  ds->setValue("nev", "Hibás telephely");  // refused by the seat's check, after the partner's insert
  ds->setValue("isz", "1011");
  try {
    masterdata::savePartner(conn_, *ds, {"teszt", QDateTime::currentDateTime()});
    QFAIL("the seat must be refused");
  } catch (const DbError& e) {
    QVERIFY2(e.message().contains("telephely_nev_ok"), qPrintable(e.message()));
  }
  QCOMPARE(count("select count(*) from partner"), 0);
  QCOMPARE(count("select count(*) from telephely"), 0);
  QCOMPARE(ds->state(), Dataset::State::Insert);  // back in editing with what was typed
  QCOMPARE(ds->text("isz"), QString("1011"));
  ds->setValue("nev", "Jó Kft.");
  masterdata::savePartner(conn_, *ds, {"teszt", QDateTime::currentDateTime()});
  QCOMPARE(count("select count(*) from partner"), 1);
  QCOMPARE(count("select count(*) from telephely"), 1);
  QCOMPARE(ds->recordCount(), 1);
}

void TestCommands::runCommandShowsTheErrorOnce() {
  RecordingMessages messages;
  QVERIFY(kit::ui::runCommand([] {}));
  QVERIFY(!kit::ui::runCommand([] { throw DbError("Az első hiba."); }));
  QVERIFY(!kit::ui::runCommand([] { throw Abort(); }));  // its thrower told the user already
  QCOMPARE(messages.texts(), QStringList{"Az első hiba."});
  // What runs before the error stays done; what follows it does not run.
  int steps = 0;
  QVERIFY(!kit::ui::runCommand([&] {
    ++steps;
    conn_.exec("select nincs_ilyen_oszlop from partner");
    ++steps;
  }));
  QCOMPARE(steps, 1);
  QCOMPARE(messages.texts().size(), 2);
}

void TestCommands::saveValuesKeepsTheRowInEditing() {
  RecordingMessages messages;
  other_.exec("insert into partner (nev) values ('Alfa Kft.')");
  auto ds = partners(conn_);
  // Refused by the server: shown once, the row in editing with the values set, nothing saved.
  QVERIFY(!kit::ui::saveValues(*ds, {{"nev", "Hibás"}, {"isz", "6720"}}));
  QCOMPARE(messages.texts().size(), 1);
  QVERIFY(messages.texts().front().contains("nev_ok"));
  QCOMPARE(ds->state(), Dataset::State::Edit);
  QCOMPARE(ds->text("isz"), QString("6720"));
  QCOMPARE(text("select nev || '/' || coalesce(isz, '-') from partner"), QString("Alfa Kft./-"));
  // Corrected and saved: the values typed before stay with it.
  QVERIFY(kit::ui::saveValues(*ds, {{"nev", "Alfa Bt."}}));
  QCOMPARE(ds->state(), Dataset::State::Browse);
  QCOMPARE(text("select nev || '/' || coalesce(isz, '-') from partner"), QString("Alfa Bt./6720"));
  // A new row stays a new row until saved.
  ds->append();
  QVERIFY(kit::ui::saveRow(*ds));
  QCOMPARE(count("select count(*) from partner"), 2);
  QCOMPARE(messages.texts().size(), 1);
}

QTEST_GUILESS_MAIN(TestCommands)
#include "test_commands.moc"
