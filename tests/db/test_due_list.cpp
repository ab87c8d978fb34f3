/*
 * Runs the due-inspection list command in two ways: in-process through runDueListCommand, and as
 * the built program. Both read the test database through a settings file written into a temporary
 * program folder. initTestCase seeds one contracted partner and site, one machine, and one
 * inspection report dated 2023-09-10, then writes the settings. Each test checks the exit code,
 * the error stream and whether the output file exists. unreachableDatabase rewrites the settings
 * to a dead port and must restore them, because the tests after it read the same file.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include "core/DM.h"
#include "core/SettingsFile.h"
#include "equipment/DueListCommand.h"
#include "kit/sys/ProgramFolder.h"
#include "support/PartnerSite.h"
#include "support/ScreensFolder.h"
#include "support/TestDataModule.h"

// The list of due inspections from the command line against the database of the settings file:
// arguments refused with a message, a database that cannot be reached, the PDF and the CSV
// written, an empty list, and the program itself run by cron's way.
class TestDueList : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;
  QTemporaryDir home_;
  // Keys of the seeded partner and site, passed to --partner and --site as decimal text.
  int partner_ = 0, site_ = 0;
  // Handed to the command in place of the clock, so runs without --year land in 2024, the year the
  // 12-month interval from the 2023-09-10 report comes due (the CSV check expects 2024-09-10).
  const QDate today_{2024, 6, 15};

  struct Run {
    int code;
    QString out, err;
  };
  // The program name is prepended where argv[0] would stand, so callers pass only switches. Both
  // streams are flushed before the strings are copied out, because QTextStream buffers.
  Run run(QStringList arguments) {
    arguments.prepend("vareko");
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = equipment::runDueListCommand(arguments, today_, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
  }
  // Copies the test server's connection into vareko.ini except for the port, so a test can aim the
  // command at a port nothing answers on and then put the real one back.
  void writeSettings(int port) {
    core::Settings s;
    const kit::data::ConnectionParams& p = module_.db->params();
    s.host = p.host;
    s.port = QString::number(port);
    s.database = p.database;
    s.user = p.user;
    s.password = p.password;
    QVERIFY(core::SettingsFile::write(s, {}, home_.filePath("vareko.ini")));
  }

 private slots:
  // The program folder is set to the temporary directory before anything else, so the settings
  // written at the end and the folder the command is run against are the same.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    QVERIFY(home_.isValid());
    kit::sys::setProgramFolder(home_.path());
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"partner.sql", "telephely.sql", "gep_focsoport.sql", "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql"})
      module_.runDeliveredScript(script);
    // The group is inserted first, since the machine below names it in gepfocsoport.
    module_.sql("insert into gep_focsoport (nev) values ('Technológiai gép')");
    const PartnerSite keys =
        addPartnerWithSite(dm_->ZConnection, "Gépész Kft.", {{"szerzodeses", true}}, "Üzem",
                           {{"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Fő u. 1."}});
    partner_ = keys.partner;
    site_ = keys.site;
    const int machine =
        module_
            .one(
                "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, "
                "gepfocsoport, veszelyesseg, idobizt) values ($1, $2, 'Esztergagép', 'Technológiai "
                "gép', 'Veszélyes', '12') returning gep_munkaeszkoz_kod",
                {partner_, site_})
            .toInt();
    // This single report is what every listing counts from: one machine, last inspected
    // 2023-09-10.
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, "
        "tipus, "
        "fajta, datum_keltido) values ($1, $2, $3, 'Időszakos biztonságtechnikai felülvizsgálat', 'Egyedigép "
        "vizsgálat', '2023-09-10')",
        {partner_, site_, machine});
    writeSettings(module_.db->params().port);
  }

  void refusedArguments_data();
  void refusedArguments();
  void unreachableDatabase();
  void pdfCsvAndEmptyList();
#ifdef VAREKO_PICTURES
  void listPicture();
#endif
  void theProgramRunsTheList();
};

// Each message is matched as a substring of the error stream, alongside the usage line that every
// refusal prints.
void TestDueList::refusedArguments_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("message");
  QTest::newRow("no mode") << QStringList{"--due-list", "--csv", "x.csv"} << "Hiányzik a lekérdezés módja.";
  QTest::newRow("unknown mode") << QStringList{"--due-list", "7", "--csv", "x.csv"} << "Ismeretlen mód: 7";
  QTest::newRow("no output") << QStringList{"--due-list", "3"} << "Egy kimenet adható meg";
  QTest::newRow("two outputs") << QStringList{"--due-list", "3", "--csv", "a", "--pdf", "b"}
                               << "Egy kimenet adható meg";
  QTest::newRow("month 13") << QStringList{"--due-list", "3", "--month", "13", "--csv", "x"}
                            << "Hibás --month érték: 13";
  QTest::newRow("site modes need the partner")
      << QStringList{"--due-list", "2", "--csv", "x"} << "--partner KÓD";
  QTest::newRow("unknown switch") << QStringList{"--due-list", "3", "--mail", "x"}
                                  << "Ismeretlen kapcsoló: --mail";
  QTest::newRow("partner without a value")
      << QStringList{"--due-list", "2", "--partner"} << "Hiányzik a(z) --partner értéke.";
}

void TestDueList::refusedArguments() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, message);
  const Run r = run(arguments);
  QCOMPARE(r.code, int(equipment::DueListBadArguments));
  QVERIFY2(r.err.contains(message), qPrintable(r.err));
  QVERIFY(r.err.contains("Használat: vareko --due-list"));
  // x.csv is a relative path, looked up in the current directory: a refused run must not have
  // created its output.
  QVERIFY(!QFile::exists("x.csv"));
}

void TestDueList::unreachableDatabase() {
  writeSettings(1);  // a port no database answers on
  const QString csv = home_.filePath("nincs.csv");
  const Run r = run({"--due-list", "3", "--csv", csv});
  // Restored before the checks, because a failing QCOMPARE returns from the slot and would
  // otherwise leave the dead port for the tests after it.
  writeSettings(module_.db->params().port);
  QCOMPARE(r.code, int(equipment::DueListNoDatabase));
  QVERIFY2(r.err.startsWith("Nem sikerült az adatbázishoz csatlakozni"), qPrintable(r.err));
  QVERIFY(!QFile::exists(csv));

  // With the database reachable again, an unknown partner key is a bad argument rather than a
  // database fault, and the message is compared whole, newline included.
  const Run unknown = run({"--due-list", "2", "--partner", "999999", "--csv", csv});
  QCOMPARE(unknown.code, int(equipment::DueListBadArguments));
  QCOMPARE(unknown.err, QString("Nincs ilyen partner vagy telephely az adatbázisban.\n"));
}

void TestDueList::pdfCsvAndEmptyList() {
  const QString pdf = home_.filePath("szeptember.pdf");
  // Mode 4 for September of the default year finds the one machine. The first five bytes confirm
  // that a PDF was written and not some other file.
  Run r = run({"--due-list", "4", "--month", "9", "--partner", QString::number(partner_), "--pdf", pdf});
  QCOMPARE(r.code, 0);
  QCOMPARE(r.out, QString("1 gép a listában: %1\n").arg(pdf));
  QFile file(pdf);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.read(5) == "%PDF-");
  file.close();

  const QString csv = home_.filePath("ev.csv");
  // The CSV separates fields with semicolons, so the name and the due date are searched with their
  // delimiters to match whole fields.
  r = run({"--due-list", "2", "--partner", QString::number(partner_), "--site", QString::number(site_),
           "--csv", csv});
  QCOMPARE(r.code, 0);
  QFile text(csv);
  QVERIFY(text.open(QIODevice::ReadOnly));
  const QString content = QString::fromUtf8(text.readAll());
  QVERIFY2(content.contains(";Esztergagép;") && content.contains(";2024-09-10;"), qPrintable(content));

  // Another year's September has nothing due: no PDF, and the old one is not left behind.
  r = run({"--due-list", "4", "--year", "2030", "--month", "9", "--partner", QString::number(partner_),
           "--pdf", pdf});
  QCOMPARE(r.code, 0);
  QVERIFY(r.out.startsWith("Nincs a feltételeknek megfelelő gép"));
  QVERIFY(!QFile::exists(pdf));
}

// The installed way: the program started with the switch, no display, the settings of its folder.
void TestDueList::theProgramRunsTheList() {
  const QString pdf = home_.filePath("cron.pdf");
  QProcess program;
  // VAREKO_HOME points the child at the temporary settings. DISPLAY and QT_QPA_PLATFORM are
  // removed as under cron, so the run must succeed without any display.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VAREKO_HOME", home_.path());
  env.remove("DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  program.setProcessEnvironment(env);
  program.start(VAREKO_BINARY, {"--due-list", "3", "--month", "9", "--year", "2024", "--pdf", pdf});
  QVERIFY(program.waitForFinished(60000));
  QCOMPARE(program.exitCode(), 0);
  QVERIFY2(QFile::exists(pdf), program.readAllStandardError().constData());

  QProcess wrong;
  wrong.setProcessEnvironment(env);
  // An unknown mode must give the same exit code from the real process as from the in-process
  // call.
  wrong.start(VAREKO_BINARY, {"--due-list", "9", "--pdf", pdf});
  QVERIFY(wrong.waitForFinished(60000));
  QCOMPARE(wrong.exitCode(), int(equipment::DueListBadArguments));
  QVERIFY(QString::fromUtf8(wrong.readAllStandardError()).contains("Ismeretlen mód: 9"));
}

#ifdef VAREKO_PICTURES
// The first page of September's list of the contracted partner, as the command writes it, for the
// documentation.
void TestDueList::listPicture() {
  // Renders only the first page (-singlefile) at 80 dpi into gep_esedekes_lista.png in the screens
  // folder. pdftoppm must be on the path.
  const QString folder = screensFolder();
  const QString pdf = home_.filePath("szeptember.pdf");
  const Run r =
      run({"--due-list", "4", "--month", "9", "--partner", QString::number(partner_), "--pdf", pdf});
  QCOMPARE(r.code, 0);
  QProcess pdftoppm;
  pdftoppm.start("pdftoppm", {"-png", "-r", "80", "-singlefile", pdf, folder + "/gep_esedekes_lista"});
  QVERIFY(pdftoppm.waitForFinished(30000));
  QCOMPARE(pdftoppm.exitCode(), 0);
}
#endif

QTEST_MAIN(TestDueList)
#include "test_due_list.moc"
