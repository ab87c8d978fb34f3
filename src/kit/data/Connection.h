#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <functional>
#include <utility>
#include <vector>

#include "Result.h"

struct pg_conn;

namespace kit::data {

// Where and as whom to connect.
struct ConnectionParams {
  QString host;
  int port = 5432;
  QString database;
  QString user;
  QString password;
  int connectTimeoutSeconds = 10;
};

// One connection to the shared database. Every statement of the program goes through it,
// one round trip each, and it counts them, so that tests can hold costly actions to a fixed
// number. Text travels as UTF-8; the database is UTF8, so Hungarian text arrives unchanged
// whatever code page its files were written in.
class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Connects; throws DbError (Kind::Connection) with the client library's message.
  void open(const ConnectionParams& params);
  void close();
  bool isOpen() const;
  // Closes and opens again with the last parameters; throws like open().
  void reopen();
  const ConnectionParams& params() const { return params_; }

  // Whether a server answers at the last parameters' address, without logging in.
  bool serverAnswers() const;

  // One statement with positional parameters ($1, $2, ...).
  Result exec(const QString& sql, const QVariantList& params = {});
  // One statement with named parameters (:name); names are looked up case-insensitively
  // in `params` (keys in lower case), a missing one is NULL.
  Result execNamed(const QString& sql, const QVariantHash& params);
  // Several statements separated by semicolons, sent as one command text (schema scripts);
  // the last statement's result.
  Result execScript(const QString& script);

  // Explicit transactions; an inner begin() opens a savepoint. Prefer the Transaction guard.
  // The BEGIN goes out with the transaction's first statement, in one round trip (libpq's
  // pipeline mode), so a row saved in a transaction costs two round trips, not three.
  void begin();
  void commit();
  void rollback();
  int transactionDepth() const { return depth_; }

  // A statement of the open transaction whose answer nothing waits for: it is queued and goes
  // out with the COMMIT, so that BEGIN, the queued statements and COMMIT travel in one round
  // trip. `onResult` receives its result once the transaction has committed. A statement run
  // with exec() meanwhile sends the queue first, in order. An error in any of them rolls the
  // whole transaction back and is thrown by commit() as the first failing statement's error.
  // Throws DbError without an open transaction.
  void execQueued(const QString& sql, const QVariantList& params = {},
                  std::function<void(const Result&)> onResult = {});
  // A check queued the same way: `sql` answers one row with one number; when it is 0 the whole
  // transaction is rolled back and commit() throws `message` (a row deleted meanwhile, say).
  void requireQueued(const QString& sql, const QVariantList& params, const QString& message);
  bool hasQueued() const { return !queue_.empty(); }

  // How a transaction ended, for what was registered with onTransactionEnd.
  enum class TransactionEnd {
    Committed,
    RolledBack,         // rolled back, refused at its commit, or lost with the connection
    CommittedAfterAll,  // its commit was unanswered (RolledBack was reported then), and the
                        // server, back again, says it was committed
  };
  // Registers what to do when the transaction open now ends. A rollback to a savepoint ends
  // what was registered inside it; a released savepoint hands its registrations to the
  // enclosing level. Without an open transaction the callback is not kept. Callbacks must not
  // throw.
  void onTransactionEnd(std::function<void(TransactionEnd)> callback);

  // Called (once per loss) when a statement finds the connection broken, so that the program
  // can tell the user at once instead of at its next check.
  std::function<void()> connectionLost;

  // Statements sent since the connection was made or the counter was reset.
  qint64 roundTrips() const { return roundTrips_; }
  void resetRoundTrips() { roundTrips_ = 0; }

  // Key columns of the schema's tables, as the data module read them from the catalogue;
  // datasets post by them. Empty text for a table not known.
  void setKeyColumns(QHash<QString, QString> keys) { keys_ = std::move(keys); }
  QString keyColumnOf(const QString& table) const { return keys_.value(table); }

  pg_conn* handle() const { return conn_; }

 private:
  // A statement waiting in the queue of the open transaction.
  struct Queued {
    QByteArray sql;
    std::vector<QByteArray> texts;
    std::vector<char> nulls;
    std::function<void(const Result&)> onResult;
    QString refusal;  // a check: its failure is this message
  };
  Result check(struct pg_result* result);
  // The error of a failed result (or of none), thrown; the round trip counted by the caller.
  [[noreturn]] void fail(struct pg_result* result);
  // Throws the error of a queued statement that failed (null: the connection broke on the way).
  [[noreturn]] void failQueued(struct pg_result* failed, const Queued& step);
  // Sends `steps` as one pipeline ending in a sync, followed by a ROLLBACK with a sync of its
  // own when `rollbackAfter` (ending a transaction that a failed step left aborted). One round
  // trip. One result for each step, null for those not answered (the connection broke).
  std::vector<struct pg_result*> sendPipeline(const std::vector<const Queued*>& steps, bool rollbackAfter);
  // Sends the transaction's pending BEGIN and the queued statements (nothing when there are none).
  void flushQueue();
  // The commit of a transaction with queued statements: one pipeline with the COMMIT.
  void commitQueued();
  // The statement of a transaction whose BEGIN is still to be sent, together with it.
  Result execAfterBegin(const QByteArray& sql, const std::vector<const char*>& values);
  void sendBegin();
  // Ends the registrations of the levels above `depth` (they count as rolled back); those of
  // a commit left unanswered are kept until the server says how it ended.
  void endTransactionLevels(int depth);
  // Asks the server, once connected again, whether the unanswered commit was committed.
  void resolveUnansweredCommit();

  pg_conn* conn_ = nullptr;
  ConnectionParams params_;
  int depth_ = 0;
  // (level, callback) for every registration of the open transaction, in registration order.
  std::vector<std::pair<int, std::function<void(TransactionEnd)>>> endCallbacks_;
  bool beginPending_ = false;  // a transaction begun, its BEGIN not sent yet
  QString transactionId_;      // of the open transaction, read when it began
  bool committing_ = false;
  // A commit sent when the connection broke: its transaction and registrations.
  QString unansweredCommit_;
  // A commit pipeline that also began its transaction cannot read the transaction id in time:
  // it inserts this marker into commit_marker instead, whose presence tells later that it
  // committed. The marker of the pipeline on the way, and of the one left unanswered.
  QString commitMarker_;
  QString unansweredMarker_;
  // This connection's markers of transactions whose outcome is known: deleted by its next
  // pipelined commit.
  QStringList settledMarkers_;
  std::vector<Queued> queue_;
  std::vector<std::function<void(TransactionEnd)>> unansweredCallbacks_;
  qint64 roundTrips_ = 0;
  QHash<QString, QString> keys_;
};

}  // namespace kit::data
