/*
 * Tests the legislation browser window against two pages written to a temporary folder, so most
 * cases need no network. Each window is built from Settings whose start-page field names the page.
 * openAt waits for the window's pageShown signal before handing the window over. Tests then drive
 * the browser through JavaScript clicks, buttons or keys, and poll with timeouts because loading
 * is asynchronous. startPageOf is checked on its own as a mapping from the setting's text to a
 * URL. Failure cases check that the stacked pages switch to a message label, and back once a page
 * loads.
 */
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

#include "core/Settings.h"
#include "masterdata/TFormWeb_Jogszabaly.h"
#include "support/ScreensFolder.h"

using masterdata::TFormWeb_Jogszabaly;

namespace {

// Pages load in a process of their own; the first one of a run also starts the engine.
constexpr int kLoadTimeout = 30000;

// Compared with startsWith, so the window may add details after this text.
const QString kCannotLoad =
    QStringLiteral("Az oldal nem tölthető be. Csak élő internet kapcsolat esetén működik!");

// A small collection of legislation on disk: a start page and a page linked from it.
struct LocalCollection {
  // Lives as long as the test object, so both pages stay on disk for every test function;
  // QTemporaryDir removes the folder when destroyed.
  QTemporaryDir dir;
  LocalCollection() {
    write("kezdolap.html",
          "<html><head><meta charset=\"utf-8\"><title>Munkavédelmi jogszabályok</title></head>"
          "<body style=\"font-family: sans-serif; margin: 24px\">"
          "<h2>Munkavédelmi jogszabályok</h2><ul>"
          "<li><a id=\"mvt\" href=\"mvt.html\">1993. évi XCIII. törvény a munkavédelemről</a></li>"
          "<li>5/1993. (XII. 26.) MüM rendelet a munkavédelemről szóló törvény végrehajtásáról</li>"
          "<li>3/2002. (II. 8.) SzCsM-EüM együttes rendelet a munkahelyek munkavédelmi "
          "követelményeinek minimális szintjéről</li>"
          "<li>14/2004. (IV. 19.) FMM rendelet a munkaeszközök és alkalmazásuk biztonsági és egészségügyi "
          "követelményeinek minimális szintjéről</li>"
          "<li>33/1998. (VI. 24.) NM rendelet a munkaköri, szakmai, illetve személyi higiénés "
          "alkalmasság orvosi vizsgálatáról és véleményezéséről</li>"
          "</ul></body></html>");
    write("mvt.html",
          "<html><head><meta charset=\"utf-8\"><title>Mvt.</title></head>"
          "<body><h2>1993. évi XCIII. törvény a munkavédelemről</h2></body></html>");
  }
  // On a failed open, QVERIFY returns from this helper only, so the constructor still goes on to
  // the next page.
  void write(const QString& name, const QByteArray& html) const {
    QFile f(dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(html);
  }
  // Tests compare Browser->url() with this directly, so the window must report local pages as the
  // same file URL.
  QUrl url(const QString& name) const { return QUrl::fromLocalFile(dir.filePath(name)); }
};

core::Settings startingAt(const QString& page) {
  core::Settings s;
  s.colorForm = core::DefaultColors::form;
  s.colorPanel = core::DefaultColors::panel;
  s.webJogszabaly = page;
  return s;
}

// Gives an empty string when the widget has no accessibility interface, so a missing interface
// fails the comparison instead of dereferencing null.
QString spokenName(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

}  // namespace

class TestWebJogszabaly : public QObject {
  Q_OBJECT

  LocalCollection pages_;

  // The window shown over the start page of the settings, once that page is loaded.
  std::unique_ptr<TFormWeb_Jogszabaly> openAt(const QString& page) {
    auto w = std::make_unique<TFormWeb_Jogszabaly>(startingAt(page));
    QSignalSpy shown(w.get(), &TFormWeb_Jogszabaly::pageShown);
    w->show();
    // The spy exists before show(), so an announcement made during show() is recorded even if wait
    // then times out; nullptr comes back only when none arrived, and callers report it with
    // QVERIFY(w).
    if (!shown.wait(kLoadTimeout) && shown.isEmpty()) return nullptr;
    return w;
  }
  std::unique_ptr<TFormWeb_Jogszabaly> openHome() { return openAt(pages_.url("kezdolap.html").toString()); }

 private slots:
  void startPageOfTheSetting_data();
  void startPageOfTheSetting();
  void showsTheStartPage();
  void homeButtonReturnsToTheStartPage();
  void linkForANewWindowOpensHere();
  void closes_data();
  void closes();
  void helpAsksForItsTopic();
  void pageThatCannotLoadShowsAMessage_data();
  void pageThatCannotLoadShowsAMessage();
  void settingThatNamesNoPage();
  void accessibleNames();
#ifdef VAREKO_PICTURES
  void screenshot();
#endif
};

void TestWebJogszabaly::startPageOfTheSetting_data() {
  QTest::addColumn<QString>("setting");
  QTest::addColumn<QUrl>("page");  // invalid: nothing to open
  QTest::newRow("never set") << "" << QUrl("https://njt.hu/");
  QTest::newRow("only blanks") << "   " << QUrl("https://njt.hu/");
  QTest::newRow("web address") << " https://net.jogtar.hu/ " << QUrl("https://net.jogtar.hu/");
  QTest::newRow("host alone") << "njt.hu" << QUrl("http://njt.hu");
  QTest::newRow("file") << "file:///srv/jogtar/index.html" << QUrl("file:///srv/jogtar/index.html");
  // Only web and file addresses give a page; a javascript or ftp scheme, or https with no host,
  // gives an empty QUrl.
  QTest::newRow("script") << "javascript:alert(1)" << QUrl();
  QTest::newRow("other scheme") << "ftp://ftp.example.org/" << QUrl();
  QTest::newRow("no host") << "https://" << QUrl();
}

void TestWebJogszabaly::startPageOfTheSetting() {
  QFETCH(QString, setting);
  QFETCH(QUrl, page);
  QCOMPARE(TFormWeb_Jogszabaly::startPageOf(setting), page);
}

void TestWebJogszabaly::showsTheStartPage() {
  auto w = openHome();
  QVERIFY(w);
  // The double space is part of the expected title; the comparison is exact.
  QCOMPARE(w->windowTitle(), QString("Jogszabályok - Csak élő  internet kapcsolat esetén működik!"));
  QCOMPARE(w->Browser->url(), pages_.url("kezdolap.html"));
  QCOMPARE(w->Browser->title(), QString("Munkavédelmi jogszabályok"));
  QCOMPARE(w->Pages->currentWidget(), w->Browser);
  QVERIFY(w->message().isEmpty());
  QString text;
  // The plain text arrives later through the callback, hence the QTRY polling until the lambda has
  // filled text.
  w->Browser->page()->toPlainText([&text](const QString& t) { text = t; });
  QTRY_VERIFY(!text.isEmpty());
  QVERIFY(text.contains("1993. évi XCIII. törvény a munkavédelemről"));
}

void TestWebJogszabaly::homeButtonReturnsToTheStartPage() {
  auto w = openHome();
  QVERIFY(w);
  // Created after openHome, so it records only announcements caused by the navigation below.
  QSignalSpy shown(w.get(), &TFormWeb_Jogszabaly::pageShown);
  // The click runs inside the page as a user's click would, so navigation goes through the page's
  // own link handling rather than Browser->load.
  w->Browser->page()->runJavaScript("document.getElementById('mvt').click()");
  QTRY_COMPARE_WITH_TIMEOUT(w->Browser->url(), pages_.url("mvt.html"), kLoadTimeout);
  QTRY_COMPARE_WITH_TIMEOUT(w->Browser->title(), QString("Mvt."), kLoadTimeout);
  w->ButtonHome->click();
  QTRY_COMPARE_WITH_TIMEOUT(w->Browser->url(), pages_.url("kezdolap.html"), kLoadTimeout);
  QTRY_COMPARE_WITH_TIMEOUT(w->Browser->title(), QString("Munkavédelmi jogszabályok"), kLoadTimeout);
  // The page is announced once it has loaded, which may come after its title.
  QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && shown.last().first().toUrl() == pages_.url("kezdolap.html"),
                           kLoadTimeout);
}

// A document the collection opens on a tab of its own is shown in the window, not lost.
void TestWebJogszabaly::linkForANewWindowOpensHere() {
  auto w = openHome();
  QVERIFY(w);
  // With target _blank the page asks for a new window; the test passes only if that document is
  // loaded into this window's browser.
  w->Browser->page()->runJavaScript(
      "var a = document.getElementById('mvt'); a.target = '_blank'; a.click();");
  QTRY_COMPARE_WITH_TIMEOUT(w->Browser->url(), pages_.url("mvt.html"), kLoadTimeout);
}

void TestWebJogszabaly::closes_data() {
  QTest::addColumn<bool>("byEscape");
  QTest::newRow("Esc in the page") << true;
  QTest::newRow("Kilépés") << false;
}

void TestWebJogszabaly::closes() {
  QFETCH(bool, byEscape);
  auto w = openHome();
  QVERIFY(w);
  QSignalSpy rejected(w.get(), &QDialog::rejected);
  if (byEscape) {
    // Where the user's keys go: the page that has the focus.
    w->activateWindow();
    w->Browser->setFocus();
    // Falls back to the browser when the application reports no focus widget, so the key is still
    // sent somewhere.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w->Browser;
    QTest::keyClick(target, Qt::Key_Escape);
  } else {
    w->ButtonExit->click();
  }
  QTRY_VERIFY(!w->isVisible());
  // Both ways of closing end in exactly one rejection.
  QCOMPARE(rejected.size(), 1);
}

void TestWebJogszabaly::helpAsksForItsTopic() {
  auto w = openHome();
  QVERIFY(w);
  QSignalSpy help(w.get(), &TFormWeb_Jogszabaly::helpRequested);
  w->ButtonHelp->click();
  QCOMPARE(help.size(), 1);
  // The signal's first argument is the help topic, which must be 62 for this window.
  QCOMPARE(help.first().first().toInt(), 62);
  QVERIFY(w->isVisible());  // the help window opens over it
}

// No network, an unknown host, a missing file: the window says so and stays usable; the start
// page is tried again from the same window once it can be reached.
void TestWebJogszabaly::pageThatCannotLoadShowsAMessage_data() {
  QTest::addColumn<QString>("page");
  // Port 9 on the loopback address normally has no listener, and the .invalid domain never
  // resolves.
  QTest::newRow("nothing listening") << "http://127.0.0.1:9/";
  QTest::newRow("unknown host") << "http://jogtar.invalid/";
  QTest::newRow("missing file") << "file:///nincs/ilyen/kezdolap.html";
}

void TestWebJogszabaly::pageThatCannotLoadShowsAMessage() {
  QFETCH(QString, page);
  // Built directly instead of through openAt, because a failed load never sends pageShown.
  TFormWeb_Jogszabaly w(startingAt(page));
  w.show();
  QTRY_VERIFY_WITH_TIMEOUT(!w.message().isEmpty(), kLoadTimeout);
  QVERIFY2(w.message().startsWith(kCannotLoad), qPrintable(w.message()));
  QCOMPARE(w.Pages->currentWidget(), w.LabelMessage);
  QVERIFY(w.isVisible());

  // Once the page is there, "Vissza a főoldalra" shows it.
  QSignalSpy shown(&w, &TFormWeb_Jogszabaly::pageShown);
  // Loading the local page into the browser acts as the connection coming back; the home button
  // afterwards retries the setting's page, which still fails.
  w.Browser->load(pages_.url("kezdolap.html"));
  QVERIFY(shown.wait(kLoadTimeout));
  QCOMPARE(w.Pages->currentWidget(), w.Browser);
  QVERIFY(w.message().isEmpty());
  w.ButtonHome->click();
  QTRY_VERIFY_WITH_TIMEOUT(!w.message().isEmpty(), kLoadTimeout);
  QVERIFY(w.message().startsWith(kCannotLoad));
}

void TestWebJogszabaly::settingThatNamesNoPage() {
  // No load is attempted for this setting, so the message is checked straight after show() without
  // waiting; it quotes the setting and names the setting's label.
  TFormWeb_Jogszabaly w(startingAt("javascript:alert(1)"));
  w.show();
  QVERIFY(w.message().contains("„javascript:alert(1)”"));
  QVERIFY(w.message().contains("Online jogszabályok kezdőlapja"));
  w.ButtonHome->click();  // nothing to open: the message stays, nothing else happens
  QVERIFY(w.message().contains("„javascript:alert(1)”"));
  // The browser's URL stays empty, showing the home button loaded nothing.
  QVERIFY(w.Browser->url().isEmpty());
}

void TestWebJogszabaly::accessibleNames() {
  TFormWeb_Jogszabaly w(startingAt(pages_.url("kezdolap.html").toString()));
  w.show();
  QCOMPARE(spokenName(w.ButtonExit), QString("Kilépés"));
  QCOMPARE(spokenName(w.ButtonHome), QString("Vissza a főoldalra"));
  QCOMPARE(spokenName(w.ButtonHelp), QString("Súgó"));
  QCOMPARE(spokenName(w.Browser), QString("Jogszabályok"));
}

#ifdef VAREKO_PICTURES
// Writes the window's picture (for the documentation).
void TestWebJogszabaly::screenshot() {
  const QString folder = screensFolder();
  auto w = openHome();
  QVERIFY(w);
  w->resize(900, 560);
  // A fixed pause, as no signal reports that drawing at the new size has finished.
  QTest::qWait(500);  // the page is drawn after it is loaded, and again at the new size
  QVERIFY(w->grab().save(folder + "/TFormWeb_Jogszabaly.png"));
}
#endif

// QTEST_MAIN creates the application the web engine and widgets need, then runs every private slot
// in declaration order.
QTEST_MAIN(TestWebJogszabaly)
#include "test_web_jogszabaly.moc"
