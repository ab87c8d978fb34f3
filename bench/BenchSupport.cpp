/*
 * Sets up what the benchmarks run against and prints what they measure. The server address comes
 * from the environment, and an admin connection to its "postgres" database creates and drops one
 * database per process. withOwnDatabase calls create, the body and drop in that order. Measures
 * run directly and then, when a proxy program is named, through it on the server port plus 1000,
 * which is how linkOf tells the links apart. Figures go to standard output as tab-separated lines.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>
#include <cmath>
#include <cstdio>

#include "kit/data/DbError.h"

namespace bench {

// qEnvironmentVariableIntValue yields 0 when PGPORT is unset or not a number, so either case
// counts as no server.
bool serverGiven() {
  if (serverParams().port != 0) return true;
  std::fprintf(stderr, "no database server: run scripts/bench\n");
  return false;
}

void runDeliveredScript(kit::data::Connection& connection, const char* name) {
  // A script that cannot be opened becomes a DbError, which withOwnDatabase turns into exit code
  // 1.
  QFile script(QStringLiteral(VAREKO_DIST_DIR "/SQL/") + QLatin1String(name));
  if (!script.open(QIODevice::ReadOnly)) throw kit::data::DbError(QStringLiteral("missing %1").arg(name));
  connection.execScript(QString::fromUtf8(script.readAll()));
}

kit::data::ConnectionParams serverParams() {
  // The values are given by position, so their order has to follow the member order of
  // ConnectionParams.
  return {qEnvironmentVariable("PGHOST", "127.0.0.1"),
          qEnvironmentVariableIntValue("PGPORT"),
          "postgres",
          qEnvironmentVariable("PGUSER", "vareko"),
          {},
          10};
}

kit::data::ConnectionParams createDatabase(const QString& name) {
  kit::data::Connection admin;
  admin.open(serverParams());
  // The name goes into the statement unquoted, so it must be a plain identifier such as
  // "bench_dataset_4321".
  admin.exec(QString("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
  kit::data::ConnectionParams params = serverParams();
  params.database = name;
  return params;
}

int withOwnDatabase(const char* benchmark,
                    const std::function<void(kit::data::Connection& setup,
                                             const kit::data::ConnectionParams& params)>& body) {
  if (!serverGiven()) return 1;
  // The process id keeps simultaneous runs of one benchmark apart: "bench_dataset" in process 4321
  // gives "bench_dataset_4321".
  const QString name =
      QStringLiteral("%1_%2").arg(QLatin1String(benchmark)).arg(QCoreApplication::applicationPid());
  try {
    const kit::data::ConnectionParams params = createDatabase(name);
    {
      kit::data::Connection setup;
      setup.open(params);
      body(setup, params);
    }
    // Reached only when creation and body finish without throwing; after a DbError the database
    // stays on the server.
    dropDatabase(name);
  } catch (const kit::data::DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}

void dropDatabase(const QString& name) {
  kit::data::Connection admin;
  admin.open(serverParams());
  // Runs from the "postgres" database, since a database cannot be dropped while connected to it;
  // FORCE also ends sessions still using it.
  admin.exec(QString("DROP DATABASE %1 WITH (FORCE)").arg(name));
}

namespace {
bool waitForPort(int port) {
  // Up to 50 attempts, each waiting at most 100 ms to connect and then sleeping 100 ms, so about
  // 10 s before giving up.
  for (int i = 0; i < 50; ++i) {
    QTcpSocket s;
    s.connectToHost("127.0.0.1", quint16(port));
    if (s.waitForConnected(100)) return true;
    QThread::msleep(100);
  }
  return false;
}
}  // namespace

void throughLatencyProxy(const kit::data::ConnectionParams& direct,
                         const std::function<void(const kit::data::ConnectionParams&)>& measure) {
  const QString proxy = qEnvironmentVariable("VAREKO_LATENCY_PROXY");
  if (proxy.isEmpty()) return;
  // A server on 5432 gives a proxy listening on 6432 that forwards to 5432.
  const int listen = direct.port + 1000;
  QProcess process;
  process.start(proxy, {QString::number(listen), QString::number(direct.port), "25", "600"});
  // When the proxy does not start or accept connections in time, measure is skipped without a
  // message.
  if (process.waitForStarted() && waitForPort(listen)) {
    kit::data::ConnectionParams slow = direct;
    slow.port = listen;
    measure(slow);
  }
  // Runs whether or not measure ran; waitForFinished collects the killed process before QProcess
  // goes out of scope.
  process.kill();
  process.waitForFinished();
}

void directAndOverSlowLink(
    const kit::data::ConnectionParams& direct,
    const std::function<void(const char*, const kit::data::ConnectionParams&)>& measure) {
  measure("Direct connection", direct);
  throughLatencyProxy(direct, [&](const kit::data::ConnectionParams& slow) {
    measure("Through the latency proxy (25 ms each way)", slow);
  });
}

const char* linkOf(const kit::data::ConnectionParams& params) {
  // Only ports are compared, so any parameters whose port differs from PGPORT count as the slow
  // link.
  return params.port == serverParams().port ? kDirect : kSlowLink;
}

double connectBaseline(kit::data::Connection& connection, const kit::data::ConnectionParams& params) {
  QElapsedTimer timer;
  timer.start();
  connection.open(params);
  connection.exec("select 1");
  const double baseline = double(timer.nsecsElapsed()) / 1e6;
  std::printf("  %-46s %9.2f ms\n", "baseline: connect + one query", baseline);
  figure("baseline: connect + one query", linkOf(params), baseline, "ms");
  return baseline;
}

void figure(const QString& measure, const char* link, double value, const char* unit) {
  const auto field = [](QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.toUtf8();
  };
  const QString benchmark =
      QCoreApplication::instance() ? QCoreApplication::applicationName() : QStringLiteral("bench");
  // The precision argument picks the decimals: 42.0 prints "42", 3.14159 prints "3.14".
  std::printf("FIGURE\t%s\t%s\t%s\t%.*f\t%s\n", field(benchmark).constData(), field(measure).constData(),
              field(QString::fromUtf8(link)).constData(), value == std::floor(value) ? 0 : 2, value,
              field(QString::fromUtf8(unit)).constData());
}

long memoryKb(const char* key) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
  return 0;
}

}  // namespace bench
