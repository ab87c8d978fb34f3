#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "equipment/MachineRules.h"
#include "kit/sys/ProgramFolder.h"

using namespace equipment;

Q_DECLARE_METATYPE(equipment::MachineListOption)
Q_DECLARE_METATYPE(equipment::MachineListHeader)

// The machine register's decisions without a window: the panels a main group shows, the
// intervals a support stand empties, the scrapping controls, the picture of a machine, and the
// options of the machine list.
class TestMachineRules : public QObject {
  Q_OBJECT

  QTemporaryDir home_;
  QString local_;  // Picture/daru.png in the program folder

 private slots:
  void initTestCase();
  void panelsOfMainGroup_data();
  void panelsOfMainGroup();
  void scrapControlsShown_data();
  void scrapControlsShown();
  void pictureOfStoredPath_data();
  void pictureOfStoredPath();
  void pictureStoredAndShown_data();
  void pictureStoredAndShown();
  void listOptions_data();
  void listOptions();
};

void TestMachineRules::initTestCase() {
  QVERIFY(home_.isValid());
  QVERIFY(QDir(home_.path()).mkpath("Picture"));
  kit::sys::setProgramFolder(home_.path());
  local_ = kit::sys::programFile("Picture/daru.png");
  QFile file(local_);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("png");
  QFile other(home_.filePath("sajat.png"));
  QVERIFY(other.open(QIODevice::WriteOnly));
  other.write("png");
}

// Which panels a main group shows, and which intervals choosing it empties. A machine without a
// main group leaves the panels as they were.
void TestMachineRules::panelsOfMainGroup_data() {
  QTest::addColumn<QString>("group");
  QTest::addColumn<bool>("changes");
  QTest::addColumn<bool>("safetyInterval");
  QTest::addColumn<bool>("truckScheme");
  QTest::addColumn<QStringList>("emptied");
  QTest::newRow("technological machine") << "Technológiai gép" << true << true << false << QStringList{};
  QTest::newRow("support stand") << "Tartóbak" << true << true << false << QStringList{"idofov", "idoszerk"};
  QTest::newRow("workplace") << "Munkahely" << true << false << false << QStringList{};
  QTest::newRow("crane") << "Daru" << true << false << true << QStringList{};
  QTest::newRow("letter case counts") << "tartóbak" << true << false << true << QStringList{};
  QTest::newRow("no main group") << "" << false << false << false << QStringList{};
}

void TestMachineRules::panelsOfMainGroup() {
  QFETCH(QString, group);
  QFETCH(bool, changes);
  const std::optional<MainGroupPanels> panels = mainGroupPanels(group);
  QCOMPARE(panels.has_value(), changes);
  if (panels) {
    QTEST(panels->safetyInterval, "safetyInterval");
    QTEST(panels->truckScheme, "truckScheme");
    QVERIFY(!panels->applianceScheme);  // never shown
  }
  QTEST(intervalsEmptiedBy(group), "emptied");
}

// The scrap date stands where the button would: shown for a scrapped machine, or once the
// button asked for it, while that edit lasts.
void TestMachineRules::scrapControlsShown_data() {
  QTest::addColumn<bool>("hasMachine");
  QTest::addColumn<bool>("hasScrapDate");
  QTest::addColumn<bool>("scrapAsked");
  QTest::addColumn<bool>("editing");
  QTest::addColumn<bool>("dateShown");
  QTest::addColumn<bool>("buttonShown");
  QTest::newRow("machine in use") << true << false << false << false << false << true;
  QTest::newRow("in use, edited") << true << false << false << true << false << true;
  QTest::newRow("scrapped") << true << true << false << false << true << false;
  QTest::newRow("scrapping asked, in its edit") << true << false << true << true << true << false;
  QTest::newRow("scrapping asked, edit over") << true << false << true << false << false << true;
  QTest::newRow("empty list") << false << false << false << false << false << false;
  QTest::newRow("empty list, a date left over") << false << true << false << false << false << false;
}

void TestMachineRules::scrapControlsShown() {
  QFETCH(bool, hasMachine);
  QFETCH(bool, hasScrapDate);
  QFETCH(bool, scrapAsked);
  QFETCH(bool, editing);
  const ScrapControls shown = scrapControls(hasMachine, hasScrapDate, scrapAsked, editing);
  QTEST(shown.dateShown, "dateShown");
  QTEST(shown.buttonShown, "buttonShown");
}

// A stored path that exists is the picture; one of another workstation is looked for by its
// name in the program's Picture folder.
void TestMachineRules::pictureOfStoredPath_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("file");  // "local": Picture/daru.png; "itself": the stored path
  QTest::newRow("another workstation, forward slashes") << "C:/Vareko/Picture/daru.png"
                                                        << "local";
  QTest::newRow("another workstation, backslashes") << "C:\\Vareko\\Picture\\daru.png"
                                                    << "local";
  QTest::newRow("the name alone") << "daru.png"
                                  << "local";
  QTest::newRow("not in the folder either") << "C:/Vareko/Picture/nincs.png"
                                            << "";
  QTest::newRow("nothing stored") << ""
                                  << "";
  QTest::newRow("a folder, no name") << "C:/Vareko/Picture/"
                                     << "";
  QTest::newRow("an existing path is the picture") << home_.filePath("sajat.png") << "itself";
}

void TestMachineRules::pictureOfStoredPath() {
  QFETCH(QString, stored);
  QFETCH(QString, file);
  const QString expected = file == "local" ? local_ : file == "itself" ? stored : QString();
  QCOMPARE(machinePictureFile(stored), expected);
}

void TestMachineRules::pictureStoredAndShown_data() {
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QSize>("picture");
  QTest::addColumn<QSize>("shown");
  QTest::newRow("small") << "C:\\Kepek\\daru.png"
                         << "C:/Kepek/daru.png" << QSize(320, 200) << QSize(320, 200);
  QTest::newRow("exactly the frame") << "/home/kepek/a.png"
                                     << "/home/kepek/a.png" << QSize(600, 300) << QSize(600, 300);
  QTest::newRow("too wide") << "a.png"
                            << "a.png" << QSize(1200, 300) << QSize(600, 150);
  QTest::newRow("too tall") << "a.png"
                            << "a.png" << QSize(400, 600) << QSize(200, 300);
  QTest::newRow("both, the height decides") << "a.png"
                                            << "a.png" << QSize(1000, 1000) << QSize(300, 300);
}

void TestMachineRules::pictureStoredAndShown() {
  QFETCH(QString, chosen);
  QFETCH(QSize, picture);
  QTEST(pictureToStore(chosen), "stored");
  QTEST(shownPictureSize(picture), "shown");
}

// Each option of the machine list: whether the partner and site lists choose, the page put in
// front, and the header printed.
void TestMachineRules::listOptions_data() {
  QTest::addColumn<MachineListOption>("option");
  QTest::addColumn<bool>("fromLists");
  QTest::addColumn<int>("page");  // -1: none put in front
  QTest::addColumn<MachineListHeader>("header");
  using O = MachineListOption;
  using H = MachineListHeader;
  QTest::newRow("every machine") << O::All << false << -1 << H::None;
  QTest::newRow("working partner") << O::WorkingPartner << false << -1 << H::Partner;
  QTest::newRow("working site") << O::WorkingPartnerAndSite << false << -1 << H::Site;
  QTest::newRow("chosen partner") << O::ChosenPartner << true << 0 << H::Partner;
  QTest::newRow("chosen site") << O::ChosenPartnerAndSite << true << 1 << H::Site;
}

void TestMachineRules::listOptions() {
  QFETCH(MachineListOption, option);
  QTEST(choosesFromLists(option), "fromLists");
  QTEST(listPageOf(option).value_or(-1), "page");
  QTEST(machineListHeader(option), "header");
}

QTEST_APPLESS_MAIN(TestMachineRules)
#include "test_machine_rules.moc"
