/*
 * Checks the login rules against the test database server: the built-in administrator row, the
 * three-attempt Login object, the login window's keys and buttons, the partner and site chosen for
 * the logged-in user, the owner form after the first login and the user administration form.
 * initTestCase starts the data module once and creates the delivered kaq_user table. init then
 * empties that table, closes the user query and clears the current user before each test, so every
 * test inserts the rows it needs. Most tests install a RecordingMessages object first, so the
 * messages the code shows can be compared as texts, while loggedIn and count read the results
 * straight from the table.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "kit/data/Dataset.h"
#include "kit/forms/EditPanel.h"
#include "session/Login.h"
#include "session/TFormConnect.h"
#include "session/TFormTulajdonos.h"
#include "session/TFormUser.h"
#include "session/WorkingContext.h"
#include "support/RecordingMessages.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"

using session::Login;
using Outcome = session::Login::Outcome;

// The built-in administrator and the login rules on the delivered user table.
class TestLogin : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Points into module_ once initTestCase has started it; it is null before that, so no helper may
  // run earlier.
  core::TDM* dm_ = nullptr;

  // Reads the login flag of the row whose felhasznalo equals user exactly, with user bound to the
  // $1 placeholder, and returns the first cell as a bool.
  bool loggedIn(const QString& user) {
    return dm_->ZConnection.exec("select login from kaq_user where felhasznalo = $1", {user})
        .value(0, 0)
        .toBool();
  }
  // Runs a one-value query, here always a count(*), and returns its first cell as an int.
  int count(const QString& sql) { return dm_->ZConnection.exec(sql).value(0, 0).toInt(); }

 private slots:
  // The server check comes first, and readCatalogue runs after the delivered script, so the
  // catalogue it reads already has kaq_user in place.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    module_.runDeliveredScript("kaq_user.sql");
    dm_->readCatalogue();
  }
  // Runs before every test: the rows are deleted, the user query is closed so it holds no rows
  // from the previous test, and currentUser is cleared so no test starts logged in.
  void init() {
    dm_->ZConnection.exec("delete from kaq_user");
    dm_->ZQueryUser().close();
    dm_->currentUser.clear();
  }

  void builtInAdministrator();
  void administratorLogsIn();
  void threeWrongPasswordsEndTheProgram();
  void loggedInUserIsRefusedWithoutUsingAnAttempt();
  void prefixOfTheLoginName();
  void changeOfUserClearsThePreviousFlag();
  void rowsWithoutNameOrPassword();
  void loginWindow();
  void oneAttemptPerAction_data();
  void oneAttemptPerAction();
#ifdef VAREKO_PICTURES
  void loginWindowPicture();
#endif
  void workingContext();
  void ownerAfterFirstLogin();
  void userAdministration();
};

// ensureBuiltInAdministrator returns true only when it inserts the row. A second call finds the
// row and returns false. Renaming it to capitals shows that the lookup ignores letter case, so the
// table still holds just the one row.
void TestLogin::builtInAdministrator() {
  QVERIFY(session::ensureBuiltInAdministrator(*dm_));
  QCOMPARE(
      count(
          "select count(*) from kaq_user where felhasznalo = 'admin' and jelszo = 'pelvo' and nev = 'Admin' "
          "and superuser and u_partner and u_alairas and u_hulladek and not login and datum is not null"),
      1);
  QVERIFY(!session::ensureBuiltInAdministrator(*dm_));  // only once
  dm_->ZConnection.exec("update kaq_user set felhasznalo = 'ADMIN'");
  QVERIFY(!session::ensureBuiltInAdministrator(*dm_));  // found whatever its letter case
  QCOMPARE(count("select count(*) from kaq_user"), 1);
}

// attempt returns Nothing when either field is empty, and shows no message. Only the full pair
// logs in, which sets currentUser and the row's login flag.
void TestLogin::administratorLogsIn() {
  session::ensureBuiltInAdministrator(*dm_);
  RecordingMessages messages;
  Login login(*dm_, Login::Mode::FirstLogin);
  QCOMPARE(login.attempt("admin", ""), Outcome::Nothing);
  QCOMPARE(login.attempt("", "pelvo"), Outcome::Nothing);
  QCOMPARE(login.attempt("admin", "pelvo"), Outcome::LoggedIn);
  QCOMPARE(dm_->currentUser, QString("admin"));
  QVERIFY(loggedIn("admin"));
  QVERIFY(messages.shown().isEmpty());
}

// Each failure reports how many tries are left, counting down from three: the first shows 2, the
// second 1, and the third returns Exhausted instead of Failed. An unknown name fails the same way
// as a wrong password.
void TestLogin::threeWrongPasswordsEndTheProgram() {
  session::ensureBuiltInAdministrator(*dm_);
  RecordingMessages messages;
  Login login(*dm_, Login::Mode::FirstLogin);
  QCOMPARE(login.attempt("admin", "rossz"), Outcome::Failed);
  QCOMPARE(login.attempt("nincsilyen", "pelvo"), Outcome::Failed);
  QCOMPARE(messages.texts(), (QStringList{"Hibás felhasználói név vagy jelszó! Még 2 próbálkozás lehet!",
                                          "Hibás felhasználói név vagy jelszó! Még 1 próbálkozás lehet!"}));
  QCOMPARE(login.attempt("admin", "PELVO"), Outcome::Exhausted);  // the password is case-sensitive
  QVERIFY(!loggedIn("admin"));
  QVERIFY(dm_->currentUser.isEmpty());
}

// A row whose login flag is already set is refused with its own message, and remainingAttempts
// stays at 3, so this refusal does not count as one of the three tries.
void TestLogin::loggedInUserIsRefusedWithoutUsingAnAttempt() {
  session::ensureBuiltInAdministrator(*dm_);
  dm_->ZConnection.exec("update kaq_user set login = true");
  RecordingMessages messages;
  Login login(*dm_, Login::Mode::FirstLogin);
  QCOMPARE(login.attempt("admin", "pelvo"), Outcome::AlreadyLoggedIn);
  QCOMPARE(messages.texts(), QStringList{"Ezzel a felhasználóval már be vannak jelentkezve!"});
  QCOMPARE(login.remainingAttempts(), 3);
}

void TestLogin::prefixOfTheLoginName() {
  dm_->ZConnection.exec(
      "insert into kaq_user (felhasznalo, jelszo, nev, superuser, login) values ('kovacs.peter', 'titok', "
      "'Kovács Péter', "
      "false, false), ('kovacs.anna', 'masik', 'Kovács Anna', false, false)");
  RecordingMessages messages;
  Login login(*dm_, Login::Mode::FirstLogin);
  // The first user whose login name begins with the typed text (in the table's order).
  QCOMPARE(login.attempt("kovacs", "titok"), Outcome::LoggedIn);
  // currentUser takes the full name of the matched row, not the typed prefix.
  QCOMPARE(dm_->currentUser, QString("kovacs.peter"));
  QVERIFY(loggedIn("kovacs.peter"));
  QVERIFY(dm_->positionCurrentUser());  // the current user's row is found by its name
  QCOMPARE(dm_->ZQueryUser().text("nev"), QString("Kovács Péter"));
  // The second inserted row also starts with "kovacs"; typing it with a capital K and that row's
  // password fails, so the prefix match keeps letter case.
  Login again(*dm_, Login::Mode::FirstLogin);
  QCOMPARE(again.attempt("Kovacs", "masik"), Outcome::Failed);  // the prefix is case-sensitive
}

// A change of user clears the login flag of the previous currentUser and sets the new one's, so
// only the new user's row stays marked.
void TestLogin::changeOfUserClearsThePreviousFlag() {
  session::ensureBuiltInAdministrator(*dm_);
  dm_->ZConnection.exec(
      "insert into kaq_user (felhasznalo, jelszo, nev, superuser, login) values ('szabo', 'jelszo1', 'Szabó "
      "Éva', false, false)");
  Login first(*dm_, Login::Mode::FirstLogin);
  QCOMPARE(first.attempt("admin", "pelvo"), Outcome::LoggedIn);
  Login change(*dm_, Login::Mode::ChangeOfUser);
  QCOMPARE(change.attempt("szabo", "jelszo1"), Outcome::LoggedIn);
  QCOMPARE(dm_->currentUser, QString("szabo"));
  QVERIFY(!loggedIn("admin"));
  QVERIFY(loggedIn("szabo"));
}

// One row has no name and one has no password. "u" reaches only the row named "ures" by prefix,
// and that row has no password, so both tries fail and leave one attempt.
void TestLogin::rowsWithoutNameOrPassword() {
  dm_->ZConnection.exec("insert into kaq_user (felhasznalo, jelszo) values (null, null), ('ures', null)");
  RecordingMessages messages;
  Login login(*dm_, Login::Mode::FirstLogin);
  QCOMPARE(login.attempt("ures", "x"), Outcome::Failed);  // a row without a password never opens
  QCOMPARE(login.attempt("u", "x"), Outcome::Failed);
  QCOMPARE(login.remainingAttempts(), 1);
}

// settings.lastUser fills the user field, so the window opens with the focus in the password
// field.
void TestLogin::loginWindow() {
  session::ensureBuiltInAdministrator(*dm_);
  dm_->settings.lastUser = "admin";
  RecordingMessages messages;
  {
    session::TFormConnect w(*dm_, Login::Mode::FirstLogin);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QString("Bejelentkezés"));
    QCOMPARE(w.EditUser->text(), QString("admin"));  // the last user is offered
    QCOMPARE(QApplication::focusWidget(), w.EditPassword);
    QTest::keyClicks(w.EditPassword, "rossz");
    QTest::keyClick(w.EditPassword, Qt::Key_Return);  // Enter in the password field logs in
    // A failed Enter leaves two tries, clears the password and moves the focus back to the user
    // field. The successful click then accepts the dialog without using another try, so the count
    // stays at 2.
    QCOMPARE(w.login().remainingAttempts(), 2);
    QCOMPARE(w.EditPassword->text(), QString());
    QCOMPARE(QApplication::focusWidget(), w.EditUser);
    w.EditPassword->setFocus();
    QTest::keyClicks(w.EditPassword, "pelvo");
    w.ButtonLogin->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.programMustEnd());
    QCOMPARE(w.login().remainingAttempts(), 2);
  }
  QVERIFY(loggedIn("admin"));
  // Esc at the first login ends the program; at a change of user it only closes.
  session::TFormConnect first(*dm_, Login::Mode::FirstLogin);
  first.show();
  QTest::keyClick(&first, Qt::Key_Escape);
  QVERIFY(first.programMustEnd());
  session::TFormConnect change(*dm_, Login::Mode::ChangeOfUser);
  change.show();
  QTest::keyClick(&change, Qt::Key_Escape);
  QVERIFY(!change.programMustEnd());
  // The close button releases the current user's row.
  change.show();
  change.ButtonClose->click();
  QVERIFY(!loggedIn("admin"));
}

// A login by a real mouse click (the password field loses its focus on the way) or by Enter
// (the window closes with the focus in the password field) tries once: the window that accepted
// tries nothing more, so no "already logged in" follows a successful login.
void TestLogin::oneAttemptPerAction_data() {
  // Each row runs oneAttemptPerAction once: by a mouse click, or by Enter.
  QTest::addColumn<bool>("byClick");
  QTest::newRow("click on Belépés") << true;
  QTest::newRow("Enter in the password") << false;
}

void TestLogin::oneAttemptPerAction() {
  QFETCH(bool, byClick);
  session::ensureBuiltInAdministrator(*dm_);
  dm_->settings.lastUser = "admin";
  RecordingMessages messages;
  const auto w = shown(std::make_unique<session::TFormConnect>(*dm_, Login::Mode::FirstLogin));
  QCOMPARE(QApplication::focusWidget(), w->EditPassword);
  QTest::keyClicks(w->EditPassword, "pelvo");
  if (byClick)
    QTest::mouseClick(w->ButtonLogin, Qt::LeftButton);
  else
    QTest::keyClick(w->EditPassword, Qt::Key_Return);
  // processEvents lets the events queued by the click or the key finish before the result is read.
  // No message and three tries left prove that the login ran once and that no second try followed.
  QCoreApplication::processEvents();
  QCOMPARE(w->result(), int(QDialog::Accepted));
  QCOMPARE(messages.texts(), QStringList());
  QCOMPARE(w->login().remainingAttempts(), 3);
  QVERIFY(loggedIn("admin"));
}

void TestLogin::workingContext() {
  module_.runDeliveredScript("partner.sql");
  module_.runDeliveredScript("telephely.sql");
  dm_->readCatalogue();
  dm_->ZConnection.execScript(
      "insert into partner (partner_kod, nev) values (7, 'Alfa Kft.');"
      "insert into telephely (telephely_kod, telephely_pkod, nev) values (11, 7, 'Székhely'), (12, 7, "
      "'Raktár');"
      "insert into kaq_user (felhasznalo, jelszo, nev, partner_kod, telephely_kod) values "
      "('kiss', 'x', 'Kiss Anna', 7, 12), ('nagy', 'x', 'Nagy Béla', 0, null), ('toth', 'x', 'Tóth Ádám', "
      "99, 1);");
  RecordingMessages messages;
  // The capital "KISS" still finds the row stored in lower case, so this lookup ignores case. The
  // row's partner 7 and site 12 give the two names, and the site query holds both sites of partner
  // 7.
  dm_->currentUser = "KISS";
  const auto context = session::selectWorkingContext(*dm_);
  QCOMPARE(context.partnerName, QString("Alfa Kft."));
  QCOMPARE(context.siteName, QString("Raktár"));
  QCOMPARE(dm_->ZQueryTelephely().recordCount(), 2);
  QVERIFY(messages.shown().isEmpty());
  for (const char* user : {"nagy", "toth"}) {  // no partner; a partner deleted meanwhile
    // Cleared on each pass, so each user expects exactly one message.
    messages.clear();
    dm_->currentUser = user;
    QVERIFY(session::selectWorkingContext(*dm_).partnerName.isEmpty());
    QCOMPARE(messages.texts(),
             QStringList{"Nincsen beállítva a bejelentkezett felhasználóhoz Partner/Telephely páros!"});
  }
  // init only empties kaq_user, so the two extra tables are dropped here and the partner query
  // closed; later tests then start without them.
  dm_->ZConnection.execScript("drop table telephely; drop table partner;");
  dm_->ZQueryPartner().close();
}

void TestLogin::ownerAfterFirstLogin() {
  module_.runDeliveredScript("tulajdonos.sql");
  module_.runDeliveredScript("fixdata_helyseg.sql");
  dm_->readCatalogue();
  session::ensureBuiltInAdministrator(*dm_);
  dm_->currentUser = "admin";
  RecordingMessages messages;
  // Counts how often checkOwnerAfterFirstLogin opens the owner form through fill.
  int shown = 0;
  // fill walks the form through its checks: the preset name "-" is blanked, and saving fails first
  // on the name, then on the tax number. Setting the postal code then fills the town, which relies
  // on fixdata_helyseg.sql being loaded above.
  const auto fill = [&](session::TFormTulajdonos& w) {
    ++shown;
    w.show();
    QCOMPARE(w.windowTitle(), QString("Tulajdonos"));
    auto& owner = w.owner();
    QCOMPARE(owner.text("nev"), QString("-"));
    owner.edit();
    owner.setValue("nev", "");
    QVERIFY(!w.save());  // the name and the tax number are required
    QCOMPARE(messages.texts().last(), QString("A(z) tulajdonos neve nem maradhat üresen!"));
    owner.setValue("nev", "Munkavédelmi Iroda Kft.");
    QVERIFY(!w.save());
    QCOMPARE(messages.texts().last(), QString("A(z) adószám nem maradhat üresen!"));
    owner.setValue("adoszam", "12345678-2-06");
    owner.setValue("isz", "6720");
    QCOMPARE(owner.text("telepules"), QString("Szeged"));  // postal code and town paired
    QVERIFY(w.save());
  };
  QVERIFY(session::checkOwnerAfterFirstLogin(*dm_, fill));  // an empty owner table
  QCOMPARE(shown, 1);
  // The saved row also stores the current user, admin, in m_userid.
  QCOMPARE(dm_->ZConnection
               .exec("select nev || '|' || adoszam || '|' || telepules || '|' || m_userid from tulajdonos")
               .value(0, 0)
               .toString(),
           QString("Munkavédelmi Iroda Kft.|12345678-2-06|Szeged|admin"));
  QVERIFY(!session::checkOwnerAfterFirstLogin(*dm_, fill));  // filled in: not shown again
  QCOMPARE(shown, 1);
}

void TestLogin::userAdministration() {
  RecordingMessages messages;
  session::TFormUser w(*dm_);
  w.show();
  QCOMPARE(w.windowTitle(), QString("Adminisztrátor - Felhasználók karbantartása"));
  // The first user of an empty table gets every right.
  w.commandNew();
  auto& q = w.query();
  q.setValue("nev", "Első Felhasználó");
  q.setValue("felhasznalo", "elso");
  QVERIFY(!w.commandPost());
  QCOMPARE(messages.texts().last(), QString("A(z) Jelszó nem maradhat üresen!"));
  q.setValue("jelszo", "x");
  // The first user of an empty table is saved as superuser with the rights set, the login flag off
  // and a date filled in.
  QVERIFY(w.commandPost());
  QCOMPARE(count("select count(*) from kaq_user where felhasznalo = 'elso' and superuser and u_partner and "
                 "u_hulladek "
                 "and not login and datum is not null"),
           1);
  // Another user gets only what is ticked.
  w.commandNew();
  q.setValue("nev", "Második");
  q.setValue("felhasznalo", "masodik");
  q.setValue("jelszo", "y");
  q.setValue("u_partner", true);
  QVERIFY(w.commandPost());
  QCOMPARE(count("select count(*) from kaq_user where felhasznalo = 'masodik' and not superuser and "
                 "u_partner and not "
                 "u_dolgozo"),
           1);
  // Saving another superuser's row turns every right on; its logged-in flag stays as it was.
  dm_->ZConnection.exec("update kaq_user set u_alairas = false, login = false where felhasznalo = 'elso'");
  w.commandRefresh();
  QVERIFY(q.locate("felhasznalo", "elso"));
  // On a superuser's row every rights check box is disabled. The same list of boxes is checked
  // again later on an ordinary user's row.
  const auto boxes = w.editPanel()->findChildren<QCheckBox*>();
  QVERIFY(!boxes.isEmpty());
  QVERIFY(std::none_of(boxes.begin(), boxes.end(), [](QCheckBox* b) { return b->isEnabled(); }));
  q.edit();
  q.setValue("nev", "Első Felhasználó Módosítva");
  QVERIFY(w.commandPost());
  // Posting turned u_alairas back on, while the login flag, set to false in the table, stays
  // false.
  QCOMPARE(count("select count(*) from kaq_user where felhasznalo = 'elso' and u_alairas and not login"), 1);
  // ... except on the row of the administrator saving it, who is logged in: every flag is on.
  dm_->currentUser = "elso";
  QVERIFY(q.locate("felhasznalo", "elso"));
  q.edit();
  q.setValue("nev", "Első Felhasználó");
  QVERIFY(w.commandPost());
  QCOMPARE(count("select count(*) from kaq_user where felhasznalo = 'elso' and u_alairas and login"), 1);
  dm_->currentUser.clear();
  // A superuser cannot be deleted.
  QVERIFY(q.locate("felhasznalo", "elso"));
  // answer(true) answers the confirmation yes, so the refusal that follows comes from the
  // superuser rule, not from the question.
  messages.answer(true);
  w.commandDelete();
  QCOMPARE(messages.texts().last(), QString("Az admint nem lehet törölni!"));
  QCOMPARE(count("select count(*) from kaq_user where felhasznalo = 'elso'"), 1);
  QVERIFY(q.locate("felhasznalo", "masodik"));
  // On an ordinary user's row every box found above is enabled.
  QVERIFY(std::all_of(boxes.begin(), boxes.end(), [](QCheckBox* b) { return b->isEnabled(); }));
  messages.answer(true);
  w.commandDelete();
  QCOMPARE(count("select count(*) from kaq_user where felhasznalo = 'masodik'"), 0);
}

#ifdef VAREKO_PICTURES
// The login window at a change of user, in the program's colours, for the documentation.
void TestLogin::loginWindowPicture() {
  const QString folder = screensFolder();
  session::ensureBuiltInAdministrator(*dm_);
  // The form colour is set to the default before the window is built, so the picture shows it.
  dm_->settings.colorForm = core::DefaultColors::form;
  session::TFormConnect shown(*dm_, Login::Mode::ChangeOfUser);
  shown.EditUser->setText("admin");
  shown.show();
  // Waits 50 ms so the window has painted before grab.
  QTest::qWait(50);
  QVERIFY(shown.grab().save(folder + "/TFormConnect.png"));
}
#endif

QTEST_MAIN(TestLogin)
#include "test_login.moc"
