/*
 * Drives the order window in both variants against a real database, with the machine picker
 * replaced by a lambda that returns the machine inserted in initTestCase. initTestCase builds the
 * shared rows once: one partner with a site, one machine whose name is longer than the order
 * keeps, two preliminary inspections, a superuser tied to that site, and an owner row. init
 * empties both order tables before every test, while the machine, partner and inspections stay for
 * the whole run. Every test opens a shown window through open, acts on it through keys, buttons or
 * the dataset, and checks the dataset's fields or rows read back with module_.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "equipment/Pickers.h"
#include "equipment/TFormGep_Uzemeltetes.h"
#include "kit/data/Dataset.h"
#include "kit/forms/EditPanel.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PrintChoices.h"
#include "kit/widgets/DBGrid.h"
#include "support/PartnerSite.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"

using equipment::OrderPrint;
using equipment::OrderVariant;
using equipment::TFormGep_Uzemeltetes;
using kit::data::Dataset;
using kit::ui::ScopedPicker;

// The commissioning and restart orders on a real database: a new order copies the machine and the
// site (and, for commissioning, the newest preliminary inspection's date), a left picker starts
// nothing, the document boxes set and clear the verdict, the leader fills the operator and the
// one who orders, "Adatok frissítése" brings the changed machine in, F9 walks the pages, and the
// order is printed (commissioning: the order, then the permission for use).
class TestGepUzemeltetes : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ in initTestCase and null before it; every window is built on this data
  // module.
  core::TDM* dm_ = nullptr;
  // Keys of the rows made in initTestCase. The installed picker reads machine_ when it is called,
  // so the value only has to be set before the first window asks for a machine.
  int partner_ = 0, site_ = 0, machine_ = 0;

  // The variant decides the table the window writes: gep_inditas for Restart and gep_uzemeltetes
  // for Commissioning, as newOrderCopiesTheMachineAndSite reads back.
  std::unique_ptr<TFormGep_Uzemeltetes> open(OrderVariant variant) {
    return shown(std::make_unique<TFormGep_Uzemeltetes>(*dm_, variant));
  }
  // Looks the check box up by its object name, which the tests give as the column name; a missing
  // name yields null, and the callers dereference it unchecked.
  static QCheckBox* box(TFormGep_Uzemeltetes& w, const QString& column) {
    return w.findChild<QCheckBox*>(column);
  }

 private slots:
  // The picker is installed before any window exists and captures this, so every Insert in the run
  // picks machine_ unless a ScopedPicker overrides it.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    // The register as picker gives the machine of the test.
    kit::ui::installPicker(equipment::pickers::Machine,
                           [this](core::TDM&) { return std::optional<QVariant>(machine_); });
    // Run before the inserts below, which write into these tables.
    for (const char* script : {"kaq_user.sql", "tulajdonos.sql", "partner.sql", "telephely.sql",
                               "gep_focsoport.sql", "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql",
                               "gep_inditas.sql", "gep_uzemeltetes.sql", "fixdata_helyseg.sql"})
      module_.runDeliveredScript(script);
    // The partner's two leader fields are what the recipient texts are built from later, and the
    // site's town is what a new order copies into ttelepules.
    const PartnerSite keys = addPartnerWithSite(
        module_.dm->ZConnection, "Gépész Kft.", {{"vezeto", "Kovács Béla"}, {"vezetomegsz", "ügyvezető"}},
        "Üzem", {{"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Fő u. 1."}});
    partner_ = keys.partner;
    site_ = keys.site;
    // The name is 8 characters of "Híddaru " plus 70 x's, 78 in all, so it exceeds the 60
    // characters an order keeps.
    machine_ =
        module_
            .one(
                "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gyartasiszam, "
                "leltariszam) values ($1, $2, $3, 'GY-77', 'L-1') returning gep_munkaeszkoz_kod",
                {partner_, site_, QString("Híddaru ") + QString(70, u'x')})
            .toInt();
    // Two preliminary inspections: the newer one's commissioning date is taken.
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, "
        "tipus, "
        "datum_keltido, datum_mviuzem) values ($1, $2, $3, 'Munkavédelmi szempontú előzetes felülvizsgálat', "
        "'2020-01-10', '2020-01-15'), ($1, $2, $3, 'Munkavédelmi szempontú előzetes felülvizsgálat', "
        "'2023-03-01', "
        "'2023-03-05')",
        {partner_, site_, machine_});
    // The session user is a superuser bound to the test partner and site; positionCurrentUser must
    // find it, or the QVERIFY below stops the run.
    module_.sql(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser, partner_kod, telephely_kod) values "
        "('Teszt', "
        "'x', 'Teszt Elek', true, $1, $2)",
        {partner_, site_});
    module_.sql("insert into tulajdonos (nev, adoszam) values ('Biztonság Kft.', '12345678-2-13')");
    dm_->currentUser = "teszt";
    QVERIFY(dm_->positionCurrentUser());
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
  }
  // Runs before each test so counts such as count(*) = 1 see only the rows that test saved.
  void init() { dm_->ZConnection.execScript("delete from gep_inditas; delete from gep_uzemeltetes"); }

  void newOrderCopiesTheMachineAndSite_data();
  void newOrderCopiesTheMachineAndSite();
  void leftPickerStartsNothing();
  void documentBoxesAndRecipients();
  void refreshBringsTheMachineIn();
  void pagesAndPrinting();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// The restart row expects no date (a null QDate); the commissioning row expects 2023-03-05, the
// datum_mviuzem of the inspection issued on 2023-03-01, not that of the 2020 one.
void TestGepUzemeltetes::newOrderCopiesTheMachineAndSite_data() {
  QTest::addColumn<int>("variant");
  QTest::addColumn<QDate>("commissioned");
  QTest::newRow("restart") << int(OrderVariant::Restart) << QDate();
  QTest::newRow("commissioning: the newest preliminary inspection's date")
      << int(OrderVariant::Commissioning) << QDate(2023, 3, 5);
}

void TestGepUzemeltetes::newOrderCopiesTheMachineAndSite() {
  QFETCH(int, variant);
  QFETCH(QDate, commissioned);
  auto w = open(OrderVariant(variant));
  // Insert on the grid starts a new order from the picked machine; the picker installed in
  // initTestCase answers with machine_.
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  Dataset& d = w->query();
  QCOMPARE(d.state(), Dataset::State::Insert);
  // 78 characters cut to 60.
  QCOMPARE(d.text("gepnev").size(), 60);  // the machine's 80 characters cut to the column
  QVERIFY(d.text("gepnev").startsWith("Híddaru x"));
  QCOMPARE(d.text("gyartszam"), QString("GY-77"));
  QCOMPARE(d.text("leltsz"), QString("L-1"));
  QCOMPARE(d.text("ttelepules"), QString("Szeged"));
  // Checked only where the dataset has the column, so the restart row's null date is compared only
  // if its table carries datum_mviuzem.
  if (d.hasField("datum_mviuzem")) QCOMPARE(d.value("datum_mviuzem").toDate(), commissioned);
  QCOMPARE(w->PageControl->currentPage(), int(TFormGep_Uzemeltetes::BasicData));
  QCOMPARE(QApplication::focusWidget(), w->fields(TFormGep_Uzemeltetes::BasicData)->control("kelthely"));
  // F2 on the focused field saves. The count needs doksi_tervezoi and kapjak_elrendelo stored as
  // false: a null would make "not x" null and the row would not be counted.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  const QString table = variant == int(OrderVariant::Restart) ? "gep_inditas" : "gep_uzemeltetes";
  QCOMPARE(
      module_.one(
          QString("select count(*) from %1 where not doksi_tervezoi and not kapjak_elrendelo").arg(table)),
      QString("1"));
}

void TestGepUzemeltetes::leftPickerStartsNothing() {
  auto w = open(OrderVariant::Restart);
  // For the lifetime of left, the picker answers with an empty optional, as when the user leaves
  // the picker without a choice.
  ScopedPicker left(equipment::pickers::Machine, [](core::TDM&) { return std::optional<QVariant>(); });
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  // The dataset never enters Insert, and the zero count shows that no row was written either.
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QCOMPARE(module_.one("select count(*) from gep_inditas"), QString("0"));
}

void TestGepUzemeltetes::documentBoxesAndRecipients() {
  auto w = open(OrderVariant::Commissioning);
  QVERIFY(w->newOrder());
  Dataset& d = w->query();
  // The date is set before the box is clicked so that unchecking can be shown to clear only the
  // verdict.
  d.setValue("doksi_jegyzokonyv_d", QDate(2023, 3, 1));
  w->PageControl->setCurrentPage(TFormGep_Uzemeltetes::Documents);
  box(*w, "doksi_jegyzokonyv")->click();
  QCOMPARE(d.text("doksi_jegyzokonyv_j"), QString("Megfelel"));
  box(*w, "doksi_jegyzokonyv")->click();
  QVERIFY(d.isNull("doksi_jegyzokonyv_j"));
  QCOMPARE(d.value("doksi_jegyzokonyv_d").toDate(), QDate(2023, 3, 1));  // the date stays

  w->PageControl->setCurrentPage(TFormGep_Uzemeltetes::MoreData);
  // Not every box fills its name field: the maintainer's stays null, while the orderer's gets the
  // partner's leader name and title joined by one space.
  box(*w, "kapjak_karbantarto")->click();
  QVERIFY(d.isNull("kapjak_karbantarto_s"));  // only the operator and the one who orders
  box(*w, "kapjak_elrendelo")->click();
  QCOMPARE(d.text("kapjak_elrendelo_s"), QString("Kovács Béla ügyvezető"));
  QVERIFY(w->commandPost());
}

// The order is saved first, then the machine and the partner are changed in the database behind
// the window, so refreshData has to read them again.
void TestGepUzemeltetes::refreshBringsTheMachineIn() {
  auto w = open(OrderVariant::Restart);
  QVERIFY(w->newOrder());
  Dataset& d = w->query();
  // Typed by hand so the next steps can show when refreshData keeps or overwrites it.
  d.setValue("kapjak_uzemelteto_s", "Gépkezelő Géza");
  QVERIFY(w->commandPost());
  module_.sql("update gep_munkaeszkoz set nev = 'Bakdaru', gyartasiszam = 'GY-78'");
  module_.sql("update partner set vezeto = null");
  // With the leader cleared, the refresh takes the new machine name and serial but leaves the
  // typed operator.
  QVERIFY(w->refreshData());
  QVERIFY(!d.isEditing());  // started by the command, saved by it
  QCOMPARE(module_.one("select gepnev || '/' || gyartszam || '/' || kapjak_uzemelteto_s from gep_inditas"),
           QString("Bakdaru/GY-78/Gépkezelő Géza"));  // no leader: the typed name stays
  module_.sql("update partner set vezeto = 'Kovács Béla'");
  // With a leader again, the refresh overwrites the typed operator with the leader's name and
  // title.
  QVERIFY(w->refreshData());
  QCOMPARE(module_.one("select kapjak_uzemelteto_s from gep_inditas"), QString("Kovács Béla ügyvezető"));
  // init does not reset gep_munkaeszkoz, so the machine's original name and serial are restored
  // for the tests that run after this one.
  module_.sql("update gep_munkaeszkoz set nev = $1, gyartasiszam = 'GY-77'",
              {QString("Híddaru ") + QString(70, u'x')});
}

void TestGepUzemeltetes::pagesAndPrinting() {
  // Collects every message shown during the test; the last check requires none.
  RecordingMessages messages;
  auto w = open(OrderVariant::Commissioning);
  // With no order in the list, F9 leaves the first page.
  QTest::keyClick(w->DBGrid, Qt::Key_F9);  // nothing to page through in an empty list
  QCOMPARE(w->PageControl->currentPage(), 0);
  QVERIFY(w->newOrder());
  w->query().setValue("datum_probauzem", QDate(2024, 2, 1));
  QVERIFY(w->commandPost());
  w->DBGrid->setFocus();
  // F9 walks pages 1, 2 and 3, then wraps back to 0, which proves there are four pages.
  for (int page : {1, 2, 3, 0}) {
    QTest::keyClick(w->DBGrid, Qt::Key_F9);
    QCOMPARE(w->PageControl->currentPage(), page);
  }
  RecordingPreviews previews;
  // First-page texts of every preview recorded since the last clear, in the order they were shown.
  const auto titles = [&] {
    std::vector<QString> first;
    for (const auto& shown : previews.shown()) first.push_back(shown.document.pages.at(0).texts().join('\n'));
    return first;
  };
  // F5 prints without asking; in the commissioning variant it yields two previews.
  QTest::keyClick(w->DBGrid, Qt::Key_F5);
  QCOMPARE(int(titles().size()), 2);  // the order, then the permission for use
  QVERIFY(titles()[0].contains("Gép/eszköz üzemeltetésének elrendelése"));
  QVERIFY(titles()[1].contains("Használatbavételi engedély"));
  // The print button offers the choice.
  previews.clear();
  w->ButtonPrint->click();
  QVERIFY(w->PanelPrint->isVisible());
  // With the permission radio chosen, the panel prints that document alone and then hides.
  w->RadioPermission->setChecked(true);
  w->ButtonPrintStart->click();
  QVERIFY(!w->PanelPrint->isVisible());
  QCOMPARE(int(titles().size()), 1);
  QVERIFY(titles()[0].contains("Használatbavételi engedély"));
  // On failure, the collected messages are printed.
  QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('\n')));
}

#ifdef VAREKO_PICTURES
// Writes the pages of both windows (for the documentation).
void TestGepUzemeltetes::screenshots() {
  // Both variants go through the same four pages. Page 0 has an empty suffix, so its file is named
  // after the window's objectName alone.
  const QString folder = screensFolder();
  for (const OrderVariant variant : {OrderVariant::Commissioning, OrderVariant::Restart}) {
    auto w = open(variant);
    QVERIFY(w->newOrder());
    Dataset& d = w->query();
    d.setValue("kelthely", "Szeged");
    d.setValue("datum_keltido", QDate(2024, 5, 7));
    d.setValue("doksi_tervezoi", true);
    d.setValue("doksi_jegyzokonyv", true);
    d.setValue("kapjak_elrendelo", true);
    QVERIFY(w->commandPost());
    const QString name = w->objectName();
    const char* pages[] = {"", "_dokumentumok", "_tovabbi", "_honvedseg"};
    for (int page = 0; page < 4; ++page) {
      w->PageControl->setCurrentPage(page);
      // Gives the switched page time to paint before grab.
      QTest::qWait(50);
      QVERIFY(w->grab().save(folder + "/" + name + pages[page] + ".png"));
    }
  }
}
#endif

// Creates the application and runs every private slot in declaration order, with init before each
// one.
QTEST_MAIN(TestGepUzemeltetes)
#include "test_gep_uzemeltetes.moc"
