#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "equipment/TFormGep_Utemterv.h"
#include "kit/data/Dataset.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/DBGrid.h"
#include "support/PartnerSite.h"
#include "support/PreparedPages.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"

using equipment::TFormGep_Utemterv;

// The inspection schedule window on a real database: F9 builds the plan of the working site and
// shows it, the year rows follow the machine, F5 prints the machine's plan, and a site with
// nothing to plan gets the warning panel.
class TestGepUtemterv : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;
  int partner_ = 0, site_ = 0, emptySite_ = 0;

  std::unique_ptr<TFormGep_Utemterv> open() {
    // The plan is made from a fixed day.
    kit::sys::Clock::setFixed(QDateTime(QDate(2015, 1, 1), QTime(12, 0)));
    return shown(std::make_unique<TFormGep_Utemterv>(*dm_));
  }
  void workAt(int site) {
    module_.sql("update kaq_user set telephely_kod = $1", {site});
    QVERIFY(dm_->positionCurrentUser());
    dm_->ZQueryUser().refresh();
  }

 private slots:
  void cleanupTestCase() { kit::sys::Clock::setFixed(std::nullopt); }
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"kaq_user.sql", "tulajdonos.sql", "partner.sql", "telephely.sql", "gep_focsoport.sql",
          "gep_munkaeszkoz.sql", "gep_jegyzokonyv.sql", "gep_utemterv.sql", "gep_utemterv_ido.sql"})
      module_.runDeliveredScript(script);
    module_.sql("insert into gep_focsoport (nev) values ('Emelőgépek'), ('Technológiai gép')");
    const PartnerSite keys =
        addPartnerWithSite(module_.dm->ZConnection, "Daruk Kft.", {}, "Üzem",
                           {{"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Ipari út 3."}});
    partner_ = keys.partner;
    site_ = keys.site;
    emptySite_ = addSite(module_.dm->ZConnection, partner_, "Iroda");
    const int crane = module_
                          .one(
                              "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, "
                              "gepfocsoport, tipus, gyartasiszam, idobizt) values ($1, $2, 'Híddaru', "
                              "'Emelőgépek', 'KH-5', 'GY-1', '12') returning gep_munkaeszkoz_kod",
                              {partner_, site_})
                          .toInt();
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, "
        "tipus, "
        "datum_keltido) values ($1, $2, $3, 'Munkavédelmi szempontú előzetes felülvizsgálat', '2013-05-10')",
        {partner_, site_, crane});
    // The office's lathe is a technological machine: not planned.
    module_.sql(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gepfocsoport) values "
        "($1, "
        "$2, 'Eszterga', 'Technológiai gép')",
        {partner_, emptySite_});
    QVERIFY(module_.signInAt(partner_, site_));
    module_.useDefaultColors();
  }

  void buildShowAndPrint();
  void nothingToPlan();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

void TestGepUtemterv::buildShowAndPrint() {
  workAt(site_);
  auto w = open();
  QTest::keyClick(w->DBGridGep, Qt::Key_F9);
  QCOMPARE(w->machines().recordCount(), 1);
  QCOMPARE(w->LabelName->text(), QString("Híddaru"));
  QCOMPARE(w->years().recordCount(), 8);  // 2013 to the horizon in 2020
  QCOMPARE(w->years().text("vizsgaltev"), QString("2013"));
  QCOMPARE(w->years().text("majus"), QString("ÜH"));
  w->years().next();
  QCOMPARE(w->years().text("majus"), QString("IB-e"));

  RecordingPreviews previews;
  QTest::keyClick(w->DBGridGep, Qt::Key_F5);
  QVERIFY(!previews.empty());
  const QStringList texts = previews.last().pages[0].texts();
  for (const char* expected : {"Ellenőrzési ütemterv", "Híddaru", "KH-5", "Szeptember", "2013", "ÜH", "IB-e",
                               "IB-k", "Jelmagyarázat:", "ÜH - Üzembehelyezés"})
    QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
  // The page says whose plan it is, when it was printed, which plan row and which page it is.
  const kit::report::PreparedPage& page = previews.last().pages[0];
  QCOMPARE(valueBeside(page, "Partner neve:"), QString("Daruk Kft."));
  QCOMPARE(valueBeside(page, "Telephely:"), QString("Üzem, 6720, Szeged, Ipari út 3."));
  for (const char* expected : {"Nyomtatás dátuma: 2015. 01. 01.", "Ütemterv sorszáma: 1", "1 / 1"})
    QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
  QVERIFY(!texts.contains("1"));  // the plan row's number never stands alone like a page number
  QCOMPARE(w->years().text("vizsgaltev"), QString("2014"));  // the cursor stays where it was
}

void TestGepUtemterv::nothingToPlan() {
  workAt(emptySite_);
  auto w = open();
  QVERIFY(!w->rebuild());
  QVERIFY(w->PanelWarning->isVisible());
  w->ButtonWarningOk->click();
  QVERIFY(!w->PanelWarning->isVisible());
  workAt(site_);
}

#ifdef VAREKO_PICTURES
void TestGepUtemterv::screenshots() {
  const QString folder = screensFolder();
  workAt(site_);
  auto w = open();
  w->rebuild();
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGep_Utemterv.png"));
  // The printed plan, through the PDF as printed.
  RecordingPreviews previews;
  QVERIFY(w->print() && !previews.empty());
  const QString pdf = folder + "/utemterv.pdf";
  QVERIFY(kit::report::writePdf(previews.last(), pdf));
  QProcess pdftoppm;
  pdftoppm.start("pdftoppm", {"-png", "-r", "70", "-singlefile", pdf, folder + "/utemterv_nyomtatva"});
  QVERIFY(pdftoppm.waitForFinished(30000));
  QFile::remove(pdf);
}
#endif

QTEST_MAIN(TestGepUtemterv)
#include "test_gep_utemterv.moc"
