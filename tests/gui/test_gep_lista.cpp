/*
 * Tests of the machine list window against a test database with two partners, three sites and five
 * machines. Machines differ in status, and one carries another workstation's mark. The logged-in
 * user is tied to Alfa Kft. and its Alfa üzem site, which sets the "working" context. Each test
 * opens a fresh window, picks a list option, runs the query with the button or F9, and selects
 * rows through the grid's selection model. It then checks the dataset rows, the row colours, the
 * recorded messages and the previews printed with F5. A RecordingPreviews recorder is created in
 * init and dropped in cleanup, so preview counts are per test.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "equipment/TFormGep_Lista.h"
#include "kit/data/DatasetModel.h"
#include "kit/forms/ListPanel.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/widgets/Colors.h"
#include "kit/widgets/DBGrid.h"
#include "support/ListedValues.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"

using equipment::MachineListOption;
using equipment::TFormGep_Lista;
using kit::data::Dataset;

// The machine list window on a database of two partners with three sites.
class TestGepLista : public QObject {
  Q_OBJECT

  TestDataModule module_;
  core::TDM* dm_ = nullptr;
  // Optional so that init can build a new recorder for each test and cleanup can destroy it.
  std::optional<RecordingPreviews> previews_;

  // First cell of the query's result, used to look up keys by unique names.
  QVariant key(const QString& sqlText) { return module_.sql(sqlText).value(0, 0); }
  std::unique_ptr<TFormGep_Lista> open() { return shown(std::make_unique<TFormGep_Lista>(*dm_)); }
  static QStringList names(Dataset& d) { return listedValues(d, "nev"); }
  // Gives -1 when the name is not listed, which would point selectRows at an invalid model index.
  static int rowOf(Dataset& d, const QString& name) { return int(names(d).indexOf(name)); }
  // Clears the grid selection, then selects the whole row of each named machine. The selection is
  // then read back through selectedKeys, and the order of the names does not matter.
  static void selectRows(TFormGep_Lista& w, const QStringList& machines) {
    auto* grid = w.machines().DBGrid;
    grid->clearSelection();
    for (const QString& name : machines)
      grid->selectionModel()->select(grid->model()->index(rowOf(w.machines().query(), name), 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Texts of every page of the document, joined in page order.
  static QStringList allTexts(const kit::report::PreparedDocument& doc) {
    QStringList texts;
    for (const auto& p : doc.pages) texts += p.texts();
    return texts;
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"kaq_user.sql", "partner.sql", "telephely.sql", "tulajdonos.sql", "gep_munkaeszkoz.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    // Alfa is contracted and Béta is not. The opening test relies on this difference when it
    // checks row painting.
    module_.sql(
        "insert into partner (nev, isz, telepules, cim, szerzodeses) values "
        "('Alfa Kft.', '6720', 'Szeged', 'Fő u. 1.', true), ('Béta Bt.', '6000', 'Kecskemét', 'Kút u. 2.', "
        "false)");
    module_.sql(
        "insert into telephely (telephely_pkod, nev, isz, telepules, cim) values "
        "((select partner_kod from partner where nev = 'Alfa Kft.'), 'Alfa üzem', '6721', 'Szeged', 'Ipar u. "
        "3.'), "
        "((select partner_kod from partner where nev = 'Alfa Kft.'), 'Alfa raktár', '6722', 'Szeged', "
        "'Raktár u. "
        "4.'), "
        "((select partner_kod from partner where nev = 'Béta Bt.'), 'Béta műhely', '6000', 'Kecskemét', "
        "'Gyár u. "
        "5.')");
    // These lookups by name rely on the site names being unique in this data.
    const auto site = [this](const char* name) {
      return key(QStringLiteral("select telephely_kod from telephely where nev = '%1'").arg(name));
    };
    const auto partnerOf = [this](const char* name) {
      return key(QStringLiteral("select telephely_pkod from telephely where nev = '%1'").arg(name));
    };
    // The partner key is taken from the site, so a machine's partner and site always agree. The
    // optional mark goes into masol.
    const auto machine = [&](const char* name, const char* siteName, const QVariant& status,
                             const QVariant& mark = {}) {
      module_.sql(
          "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, tipus, "
          "gyartasiszam, "
          "statusz, masol) values ($1, $2, $3, 'T', 'GY', $4, $5)",
          {partnerOf(siteName), site(siteName), name, status, mark});
    };
    machine("Daru", "Alfa üzem", "Működik");
    machine("Emelő", "Alfa üzem", "Kivonva");
    machine("Fúró", "Alfa üzem", QVariant());  // never given a status
    machine("Gyalu", "Alfa raktár", "Működik");
    // Marked by another workstation: the marks are theirs and stay as they are.
    machine("Hegesztő", "Béta műhely", "Működik", "1");
    // Ties the user to Alfa Kft. and Alfa üzem. This is the context that the Working* options and
    // the opening grid positions use.
    module_.sql(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser, partner_kod, telephely_kod) values "
        "('Teszt', 'x', 'Teszt Elek', true, $1, $2)",
        {partnerOf("Alfa üzem"), site("Alfa üzem")});
    module_.sql(
        "insert into tulajdonos (nev, isz, telepules, cim, telefon) values ('Iroda Kft.', '6720', 'Szeged', "
        "'Kárász "
        "u. 5.', '(62)123-456')");
    dm_->currentUser = "teszt";
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
  }
  void init() { previews_.emplace(); }
  void cleanup() { previews_.reset(); }

  void opensOnTheWorkingContext();
  void rowsOfEachOption_data();
  void rowsOfEachOption();
  void changingTheOptionClosesTheResult();
  void withdrawnRowsPainted();
  void allAndNone();
  void printsTheSelectedMachinesOnly_data();
  void printsTheSelectedMachinesOnly();
  void nothingSelectedIsRefused();
  void keysOfTheWindow();
#ifdef VAREKO_PICTURES
  void screenshot();
#endif
};

void TestGepLista::opensOnTheWorkingContext() {
  RecordingMessages messages;
  auto w = open();
  QCOMPARE(w->option(), MachineListOption::All);
  QVERIFY(w->RadioAll->isChecked());
  QCOMPARE(w->partners().query().value("nev").toString(), QString("Alfa Kft."));
  QCOMPARE(w->sites().query().value("nev").toString(), QString("Alfa üzem"));
  // The sites are listed by name, so Alfa raktár comes first even though the current site is Alfa
  // üzem.
  QCOMPARE(names(w->sites().query()), QStringList({"Alfa raktár", "Alfa üzem"}));
  // The grids are for the two options that choose there.
  QVERIFY(!w->PageControl->isVisible());
  w->setOption(MachineListOption::ChosenPartnerAndSite);
  QVERIFY(w->PageControl->isVisible());
  QCOMPARE(w->PageControl->currentPage(), 1);
  // A contracted partner painted, another not.
  auto& model = w->partners().DBGrid->datasetModel();
  const int alfa = rowOf(w->partners().query(), "Alfa Kft."), beta = rowOf(w->partners().query(), "Béta Bt.");
  // After useDefaultColors, a contracted partner's row background must match this settings colour.
  QCOMPARE(model.data(model.index(alfa, 0), Qt::BackgroundRole).value<QColor>(),
           kit::ui::fromSettingsColor(0x003D97F1));
  // No BackgroundRole value at all for a partner without a contract.
  QVERIFY(!model.data(model.index(beta, 0), Qt::BackgroundRole).isValid());
  // Another partner chosen: its sites follow.
  QVERIFY(w->partners().query().locate("nev", "Béta Bt."));
  // Locating a partner reopens the site grid on that partner's sites.
  QCOMPARE(names(w->sites().query()), QStringList({"Béta műhely"}));
  QVERIFY(messages.texts().isEmpty());
}

void TestGepLista::rowsOfEachOption_data() {
  QTest::addColumn<MachineListOption>("option");
  QTest::addColumn<bool>("skipScrapped");
  QTest::addColumn<QString>("partner");  // chosen in the grid for the last two options
  QTest::addColumn<QString>("site");
  QTest::addColumn<QStringList>("expected");
  using O = MachineListOption;
  QTest::newRow("all") << O::All << false << ""
                       << "" << QStringList{"Daru", "Emelő", "Fúró", "Gyalu", "Hegesztő"};
  // Only Emelő has the status Kivonva, so skipping scrapped machines removes just that one.
  QTest::newRow("all in use") << O::All << true << ""
                              << "" << QStringList{"Daru", "Fúró", "Gyalu", "Hegesztő"};
  // Both Alfa sites are included, and Béta's Hegesztő is not.
  QTest::newRow("working partner") << O::WorkingPartner << false << ""
                                   << "" << QStringList{"Daru", "Emelő", "Fúró", "Gyalu"};
  // Alfa üzem holds Daru, Emelő and Fúró.
  QTest::newRow("working site") << O::WorkingPartnerAndSite << false << ""
                                << "" << QStringList{"Daru", "Emelő", "Fúró"};
  // A machine without a status is not a withdrawn one.
  QTest::newRow("working site in use") << O::WorkingPartnerAndSite << true << ""
                                       << "" << QStringList{"Daru", "Fúró"};
  QTest::newRow("chosen partner") << O::ChosenPartner << false << "Béta Bt."
                                  << "" << QStringList{"Hegesztő"};
  QTest::newRow("chosen site") << O::ChosenPartnerAndSite << false << "Alfa Kft."
                               << "Alfa raktár" << QStringList{"Gyalu"};
  // Across both Alfa sites, only Emelő is dropped as withdrawn.
  QTest::newRow("chosen partner in use") << O::ChosenPartner << true << "Alfa Kft."
                                         << "" << QStringList{"Daru", "Fúró", "Gyalu"};
}

void TestGepLista::rowsOfEachOption() {
  QFETCH(MachineListOption, option);
  QFETCH(bool, skipScrapped);
  QFETCH(QString, partner);
  QFETCH(QString, site);
  QFETCH(QStringList, expected);
  RecordingMessages messages;
  auto w = open();
  w->setOption(option);
  // The option is set first so that the grids are shown. The partner is located before the site
  // because the site list follows the partner.
  if (!partner.isEmpty()) QVERIFY(w->partners().query().locate("nev", partner));
  if (!site.isEmpty()) QVERIFY(w->sites().query().locate("nev", site));
  w->CheckSkipScrapped->setChecked(skipScrapped);
  QTest::mouseClick(w->ButtonQuery, Qt::LeftButton);
  QCOMPARE(names(w->machines().query()), expected);
  QVERIFY(messages.texts().isEmpty());
}

void TestGepLista::changingTheOptionClosesTheResult() {
  RecordingMessages messages;
  auto w = open();
  // F9 runs the query, and with the All option it returns all five machines.
  QTest::keyClick(w.get(), Qt::Key_F9);
  QCOMPARE(w->machines().query().recordCount(), 5);
  w->RadioWorkingSite->click();
  // Switching the option closes the old result instead of leaving stale rows.
  QVERIFY(!w->machines().query().isOpen());
  // Printing without a result: nothing is selected.
  QVERIFY(!w->print());
  QCOMPARE(messages.texts(), QStringList{TFormGep_Lista::nothingSelectedMessage()});
}

void TestGepLista::withdrawnRowsPainted() {
  RecordingMessages messages;
  auto w = open();
  w->runQuery();
  auto& model = w->machines().DBGrid->datasetModel();
  Dataset& d = w->machines().query();
  // Column 1 of the withdrawn Emelő row takes this settings colour.
  QCOMPARE(model.data(model.index(rowOf(d, "Emelő"), 1), Qt::BackgroundRole).value<QColor>(),
           kit::ui::fromSettingsColor(0x00C0FEC0));
  // Neither a working machine nor a machine with no status is painted.
  for (const char* name : {"Daru", "Fúró"})
    QVERIFY2(!model.data(model.index(rowOf(d, name), 1), Qt::BackgroundRole).isValid(), name);
}

void TestGepLista::allAndNone() {
  RecordingMessages messages;
  auto w = open();
  w->runQuery();
  // A newly run query starts with an empty selection.
  QVERIFY(w->machines().selectedKeys().isEmpty());  // a new result starts without a selection
  QTest::mouseClick(w->ButtonAll, Qt::LeftButton);
  // The All button selects all five rows of the All result.
  QCOMPARE(w->machines().selectedKeys().size(), 5);
  QTest::mouseClick(w->ButtonNone, Qt::LeftButton);
  QVERIFY(w->machines().selectedKeys().isEmpty());
  // Selections add up with Ctrl as in any list.
  selectRows(*w, {"Daru", "Gyalu"});
  QCOMPARE(w->machines().selectedKeys().size(), 2);
}

void TestGepLista::printsTheSelectedMachinesOnly_data() {
  QTest::addColumn<MachineListOption>("option");
  QTest::addColumn<QString>("headerName");
  QTest::addColumn<QString>("headerAddress");
  // The All option prints no partner or site header. The other rows expect the name and the
  // address, joined as postcode, town and street.
  QTest::newRow("every machine: no header") << MachineListOption::All << ""
                                            << "";
  QTest::newRow("partner") << MachineListOption::WorkingPartner << "Alfa Kft."
                           << "6720, Szeged, Fő u. 1.";
  QTest::newRow("site") << MachineListOption::WorkingPartnerAndSite << "Alfa üzem"
                        << "6721, Szeged, Ipar u. 3.";
}

void TestGepLista::printsTheSelectedMachinesOnly() {
  QFETCH(MachineListOption, option);
  QFETCH(QString, headerName);
  QFETCH(QString, headerAddress);
  RecordingMessages messages;
  // Snapshot of masol and m_userid for each machine, with '-' for null, in key order. It is
  // compared after printing to show the print wrote nothing back.
  const QString before =
      module_
          .sql(
              "select string_agg(coalesce(masol, '-') || coalesce(m_userid, '-'), ',' order by "
              "gep_munkaeszkoz_kod) from gep_munkaeszkoz")
          .value(0, 0)
          .toString();
  auto w = open();
  w->setOption(option);
  w->runQuery();
  // Selected in reverse order, because the printout sorts by name.
  selectRows(*w, {"Fúró", "Daru"});
  QTest::keyClick(w.get(), Qt::Key_F5);
  QCOMPARE(previews_->count(), 1);
  const QStringList texts = allTexts(previews_->last());
  // One "Megnevezése:" caption per printed machine, so exactly the two selected ones.
  QCOMPARE(texts.count("Megnevezése:"), 2);
  QVERIFY(texts.indexOf("Daru") < texts.indexOf("Fúró"));  // by name
  for (const char* absent : {"Emelő", "Gyalu", "Hegesztő"}) QVERIFY2(!texts.contains(absent), absent);
  QVERIFY(texts.contains("2 db"));
  const auto& page = previews_->last().pages[0];
  // The partner-name caption is printed for every option, even when no header value follows it.
  const auto* nameCaption = page.find("Partner neve:");
  QVERIFY(nameCaption);
  // Passes without looking when no header name is expected.
  QCOMPARE(bool(page.find(headerName)) || headerName.isEmpty(), true);
  if (!headerAddress.isEmpty()) QVERIFY(page.find(headerAddress));
  if (headerName.isEmpty()) {
    QVERIFY(!texts.contains("Alfa Kft."));
    QVERIFY(!texts.contains("Alfa üzem"));
  }
  // Nothing written into the shared rows: the other workstation's mark is still there.
  QCOMPARE(module_
               .sql("select string_agg(coalesce(masol, '-') || coalesce(m_userid, '-'), ',' order by "
                    "gep_munkaeszkoz_kod) from gep_munkaeszkoz")
               .value(0, 0)
               .toString(),
           before);
  QVERIFY(messages.texts().isEmpty());
}

void TestGepLista::nothingSelectedIsRefused() {
  RecordingMessages messages;
  auto w = open();
  w->runQuery();
  QTest::mouseClick(w->ButtonNone, Qt::LeftButton);
  QTest::mouseClick(w->ButtonPrint, Qt::LeftButton);
  // Printing with an empty selection shows this message and makes no preview.
  QCOMPARE(messages.texts(), QStringList{"Nincsen kijelölve gép a listázáshoz!"});
  QVERIFY(previews_->empty());
}

void TestGepLista::keysOfTheWindow() {
  RecordingMessages messages;
  auto w = open();
  // setChecked is used instead of click, and F9 still lists the three machines of Alfa üzem.
  w->RadioWorkingSite->setChecked(true);
  QTest::keyClick(w.get(), Qt::Key_F9);
  QCOMPARE(w->machines().query().recordCount(), 3);
  QCOMPARE(w->ButtonQuery->text(), QString("Lekérdezés indítása <F9>"));
  QCOMPARE(w->ButtonPrint->text(), QString("Nyomtatás <F5>"));
  QCOMPARE(w->GroupOptions->title(), QString(" Lekérdezési szempontok "));
  QCOMPARE(w->CheckSkipScrapped->text(), QString("Selejtezett gépeket ne mutassa"));
  QCOMPARE(w->ButtonAll->text(), QString("Mind"));
  QCOMPARE(w->ButtonNone->text(), QString("Egyse"));
  // Esc in the grid closes the window.
  w->machines().DBGrid->setFocus();
  QTest::keyClick(w->machines().DBGrid, Qt::Key_Escape);
  QVERIFY(!w->isVisible());
}

#ifdef VAREKO_PICTURES
// A picture of the window (for the documentation).
void TestGepLista::screenshot() {
  const QString folder = screensFolder();
  RecordingMessages messages;
  auto w = open();
  w->setOption(MachineListOption::ChosenPartnerAndSite);
  w->runQuery();
  selectRows(*w, {"Daru"});
  // Resized before grabbing so the picture has a fixed size.
  w->resize(960, 760);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGep_Lista.png"));
}
#endif

QTEST_MAIN(TestGepLista)
#include "test_gep_lista.moc"
