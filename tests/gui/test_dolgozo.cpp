/*
 * Drives the employee window against a live test database with Qt Test. initTestCase starts the
 * data module, runs the delivered table scripts, creates two partner and site pairs, and creates a
 * superuser bound to the first pair. Before each test, init empties the job and employee tables
 * and fixes the clock; cleanup releases the clock afterwards. Each test inserts rows through the
 * connection, opens a fresh window with open, and acts on it with keys, clicks and the window's
 * command methods. It then checks the dataset state, the recorded messages and the rows read back
 * with count and text. Injected hooks stand in for the dialogs, so no step waits for a user: the
 * help window, the workbook picker, the staging callback, the document opener and ModalSteps.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "kit/data/DbError.h"
#include "kit/forms/FloatingList.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PagingBar.h"
#include "kit/forms/PrintChoices.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sheet/Workbook.h"
#include "kit/sys/Clock.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/ui/Help.h"
#include "kit/widgets/DBGrid.h"
#include "masterdata/EmployeeImport.h"
#include "masterdata/Pickers.h"
#include "masterdata/TFormDolgozo.h"
#include "masterdata/TFormDolgozo_Excel.h"
#include "masterdata/TFormFeor.h"
#include "support/ModalSteps.h"
#include "support/PartnerSite.h"
#include "support/RecordingMessages.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using kit::data::Dataset;
using masterdata::TFormDolgozo;

// The employee window against a real database: a new employee in the working context, the name
// and address rules, saving and reopening on the saved row, copying from another site, the
// delete refused while jobs refer to the employee, the jobs from the code list and the picker,
// the pages, the import from a workbook with its bad inputs, the template workbook, printing
// and the cost of opening.
class TestDolgozo : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Set in initTestCase from module_.dm. Every helper dereferences it, so none of them may run
  // before that.
  core::TDM* dm_ = nullptr;
  // Holds the workbooks and plain files the tests write. It is also made the program folder, so
  // the template workbook lands here. The folder is removed with the test object.
  QTemporaryDir folder_;
  // partner_ and site_ are the working context of the user 'teszt'. The other pair belongs to a
  // second partner and is used for rows outside that context. All four stay 0 until initTestCase
  // fills them.
  int partner_ = 0, site_ = 0, otherPartner_ = 0, otherSite_ = 0;
  // The fixed moment that init puts on the clock. The stamp checks compare c_date with its date.
  const QDateTime now_{QDate(2026, 4, 20), QTime(10, 30, 0)};

  // Returns the first column of the first result row as an int, for 'select count(*)' queries.
  // text below returns the same cell as a string.
  int count(const QString& sql) { return dm_->ZConnection.exec(sql).value(0, 0).toInt(); }
  QString text(const QString& sql) { return dm_->ZConnection.exec(sql).value(0, 0).toString(); }
  // A partner or site of 0 falls back to the working context, so a real key of 0 cannot be passed.
  // Every row gets the same mother's name. The returning clause hands back the generated
  // dolgozo_kod.
  int addEmployee(const QString& name, int partner = 0, int site = 0) {
    return dm_->ZConnection
        .exec(
            "insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev, anyjaneve) values ($1, $2, $3, 'Minta "
            "Mária') returning dolgozo_kod",
            {partner ? partner : partner_, site ? site : site_, name})
        .value(0, 0)
        .toInt();
  }
  // Each test owns its window through the unique_ptr, so the window is destroyed when the test
  // function returns.
  std::unique_ptr<TFormDolgozo> open() { return shown(std::make_unique<TFormDolgozo>(*dm_)); }
  // Looks the column's control up in the basic-data panel and casts it. The result is null if that
  // control is not a QLineEdit, and the tests dereference it without checking.
  QLineEdit* field(TFormDolgozo& w, const char* column) {
    return qobject_cast<QLineEdit*>(w.employees().PanelAlap->control(column));
  }
  // selectAll before typing makes the keystrokes replace the current content instead of appending
  // to it. typeText sends real key events, so the edit's handlers run as they would for a user.
  void type(QLineEdit* edit, const QString& value) {
    edit->setFocus();
    edit->selectAll();
    typeText(edit, value);
  }
  // Row 0 gets the titles of the first 16 import columns in header style. Entry r of rows goes to
  // sheet row r+1. This assumes importColumns has at least 16 entries.
  QString workbook(const QString& name, const QList<QVariantList>& rows) {
    const QString path = folder_.filePath(name);
    kit::sheet::WorkbookWriter writer(path);
    for (int column = 0; column < 16; ++column)
      writer.write(0, column, masterdata::importColumns()[column].title,
                   kit::sheet::WorkbookWriter::Style::Header);
    for (int row = 0; row < rows.size(); ++row)
      for (int column = 0; column < rows[row].size(); ++column)
        writer.write(row + 1, column, rows[row][column]);
    writer.save();
    return path;
  }
  // Builds the 16 cells in import column order: the name at index 0, born at index 4 and taj at
  // index 14. In spreadsheet letters, index 4 is column E and index 14 is column O. That is why a
  // bad date in the second list entry is reported at E3 (sheet row 2 counted from zero, so row 3),
  // and a bad TAJ in the first entry at O2.
  static QVariantList row(const QString& name, const QVariant& born, const QVariant& taj) {
    return {name, QVariant(), "Minta Mária", "Szeged",   born,       "6720",          "Szeged", "Fő u.",
            "1",  QVariant(), QVariant(),    QVariant(), QVariant(), "(62)111-22-33", taj,      "8123456789"};
  }
  // Finds the push button by object name among the navigator panel's children. Returns null if
  // there is none.
  QPushButton* navButton(TFormDolgozo& w, const char* name) {
    return w.employees().DBNavPanel->findChild<QPushButton*>(name);
  }

 private slots:
  void initTestCase() {
    // The documents go to the preview window, which the tests read.
    kit::report::usePreviewWindow();
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    // The scripts run before readCatalogue. fixdata_feor supplies the occupation codes that the
    // job tests search and read back through szoveg.
    for (const char* script :
         {"kaq_user.sql", "partner.sql", "telephely.sql", "dolgozo.sql", "dolgozo_feor.sql",
          "fixdata_helyseg.sql", "fixdata_feor.sql", "tulajdonos.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    // The first pair is the working context. The second supplies the foreign site for the copy
    // test and the foreign rows for the opening-cost test.
    const PartnerSite alfa = addPartnerWithSite(dm_->ZConnection, "Alfa Kft.", {}, "Alfa Kft.");
    partner_ = alfa.partner;
    site_ = alfa.site;
    const PartnerSite beta = addPartnerWithSite(dm_->ZConnection, "Béta Zrt.", {}, "Béta raktár");
    otherPartner_ = beta.partner;
    otherSite_ = beta.site;
    // The user row ties 'teszt' to partner_ and site_. newEmployeeInTheWorkingContext checks that
    // new rows get this context and 'teszt' in c_userid.
    dm_->ZConnection.exec(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser, partner_kod, telephely_kod) values "
        "('teszt', "
        "'x', 'Teszt Elek', true, $1, $2)",
        {partner_, site_});
    dm_->currentUser = "teszt";
    // The page size the paging checks rely on. With 121 names, pages hold rows 1-50, 51-100 and
    // 101-150, so the 102nd row is the second on page 3. openingCostsFixedRoundTrips expects 50
    // rows loaded.
    dm_->settings.limitNum = 50;
    // The template workbook is written under this folder, where templateWorkbook looks for it.
    kit::sys::setProgramFolder(folder_.path());
  }
  void init() {
    // Job rows are deleted first, then employees, so each test starts with both tables empty.
    // Partners, sites and the user from initTestCase remain.
    dm_->ZConnection.execScript("delete from dolgozo_feor; delete from dolgozo");
    dm_->settings.limit = false;
    // Every test sees now_ unless it fixes its own date, as pagesAndCodePanels does.
    kit::sys::Clock::setFixed(now_);
  }
  // Qt Test calls cleanup after every test function, including one that failed, so the fixed clock
  // never carries into the next test.
  void cleanup() { kit::sys::Clock::setFixed(std::nullopt); }

  void newEmployeeInTheWorkingContext();
  void nameFields_data();
  void nameFields();
  void savedEmployeeOnAnotherPage();
  void placeOfBirthFromTheSettlements();
  void pagesAndCodePanels_data();
  void pagesAndCodePanels();
  void copyFromAnotherSite();
  void deleteRefusedWhileJobsExist();
  void jobsFromTheCodeList();
  void jobsThroughThePicker();
  void jobsWithoutEmployee();
  void importIntoTheSite();
  void importBadInput_data();
  void importBadInput();
  void templateWorkbook();
  void printPanel();
  void openingCostsFixedRoundTrips();
#ifdef VAREKO_PICTURES
  void screens();
#endif
};

// Opening a new row prefills the working partner and site and focuses the name. The name typed in
// lower case is saved capitalised. Postal code and town fill each other in. F2 saves the row. The
// TAJ is stored grouped, the stamps come from the user and the fixed clock, and focus returns to
// the grid.
void TestDolgozo::newEmployeeInTheWorkingContext() {
  RecordingMessages messages;
  auto w = open();
  QCOMPARE(w->windowTitle(), QString("Dolgozók"));
  QCOMPARE(w->partnerKey().toInt(), partner_);
  QTest::keyClick(w->employees().DBGrid, Qt::Key_Insert);
  Dataset& e = w->employees().query();
  QCOMPARE(e.state(), Dataset::State::Insert);
  QCOMPARE(e.value("dolgozo_pkod").toInt(), partner_);
  QCOMPARE(e.value("dolgozo_tkod").toInt(), site_);
  // Right after Insert, focus must sit on the name field, so the typing below lands there.
  QCOMPARE(QApplication::focusWidget(), field(*w, "nev"));
  typeText(field(*w, "nev"), "kovács anna");
  // Postal code and town complete each other.
  type(field(*w, "isz"), "6720");
  QCOMPARE(e.text("telepules"), QString("Szeged"));
  type(field(*w, "telepules"), "Kecskemét");
  QCOMPARE(e.text("isz"), QString("6000"));
  type(field(*w, "taj"), "123456789");
  // F2 on the window saves. An empty message list shows that no rule refused the row.
  QTest::keyClick(w.get(), Qt::Key_F2);
  QVERIFY(messages.texts().isEmpty());
  QVERIFY(!e.isEditing());
  const kit::data::Result row = dm_->ZConnection.exec("select * from dolgozo");
  QCOMPARE(row.rowCount(), 1);
  QCOMPARE(row.value(0, "nev").toString(), QString("Kovács Anna"));
  QCOMPARE(row.value(0, "dolgozo_pkod").toInt(), partner_);
  QCOMPARE(row.value(0, "dolgozo_tkod").toInt(), site_);
  QCOMPARE(row.value(0, "isz").toString() + row.value(0, "telepules").toString(), QString("6000Kecskemét"));
  // Nine digits were typed and are stored as three dash-separated groups of three.
  QCOMPARE(row.value(0, "taj").toString(), QString("123-456-789"));
  QCOMPARE(row.value(0, "c_userid").toString(), QString("teszt"));
  QCOMPARE(row.value(0, "c_date").toDate(), now_.date());
  QCOMPARE(e.value("dolgozo_kod"), row.value(0, "dolgozo_kod"));  // on the saved row
  QCOMPARE(QApplication::focusWidget(), w->employees().DBGrid);
  // "Súgó" in the command bar, as in every list window, opens the help window.
  QList<int> helpTopics;
  // The hook records topics instead of opening a window. It is reset to nullptr right after the
  // click so later tests are unaffected.
  kit::ui::setHelpWindow([&](int topic) { helpTopics << topic; });
  QPushButton* help = w->employees().button(kit::forms::ListPanel::Command::Help);
  QVERIFY(help && help->isVisible());
  QCOMPARE(help->text(), QString("Súgó"));
  help->click();
  kit::ui::setHelpWindow(nullptr);
  QCOMPARE(helpTopics, QList<int>{kit::ui::kProgramHelpTopic});
}

void TestDolgozo::nameFields_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  // Each row gives a column, the text typed and the text expected after leaving. The last row
  // shows that a column outside the three name fields keeps its spaces and case.
  QTest::newRow("name") << "nev"
                        << "  kiss-nagy éva "
                        << "Kiss-Nagy Éva";
  QTest::newRow("birth name") << "szuletesinev"
                              << "nagy évi"
                              << "Nagy Évi";
  QTest::newRow("mother's name") << "anyjaneve"
                                 << "őry úrsula  "
                                 << "Őry Úrsula";
  QTest::newRow("not a name field") << "szuletes_hely"
                                    << " szeged "
                                    << " szeged ";
}

// The three name fields are trimmed and their words capitalised when they are left.
void TestDolgozo::nameFields() {
  QFETCH(QString, column);
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  RecordingMessages messages;
  addEmployee("Kiss Éva");
  auto w = open();
  // The temporary from qPrintable lives until the end of this statement. That is long enough,
  // because field only uses it for the lookup.
  QLineEdit* edit = field(*w, qPrintable(column));
  type(edit, typed);
  field(*w, "cim")->setFocus();  // leaving the field
  QCOMPARE(w->employees().query().text(column), kept);
  // Both the dataset and the edit are compared, so the normalised text must reach both.
  QCOMPARE(edit->text(), kept);
}

// A saved employee whose name puts it on another page of the list: the list is reopened on
// that page, on the employee.
void TestDolgozo::savedEmployeeOnAnotherPage() {
  RecordingMessages messages;
  // lpad to three digits makes text order match numeric order: 001 through 120.
  dm_->ZConnection.exec(
      "insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev) select $1, $2, 'Dolgozó ' || lpad(i::text, 3, "
      "'0') "
      "from generate_series(1, 120) i",
      {partner_, site_});
  auto w = open();
  kit::forms::PagingBar* paging = w->employees().Panel_SzuresSav;
  QCOMPARE(paging->total(), 120);
  w->employees().commandNew();
  Dataset& e = w->employees().query();
  e.setValue("nev", "Dolgozó 101b");  // after "Dolgozó 101": the 102nd row, page 3
  // commandPost returns true when the row was saved.
  QVERIFY(w->employees().commandPost());
  QCOMPARE(paging->pageNumber(), 3);
  QCOMPARE(paging->total(), 121);
  QCOMPARE(e.text("nev"), QString("Dolgozó 101b"));
  // 'Dolgozó 101' is the first row of page 3 and the new row follows it, so the current row is 1,
  // counted from zero.
  QCOMPARE(e.currentRow(), 1);
  // A changed name moves it to the first page.
  e.edit();
  e.setValue("nev", "Dolgozó 001a");
  QVERIFY(w->employees().commandPost());
  QCOMPARE(paging->pageNumber(), 1);
  // 'Dolgozó 001a' sorts right after 'Dolgozó 001', which makes it the second row of page 1.
  QCOMPARE(e.currentRow(), 1);
  QCOMPARE(e.text("nev"), QString("Dolgozó 001a"));
  QVERIFY(messages.texts().isEmpty());
}

// The place of birth and the place of the referral are looked up in the settlements as typed.
void TestDolgozo::placeOfBirthFromTheSettlements() {
  RecordingMessages messages;
  addEmployee("Kiss Éva");
  auto w = open();
  QLineEdit* place = field(*w, "szuletes_hely");
  type(place, "Kecskem");
  // The partial text opens the floating list with the first matching settlement current.
  kit::forms::FloatingList* list = w->birthPlaceList();
  QVERIFY(list->isShown());
  QCOMPARE(list->currentItem(), QString("Kecskemét"));
  QTest::keyClick(place, Qt::Key_Return);
  QVERIFY(!list->isShown());
  Dataset& e = w->employees().query();
  QCOMPARE(e.text("szuletes_hely"), QString("Kecskemét"));
  QCOMPARE(QApplication::focusWidget(), place);  // Enter chose; it did not move on
  QVERIFY(w->employees().commandPost());
  QCOMPARE(text("select szuletes_hely from dolgozo"), QString("Kecskemét"));
  // showPage returns true on success. The referral page has its own place field with a separate
  // settlement list.
  QVERIFY(w->showPage(TFormDolgozo::Referral));
  type(w->EditPlace, "szeg");
  QCOMPARE(w->placeList()->currentItem(), QString("Szeged"));
  // choose returns true when a current item was taken into the referral options.
  QVERIFY(w->placeList()->choose());
  QCOMPARE(w->referralOptions().place, QString("Szeged"));
  // The test never sets the reason or the type, so these are the values the window gives them on
  // its own.
  QCOMPARE(w->referralOptions().reason, QString("munkába lépés előtti"));
  QCOMPARE(w->referralOptions().type, QString("időszakos vizsgálat"));
}

void TestDolgozo::pagesAndCodePanels_data() {
  QTest::addColumn<QDate>("today");
  QTest::addColumn<bool>("codes2013");
  // The two dates sit on either side of the turn of 2013. They decide which code panel shows
  // first.
  QTest::newRow("2012") << QDate(2012, 12, 31) << false;
  QTest::newRow("2013") << QDate(2013, 1, 1) << true;
}

// F9 and the page buttons move through the pages, not while the list is empty and not while
// an employee is edited; the code panel of the accident report form in force is shown first,
// and "Csere" swaps the two.
void TestDolgozo::pagesAndCodePanels() {
  QFETCH(QDate, today);
  QFETCH(bool, codes2013);
  RecordingMessages messages;
  // Set after init and before open, because the window reads the date when it opens.
  kit::sys::Clock::setFixed(QDateTime(today, QTime(8, 0)));
  auto w = open();
  QCOMPARE(w->shows2013Codes(), codes2013);
  QCOMPARE(w->PanelCodes2013->isHidden(), !codes2013);
  QCOMPARE(w->PanelCodesEarlier->isHidden(), codes2013);
  // Clicking the swap button flips which panel is shown, so both checks after it are the negations
  // of the ones before.
  w->ButtonSwap->click();
  QCOMPARE(w->shows2013Codes(), !codes2013);
  QCOMPARE(w->PanelCodesEarlier->isHidden(), !codes2013);
  // Empty list: the first page stays.
  QTest::keyClick(w->employees().DBGrid, Qt::Key_F9);
  QCOMPARE(w->PageControl->currentPage(), 0);
  // The query is closed, a row is added and the list is reopened, so the grid now has one
  // employee.
  w->employees().query().close();
  addEmployee("Kiss Éva");
  w->employees().openList();
  QTest::keyClick(w->employees().DBGrid, Qt::Key_F9);
  QCOMPARE(w->PageControl->currentPage(), int(TFormDolgozo::Jobs));
  // Two more presses bring the cycle back to page 0.
  QTest::keyClick(w->employees().DBGrid, Qt::Key_F9);
  QTest::keyClick(w->employees().DBGrid, Qt::Key_F9);
  QCOMPARE(w->PageControl->currentPage(), 0);
  QVERIFY(messages.texts().isEmpty());
  // Editing: refused by key and by the page's button.
  type(field(*w, "cim"), "Fő u. 2.");
  QTest::keyClick(field(*w, "cim"), Qt::Key_F9);
  w->PageControl->findChild<QAbstractButton*>("PageButton1")->click();
  QCOMPARE(w->PageControl->currentPage(), 0);
  QCOMPARE(messages.texts(), QStringList(2, "Az adatok még nem kerültek mentésre! Előbb mentsen!"));
  // Both panels edit the same columns; the combo of the 2013 panel stores the item with its tab.
  auto* relation = w->PanelCodes2013->findChild<QComboBox*>("foglaljell2017");
  QVERIFY(relation);
  QCOMPARE(relation->count(), 26);
  // Index 19 stores the text whose code is 20, followed by a tab, as the stored value below shows.
  relation->setCurrentIndex(19);
  // setCurrentIndex does not emit activated in Qt, because that signal is only for user choices.
  // It is emitted by hand so the window's handler writes the value.
  emit relation->activated(19);
  auto* citizenship = w->PanelCodesEarlier->findChild<QComboBox*>("allampolgar");
  citizenship->setCurrentIndex(4);
  emit citizenship->activated(4);
  // Saves the address typed earlier along with both code choices.
  QVERIFY(w->employees().commandPost());
  QCOMPARE(text("select foglaljell2017 from dolgozo"), QString("20 - Távmunkavégzés\t"));
  QCOMPARE(text("select allampolgar from dolgozo"), QString("9 - Egyéb (pl.: kettős állampolgárság)"));
  // The other panel shows the stored code as it is, though it is not one of its choices.
  auto* citizenship2013 = w->PanelCodes2013->findChild<QComboBox*>("allampolgar");
  QCOMPARE(citizenship2013->currentText(), QString("9 - Egyéb (pl.: kettős állampolgárság)"));
  // The stored text is the last item of the 2013 combo. This shows it was appended rather than
  // matched among that panel's choices.
  QCOMPARE(citizenship2013->findText("9 - Egyéb (pl.: kettős állampolgárság)"), citizenship2013->count() - 1);
}

// "Másolás": the explanation, "Tovább", the employee chosen from all employees or from a site,
// and the copy in the working site with its own stamps, without status, dates or jobs.
void TestDolgozo::copyFromAnotherSite() {
  RecordingMessages messages;
  addEmployee("Kiss Éva");
  const int source = addEmployee("Nagy Ödön", otherPartner_, otherSite_);
  // The source gets status, dates, TAJ, a code and old stamps. The copy can then be checked for
  // which of these it takes and which it leaves empty.
  dm_->ZConnection.exec(
      "update dolgozo set statusz = 'Munkában', datum_belepdat = '2020-02-01', datum_kilepdat = "
      "'2025-01-31', "
      "taj = '111-222-333', foglaljell2017 = '01 - Munkaviszony\t', c_userid = 'régi', c_date = "
      "'2020-02-01', "
      "m_userid = 'régi' where dolgozo_kod = $1",
      {source});
  // A job on the source lets the test show that jobs are not copied.
  dm_->ZConnection.exec(
      "insert into dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) values ($1, '2111', 'Fizikus')",
      {source});
  auto w = open();
  w->findChild<QPushButton*>("ButtonCopy")->click();
  QVERIFY(w->PanelCopyInfo->isVisible());
  QVERIFY(
      w->findChild<QLabel*>("LabelCopyInfo")->text().startsWith("A dolgozó személyes adatainak másolása"));
  w->findChild<QPushButton*>("ButtonCopyNext")->click();
  QVERIFY(w->PanelCopy->isVisible());
  QVERIFY(!w->PanelCopyInfo->isVisible());
  Dataset& list = w->copySource().query();
  // The two rows are the working employee and the source, under different partners.
  QCOMPARE(list.recordCount(), 2);  // every employee of every partner
  // By site: the partner's sites, the site's employees.
  w->RadioBySite->setChecked(true);
  QVERIFY(w->GridCopyPartner->isVisible());
  QVERIFY(w->GridCopyPartner->dataset().locate("nev", "Béta Zrt."));
  QCOMPARE(w->GridCopySite->dataset().text("nev"), QString("Béta raktár"));
  QCOMPARE(list.recordCount(), 1);
  QCOMPARE(list.text("nev"), QString("Nagy Ödön"));
  // The search field of the list.
  QTest::keyClick(w->copySource().DBGrid, Qt::Key_N);
  QVERIFY(w->copySource().PanelFind->isVisible());
  w->copySource().closeSearch();
  dm_->ZConnection.resetRoundTrips();
  // copyChosenEmployee returns true and hides the copy panel.
  QVERIFY(w->copyChosenEmployee());
  QVERIFY(!w->PanelCopy->isVisible());
  QVERIFY(messages.texts().isEmpty());
  const kit::data::Result copy =
      dm_->ZConnection.exec("select * from dolgozo where nev = 'Nagy Ödön' and dolgozo_kod <> $1", {source});
  QCOMPARE(copy.rowCount(), 1);
  QCOMPARE(copy.value(0, "dolgozo_pkod").toInt(), partner_);
  QCOMPARE(copy.value(0, "dolgozo_tkod").toInt(), site_);
  QCOMPARE(copy.value(0, "taj").toString(), QString("111-222-333"));
  for (const char* empty : {"statusz", "datum_belepdat", "datum_kilepdat", "foglaljell2017", "m_userid"})
    QVERIFY2(copy.value(0, empty).isNull(), empty);
  QCOMPARE(copy.value(0, "c_userid").toString(), QString("teszt"));
  QCOMPARE(copy.value(0, "c_date").toDate(), now_.date());
  const int copyKey = copy.value(0, "dolgozo_kod").toInt();
  QCOMPARE(
      count(QStringLiteral("select count(*) from dolgozo_feor where dolgozo_feor_dkod = %1").arg(copyKey)),
      0);
  // The source is unchanged.
  QCOMPARE(
      text(QStringLiteral("select concat_ws('/', statusz, dolgozo_tkod, datum_belepdat, c_userid, m_userid) "
                          "from dolgozo where dolgozo_kod = %1")
               .arg(source)),
      QStringLiteral("Munkában/%1/2020-02-01/régi/régi").arg(otherSite_));
  QCOMPARE(
      count(QStringLiteral("select count(*) from dolgozo_feor where dolgozo_feor_dkod = %1").arg(source)), 1);
  // The list shows the copy, and its (empty) jobs.
  Dataset& e = w->employees().query();
  QCOMPARE(e.value("dolgozo_kod").toInt(), copyKey);
  // The list holds the working employee and the copy.
  QCOMPARE(e.recordCount(), 2);
  QCOMPARE(w->jobs().query().recordCount(), 0);
}

void TestDolgozo::deleteRefusedWhileJobsExist() {
  RecordingMessages messages;
  const int key = addEmployee("Kiss Éva");
  dm_->ZConnection.exec(
      "insert into dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) values ($1, '2111', 'Fizikus')", {key});
  auto w = open();
  // answer(true) makes the recorded question answered yes. The refusal that follows therefore
  // comes from the job check, not from the user.
  messages.answer(true);
  QTest::keyClick(w->employees().DBGrid, Qt::Key_Delete);
  QCOMPARE(messages.texts(),
           (QStringList{"Végrehajtható a törlés?",
                        "Tartoznak még adatok a Dolgozóhoz!\n\nA dolgozo_feor táblában vannak adatok!"}));
  QCOMPARE(count("select count(*) from dolgozo"), 1);
  QCOMPARE(w->employees().query().recordCount(), 1);
  // A transaction depth of 0 shows the refused delete left no transaction open.
  QCOMPARE(dm_->ZConnection.transactionDepth(), 0);
  // The job goes without a question; then the employee can go.
  messages.clear();
  QVERIFY(w->showPage(TFormDolgozo::Jobs));
  QCOMPARE(w->jobs().query().recordCount(), 1);
  QTest::keyClick(w->jobs().DBGrid, Qt::Key_Delete);
  QVERIFY(messages.texts().isEmpty());
  QCOMPARE(count("select count(*) from dolgozo_feor"), 0);
  messages.answer(true);
  // commandDelete takes the same path as the Delete key. It asks once and, with no jobs left,
  // deletes.
  w->employees().commandDelete();
  QCOMPARE(messages.texts(), QStringList{"Végrehajtható a törlés?"});
  QCOMPARE(count("select count(*) from dolgozo"), 0);
}

// Occupations from the code list: "Felvétel" or Enter adds a four-digit code once; a group or
// subgroup is passed over. The search box searches the column whose title was clicked.
void TestDolgozo::jobsFromTheCodeList() {
  RecordingMessages messages;
  addEmployee("Kiss Éva");
  auto w = open();
  QVERIFY(w->showPage(TFormDolgozo::Jobs));
  kit::forms::ListPanel& codes = w->feorCodes();
  // The occupation list is filled from fixdata_feor.
  QVERIFY(codes.query().recordCount() > 500);
  // A digit key opens the search on the number column. After it '111' is typed, and the row found
  // is 2111.
  QTest::keyClick(codes.DBGrid, Qt::Key_2);
  QCOMPARE(codes.LabelFind->text(), QString("Keresés számra:"));
  typeText(codes.EditFind, "111");
  QCOMPARE(codes.query().text("szam"), QString("2111"));
  codes.closeSearch();
  w->ButtonFeorAdd->click();
  QCOMPARE(w->jobs().query().recordCount(), 1);
  QCOMPARE(w->jobs().query().text("beosztas"), codes.query().text("szoveg"));
  // Enter on the code just added leaves a single row with that code.
  QTest::keyClick(codes.DBGrid, Qt::Key_Return);  // the same code again
  QCOMPARE(count("select count(*) from dolgozo_feor where feor = '2111'"), 1);
  // A subgroup (three digits) is not given.
  QVERIFY(codes.query().locate("szam", "211"));
  // addListedFeor returns false for a three-digit code and adds nothing.
  QVERIFY(!w->addListedFeor());
  QCOMPARE(count("select count(*) from dolgozo_feor"), 1);
  // Searching the names: the title of the name column clicked.
  emit codes.DBGrid->horizontalHeader()->sectionClicked(1);
  QTest::keyClick(codes.DBGrid, Qt::Key_K);
  QCOMPARE(codes.LabelFind->text(), QString("Keresés szövegre:"));
  typeText(codes.EditFind, "émikus");
  QVERIFY(codes.query().text("szoveg").startsWith("Kémikus", Qt::CaseInsensitive));
  codes.closeSearch();
  QTest::keyClick(codes.DBGrid, Qt::Key_Return);
  QCOMPARE(count("select count(*) from dolgozo_feor"), 2);
  // Job rows are stamped with the working user, like employees.
  QCOMPARE(text("select c_userid from dolgozo_feor limit 1"), QString("teszt"));
  QVERIFY(messages.texts().isEmpty());
  // The jobs typed by hand: "Új tétel", the two fields, "Rögzítés".
  w->jobs().DBGrid->setFocus();
  QTest::keyClick(w->jobs().DBGrid, Qt::Key_Insert);
  QCOMPARE(w->jobs().query().state(), Dataset::State::Insert);
  // Refused while the first new job row is open. The message and its title are both recorded.
  w->jobs().commandNew();  // a second one while the first is edited
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
  QCOMPARE(messages.shown().last().title, QString("Figyelmeztetés a felhasználónak!"));
  w->jobs().query().setValue("feor", "9999");
  w->jobs().query().setValue("beosztas", "Egyéb");
  // Values set on the dataset, then saved: two rows from the list plus this one make three.
  QVERIFY(w->jobs().commandPost());
  QCOMPARE(count("select count(*) from dolgozo_feor"), 3);
  QCOMPARE(w->jobs().query().recordCount(), 3);
}

void TestDolgozo::jobsThroughThePicker() {
  RecordingMessages messages;
  addEmployee("Kiss Éva");
  auto w = open();
  QVERIFY(w->showPage(TFormDolgozo::Jobs));
  ModalSteps steps;
  // ModalSteps handles each dialog of the named class with the queued callback. Escape closes the
  // picker, so addFeorFromPicker returns false and nothing is added.
  steps.then("TFormFeor", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
  QVERIFY(!w->addFeorFromPicker());
  QVERIFY(steps.done());
  QCOMPARE(w->jobs().query().recordCount(), 0);
  // Two identical steps are queued for the two calls below. Both search 2111 and select it, and
  // steps.done checks that both were used.
  for (int i = 0; i < 2; ++i)
    steps.then("TFormFeor", [](QWidget* d) {
      auto* picker = qobject_cast<masterdata::TFormFeor*>(d);
      picker->EditSearch->setText("2111");
      picker->ButtonSearch->click();
      picker->ButtonSelect->click();
    });
  QVERIFY(w->addFeorFromPicker());
  QVERIFY(!w->addFeorFromPicker());  // the same code is there already
  QVERIFY(steps.done());
  QCOMPARE(w->jobs().query().recordCount(), 1);
  QCOMPARE(w->jobs().query().text("feor"), QString("2111"));
  QCOMPARE(w->jobs().query().text("beosztas"), text("select szoveg from fixdata_feor where szam = '2111'"));
  QVERIFY(messages.texts().isEmpty());
}

void TestDolgozo::jobsWithoutEmployee() {
  RecordingMessages messages;
  auto w = open();
  const QString refusal = "Amíg nincs felvéve Dolgozó, addig nem lehet a FEOR-t felvenni!";
  // No step is queued. If a picker opened here, nothing would close it.
  QVERIFY(!w->addFeorFromPicker());  // no picker is opened
  w->jobs().commandNew();
  QCOMPARE(w->jobs().query().state(), Dataset::State::Browse);
  // The same refusal comes from the picker call and from commandNew. This title has no exclamation
  // mark, unlike the editing warning in jobsFromTheCodeList.
  QCOMPARE(messages.texts(), (QStringList{refusal, refusal}));
  QCOMPARE(messages.shown().first().title, QString("Figyelmeztetés a felhasználónak"));
}

// A workbook read into the staging window; the rows chosen there go into the working site, all
// in one transaction, with "Másolási folyamat befejeződött!".
void TestDolgozo::importIntoTheSite() {
  RecordingMessages messages;
  addEmployee("Kiss Éva");
  // Tóth has a TAJ and a date value. Varga has neither. Balogh's birth date is the text
  // '1970.07.08.', which must be turned into a date.
  const QString path = workbook("dolgozok.xlsx", {row("Tóth Ede", QDate(1981, 2, 3), "123456789"),
                                                  row("Varga Ilona", QVariant(), QVariant()),
                                                  row("Balogh Béla", "1970.07.08.", QVariant())});
  auto w = open();
  // Kept in an optional so it can be reset before the cancelling picker is installed below.
  std::optional<kit::ui::ScopedPicker<QString>> chosen;
  chosen.emplace(masterdata::pickers::Workbook, [&] { return std::optional(path); });
  int staged = -1;
  qint64 roundTrips = -1;
  // Replaces showing the staging window. Its checks run inline, and staged records how many rows
  // were read.
  w->showStaging = [&](masterdata::TFormDolgozo_Excel& staging) {
    QCOMPARE(staging.windowTitle(), QString("Dolgozók Excel táblából importálása"));
    staged = staging.model().rowCount();
    QCOMPARE(staging.model().data(staging.model().index(0, 1), Qt::DisplayRole).toString(),
             QString("Tóth Ede"));
    staging.ButtonSelectAll->click();
    QCOMPARE(staging.selectedRows().size(), 3);
    staging.ButtonSelectNone->click();
    QCOMPARE(staging.selectedRows().size(), 0);
    // Balogh (row 2) is selected before Varga (row 1). The keys still follow the model order, as
    // the string_agg below shows: Varga, then Balogh.
    staging.DBGrid->selectionModel()->select(staging.model().index(2, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    staging.DBGrid->selectionModel()->select(staging.model().index(1, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Only the copy click is counted.
    dm_->ZConnection.resetRoundTrips();
    staging.ButtonCopy->click();
    roundTrips = dm_->ZConnection.roundTrips();
    // The selection is emptied after copying.
    QCOMPARE(staging.selectedRows().size(), 0);
  };
  navButton(*w, "ButtonImport")->click();
  QCOMPARE(staged, 3);
  QCOMPARE(roundTrips, 2);  // one insert with the transaction's BEGIN, and the COMMIT
  QCOMPARE(messages.texts(), QStringList{"Másolási folyamat befejeződött!"});
  QCOMPARE(text("select string_agg(nev, ',' order by dolgozo_kod) from dolgozo"),
           QString("Kiss Éva,Varga Ilona,Balogh Béla"));
  // The two imported rows are in the working context, have no TAJ and carry the user stamp. Tóth,
  // the only one with a TAJ, was not selected.
  QCOMPARE(
      count(QStringLiteral("select count(*) from dolgozo where dolgozo_pkod = %1 and dolgozo_tkod = %2 and "
                           "taj is null and c_userid = 'teszt'")
                .arg(partner_)
                .arg(site_)),
      2);
  QCOMPARE(text("select datum_szuletes from dolgozo where nev = 'Balogh Béla'"), QString("1970-07-08"));
  QCOMPARE(w->employees().query().recordCount(), 3);  // the list shows them
  // Cancelling the open dialog imports nothing.
  chosen.reset();
  // The picker now returns an empty optional, as a cancelled dialog would. The staging callback is
  // never reached, so staged stays -1.
  kit::ui::ScopedPicker cancelled(masterdata::pickers::Workbook, [] { return std::optional<QString>(); });
  staged = -1;
  navButton(*w, "ButtonImport")->click();
  QCOMPARE(staged, -1);
}

void TestDolgozo::importBadInput_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("message");
  QTest::newRow("birth date that is no date") << "date"
                                              << "A(z) E3 cellában (3. sor) a születési idő nem dátum";
  QTest::newRow("TAJ with letters") << "taj"
                                    << "A(z) O2 cellában (2. sor) a TAJ szám nem csak számjegyeket";
  QTest::newRow("not a workbook") << "text"
                                  << "munkafüzet";
}

// A workbook with a bad cell, or a file that is no workbook, gives a Hungarian message; the
// staging window is not shown and nothing is written.
void TestDolgozo::importBadInput() {
  QFETCH(QString, kind);
  QFETCH(QString, message);
  RecordingMessages messages;
  QString path;
  if (kind == "date") {
    path = workbook("datum.xlsx",
                    {row("Tóth Ede", QVariant(), QVariant()), row("Varga Ilona", "jövő héten", {})});
  } else if (kind == "taj") {
    path = workbook("taj.xlsx", {row("Tóth Ede", QVariant(), "12A-456-789")});
  } else {
    // Plain text under an .xls name. The extension alone does not make it readable as a workbook.
    path = folder_.filePath("szoveg.xls");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Tóth Ede;1980.01.01.\n");
  }
  auto w = open();
  bool shown = false;
  w->showStaging = [&](masterdata::TFormDolgozo_Excel&) { shown = true; };
  // importWorkbook returns false. The staging callback is not called, one message is shown and no
  // employee is written.
  QVERIFY(!w->importWorkbook(path));
  QVERIFY(!shown);
  QCOMPARE(messages.texts().size(), 1);
  // On failure, the actual message is printed.
  QVERIFY2(messages.texts().first().contains(message), qPrintable(messages.texts().first()));
  QCOMPARE(count("select count(*) from dolgozo"), 0);
}

// The template workbook is written into the program folder when it is missing and handed to the
// desktop's spreadsheet program.
void TestDolgozo::templateWorkbook() {
  RecordingMessages messages;
  const QString path = folder_.filePath("dolgozok_adatai.xlsx");
  // Removed so the click must write a fresh template.
  QFile::remove(path);
  QList<QUrl> opened;
  // documentOpener is returned by reference, so assigning to it replaces the opener for the whole
  // window class. previous restores it at the end.
  auto& opener = TFormDolgozo::documentOpener();
  const auto previous = opener;
  // Records the URL and reports success, so no program is started.
  opener = [&](const QUrl& url) {
    opened << url;
    return true;
  };
  auto w = open();
  QPushButton* button = navButton(*w, "ButtonTemplate");
  QCOMPARE(button->toolTip(), QString("Excel tábla betöltése szerkesztésre"));
  button->click();
  QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
  const auto reader = kit::sheet::WorkbookReader::open(path);
  // The written template has the 16 import titles, from 'Név' to the tax identifier.
  QCOMPARE(reader->columnCount(), 16);
  QCOMPARE(reader->text(0, 0), QString("Név"));
  QCOMPARE(reader->text(0, 15), QString("Adóazonosító jel"));
  // A template the user has filled in is not written over.
  QFile::remove(path);
  // A filled-in workbook at the same path. After the click it still reads back with its one row.
  const QString filled = workbook("dolgozok_adatai.xlsx", {row("Tóth Ede", QVariant(), QVariant())});
  button->click();
  QCOMPARE(masterdata::readEmployeeWorkbook(filled).rows.size(), 1);
  // Without a program for it, the user is told.
  opener = [](const QUrl&) { return false; };
  // With an opener that reports failure, openImportTemplate returns false and shows one message
  // naming the file.
  QVERIFY(!w->openImportTemplate());
  QCOMPARE(messages.texts().size(), 1);
  QVERIFY(messages.texts().first().contains("dolgozok_adatai.xlsx"));
  opener = previous;
}

void TestDolgozo::printPanel() {
  RecordingMessages messages;
  const int key = addEmployee("Kiss Éva");
  dm_->ZConnection.exec("update dolgozo set statusz = 'Munkában' where dolgozo_kod = $1", {key});
  dm_->ZConnection.exec(
      "insert into dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) values ($1, '2111', 'Fizikus')", {key});
  auto w = open();
  // F5 opens the print panel. Its combo lists the current employee's job codes.
  QTest::keyClick(w->employees().DBGrid, Qt::Key_F5);
  QVERIFY(w->PanelPrint->isVisible());
  QCOMPARE(w->ComboFeor->findText("2111") >= 0, true);
  // Nothing is printed over a pending edit.
  w->employees().query().edit();
  // print returns false over a dataset in edit and shows the editing warning. cancel then ends the
  // edit.
  QVERIFY(!w->print());
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
  w->employees().query().cancel();
  messages.clear();
  // Index -1 leaves no code chosen, so F7 reports that none is selected.
  w->ComboFeor->setCurrentIndex(-1);
  QTest::keyClick(w->employees().DBGrid, Qt::Key_F7);
  QCOMPARE(messages.texts(), QStringList{"Nincsen FEOR szám kiválasztva"});
  // The data sheet in the preview.
  messages.clear();
  ModalSteps steps;
  int pages = 0;
  // The preview is read for its page count and closed with Escape.
  steps.then("TfrmNetScapePreview", [&](QWidget* d) {
    pages = qobject_cast<kit::report::TfrmNetScapePreview*>(d)->document().pageCount();
    QTest::keyClick(d, Qt::Key_Escape);
  });
  // The second F5, with the panel open, prints the data sheet to the preview.
  QTest::keyClick(w->employees().DBGrid, Qt::Key_F5);
  QVERIFY(steps.done());
  QCOMPARE(pages, 1);
  QVERIFY(messages.texts().isEmpty());
}

void TestDolgozo::openingCostsFixedRoundTrips() {
  // 10000 rows in the working context and 1000 under the other partner. Only the working ones are
  // counted in the total.
  dm_->ZConnection.exec(
      "insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev) select $1, $2, 'Dolgozó ' || lpad(i::text, 5, "
      "'0') "
      "from generate_series(1, 10000) i",
      {partner_, site_});
  dm_->ZConnection.exec(
      "insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev) select $1, $2, 'Más ' || i from "
      "generate_series(1, "
      "1000) i",
      {otherPartner_, otherSite_});
  // Closing the user query forces the user's row to be read again during opening, so it is
  // counted.
  dm_->ZQueryUser().close();
  dm_->ZConnection.resetRoundTrips();
  auto w = open();
  // The user's row, the list's count and page, and the jobs of the first employee.
  QCOMPARE(dm_->ZConnection.roundTrips(), 4);
  // One page of limitNum rows is loaded, though the total is 10000.
  QCOMPARE(w->employees().query().recordCount(), 50);
  QCOMPARE(w->employees().Panel_SzuresSav->total(), 10000);
  // The code list is read when its page is first shown.
  dm_->ZConnection.resetRoundTrips();
  QVERIFY(w->showPage(TFormDolgozo::Jobs));
  QCOMPARE(dm_->ZConnection.roundTrips(), 2);
}

#ifdef VAREKO_PICTURES
// Pictures of every page of the window.
void TestDolgozo::screens() {
  // Saves a PNG of every page into the screens folder. The first employee has every field filled
  // and two jobs.
  const QString folder = screensFolder();
  const int first = addEmployee("Kovács Anna");
  for (const char* name : {"Nagy Ödön", "Szabó Éva", "Tóth Béla", "Varga Ilona"})
    addEmployee(QString::fromUtf8(name));
  dm_->ZConnection.exec(
      "update dolgozo set szuletesinev = 'Kiss Anna', szuletes_hely = 'Szeged', datum_szuletes = "
      "'1984-03-12', "
      "neme = 'Nő', isz = '6720', telepules = 'Szeged', cim = 'Kárász u.', hsz = '5', emelet = '2', ajto = "
      "'7', "
      "telefon = '(62)123-45-67', taj = '123-456-789', adoszam = '8412345678', statusz = 'Munkában', "
      "datum_belepdat = '2019-09-01', datum_orvvdat = '2025-09-01', orvvism = '1', datum_moktdat = "
      "'2025-10-15', "
      "moktism = '1', feosztaly = 'B', testmag = '168', allampolgar = '1 - Magyar állampolgár (belföldi)', "
      "foglaljell = '3 - Munkavállaló (vezető is)', foglaljell2017 = '01 - Munkaviszony\t', "
      "fogvisztart = '1 - Határozatlan időtartamra létrejött', munkaidomert = '1 - Teljes munkaidős' "
      "where dolgozo_kod = $1",
      {first});
  dm_->ZConnection.exec(
      "insert into dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) select $1, szam, szoveg from "
      "fixdata_feor "
      "where szam in ('2111', '3116')",
      {first});
  module_.useDefaultColors();
  auto w = open();
  for (int page = 0; page < w->PageControl->pageCount(); ++page) {
    QVERIFY(w->showPage(page));
    // On the jobs page, the code list is moved to 2111. On the referral page, the place field is
    // filled in.
    if (page == TFormDolgozo::Jobs) w->feorCodes().query().locate("szam", "2111");
    if (page == TFormDolgozo::Referral) w->EditPlace->setText("Szeged");
    // The short wait lets the window paint before grab.
    QTest::qWait(30);
    QVERIFY(w->grab().save(QStringLiteral("%1/TFormDolgozo-%2.png").arg(folder).arg(page + 1)));
  }
  w->showPage(TFormDolgozo::PersonalData);
  // The copy explanation, then the copy panel by site, are grabbed as pictures 4 and 5.
  w->openCopy();
  QTest::qWait(30);
  QVERIFY(w->grab().save(QStringLiteral("%1/TFormDolgozo-4.png").arg(folder)));
  w->showCopyPanel();
  w->RadioBySite->setChecked(true);
  w->GridCopyPartner->dataset().locate("nev", "Alfa Kft.");
  QTest::qWait(30);
  QVERIFY(w->grab().save(QStringLiteral("%1/TFormDolgozo-5.png").arg(folder)));
  w->closeCopy();
  const QString path = workbook("kep.xlsx", {row("Tóth Ede", QDate(1981, 2, 3), "123456789"),
                                             row("Varga Ilona", QDate(1990, 11, 5), QVariant())});
  // Shows the staging window with all rows selected so it can be grabbed.
  w->showStaging = [&](masterdata::TFormDolgozo_Excel& staging) {
    staging.show();
    staging.ButtonSelectAll->click();
    QTest::qWait(30);
    QVERIFY(staging.grab().save(QStringLiteral("%1/TFormDolgozo_Excel.png").arg(folder)));
  };
  QVERIFY(w->importWorkbook(path));
  // The settings are replaced with defaults, and limitNum is set back to the 50 the other tests
  // expect.
  dm_->settings = core::Settings{};
  dm_->settings.limitNum = 50;
}
#endif

// QTEST_MAIN creates the application object and runs the private slots. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDolgozo)
#include "test_dolgozo.moc"
