/*
 * Tests two things: how a user's program folder is seeded from installed files, and the rule that
 * picks the program folder for a given executable folder. Before each test or data row, init
 * builds a new temporary tree. The installed files go under usr/share/vareko, the target is
 * home/.local/share/vareko, and XDG_DATA_HOME points at its parent. The seedFolder tests check
 * ok(), the relative paths in copied, and the error text. The later tests give programFolderOf,
 * installedFilesOf and prepareProgramFolderOf an executable folder, and cleanup restores the
 * environment.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "kit/sys/ProgramFolder.h"
#include "kit/sys/SeedFolder.h"

using kit::sys::seedFolder;

namespace {

// Parent folders are made first because opening the file does not create them. Truncate means a
// shorter rewrite leaves no old tail. A failed open records the failure but only returns from this
// helper.
void write(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
}

// A missing file yields a marker rather than an empty array. Without it, a missing copy of the
// empty Update.ini would still compare equal.
QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The delivered files as the package installs them: nested folders, an empty folder.
void layDelivered(const QString& folder) {
  write(folder + "/SQL/Create.ini", "partner:partner.sql\n");
  write(folder + "/SQL/partner.sql", "create table partner (partner_kod serial primary key);");
  // An empty file must still be copied and listed.
  write(folder + "/SQLUpdate/Update.ini", "");
  write(folder + "/minta/beszallas.rtf", "{\\rtf1 eredeti}");
  // An empty folder, which must appear in the target even though copied lists only files.
  QDir().mkpath(folder + "/Stempli");
}

// Taken by value and sorted, so comparisons do not depend on the order in which seedFolder reports
// files.
QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

}  // namespace

// Seeding the user's program folder from the installed files, and the rule that chooses the
// program folder.
class TestProgramFolder : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> tmp_;
  // target_ is always XDG_DATA_HOME plus "/vareko", the folder the installed-start cases expect.
  QString source_, target_;

 private slots:
  void init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    source_ = tmp_->filePath("usr/share/vareko");
    target_ = tmp_->filePath("home/.local/share/vareko");
    layDelivered(source_);
    // Cleared so a value in the shell that runs the tests cannot change which folder the rule
    // picks.
    qunsetenv("VAREKO_HOME");
    qputenv("XDG_DATA_HOME", tmp_->filePath("home/.local/share").toUtf8());
  }
  void cleanup() {
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("VAREKO_HOME");
    // Clears any program folder set during a test so the next one starts without it.
    kit::sys::setProgramFolder({});
  }

  void freshSeedCopiesEverything();
  void nothingInTheTargetIsOverwritten();
  void aFileAddedLaterArrives();
  void readOnlySourceGivesWritableCopies();
  void interruptedCopyIsDoneAgain();
  void unwritableTargetGivesMessage_data();
  void unwritableTargetGivesMessage();
  void missingSourceGivesMessage();
  void folderRule_data();
  void folderRule();
  void installedStartSeedsTheUserFolder();
  void installedStartReportsAFolderThatCannotBeMade();
};

// In an empty target, all four delivered files are reported, contents match byte for byte, and no
// *.seeding file is left in the target's top level.
void TestProgramFolder::freshSeedCopiesEverything() {
  const auto result = seedFolder(source_, target_);
  QVERIFY2(result.ok(), qPrintable(result.error));
  QCOMPARE(sorted(result.copied),
           QStringList({"SQL/Create.ini", "SQL/partner.sql", "SQLUpdate/Update.ini", "minta/beszallas.rtf"}));
  QCOMPARE(read(target_ + "/SQL/partner.sql"), read(source_ + "/SQL/partner.sql"));
  QCOMPARE(read(target_ + "/SQLUpdate/Update.ini"), QByteArray());
  QVERIFY(QFileInfo(target_ + "/Stempli").isDir());  // empty folders too
  QVERIFY(QDir(target_).entryList({"*.seeding"}, QDir::Files).isEmpty());
}

// A file already present at the same relative path is kept and not reported. Files the source
// never had stay as they were.
void TestProgramFolder::nothingInTheTargetIsOverwritten() {
  write(target_ + "/minta/beszallas.rtf", "{\\rtf1 a felhasználó sablonja}");
  write(target_ + "/vareko.ini", "[Network]\r\nHost=szerver\r\n");
  write(target_ + "/Nyomtatás/lista.pdf", "%PDF");
  const auto result = seedFolder(source_, target_);
  QVERIFY2(result.ok(), qPrintable(result.error));
  QVERIFY(!result.copied.contains("minta/beszallas.rtf"));
  QCOMPARE(read(target_ + "/minta/beszallas.rtf"), QByteArray("{\\rtf1 a felhasználó sablonja}"));
  QCOMPARE(read(target_ + "/vareko.ini"), QByteArray("[Network]\r\nHost=szerver\r\n"));
  QCOMPARE(read(target_ + "/Nyomtatás/lista.pdf"), QByteArray("%PDF"));
  QVERIFY(QFileInfo::exists(target_ + "/SQL/Create.ini"));
}

// Only the existence of a file in the target decides whether it is copied, not its content. The
// changed Create.ini in the source does not replace the user's edited one, while the two new paths
// arrive along with their new folder.
void TestProgramFolder::aFileAddedLaterArrives() {
  QVERIFY(seedFolder(source_, target_).ok());
  write(target_ + "/SQL/Create.ini", "partner:partner.sql\n# a felhasználó módosítása\n");
  // A later package version delivers a new upgrade step and a new template folder.
  write(source_ + "/SQLUpdate/0001_partner_email.sql", "alter table partner add email varchar(60);");
  write(source_ + "/minta/uj/level.rtf", "{\\rtf1 új}");
  write(source_ + "/SQL/Create.ini", "partner:partner.sql\nuj:uj.sql\n");
  const auto result = seedFolder(source_, target_);
  QVERIFY2(result.ok(), qPrintable(result.error));
  QCOMPARE(sorted(result.copied), QStringList({"SQLUpdate/0001_partner_email.sql", "minta/uj/level.rtf"}));
  QCOMPARE(read(target_ + "/minta/uj/level.rtf"), QByteArray("{\\rtf1 új}"));
  QCOMPARE(read(target_ + "/SQL/Create.ini"),
           QByteArray("partner:partner.sql\n# a felhasználó módosítása\n"));
  QVERIFY(seedFolder(source_, target_).copied.isEmpty());  // a third start has nothing to do
}

// A source file with only read bits must still give a copy the owner can write.
void TestProgramFolder::readOnlySourceGivesWritableCopies() {
  const QString file = source_ + "/minta/beszallas.rtf";
  QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  QVERIFY(seedFolder(source_, target_).ok());
  QVERIFY(QFile::permissions(target_ + "/minta/beszallas.rtf") & QFile::WriteOwner);
}

// The final file is absent, so it is copied again, and the leftover half file must be gone
// afterwards.
void TestProgramFolder::interruptedCopyIsDoneAgain() {
  // A start that died while copying left only the temporary half file.
  write(target_ + "/SQL/partner.sql.seeding", "create table par");
  QVERIFY(seedFolder(source_, target_).ok());
  QCOMPARE(read(target_ + "/SQL/partner.sql"), read(source_ + "/SQL/partner.sql"));
  QVERIFY(!QFileInfo::exists(target_ + "/SQL/partner.sql.seeding"));
}

// A regular file sits where a folder is needed. In the first row it is home/.local, so the target
// itself cannot be made. In the second, the target home/vareko can be made but its SQL subfolder
// cannot, and the message names that subfolder.
void TestProgramFolder::unwritableTargetGivesMessage_data() {
  QTest::addColumn<QString>("blockingFile");  // a file where a folder must go (fails even as root)
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("namedFolder");
  QTest::newRow("program folder") << "home/.local"
                                  << "home/.local/share/vareko"
                                  << "home/.local/share/vareko";
  QTest::newRow("a folder in it") << "home/vareko/SQL"
                                  << "home/vareko"
                                  << "home/vareko/SQL";
}

void TestProgramFolder::unwritableTargetGivesMessage() {
  QFETCH(QString, blockingFile);
  QFETCH(QString, target);
  QFETCH(QString, namedFolder);
  write(tmp_->filePath(blockingFile), "");
  const auto result = seedFolder(source_, tmp_->filePath(target));
  QVERIFY(!result.ok());
  // The message is a fixed prefix followed by the absolute folder path.
  QCOMPARE(result.error, "Nem sikerült létrehozni a mappát: " + tmp_->filePath(namedFolder));
}

void TestProgramFolder::missingSourceGivesMessage() {
  // The source is checked before anything is made, so the target must not exist afterwards.
  const auto result = seedFolder(tmp_->filePath("nincs"), target_);
  QCOMPARE(result.error, "Hiányoznak a program telepített állományai: " + tmp_->filePath("nincs"));
  QVERIFY(!QFileInfo::exists(target_));
}

void TestProgramFolder::folderRule_data() {
  QTest::addColumn<QString>("executable");  // the executable's folder below the temporary folder
  QTest::addColumn<bool>("delivered");      // SQL/Create.ini beside the executable
  QTest::addColumn<QString>("home");        // VAREKO_HOME, empty for none
  QTest::addColumn<QString>("expected");
  QTest::addColumn<bool>("seeded");  // the installed files are the seed
  // Expected folders end in "/". Only usr/bin has delivered files at ../share/vareko (laid by
  // init), so only the first row expects source_ plus "/" as the seed. In every other row
  // installedFilesOf must return an empty string.
  QTest::newRow("installed") << "usr/bin" << false << ""
                             << "home/.local/share/vareko/" << true;
  QTest::newRow("build folder") << "build/bin" << true << ""
                                << "build/bin/" << false;
  QTest::newRow("files beside the installed one") << "usr/bin" << true << ""
                                                  << "usr/bin/" << false;
  QTest::newRow("no files anywhere") << "build/tests" << false << ""
                                     << "build/tests/" << false;
  QTest::newRow("VAREKO_HOME wins") << "usr/bin" << false << "irodai"
                                    << "irodai/" << false;
}

void TestProgramFolder::folderRule() {
  QFETCH(QString, executable);
  QFETCH(bool, delivered);
  QFETCH(QString, home);
  QFETCH(QString, expected);
  QFETCH(bool, seeded);
  const QString exe = tmp_->filePath(executable);
  QDir().mkpath(exe);
  if (delivered) layDelivered(exe);
  // An empty home column leaves VAREKO_HOME unset, as init left it.
  if (!home.isEmpty()) qputenv("VAREKO_HOME", tmp_->filePath(home).toUtf8());
  QCOMPARE(kit::sys::programFolderOf(exe), tmp_->filePath(expected));
  QCOMPARE(kit::sys::installedFilesOf(exe), seeded ? source_ + "/" : QString());
}

void TestProgramFolder::installedStartSeedsTheUserFolder() {
  const QString exe = tmp_->filePath("usr/bin");
  QDir().mkpath(exe);
  // An empty string means success, and the installed start has created the seeded user folder.
  QCOMPARE(kit::sys::prepareProgramFolderOf(exe), QString());
  QVERIFY(QFileInfo(target_ + "/SQL/Create.ini").isFile());
  // A build folder needs no seed: the user's folder stays untouched.
  QDir(target_).removeRecursively();
  const QString build = tmp_->filePath("build/bin");
  layDelivered(build);
  QCOMPARE(kit::sys::prepareProgramFolderOf(build), QString());
  QVERIFY(!QFileInfo::exists(target_));
}

void TestProgramFolder::installedStartReportsAFolderThatCannotBeMade() {
  // XDG_DATA_HOME names a regular file, so the user folder cannot be made. The message matches the
  // one from seedFolder.
  write(tmp_->filePath("home/.local/share"), "");  // XDG_DATA_HOME is a file
  const QString exe = tmp_->filePath("usr/bin");
  QDir().mkpath(exe);
  QCOMPARE(kit::sys::prepareProgramFolderOf(exe), "Nem sikerült létrehozni a mappát: " + target_);
}

// No GUI application object is built, since these tests touch only files and the environment.
QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
