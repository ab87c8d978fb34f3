#include "Connection.h"

#include <libpq-fe.h>

#include <QUuid>
#include <vector>

#include "ArrayLiteral.h"
#include "DbError.h"
#include "PgValue.h"
#include "SqlParams.h"

namespace kit::data {
namespace {

QString noConnectionMessage() {
  return QStringLiteral("Nincs kapcsolat az adatbázissal.");
}

QString field(const PGresult* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value ? QString::fromUtf8(value) : QString();
}

// Server notices ("table does not exist, skipping") are not the user's business.
void ignoreNotice(void*, const char*) {}

bool succeeded(const PGresult* result) {
  return result && (PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK);
}

// The statement whose answer speaks for a pipeline that did not go through: the first that
// failed (the ones after it were not carried out) or was not answered at all (the connection
// broke on the way); -1 when every statement was carried out.
int firstFailure(const std::vector<PGresult*>& results) {
  for (size_t i = 0; i < results.size(); ++i)
    if (!results[i] || (!succeeded(results[i]) && PQresultStatus(results[i]) != PGRES_PIPELINE_ABORTED))
      return int(i);
  return -1;
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
  close();
}

void Connection::open(const ConnectionParams& params) {
  close();
  params_ = params;
  const QByteArray host = params.host.toUtf8(), port = QByteArray::number(params.port),
                   db = params.database.toUtf8(), user = params.user.toUtf8(),
                   password = params.password.toUtf8(),
                   timeout = QByteArray::number(params.connectTimeoutSeconds);
  std::vector<const char*> keys, values;
  // The values must outlive the connect call: only named locals and literals go in.
  const auto add = [&](const char* key, const char* value) {
    if (!*value) return;
    keys.push_back(key);
    values.push_back(value);
  };
  add("host", host.constData());
  add("port", port.constData());
  add("dbname", db.constData());
  add("user", user.constData());
  add("password", password.constData());
  add("connect_timeout", timeout.constData());
  add("client_encoding", "UTF8");
  add("application_name", "vareko");
  keys.push_back(nullptr);
  values.push_back(nullptr);

  conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
  if (PQstatus(conn_) != CONNECTION_OK) {
    const QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    PQfinish(conn_);
    conn_ = nullptr;
    throw DbError(message, DbError::Kind::Connection);
  }
  PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
  depth_ = 0;
  resolveUnansweredCommit();
}

void Connection::close() {
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
  beginPending_ = false;
  queue_.clear();
  // An open transaction dies with the connection.
  endTransactionLevels(0);
}

bool Connection::isOpen() const {
  return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

void Connection::reopen() {
  open(params_);
}

bool Connection::serverAnswers() const {
  const QByteArray conninfo = QStringLiteral("host='%1' port=%2 connect_timeout=%3")
                                  .arg(params_.host)
                                  .arg(params_.port)
                                  .arg(params_.connectTimeoutSeconds)
                                  .toUtf8();
  return PQping(conninfo.constData()) == PQPING_OK;
}

Result Connection::check(PGresult* result) {
  ++roundTrips_;
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return Result(result);
  fail(result);
}

void Connection::fail(PGresult* result) {
  const bool lost = PQstatus(conn_) != CONNECTION_OK;
  if (lost) {
    // The server rolled back whatever transaction was open; nothing of it is saved.
    endTransactionLevels(0);
    if (connectionLost) connectionLost();
  }
  if (!result) {
    throw DbError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed(), DbError::Kind::Connection);
  }
  QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
  if (message.isEmpty()) message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
  const QString detail = field(result, PG_DIAG_MESSAGE_DETAIL);
  DbError error(detail.isEmpty() ? message : message + QLatin1Char('\n') + detail,
                lost ? DbError::Kind::Connection : DbError::Kind::Server);
  error.withServerFields(field(result, PG_DIAG_SQLSTATE), detail, field(result, PG_DIAG_TABLE_NAME),
                         field(result, PG_DIAG_COLUMN_NAME), field(result, PG_DIAG_CONSTRAINT_NAME));
  PQclear(result);
  throw error;
}

Result Connection::exec(const QString& sql, const QVariantList& params) {
  if (!conn_) throw DbError(noConnectionMessage(), DbError::Kind::Connection);
  // VAREKO_TRACE_SQL=1 writes every statement to the debug output (counting round trips by hand).
  if (qEnvironmentVariableIsSet("VAREKO_TRACE_SQL")) qDebug("SQL: %s", qPrintable(sql.simplified()));
  std::vector<QByteArray> texts(params.size());
  std::vector<const char*> values(params.size());
  for (qsizetype i = 0; i < params.size(); ++i) {
    bool isNull = false;
    texts[i] = toPgText(params[i], &isNull);
    values[i] = isNull ? nullptr : texts[i].constData();
  }
  const QByteArray text = sql.toUtf8();
  flushQueue();  // what was queued goes first, in order
  if (beginPending_) return execAfterBegin(text, values);
  return check(
      PQexecParams(conn_, text.constData(), int(params.size()), nullptr, values.data(), nullptr, nullptr, 0));
}

Result Connection::execAfterBegin(const QByteArray& sql, const std::vector<const char*>& values) {
  beginPending_ = false;
  const int count = int(values.size());
  if (PQenterPipelineMode(conn_) != 1) {
    sendBegin();
    return check(PQexecParams(conn_, sql.constData(), count, nullptr, values.data(), nullptr, nullptr, 0));
  }
  // BEGIN, the transaction's id and the statement go out together and come back together.
  const bool sent =
      PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
      PQsendQueryParams(conn_, "SELECT pg_current_xact_id()::text", 0, nullptr, nullptr, nullptr, nullptr,
                        0) == 1 &&
      PQsendQueryParams(conn_, sql.constData(), count, nullptr, values.data(), nullptr, nullptr, 0) == 1 &&
      PQpipelineSync(conn_) == 1;
  std::vector<PGresult*> results;  // one a statement, each followed by a null, then the sync
  while (sent && results.size() < 3 && PQstatus(conn_) == CONNECTION_OK) {
    PGresult* result = PQgetResult(conn_);
    if (!result) break;
    results.push_back(result);
    while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);
  }
  if (PQstatus(conn_) == CONNECTION_OK) {
    while (PGresult* sync = PQgetResult(conn_)) {
      const bool done = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
      PQclear(sync);
      if (done) break;
    }
    PQexitPipelineMode(conn_);
  }
  if (results.size() == 3 && succeeded(results[0]) && succeeded(results[1])) {
    transactionId_ = QString::fromUtf8(PQgetvalue(results[1], 0, 0));
    PQclear(results[0]);
    PQclear(results[1]);
    return check(results[2]);  // the statement's own result or error
  }
  // The first statement that failed speaks for all (the ones after it were not carried out);
  // none at all: the connection broke on the way.
  PGresult* answer = nullptr;
  for (PGresult* result : results) {
    if (!answer && !succeeded(result) && PQresultStatus(result) != PGRES_PIPELINE_ABORTED)
      answer = result;
    else
      PQclear(result);
  }
  return check(answer);
}

Result Connection::execNamed(const QString& sql, const QVariantHash& params) {
  const PositionalSql positional = toPositional(sql);
  QVariantList values;
  values.reserve(positional.names.size());
  for (const QString& name : positional.names) values.append(params.value(name));
  return exec(positional.text, values);
}

Result Connection::execScript(const QString& script) {
  if (!conn_) throw DbError(noConnectionMessage(), DbError::Kind::Connection);
  flushQueue();
  if (beginPending_) sendBegin();
  if (qEnvironmentVariableIsSet("VAREKO_TRACE_SQL")) qDebug("SQL: %s", qPrintable(script.simplified()));
  const QByteArray text = script.toUtf8();
  // PQexec returns the last statement's result; an error stops the script there.
  return check(PQexec(conn_, text.constData()));
}

void Connection::begin() {
  if (depth_ == 0) {
    // Sent with the transaction's first statement, in the same round trip.
    if (!conn_) throw DbError(noConnectionMessage(), DbError::Kind::Connection);
    beginPending_ = true;
    transactionId_.clear();
  } else {
    exec(QStringLiteral("SAVEPOINT vareko_%1").arg(depth_));  // after what was queued before it
  }
  ++depth_;
}

void Connection::sendBegin() {
  beginPending_ = false;
  // The transaction's id comes with the BEGIN: should the connection break while its commit is
  // on the way, the server can be asked later how it ended.
  transactionId_ = execScript(QStringLiteral("BEGIN; SELECT pg_current_xact_id()::text as xact_id"))
                       .value(0, QStringLiteral("xact_id"))
                       .toString();
}

void Connection::commit() {
  if (depth_ == 0) return;
  if (depth_ == 1 && !queue_.empty()) {
    commitQueued();
    return;
  }
  if (beginPending_) {  // nothing was sent: nothing to commit
    beginPending_ = false;
    depth_ = 0;
    endCallbacks_.clear();
    return;
  }
  --depth_;
  committing_ = depth_ == 0;
  try {
    if (depth_ == 0)
      exec(QStringLiteral("COMMIT"));
    else
      exec(QStringLiteral("RELEASE SAVEPOINT vareko_%1").arg(depth_));
  } catch (...) {
    // A commit the server refused saved nothing; one left unanswered is resolved at the next
    // connection (see endTransactionLevels).
    if (depth_ == 0) endTransactionLevels(0);
    committing_ = false;
    throw;
  }
  committing_ = false;
  if (depth_ > 0) {
    for (auto& [level, callback] : endCallbacks_)
      if (level > depth_) level = depth_;
    return;
  }
  auto committed = std::move(endCallbacks_);
  endCallbacks_.clear();
  for (auto& [level, callback] : committed) callback(TransactionEnd::Committed);
}

void Connection::rollback() {
  if (depth_ == 0) return;
  queue_.clear();  // never sent: nothing of it to undo
  if (beginPending_) {
    beginPending_ = false;
    endTransactionLevels(0);
    return;
  }
  --depth_;
  const int level = depth_;
  try {
    if (depth_ == 0)
      exec(QStringLiteral("ROLLBACK"));
    else
      execScript(QStringLiteral("ROLLBACK TO SAVEPOINT vareko_%1; RELEASE SAVEPOINT vareko_%1").arg(depth_));
  } catch (...) {
    endTransactionLevels(level);
    throw;
  }
  endTransactionLevels(level);
}

void Connection::onTransactionEnd(std::function<void(TransactionEnd)> callback) {
  if (depth_ > 0) endCallbacks_.emplace_back(depth_, std::move(callback));
}

void Connection::endTransactionLevels(int depth) {
  if (depth == 0) depth_ = 0;
  // Undone in the reverse order of registration, as an undo log is.
  std::vector<std::function<void(TransactionEnd)>> ended;
  for (auto it = endCallbacks_.begin(); it != endCallbacks_.end();) {
    if (it->first > depth) {
      ended.push_back(std::move(it->second));
      it = endCallbacks_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = ended.rbegin(); it != ended.rend(); ++it) (*it)(TransactionEnd::RolledBack);
  if (depth == 0 && committing_ && PQstatus(conn_) != CONNECTION_OK) {
    // The commit may have been carried out before the connection broke.
    committing_ = false;
    unansweredCommit_ = commitMarker_.isEmpty() ? transactionId_ : QString();
    unansweredMarker_ = commitMarker_;
    unansweredCallbacks_ = std::move(ended);
  }
  if (depth == 0) commitMarker_.clear();
}

void Connection::resolveUnansweredCommit() {
  if (unansweredCommit_.isEmpty() && unansweredMarker_.isEmpty()) return;
  const QString id = std::exchange(unansweredCommit_, QString());
  const QString marker = std::exchange(unansweredMarker_, QString());
  auto callbacks = std::move(unansweredCallbacks_);
  unansweredCallbacks_.clear();
  bool committed = false;
  try {
    if (!marker.isEmpty()) {
      // The marker went in with the transaction's own statements: there if, and only if, it
      // committed.
      committed =
          exec(QStringLiteral("select count(*) as markers from commit_marker where marker = $1"), {marker})
              .value(0, QStringLiteral("markers"))
              .toInt() > 0;
      if (committed) settledMarkers_.append(marker);
    } else {
      committed = exec(QStringLiteral("select pg_xact_status($1::xid8) as status"), {id})
                      .value(0, QStringLiteral("status"))
                      .toString() == QLatin1String("committed");
    }
  } catch (const DbError&) {
    return;  // not to be told: it stays as reported, not saved
  }
  if (!committed) return;
  for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) (*it)(TransactionEnd::CommittedAfterAll);
}

// ---------------------------------------------------------------- queued statements

void Connection::execQueued(const QString& sql, const QVariantList& params,
                            std::function<void(const Result&)> onResult) {
  if (!conn_) throw DbError(noConnectionMessage(), DbError::Kind::Connection);
  if (depth_ == 0)
    throw DbError(QStringLiteral("Sorba állított utasítás csak nyitott tranzakcióban küldhető."));
  if (qEnvironmentVariableIsSet("VAREKO_TRACE_SQL")) qDebug("SQL (queued): %s", qPrintable(sql.simplified()));
  Queued queued;
  queued.sql = sql.toUtf8();
  queued.texts.resize(params.size());
  queued.nulls.resize(params.size());
  for (qsizetype i = 0; i < params.size(); ++i) {
    bool isNull = false;
    queued.texts[i] = toPgText(params[i], &isNull);
    queued.nulls[i] = isNull;
  }
  queued.onResult = std::move(onResult);
  queue_.push_back(std::move(queued));
}

void Connection::requireQueued(const QString& sql, const QVariantList& params, const QString& message) {
  // A division by the count: zero fails the statement, and with it the transaction.
  execQueued(QStringLiteral("select 1 / (%1)::integer as checked").arg(sql), params);
  queue_.back().refusal = message;
}

std::vector<PGresult*> Connection::sendPipeline(const std::vector<const Queued*>& steps, bool rollbackAfter) {
  ++roundTrips_;
  std::vector<PGresult*> results(steps.size(), nullptr);
  if (PQenterPipelineMode(conn_) != 1) return results;
  bool sent = true;
  for (const Queued* step : steps) {
    std::vector<const char*> values(step->texts.size());
    for (size_t i = 0; i < values.size(); ++i)
      values[i] = step->nulls[i] ? nullptr : step->texts[i].constData();
    sent = sent && PQsendQueryParams(conn_, step->sql.constData(), int(values.size()), nullptr, values.data(),
                                     nullptr, nullptr, 0) == 1;
  }
  sent = sent && PQpipelineSync(conn_) == 1;
  if (rollbackAfter)
    sent = sent && PQsendQueryParams(conn_, "ROLLBACK", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
           PQpipelineSync(conn_) == 1;
  // One result for each step, each followed by a null; then the syncs (and the ROLLBACK's result).
  for (size_t i = 0; sent && i < steps.size() && PQstatus(conn_) == CONNECTION_OK; ++i) {
    PGresult* result = PQgetResult(conn_);
    if (!result) break;
    results[i] = result;
    while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);
  }
  int syncs = rollbackAfter ? 2 : 1;
  while (sent && syncs > 0 && PQstatus(conn_) == CONNECTION_OK) {
    PGresult* result = PQgetResult(conn_);
    if (!result) continue;  // the end of the ROLLBACK's results
    if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) --syncs;
    PQclear(result);
  }
  if (PQstatus(conn_) == CONNECTION_OK) PQexitPipelineMode(conn_);
  return results;
}

void Connection::flushQueue() {
  if (queue_.empty()) return;
  const std::vector<Queued> queue = std::exchange(queue_, {});
  std::vector<Queued> prefix;
  const bool begins = beginPending_;
  beginPending_ = false;
  if (begins) {
    prefix.push_back({"BEGIN", {}, {}, {}, {}});
    prefix.push_back({"SELECT pg_current_xact_id()::text", {}, {}, {}, {}});
  }
  std::vector<const Queued*> steps;
  for (const Queued& q : prefix) steps.push_back(&q);
  for (const Queued& q : queue) steps.push_back(&q);
  std::vector<PGresult*> results = sendPipeline(steps, false);
  if (begins && succeeded(results[1])) transactionId_ = QString::fromUtf8(PQgetvalue(results[1], 0, 0));
  const int failedAt = firstFailure(results);
  if (failedAt < 0) {
    for (size_t i = prefix.size(); i < steps.size(); ++i) {
      Result result(std::exchange(results[i], nullptr));
      if (steps[i]->onResult) steps[i]->onResult(result);
    }
    return;
  }
  PGresult* failed = std::exchange(results[failedAt], nullptr);
  for (PGresult* r : results)
    if (r) PQclear(r);
  failQueued(failed, *steps[failedAt]);
}

void Connection::commitQueued() {
  const std::vector<Queued> queue = std::exchange(queue_, {});
  const bool begins = beginPending_;
  beginPending_ = false;
  // BEGIN, this connection's settled markers deleted (and markers nobody settled for a day
  // swept), this transaction's marker, the statements, COMMIT. A BEGIN sent earlier read the
  // transaction id already: the marker is not needed then.
  const bool marked = begins && !keyColumnOf(QStringLiteral("commit_marker")).isEmpty();
  if (begins && !marked) {
    // A database without the marker table: the id is read with the statements, the COMMIT
    // follows in a round trip of its own.
    queue_ = queue;
    beginPending_ = true;
    try {
      flushQueue();
    } catch (...) {
      try {
        rollback();  // the server's transaction, when the connection is still there
      } catch (...) {
      }
      throw;
    }
    --depth_;
    committing_ = true;
    try {
      exec(QStringLiteral("COMMIT"));
    } catch (...) {
      endTransactionLevels(0);
      committing_ = false;
      throw;
    }
    committing_ = false;
    auto committed = std::move(endCallbacks_);
    endCallbacks_.clear();
    for (auto& [level, callback] : committed) callback(TransactionEnd::Committed);
    return;
  }
  std::vector<Queued> prefix;
  const QStringList deleting = settledMarkers_;
  if (marked) {
    commitMarker_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    prefix.push_back({"BEGIN", {}, {}, {}, {}});
    prefix.push_back(
        {"DELETE FROM commit_marker WHERE marker = ANY($1::text[]) OR commit_marker_kod IN "
         "(SELECT commit_marker_kod FROM commit_marker WHERE created < now() - interval '1 day' "
         "FOR UPDATE SKIP LOCKED)",
         {textArray(deleting).toUtf8()},
         {0},
         {},
         {}});
    prefix.push_back(
        {"INSERT INTO commit_marker (marker) VALUES ($1)", {commitMarker_.toUtf8()}, {0}, {}, {}});
  }
  Queued commitStep{"COMMIT", {}, {}, {}, {}};
  std::vector<const Queued*> steps;
  for (const Queued& q : prefix) steps.push_back(&q);
  for (const Queued& q : queue) steps.push_back(&q);
  steps.push_back(&commitStep);
  if (qEnvironmentVariableIsSet("VAREKO_TRACE_SQL")) qDebug("SQL: COMMIT (with the queued statements)");
  depth_ = 0;
  committing_ = true;
  // One write there and one answer back: the ROLLBACK a failed statement needs is sent only then.
  std::vector<PGresult*> results = sendPipeline(steps, false);
  const int failedAt = firstFailure(results);
  if (failedAt < 0) {
    committing_ = false;
    if (marked) {
      for (const QString& m : deleting) settledMarkers_.removeOne(m);
      settledMarkers_.append(commitMarker_);
    }
    commitMarker_.clear();
    for (size_t i = prefix.size(); i + 1 < steps.size(); ++i) {
      Result result(std::exchange(results[i], nullptr));
      if (steps[i]->onResult) steps[i]->onResult(result);
    }
    if (results.back()) PQclear(results.back());
    auto committed = std::move(endCallbacks_);
    endCallbacks_.clear();
    for (auto& [level, callback] : committed) callback(TransactionEnd::Committed);
    return;
  }
  PGresult* failed = std::exchange(results[failedAt], nullptr);
  for (PGresult* r : results)
    if (r) PQclear(r);
  // A statement the server refused: nothing was saved (the ROLLBACK ends the transaction). The connection
  // lost on the way: the marker (or the id) tells at the next connection whether the COMMIT was carried out
  // (see endTransactionLevels).
  const bool lost = PQstatus(conn_) != CONNECTION_OK;
  if (!lost) {
    committing_ = false;
    try {
      exec(QStringLiteral("ROLLBACK"));  // out of the transaction the failed statement left aborted
    } catch (const DbError&) {
    }
    endTransactionLevels(0);
  }
  try {
    failQueued(failed, *steps[failedAt]);
  } catch (...) {
    committing_ = false;
    commitMarker_.clear();
    throw;
  }
}

void Connection::failQueued(PGresult* failed, const Queued& step) {
  // A check statement that divided by zero on purpose: the refusal it was queued with.
  if (failed && !step.refusal.isEmpty() &&
      QString::fromUtf8(PQresultErrorField(failed, PG_DIAG_SQLSTATE)) == QLatin1String("22012")) {
    PQclear(failed);
    throw DbError(step.refusal, DbError::Kind::Program);
  }
  fail(failed);
}

}  // namespace kit::data
