/*
 * Runs a private database server for one test by calling the shell helpers of scripts/lib.sh
 * through bash. The constructor makes a temporary folder. start picks a free port once and starts
 * the cluster in folder/data. stop ends it gently and kill ends it at once. The destructor stops
 * the server and deletes the folder. Every failing step leaves its reason in error_.
 */
#include "StoppableServer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
const char* libScript() {
  return VAREKO_SOURCE_DIR "/scripts/lib.sh";
}
}  // namespace

StoppableServer::StoppableServer() {
  char pattern[] = "/tmp/vareko-stoppable.XXXXXX";
  // mkdtemp fills in the XXXXXX in place. When it fails, folder_ stays empty: start then refuses
  // and the destructor does nothing.
  if (const char* made = mkdtemp(pattern)) {
    folder_ = QString::fromLocal8Bit(made);
    // Group and others get read and search rights, so a process running as another user can enter
    // the folder.
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                       QFileDevice::ReadOther | QFileDevice::ExeOther);
  }
}

StoppableServer::~StoppableServer() {
  if (folder_.isEmpty()) return;
  stop();
  QDir(folder_).removeRecursively();
}

bool StoppableServer::run(const QString& script) {
  QProcess bash;
  bash.start(QStringLiteral("bash"),
             {QStringLiteral("-c"), QStringLiteral(". '%1'; %2").arg(libScript(), script)});
  // A timeout, a crash and a non-zero exit all count as failure, and the script's stderr becomes
  // the reason.
  if (!bash.waitForFinished(120000) || bash.exitStatus() != QProcess::NormalExit || bash.exitCode() != 0) {
    error_ = QString::fromLocal8Bit(bash.readAllStandardError()).trimmed();
    if (error_.isEmpty()) error_ = QStringLiteral("the cluster script failed");
    return false;
  }
  return true;
}

bool StoppableServer::start() {
  if (folder_.isEmpty()) return false;
  // The port is chosen only on the first start, so a start after stop or kill reuses the port the
  // test already connected to.
  if (!port_) {
    QProcess bash;
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), QStringLiteral(". '%1'; free_port 5500 5549").arg(libScript())});
    bash.waitForFinished(10000);
    // Output that is not a number converts to 0, which is treated the same as no free port.
    port_ = QString::fromLatin1(bash.readAllStandardOutput()).trimmed().toInt();
    if (!port_) {
      error_ = QStringLiteral("no free port");
      return false;
    }
  }
  return run(QStringLiteral("cluster_start '%1/data' %2 '-c fsync=off'").arg(folder_).arg(port_));
}

bool StoppableServer::kill() {
  return run(
      QStringLiteral("as_db_owner \"$(pg_bindir)/pg_ctl\" -D '%1/data' -m immediate -w stop >/dev/null")
          .arg(folder_));
}

bool StoppableServer::stop() {
  return run(QStringLiteral("cluster_stop '%1/data'").arg(folder_));
}
