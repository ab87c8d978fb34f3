/*
 * Exercises the data layer against a live server through two connections: conn_ does the work and
 * other_ checks what was actually stored. The partners helper builds a fresh Dataset for each
 * test, and init recreates the tables and the three seed rows before every test, so no test
 * depends on another. Most tests follow the same path: open, navigate, append or edit, setValue,
 * then post, cancel or remove. After that they compare the dataset's state, its row count and the
 * round trips it made with what other_ reads back. Transaction tests also check transactionDepth
 * and whether a row returns to Insert or Edit.
 */
#include <QtTest>
#include <memory>

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DatasetModel.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/text/Cp1250.h"
#include "support/CuttingProxy.h"
#include "support/TestDatabase.h"

using namespace kit::data;

namespace {
const QString kHungarian = QStringLiteral("árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");
}

// The data layer against a real server: reading, posting, key read-back, errors,
// transactions and the round-trip count.
class TestDataset : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDatabase> db_;
  Connection conn_;
  Connection other_;  // a second workstation

  // Reads the first cell through other_, so in the transaction tests only rows committed by conn_
  // are counted and uncommitted work is invisible.
  int count(const QString& sql) { return other_.exec(sql).value(0, 0).toInt(); }
  // Each call builds a separate Dataset on conn_, always sorted by nev. An optional where clause
  // becomes its own line, so the SQL is either three or four newline-separated lines.
  std::unique_ptr<Dataset> partners(const QString& where = {}) {
    auto ds = std::make_unique<Dataset>(conn_, "ZQueryPartner");
    ds->setSql("select *\nfrom partner\n" + (where.isEmpty() ? QString() : "where " + where + "\n") +
               "order by nev");
    return ds;
  }

 private slots:
  // Both connections come from the same TestDatabase, so they reach the same database as two
  // independent sessions.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    db_ = std::make_unique<TestDatabase>();
    db_->connect(conn_);
    db_->connect(other_);
  }

  // Runs before every test function. Tables are dropped in dependency order (late_check and
  // telephely reference partner) and recreated, leaving three partners that sort by nev as Alfa
  // Bt., Beta Kft., Gamma Zrt.
  void init() {
    conn_.execScript(R"(
      drop table if exists late_check;
      drop table if exists telephely;
      drop table if exists partner;
      create table partner (
        partner_kod serial primary key,
        nev varchar(80),
        isz varchar(9),
        varos varchar(60),
        letszam integer check (letszam >= 0),
        szerzodes boolean,
        datum_kelt date,
        megjegyzes text,
        alapertek varchar(10) default 'alap');
      create table telephely (
        telephely_kod serial primary key,
        telephely_pkod integer references partner (partner_kod),
        nev varchar(80));
      insert into partner (nev, isz, letszam) values ('Beta Kft.', '6720', 12), ('Alfa Bt.', '1011', 3),
        ('Gamma Zrt.', '9700', 40);
    )");
  }

  void openBrowseAndLocate();
  void insertReadsTheStoredRowBack();
  void updateWritesOnlyChangedColumns();
  void postWithoutChangesSendsNothing();
  void rejectedPostKeepsTheRowInEditing();
  void foreignKeyViolationIsRecognised();
  void cancelRestores();
  void removeDeletesTheRow();
  void textIsCutToItsColumn();
  void textIsCutByCharacters();
  void hungarianTextRoundTrips();
  void parametersAreValuesNeverSql();
  void invalidValuesAreRefused_data();
  void invalidValuesAreRefused();
  void transactionGuard();
  void failedTransactionReturnsRowToEditing_data();
  void failedTransactionReturnsRowToEditing();
  void savepointRollbackReturnsOnlyItsRows();
  void unansweredCommitIsSettledOnReconnect_data();
  void unansweredCommitIsSettledOnReconnect();
  void pendingEditRefusesNavigation();
  void updateOfARowDeletedElsewhere();
  void refreshReturnsToTheSameRow();
  void roundTripsPerStatement();
  void modelFollowsTheDataset();
  void unreachableServerFailsQuickly();
};

void TestDataset::openBrowseAndLocate() {
  auto ds = partners();
  ds->open();
  // Sorted by nev, the rows are Alfa (0), Beta (1), Gamma (2), and open leaves the cursor on row
  // 0.
  QCOMPARE(ds->recordCount(), 3);
  QCOMPARE(ds->currentRow(), 0);
  QCOMPARE(ds->text("NEV"), QString("Alfa Bt."));  // fields by name in any case
  QCOMPARE(ds->value("letszam").typeId(), int(QMetaType::Int));
  ds->next();
  QCOMPARE(ds->text("nev"), QString("Beta Kft."));
  // With caseInsensitive the lowercase key still finds Gamma Zrt. at row 2.
  QVERIFY(ds->locate("nev", "gamma zrt.", {.caseInsensitive = true}));
  QCOMPARE(ds->currentRow(), 2);
  QVERIFY(ds->locate("nev", "Be", {.partialKey = true}));
  QCOMPARE(ds->currentRow(), 1);
  QVERIFY(!ds->locate("nev", "be", {.partialKey = true}));  // prefix search is case-sensitive
  QVERIFY(!ds->locate("nev", "Delta"));
  QCOMPARE(ds->currentRow(), 1);  // a miss leaves the current row
  // A key that is not a number never matches the integer column, while "40" is compared as a value
  // and lands on Gamma Zrt.
  QVERIFY(!ds->locate("letszam", "negyven"));
  QVERIFY(ds->locate("letszam", "40"));
  QCOMPARE(ds->text("nev"), QString("Gamma Zrt."));
  ds->last();
  QVERIFY(ds->atEnd());
  // Asking for a column the query does not have raises DbError instead of returning an empty
  // value.
  QVERIFY_THROWS_EXCEPTION(DbError, ds->value("nincs_ilyen"));
}

void TestDataset::insertReadsTheStoredRowBack() {
  auto ds = partners();
  ds->open();
  ds->append();
  QCOMPARE(ds->state(), Dataset::State::Insert);
  // The appended row already counts toward recordCount before it is posted.
  QCOMPARE(ds->recordCount(), 4);
  ds->setValue("nev", "Delta Kft.");
  ds->setValue("datum_kelt", QDate(2024, 3, 15));
  conn_.resetRoundTrips();
  ds->post();
  // The insert and reading back the stored row, including the generated key and defaults, cost a
  // single round trip.
  QCOMPARE(conn_.roundTrips(), 1);
  QCOMPARE(ds->state(), Dataset::State::Browse);
  const int key = ds->value("partner_kod").toInt();
  QVERIFY(key > 0);
  QCOMPARE(ds->text("alapertek"), QString("alap"));  // the server's default, read back
  const Result stored = other_.exec("select nev, datum_kelt from partner where partner_kod = $1", {key});
  QCOMPARE(stored.value(0, "nev").toString(), QString("Delta Kft."));
  QCOMPARE(stored.value(0, "datum_kelt").toDate(), QDate(2024, 3, 15));
}

// Another session changes isz after the edit has begun. Only nev is sent, so that change survives,
// and the row read back after the post carries it into the dataset.
void TestDataset::updateWritesOnlyChangedColumns() {
  auto ds = partners();
  ds->open();
  QVERIFY(ds->locate("nev", "Beta Kft."));
  ds->edit();
  ds->setValue("nev", "Béta Kft.");
  // Meanwhile another workstation changes another column of the same row.
  other_.exec("update partner set isz = '6725' where nev = 'Beta Kft.'");
  conn_.resetRoundTrips();
  ds->post();
  QCOMPARE(conn_.roundTrips(), 1);
  const Result stored = other_.exec("select nev, isz from partner where nev like 'B%'");
  QCOMPARE(stored.value(0, "nev").toString(), QString("Béta Kft."));
  QCOMPARE(stored.value(0, "isz").toString(), QString("6725"));  // not overwritten
  QCOMPARE(ds->text("isz"), QString("6725"));                    // the stored row is read back
}

void TestDataset::postWithoutChangesSendsNothing() {
  auto ds = partners();
  ds->open();
  ds->edit();
  ds->setValue("nev", "Alfa Bt.");  // the same value
  // The column is NULL in the seed rows, so an empty string is treated as equal to it.
  ds->setValue("megjegyzes", "");   // empty over NULL is no change
  QVERIFY(!ds->isModified());
  conn_.resetRoundTrips();
  ds->post();
  // With nothing modified, post leaves Edit for Browse without contacting the server.
  QCOMPARE(conn_.roundTrips(), 0);
  QCOMPARE(ds->state(), Dataset::State::Browse);
}

void TestDataset::rejectedPostKeepsTheRowInEditing() {
  auto ds = partners();
  ds->open();
  ds->append();
  ds->setValue("nev", "Negatív Kft.");
  ds->setValue("letszam", -1);
  try {
    ds->post();
    QFAIL("the server accepted a negative head count");
  } catch (const DbError& e) {
    QCOMPARE(e.kind(), DbError::Kind::Server);
    // The server's SQLSTATE for the check violation is passed through unchanged, along with the
    // constraint name in the message.
    QCOMPARE(e.sqlState(), QString("23514"));
    QVERIFY2(e.message().contains("partner_letszam_check"), qPrintable(e.message()));
  }
  QCOMPARE(ds->state(), Dataset::State::Insert);  // nothing typed is lost
  QCOMPARE(ds->text("nev"), QString("Negatív Kft."));
  // After the rejection the same Insert row can be corrected and posted again. Exactly one row is
  // stored.
  ds->setValue("letszam", 1);
  ds->post();
  QCOMPARE(count("select count(*) from partner where nev = 'Negatív Kft.'"), 1);

  // A statement the server cannot parse reports the server's text.
  try {
    // Plain Connection::exec reports server errors through the same DbError type as the dataset.
    conn_.exec("select nincs_ilyen_oszlop from partner");
    QFAIL("no error");
  } catch (const DbError& e) {
    QVERIFY2(e.message().contains("nincs_ilyen_oszlop"), qPrintable(e.message()));
    QCOMPARE(e.sqlState(), QString("42703"));
  }
}

void TestDataset::foreignKeyViolationIsRecognised() {
  // Alfa Bt. is row 0 after open, and this telephely row references it, so remove on the current
  // row must fail.
  other_.exec(
      "insert into telephely (telephely_pkod, nev) select partner_kod, 'Székhely' from partner where nev = "
      "'Alfa Bt.'");
  auto ds = partners();
  ds->open();
  try {
    ds->remove();
    QFAIL("the referenced partner was deleted");
  } catch (const DbError& e) {
    QVERIFY(e.isForeignKeyViolation());
    QCOMPARE(e.table(), QString("telephely"));
  }
  // A failed remove keeps the row both in the dataset and on the server.
  QCOMPARE(ds->recordCount(), 3);
  QCOMPARE(count("select count(*) from partner"), 3);
}

void TestDataset::cancelRestores() {
  auto ds = partners();
  ds->open();
  ds->next();
  // The cursor is on Beta (row 1), and append adds a fourth row at index 3.
  ds->append();
  ds->setValue("nev", "Elvetett");
  ds->cancel();
  QCOMPARE(ds->recordCount(), 3);
  // Cancelling the insert drops the new row and leaves the cursor on the last remaining row (2,
  // Gamma), not on the row that was current before append.
  QCOMPARE(ds->currentRow(), 2);
  ds->edit();
  ds->setValue("nev", "Átírt");
  QCOMPARE(ds->text("nev"), QString("Átírt"));
  ds->cancel();
  // Cancelling an edit restores the values the row had when edit began.
  QCOMPARE(ds->text("nev"), QString("Gamma Zrt."));
  QCOMPARE(count("select count(*) from partner where nev in ('Elvetett', 'Átírt')"), 0);
}

void TestDataset::removeDeletesTheRow() {
  auto ds = partners();
  ds->open();
  ds->next();
  ds->remove();
  QCOMPARE(ds->recordCount(), 2);
  // After Beta at row 1 is removed, Gamma moves up into row 1 and becomes current.
  QCOMPARE(ds->text("nev"), QString("Gamma Zrt."));
  QCOMPARE(count("select count(*) from partner where nev = 'Beta Kft.'"), 0);
  // Deleting while inserting only drops the new row.
  ds->append();
  // An unposted appended row is discarded locally. Neither the dataset nor the table shrinks below
  // two.
  ds->remove();
  QCOMPARE(ds->recordCount(), 2);
  QCOMPARE(count("select count(*) from partner"), 2);
}

void TestDataset::textIsCutToItsColumn() {
  auto ds = partners();
  ds->open();
  ds->edit();
  ds->setValue("nev", QString(100, QChar(u'ő')));
  // setValue truncates to the varchar(80) length of nev at once, before the post, so 100
  // characters become 80.
  QCOMPARE(ds->text("nev").size(), 80);
  ds->setValue("megjegyzes", QString(5000, 'x'));  // text has no limit
  QCOMPARE(ds->text("megjegyzes").size(), 5000);
  ds->post();
  // length() on the server confirms that 80 characters were stored.
  QCOMPARE(count("select length(nev) from partner where nev like 'ő%'"), 80);
}

void TestDataset::textIsCutByCharacters() {
  // The server counts characters, not UTF-16 units: a character outside the basic plane is one
  // character of a varchar(9) and is never split in two.
  auto ds = partners();
  ds->open();
  ds->edit();
  ds->setValue("isz", QString::fromUtf8("1234567\xF0\x9F\x98\x80\xE6\xBC\xA2\xF0\x9F\x98\x80"));
  QCOMPARE(ds->text("isz"), QString::fromUtf8("1234567\xF0\x9F\x98\x80\xE6\xBC\xA2"));
  // The trailing '!' is past the column's limit and is the part that is cut.
  ds->setValue("isz", QString::fromUtf8("12345678\xF0\x9F\x98\x80!"));
  QCOMPARE(ds->text("isz"), QString::fromUtf8("12345678\xF0\x9F\x98\x80"));
  ds->post();
  QCOMPARE(other_.exec("select isz from partner where isz like '12345678%'").value(0, 0).toString(),
           QString::fromUtf8("12345678\xF0\x9F\x98\x80"));
}

void TestDataset::hungarianTextRoundTrips() {
  auto ds = partners();
  ds->open();
  ds->append();
  // nev is varchar(80), so only its first 80 characters are posted, and the later search uses the
  // same prefix.
  ds->setValue("nev", kHungarian.left(80));
  ds->setValue("megjegyzes", kHungarian);
  ds->post();
  const Result stored = other_.exec(
      "select megjegyzes, convert_to(megjegyzes, 'WIN1250') as bytes from partner "
      "where partner_kod = $1",
      {ds->value("partner_kod")});
  QCOMPARE(stored.value(0, "megjegyzes").toString(), kHungarian);
  // What a workstation with the windows-1250 client encoding receives is the same text.
  QCOMPARE(stored.value(0, "bytes").toByteArray(), kit::text::toCp1250(kHungarian));
  // The :nev placeholder in the where clause is filled by setParam, not pasted into the SQL.
  auto again = partners("nev = :nev");
  again->setParam("nev", kHungarian.left(80));
  again->open();
  QCOMPARE(again->recordCount(), 1);
  QCOMPARE(again->text("megjegyzes"), kHungarian);
}

void TestDataset::parametersAreValuesNeverSql() {
  const QString nasty = "O'Brien \"Kft\"; drop table partner; --";
  auto ds = partners();
  ds->open();
  ds->append();
  ds->setValue("nev", nasty);
  ds->post();
  auto found = partners("nev = :nev");
  // The parameter is set as "NEV" while the SQL says :nev, so parameter names match regardless of
  // case.
  found->setParam("NEV", nasty);
  found->open();
  QCOMPARE(found->recordCount(), 1);
  QCOMPARE(found->text("nev"), nasty);
  // Four rows (three seeds plus the new one) show that the text was stored as a value and the
  // table still exists.
  QCOMPARE(count("select count(*) from partner"), 4);
}

void TestDataset::invalidValuesAreRefused_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("message");
  // Each row names a column, a text that cannot be converted to its type, and the exact message
  // setValue must raise.
  QTest::newRow("integer") << "letszam"
                           << "sok"
                           << "„sok” nem érvényes egész szám.";
  QTest::newRow("date") << "datum_kelt"
                        << "2024.13.45."
                        << "„2024.13.45.” nem érvényes dátum.";
}

void TestDataset::invalidValuesAreRefused() {
  QFETCH(QString, field);
  QFETCH(QString, value);
  QFETCH(QString, message);
  auto ds = partners();
  ds->open();
  ds->edit();
  const QVariant before = ds->value(field);
  try {
    ds->setValue(field, value);
    QFAIL("accepted");
  } catch (const DbError& e) {
    QCOMPARE(e.message(), message);
  }
  // A refused value leaves the field at what it held before and does not mark the row modified.
  QCOMPARE(ds->value(field), before);
  QVERIFY(!ds->isModified());
  // Empty text is an empty (NULL) value, and text that is a number is taken.
  ds->setValue(field, "");
  // An empty string is accepted for both the integer and the date column and stores NULL.
  QVERIFY(ds->isNull(field));
}

void TestDataset::transactionGuard() {
  auto ds = partners();
  ds->open();
  try {
    // The outer Transaction begins the transaction. Leaving its scope through the exception
    // without commit rolls back everything, including the posted row.
    Transaction t(conn_);
    ds->append();
    ds->setValue("nev", "Visszagörgetett");
    ds->post();
    {
      // A Transaction opened while one is active becomes a savepoint. Destroying it uncommitted
      // undoes only its own insert, and the depth goes back to 1.
      Transaction inner(conn_);  // a savepoint
      conn_.exec("insert into partner (nev) values ('Belső')");
    }  // rolled back alone
    QCOMPARE(conn_.transactionDepth(), 1);
    throw std::runtime_error("failure after the post");
  } catch (const std::runtime_error&) {
  }
  QCOMPARE(conn_.transactionDepth(), 0);
  QCOMPARE(count("select count(*) from partner where nev in ('Visszagörgetett', 'Belső')"), 0);
  {
    Transaction t(conn_);
    conn_.exec("insert into partner (nev) values ('Megmaradt')");
    {
      Transaction inner(conn_);
      conn_.exec("insert into partner (nev) values ('Belső')");
      // Committing the savepoint only releases it. The row becomes permanent when the outer
      // t.commit succeeds, which is why both rows count as 2.
      inner.commit();
    }
    t.commit();
  }
  QCOMPARE(count("select count(*) from partner where nev in ('Megmaradt', 'Belső')"), 2);
}

namespace {
// The three ways the transaction in failedTransactionReturnsRowToEditing can end without
// committing.
enum class Ending { Exception, CommitRefused, ConnectionLost };
}

void TestDataset::failedTransactionReturnsRowToEditing_data() {
  QTest::addColumn<Ending>("ending");
  QTest::addColumn<bool>("inserting");
  // Crossing the three endings with insert and edit gives six data rows.
  for (const bool inserting : {true, false}) {
    const char* row = inserting ? "new row" : "changed row";
    QTest::addRow("%s, exception before the commit", row) << Ending::Exception << inserting;
    QTest::addRow("%s, commit refused by a deferred check", row) << Ending::CommitRefused << inserting;
    QTest::addRow("%s, connection lost before the commit", row) << Ending::ConnectionLost << inserting;
  }
}

// A row posted inside a transaction that does not commit is not saved: it goes back to
// editing with what was typed, and saving it again stores it once.
void TestDataset::failedTransactionReturnsRowToEditing() {
  QFETCH(Ending, ending);
  QFETCH(bool, inserting);
  // The foreign key on late_check is checked only at commit, so an insert referencing a missing
  // partner succeeds and then makes the commit fail.
  conn_.execScript(
      "drop table if exists late_check;"
      "create table late_check (pkod integer references partner deferrable initially deferred)");
  auto ds = partners();
  ds->open();
  QVERIFY(ds->locate("nev", "Beta Kft."));
  if (inserting)
    ds->append();
  else
    ds->edit();
  ds->setValue("nev", "Új Név Kft.");
  ds->setValue("letszam", 7);
  bool lostReported = false;
  // Records whether conn_ reports losing its connection. It is reset after the try so that later
  // tests are not affected.
  conn_.connectionLost = [&] { lostReported = true; };
  // The server process id of conn_, so that other_ can terminate exactly that session.
  const int pid = conn_.exec("select pg_backend_pid()").value(0, 0).toInt();
  bool failed = false;
  try {
    Transaction t(conn_);
    ds->post();
    // Inside the transaction the post already reports Browse. The row is sent back to Insert or
    // Edit only once the transaction fails.
    QCOMPARE(ds->state(), Dataset::State::Browse);
    if (ending == Ending::Exception) throw std::runtime_error("failure after the post");
    if (ending == Ending::CommitRefused) conn_.exec("insert into late_check values (-1)");
    // pg_terminate_backend ends conn_'s session from the other connection and waits up to 5000 ms.
    // The following commit then fails with a lost connection.
    if (ending == Ending::ConnectionLost) other_.exec("select pg_terminate_backend($1, 5000)", {pid});
    t.commit();
  } catch (const std::runtime_error&) {  // the thrown failure, or the DbError of the commit
    failed = true;
  }
  conn_.connectionLost = nullptr;
  QVERIFY(failed);
  QCOMPARE(lostReported, ending == Ending::ConnectionLost);
  QCOMPARE(conn_.transactionDepth(), 0);
  QCOMPARE(ds->state(), inserting ? Dataset::State::Insert : Dataset::State::Edit);
  QCOMPARE(ds->text("nev"), QString("Új Név Kft."));
  QCOMPARE(ds->value("letszam").toInt(), 7);
  QVERIFY(ds->modifiedFields().contains("nev"));
  QCOMPARE(count("select count(*) from partner where nev = 'Új Név Kft.'"), 0);
  // Neither the new row nor the edit reached the table. The original Beta row is untouched.
  QCOMPARE(count("select count(*) from partner where nev = 'Beta Kft.'"), 1);

  // Only the connection-lost case closes conn_. The retried post must then store the row exactly
  // once: four rows when inserting, three when editing.
  if (!conn_.isOpen()) conn_.reopen();
  ds->post();
  QCOMPARE(count("select count(*) from partner where nev = 'Új Név Kft.'"), 1);
  QCOMPARE(count("select count(*) from partner"), inserting ? 4 : 3);
  QCOMPARE(ds->recordCount(), inserting ? 4 : 3);
}

void TestDataset::savepointRollbackReturnsOnlyItsRows() {
  auto outer = partners();
  auto inner = partners();
  outer->open();
  inner->open();
  {
    Transaction t(conn_);
    outer->append();
    outer->setValue("nev", "Külső");
    outer->post();
    try {
      Transaction savepoint(conn_);
      inner->append();
      inner->setValue("nev", "Belső");
      inner->post();
      conn_.exec("insert into partner (letszam) values (-1)");  // refused by the check
      savepoint.commit();
    } catch (const DbError&) {
    }
    QCOMPARE(inner->state(), Dataset::State::Insert);
    QCOMPARE(outer->state(), Dataset::State::Browse);
    t.commit();
  }
  QCOMPARE(outer->state(), Dataset::State::Browse);
  QCOMPARE(inner->text("nev"), QString("Belső"));
  QCOMPARE(count("select count(*) from partner where nev = 'Külső'"), 1);
  QCOMPARE(count("select count(*) from partner where nev = 'Belső'"), 0);
}

void TestDataset::unansweredCommitIsSettledOnReconnect_data() {
  QTest::addColumn<bool>("inserting");
  QTest::addColumn<bool>("typedSince");
  // typedSince decides whether the row is changed again after the failed commit and before the
  // reconnect.
  QTest::newRow("new row") << true << false;
  QTest::newRow("new row, typed into after the failure") << true << true;
  QTest::newRow("changed row") << false << false;
}

// The connection breaks after the server got the commit and before its answer arrived: the
// save is reported as failed and the row returns to editing, but once connected again the
// server says it was committed, and the row is saved once, not twice.
void TestDataset::unansweredCommitIsSettledOnReconnect() {
  QFETCH(bool, inserting);
  QFETCH(bool, typedSince);
  // The dataset talks to the server through the proxy, which can drop the connection after a
  // chosen statement.
  CuttingProxy proxy(db_->params().port);
  ConnectionParams params = db_->params();
  params.port = proxy.port();
  Connection c;
  c.open(params);
  Dataset ds(c, "ZQueryPartner");
  ds.setSql("select *\nfrom partner\norder by nev");
  ds.open();
  QVERIFY(ds.locate("nev", "Beta Kft."));
  if (inserting)
    ds.append();
  else
    ds.edit();
  ds.setValue("nev", "Kétséges Kft.");
  // The connection is dropped right after the COMMIT is sent, so the server commits but the client
  // never hears the answer.
  proxy.cutAfter("COMMIT");
  try {
    Transaction t(c);
    ds.post();
    t.commit();
    QFAIL("the commit must go unanswered");
  } catch (const DbError& e) {
    // The missing answer is reported as a connection error, not a server error.
    QCOMPARE(e.kind(), DbError::Kind::Connection);
  }
  QCOMPARE(ds.state(), inserting ? Dataset::State::Insert : Dataset::State::Edit);
  // Checked through other_: the server did carry out the commit, although the client was told it
  // failed.
  QCOMPARE(count("select count(*) from partner where nev = 'Kétséges Kft.'"), 1);  // carried out
  if (typedSince) ds.setValue("letszam", 9);

  c.reopen();  // as the watchdog does once the server answers
  // On reopen the dataset learns that the commit happened. An untouched row settles into Browse,
  // while a row typed into since stays in Edit to carry the new value.
  QCOMPARE(ds.state(), typedSince ? Dataset::State::Edit : Dataset::State::Browse);
  QCOMPARE(ds.text("nev"), QString("Kétséges Kft."));
  // Either way, posting now leaves a single Kétséges Kft. row. With typedSince it becomes an
  // update that writes 9 into letszam.
  ds.post();
  QCOMPARE(count("select count(*) from partner where nev = 'Kétséges Kft.'"), 1);
  QCOMPARE(count("select count(*) from partner"), inserting ? 4 : 3);
  if (typedSince) QCOMPARE(count("select letszam from partner where nev = 'Kétséges Kft.'"), 9);
}

void TestDataset::pendingEditRefusesNavigation() {
  auto ds = partners();
  ds->open();
  ds->edit();
  ds->setValue("nev", "Szerkesztés alatt");
  // next, refresh, append and open each discard or bypass the current edit, so each one must throw
  // instead.
  for (auto command :
       {std::function<void()>([&] { ds->next(); }), std::function<void()>([&] { ds->refresh(); }),
        std::function<void()>([&] { ds->append(); }), std::function<void()>([&] { ds->open(); })}) {
    try {
      command();
      QFAIL("the pending edit was bypassed");
    } catch (const DbError& e) {
      QCOMPARE(e.message(), QString("Az adatok még szerkesztés alatt vannak. Először rögzítsük!"));
    }
    // Each refused command leaves the typed value in place, and the loop ends still in Edit.
    QCOMPARE(ds->text("nev"), QString("Szerkesztés alatt"));
  }
  QCOMPARE(ds->state(), Dataset::State::Edit);
}

void TestDataset::updateOfARowDeletedElsewhere() {
  auto ds = partners();
  ds->open();
  ds->edit();
  ds->setValue("letszam", 5);
  // The row being edited (Alfa, row 0) is deleted by the other session, so the update finds
  // nothing to change.
  other_.exec("delete from partner where nev = 'Alfa Bt.'");
  QVERIFY_THROWS_EXCEPTION(DbError, ds->post());
  // The failed post keeps the row in Edit with the typed letszam.
  QCOMPARE(ds->state(), Dataset::State::Edit);
  QCOMPARE(ds->value("letszam").toInt(), 5);
}

void TestDataset::refreshReturnsToTheSameRow() {
  auto ds = partners();
  ds->open();
  QVERIFY(ds->locate("nev", "Gamma Zrt."));
  // 'Aaa Kft.' sorts before every seed row, so after the refresh Gamma moves from row 2 to row 3
  // and the cursor follows it by content.
  other_.exec("insert into partner (nev) values ('Aaa Kft.')");
  ds->refresh();
  QCOMPARE(ds->recordCount(), 4);
  QCOMPARE(ds->text("nev"), QString("Gamma Zrt."));
  QCOMPARE(ds->currentRow(), 3);
}

void TestDataset::roundTripsPerStatement() {
  conn_.resetRoundTrips();
  conn_.exec("select 1");
  QCOMPARE(conn_.roundTrips(), 1);
  // A parameterised statement still costs only one round trip, making 2.
  conn_.exec("select * from partner where nev = $1", {"Alfa Bt."});
  QCOMPARE(conn_.roundTrips(), 2);
  auto ds = partners();
  ds->open();
  // open is 3, the post of the edit is 4 and the remove is 5.
  QCOMPARE(conn_.roundTrips(), 3);
  ds->edit();
  ds->setValue("letszam", 7);
  ds->post();
  ds->remove();
  QCOMPARE(conn_.roundTrips(), 5);

  // In a transaction the BEGIN travels with the first statement: a save costs two round trips
  // (BEGIN + the row, COMMIT), and a transaction that sent nothing costs none.
  {
    Transaction t(conn_);
    t.commit();
  }
  {
    Transaction t(conn_);
  }
  // Neither the committed nor the abandoned empty transaction sent anything, so the count stays at
  // 5.
  QCOMPARE(conn_.roundTrips(), 5);
  ds->edit();
  ds->setValue("letszam", 8);
  {
    Transaction t(conn_);
    ds->post();
    t.commit();
  }
  // BEGIN travels with the row (6) and COMMIT is the second trip (7).
  QCOMPARE(conn_.roundTrips(), 7);
  QCOMPARE(count("select count(*) from partner where letszam = 8"), 1);
}

void TestDataset::modelFollowsTheDataset() {
  auto ds = partners();
  // Each pair is a field and its header. An empty header falls back to the field name, as column 2
  // shows.
  DatasetModel model(*ds, {{"nev", "Név"}, {"datum_kelt", "Kelte"}, {"szerzodes", ""}});
  ds->open();
  QCOMPARE(model.rowCount(), 3);
  QCOMPARE(model.columnCount(), 3);
  QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Név"));
  QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("szerzodes"));
  QCOMPARE(model.index(0, 0).data().toString(), QString("Alfa Bt."));
  ds->append();
  QCOMPARE(model.rowCount(), 4);
  ds->setValue("nev", "Új partner");
  ds->setValue("datum_kelt", QDate(2013, 5, 7));
  // The model shows unposted values of the appended row at index 3.
  QCOMPARE(model.index(3, 0).data().toString(), QString("Új partner"));  // shows what is typed
  ds->post();
  // Date cells are formatted in the "yyyy. MM. dd." style.
  QCOMPARE(model.index(3, 1).data().toString(), QString("2013. 05. 07."));
  ds->remove();
  QCOMPARE(model.rowCount(), 3);
  ds->append();
  ds->cancel();
  QCOMPARE(model.rowCount(), 3);
  ds->close();
  // After close the model reports no rows.
  QCOMPARE(model.rowCount(), 0);
}

void TestDataset::unreachableServerFailsQuickly() {
  Connection c;
  ConnectionParams p = db_->params();
  // Connecting to a port with no listener must fail with a Connection error instead of waiting.
  p.port = 1;  // nothing listens there
  try {
    c.open(p);
    QFAIL("connected to a closed port");
  } catch (const DbError& e) {
    QCOMPARE(e.kind(), DbError::Kind::Connection);
    QVERIFY(!e.message().isEmpty());
  }
  QVERIFY(!c.isOpen());
  // A connection that failed to open refuses statements with DbError.
  QVERIFY_THROWS_EXCEPTION(DbError, c.exec("select 1"));
}

QTEST_GUILESS_MAIN(TestDataset)
#include "test_dataset.moc"
