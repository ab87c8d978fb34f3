/*
 * Tests of the machine inspection query window against a real test database. initTestCase builds
 * the data once: a contract and a casual partner, one site each, three machines each with one
 * dated safety inspection, and a superuser tied to the contract partner. Each test opens a fresh
 * window through open(), which first fixes the clock at noon on 15 June 2024, so every due date is
 * judged from that day. The tests drive radio buttons, grids and buttons, then check the result
 * rows, the next-inspection panel and the print previews caught by RecordingPreviews.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "equipment/NextInspectionBox.h"
#include "equipment/TFormGep_Lekerdezes.h"
#include "kit/data/Dataset.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/DBGrid.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"

using equipment::QueryMode;
using equipment::TFormGep_Lekerdezes;

// The query window on a real database: it opens on the user's partner with the first question,
// shows one question's controls at a time, computes the current machine's next inspections, lists
// the selected machines, finds this year's and a month's machines (contract partners only when
// asked), shows an overdue result's dates, and prints the lists.
class TestGepLekerdezes : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ and set in initTestCase, so it is null before that runs.
  core::TDM* dm_ = nullptr;
  // Partner keys returned by the inserts in initTestCase; addMachine needs them to place each
  // machine.
  int contract_ = 0, casual_ = 0;

  // A hazardous technological machine with a 12-month safety interval inspected on `inspected`.
  void addMachine(const QString& name, int partner, const QDate& inspected) {
    // Takes the partner's lowest site key. This only works after initTestCase has given every
    // partner a site, so machines must be added after the site insert.
    const int site =
        module_.one("select min(telephely_kod) from telephely where telephely_pkod = $1", {partner}).toInt();
    const int key = module_
                        .one(
                            "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, "
                            "gepfocsoport, veszelyesseg, idobizt) values ($1, $2, $3, 'Technológiai gép', "
                            "'Veszélyes', '12') returning gep_munkaeszkoz_kod",
                            {partner, site, name})
                        .toInt();
    // The protocol date is the base for the next inspection. For example, Esztergagép inspected on
    // 2023-09-10 with a 12-month interval shows 2024. 09. 10. as its next safety check.
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, "
        "tipus, "
        "fajta, datum_keltido) values ($1, $2, $3, 'Időszakos biztonságtechnikai felülvizsgálat', 'Egyedigép "
        "vizsgálat', $4)",
        {partner, site, key, inspected});
  }
  // The clock is fixed before the window is built, because the window picks its default month on
  // opening (Június in the first test). The clock stays fixed until cleanupTestCase.
  std::unique_ptr<TFormGep_Lekerdezes> open() {
    // The searches count from a fixed day.
    kit::sys::Clock::setFixed(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
    return shown(std::make_unique<TFormGep_Lekerdezes>(*dm_));
  }
  // Machine names of the current results, in the window's result order, so comparisons also check
  // the ordering.
  static QStringList names(const TFormGep_Lekerdezes& w) {
    QStringList list;
    for (const auto& row : w.results()) list << row.gepneve;
    return list;
  }

 private slots:
  void cleanupTestCase() { kit::sys::Clock::setFixed(std::nullopt); }
  // The order matters: delivered scripts create the tables, the partners must exist before the
  // site insert copies one site per partner, and the sites must exist before addMachine looks them
  // up.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script : {"kaq_user.sql", "partner.sql", "telephely.sql", "gep_focsoport.sql",
                               "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql"})
      module_.runDeliveredScript(script);
    module_.sql("insert into gep_focsoport (nev) values ('Technológiai gép')");
    contract_ =
        module_
            .one("insert into partner (nev, szerzodeses) values ('Bérelt Kft.', true) returning partner_kod")
            .toInt();
    casual_ =
        module_
            .one("insert into partner (nev, szerzodeses) values ('Alkalmi Bt.', false) returning partner_kod")
            .toInt();
    // One 'Üzem' site for every partner present at this point. This is why the printed list shows
    // "Bérelt Kft. (Üzem)".
    module_.sql(
        "insert into telephely (telephely_pkod, nev, isz, telepules, cim) select partner_kod, 'Üzem', "
        "'6720', "
        "'Szeged', 'Fő u. 1.' from partner");
    // Due dates from the fixed day 2024-06-15: Esztergagép is due 2024-09-10, Marógép was due
    // 2023-11-03 and is overdue, and the casual partner's Fúrógép is due 2024-09-20.
    addMachine("Esztergagép", contract_, {2023, 9, 10});
    addMachine("Marógép", contract_, {2022, 11, 3});
    addMachine("Fúrógép", casual_, {2023, 9, 20});
    // The user's partner_kod is the contract partner, so the window opens on Bérelt Kft. with its
    // two machines.
    module_.sql(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser, partner_kod) values ('Teszt', 'x', "
        "'Teszt Elek', true, $1)",
        {contract_});
    // The login is stored as 'Teszt' but set here as 'teszt', and positionCurrentUser must still
    // find that row.
    dm_->currentUser = "teszt";
    QVERIFY(dm_->positionCurrentUser());
    module_.useDefaultColors();
  }

  void opensOnTheUsersPartnerAndTheFirstQuestion();
  void nextInspectionsAndTheChosenMachinesList();
  void yearMonthAndOverdue();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

void TestGepLekerdezes::opensOnTheUsersPartnerAndTheFirstQuestion() {
  auto w = open();
  QCOMPARE(w->mode(), QueryMode::NextOfMachines);
  QVERIFY(w->RadioModes[0]->isChecked() && w->RadioModes[0]->font().bold());
  QCOMPARE(w->DBGridPartner->dataset().text("nev"), QString("Bérelt Kft."));
  // Bérelt Kft. owns Esztergagép and Marógép, which gives 2 machines.
  QCOMPARE(w->LabelMachineCount->text(), QString("2 db"));
  // Only the chosen question's controls are shown.
  w->RadioModes[3]->click();
  QCOMPARE(w->mode(), QueryMode::DueInMonthAtSite);
  QVERIFY(w->RadioModes[3]->font().bold() && !w->RadioModes[0]->font().bold());
  QVERIFY(w->ComboMonthAtSite->isVisible() && !w->ComboMonthAnywhere->isVisible());
  QCOMPARE(w->ComboMonthAtSite->currentText(), QString("Június"));  // this month
}

void TestGepLekerdezes::nextInspectionsAndTheChosenMachinesList() {
  auto w = open();
  // Moving the machine grid's current row is what fills the next-inspection panel.
  QVERIFY(w->DBGridGep->dataset().locate("nev", "Esztergagép"));
  QVERIFY(w->GroupNext->isVisible());
  QCOMPARE(w->GroupNext->LabelChecking->accessibleName(), QString("Ellenőrző vizsgálat"));
  QCOMPARE(w->GroupNext->LabelSafety->text(), QString("2024. 09. 10."));
  QVERIFY(w->DBGridGep->dataset().locate("nev", "Marógép"));
  // 2022-11-03 plus 12 months gives a date already past on the fixed day, and it is shown as it
  // is.
  QCOMPARE(w->GroupNext->LabelSafety->text(), QString("2023. 11. 03."));

  // Catches the previews made while it is alive, so it is created just before the printing clicks.
  RecordingPreviews previews;
  w->ButtonSelectAll->click();
  w->ButtonListSelected->click();
  QCOMPARE(names(*w), QStringList({"Esztergagép", "Marógép"}));
  QVERIFY(!previews.empty());
  const QStringList texts = previews.last().pages[0].texts();
  QVERIFY(texts.contains("Következő gépvizsgálatok listája"));
  QVERIFY(texts.contains("Bérelt Kft."));  // the partner in the page footer
  // Cleared so that the empty-list check sees only what the second click produced.
  previews.clear();
  w->ButtonSelectNone->click();
  w->ButtonListSelected->click();
  QVERIFY(w->results().empty());
  QVERIFY(previews.empty());  // an empty list prints nothing
}

void TestGepLekerdezes::yearMonthAndOverdue() {
  auto w = open();
  w->RadioModes[1]->click();  // this year: runs at once
  // Fúrógép is also due in 2024 but belongs to the casual partner, so only Esztergagép of the
  // chosen partner is found.
  QCOMPARE(names(*w), QStringList{"Esztergagép"});
  QCOMPARE(w->LabelFound->text(), QString("1"));

  w->RadioModes[2]->click();  // September, the whole database
  // Index 8 counts from January at 0, so it selects September.
  w->ComboMonthAnywhere->setCurrentIndex(8);
  w->ButtonSearchAnywhere->click();
  QCOMPARE(names(*w), QStringList({"Esztergagép", "Fúrógép"}));
  // Keeping only contract partners drops Fúrógép, which belongs to Alfalmi Bt.
  w->CheckContractOnly->setChecked(true);
  w->ButtonSearchAnywhere->click();
  QCOMPARE(names(*w), QStringList{"Esztergagép"});
  RecordingPreviews previews;
  w->ButtonPrintList->click();
  QVERIFY(!previews.empty() && previews.last().pages[0].texts().contains("Bérelt Kft. (Üzem)"));

  w->RadioModes[4]->click();  // overdue: runs as the partner is chosen
  QVERIFY(w->DBGridPartner->dataset().locate("nev", "Alkalmi Bt."));
  // Fúrógép's next check on 2024-09-20 is still ahead, so the casual partner has nothing overdue.
  QVERIFY(w->results().empty());
  QVERIFY(w->DBGridPartner->dataset().locate("nev", "Bérelt Kft."));
  QCOMPARE(names(*w), QStringList{"Marógép"});
  // Picking a result row shows that machine's dates in the same panel the machine grid uses.
  w->GridResults->setCurrentCell(0, 0);
  QVERIFY(w->GroupNext->isVisible());
  QCOMPARE(w->GroupNext->LabelSafety->text(), QString("2023. 11. 03."));
  w->RadioModes[3]->click();
  QVERIFY(!w->GroupNext->isVisible());
}

#ifdef VAREKO_PICTURES
// Writes the window (for the documentation).
void TestGepLekerdezes::screenshots() {
  const QString folder = screensFolder();
  auto w = open();
  w->RadioModes[2]->click();
  w->ComboMonthAnywhere->setCurrentIndex(8);
  w->ButtonSearchAnywhere->click();
  // Lets pending paint events run before the window is grabbed.
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGep_Lekerdezes.png"));
}
#endif

QTEST_MAIN(TestGepLekerdezes)
#include "test_gep_lekerdezes.moc"
