/*
 * Drives the machine register window against a real database. initTestCase points the program
 * folder at a temporary directory with a Picture subfolder and builds a partner with a working
 * site and a second site. It also adds a non-superuser holding the u_munkaeszkoz right and four
 * main groups whose names decide which panels show. init deletes protocols and machines, turns
 * paging off and gives the right back before every test, so each test inserts its own machines
 * through addMachine. The tests act through keys, buttons, combo activations or the form's public
 * commands, and check the dataset state, the widgets, or rows read back through module_.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "equipment/Pickers.h"
#include "equipment/TFormGepek.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PrintChoices.h"
#include "kit/forms/TDBSelectData.h"
#include "kit/report/PreparedDocument.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/widgets/DBGrid.h"
#include "support/PartnerSite.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using equipment::LiftingScheme;
using equipment::TFormGepek;
using kit::data::Dataset;
using kit::ui::ScopedPicker;

// The machine register driven against a real database: a new machine, the classification with
// its calculation, the main-group panels and their side effects, copying a similar machine,
// scrapping, the photograph, the refused delete, the protocols with the next inspections, the
// picker, the printed documents, and the cost of opening a large register.
class TestGepek : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ in initTestCase; null before it.
  core::TDM* dm_ = nullptr;
  // Lives for the whole run because the program folder points into it; photograph and pictureFile
  // look for files in its Picture subfolder.
  QTemporaryDir home_;
  // otherSite_ belongs to the same partner but is not the user's working site, so its machines
  // stay out of the register's list.
  int partner_ = 0, site_ = 0, otherSite_ = 0;

  // extraColumns and extraValues are pasted verbatim after nev and $3. Each must therefore start
  // with a comma and name as many literals as columns, e.g. ", uzmcsop, idobizt" with ", '4',
  // '12'". The new key comes back through the returning clause.
  int addMachine(const QString& name, int site, const QString& extraColumns = {},
                 const QString& extraValues = {}) {
    return module_
        .sql(QStringLiteral("insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev%1) "
                            "values ($1, $2, $3%2) returning gep_munkaeszkoz_kod")
                 .arg(extraColumns, extraValues),
             {partner_, site, name})
        .value(0, 0)
        .toInt();
  }
  // The picking mode is set before shown, so the window first appears already in the chosen mode.
  std::unique_ptr<TFormGepek> open(bool picking = false) {
    auto w = std::make_unique<TFormGepek>(*dm_);
    w->setPickingMode(picking);
    return shown(std::move(w));
  }
  static QWidget* control(TFormGepek& w, TFormGepek::Page page, const char* column) {
    return w.fields(page)->control(column);
  }
  // setCurrentIndex alone never emits activated, the user-choice signal in Qt; emitting it by hand
  // makes the form react as if the user had picked the item.
  static void choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  // The cached user query is closed so that the next read of the user's rights sees the updated
  // column.
  void setRight(bool munkaeszkoz) {
    module_.sql("update kaq_user set u_munkaeszkoz = $1 where felhasznalo = 'Teszt'", {munkaeszkoz});
    dm_->ZQueryUser().close();
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    QVERIFY(home_.isValid());
    // Created before setProgramFolder, so the Picture folder exists as soon as a window lists
    // pictures.
    QDir(home_.path()).mkpath("Picture");
    kit::sys::setProgramFolder(home_.path());
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"kaq_user.sql", "tulajdonos.sql", "partner.sql", "telephely.sql", "gep_focsoport.sql",
          "gep_munkaeszkoz.sql", "gep_minta.sql", "gep_jegyzokonyv.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    const PartnerSite keys =
        addPartnerWithSite(module_.dm->ZConnection, "Gépész Kft.", {}, "Központi üzem",
                           {{"isz", "6000"}, {"telepules", "Kecskemét"}, {"cim", "Fő u. 1."}});
    partner_ = keys.partner;
    site_ = keys.site;
    // A bare site with no address, only there to own machines that must stay out of the list.
    otherSite_ =
        module_
            .one("insert into telephely (telephely_pkod, nev) values ($1, 'Raktár') returning telephely_kod",
                 {partner_})
            .toInt();
    // Not a superuser, so the register's behaviour rests on the u_munkaeszkoz right that setRight
    // toggles.
    module_.sql(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser, u_munkaeszkoz, partner_kod, "
        "telephely_kod) "
        "values ('Teszt', 'x', 'Teszt Elek', false, true, $1, $2)",
        {partner_, site_});
    dm_->currentUser = "teszt";
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
    // These four names are the main groups that mainGroupPanels and the other tests choose by
    // text.
    module_.sql(
        "insert into gep_focsoport (nev) values ('Technológiai gép'), ('Munkahely'), ('Tartóbak'), ('Daru')");
  }
  // Paging off and the right given back, so a test that changes either does not leak into the next
  // one.
  void init() {
    dm_->ZConnection.execScript("delete from gep_jegyzokonyv; delete from gep_munkaeszkoz");
    dm_->settings.limit = false;
    setRight(true);
  }

  void newMachineTakesTheWorkingSite();
  void classification_data();
  void classification();
  void calculationNeedsAGroup();
  void mainGroupPanels_data();
  void mainGroupPanels();
  void supportStandChosenClearsItsIntervalsUnsaved();
  void showingAMachineWritesNothing();
  void copyFromASimilarMachine();
  void scrappingAndItsDeleteKey();
  void photograph();
  void deleteRefusedWhileProtocolsExist();
  void protocolsAndNextInspections();
  void withdrawnMachinesArePainted();
  void pickerReturnsTheMachine();
  void pickerRollDownNeedsTheRight();
  void printedDocuments();
  void openingCostsFixedRoundTrips();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

void TestGepek::newMachineTakesTheWorkingSite() {
  RecordingMessages messages;
  // Owned by otherSite_; the empty query below proves it is filtered out.
  addMachine("Másik telephely gépe", otherSite_);
  auto w = open();
  QCOMPARE(w->windowTitle(), QString("Gépek / munkaeszközök felvétele"));
  QVERIFY(w->query().isEmpty());  // only the working site's machines
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  QCOMPARE(w->PageControl->currentPage(), int(TFormGepek::BasicData));
  auto* name = qobject_cast<QLineEdit*>(control(*w, TFormGepek::BasicData, "nev"));
  QCOMPARE(QApplication::focusWidget(), name);
  // F2 with an empty name is refused with exactly one message and leaves the row unsaved.
  QTest::keyClick(name, Qt::Key_F2);
  QCOMPARE(messages.texts(), QStringList{"A(z) Gép/munkaeszköz neve nem maradhat üresen!"});
  typeText(name, "Oszlopos fúrógép");
  QTest::keyClick(name, Qt::Key_F2);
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  // The partner and site come from the user's row, and idobizt is expected as "60" on a machine
  // whose interval nobody set.
  const auto row = module_.sql(
      "select gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, idobizt from gep_munkaeszkoz "
      "where nev = 'Oszlopos fúrógép'");
  QCOMPARE(row.value(0, 0).toInt(), partner_);
  QCOMPARE(row.value(0, 1).toInt(), site_);
  QCOMPARE(row.value(0, 2).toString(), QString("60"));
}

void TestGepek::classification_data() {
  QTest::addColumn<int>("scheme");
  // Positions count from 1; the test subtracts 1 to get the combo index.
  QTest::addColumn<int>("time");  // positions from 1
  QTest::addColumn<int>("characteristic");
  QTest::addColumn<QString>("group");
  QTest::addColumn<QString>("structural");
  QTest::addColumn<QString>("main");
  // Appliance scheme, third time and third characteristic position: expected group "3", idoszerk
  // "2", idofov "12".
  QTest::newRow("A2/B3") << int(LiftingScheme::Appliances) << 3 << 3 << "3"
                         << "2"
                         << "12";
  QTest::newRow("A0/B4") << int(LiftingScheme::Appliances) << 1 << 4 << "2"
                         << "3"
                         << "24";
  QTest::newRow("M5/T3") << int(LiftingScheme::MachinesAndTrucks) << 5 << 3 << "5"
                         << "3"
                         << "9";
}

void TestGepek::classification() {
  QFETCH(int, scheme);
  QFETCH(int, time);
  QFETCH(int, characteristic);
  QFETCH(QString, group);
  QFETCH(QString, structural);
  QFETCH(QString, main);
  addMachine("Híddaru", site_);
  auto w = open();
  // Both schemes have the same set of combos, so c lets one body test either of them.
  auto& c = LiftingScheme(scheme) == LiftingScheme::Appliances ? w->appliances : w->trucks;
  // Choosing the operating time opens an edit and moves the operating class to the same index.
  choose(c.operatingTime, time - 1);
  QCOMPARE(w->query().state(), Dataset::State::Edit);
  QCOMPARE(c.operatingClass->currentIndex(), time - 1);  // the same position
  choose(c.characteristic, characteristic - 1);
  QCOMPARE(c.loadClass->currentIndex(), characteristic - 1);
  QCOMPARE(w->query().text("uzmjellstr"), c.characteristic->itemText(characteristic - 1));
  QCOMPARE(w->query().text("uzmcsop"), group);
  QCOMPARE(c.group->currentText(), group);
  // Within the user's edit the calculation waits for F2.
  QVERIFY(w->calculate(LiftingScheme(scheme)));
  QCOMPARE(w->query().state(), Dataset::State::Edit);
  QTest::keyClick(w->DBGrid, Qt::Key_F2);
  const auto row = module_.sql(
      "select mukido, mukfok, uzmjell, terfok, uzmcsop, idoszerk, idofov, idobizt from "
      "gep_munkaeszkoz");
  // In select order: mukido and mukfok both hold the time position, uzmjell and terfok both the
  // characteristic, then group, idoszerk, idofov and idobizt.
  const QStringList expected{QString::number(time),
                             QString::number(time),
                             QString::number(characteristic),
                             QString::number(characteristic),
                             group,
                             structural,
                             main,
                             "60"};
  for (int column = 0; column < expected.size(); ++column)
    QCOMPARE(row.value(0, column).toString(), expected[column]);
}

void TestGepek::calculationNeedsAGroup() {
  RecordingMessages messages;
  // Seeded with group 4 and an idobizt of '12', so the result below shows what the calculation
  // writes.
  addMachine("Targonca", site_, ", uzmcsop, idobizt", ", '4', '12'");
  auto w = open();
  w->query().edit();
  // With the group cleared inside the edit, calculate fails with one message and changes nothing.
  w->query().setValue("uzmcsop", QVariant());
  QVERIFY(!w->calculate(LiftingScheme::MachinesAndTrucks));
  QCOMPARE(messages.texts(), QStringList{"Az üzemi csoportszám nincsen megadva!"});
  // Cancel brings back the stored group 4 and returns to Browse before the second call.
  w->query().cancel();
  // Begun by the button, the calculation is saved at once: group 4 of the truck scheme.
  QVERIFY(w->calculate(LiftingScheme::MachinesAndTrucks));
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QCOMPARE(module_.one("select idoszerk || '/' || idofov || '/' || idobizt from gep_munkaeszkoz"),
           QString("4/12/60"));
}

void TestGepek::mainGroupPanels_data() {
  QTest::addColumn<QString>("group");
  QTest::addColumn<bool>("safetyPanel");
  QTest::addColumn<bool>("trucks");
  QTest::newRow("technological machine") << "Technológiai gép" << true << false;
  QTest::newRow("support stand") << "Tartóbak" << true << false;
  QTest::newRow("workplace") << "Munkahely" << false << false;
  // None of the four groups shows the appliances box; only the group outside the three named cases
  // shows the trucks box.
  QTest::newRow("any other") << "Daru" << false << true;
}

void TestGepek::mainGroupPanels() {
  QFETCH(QString, group);
  QFETCH(bool, safetyPanel);
  QFETCH(bool, trucks);
  // The group name goes into the SQL as a literal, which these names allow because none contains a
  // quote.
  addMachine("Gép", site_, ", gepfocsoport", ", '" + group + "'");
  auto w = open();
  // isVisible is true only on the page being shown, so the classification page is switched to
  // first.
  w->PageControl->setCurrentPage(TFormGepek::Classification);
  QCOMPARE(w->PanelSafetyInterval->isVisible(), safetyPanel);
  QCOMPARE(w->trucks.box->isVisible(), trucks);
  QVERIFY(!w->appliances.box->isVisible());
}

void TestGepek::supportStandChosenClearsItsIntervalsUnsaved() {
  RecordingMessages messages;
  addMachine("Bak", site_, ", idofov, idoszerk, idobizt", ", '12', '2', '60'");
  auto w = open();
  auto* group = qobject_cast<QComboBox*>(control(*w, TFormGepek::BasicData, "gepfocsoport"));
  // Choosing the support stand clears idofov and idoszerk in the open edit.
  choose(group, group->findText("Tartóbak"));
  QCOMPARE(w->query().state(), Dataset::State::Edit);
  QVERIFY(w->query().isNull("idofov"));
  QVERIFY(w->query().isNull("idoszerk"));
  // Nothing is saved behind the user's back.
  QCOMPARE(module_.one(
               "select idofov || '/' || idoszerk || '/' || coalesce(gepfocsoport, '-') from gep_munkaeszkoz"),
           QString("12/2/-"));
  // And a new row without its name is not saved by it either.
  w->query().cancel();
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  // On a new row the same choice keeps Insert. The count of 1 and the empty message list show that
  // no save was tried, which would have complained about the missing name.
  choose(group, group->findText("Tartóbak"));
  QCOMPARE(w->query().state(), Dataset::State::Insert);
  QCOMPARE(module_.one("select count(*) from gep_munkaeszkoz"), QString("1"));
  QVERIFY(messages.texts().isEmpty());
}

void TestGepek::showingAMachineWritesNothing() {
  addMachine("Régi bak", site_, ", gepfocsoport, idofov, idoszerk", ", 'Tartóbak', '12', '2'");
  addMachine("Daru", site_, ", gepfocsoport", ", 'Daru'");
  auto w = open();
  // Moving to the next row and back shows the support stand again; the count proves that no m_date
  // was stamped and its intervals were not cleared in the table.
  w->query().next();
  w->query().first();
  QCOMPARE(
      module_.one("select count(*) from gep_munkaeszkoz where m_date is not null or (nev = 'Régi bak' and "
                  "idofov is null)"),
      QString("0"));
  QCOMPARE(w->query().state(), Dataset::State::Browse);
}

void TestGepek::copyFromASimilarMachine() {
  // The source sits on the other site, so it is found only through the similar-machine list, not
  // the register's own.
  const int source = addMachine("Eredeti targonca", otherSite_, ", tipus, gyartasiszam, uzmcsop, fomuszadat",
                                ", 'EFG 316', 'SN-1', '3', 'Teherbírás: 1600 kg'");
  const int target = addMachine("Új targonca", site_);
  auto w = open();
  // The picker is given the list of similar machines and leaves it on the chosen one.
  ScopedPicker similar(equipment::pickers::SimilarMachine, [source](Dataset& machines) {
    return machines.locate("gep_munkaeszkoz_kod", source) ? std::optional<QVariant>(source) : std::nullopt;
  });
  QVERIFY(w->copyFromSimilar());
  QCOMPARE(w->query().state(), Dataset::State::Edit);
  QTest::keyClick(w->DBGrid, Qt::Key_F2);
  const auto row = module_.sql(
      "select gep_munkaeszkoz_kod, gep_munkaeszkoz_tkod, nev, tipus, gyartasiszam, uzmcsop, "
      "fomuszadat from gep_munkaeszkoz where gep_munkaeszkoz_kod = $1",
      {target});
  // Index 4, gyartasiszam, is read but not compared.
  QCOMPARE(row.value(0, 0).toInt(), target);
  QCOMPARE(row.value(0, 1).toInt(), site_);  // the key, partner and site stay
  QCOMPARE(row.value(0, 2).toString(), QString("Eredeti targonca"));
  QCOMPARE(row.value(0, 3).toString(), QString("EFG 316"));
  QCOMPARE(row.value(0, 5).toString(), QString("3"));
  QCOMPARE(row.value(0, 6).toString(), QString("Teherbírás: 1600 kg"));
  // The trucks group combo follows the copied group without a reload.
  QCOMPARE(w->trucks.group->currentText(), QString("3"));
}

void TestGepek::scrappingAndItsDeleteKey() {
  addMachine("Kompresszor", site_);
  auto w = open();
  auto* date = control(*w, TFormGepek::BasicData, "datum_selejtezes");
  // The scrap date field stays hidden until ButtonScrap is pressed, and the two swap visibility
  // once a date is stored.
  QVERIFY(w->ButtonScrap->isVisible());
  QVERIFY(!date->isVisible());
  w->ButtonScrap->click();
  QVERIFY(date->isVisible());
  QCOMPARE(QApplication::focusWidget(), date);
  // Typed in the form's dotted format and read back from the table in ISO form.
  typeText(qobject_cast<QLineEdit*>(date), "2024.03.15.");
  QTest::keyClick(date, Qt::Key_F2);
  QCOMPARE(module_.one("select datum_selejtezes from gep_munkaeszkoz"), QString("2024-03-15"));
  QVERIFY(date->isVisible());
  QVERIFY(!w->ButtonScrap->isVisible());
  QTest::keyClick(date, Qt::Key_Delete);  // saved at once
  QCOMPARE(w->query().state(), Dataset::State::Browse);
  QVERIFY(module_.sql("select datum_selejtezes from gep_munkaeszkoz").isNull(0, 0));
  QVERIFY(w->ButtonScrap->isVisible());
  QVERIFY(!date->isVisible());
}

void TestGepek::photograph() {
  // A single picture in Picture/, so the file list must hold exactly one entry.
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString file = home_.filePath("Picture/daru.png");
  QVERIFY(picture.save(file));
  addMachine("Daru", site_);
  auto w = open();
  QCOMPARE(w->FileListPictures->count(), 1);
  w->FileListPictures->setCurrentRow(0);
  w->ButtonPictureTake->click();
  // Taking the picture stores the path with forward slashes, whatever the platform separator.
  QCOMPARE(module_.one("select kepfile from gep_munkaeszkoz"), QDir::fromNativeSeparators(file));
  QVERIFY(!w->ImagePicture->pixmap().isNull());
  // Removing the picture nulls kepfile and empties the shown pixmap together.
  w->ButtonPictureRemove->click();
  QVERIFY(module_.sql("select kepfile from gep_munkaeszkoz").isNull(0, 0));
  QVERIFY(w->ImagePicture->pixmap().isNull());

  // A path written on another workstation is found by its file name in Picture/.
  QCOMPARE(TFormGepek::pictureFile("C:/Vareko/Picture/daru.png"), file);
  QCOMPARE(TFormGepek::pictureFile("C:\\Vareko\\Picture\\daru.png"), file);
  QCOMPARE(TFormGepek::pictureFile("C:/Vareko/Picture/nincs.png"), QString());
  // A path from another drive still shows the image, because daru.png exists in the local Picture
  // folder.
  module_.sql("update gep_munkaeszkoz set kepfile = 'D:/Máshol/daru.png'");
  w->query().refresh();
  w->showMachine();
  QVERIFY(!w->ImagePicture->pixmap().isNull());
}

void TestGepek::deleteRefusedWhileProtocolsExist() {
  RecordingMessages messages;
  // Answers yes to any question, so the first refusal shows that no question was asked at all.
  messages.answer(true);
  const int machine = addMachine("Emelőgép", site_);
  module_.sql(
      "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, nev) "
      "values ($1, $2, $3, 'Fővizsgálat 2024')",
      {partner_, site_, machine});
  auto w = open();
  // While a protocol refers to the machine, Delete gives only the refusal message and keeps the
  // row.
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(messages.texts(),
           QStringList{"Tartoznak még adatok az adott géphez! A törlés nem hajtható végre!"});
  QCOMPARE(module_.one("select count(*) from gep_munkaeszkoz"), QString("1"));
  // Without its protocols it goes, after the question.
  module_.sql("delete from gep_jegyzokonyv");
  messages.clear();
  messages.answer(true);
  // The answer is set again after clear; the question is then the only message and the row is
  // gone.
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(messages.texts(), QStringList{"Végrehajtható a törlés?"});
  QCOMPARE(module_.one("select count(*) from gep_munkaeszkoz"), QString("0"));
}

void TestGepek::protocolsAndNextInspections() {
  const int machine = addMachine("Híddaru", site_, ", gepfocsoport, idoszerk, idofov, idobizt, veszelyesseg",
                                 ", 'Daru', '2', '12', '60', 'Veszélyes'");
  const int bare = addMachine("Kézi szerszám", site_);
  // Every protocol belongs to the first machine; the date is parsed from ISO text into a QDate
  // parameter.
  const auto protocol = [&](const QString& name, const QString& type, const QString& date) {
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, nev, "
        "tipus, "
        "fajta, gepfocsop, datum_keltido) values ($1, $2, $3, $4, $5, 'Veszélyes gép', 'Daru', $6)",
        {partner_, site_, machine, name, type, QDate::fromString(date, Qt::ISODate)});
  };
  protocol("Előzetes", "Munkavédelmi szempontú előzetes felülvizsgálat", "2024-01-31");
  protocol("Fővizsgálat", "Fővizsgálat", "2024-06-10");
  auto w = open();
  QVERIFY(w->query().locate("gep_munkaeszkoz_kod", machine));
  QCOMPARE(w->protocols().recordCount(), 2);
  // Protocols come newest first by datum_keltido, so the June main inspection leads.
  QCOMPARE(w->protocols().text("nev"), QString("Fővizsgálat"));  // the newest first
  QVERIFY(!w->LabelMain->text().isEmpty());
  QVERIFY(w->LabelMain->text().endsWith('.'));
  // The expected safety date falls five years after the 2024-01-31 preliminary inspection.
  QCOMPARE(w->LabelSafety->text(), QString("2029. 01. 31."));
  // A machine without protocols shows no dates.
  QVERIFY(w->query().locate("gep_munkaeszkoz_kod", bare));
  QCOMPARE(w->protocols().recordCount(), 0);
  for (QLabel* label : {w->LabelStructural, w->LabelMain, w->LabelSafety, w->LabelChecking})
    QVERIFY(label->text().isEmpty());
}

void TestGepek::withdrawnMachinesArePainted() {
  // The names start with A and B so that, ordered by name, the working machine is row 0 and the
  // withdrawn one row 1.
  addMachine("A működő", site_, ", statusz", ", 'Működik'");
  addMachine("B kivont", site_, ", statusz", ", 'Kivonva'");
  auto w = open();
  auto* model = w->DBGrid->model();
  QVERIFY(!model->data(model->index(0, 1), Qt::BackgroundRole).isValid());
  QCOMPARE(model->data(model->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xFE, 0xC0));
}

void TestGepek::pickerReturnsTheMachine() {
  addMachine("Esztergagép", site_, ", gepfocsoport, gyartasiszam", ", 'Daru', 'E-77'");
  const int chosen =
      addMachine("Fúrógép", site_, ", gepfocsoport, gyartasiszam", ", 'Technológiai gép', 'F-12'");
  // Picking mode shows PanelPick and hides the page control.
  auto w = open(true);
  QVERIFY(w->PanelPick->isVisible());
  QVERIFY(w->PageControl->isHidden());
  QVERIFY(w->query().locate("gep_munkaeszkoz_kod", chosen));
  // Return on the grid accepts the current row, and choice() then carries its key, name, main
  // group and serial.
  QTest::keyClick(w->DBGrid, Qt::Key_Return);
  QVERIFY(!w->cancelled());
  QCOMPARE(w->choice().key.toInt(), chosen);
  QCOMPARE(w->choice().name, QString("Fúrógép"));
  QCOMPARE(w->choice().mainGroup, QString("Technológiai gép"));
  QCOMPARE(w->choice().serialNumber, QString("F-12"));

  // From another window: the picker returns the machine chosen, nothing after "Kilépés".
  const auto pickWith = [this](const char* button) {
    QTimer::singleShot(0, [button] {
      auto* picker = qobject_cast<TFormGepek*>(QApplication::activeModalWidget());
      QVERIFY(picker);
      picker->findChild<QPushButton*>(button)->click();
    });
    return equipment::pickMachine(*dm_);
  };
  // No row is located first, so the picker returns the first machine by name.
  const auto picked = pickWith("ButtonPick");
  QVERIFY(picked);
  QCOMPARE(picked->name, QString("Esztergagép"));  // the first by name
  QCOMPARE(picked->serialNumber, QString("E-77"));
  QVERIFY(!pickWith("ButtonExit"));
}

void TestGepek::pickerRollDownNeedsTheRight() {
  // Without the right, rolling down leaves the pages hidden; once the right is back, the same
  // button shows the pages and the navigator.
  setRight(false);
  auto w = open(true);
  w->ButtonRollDown->click();
  QVERIFY(w->PageControl->isHidden());
  setRight(true);
  w->ButtonRollDown->click();
  QVERIFY(w->PageControl->isVisible());
  QVERIFY(w->DBNavPanel->isVisible());
}

void TestGepek::printedDocuments() {
  addMachine("Működő daru", site_, ", statusz, tipus", ", 'Működik', 'KD-5'");
  addMachine("Selejtezett prés", site_, ", statusz", ", 'Kivonva'");
  auto w = open();
  RecordingPreviews previews;
  // The texts of the document shown last.
  const auto texts = [&] {
    QStringList all;
    if (!previews.empty())
      for (const auto& page : previews.last().pages) all += page.texts();
    return all;
  };
  QVERIFY(w->printDataSheet());
  QVERIFY(texts().contains("Gép / munkaeszköz nyilvántartási adatlapja"));
  QVERIFY(texts().contains("Működő daru"));
  QVERIFY(texts().contains("Központi üzem"));
  QVERIFY(w->printList());
  QVERIFY(texts().contains("Gépek listája"));
  QVERIFY(texts().contains("Selejtezett prés"));
  // With the list radio chosen, the skip box leaves out the withdrawn machine and keeps the
  // working one.
  w->CheckSkipScrapped->setChecked(true);
  QVERIFY(w->RadioList->isChecked());
  QVERIFY(w->printList());
  QVERIFY(!texts().contains("Selejtezett prés"));
  QVERIFY(texts().contains("Működő daru"));
  // Not while a machine is edited.
  RecordingMessages messages;
  // An open edit blocks printing with one message, and cancel ends the edit so the next test
  // starts clean.
  w->query().edit();
  QVERIFY(!w->printDataSheet());
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
  w->query().cancel();
}

// Opening the register of a site with 10 000 machines costs as many round trips as one of ten.
void TestGepek::openingCostsFixedRoundTrips() {
  // Counts the round trips made while the window is built and shown; the window is destroyed when
  // the lambda returns.
  const auto roundTripsToOpen = [this] {
    const qint64 before = dm_->ZConnection.roundTrips();
    auto w = open();
    return dm_->ZConnection.roundTrips() - before;
  };
  module_.sql(
      "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev) "
      "select $1, $2, 'Gép ' || lpad(i::text, 5, '0') from generate_series(1, 10) i",
      {partner_, site_});
  // Not counted, so the one-off user read is kept out of the comparison.
  roundTripsToOpen();  // the first opening reads the user row once for the whole run
  const qint64 small = roundTripsToOpen();
  module_.sql(
      "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev) "
      "select $1, $2, 'Gép ' || lpad(i::text, 5, '0') from generate_series(11, 10000) i",
      {partner_, site_});
  const qint64 large = roundTripsToOpen();
  // The 9990 extra rows add no round trip, and opening stays within eight.
  QCOMPARE(large, small);
  QVERIFY2(large <= 8, qPrintable(QString::number(large)));
  // Switching paging on must not change the number of statements.
  dm_->settings.limit = true;  // paged: the same statements, with a page clause
  QCOMPARE(roundTripsToOpen(), small);
}

#ifdef VAREKO_PICTURES
// Writes the window's pages (for the documentation).
void TestGepek::screenshots() {
  const QString folder = screensFolder();
  addMachine(
      "Híddaru 5 t", site_,
      ", tipus, gyartasiszam, gepfocsoport, mukido, mukfok, uzmjell, terfok, uzmcsop, "
      "idoszerk, idofov, idobizt, veszelyesseg, gyarto_neve, gyarto_isz, gyarto_telepules",
      ", 'KH-5', 'GY-2231', 'Daru', '3', '3', '2', '2', '3', '6', '18', '60', 'Veszélyes', 'Darugyár Zrt.', "
      "'1106', 'Budapest'");
  addMachine("Oszlopos fúrógép", site_, ", tipus, gepfocsoport", ", 'OF-32', 'Technológiai gép'");
  addMachine("Raklapemelő", site_, ", statusz", ", 'Kivonva'");
  auto w = open();
  // Fixed size so the pictures have the same dimensions on every machine.
  w->resize(1180, 860);
  // One file name per page, in page order; the loop relies on the form having these four pages.
  const char* names[] = {"TFormGepek", "TFormGepek_gyarto", "TFormGepek_osztalyozas", "TFormGepek_egyeb"};
  for (int page = 0; page < 4; ++page) {
    w->PageControl->setCurrentPage(page);
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/" + names[page] + ".png"));
  }
}
#endif

// Creates the application and runs every private slot in declaration order, with init before each
// one.
QTEST_MAIN(TestGepek)
#include "test_gepek.moc"
