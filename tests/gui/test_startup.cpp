/*
 * Runs the program's start-up and orderly end in two ways: in process through core::Program, and
 * as the built executable through QProcess for the command-line options and the single-instance
 * lock. init gives each test a fresh temporary program folder holding three table scripts and one
 * installed printer, and cleanup removes both overrides. initTestCase sets the runtime directory
 * for the single-instance lock once and passes it to child processes too. Tests that need a
 * database skip without a test server, and writeSettings turns the test database's parameters into
 * the program's settings file.
 */
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/Program.h"
#include "core/ProgramVersion.h"
#include "core/SettingsFile.h"
#include "kit/sys/Printers.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/sys/SingleInstance.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

using core::Program;

namespace {
// Compared word for word with what the program shows, so it must match the program's text exactly.
const QString kConnectFailed =
    QStringLiteral("Mivel nem sikerült az adatbázishoz csatlakozni a program leáll!");
}

// The start-up sequence and the orderly end, in process and as the real executable.
class TestStartup : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDatabase> db_;
  // Exported as XDG_RUNTIME_DIR both to this process in initTestCase and to the child processes,
  // so in-process and separate copies compete for the same lock.
  QTemporaryDir runtime_;  // where the single-instance lock lives
  // Replaced in init before every test and made the program folder, so files written by one test
  // never reach the next.
  std::unique_ptr<QTemporaryDir> folder_;

  // Writes the text as UTF-8 under the program folder and creates any missing subfolders first;
  // Truncate replaces a file already written in the same test.
  void write(const QString& name, const QString& text) {
    const QString path = folder_->filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }
  // With withNetwork the settings file gets a Network section pointing at the test database;
  // without it, only an Option section, so the program has no host to connect to. The two-argument
  // arg fills %3 and %4 in one call.
  void writeSettings(bool withNetwork) {
    const auto& p = db_->params();
    write("vareko.ini", withNetwork ? QString("[Network]\r\nHost=%1\r\nPort=%2\r\nDataBase=%3\r\nUser=%4\r\n")
                                          .arg(p.host)
                                          .arg(p.port)
                                          .arg(p.database, p.user)
                                    : QString("[Option]\r\nLimitNum=50\r\n"));
  }

 private slots:
  // The variable is set before any Program or SingleInstance exists. db_ stays null without a
  // server, and every test that uses it begins with REQUIRE_TEST_SERVER.
  void initTestCase() {
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    if (TestDatabase::serverGiven()) db_ = std::make_unique<TestDatabase>();
  }
  // The three scripts listed in SQL/Create.ini create the tables that startsAndEndsInOrder later
  // reads and writes; SQLUpdate/Update.ini exists but is empty. The single printer set here is the
  // one expected as current after a good start.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    kit::sys::setProgramFolder(folder_->path());
    kit::sys::Printers::replaceInstalled(QStringList{"Irodai lézer"});
    write("SQL/Create.ini", "verzio:verzio.sql\ntulajdonos:tulajdonos.sql\nkaq_user:kaq_user.sql\n");
    write("SQL/verzio.sql", "CREATE TABLE verzio (verzio_kod serial PRIMARY KEY, \"update\" varchar(30));");
    write(
        "SQL/tulajdonos.sql",
        "CREATE TABLE tulajdonos (tulajdonos_kod serial PRIMARY KEY, nev varchar(80), verzio varchar(10));");
    write("SQL/kaq_user.sql",
          "CREATE TABLE kaq_user (user_kod serial PRIMARY KEY, felhasznalo varchar(20), login boolean);");
    write("SQLUpdate/Update.ini", "");
  }
  // Clears the program-folder and printer overrides that init set.
  void cleanup() {
    kit::sys::setProgramFolder({});
    kit::sys::Printers::replaceInstalled(std::nullopt);
  }

  void versionText();
  void helpAndVersionWithoutADisplay();
  void noPrinterEndsTheProgram();
  void secondInstanceIsRefused();
  void noDatabaseEndsTheProgram();
  void startsAndEndsInOrder();
  void secondProcessIsRefusedAndTheFirstRunsOn();
};

void TestStartup::versionText() {
  QCOMPARE(core::versionOfFileVersion("0.0.2.30"), QString("2.30"));
  QCOMPARE(core::versionOfFileVersion("1.2.3.4"), QString("3.4"));
  QCOMPARE(core::versionOfFileVersion(""), QString());
  QCOMPARE(core::programVersionText(), QString(" - v2.30"));  // the build's 0.0.2.30
  // The caller's own trailing space plus the leading space of programVersionText give two spaces
  // before the dash.
  QCOMPARE(QString("Vareko ") + core::programVersionText(), QString("Vareko  - v2.30"));
}

// --help and --version answer on the standard output and end, without a display (a plain
// terminal or a cron job): the windowed program is not started.
void TestStartup::helpAndVersionWithoutADisplay() {
  // With the display variables removed, the child has no platform to open a window on, so only
  // options answered without a display can pass.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  const auto run = [&](const QString& option) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(VAREKO_EXECUTABLE, {option});
    // QVERIFY returns from the function it sits in, so it is wrapped in an inner lambda to keep
    // run returning a pair; a timeout still marks the test failed.
    [&] { QVERIFY(process.waitForFinished(20000)); }();
    return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()));
  };
  const auto [helpCode, help] = run("--help");
  QCOMPARE(helpCode, 0);
  // Each option must appear in the help text, and the option name serves as the failure message.
  for (const char* option : {"--help", "--version", "--due-list", "--pdf", "--csv"})
    QVERIFY2(help.contains(option), option);
  QVERIFY(help.startsWith("Használat: vareko"));
  const auto [versionCode, version] = run("--version");
  QCOMPARE(versionCode, 0);
  QCOMPARE(version, QString("vareko 0.0.2.30\n"));  // the package's version
}

// An empty installed-printer list makes start return 1 after exactly one message, and the splash's
// printer-check line records the reason.
void TestStartup::noPrinterEndsTheProgram() {
  kit::sys::Printers::replaceInstalled(QStringList{});
  RecordingMessages messages;
  Program program;
  QCOMPARE(program.start(), 1);
  QCOMPARE(messages.texts(), QStringList{Program::noPrinterMessage()});
  QCOMPARE(program.splash().statusText("Nyomtató ellenőrzése:"), QString("Nincsen nyomtató telepítve!"));
}

// Holding the lock under the same name in this process makes the program's own attempt fail, so
// start returns 1 with the single-instance message.
void TestStartup::secondInstanceIsRefused() {
  kit::sys::SingleInstance first("Vareko");
  QVERIFY(first.acquired());
  RecordingMessages messages;
  Program program;
  QCOMPARE(program.start(), 1);
  QCOMPARE(messages.texts(), QStringList{"Az Vareko program már fut egy példányban!"});
}

// Without a Network section the connection fails, start returns 1 after one message, and the
// splash's connection line shows the failure.
void TestStartup::noDatabaseEndsTheProgram() {
  REQUIRE_TEST_SERVER();
  writeSettings(false);  // no Network section
  RecordingMessages messages;
  Program program;
  QCOMPARE(program.start(), 1);
  QCOMPARE(messages.texts(), QStringList{kConnectFailed});
  QCOMPARE(program.splash().statusText("Csatlakozás az adatbázishoz:"), QString("Nem sikerült!"));
}

// Program takes hooks in place of its windows and its version check, so the whole start runs
// without a main window. createWindows is expected to run exactly once, and its printStep(4) is
// read back from ProgressBarPrint below.
void TestStartup::startsAndEndsInOrder() {
  REQUIRE_TEST_SERVER();
  writeSettings(true);
  RecordingMessages messages;
  int windowsCreated = 0;
  bool versionChecked = false;
  Program program({.createWindows =
                       [&](Program& p) {
                         ++windowsCreated;
                         p.windowStep();
                         p.printStep(4);
                       },
                   .versionCheck =
                       [&](Program& p) {
                         // The check runs while the splash still shows that line in progress; by
                         // the time start returns, the splash is hidden.
                         versionChecked = true;
                         QCOMPARE(p.splash().statusText("Új verzió ellenőrzése:"),
                                  QString("...folyamatban!"));
                       }});
  QCOMPARE(program.start(), 0);
  QVERIFY(messages.shown().isEmpty());
  QCOMPARE(windowsCreated, 1);
  QVERIFY(versionChecked);
  QVERIFY(!program.splash().isVisible());
  QCOMPARE(program.splash().statusText("Adatbázis:"), db_->params().host);
  QCOMPARE(program.splash().statusText("Csatlakozás az adatbázishoz:"), QString("Sikerült!"));
  QCOMPARE(program.splash().statusText("Nyomtató ellenőrzése:"), QString("Rendben"));
  // The database bar ends full, with its value equal to its maximum.
  QCOMPARE(program.splash().ProgressBarDB->maximum(), 3);
  QCOMPARE(program.splash().ProgressBarDB->value(), 3);
  QCOMPARE(program.splash().ProgressBarPrint->value(), 4);
  QCOMPARE(kit::sys::Printers::current(), QString("Irodai lézer"));
  // After start, the global core::DM points at this program's data module.
  QCOMPARE(core::DM, &program.dm());

  auto& conn = program.dm().ZConnection;
  // The owner table holds the same 2.30 that versionText expects from programVersionText.
  QCOMPARE(conn.exec("select verzio from tulajdonos").value(0, 0).toString(), QString("2.30"));
  QCOMPARE(conn.keyColumnOf("kaq_user"), QString("user_kod"));  // the catalogue is read after the schema
  conn.exec("insert into kaq_user (felhasznalo, login) values ('Kovacs', true), ('Szabo', true)");

  // The current user is lower case, but the stored row reads 'Kovacs'. After shutdown only that
  // row has its login flag cleared, while Szabo's stays set.
  program.dm().currentUser = "kovacs";  // as typed at login
  program.shutdown();
  // shutdown closes the program's connection, so the rows are checked through a fresh connection
  // to the test database.
  QVERIFY(!conn.isOpen());
  kit::data::Connection check;
  db_->connect(check);
  QCOMPARE(check.exec("select login from kaq_user where felhasznalo = 'Kovacs'").value(0, 0).toBool(), false);
  QCOMPARE(check.exec("select login from kaq_user where felhasznalo = 'Szabo'").value(0, 0).toBool(), true);
  // The settings file read back after shutdown holds the last user as typed and the test
  // database's name.
  core::Settings written;
  core::SettingsFile::read(written);
  QCOMPARE(written.lastUser, QString("kovacs"));
  QCOMPARE(written.database, db_->params().database);
}

// Runs the executable twice with the same program folder and runtime directory. Messages go to
// standard error, and the offscreen platform lets the windows open without a display.
void TestStartup::secondProcessIsRefusedAndTheFirstRunsOn() {
  REQUIRE_TEST_SERVER();
  writeSettings(true);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VAREKO_HOME", folder_->path());
  env.insert("VAREKO_MESSAGES", "stderr");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_RUNTIME_DIR", runtime_.path());
  QProcess first, second;
  for (QProcess* p : {&first, &second}) p->setProcessEnvironment(env);

  first.start(VAREKO_EXECUTABLE, {});
  QVERIFY(first.waitForStarted());
  // The first copy is past its single-instance check once it is connected to the database.
  kit::data::Connection check;
  db_->connect(check);
  // pg_backend_pid excludes the check connection itself. The test waits up to 20 seconds for any
  // other session on the test database.
  QTRY_VERIFY_WITH_TIMEOUT(
      check.exec("select count(*) from pg_stat_activity where datname = $1 and pid <> pg_backend_pid()",
                 {db_->params().database})
              .value(0, 0)
              .toInt() > 0,
      20000);

  // The second copy must end on its own with exit code 1 and the single-instance message on
  // standard error, while the first is still running; the first is then killed.
  second.start(VAREKO_EXECUTABLE, {});
  QVERIFY(second.waitForFinished(20000));
  QCOMPARE(second.exitCode(), 1);
  QVERIFY2(second.readAllStandardError().contains("Az Vareko program már fut egy példányban!"),
           "the single-instance message was not shown");
  QCOMPARE(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished();
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
