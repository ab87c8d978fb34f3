#include <QFile>
#include <QtTest>
#include <memory>

#include "chemical/ChemicalRules.h"
#include "core/DM.h"
#include "core/SchemaSteps.h"
#include "kit/data/DbError.h"
#include "kit/sys/ProgramFolder.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

using core::SchemaSteps;
using core::TDM;

// The delivered schema: every script of SQL/Create.ini runs on an empty database, every
// table and column the program names is there, the official code lists are loaded, and the
// data module's shared queries open on it.
class TestSchema : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TDM> dm_;
  QStringList createdScripts_;

  QString text(const QString& sql, const QVariantList& params = {}) {
    return dm_->ZConnection.exec(sql, params).value(0, 0).toString();
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    db_ = std::make_unique<TestDatabase>();
    dm_ = std::make_unique<TDM>();
    db_->connect(dm_->ZConnection);
    kit::sys::setProgramFolder(VAREKO_DIST_DIR);
    RecordingMessages messages;
    SchemaSteps steps(*dm_);
    steps.runCreation();
    createdScripts_ = steps.scriptsRun();
    steps.runUpgrade("2.30");
    QCOMPARE(steps.scriptsFailed(), QStringList{});
    QCOMPARE(messages.texts(), QStringList{});
    dm_->readCatalogue();
  }
  void cleanupTestCase() { kit::sys::setProgramFolder({}); }

  void everyListedTableIsCreated();
  void everyNamedColumnExists();
  void officialCodeLists_data();
  void officialCodeLists();
  void settlementLookup();
  void ownerAndProbeRows();
  void sharedQueriesOpen();
  void secondStartRunsNoScript();
  void everyUpgradeStepIsRecorded();
  void citationIndexesOnNewAndUpgradedDatabases();
  void protectedRiskTypesOnNewAndUpgradedDatabases();
  void substanceCopiesTheTemplateColumns();
  void statementKinds();
  void statementsInCodeOrder_data();
  void statementsInCodeOrder();
  void statementsOnUpgradedDatabases();
  void commitMarkersOnUpgradedDatabases();
  void widePointNumbersOnNewAndUpgradedDatabases();
};

void TestSchema::everyListedTableIsCreated() {
  QFile list(QString(VAREKO_DIST_DIR) + "/SQL/Create.ini");
  QVERIFY(list.open(QIODevice::ReadOnly));
  int tables = 0;
  for (const QByteArray& raw : list.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty()) continue;
    const QString table = line.section(':', 0, 0);
    QVERIFY2(dm_->tableExistsInCatalogue(table), qPrintable(table));
    QVERIFY2(!dm_->ZConnection.keyColumnOf(table).isEmpty() || table == "downserver",
             qPrintable(table + " has no key"));
    ++tables;
  }
  QCOMPARE(createdScripts_.size(), tables);
}

void TestSchema::everyNamedColumnExists() {
  const auto columns = dm_->ZConnection.exec(
      "select table_name || ' ' || column_name from information_schema.columns where table_schema = "
      "'public'");
  QSet<QString> present;
  for (int i = 0; i < columns.rowCount(); ++i) present.insert(columns.value(i, 0).toString());
  const QDir lists(QString(VAREKO_TEST_DATA) + "/schema");
  const QStringList files = lists.entryList({"*.txt"});
  QVERIFY(!files.isEmpty());
  QStringList missing;
  int checked = 0;
  for (const QString& name : files) {
    QFile f(lists.filePath(name));
    QVERIFY(f.open(QIODevice::ReadOnly));
    for (const QByteArray& raw : f.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw).simplified();
      if (line.isEmpty() || line.startsWith('#')) continue;
      ++checked;
      if (!present.contains(line)) missing << line;
    }
  }
  QVERIFY2(missing.isEmpty(), qPrintable("missing: " + missing.join(", ")));
  QVERIFY(checked > 1000);
}

void TestSchema::officialCodeLists_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<int>("rows");
  QTest::newRow("settlements") << "fixdata_helyseg" << 3569;
  QTest::newRow("TEÁOR'08") << "fixdata_teaor" << 975;
  QTest::newRow("FEOR-08") << "fixdata_feor" << 653;
  QTest::newRow("CLP statements") << "fixdata_hp_mondat" << 124 + 128;
  QTest::newRow("R and S phrases") << "fixdata_rs_mondat" << 66 + 54;
}

void TestSchema::officialCodeLists() {
  QFETCH(QString, table);
  QFETCH(int, rows);
  QCOMPARE(text("select count(*) from " + table).toInt(), rows);
}

void TestSchema::settlementLookup() {
  QCOMPARE(dm_->townOfPostalCode("6720"), QString("Szeged"));
  QCOMPARE(dm_->postalCodeOfTown("Székesfehérvár").isEmpty(), false);
  QCOMPARE(text("select count(*) from fixdata_helyseg where telepules = 'Hódmezővásárhely'").toInt() > 0,
           true);
  QCOMPARE(text("select megnevezes from fixdata_teaor where teaor = '0111'"),
           QString("Gabonaféle (kivéve: rizs), hüvelyes növény, olajos mag termesztése"));
}

void TestSchema::ownerAndProbeRows() {
  QCOMPARE(text("select verzio from tulajdonos"), QString("2.30"));
  QCOMPARE(text("select nev from tulajdonos"), QString("-"));
  QCOMPARE(text("select count(*) from downserver").toInt(), 1);
}

void TestSchema::sharedQueriesOpen() {
  for (const QString& name : dm_->queryNames()) {
    kit::data::Dataset* query = dm_->query(name);
    try {
      query->open();
      query->close();
    } catch (const kit::data::DbError& e) {
      QFAIL(qPrintable(name + ": " + e.message()));
    }
  }
}

void TestSchema::secondStartRunsNoScript() {
  dm_->ZConnection.resetRoundTrips();
  SchemaSteps steps(*dm_);
  steps.runCreation();
  steps.runUpgrade("2.30");
  QCOMPARE(steps.scriptsRun(), QStringList{});
  QCOMPARE(dm_->ZConnection.roundTrips(), 2);
}

// Every step of the upgrade list is recorded as applied after the first start, whole: a name
// that the record cuts would be taken for a step not yet run, and run again at every upgrade.
void TestSchema::everyUpgradeStepIsRecorded() {
  QFile list(QStringLiteral(VAREKO_DIST_DIR "/SQLUpdate/Update.ini"));
  QVERIFY(list.open(QIODevice::ReadOnly));
  const QStringList recorded = text("select string_agg(\"update\", '|') from verzio").split('|');
  for (const QString& line : QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts)) {
    const QString step = line.trimmed();
    if (step.isEmpty()) continue;
    QVERIFY2(recorded.contains(step), qPrintable(step + " is not recorded whole"));
  }
}

// The points are found by the number they cite: a new database has the indexes from its
// creation scripts, an older one gets them from the upgrade step.
void TestSchema::citationIndexesOnNewAndUpgradedDatabases() {
  const auto indexes = [this] {
    return text(
               "select string_agg(indexname, ',' order by indexname) from pg_indexes where indexname in "
               "('gep_mintapont_jogszabszam_idx', 'gep_jegyzokonyvpont_jogszabszam_idx')")
        .split(',', Qt::SkipEmptyParts);
  };
  const QStringList both{"gep_jegyzokonyvpont_jogszabszam_idx", "gep_mintapont_jogszabszam_idx"};
  QCOMPARE(indexes(), both);
  // A database of the previous version, made before the indexes.
  dm_->ZConnection.execScript(
      "drop index gep_mintapont_jogszabszam_idx; drop index gep_jegyzokonyvpont_jogszabszam_idx; "
      "delete from verzio where update like 'gep_pont_jogszabszam_idx%'; update tulajdonos set verzio = "
      "'2.29'");
  QCOMPARE(indexes(), QStringList{});
  RecordingMessages messages;
  SchemaSteps steps(*dm_);
  steps.runUpgrade("2.30");
  QCOMPARE(steps.scriptsRun(), QStringList{"gep_pont_jogszabszam_idx.sql"});
  QCOMPARE(steps.scriptsFailed(), QStringList{});
  QCOMPARE(indexes(), both);
  QCOMPARE(text("select verzio from tulajdonos"), QString("2.30"));
}

// The risk types the program recognises by name are delivered protected; an older database
// gets them by its upgrade, a type of the same name made by a user becoming the protected one.
void TestSchema::protectedRiskTypesOnNewAndUpgradedDatabases() {
  const auto types = [this] {
    return text("select string_agg(tipusnev || ':' || torles, ',' order by tipusnev) from kockazat_tipus")
        .split(',');
  };
  QCOMPARE(types(), (QStringList{"Gép:true", "Munkakör:true", "Veszélyes kémiai anyagok:true"}));
  dm_->ZConnection.execScript(
      "delete from kockazat_tipus; insert into kockazat_tipus (tipusnev, torles) values ('Munkakör', false), "
      "('Saját típus', false); delete from verzio where update like 'kockazat_tipus_vedett%'; update "
      "tulajdonos set verzio = '2.29'");
  RecordingMessages messages;
  SchemaSteps steps(*dm_);
  steps.runUpgrade("2.30");
  QCOMPARE(steps.scriptsRun(), QStringList{"kockazat_tipus_vedett.sql"});
  QCOMPARE(steps.scriptsFailed(), QStringList{});
  QCOMPARE(types(),
           (QStringList{"Gép:true", "Munkakör:true", "Saját típus:false", "Veszélyes kémiai anyagok:true"}));
}

// A substance of a chemical risk estimate is a copy of its template: the columns from nev to
// erintkezes_fix have the same names, order and types in both tables, but for the component
// concentrations, which the substance holds wider.
void TestSchema::substanceCopiesTheTemplateColumns() {
  const auto columns = [this](const QString& table) {
    const auto rows = dm_->ZConnection.exec(
        "select column_name, data_type, coalesce(character_maximum_length, 0) from "
        "information_schema.columns "
        "where table_schema = 'public' and table_name = $1 order by ordinal_position",
        {table});
    QStringList names, types;
    for (int i = 0; i < rows.rowCount(); ++i) {
      names << rows.value(i, 0).toString();
      types << rows.value(i, 1).toString() + "(" + rows.value(i, 2).toString() + ")";
    }
    const qsizetype from = names.indexOf("nev"), count = names.indexOf("erintkezes_fix") - from + 1;
    return std::pair{names.mid(from, count), types.mid(from, count)};
  };
  const auto [templateNames, templateTypes] = columns("fixdata_vegyianyag_minta");
  const auto [substanceNames, substanceTypes] = columns("vegyianyag_kockazat_pont");
  QCOMPARE(templateNames, chemical::templateCopyColumns());
  QCOMPARE(substanceNames, templateNames);
  static const QRegularExpression concentration("^v[1-4]_mennyiseg$");
  for (qsizetype i = 0; i < templateNames.size(); ++i) {
    if (concentration.match(templateNames[i]).hasMatch()) {
      QCOMPARE(templateTypes[i], QString("character varying(10)"));
      QCOMPARE(substanceTypes[i], QString("character varying(15)"));
    } else {
      QVERIFY2(substanceTypes[i] == templateTypes[i],
               qPrintable(templateNames[i] + ": " + substanceTypes[i] + " / " + templateTypes[i]));
    }
  }
}

void TestSchema::statementKinds() {
  QCOMPARE(text("select string_agg(tipus || ':' || n, ',' order by tipus collate \"C\") from (select tipus, "
                "count(*) n from fixdata_hp_mondat group by tipus) k"),
           QString("EUH:33,H:91,P:97,kombinalt:31"));
  QCOMPARE(text("select string_agg(tipus || ':' || n, ',' order by tipus collate \"C\") from (select tipus, "
                "count(*) n from fixdata_rs_mondat group by tipus) k"),
           QString("R:66,S:54"));
  // Apostrophes and the ellipsis of the published texts arrive unchanged.
  QCOMPARE(text("select szoveg from fixdata_hp_mondat where kod = 'P501'"),
           QString("A tartalom/edény elhelyezése hulladékként: …"));
  QCOMPARE(text("select szoveg from fixdata_hp_mondat where kod = 'H225'"),
           QString("Fokozottan tűzveszélyes folyadék és gőz."));
}

// The codes in the order a reader looks them up (H, EUH, P by number, a combined statement after
// its first one; R before S), whatever the order of the rows in the table.
void TestSchema::statementsInCodeOrder_data() {
  QTest::addColumn<int>("scheme");
  QTest::addColumn<int>("count");
  QTest::addColumn<QStringList>("sequence");  // codes that follow one another directly
  const int hp = int(chemical::PhraseScheme::HP), rs = int(chemical::PhraseScheme::RS);
  QTest::newRow("start") << hp << 252 << QStringList{"H200", "H201", "H202"};
  QTest::newRow("H222 < H225 < H226") << hp << 252 << QStringList{"H224", "H225", "H226"};
  QTest::newRow("combined H after its first")
      << hp << 252 << QStringList{"H300", "H300+H310", "H300+H310+H330", "H300+H330", "H301", "H301+H311"};
  QTest::newRow("suffix letters") << hp << 252 << QStringList{"H350", "H350i", "H351"};
  QTest::newRow("EUH after H") << hp << 252 << QStringList{"H413", "H420", "EUH014"};
  QTest::newRow("EUH suffix") << hp << 252 << QStringList{"EUH201", "EUH201A", "EUH202"};
  QTest::newRow("P after EUH") << hp << 252 << QStringList{"EUH451", "P101", "P102"};
  QTest::newRow("combined P") << hp << 252
                              << QStringList{"P301", "P301+P310", "P301+P312", "P301+P330+P331", "P302"};
  QTest::newRow("optional part last")
      << hp << 252 << QStringList{"P370+P380+P375", "P370+P380+P375[+P378]", "P371"};
  QTest::newRow("end") << hp << 252 << QStringList{"P501", "P502"};
  QTest::newRow("R by number") << rs << 120 << QStringList{"R1", "R2", "R3"};
  QTest::newRow("R9 < R10") << rs << 120 << QStringList{"R9", "R10", "R11"};
  QTest::newRow("S after R") << rs << 120 << QStringList{"R67", "R68", "S1", "S2"};
  QTest::newRow("S end") << rs << 120 << QStringList{"S63", "S64"};
}

void TestSchema::statementsInCodeOrder() {
  QFETCH(int, scheme);
  QFETCH(QStringList, sequence);
  const std::vector<chemical::Statement> list =
      chemical::readStatements(dm_->ZConnection, chemical::PhraseScheme(scheme));
  QTEST(int(list.size()), "count");
  QStringList codes;
  for (const chemical::Statement& s : list) codes << s.kod;
  const qsizetype at = codes.indexOf(sequence.front());
  QVERIFY2(at >= 0, qPrintable(sequence.front()));
  QCOMPARE(codes.mid(at, sequence.size()), sequence);
  if (QTest::currentDataTag() == QLatin1String("start") ||
      QTest::currentDataTag() == QLatin1String("R by number"))
    QCOMPARE(at, 0);
  if (QTest::currentDataTag() == QLatin1String("end") || QTest::currentDataTag() == QLatin1String("S end"))
    QCOMPARE(at + sequence.size(), codes.size());
  // Each code carries its own text and kind.
  const chemical::Statement& first = list[size_t(at)];
  QCOMPARE(first.szoveg, text(QString("select szoveg from %1 where kod = $1")
                                  .arg(scheme == int(chemical::PhraseScheme::HP) ? "fixdata_hp_mondat"
                                                                                 : "fixdata_rs_mondat"),
                              {first.kod}));
  QVERIFY(!first.szoveg.isEmpty());
  QCOMPARE(first.tipus, first.kod.startsWith('P') && first.kod.contains('+')
                            ? QString("kombinalt")
                            : first.kod.section(QRegularExpression("\\d"), 0, 0));
}

// A database made before the code lists gets them by its upgrade: a missing table is made and
// filled, an empty one filled, and a filled one left as it is (never doubled).
void TestSchema::statementsOnUpgradedDatabases() {
  const auto counts = [this] {
    return text(
        "select (select count(*) from fixdata_hp_mondat) || '/' || (select count(*) from "
        "fixdata_rs_mondat)");
  };
  const QStringList olderDatabases{
      "drop table fixdata_hp_mondat; drop table fixdata_rs_mondat;", "drop table fixdata_hp_mondat;",
      "delete from fixdata_hp_mondat; delete from fixdata_rs_mondat;",
      "",  // filled already: nothing is added
  };
  for (const QString& older : olderDatabases) {
    dm_->ZConnection.execScript(
        older +
        " delete from verzio where update like '../SQL/fixdata_%_mondat.sql'; update tulajdonos "
        "set verzio = '2.29'");
    RecordingMessages messages;
    SchemaSteps steps(*dm_);
    steps.runUpgrade("2.30");
    QCOMPARE(steps.scriptsRun(), (QStringList{"fixdata_hp_mondat.sql", "fixdata_rs_mondat.sql"}));
    QCOMPARE(steps.scriptsFailed(), QStringList{});
    QVERIFY2(counts() == "252/120", qPrintable(older + " -> " + counts()));
    QCOMPARE(text("select verzio from tulajdonos"), QString("2.30"));
  }
  QCOMPARE(chemical::readStatements(dm_->ZConnection, chemical::PhraseScheme::RS).front().kod, QString("R1"));
}

// The marker table of transactions sent with their COMMIT: made by the upgrade in a database of
// an earlier version, left as it is (with its rows) in one that has it.
void TestSchema::commitMarkersOnUpgradedDatabases() {
  for (const QString& older : {QString("drop table commit_marker;"),
                               QString("insert into commit_marker (marker) values ('megmarad');")}) {
    dm_->ZConnection.execScript(
        older +
        " delete from verzio where update = '../SQL/commit_marker.sql'; update tulajdonos "
        "set verzio = '2.29'");
    RecordingMessages messages;
    SchemaSteps steps(*dm_);
    steps.runUpgrade("2.30");
    QCOMPARE(steps.scriptsRun(), QStringList{"commit_marker.sql"});
    QCOMPARE(steps.scriptsFailed(), QStringList{});
    QCOMPARE(dm_->ZConnection.keyColumnOf("commit_marker"), QString("commit_marker_kod"));
  }
  QCOMPARE(text("select string_agg(marker, ',') from commit_marker"), QString("megmarad"));
  dm_->ZConnection.exec("delete from commit_marker");
}

// A point seven levels deep, under parents of a hundred and more sub-points, and the longest
// chemical activity are stored whole: in a new database, and in one of the previous version
// (its narrower columns, a point already stored) once the upgrade has run.
void TestSchema::widePointNumbersOnNewAndUpgradedDatabases() {
  const QString number = "100.101.102.103.104.105.106";
  const QString dotted = number + ".";
  const QString activity = "6. Csomagoló anyag elszállítása";
  const struct {
    const char* table;
    const char* column;
    int oldWidth;
    QString value;
  } cases[] = {
      {"gep_mintapont", "szulo", 15, number},
      {"gep_mintapont", "ertek", 15, number},
      {"gep_mintapont", "sorszamszov", 30, dotted},
      {"gep_mintapont", "szuloszov", 30, dotted},
      {"ie_gep_mintapont", "ertek", 15, number},
      {"ie_gep_mintapont", "szuloszov", 30, dotted},
      {"gep_jegyzokonyvpont", "focsop", 15, number},
      {"gep_jegyzokonyvpont", "ertek", 15, number},
      {"gep_jegyzokonyvpont", "kozosp", 15, number.chopped(4) + ".#"},
      {"gep_jegyzokonyvpont", "sorszam", 15, dotted},
      {"gep_focsoportpont", "pont", 15, number},
      {"kockazat_mintapont", "szulo", 15, number},
      {"kockazat_mintapont", "ertek", 15, number},
      {"kockazat_mintapont", "szuloszov", 30, dotted},
      {"ie_kockazat_mintapont", "ertek", 15, number},
      {"kockazat_elemzespont", "szulo", 15, number},
      {"kockazat_elemzespont", "ertek", 15, number},
      {"kockazat_elemzespont", "szuloszov", 30, dotted},
      {"kockazat_tempintezked", "ertek", 15, number},
      {"kockazat_pszmintapont", "ertek", 15, number},
      {"kockazat_pszelemzespont", "ertek", 15, number},
      {"fixdata_vegyianyag", "tevekenyseg6", 30, activity},
      {"kockazat_elemzesvegyi", "tevekenyseg6", 30, activity},
  };
  // Each value written and read back, in a transaction rolled back afterwards.
  const auto storedWhole = [this](const auto& c) {
    const QString sql = QString("insert into %1 (%2) values ($1) returning %2").arg(c.table, c.column);
    dm_->ZConnection.exec("begin");
    QString back;
    try {
      back = text(sql, {c.value});
    } catch (const kit::data::DbError& e) {
      back = e.what();
    }
    dm_->ZConnection.exec("rollback");
    return back;
  };
  for (const auto& c : cases) QCOMPARE(storedWhole(c), c.value);

  // The previous version: the old widths, and a point stored in them.
  QString older;
  for (const auto& c : cases)
    older +=
        QString("alter table %1 alter column %2 type varchar(%3); ").arg(c.table, c.column).arg(c.oldWidth);
  dm_->ZConnection.execScript(
      older +
      "insert into gep_mintapont (szulo, ertek, sorszamszov) values ('1.2', '1.2.3', '01.02.03.'); "
      "delete from verzio where update = 'pont_szam_szelesites.sql'; update tulajdonos set verzio = '2.29'");
  QVERIFY(storedWhole(cases[1]) != number);  // the old width refuses the number
  RecordingMessages messages;
  SchemaSteps steps(*dm_);
  steps.runUpgrade("2.30");
  QCOMPARE(steps.scriptsRun(), QStringList{"pont_szam_szelesites.sql"});
  QCOMPARE(steps.scriptsFailed(), QStringList{});
  for (const auto& c : cases) QCOMPARE(storedWhole(c), c.value);
  QCOMPARE(
      text("select szulo || ' ' || ertek || ' ' || sorszamszov from gep_mintapont where ertek = '1.2.3'"),
      QString("1.2 1.2.3 01.02.03."));
  dm_->ZConnection.exec("delete from gep_mintapont where ertek = '1.2.3'");
}

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
