/*
 * Tests the machine inspection protocol window against a test database that is set up once. That
 * setup loads the delivered scripts, adds one partner with a site, a superuser tied to them, an
 * owner and three main groups, and points the program folder at a temporary directory holding a
 * copy of the delivered daru2.rtf. init clears protocols, their points, templates and machines
 * before each test, so every test adds its own machine and template through addMachine and
 * addTemplate. Protocols are made the way the window makes them, with the machine and template
 * pickers replaced for the call. Cost is counted in connection round trips, and results are read
 * back from the database as compact strings.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "core/PointTreeStore.h"
#include "equipment/Pickers.h"
#include "equipment/TFormGep_Jegyzokonyv.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/report/PreparedDocument.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/text/Cp1250.h"
#include "kit/widgets/DBGrid.h"
#include "maintenance/Pickers.h"
#include "support/PartnerSite.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"

using equipment::TFormGep_Jegyzokonyv;
using kit::data::Dataset;
using kit::ui::ScopedPicker;

// The protocol window on a real database: a new protocol from a machine and a template (its cost
// whatever the template's size, and every way of not making one), the evaluation of a point by
// keyboard with the fault description, the bulk buttons, the signatory and remark buttons, the
// next inspections, the filter, duplicate, delete and "Felvétel mintának", and the protocol
// printed from the window to PDF.
class TestGepJegyzokonyv : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Set in initTestCase from the module; every test uses it after that.
  core::TDM* dm_ = nullptr;
  // Serves as the program folder: the copied rtf template, the remark files and the written PDF
  // all go under it.
  QTemporaryDir home_;
  // Keys from initTestCase. Every machine and every bulk-inserted protocol is filed under this
  // partner and site.
  int partner_ = 0, site_ = 0;

  // Extra columns and values are spliced into the insert as text, each list starting with a comma;
  // for example, ', idobizt, veszelyesseg' with ", '12', 'Veszélyes'". The serial number is 'GY-'
  // plus the name and the type is 'T-1', which later appear in PanelTorzsNev.
  int addMachine(const QString& name, const QString& group = "Emelőgépek", const QString& columns = {},
                 const QString& values = {}) {
    return module_
        .one(QStringLiteral("insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, "
                            "gepfocsoport, gyartasiszam, tipus%1) values ($1, $2, $3::text, $4, 'GY-' || "
                            "$3::text, 'T-1'%2) "
                            "returning gep_munkaeszkoz_kod")
                 .arg(columns, values),
             {partner_, site_, name, group})
        .toInt();
  }
  // A template of numbered points ("1", "1.1", ...), its tree columns filled by the renumbering.
  int addTemplate(const QString& name, const QStringList& numbers, const QString& group = "Emelőgépek") {
    // Each template is created with tipus 'Fővizsgálat' and fajta 'Alapgép vizsgálat'.
    const int key = module_
                        .one(
                            "insert into gep_minta (nev, gepfocsoport, tipus, fajta) values ($1, $2, "
                            "'Fővizsgálat', 'Alapgép vizsgálat') returning gep_minta_kod",
                            {name, group})
                        .toInt();
    // For each number, the parent is every part but the last, the depth is the count of parts and
    // the position is the last part. '1.2' gives parent '1', depth 2, position 2; '1' gives an
    // empty parent, which nullif stores as null.
    QStringList parents, depths, positions;
    for (const QString& number : numbers) {
      parents << (number.contains('.') ? number.section('.', 0, -2) : QString());
      depths << QString::number(number.count('.') + 1);
      positions << number.section('.', -1);
    }
    // Each point's text is 'Pont ' plus its number. This is the wording that
    // evaluatingAPointByKeyboard and bulkButtons later find as the fault text.
    module_.sql(
        "insert into gep_mintapont (gep_mintapont_tkod, szulo, ertek, melyseg, sorszam, szoveg, jogszab, "
        "jogszabnev) select $1, nullif(p, ''), n, d::int, s::int, 'Pont ' || n, 'szabvány', 'MSZ EN 1' from "
        "unnest($2::text[], $3::text[], $4::text[], $5::text[]) as u(n, p, d, s)",
        {key, kit::data::textArray(numbers), kit::data::textArray(parents), kit::data::textArray(depths),
         kit::data::textArray(positions)});
    // Once the points of such a template are in a protocol, they read with a closing dot, '1.' and
    // '1.1.', as pointResults and toPoint expect.
    core::renumberPoints(dm_->ZConnection, core::PointTable::machineTemplate(), key);
    return key;
  }
  // numbered(30, 9) gives 30 main points, each followed by nine subpoints: 30 × 10 = 300 numbers.
  static QStringList numbered(int mainPoints, int subPoints) {
    QStringList list;
    for (int m = 1; m <= mainPoints; ++m) {
      list << QString::number(m);
      for (int s = 1; s <= subPoints; ++s) list << QStringLiteral("%1.%2").arg(m).arg(s);
    }
    return list;
  }
  std::unique_ptr<TFormGep_Jegyzokonyv> open() { return shown(std::make_unique<TFormGep_Jegyzokonyv>(*dm_)); }
  // A protocol made through the window from the machine and the template.
  int makeProtocol(TFormGep_Jegyzokonyv& w, int machine, int templateKey) {
    // The pickers are replaced only while the two guards live, which covers the newProtocol call.
    // A false return gives 0, which the tests treat as no protocol.
    ScopedPicker machinePicker(equipment::pickers::Machine,
                               [machine](core::TDM&) { return std::optional<QVariant>(machine); });
    ScopedPicker templatePicker(
        equipment::pickers::ProtocolTemplate,
        [templateKey](core::TDM&, const QString&) { return std::optional<QVariant>(templateKey); });
    if (!w.newProtocol()) return 0;
    return w.master().query().value("gep_jegyzokonyv_kod").toInt();
  }
  // One string per point, in key order: number, result, 'P' if printable or '-' if not, and the
  // fault, joined by colons, with null result and fault shown as empty. For example, '1.2.:Nem
  // felelt meg:P:A fékbetét kopott'.
  QStringList pointResults(int protocol) {
    const auto rows = module_.sql(
        "select sorszam || ':' || coalesce(ertekeles, '') || ':' || case when nyomtathato then 'P' else '-' "
        "end "
        "|| ':' || coalesce(hiba, '') from gep_jegyzokonyvpont where gep_jegyzokonyvpont_jkod = $1 order by "
        "gep_jegyzokonyvpont_kod",
        {protocol});
    QStringList list;
    for (int row = 0; row < rows.rowCount(); ++row) list << rows.value(row, 0).toString();
    return list;
  }
  // The points grid gets focus so that following key clicks reach it. A failed locate returns only
  // from this helper, and the caller goes on.
  static void toPoint(TFormGep_Jegyzokonyv& w, const QString& number) {
    w.showPage(1);
    w.DBGridPont->setFocus();
    QVERIFY(w.points().query().locate("sorszam", number));
  }
  // The text is encoded with kit::text::toCp1250 before writing; the file is closed when it leaves
  // scope.
  void writeFile(const QString& name, const QString& text) {
    QFile file(home_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kit::text::toCp1250(text));
  }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    QVERIFY(home_.isValid());
    QDir(home_.path()).mkpath("minta");
    // The print test merges this template, so it has to sit under minta in the folder that
    // setProgramFolder then names.
    QVERIFY(QFile::copy(QString(VAREKO_DIST_DIR) + "/minta/daru2.rtf", home_.filePath("minta/daru2.rtf")));
    kit::sys::setProgramFolder(home_.path());
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"kaq_user.sql", "tulajdonos.sql", "partner.sql", "telephely.sql", "alairas.sql",
          "gep_focsoport.sql", "gep_munkaeszkoz.sql", "gep_minta.sql", "gep_mintapont.sql",
          "gep_jegyzokonyv.sql", "gep_jegyzokonyvpont.sql", "fixdata_helyseg.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    const PartnerSite keys = addPartnerWithSite(
        dm_->ZConnection, "Gépész Kft.", {}, "Központi üzem",
        {{"isz", "6000"}, {"telepules", "Kecskemét"}, {"cim", "Fő u. 1."}, {"orvos_nev", "Dr. Orvos Olga"}});
    partner_ = keys.partner;
    site_ = keys.site;
    // The superuser Teszt is tied to the partner and site made above. positionCurrentUser is
    // checked after currentUser is set.
    module_.sql(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser, partner_kod, telephely_kod) "
        "values ('Teszt', 'x', 'Teszt Elek', true, $1, $2)",
        {partner_, site_});
    module_.sql("insert into tulajdonos (nev, adoszam) values ('Biztonság Kft.', '12345678-2-13')");
    module_.sql("insert into gep_focsoport (nev) values ('Emelőgépek'), ('Targoncák'), ('Technológiai gép')");
    dm_->currentUser = "teszt";
    QVERIFY(dm_->positionCurrentUser());
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
  }
  // Child rows are deleted before their parents. limit and mh are reset because screenshots turns
  // mh on.
  void init() {
    dm_->ZConnection.execScript(
        "delete from gep_jegyzokonyvpont; delete from gep_jegyzokonyv; delete from gep_mintapont; delete "
        "from "
        "gep_minta; delete from gep_munkaeszkoz");
    dm_->settings.limit = false;
    dm_->settings.mh = false;
  }

  void newProtocolCostsTheSameForAnyTemplate();
  void noProtocolWithoutAChoice_data();
  void noProtocolWithoutAChoice();
  void evaluatingAPointByKeyboard();
  void bulkButtons();
  void signatoryAndRemarks();
  void nextInspectionsOfTheProtocol();
  void filterDuplicateDeleteAndTemplate();
  void printedFromTheWindow();
  void openingCostIsBounded();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

void TestGepJegyzokonyv::newProtocolCostsTheSameForAnyTemplate() {
  const int machine = addMachine("Híddaru");
  const int small = addTemplate("Kicsi", {"1", "1.1", "2"});
  const int large = addTemplate("Nagy", numbered(30, 9));  // 300 points
  auto w = open();
  QVERIFY(w->master().query().isEmpty());
  // Counts the round trips of one makeProtocol call. The second and third calls, on a three-point
  // and a 300-point template, must cost the same and at most twelve, so copying the points does
  // not add a trip per point.
  const auto cost = [&](int templateKey) {
    const qint64 before = dm_->ZConnection.roundTrips();
    const int protocol = makeProtocol(*w, machine, templateKey);
    return std::pair(protocol, dm_->ZConnection.roundTrips() - before);
  };
  cost(small);  // the first protocol of the list reads what a list with rows keeps
  const auto [first, smallCost] = cost(small);
  const auto [second, largeCost] = cost(large);
  QVERIFY(first > 0 && second > 0);
  QCOMPARE(largeCost, smallCost);
  QVERIFY2(largeCost <= 12, qPrintable(QString::number(largeCost)));
  QCOMPARE(
      module_.one("select count(*) from gep_jegyzokonyvpont where gep_jegyzokonyvpont_jkod = $1", {second}),
      QString("300"));
  // The new protocol is the current one, its points listed, the name to be typed next.
  QCOMPARE(w->master().query().value("gep_jegyzokonyv_kod").toInt(), second);
  // The name is built from the machine's name, its serial number 'GY-Híddaru' and its type 'T-1'.
  QCOMPARE(w->PanelTorzsNev->text(), QString("Híddaru - GYsz.: GY-Híddaru - Tip.: T-1"));
  QCOMPARE(w->points().query().recordCount(), 300);
  QCOMPARE(QApplication::focusWidget(), w->fields(TFormGep_Jegyzokonyv::Data)->control("nev"));
  // Every point of a new protocol starts as Megfelelt and printable, with no fault.
  QCOMPARE(pointResults(first), QStringList({"1.:Megfelelt:P:", "1.1.:Megfelelt:P:", "2.:Megfelelt:P:"}));
}

void TestGepJegyzokonyv::noProtocolWithoutAChoice_data() {
  QTest::addColumn<bool>("machine");
  QTest::addColumn<bool>("templateExists");
  QTest::addColumn<bool>("machineChosen");
  QTest::addColumn<bool>("templateChosen");
  QTest::addColumn<QString>("message");
  // An empty message means no message box is expected. With machine false no machine exists; with
  // templateExists false no template exists.
  QTest::newRow("no machine at the site") << false << true << true << true << "Nincsen felvehető gép/eszköz!";
  QTest::newRow("no template at all") << true << false << true << true << "Nincsen felvéve mintajegyzőkönyv!";
  QTest::newRow("machine picker left") << true << true << false << true << "";
  QTest::newRow("template dialog left") << true << true << true << false << "";
}

// Nothing is stored unless a machine and a template were both chosen; the template dialog offers
// the machine's main group.
void TestGepJegyzokonyv::noProtocolWithoutAChoice() {
  QFETCH(bool, machine);
  QFETCH(bool, templateExists);
  QFETCH(bool, machineChosen);
  QFETCH(bool, templateChosen);
  QFETCH(QString, message);
  // Key 0 stands in the pickers' answers when nothing was made.
  const int key = machine ? addMachine("Targonca", "Targoncák") : 0;
  const int templateKey = templateExists ? addTemplate("Targonca minta", {"1"}, "Targoncák") : 0;
  RecordingMessages messages;
  auto w = open();
  QStringList asked;
  ScopedPicker machinePicker(equipment::pickers::Machine, [&](core::TDM&) {
    asked << "gép";
    return machineChosen ? std::optional<QVariant>(key) : std::nullopt;
  });
  ScopedPicker templatePicker(equipment::pickers::ProtocolTemplate, [&](core::TDM&, const QString& group) {
    asked << group;
    return templateChosen ? std::optional<QVariant>(templateKey) : std::nullopt;
  });
  // Insert on the master grid starts a new protocol.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
  QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
  if (message.isEmpty())
    QCOMPARE(asked, machineChosen ? QStringList({"gép", "Targoncák"}) : QStringList({"gép"}));
  QCOMPARE(module_.one("select count(*) from gep_jegyzokonyv"), QString("0"));
  // The master dataset is back in Browse, with no insert left pending.
  QCOMPARE(w->master().query().state(), Dataset::State::Browse);
}

// Enter on an item starts its evaluation at the result; "Nem felelt meg" brings the wording into
// the fault description to be edited, another result takes it away; a heading is not evaluated.
void TestGepJegyzokonyv::evaluatingAPointByKeyboard() {
  auto w = open();
  const int protocol =
      makeProtocol(*w, addMachine("Híddaru"), addTemplate("Minta", {"1", "1.1", "1.2", "2"}));
  QWidget* panel = w->points().PanelAlap;
  auto* result = qobject_cast<QComboBox*>(panel->findChild<QWidget*>("ertekeles"));
  auto* fault = qobject_cast<QPlainTextEdit*>(panel->findChild<QWidget*>("hiba"));
  QVERIFY(result && fault);

  // '1.' has children, so the edit panel stays hidden and Return starts no edit.
  toPoint(*w, "1.");
  QVERIFY(!panel->isVisible());
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QVERIFY(!w->points().query().isEditing());

  // '1.2.' is a leaf: the panel shows, but the fault field stays hidden while the result passes.
  toPoint(*w, "1.2.");
  QVERIFY(panel->isVisible());
  QVERIFY(!fault->isVisible());
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QVERIFY(w->points().query().isEditing());
  QCOMPARE(QApplication::focusWidget(), result);
  QTest::keyClick(result, Qt::Key_Down);  // "Nem felelt meg"
  QCOMPARE(w->points().query().text("hiba"), QString("Pont 1.2"));
  QVERIFY(fault->isVisible());
  fault->setFocus();
  fault->selectAll();
  typeText(fault, "A fékbetét kopott");
  QTest::keyClick(fault, Qt::Key_F2);
  QVERIFY(!w->points().query().isEditing());
  // Element 2 is '1.2.', the third point in key order.
  QCOMPARE(pointResults(protocol).at(2), QString("1.2.:Nem felelt meg:P:A fékbetét kopott"));

  // One more Down moves the result on to Adathiány, which hides the fault field and empties the
  // stored fault.
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QTest::keyClick(result, Qt::Key_Down);  // "Adathiány"
  QVERIFY(!fault->isVisible());
  QTest::keyClick(result, Qt::Key_F2);
  QCOMPARE(pointResults(protocol).at(2), QString("1.2.:Adathiány:P:"));
}

// The bulk buttons write every changed point with one statement; "Inverz kijelölés" prints only
// what did not pass, with the headings above it, and keeps the results.
void TestGepJegyzokonyv::bulkButtons() {
  auto w = open();
  const int protocol =
      makeProtocol(*w, addMachine("Híddaru"), addTemplate("Minta", {"1", "1.1", "1.1.1", "1.2", "2", "3"}));
  w->showPage(1);
  // Six points are changed, and at most five round trips are allowed.
  const qint64 before = dm_->ZConnection.roundTrips();
  w->ButtonNonePassed->click();
  QVERIFY2(dm_->ZConnection.roundTrips() - before <= 5,
           qPrintable(QString::number(dm_->ZConnection.roundTrips() - before)));
  // Headings 1. and 1.1. keep Megfelelt. Only the leaves 1.1.1., 1.2., 2. and 3. turn to Nem
  // felelt meg, each with its own text as the fault.
  QCOMPARE(pointResults(protocol),
           QStringList({"1.:Megfelelt:P:", "1.1.:Megfelelt:P:", "1.1.1.:Nem felelt meg:P:Pont 1.1.1",
                        "1.2.:Nem felelt meg:P:Pont 1.2", "2.:Nem felelt meg:P:Pont 2",
                        "3.:Nem felelt meg:P:Pont 3"}));
  QCOMPARE(w->points().query().currentRow(), 0);

  // All points pass again, then only 1.1.1. is set to Nem felelt meg by keyboard. After Inverse
  // marks, printable stays on 1.1.1. and its headings 1. and 1.1. and is cleared from the rest,
  // which keep Megfelelt.
  w->ButtonAllPassed->click();
  toPoint(*w, "1.1.1.");
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QTest::keyClick(w->points().PanelAlap->findChild<QWidget*>("ertekeles"), Qt::Key_Down);
  QTest::keyClick(w->DBGridPont, Qt::Key_F2);
  w->ButtonInverseMarks->click();
  QCOMPARE(pointResults(protocol),
           QStringList({"1.:Megfelelt:P:", "1.1.:Megfelelt:P:", "1.1.1.:Nem felelt meg:P:Pont 1.1.1",
                        "1.2.:Megfelelt:-:", "2.:Megfelelt:-:", "3.:Megfelelt:-:"}));
  QCOMPARE(w->points().query().text("sorszam"), QString("1.1.1."));  // back where it started

  w->ButtonNoneMarked->click();
  QVERIFY(!pointResults(protocol).join(' ').contains(":P:"));
  w->ButtonAllMarked->click();
  QVERIFY(!pointResults(protocol).join(' ').contains(":-:"));
}

// The signatory comes from the picker, cut to its columns; the remarks from the files of the
// program folder, the checking text by the date of issue.
void TestGepJegyzokonyv::signatoryAndRemarks() {
  RecordingMessages messages;
  auto w = open();
  makeProtocol(*w, addMachine("Híddaru"), addTemplate("Minta", {"1"}));
  Dataset& d = w->master().query();

  {
    // A picker that returns no choice: pickSignatory returns false and leaves the protocol out of
    // edit.
    ScopedPicker left(maintenance::pickers::Signatory,
                      [](core::TDM&) { return std::optional<maintenance::SignatoryChoice>(); });
    QVERIFY(!w->pickSignatory());
    QVERIFY(!d.isEditing());
  }
  const QString longName = QString(60, u'Á');
  // Values longer than the fields: 60 characters come back cut to 50 in vizsgvegezte, and 45 cut
  // to 40 in beosztas.
  ScopedPicker signatory(maintenance::pickers::Signatory, [&](core::TDM&) {
    return std::optional(maintenance::SignatoryChoice{false, longName, QString(45, u'9')});
  });
  QVERIFY(w->pickSignatory());
  QCOMPARE(d.text("vizsgvegezte"), QString(50, u'Á'));
  QCOMPARE(d.text("beosztas"), QString(40, u'9'));
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F2);
  QCOMPARE(module_.one("select vizsgvegezte from gep_jegyzokonyv"), QString(50, u'Á'));

  messages.clear();
  // Without the file, the message names it with a backslash path and nothing is filled.
  QVERIFY(!w->fillRemarks(equipment::RemarkButton::Periodic));
  QCOMPARE(messages.texts(), QStringList{"Hiányzik a ..\\Minta\\idoszakos.txt állomány!"});
  QDir(home_.path()).mkpath("Minta");
  writeFile("Minta/idoszakos.txt", "Időszakos vizsgálat: megfelelő.");
  writeFile("Minta/ellenorzes.txt", "Régi ellenőrzés.");
  writeFile("Minta/ellenorzes2016.txt", "Új ellenőrzés.");
  QVERIFY(w->fillRemarks(equipment::RemarkButton::Periodic));
  QCOMPARE(d.text("megjegyzes"), QString("Időszakos vizsgálat: megfelelő."));
  // Checking uses ellenorzes.txt for an issue date of 2016-04-30 and ellenorzes2016.txt for
  // 2016-05-01.
  d.setValue("datum_keltido", QDate(2016, 4, 30));
  QVERIFY(w->fillRemarks(equipment::RemarkButton::Checking));
  QCOMPARE(d.text("megjegyzes"), QString("Régi ellenőrzés."));
  d.setValue("datum_keltido", QDate(2016, 5, 1));
  QVERIFY(w->fillRemarks(equipment::RemarkButton::Checking));
  QCOMPARE(d.text("megjegyzes"), QString("Új ellenőrzés."));
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F2);
  QCOMPARE(module_.one("select megjegyzes from gep_jegyzokonyv"), QString("Új ellenőrzés."));
}

// The next periodic safety inspection of a hazardous technological machine, a year after the
// protocol; the structural and main inspections stay empty. Saving a new date shows the new one.
void TestGepJegyzokonyv::nextInspectionsOfTheProtocol() {
  // The machine sets idobizt '12' and veszelyesseg 'Veszélyes' and no idoszerk or idofov. The
  // template has no points, and its tipus is the periodic safety inspection.
  const int machine =
      addMachine("Esztergagép", "Technológiai gép", ", idobizt, veszelyesseg", ", '12', 'Veszélyes'");
  const int templateKey = module_
                              .one(
                                  "insert into gep_minta (nev, gepfocsoport, tipus, fajta) values ('Bizt', "
                                  "'Technológiai gép', 'Időszakos biztonságtechnikai felülvizsgálat', "
                                  "'Egyedigép vizsgálat') returning gep_minta_kod")
                              .toInt();
  auto w = open();
  QVERIFY(makeProtocol(*w, machine, templateKey));
  QCOMPARE(w->LabelSafety->text(), QString());  // no date of issue yet
  Dataset& d = w->master().query();
  d.edit();
  d.setValue("datum_keltido", QDate(2014, 3, 10));
  // After saving with 2014-03-10, the safety label reads 2015. 03. 10.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F2);
  QCOMPARE(w->LabelSafety->text(), QString("2015. 03. 10."));
  QCOMPARE(w->LabelStructural->text(), QString());
  QCOMPARE(w->LabelMain->text(), QString());
}

void TestGepJegyzokonyv::filterDuplicateDeleteAndTemplate() {
  RecordingMessages messages;
  const int crane = addMachine("Híddaru");
  const int hoist = addMachine("Emelő");
  const int templateKey = addTemplate("Daru minta", {"1", "1.1", "1.2", "1.10", "2"});
  auto w = open();
  const int first = makeProtocol(*w, crane, templateKey);
  makeProtocol(*w, hoist, templateKey);
  Dataset& d = w->master().query();
  QCOMPARE(d.recordCount(), 2);

  // The filter lists one machine's protocols, then all again.
  w->ButtonFilter->click();
  QVERIFY(w->PanelFilter->isVisible());
  // findData locates the crane's entry in the filter combo; it must lie past index 0.
  const int item = w->ComboFilter->findData(crane);
  QVERIFY(item > 0);
  // filterByMachine with an empty QVariant lists every protocol again.
  w->filterByMachine(crane);
  QCOMPARE(d.recordCount(), 1);
  QCOMPARE(d.value("gep_jegyzokonyv_kod").toInt(), first);
  w->filterByMachine({});
  QCOMPARE(d.recordCount(), 2);
  // Sorting by key makes the first protocol current again, ready to be named and duplicated.
  QVERIFY(w->master().sortBy("gep_jegyzokonyv_kod"));
  QCOMPARE(d.value("gep_jegyzokonyv_kod").toInt(), first);

  // Duplicate: the copy is current, named as such, with the points in their order.
  module_.sql("update gep_jegyzokonyv set nev = 'Daru 2024' where gep_jegyzokonyv_kod = $1", {first});
  d.refresh();
  // The copy becomes current, with ' - Duplikálva' added to its name and point strings equal to
  // the original's, in the same order.
  w->ButtonDuplicateProtocol->click();
  const int copy = d.value("gep_jegyzokonyv_kod").toInt();
  QVERIFY(copy != first);
  QCOMPARE(d.text("nev"), QString("Daru 2024 - Duplikálva"));
  QCOMPARE(pointResults(copy), pointResults(first));

  // A template from the protocol, told to the user.
  messages.clear();
  // The new template takes the protocol's name plus ' (Import)', and exactly one message is shown.
  w->ButtonRecordAsTemplate->click();
  QCOMPARE(module_.one("select count(*) from gep_minta where nev = 'Daru 2024 - Duplikálva (Import)'"),
           QString("1"));
  QCOMPARE(messages.shown().size(), 1);

  // Delete after the question: the protocol with its points.
  messages.answer(true);
  w->DBGridTorzs->setFocus();
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Delete);
  QCOMPARE(
      module_.one("select count(*) from gep_jegyzokonyvpont where gep_jegyzokonyvpont_jkod = $1", {copy}),
      QString("0"));
  QCOMPARE(module_.one("select count(*) from gep_jegyzokonyv"), QString("2"));
  QCOMPARE(d.recordCount(), 2);
}

// F5 prints the protocol as stored: the description merged from the template of the program
// folder, the failed item in the verdict; the pages can be written to PDF.
void TestGepJegyzokonyv::printedFromTheWindow() {
  RecordingMessages messages;
  auto w = open();
  const int protocol = makeProtocol(*w, addMachine("Híddaru"), addTemplate("Minta", {"1", "1.1", "1.2"}));
  module_.sql(
      "update gep_jegyzokonyv set nev = 'Fővizsgálat 2024', datum_keltido = '2024-05-07', kelthely = "
      "'Szeged', "
      "vizsgvegezte = 'Kiss Anna' where gep_jegyzokonyv_kod = $1",
      {protocol});
  module_.sql(
      "update gep_jegyzokonyvpont set ertekeles = 'Nem felelt meg', hiba = 'Kopott kötél' where sorszam = "
      "'1.2.'");
  w->master().query().refresh();
  RecordingPreviews previews;

  // With an edit pending, F5 makes no preview and reports only the message; cancel then ends the
  // edit.
  w->master().query().edit();  // not over a pending edit
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F5);
  QVERIFY(previews.empty());
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
  messages.clear();
  w->master().query().cancel();

  QTest::keyClick(w->DBGridTorzs, Qt::Key_F5);
  QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('\n')));
  QCOMPARE(previews.count(), 1);
  QString all;
  // The texts of all pages are joined into one string for the searches below.
  for (const auto& page : previews.last().pages) all += page.texts().join('\n') + '\n';
  QVERIFY(all.contains("MUNKAVÉDELMI GÉPVIZSGÁLATI"));
  QVERIFY(all.contains("Kopott kötél"));
  QVERIFY(all.contains("NEM FELELT MEG"));
  // No unresolved merge marker remains in the printed text.
  QVERIFY(!all.contains("{HIBÁS MEZŐ}"));
  QVERIFY2(all.contains(QString("Jegyzőkönyv nyilvántartási száma: %1 / 2024. 05. 07.").arg(protocol)),
           qPrintable(all.left(600)));
  // The description is the delivered template with this machine's data in it.
  bool described = false;
  // The description counts as merged when some rich-text item on any page contains the machine's
  // name.
  for (const auto& page : previews.last().pages)
    for (const auto& item : page.items)
      if (item.richText && item.richText->toPlainText().contains("Híddaru")) described = true;
  QVERIFY(described);
  const QString pdf = home_.filePath("jegyzokonyv.pdf");
  QVERIFY(kit::report::writePdf(previews.last(), pdf));
  // A written PDF over 1000 bytes is taken as holding the pages.
  QVERIFY(QFileInfo(pdf).size() > 1000);
}

void TestGepJegyzokonyv::openingCostIsBounded() {
  const int machine = addMachine("Híddaru");
  // Each call opens a window and closes it when the lambda returns, counting only the round trips
  // of the opening.
  const auto roundTripsToOpen = [this] {
    const qint64 before = dm_->ZConnection.roundTrips();
    auto w = open();
    return dm_->ZConnection.roundTrips() - before;
  };
  // Protocols are bulk-inserted for the one machine, named 'Jk ' plus the number padded to five
  // digits, for example 'Jk 00011'.
  const auto addProtocols = [&](int from, int to) {
    module_.sql(
        "insert into gep_jegyzokonyv (gep_jegyzokonyv_pkod, gep_jegyzokonyv_tkod, gep_jegyzokonyv_gkod, "
        "gepnev, "
        "nev) select $1, $2, $3, 'Híddaru', 'Jk ' || lpad(i::text, 5, '0') from generate_series($4::int, "
        "$5::int) i",
        {partner_, site_, machine, from, to});
  };
  addProtocols(1, 10);
  // The first opening is discarded, in the same way as the first protocol in
  // newProtocolCostsTheSameForAnyTemplate. With 10 or 3000 protocols the cost must be the same and
  // at most ten.
  roundTripsToOpen();
  const qint64 small = roundTripsToOpen();
  addProtocols(11, 3000);
  QCOMPARE(roundTripsToOpen(), small);
  QVERIFY2(small <= 10, qPrintable(QString::number(small)));
}

#ifdef VAREKO_PICTURES
// Writes the window's pages (for the documentation).
void TestGepJegyzokonyv::screenshots() {
  const QString folder = screensFolder();
  // mh is turned on for the pictures; init turns it off again before the next test.
  dm_->settings.mh = true;
  auto w = open();
  w->resize(1100, 820);
  const int protocol =
      makeProtocol(*w, addMachine("Híddaru", "Emelőgépek", ", idoszerk, idofov", ", '6', '12'"),
                   addTemplate("Híddaru fővizsgálat", {"1", "1.1", "1.2", "2", "2.1", "2.1.1", "3"}));
  module_.sql(
      "update gep_jegyzokonyv set nev = 'Fővizsgálat 2024', datum_keltido = '2024-05-07', kelthely = "
      "'Szeged', "
      "vizsgvegezte = 'Kiss Anna', beosztas = 'MV-12' where gep_jegyzokonyv_kod = $1",
      {protocol});
  module_.sql(
      "update gep_jegyzokonyvpont set ertekeles = 'Nem felelt meg', hiba = 'Kopott kötél' where sorszam = "
      "'2.1.1.'");
  w->master().query().refresh();
  // File names for field pages 0 to 3, in page order.
  const char* tabs[] = {"TFormGep_Jegyzokonyv", "TFormGep_Jegyzokonyv_vizsgalat",
                        "TFormGep_Jegyzokonyv_dokumentacio", "TFormGep_Jegyzokonyv_honvedseg"};
  for (int tab = 0; tab < 4; ++tab) {
    w->master().FieldPages->setCurrentPage(tab);
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/" + tabs[tab] + ".png"));
  }
  // The last picture shows the points page with 2.1.1., the failed point, opened for evaluation.
  toPoint(*w, "2.1.1.");
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QTest::qWait(50);
  QVERIFY(w->grab().save(folder + "/TFormGep_Jegyzokonyv_pontok.png"));
}
#endif

QTEST_MAIN(TestGepJegyzokonyv)
#include "test_gep_jegyzokonyv.moc"
