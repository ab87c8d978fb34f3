#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include "core/DM.h"
#include "core/SettingsFile.h"
#include "equipment/DueListCommand.h"
#include "equipment/DueListDocuments.h"
#include "kit/report/PreparedDocument.h"
#include "kit/report/ReportEngine.h"
#include "kit/sys/ProgramFolder.h"
#include "support/TestDataModule.h"

using equipment::DueRow;
using equipment::QueryMode;

// The printed due lists and their text form, and the list from the command line against the
// database of the settings file: arguments refused with a message, a database that cannot be
// reached, the PDF and the CSV written, an empty list, and the program itself run by cron's way.
class TestDueList : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;
  QTemporaryDir home_;
  int partner_ = 0, site_ = 0;
  const QDate today_{2024, 6, 15};

  static DueRow row(const QString& name, const QString& hazard, const QString& group) {
    DueRow r;
    r.kod = 1;
    r.gepneve = name;
    r.veszelyesseg = hazard;
    r.gepfocsoport = group;
    r.idoszakos = {2024, 9, 10};
    r.szerkezeti = {2024, 3, 1};
    r.fovizsgalat = {2025, 3, 1};
    r.gepvizsgalat = {2024, 10, 1};
    r.pnev = "Szerződött; \"Kft.\"";
    r.tnev = "Üzem";
    r.tisz = "6720";
    r.ttelepules = "Szeged";
    return r;
  }
  struct Run {
    int code;
    QString out, err;
  };
  Run run(QStringList arguments) {
    arguments.prepend("vareko");
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = equipment::runDueListCommand(arguments, today_, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
  }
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
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    QVERIFY(home_.isValid());
    kit::sys::setProgramFolder(home_.path());
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"partner.sql", "telephely.sql", "gep_focsoport.sql", "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql"})
      module_.runDeliveredScript(script);
    module_.sql("insert into gep_focsoport (nev) values ('Technológiai gép')");
    partner_ =
        module_
            .one("insert into partner (nev, szerzodeses) values ('Gépész Kft.', true) returning partner_kod")
            .toInt();
    site_ = module_
                .one(
                    "insert into telephely (telephely_pkod, nev, isz, telepules, cim) values ($1, 'Üzem', "
                    "'6720', "
                    "'Szeged', 'Fő u. 1.') returning telephely_kod",
                    {partner_})
                .toInt();
    const int machine =
        module_
            .one(
                "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, "
                "gepfocsoport, veszelyesseg, idobizt) values ($1, $2, 'Esztergagép', 'Technológiai "
                "gép', 'Veszélyes', '12') returning gep_munkaeszkoz_kod",
                {partner_, site_})
            .toInt();
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, "
        "tipus, "
        "fajta, datum_keltido) values ($1, $2, $3, 'Időszakos biztonságtechnikai felülvizsgálat', 'Egyedigép "
        "vizsgálat', '2023-09-10')",
        {partner_, site_, machine});
    writeSettings(module_.db->params().port);
  }

  void datesByList_data();
  void datesByList();
  void printedLists();
  void csvQuotesWhatNeedsIt();
  void refusedArguments_data();
  void refusedArguments();
  void unreachableDatabase();
  void pdfCsvAndEmptyList();
  void theProgramRunsTheList();
};

void TestDueList::datesByList_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("hazard");
  QTest::addColumn<QString>("group");
  QTest::addColumn<QStringList>("expected");
  const QString safety = "Időszakos biztonságtechnikai felülvizsgálat ideje: 2024. 09. 10.";
  const QString structural = "Szerkezeti vizsgálat ideje: 2024. 03. 01.";
  const QString main = "Fővizsgálat ideje: 2025. 03. 01.";
  const QString checking = "Ellenörző felülvizsgálat ideje: 2024. 10. 01.";
  QTest::newRow("search, hazardous crane") << 3 << "Veszélyes"
                                           << "Emelőgépek" << QStringList{safety, structural, main};
  QTest::newRow("search, harmless crane") << 3 << "Nem veszélyes"
                                          << "Emelőgépek" << QStringList{checking, structural, main};
  QTest::newRow("search, technological") << 2 << "Veszélyes"
                                         << "Technológiai gép" << QStringList{safety};
  QTest::newRow("chosen: checking date hides the safety date")
      << 1 << "Veszélyes"
      << "Emelőgépek" << QStringList{structural, main, checking};
}

void TestDueList::datesByList() {
  QFETCH(int, mode);
  QFETCH(QString, hazard);
  QFETCH(QString, group);
  QFETCH(QStringList, expected);
  QCOMPARE(equipment::printedDates(row("Daru", hazard, group), QueryMode(mode)), expected);
}

void TestDueList::printedLists() {
  std::vector<DueRow> rows{row("Híddaru", "Veszélyes", "Emelőgépek")};
  auto table = equipment::dueListRows(rows, QueryMode::DueInMonthAnywhere);
  const kit::report::PreparedDocument list =
      kit::report::prepare(equipment::dueListDocument(*table, QueryMode::DueInMonthAnywhere));
  QCOMPARE(list.pageCount(), 1);
  const QStringList texts = list.pages[0].texts();
  for (const QString& expected :
       {QString("Következő gépvizsgálatok listája"),
        QString("Az adott hónapban mely partnernél (telephelyen) kell vizsgálni gépeket"),
        QString("Szerződött; \"Kft.\" (Üzem)"), QString("6720, Szeged"), QString("Híddaru"),
        QString("1 / 1")})
    QVERIFY2(texts.contains(expected), qPrintable(expected + "\n" + texts.join('\n')));
  QVERIFY(texts.join('\n').contains("Szerkezeti vizsgálat ideje: 2024. 03. 01."));

  auto chosen = equipment::dueListRows(rows, QueryMode::NextOfMachines);
  const kit::report::PreparedDocument first = kit::report::prepare(
      equipment::chosenMachinesDocument(*chosen, "Gépész Kft.", "6720, Szeged, Fő u. 1."));
  const QStringList footer = first.pages[0].texts();
  QVERIFY(footer.contains("Partner neve:") && footer.contains("Gépész Kft."));
  QVERIFY(footer.contains("6720, Szeged, Fő u. 1."));
}

void TestDueList::csvQuotesWhatNeedsIt() {
  const QStringList lines =
      equipment::dueListCsv({row("Daru\nkettő", "Veszélyes", "Emelőgépek")}).split("\r\n");
  QVERIFY(lines[0].startsWith("Sorszám;Partner;Telephely;"));
  QVERIFY2(lines[1].startsWith("1;\"Szerződött; \"\"Kft.\"\"\";Üzem;6720;Szeged;;\"Daru\nkettő\";"),
           qPrintable(lines[1]));
  QVERIFY(lines[1].endsWith(";2024-09-10;2024-03-01;2025-03-01;2024-10-01"));
  QCOMPARE(lines.last(), QString());  // the last line ends like the others
}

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
  QVERIFY(!QFile::exists("x.csv"));
}

void TestDueList::unreachableDatabase() {
  writeSettings(1);  // a port no database answers on
  const QString csv = home_.filePath("nincs.csv");
  const Run r = run({"--due-list", "3", "--csv", csv});
  writeSettings(module_.db->params().port);
  QCOMPARE(r.code, int(equipment::DueListNoDatabase));
  QVERIFY2(r.err.startsWith("Nem sikerült az adatbázishoz csatlakozni"), qPrintable(r.err));
  QVERIFY(!QFile::exists(csv));

  const Run unknown = run({"--due-list", "2", "--partner", "999999", "--csv", csv});
  QCOMPARE(unknown.code, int(equipment::DueListBadArguments));
  QCOMPARE(unknown.err, QString("Nincs ilyen partner vagy telephely az adatbázisban.\n"));
}

void TestDueList::pdfCsvAndEmptyList() {
  const QString pdf = home_.filePath("szeptember.pdf");
  Run r = run({"--due-list", "4", "--month", "9", "--partner", QString::number(partner_), "--pdf", pdf});
  QCOMPARE(r.code, 0);
  QCOMPARE(r.out, QString("1 gép a listában: %1\n").arg(pdf));
  QFile file(pdf);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.read(5) == "%PDF-");
  file.close();
  if (const QString folder = qEnvironmentVariable("VAREKO_SCREENS"); !folder.isEmpty()) {
    QProcess pdftoppm;  // the first page, for the documentation
    pdftoppm.start("pdftoppm", {"-png", "-r", "80", "-singlefile", pdf, folder + "/gep_esedekes_lista"});
    QVERIFY(pdftoppm.waitForFinished(30000));
  }

  const QString csv = home_.filePath("ev.csv");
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
  wrong.start(VAREKO_BINARY, {"--due-list", "9", "--pdf", pdf});
  QVERIFY(wrong.waitForFinished(60000));
  QCOMPARE(wrong.exitCode(), int(equipment::DueListBadArguments));
  QVERIFY(QString::fromUtf8(wrong.readAllStandardError()).contains("Ismeretlen mód: 9"));
}

QTEST_MAIN(TestDueList)
#include "test_due_list.moc"
