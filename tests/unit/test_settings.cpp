/*
 * Checks how the program's settings are read from and written to its ini file, and the helpers
 * around them: printer selection, connection parameters, program-file lookup and the legislation
 * start page. The file cases write a file into a fresh temporary folder through Folder, read it
 * into a Settings with SettingsFile::read, then inspect the fields, the messages caught by
 * RecordingMessages, or the text SettingsFile::write puts back. init installs a fixed printer list
 * before each case and cleanup hands it back, so printer selection during reading never depends on
 * the machine. Files are written in windows-1250 unless a case asks for UTF-8.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/DM.h"
#include "core/SettingsFile.h"
#include "kit/sys/IniFile.h"
#include "kit/sys/Printers.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/text/Cp1250.h"
#include "support/RecordingMessages.h"

using core::Settings;
using core::SettingsFile;

namespace {

// The one message a bad number in the file produces; badNumberStopsReading compares it exactly.
const QString kBadFileMessage = QStringLiteral("Hiányzó VAREKO.INI fájl, a betöltés megszakadt!");

// A program folder of its own with a settings file of the given text (windows-1250).
struct Folder {
  // Removed with its contents when the Folder goes out of scope, so each case starts without a
  // settings file.
  QTemporaryDir dir;
  QString ini() const { return dir.filePath("vareko.ini"); }
  void write(const QString& text, bool utf8 = false) const {
    QFile f(ini());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Windows-1250 is the default, the code page the writer uses; utf8 checks that the reader also
    // accepts UTF-8.
    f.write(utf8 ? text.toUtf8() : kit::text::toCp1250(text));
  }
  QString read() const {
    QFile f(ini());
    // A file that cannot be opened reads as empty text, so a missing file fails a content check
    // rather than the read itself.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return kit::text::fromCp1250(f.readAll());
  }
};

}  // namespace

class TestSettings : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // A fixed list per case; the first, Irodai lézer, is the printer the tests expect as the
    // default.
    kit::sys::Printers::replaceInstalled(QStringList{"Irodai lézer", "Raktár"});
    // Clears the current printer, so a case can tell whether reading selected one.
    kit::sys::Printers::setCurrent({});
  }
  // Passes nullopt after each case, pairing with the list installed in init.
  void cleanup() { kit::sys::Printers::replaceInstalled(std::nullopt); }

  void onlyNetworkGivesDefaults();
  void missingFileReadsNothing();
  void emptySwitchCountsAsOn();
  void networkValuesAreCut();
  void badNumberStopsReading_data();
  void badNumberStopsReading();
  void colourForms_data();
  void colourForms();
  void writeOrderAndDecimalColours();
  void unknownSectionKeptUnknownKeyDropped();
  void lastUserKeptWhenNobodyLoggedIn();
  void hungarianTextRoundTrips();
  void utf8FileIsRead();
  void valuesTheFileCannotHold_data();
  void valuesTheFileCannotHold();
  void networkCutKeepsCharactersWhole();
  void printerSelection_data();
  void printerSelection();
  void portTextToConnection_data();
  void portTextToConnection();
  void programFileIgnoresLetterCase();
  void webStartPageAsTyped_data();
  void webStartPageAsTyped();
};

// A file with only a Network section: every other value takes its default, checked against fixed
// numbers, and no message is shown.
void TestSettings::onlyNetworkGivesDefaults() {
  Folder folder;
  folder.write("[Network]\r\nHost=db.local\r\nPort=5432\r\nDataBase=vareko\r\n");
  RecordingMessages messages;
  Settings s;
  QVERIFY(SettingsFile::read(s, folder.ini()));
  QCOMPARE(s.colorForm, 7852283);
  QCOMPARE(s.colorPanel, 9427452);
  QCOMPARE(s.colorGrid, 14742515);
  QCOMPARE(s.colorGridTitle, 11920626);
  QCOMPARE(s.colorDBNav, 369397);
  QCOMPARE(s.limitNum, 50);
  QCOMPARE(s.limit, false);
  QCOMPARE(s.picture, QString("0"));
  QCOMPARE(s.webJogszabaly, QString("https://njt.hu/"));
  for (bool sw : {s.adoszam, s.mh, s.felmerolap, s.orvos, s.logo, s.geporvos}) QVERIFY(!sw);
  QCOMPARE(s.printPerPage, QString("Nem"));
  // PrintPerPage Nem leaves page-by-page printing off; hungarianTextRoundTrips turns it on with
  // Igen.
  QVERIFY(!s.printsPageByPage());
  QCOMPARE(s.printer, QString());
  // An empty printer setting selects the first installed printer.
  QCOMPARE(kit::sys::Printers::current(), QString("Irodai lézer"));  // the default printer
  QCOMPARE(s.host, QString("db.local"));
  QVERIFY(messages.shown().isEmpty());
}

void TestSettings::missingFileReadsNothing() {
  Folder folder;
  RecordingMessages messages;
  Settings s;
  // A missing file returns false without a message and leaves each field at its initial zero or
  // empty value.
  QVERIFY(!SettingsFile::read(s, folder.ini()));
  QCOMPARE(s.colorForm, 0);
  QCOMPARE(s.limitNum, 0);
  QCOMPARE(s.port, QString());
  QVERIFY(messages.shown().isEmpty());
  // rowsPerPage still gives 50 though limitNum is 0.
  QCOMPARE(s.rowsPerPage(), 50);  // lists still show rows
}

void TestSettings::emptySwitchCountsAsOn() {
  Folder folder;
  // Logo= with no value counts as on, 0 as off and 1 as on.
  folder.write("[Switch]\nLogo=\nMH=0\nOrvos=1\n");
  Settings s;
  SettingsFile::read(s, folder.ini());
  QVERIFY(s.logo);
  QVERIFY(!s.mh);
  QVERIFY(s.orvos);
  QVERIFY(SettingsFile::write(s, "admin", folder.ini()));
  // An on switch is written as -1 whatever form it was read in, and off as 0.
  QVERIFY(folder.read().contains("Logo=-1\r\n"));
  QVERIFY(folder.read().contains("MH=0\r\n"));
}

void TestSettings::networkValuesAreCut() {
  Folder folder;
  const QString longHost = QString(40, 'h');
  folder.write(QString("[Network]\nHost=%1\nPort=15432\nProtocol=%2\nDataBase=%3\nUser=%4\nPassword=%5\n")
                   .arg(longHost, QString(35, 'p'), QString(60, 'd'), QString(31, 'u'), QString(33, 'w')));
  Settings s;
  SettingsFile::read(s, folder.ini());
  // Each value is cut to its own length: Host, Protocol, User and Password to 30, DataBase to 50.
  QCOMPARE(s.host, QString(30, 'h'));
  // Port is cut to 4 characters, so 15432 reads as 1543.
  QCOMPARE(s.port, QString("1543"));
  QCOMPARE(s.protocol.size(), 30);
  QCOMPARE(s.database.size(), 50);
  QCOMPARE(s.user.size(), 30);
  QCOMPARE(s.password.size(), 30);
}

// Rows give the leading sections and what colorForm and limitNum hold once reading stops at the
// first bad number.
void TestSettings::badNumberStopsReading_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("form");
  QTest::addColumn<int>("limitNum");
  QTest::newRow("colour not a number") << "[Colors]\nForm=zöld\n[Option]\nLimitNum=30\n" << 0 << 0;
  // An empty colour is a bad number, unlike an empty switch, which counts as on.
  QTest::newRow("empty colour") << "[Colors]\nForm=\n" << 0 << 0;
  // Form=255 is read before LimitNum fails, so colorForm keeps 255 while limitNum stays 0.
  QTest::newRow("LimitNum not a number") << "[Colors]\nForm=255\n[Option]\nLimitNum=sok\n" << 255 << 0;
}

void TestSettings::badNumberStopsReading() {
  QFETCH(QString, text);
  QFETCH(int, form);
  QFETCH(int, limitNum);
  Folder folder;
  // The Network section comes last, so host shows whether reading went on past the failure.
  folder.write(text + "[Network]\nHost=db\n");
  RecordingMessages messages;
  Settings s;
  QVERIFY(!SettingsFile::read(s, folder.ini()));
  QCOMPARE(messages.texts(), QStringList{kBadFileMessage});
  QCOMPARE(s.colorForm, form);
  QCOMPARE(s.limitNum, limitNum);
  QCOMPARE(s.host, QString());                        // keys after the failing one keep their initial state
  // Even a failed read leaves a printer from the init list selected.
  QVERIFY(!kit::sys::Printers::current().isEmpty());  // the printer is still selected
}

void TestSettings::colourForms_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<int>("colour");
  // $ marks hexadecimal: 0x0077D0FB is 7852283, the same as the decimal row.
  QTest::newRow("hex with $") << "$0077D0FB" << 7852283;
  QTest::newRow("decimal") << "7852283" << 7852283;
  // Negative values are kept as they are.
  QTest::newRow("negative system colour") << "-16777201" << -16777201;
  // Hex values above 0x7FFFFFFF wrap into a negative int rather than failing.
  QTest::newRow("high bit hex") << "$FF000000" << int(0xFF000000u);
}

void TestSettings::colourForms() {
  QFETCH(QString, value);
  QFETCH(int, colour);
  Folder folder;
  folder.write("[Colors]\nForm=" + value + "\n");
  Settings s;
  SettingsFile::read(s, folder.ini());
  QCOMPARE(s.colorForm, colour);
}

void TestSettings::writeOrderAndDecimalColours() {
  Folder folder;
  folder.write("[Network]\nHost=db\nPort=5432\n");
  Settings s;
  SettingsFile::read(s, folder.ini());
  QVERIFY(SettingsFile::write(s, "kovacs", folder.ini()));
  const QString text = folder.read();
  QStringList sections;
  // Lines are split on CRLF, so the section list also comes out wrong if the writer used bare LF.
  for (const QString& line : text.split("\r\n"))
    if (line.startsWith('[')) sections << line;
  // Sections are written in this fixed order, though the file read held only Network.
  QCOMPARE(sections, (QStringList{"[Colors]", "[Network]", "[Login]", "[Option]", "[Switch]", "[Print]"}));
  QVERIFY(
      text.contains("[Colors]\r\nForm=7852283\r\nPanel=9427452\r\nGrid=14742515\r\nGridTitle="
                    "11920626\r\nDBNav=369397\r\n"));
  QVERIFY(
      text.contains("[Option]\r\nPicture=0\r\nLimit=0\r\nLimitNum=50\r\nWebJogszabaly=https://njt.hu/\r\n"));
  // The user name passed to write becomes LastUser.
  QVERIFY(text.contains("[Login]\r\nLastUser=kovacs\r\n"));
  QVERIFY(text.contains("[Print]\r\nPrinter=\r\nPrintPerPage=Nem\r\n"));

  // Reading the written file gives the same values back.
  Settings again;
  SettingsFile::read(again, folder.ini());
  QCOMPARE(again.colorForm, 7852283);
  QCOMPARE(again.colorDBNav, 369397);
  QCOMPARE(again.lastUser, QString("kovacs"));
}

// A section the program does not know is written back with its keys, while an unknown key inside a
// known section is dropped.
void TestSettings::unknownSectionKeptUnknownKeyDropped() {
  Folder folder;
  folder.write(
      "; a comment\n[Saját]\nKulcs=érték\n[Option]\nLimitNum=30\nIsmeretlen=1\n[Network]\nHost=db\n");
  Settings s;
  SettingsFile::read(s, folder.ini());
  QVERIFY(SettingsFile::write(s, "admin", folder.ini()));
  const auto ini = kit::sys::IniFile::load(folder.ini());
  QVERIFY(ini);
  QCOMPARE(ini->value("Saját", "Kulcs"), std::optional<QString>("érték"));
  QVERIFY(!ini->value("Option", "Ismeretlen"));
  QCOMPARE(ini->value("Option", "LimitNum"), std::optional<QString>("30"));
  // The leading comment is kept in first place, now ended by CRLF.
  QVERIFY(folder.read().startsWith("; a comment\r\n[Saját]"));
}

void TestSettings::lastUserKeptWhenNobodyLoggedIn() {
  Folder folder;
  folder.write("[Login]\nLastUser=szabo\n");
  Settings s;
  SettingsFile::read(s, folder.ini());
  // An empty user name leaves the LastUser read from the file in place instead of clearing it.
  SettingsFile::write(s, QString(), folder.ini());
  Settings again;
  SettingsFile::read(again, folder.ini());
  QCOMPARE(again.lastUser, QString("szabo"));
}

void TestSettings::hungarianTextRoundTrips() {
  const QString hu = QStringLiteral("árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");
  Folder folder;
  Settings s;
  s.printer = hu;
  s.printPerPage = "Igen";
  s.webJogszabaly = QStringLiteral("file:///srv/jogtár/kezdőlap.html");
  QVERIFY(SettingsFile::write(s, hu, folder.ini()));
  QFile raw(folder.ini());
  QVERIFY(raw.open(QIODevice::ReadOnly));
  // The raw bytes must hold the windows-1250 form of the name, not its UTF-8 form.
  QVERIFY(raw.readAll().contains(kit::text::toCp1250(hu)));  // stored in windows-1250
  Settings again;
  SettingsFile::read(again, folder.ini());
  QCOMPARE(again.printer, hu);
  QCOMPARE(again.lastUser, hu);
  // Letters outside ASCII in the start page come back unchanged.
  QCOMPARE(again.webJogszabaly, QStringLiteral("file:///srv/jogtár/kezdőlap.html"));
  QVERIFY(again.printsPageByPage());
}

void TestSettings::utf8FileIsRead() {
  Folder folder;
  // A UTF-8 file is decoded as UTF-8, so the double-acute letters come back right.
  folder.write("[Login]\nLastUser=Győző\n", /*utf8=*/true);
  Settings s;
  SettingsFile::read(s, folder.ini());
  QCOMPARE(s.lastUser, QString("Győző"));
}

// A value with characters outside windows-1250 or with line breaks is written visibly changed
// ("?" for each such character, a blank for a break), read back as written, and the user is told
// how it was written; no value can add a key or a section of its own.
void TestSettings::valuesTheFileCannotHold_data() {
  QTest::addColumn<QString>("printer");
  QTest::addColumn<QString>("user");
  QTest::addColumn<QString>("printerRead");
  QTest::addColumn<QString>("userRead");
  QTest::addColumn<QStringList>("told");
  const QString hu = QStringLiteral("Győző Űrhajós");
  QTest::newRow("Hungarian fits") << "Irodai lézer" << hu << "Irodai lézer" << hu << QStringList{};
  QTest::newRow("emoji in the printer name")
      << QStringLiteral("Irodai 😀 lézer") << hu << "Irodai ? lézer" << hu
      << QStringList{QStringLiteral("nyomtató: „Irodai ? lézer”")};
  QTest::newRow("CJK user name") << "Raktár" << QStringLiteral("漢字 Kft") << "Raktár"
                                 << "?? Kft" << QStringList{QStringLiteral("utolsó felhasználó: „?? Kft”")};
  QTest::newRow("Cyrillic and Arabic")
      << QStringLiteral("Принтер") << QStringLiteral("\u200Fشركة") << "???????"
      << "?????"
      << QStringList{QStringLiteral("utolsó felhasználó: „?????”"), QStringLiteral("nyomtató: „???????”")};
  QTest::newRow("line breaks cannot start a section")
      << "Raktár\r\n[Network]\r\nHost=idegen"
      << "kovacs\nLimitNum=1"
      << "Raktár [Network] Host=idegen"
      << "kovacs LimitNum=1"
      << QStringList{QStringLiteral("utolsó felhasználó: „kovacs LimitNum=1”"),
                     QStringLiteral("nyomtató: „Raktár [Network] Host=idegen”")};
}

void TestSettings::valuesTheFileCannotHold() {
  QFETCH(QString, printer);
  QFETCH(QString, user);
  QFETCH(QString, printerRead);
  QFETCH(QString, userRead);
  QFETCH(QStringList, told);
  Folder folder;
  folder.write("[Network]\nHost=db\n[Option]\nLimitNum=30\n");
  Settings s;
  SettingsFile::read(s, folder.ini());
  s.printer = printer;
  RecordingMessages messages;
  QVERIFY(SettingsFile::write(s, user, folder.ini()));
  // No message when everything fits; otherwise exactly one, whose first line names windows-1250
  // and whose further lines list each changed value as written.
  if (told.isEmpty()) {
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
  } else {
    QCOMPARE(messages.texts().size(), 1);
    const QStringList lines = messages.texts().first().split('\n');
    QVERIFY(lines.first().contains("windows-1250"));
    QCOMPARE(lines.mid(1), told);
  }
  QVERIFY(folder.read().contains("\r\nPrinter=" + printerRead + "\r\n"));
  Settings again;
  QVERIFY(SettingsFile::read(again, folder.ini()));
  QCOMPARE(again.printer, printerRead);
  QCOMPARE(again.lastUser, userRead);
  // Host and LimitNum from the original file survive the write, so the values' text added nothing
  // that overrides them.
  QCOMPARE(again.host, QString("db"));
  QCOMPARE(again.limitNum, 30);
  const auto ini = kit::sys::IniFile::load(folder.ini());
  // Network holds its six own keys after writing; a line break kept in a value would have added
  // more.
  QCOMPARE(ini->keys("Network").size(), 6);  // no key added by a value
}

// A settings file saved as UTF-8 may hold an emoji where a value is cut to its length: the cut
// keeps it whole or leaves it out, never half of it.
void TestSettings::networkCutKeepsCharactersWhole() {
  Folder folder;
  // Host gets 29 letters and two emoji, User 30 letters and one emoji.
  folder.write(QStringLiteral("[Network]\nHost=%1😀😀\nUser=%2😀\n").arg(QString(29, 'h'), QString(30, 'u')),
               /*utf8=*/true);
  Settings s;
  SettingsFile::read(s, folder.ini());
  // The 30-character cut counts characters, not UTF-16 units: 29 letters and one emoji fill Host
  // and the second emoji is dropped whole, while User's emoji falls just past its 30 letters.
  QCOMPARE(s.host, QString(29, 'h') + QStringLiteral("😀"));
  QCOMPARE(s.user, QString(30, 'u'));
}

void TestSettings::printerSelection_data() {
  QTest::addColumn<QStringList>("installed");
  QTest::addColumn<QString>("wanted");
  QTest::addColumn<QString>("current");
  QTest::addColumn<bool>("message");
  QTest::newRow("installed printer") << QStringList{"A", "B"} << "B"
                                     << "B" << false;
  QTest::newRow("unknown printer -> default") << QStringList{"A", "B"} << "C"
                                              << "A" << false;
  QTest::newRow("empty name -> default") << QStringList{"A", "B"} << ""
                                         << "A" << false;
  // With no printer installed, the previous current printer stays and the user is told.
  QTest::newRow("no printer at all") << QStringList{} << "A"
                                     << "előző" << true;
}

void TestSettings::printerSelection() {
  QFETCH(QStringList, installed);
  QFETCH(QString, wanted);
  QFETCH(QString, current);
  QFETCH(bool, message);
  kit::sys::Printers::replaceInstalled(installed);
  // A current printer set beforehand shows whether selectPrinter changed it.
  kit::sys::Printers::setCurrent("előző");
  RecordingMessages messages;
  Settings s;
  s.printer = wanted;
  SettingsFile::selectPrinter(s);
  QCOMPARE(kit::sys::Printers::current(), current);
  QCOMPARE(messages.texts(), message ? QStringList{"Nem lehet a nyomtatót beállítani!"} : QStringList{});
}

void TestSettings::portTextToConnection_data() {
  QTest::addColumn<QString>("port");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<int>("number");
  QTest::newRow("number") << "5432" << true << 5432;
  // An empty or non-numeric port makes connectionParams fail.
  QTest::newRow("empty") << "" << false << 0;
  QTest::newRow("not a number") << "db" << false << 0;
}

void TestSettings::portTextToConnection() {
  QFETCH(QString, port);
  QFETCH(bool, ok);
  QFETCH(int, number);
  Settings s;
  // The host is filled so the cases differ only in the port.
  s.host = "h";
  s.port = port;
  kit::data::ConnectionParams params;
  QCOMPARE(core::TDM::connectionParams(s, &params), ok);
  // params is checked only on success.
  if (ok) QCOMPARE(params.port, number);
}

void TestSettings::programFileIgnoresLetterCase() {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("SQLUpdate");
  QFile f(dir.filePath("SQLUpdate/Update.ini"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.close();
  kit::sys::setProgramFolder(dir.path());
  // Each path part is matched regardless of case and backslashes count as separators; the result
  // is the path as it exists on disk.
  QCOMPARE(kit::sys::programFile("sqlupdate\\update.INI"), dir.filePath("SQLUpdate/Update.ini"));
  // A path that does not exist is appended to the folder as given.
  QCOMPARE(kit::sys::programFile("Nincs/ilyen.txt"), dir.path() + "/Nincs/ilyen.txt");
  // Resets the program folder so later tests do not see the temporary one.
  kit::sys::setProgramFolder({});
}

// The legislation start page typed in the options: a web address is kept as typed, an empty
// field means the default page, anything else is refused.
void TestSettings::webStartPageAsTyped_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");  // "-" when refused
  QTest::newRow("https") << "https://net.jogtar.hu/"
                         << "https://net.jogtar.hu/";
  QTest::newRow("without scheme") << "njt.hu"
                                  << "njt.hu";
  QTest::newRow("blanks around") << "  http://njt.hu/jogszabaly  "
                                 << "http://njt.hu/jogszabaly";
  // An empty or blank-only entry gives the default page.
  QTest::newRow("empty") << "" << QString::fromLatin1(core::kDefaultWebJogszabaly);
  QTest::newRow("only blanks") << "   " << QString::fromLatin1(core::kDefaultWebJogszabaly);
  QTest::newRow("words") << "nemzeti jogszabálytár"
                         << "-";
  QTest::newRow("a file") << "file:///etc/passwd"
                          << "-";
  QTest::newRow("mail") << "mailto:iroda@pelda.hu"
                        << "-";
  QTest::newRow("no host") << "https://"
                           << "-";
  // A single word without a dot is refused, while a dotted host name without a scheme is kept.
  QTest::newRow("a single word") << "jogtar"
                                 << "-";
}

void TestSettings::webStartPageAsTyped() {
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  const std::optional<QString> page = core::webStartPage(typed);
  // value_or turns a refusal into "-", so both outcomes compare against one column.
  QCOMPARE(page.value_or("-"), kept);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
