/*
 * Drives the options dialog from the outside as a Qt Test case: each test opens a fresh
 * TFormOptions over the data module, works its controls with simulated clicks and keys, and then
 * checks three places: the settings in memory, the settings file in a temporary folder, and the
 * user table on the test server. initTestCase loads the user and signatory tables once. Before
 * every test, init rebuilds the folder, the installed printer list, the two user rows and the
 * workstation settings, so no test sees another's writes. Pickers are replaced by ScopedPicker
 * lambdas for the span of a test, and RecordingMessages records the messages the dialog shows.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "core/Pickers.h"
#include "core/SettingsFile.h"
#include "core/TFormOptions.h"
#include "kit/data/DbError.h"
#include "kit/sys/Printers.h"
#include "kit/ui/FormEnvironment.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DataControls.h"
#include "support/RecordingMessages.h"
#include "support/ScreensFolder.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using core::Settings;
using core::TFormOptions;
using kit::data::Dataset;
using kit::ui::ScopedPicker;

namespace {

// Colours of the workstation before the dialog opens: none of them a default.
constexpr int kForm = 0x00102030;
constexpr int kPanel = 0x00405060;
constexpr int kGrid = 0x00708090;
constexpr int kGridTitle = 0x00A0B0C0;
constexpr int kDBNav = 0x00D0E0F0;

// Builds the workstation settings each test starts from. The colour values are distinct, so a
// switch to the default colours can be seen. Picture is off as the string "0", paging is off with
// a limit of 40, and print-per-page is "Nem". The network fields are filled because the dialog
// must show them read-only and never take them over.
Settings workstation() {
  Settings s;
  s.colorForm = kForm;
  s.colorPanel = kPanel;
  s.colorGrid = kGrid;
  s.colorGridTitle = kGridTitle;
  s.colorDBNav = kDBNav;
  s.picture = "0";
  s.limitNum = 40;
  s.limit = false;
  s.printer = "Irodai lézer";
  s.printPerPage = "Nem";
  s.lastUser = "teszt";
  s.host = "db.ceg.local";
  s.port = "5432";
  s.protocol = "postgresql-8";
  s.database = "vareko";
  s.user = "vareko";
  s.password = "titok";
  return s;
}

}  // namespace

// The options dialog against a real database (the users and the signatories) and a program
// folder of its own, where the settings file is written and read back.
class TestOptions : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ in initTestCase and not owned here.
  core::TDM* dm_ = nullptr;
  // Replaced in every init. Its path is exported as VAREKO_HOME, so each test writes its settings
  // file into an empty folder of its own.
  std::unique_ptr<QTemporaryDir> folder_;

  // Shows the dialog because several tests check isVisible after saving or leaving. Closing only
  // hides it, so the returned object can still be inspected afterwards.
  std::unique_ptr<TFormOptions> open() {
    auto w = std::make_unique<TFormOptions>(*dm_);
    w->show();
    return w;
  }
  // The file a save is expected to produce, inside the folder that VAREKO_HOME points to.
  QString iniPath() const { return folder_->filePath("vareko.ini"); }
  Settings written() {
    Settings s;
    // On a failed read this only warns and returns default Settings, so a missing file surfaces as
    // failed comparisons in the calling test.
    if (!core::SettingsFile::read(s, iniPath())) qWarning("settings file missing or incomplete");
    return s;
  }
  // Reads one column of one user's row directly from the server, bypassing the dialog's dataset.
  // The column name is spliced into the SQL, so only literal column names belong here, while the
  // user is bound as $1. The default is the current user's row.
  QVariant userValue(const QString& column, const QString& user = "Teszt") {
    return dm_->ZConnection.exec("select " + column + " from kaq_user where felhasznalo = $1", {user})
        .value(0, 0);
  }
  // Reads the palette's Window role, which is how the dialog, its pages and the swatches show
  // their colours.
  static QColor windowColor(QWidget* w) { return w->palette().color(QPalette::Window); }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    // The table scripts run once per class. The signatories inserted below are likewise shared by
    // all tests, while the user rows are rebuilt in init.
    module_.runDeliveredScript("kaq_user.sql");
    module_.runDeliveredScript("alairas.sql");
    dm_->readCatalogue();
    // Four signatories. The dialog lists them in an order where the name starting with Á comes
    // first, although it is inserted third. The last one is the value
    // refusedUserRowKeepsTheDialogOpen forbids with a check constraint.
    dm_->ZConnection.exec(
        "insert into alairas (nev, beosztas) values ('Szabó Éva', 'Munkavédelmi szakmérnök'), "
        "('Kovács Péter', 'MV-123/2024'), ('Ábrahám Anna', 'Ügyvezető'), ('Tiltott Tamás', '-')");
  }
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    qputenv("VAREKO_HOME", folder_->path().toUtf8());
    // A fixed list of three printers makes the printer combo's count and its Down-key move
    // predictable. cleanup hands back the real list with nullopt.
    kit::sys::Printers::replaceInstalled(
        QStringList{"Irodai lézer", "Raktári mátrix", "Vareko PDF nyomtató"});
    // Another user's row comes first, with every print option set the other way.
    dm_->ZConnection.exec("delete from kaq_user");
    // Only the current user's own row has o_ommfkod null, which is what
    // f2WritesWithoutPostingTheUserRow checks is left unposted.
    dm_->ZConnection.exec(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser, alairas_nev, o_alairas, o_ommfkod) "
        "values "
        "('Masik', 'x', 'Másik Mária', false, 'Szabó Éva', true, true), "
        "('Teszt', 'x', 'Teszt Elek', false, 'Kovács Péter', false, null)");
    // Closes the shared user query, so no row from the previous test stays loaded in it.
    dm_->ZQueryUser().close();
    // The login name is lower case while the row is stored as "Teszt". The dialog therefore has to
    // match the user row regardless of case.
    dm_->currentUser = "teszt";
    // Replaced whole, because tests change dm_->settings directly and saves overwrite it.
    dm_->settings = workstation();
  }
  void cleanup() {
    qunsetenv("VAREKO_HOME");
    kit::sys::Printers::replaceInstalled(std::nullopt);
  }

  void opensOnTheFirstPageFilledFromTheSettings();
  void treeBringsEachPageToTheFront();
  void printPerPageBox_data();
  void printPerPageBox();
  void localhostBox_data();
  void localhostBox();
  void saveIsEnabledByAnyChange_data();
  void saveIsEnabledByAnyChange();
  void savingWritesTheOptions();
  void networkAndLimitAreNotTakenOver();
  void defaultColorsStayInMemoryUnlessSaved_data();
  void defaultColorsStayInMemoryUnlessSaved();
  void userRowIsSavedWithStamps();
  void refusedUserRowKeepsTheDialogOpen();
  void f2WritesWithoutPostingTheUserRow();
  void leavingCancelsThePendingUserRow_data();
  void leavingCancelsThePendingUserRow();
  void pictureAndPagingApplyAtOnce();
  void helpButtonAsksForItsTopic();
  void withoutAUserRowItsControlsAreOff();
  void legislationStartPage();
  void unwritableSettingsFileKeepsTheDialogOpen();
#ifdef VAREKO_PICTURES
  void screenshot();
#endif
};

void TestOptions::opensOnTheFirstPageFilledFromTheSettings() {
  RecordingMessages messages;
  dm_->settings.picture = "1";
  // With limit true, CheckBoxLimit opens unchecked: the box shows the opposite of the stored
  // setting.
  dm_->settings.limit = true;
  dm_->settings.geporvos = true;
  dm_->settings.orvos = true;
  auto w = open();
  QCOMPARE(w->windowTitle(), QString("Beállítások"));
  QCOMPARE(w->currentPage(), 0);
  QVERIFY(!w->ButtonSave->isEnabled());
  QCOMPARE(w->ButtonSave->text(), QString("Beállítások mentése <F2>"));
  QCOMPARE(w->ButtonExit->text(), QString("Kilépés <Esc>"));

  QVERIFY(w->CheckBoxPicture->isChecked());
  QVERIFY(!w->CheckBoxLimit->isChecked());  // paging is off
  QCOMPARE(w->EditLimitNum->text(), QString("40"));
  QVERIFY(w->EditLimitNum->isReadOnly());
  QCOMPARE(w->ComboBoxPrinter->count(), 3);
  QCOMPARE(w->ComboBoxPrinter->currentText(), QString("Irodai lézer"));
  QVERIFY(w->CheckBoxGeporvos->isChecked());
  QVERIFY(w->CheckBoxOrvos->isChecked());
  QVERIFY(!w->CheckBoxLogo->isChecked());
  QVERIFY(!w->CheckBoxMH->isChecked());
  // Each swatch holds the raw settings value and paints it converted by fromSettingsColor. Its
  // caption tells the user to double-click it.
  const std::pair<core::ColorSwatch*, int> swatches[] = {{w->ShapeForm, kForm},
                                                         {w->ShapePanel, kPanel},
                                                         {w->ShapeGrid, kGrid},
                                                         {w->ShapeGridTitle, kGridTitle},
                                                         {w->ShapeDBNav, kDBNav}};
  for (const auto& [swatch, value] : swatches) {
    QCOMPARE(swatch->value(), value);
    QCOMPARE(windowColor(swatch), kit::ui::fromSettingsColor(value));
    QCOMPARE(swatch->caption()->text(), QString("dupla kattintás"));
  }
  // The window, the pages and the command bar in the settings' colours.
  QCOMPARE(windowColor(w.get()), kit::ui::fromSettingsColor(kForm));
  QCOMPARE(windowColor(w->Pages->currentWidget()), kit::ui::fromSettingsColor(kPanel));
  QCOMPARE(windowColor(w->PanelCommand), kit::ui::fromSettingsColor(kDBNav));

  // The current user's row (the login name in another case), not the first row.
  QVERIFY(w->hasUserRow());
  QCOMPARE(w->userQuery().text("felhasznalo"), QString("Teszt"));
  // The dialog's user query carries every column of kaq_user, counted against an empty select of
  // the whole table.
  QCOMPARE(w->userQuery().fieldCount(),
           dm_->ZConnection.exec("select * from kaq_user limit 0").columnCount());
  QCOMPARE(w->ComboBoxAlairas->currentText(), QString("Kovács Péter"));
  QCOMPARE(w->ComboBoxAlairas->count(), 4);
  // Index 0 is the name starting with Á, so the combo is sorted by name rather than kept in
  // insertion order.
  QCOMPARE(w->ComboBoxAlairas->itemText(0), QString("Ábrahám Anna"));
  QVERIFY(!w->CheckBoxOAlairas->isChecked());
  QVERIFY(!w->CheckBoxOmmfkod->isChecked());
  QVERIFY(w->CheckBoxOAlairas->isEnabled());
  QCOMPARE(w->userQuery().state(), Dataset::State::Browse);
  QVERIFY(messages.shown().isEmpty());
}

void TestOptions::treeBringsEachPageToTheFront() {
  auto w = open();
  const QStringList nodes{"Általános",      "Hálózat",         "Nyomtató",    "Színek",
                          "Egyedi igények", "Kockázatelemzés", "Munkabaleset"};
  QCOMPARE(w->TreeView->topLevelItemCount(), nodes.size());
  // Each node shows the page holding its own controls.
  QWidget* const owners[] = {w->CheckBoxPicture, w->EditHost,           w->ComboBoxPrinter, w->ShapeForm,
                             w->CheckBoxLogo,    w->CheckBoxFelmerolap, w->CheckBoxOmmfkod};
  // Goes from the last node to the first, so every click actually changes the page. Clicking node
  // 0 first would prove nothing, since the dialog opens on page 0.
  for (int i = nodes.size() - 1; i >= 0; --i) {
    QTreeWidgetItem* item = w->TreeView->topLevelItem(i);
    QCOMPARE(item->text(0), nodes[i]);
    const QRect rect = w->TreeView->visualItemRect(item);
    QTest::mouseClick(w->TreeView->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(w->currentPage(), i);
    QVERIFY(w->Pages->currentWidget()->isAncestorOf(owners[i]));
    QVERIFY(owners[i]->isVisible());
  }
  // Reopened, the dialog starts on the first page again.
  w->reject();
  w->show();
  QCOMPARE(w->currentPage(), 0);
}

// The stored text is compared with "Nem" without regard to case. Anything else, the empty string
// included, counts as yes. A save normalises the value, so "NEM" shows an unchecked box and is
// written back as "Nem".
void TestOptions::printPerPageBox_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<bool>("checked");
  QTest::addColumn<QString>("expected");
  QTest::newRow("Nem") << "Nem" << false << "Nem";
  QTest::newRow("NEM") << "NEM" << false << "Nem";
  QTest::newRow("nem") << "nem" << false << "Nem";
  QTest::newRow("Igen") << "Igen" << true << "Igen";
  QTest::newRow("anything else") << "x" << true << "Igen";
  QTest::newRow("empty") << "" << true << "Igen";
}

void TestOptions::printPerPageBox() {
  QFETCH(QString, stored);
  QFETCH(bool, checked);
  QFETCH(QString, expected);
  dm_->settings.printPerPage = stored;
  auto w = open();
  QCOMPARE(w->CheckBoxPrintPerPage->isChecked(), checked);
  QCOMPARE(w->CheckBoxPrintPerPage->text(), QString("HP Laser Jet 1000 series nyomtató Windows 98 "
                                                    "operációs\nesetén (laponkénti nyomtatás beállítása)"));
  // Takes over and writes without a click on the save button, so the unchanged box alone decides
  // the normalised value.
  QVERIFY(w->takeOverAndWrite());
  QCOMPARE(dm_->settings.printPerPage, expected);
  QCOMPARE(written().printPerPage, expected);
}

// The localhost box is checked for "localhost" in any case or for the loopback address. Any other
// host, or an empty one, leaves it unchecked.
void TestOptions::localhostBox_data() {
  QTest::addColumn<QString>("host");
  QTest::addColumn<bool>("checked");
  QTest::newRow("localhost") << "localhost" << true;
  QTest::newRow("upper case") << "LocalHost" << true;
  QTest::newRow("loopback address") << "127.0.0.1" << true;
  QTest::newRow("server name") << "db.ceg.local" << false;
  QTest::newRow("other address") << "192.168.1.10" << false;
  QTest::newRow("empty") << "" << false;
}

void TestOptions::localhostBox() {
  QFETCH(QString, host);
  QFETCH(bool, checked);
  dm_->settings.host = host;
  auto w = open();
  QCOMPARE(w->EditHost->text(), host);
  QCOMPARE(w->CheckBoxLocalhost->isChecked(), checked);
}

// Each row names a control by object name together with the page that holds it, because the
// control must be on the front page before it is visible and clickable.
void TestOptions::saveIsEnabledByAnyChange_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("page");
  for (const char* box : {"CheckBoxPicture", "CheckBoxLimit"}) QTest::newRow(box) << box << 0;
  QTest::newRow("ComboBoxAlairas") << "ComboBoxAlairas" << 0;
  QTest::newRow("ComboBoxPrinter") << "ComboBoxPrinter" << 2;
  QTest::newRow("CheckBoxPrintPerPage") << "CheckBoxPrintPerPage" << 2;
  QTest::newRow("ShapeDBNav") << "ShapeDBNav" << 3;
  QTest::newRow("ButtonDefaultColors") << "ButtonDefaultColors" << 3;
  for (const char* box : {"CheckBoxGeporvos", "CheckBoxLogo", "CheckBoxAdoszam", "CheckBoxMH"})
    QTest::newRow(box) << box << 4;
  for (const char* box : {"CheckBoxFelmerolap", "CheckBoxOrvos", "CheckBoxOAlairas"})
    QTest::newRow(box) << box << 5;
  QTest::newRow("CheckBoxOmmfkod") << "CheckBoxOmmfkod" << 6;
}

void TestOptions::saveIsEnabledByAnyChange() {
  QFETCH(QString, control);
  QFETCH(int, page);
  auto w = open();
  // The colour picker always answers red, so a double-click on a swatch counts as a change.
  ScopedPicker color(core::pickers::Color, [](const QColor&) { return std::optional(QColor(Qt::red)); });
  w->showPage(page);
  QWidget* target = w->findChild<QWidget*>(control);
  QVERIFY(target);
  QVERIFY(target->isVisible());
  QVERIFY(!w->ButtonSave->isEnabled());
  // Combos are changed with the Down key and swatches by a double-click through the picker.
  // Everything else is clicked 8 pixels in from its left edge at half height.
  if (auto* combo = qobject_cast<QComboBox*>(target))
    QTest::keyClick(combo, Qt::Key_Down);
  else if (auto* swatch = qobject_cast<core::ColorSwatch*>(target))
    QTest::mouseDClick(swatch, Qt::LeftButton);
  else
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
  QVERIFY(w->ButtonSave->isEnabled());
}

void TestOptions::savingWritesTheOptions() {
  auto w = open();
  QColor asked;
  // Held in an optional so this picker can be ended part-way through the test, before the
  // cancelling picker below is installed.
  std::optional<ScopedPicker<QColor, const QColor&>> color;
  color.emplace(core::pickers::Color, [&](const QColor& current) {
    asked = current;
    return std::optional(QColor(0x12, 0x34, 0x56));
  });
  w->CheckBoxPicture->click();
  w->showPage(2);
  QTest::keyClick(w->ComboBoxPrinter, Qt::Key_Down);
  QCOMPARE(w->ComboBoxPrinter->currentText(), QString("Raktári mátrix"));
  w->CheckBoxPrintPerPage->click();
  w->showPage(3);
  QTest::mouseDClick(w->ShapeGrid, Qt::LeftButton);
  // The picker is offered the swatch's current colour.
  QCOMPARE(asked, kit::ui::fromSettingsColor(kGrid));
  // The picked red 0x12, green 0x34, blue 0x56 is stored as 0x00563412, with red in the lowest
  // byte and blue in the third.
  QCOMPARE(w->ShapeGrid->value(), 0x00563412);
  QCOMPARE(windowColor(w->ShapeGrid), QColor(0x12, 0x34, 0x56));
  // A cancelled colour dialog changes nothing.
  color.reset();
  ScopedPicker cancelled(core::pickers::Color, [](const QColor&) { return std::optional<QColor>(); });
  QTest::mouseDClick(w->ShapeForm, Qt::LeftButton);
  QCOMPARE(w->ShapeForm->value(), kForm);
  for (QCheckBox* box : {w->CheckBoxGeporvos, w->CheckBoxMH, w->CheckBoxOrvos}) box->click();
  w->ButtonSave->click();
  // A successful save also closes the dialog.
  QVERIFY(!w->isVisible());

  const Settings s = written();
  QCOMPARE(s.colorForm, kForm);
  QCOMPARE(s.colorPanel, kPanel);
  QCOMPARE(s.colorGrid, 0x00563412);
  QCOMPARE(s.colorGridTitle, kGridTitle);
  QCOMPARE(s.colorDBNav, kDBNav);
  QCOMPARE(s.picture, QString("1"));
  QCOMPARE(s.printer, QString("Raktári mátrix"));
  QCOMPARE(s.printPerPage, QString("Igen"));
  QVERIFY(s.geporvos && s.mh && s.orvos);
  QVERIFY(!s.logo && !s.adoszam && !s.felmerolap);
  // lastUser is written from the login name.
  QCOMPARE(s.lastUser, QString("teszt"));
  // The settings in memory are the ones written.
  QCOMPARE(dm_->settings.colorGrid, 0x00563412);
  QCOMPARE(dm_->settings.printer, QString("Raktári mátrix"));
  QVERIFY(dm_->settings.mh);
  // The saved printer also becomes the current printer for the whole program.
  QCOMPARE(kit::sys::Printers::current(), QString("Raktári mátrix"));
}

void TestOptions::networkAndLimitAreNotTakenOver() {
  auto w = open();
  w->showPage(1);
  QCOMPARE(w->EditHost->text(), QString("db.ceg.local"));
  QCOMPARE(w->EditPort->text(), QString("5432"));
  QCOMPARE(w->EditUser->text(), QString("vareko"));
  QCOMPARE(w->EditPassword->text(), QString("titok"));
  QCOMPARE(w->EditPassword->echoMode(), QLineEdit::Password);
  QCOMPARE(w->EditProtocol->text(), QString("postgresql-8"));
  for (QLineEdit* edit :
       {w->EditHost, w->EditPort, w->EditUser, w->EditPassword, w->EditProtocol, w->EditLimitNum}) {
    QVERIFY(edit->isReadOnly());
    typeText(edit, "9");
    QVERIFY(!edit->text().endsWith('9'));
    edit->setText("99");  // even a text put there is not taken over
  }
  // Neither typing nor setText on the read-only fields enables saving. The MH click below supplies
  // a real change, so the save writes the file.
  QVERIFY(!w->ButtonSave->isEnabled());
  w->CheckBoxMH->click();
  w->ButtonSave->click();
  const Settings s = written();
  QCOMPARE(s.host, QString("db.ceg.local"));
  QCOMPARE(s.port, QString("5432"));
  QCOMPARE(s.user, QString("vareko"));
  QCOMPARE(s.password, QString("titok"));
  QCOMPARE(s.protocol, QString("postgresql-8"));
  QCOMPARE(s.database, QString("vareko"));
  QCOMPARE(s.limitNum, 40);
  QCOMPARE(dm_->settings.limitNum, 40);
  QCOMPARE(dm_->settings.host, QString("db.ceg.local"));
}

void TestOptions::defaultColorsStayInMemoryUnlessSaved_data() {
  QTest::addColumn<int>("leave");  // 0: Kilépés button, 1: Esc key, 2: save button, 3: F2
  QTest::addColumn<bool>("defaultsKept");
  QTest::newRow("Kilépés button") << 0 << true;
  QTest::newRow("Esc key") << 1 << true;
  QTest::newRow("save button") << 2 << false;
  QTest::newRow("F2 key") << 3 << false;
}

void TestOptions::defaultColorsStayInMemoryUnlessSaved() {
  QFETCH(int, leave);
  QFETCH(bool, defaultsKept);
  auto w = open();
  w->showPage(3);
  // Unlike a picked colour, the defaults button changes dm_->settings at once while the swatches
  // keep their old values. This is checked below.
  w->ButtonDefaultColors->click();
  const Settings& s = dm_->settings;
  QCOMPARE(s.colorForm, 7852283);
  QCOMPARE(s.colorPanel, 9427452);
  QCOMPARE(s.colorGrid, 14742515);
  QCOMPARE(s.colorGridTitle, 11920626);
  QCOMPARE(s.colorDBNav, 369397);
  // The swatches keep showing the colours they had.
  QCOMPARE(w->ShapeForm->value(), kForm);
  QCOMPARE(windowColor(w->ShapeDBNav), kit::ui::fromSettingsColor(kDBNav));
  QVERIFY(w->ButtonSave->isEnabled());

  // Kilépés and Esc leave the default colours in memory and write no file. Save and F2 write the
  // swatch colours to the file and put them back in memory, replacing the defaults.
  switch (leave) {
    case 0: w->ButtonExit->click(); break;
    case 1: QTest::keyClick(w->TreeView, Qt::Key_Escape); break;
    case 2: w->ButtonSave->click(); break;
    case 3: QTest::keyClick(w->TreeView, Qt::Key_F2); break;
  }
  QVERIFY(!w->isVisible());
  const int expected[] = {7852283, 9427452, 14742515, 11920626, 369397};
  const int swatches[] = {kForm, kPanel, kGrid, kGridTitle, kDBNav};
  const int* want = defaultsKept ? expected : swatches;
  QCOMPARE(s.colorForm, want[0]);
  QCOMPARE(s.colorPanel, want[1]);
  QCOMPARE(s.colorGrid, want[2]);
  QCOMPARE(s.colorGridTitle, want[3]);
  QCOMPARE(s.colorDBNav, want[4]);
  // A file exists only when the dialog was left by saving.
  QCOMPARE(QFile::exists(iniPath()), !defaultsKept);
  if (!defaultsKept) {
    const Settings file = written();
    QCOMPARE(file.colorForm, kForm);
    QCOMPARE(file.colorDBNav, kDBNav);
  }
}

void TestOptions::userRowIsSavedWithStamps() {
  RecordingMessages messages;
  // Moves the shared user query to the current user before opening, so its row can be checked
  // after the save.
  dm_->positionCurrentUser();
  auto w = open();
  // Typing the first letters selects the matching signatory, and that change puts the dialog's
  // user query into Edit.
  typeText(w->ComboBoxAlairas, "Sz");
  QCOMPARE(w->ComboBoxAlairas->currentText(), QString("Szabó Éva"));
  QCOMPARE(w->userQuery().state(), Dataset::State::Edit);
  w->showPage(5);
  w->CheckBoxOAlairas->click();
  w->showPage(6);
  w->CheckBoxOmmfkod->click();
  w->ButtonSave->click();
  QVERIFY(!w->isVisible());
  QVERIFY(messages.shown().isEmpty());
  QCOMPARE(userValue("alairas_nev").toString(), QString("Szabó Éva"));
  QCOMPARE(userValue("o_alairas").toBool(), true);
  QCOMPARE(userValue("o_ommfkod").toBool(), true);
  // Posting stamps the row with the login name, a date and a time.
  QCOMPARE(userValue("m_userid").toString(), QString("teszt"));
  QVERIFY(!userValue("m_date").isNull());
  QVERIFY(!userValue("m_time").toString().isEmpty());
  // The other user's row is left alone.
  QVERIFY(userValue("m_userid", "Masik").isNull());
  QCOMPARE(userValue("alairas_nev", "Masik").toString(), QString("Szabó Éva"));
  // The shared user row, which the documents read, shows the new choice.
  QCOMPARE(dm_->ZQueryUser().text("felhasznalo"), QString("Teszt"));
  QCOMPARE(dm_->ZQueryUser().text("alairas_nev"), QString("Szabó Éva"));
  QVERIFY(dm_->ZQueryUser().value("o_ommfkod").toBool());
  // The dialog's own user query is closed once the save is done.
  QVERIFY(!w->userQuery().isOpen());
  QVERIFY(QFile::exists(iniPath()));
}

void TestOptions::refusedUserRowKeepsTheDialogOpen() {
  // The constraint makes the server refuse the post, and the message shown has to name the
  // constraint.
  dm_->ZConnection.exec(
      "alter table kaq_user add constraint kaq_user_tiltott check (alairas_nev is distinct from 'Tiltott "
      "Tamás')");
  RecordingMessages messages;
  auto w = open();
  w->CheckBoxPicture->click();
  w->CheckBoxAdoszam->click();
  typeText(w->ComboBoxAlairas, "T");
  QCOMPARE(w->ComboBoxAlairas->currentText(), QString("Tiltott Tamás"));
  w->ButtonSave->click();
  // Dropped straight after the failed save, so the second save below is accepted.
  dm_->ZConnection.exec("alter table kaq_user drop constraint kaq_user_tiltott");
  QCOMPARE(messages.shown().size(), 1);
  QVERIFY2(messages.texts().first().contains("kaq_user_tiltott"), qPrintable(messages.texts().first()));
  QVERIFY(w->isVisible());
  QCOMPARE(w->userQuery().state(), Dataset::State::Edit);
  QCOMPARE(w->ComboBoxAlairas->currentText(), QString("Tiltott Tamás"));
  QVERIFY(w->CheckBoxPicture->isChecked());
  // Nothing was taken over or written.
  QCOMPARE(dm_->settings.picture, QString("0"));
  QVERIFY(!dm_->settings.adoszam);
  QVERIFY(!QFile::exists(iniPath()));
  QCOMPARE(userValue("alairas_nev").toString(), QString("Kovács Péter"));

  // Saved again once the server accepts it.
  w->ButtonSave->click();
  QVERIFY(!w->isVisible());
  QCOMPARE(userValue("alairas_nev").toString(), QString("Tiltott Tamás"));
  QCOMPARE(written().picture, QString("1"));
  QVERIFY(written().adoszam);
}

void TestOptions::f2WritesWithoutPostingTheUserRow() {
  auto w = open();
  w->showPage(6);
  w->CheckBoxOmmfkod->click();
  w->CheckBoxLogo->click();
  // F2 takes over and writes the settings but does not post the user row.
  QTest::keyClick(w->TreeView, Qt::Key_F2);
  QVERIFY(!w->isVisible());
  QVERIFY(written().logo);
  QVERIFY(dm_->settings.logo);
  // The user-row choice was not posted, and was given up at closing.
  QVERIFY(userValue("o_ommfkod").isNull());
  QVERIFY(userValue("m_userid").isNull());
  QVERIFY(!w->userQuery().isOpen());
}

void TestOptions::leavingCancelsThePendingUserRow_data() {
  QTest::addColumn<bool>("byButton");
  QTest::newRow("Kilépés <Esc> button") << true;
  QTest::newRow("Esc key") << false;
}

void TestOptions::leavingCancelsThePendingUserRow() {
  QFETCH(bool, byButton);
  RecordingMessages messages;
  dm_->positionCurrentUser();
  auto w = open();
  typeText(w->ComboBoxAlairas, "Á");
  QCOMPARE(w->ComboBoxAlairas->currentText(), QString("Ábrahám Anna"));
  w->CheckBoxMH->click();
  w->showPage(5);
  w->CheckBoxOAlairas->click();
  QCOMPARE(w->userQuery().state(), Dataset::State::Edit);
  // Changed meanwhile on another workstation: the shared user row is read again at closing.
  dm_->ZConnection.exec("update kaq_user set nev = 'Teszt Elekné' where felhasznalo = 'Teszt'");
  if (byButton)
    w->ButtonExit->click();
  else
    QTest::keyClick(w->CheckBoxOAlairas, Qt::Key_Escape);
  QVERIFY(!w->isVisible());
  QVERIFY(messages.shown().isEmpty());
  QCOMPARE(w->userQuery().state(), Dataset::State::Inactive);
  QCOMPARE(userValue("alairas_nev").toString(), QString("Kovács Péter"));
  QCOMPARE(userValue("o_alairas").toBool(), false);
  QVERIFY(!dm_->settings.mh);
  QVERIFY(!QFile::exists(iniPath()));
  QCOMPARE(dm_->ZQueryUser().text("nev"), QString("Teszt Elekné"));
}

void TestOptions::pictureAndPagingApplyAtOnce() {
  auto w = open();
  // pictureSwitched is emitted on every click with the new state.
  QSignalSpy picture(w.get(), &TFormOptions::pictureSwitched);
  QVERIFY(w->CheckBoxLimit->isChecked());
  w->CheckBoxPicture->click();
  w->CheckBoxPicture->click();
  QCOMPARE(picture.size(), 2);
  QCOMPARE(picture.at(0).at(0).toBool(), true);
  QCOMPARE(picture.at(1).at(0).toBool(), false);
  // Paging is switched at once, both in dm_->settings and in the form environment, with no save
  // needed.
  w->CheckBoxLimit->click();  // paging off
  QVERIFY(dm_->settings.limit);
  QCOMPARE(kit::ui::formEnvironment().pagingOff(), true);
  w->CheckBoxPicture->click();
  w->ButtonExit->click();
  // Paging stays as switched; the picture setting waits for a save.
  QVERIFY(dm_->settings.limit);
  QCOMPARE(dm_->settings.picture, QString("0"));

  // Filling the dialog is not a click: nothing is sent on opening.
  dm_->settings.picture = "1";
  auto again = open();
  QSignalSpy silent(again.get(), &TFormOptions::pictureSwitched);
  // Filling the controls again on show emits nothing.
  again->reject();
  again->show();
  QCOMPARE(silent.size(), 0);
  // limit is still true from the click above, so the box opens unchecked, and this click sets
  // limit back to false.
  again->CheckBoxLimit->click();
  QVERIFY(!dm_->settings.limit);
}

void TestOptions::helpButtonAsksForItsTopic() {
  auto w = open();
  QSignalSpy help(w.get(), &TFormOptions::helpRequested);
  w->ButtonHelp->click();
  QCOMPARE(help.size(), 1);
  // The signal carries the help topic number the test expects for this dialog.
  QCOMPARE(help.first().first().toInt(), 32);
  QVERIFY(w->isVisible());
}

void TestOptions::withoutAUserRowItsControlsAreOff() {
  RecordingMessages messages;
  // A login with no user row. The user-row controls are disabled and blank rather than showing the
  // first row. A save writes only the file, with no stamps and no new row.
  dm_->currentUser = "nincsilyen";
  auto w = open();
  QVERIFY(!w->hasUserRow());
  // The first row (another user's, every option set) is neither shown nor reachable.
  for (QWidget* control :
       std::initializer_list<QWidget*>{w->ComboBoxAlairas, w->CheckBoxOAlairas, w->CheckBoxOmmfkod})
    QVERIFY(!control->isEnabled());
  QCOMPARE(w->ComboBoxAlairas->currentIndex(), -1);
  QVERIFY(!w->CheckBoxOAlairas->isChecked());
  QVERIFY(!w->CheckBoxOmmfkod->isChecked());
  QCOMPARE(w->userQuery().state(), Dataset::State::Browse);
  w->CheckBoxFelmerolap->click();
  w->ButtonSave->click();
  QVERIFY(!w->isVisible());
  QVERIFY(messages.shown().isEmpty());
  QVERIFY(written().felmerolap);
  QCOMPARE(
      dm_->ZConnection.exec("select count(*) from kaq_user where m_userid is not null").value(0, 0).toInt(),
      0);
  QCOMPARE(dm_->ZConnection.exec("select count(*) from kaq_user").value(0, 0).toInt(), 2);
  QCOMPARE(userValue("o_alairas", "Masik").toBool(), true);
}

// The online legislation start page is set in the dialog: saved as typed, an empty field gives
// the default page, and an address that is not a web address is refused with everything kept.
void TestOptions::legislationStartPage() {
  RecordingMessages messages;
  auto w = open();
  QCOMPARE(w->EditWebJogszabaly->text(), dm_->settings.webJogszabaly);
  QCOMPARE(w->EditWebJogszabaly->accessibleName(), QString("Online jogszabályok kezdőlapja"));
  w->EditWebJogszabaly->selectAll();
  // selectAll first, so the typing replaces the whole field.
  typeText(w->EditWebJogszabaly, "nemzeti jogtár");
  QVERIFY(w->ButtonSave->isEnabled());
  w->ButtonSave->click();
  // The refused text is quoted in the message, and the dialog stays open with the text kept.
  QCOMPARE(messages.texts(), QStringList{"Az online jogszabályok kezdőlapja nem webcím: nemzeti jogtár"});
  QVERIFY(w->isVisible());
  QCOMPARE(w->EditWebJogszabaly->text(), QString("nemzeti jogtár"));
  w->EditWebJogszabaly->selectAll();
  typeText(w->EditWebJogszabaly, "https://net.jogtar.hu/");
  w->ButtonSave->click();
  QVERIFY(!w->isVisible());
  QCOMPARE(dm_->settings.webJogszabaly, QString("https://net.jogtar.hu/"));
  QCOMPARE(written().webJogszabaly, QString("https://net.jogtar.hu/"));
}

void TestOptions::unwritableSettingsFileKeepsTheDialogOpen() {
  RecordingMessages messages;
  // A path inside the temporary folder whose folders do not exist, so writing the file fails. The
  // message names the full file path.
  const QString missing = folder_->filePath("nincs/ilyen");
  qputenv("VAREKO_HOME", missing.toUtf8());
  auto w = open();
  w->CheckBoxAdoszam->click();
  w->ButtonSave->click();
  QCOMPARE(messages.texts(),
           QStringList{"A beállításokat nem sikerült a(z) " + missing + "/vareko.ini fájlba menteni!"});
  QVERIFY(w->isVisible());
  QVERIFY(w->CheckBoxAdoszam->isChecked());
  // Once the folder is there, the same choices are written.
  QVERIFY(QDir().mkpath(missing));
  w->ButtonSave->click();
  QVERIFY(!w->isVisible());
  Settings s;
  QVERIFY(core::SettingsFile::read(s, missing + "/vareko.ini"));
  QVERIFY(s.adoszam);
}

#ifdef VAREKO_PICTURES
// Writes the dialog's picture (for the documentation): the first page beside the colours
// page.
void TestOptions::screenshot() {
  const QString folder = screensFolder();
  // Switches the module to the default colours and sets a limit of 50, so the picture shows
  // typical values instead of the tests' marker colours.
  module_.useDefaultColors();
  dm_->settings.limitNum = 50;
  auto w = open();
  // Gives the dialog a moment to paint before it is grabbed.
  QTest::qWait(50);
  const QImage first = w->grab().toImage();
  w->showPage(3);
  QTest::qWait(50);
  const QImage colours = w->grab().toImage();
  // Both grabs come from the same window, so they are the same size. The canvas is twice the first
  // image's width plus a 12-pixel white gap.
  QImage both(first.width() * 2 + 12, first.height(), QImage::Format_RGB32);
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawImage(0, 0, first);
  painter.drawImage(first.width() + 12, 0, colours);
  painter.end();
  QVERIFY(both.save(folder + "/TFormOptions.png"));
}
#endif

// Creates the application and runs every private slot as a test. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestOptions)
#include "test_options.moc"
