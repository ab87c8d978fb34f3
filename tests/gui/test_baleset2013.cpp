/*
 * Exercises the accident register window against a live test database, driving it with keys,
 * clicks and pickers as a user would. initTestCase loads the delivered scripts, one employer with
 * a site, two employees, small code-tree fixtures and one signatory, then signs in at that site
 * and fixes the clock. init empties baleset2013 and restores the employee and partner columns that
 * slots change. ScopedPicker swaps a picker dialog for a lambda for the length of a scope, and
 * RecordingMessages and RecordingPreviews capture message boxes and print previews. The helpers
 * newAccident, pickJob and completeAndSave compose the usual path from Insert to a saved row.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>
#include <optional>

#include "accidents/AccidentRules.h"
#include "accidents/Pickers.h"
#include "accidents/TFormBaleset2013.h"
#include "core/DM.h"
#include "kit/data/RowValues.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PrintChoices.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/DBGrid.h"
#include "maintenance/Pickers.h"
#include "support/PartnerSite.h"
#include "support/PreparedPages.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"

using accidents::TFormBaleset2013;
using kit::data::Dataset;
using kit::ui::ScopedPicker;
using Document = accidents::AccidentDocument;

// Registers AccidentDocument with Qt's metatype system so it can be held in a QVariant.
Q_DECLARE_METATYPE(accidents::AccidentDocument)

// The accident register on a real database, driven as a user would: a new accident with the
// copies of the employer, the site and the injured, the computed columns, the save checks, the
// pickers on code trees of a small fixture, the refresh and copy buttons, the recognition
// buttons, every print item, and the round trips of opening and of a new accident.
class TestBaleset2013 : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_, which owns the data module.
  core::TDM* dm_ = nullptr;
  // Keys returned by addPartnerWithSite; the slots and addAccidents attach accidents to them.
  int partner_ = 0, site_ = 0;
  int employee_ = 0;  // Kiss Anna, with two jobs

  // Results are compared as text: booleans come back as "true"/"false" and dates in ISO form.
  QString one(const QString& sql, const QVariantList& params = {}) { return module_.one(sql, params); }
  std::unique_ptr<TFormBaleset2013> open() { return shown(std::make_unique<TFormBaleset2013>(*dm_)); }

  // Answers the list picker with the row whose column holds the value (the employee by name, the
  // job by FEOR code); nothing when `value` is empty.
  static std::optional<QVariantHash> choose(Dataset& list, const QString& column, const QString& value) {
    // locate moves the list's cursor, and rowValues then reads that row. nullopt stands for a
    // cancelled picker, whether the value is empty or no row matches.
    if (value.isEmpty() || !list.locate(column, value)) return std::nullopt;
    return kit::data::rowValues(list);
  }
  // A new accident through Insert, the employee chosen by name (none when empty).
  static void newAccident(TFormBaleset2013& w, const QString& employee) {
    // The replacement lives only while Insert is handled. A list picker with any other title is
    // answered as cancelled. The grid gets focus so the key reaches it.
    ScopedPicker picker(accidents::pickers::ListRow,
                        [employee](const QString& title, Dataset& list, const QString& column) {
                          if (title != "Dolgozó kiválasztása") return std::optional<QVariantHash>();
                          return choose(list, column, employee);
                        });
    w.DBGrid->setFocus();
    QTest::keyClick(w.DBGrid, Qt::Key_Insert);
  }
  // Answers the job list by FEOR code through the dbeosztas picker button.
  static void pickJob(TFormBaleset2013& w, const QString& feor) {
    ScopedPicker picker(accidents::pickers::ListRow,
                        [feor](const QString& title, Dataset& list, const QString& column) {
                          if (title != "Dolgozó beosztásának kiválasztása")
                            return std::optional<QVariantHash>();
                          return choose(list, column, feor);
                        });
    w.pickerButton("dbeosztas")->click();
  }
  // Fills the remaining required columns and saves with F2.
  static void completeAndSave(TFormBaleset2013& w, const QDate& date) {
    // The date and nature are set on the dataset directly, bypassing their widgets; F2 is then
    // sent to the grid.
    w.query().setValue("datum_baleset", date);
    w.query().setValue("adatszjelleg", "1 - Új");
    QTest::keyClick(w.DBGrid, Qt::Key_F2);
  }
  // concat_ws joins the columns with '|' and skips NULLs, so an empty column disappears from the
  // result instead of leaving an empty field. The column list is spliced in with arg; only the key
  // is bound as a parameter.
  QString stored(const QString& columns, int key) {
    return one(QString("select concat_ws('|', %1) from baleset2013 where baleset2013_kod = $1").arg(columns),
               {key});
  }
  // Used right after a save to find the row just stored.
  int lastKey() { return one("select max(baleset2013_kod) from baleset2013").toInt(); }
  // Inserts count accidents in one statement. Each date is the base date plus n % 300 days, so n =
  // 1 gives the next day and n = 300 the base itself. Every date thus falls in the base year,
  // which summaryByYear relies on.
  void addAccidents(int count) {
    module_.sql(
        "insert into baleset2013 (baleset2013_pkod, baleset2013_tkod, baleset2013_dkod, dnev, dbeosztas, "
        "adatszjelleg, datum_baleset) select $1, $2, $3, 'Dolgozó ' || n, 'Lakatos', '1 - Új', "
        "date '2013-01-01' + n % 300 from generate_series(1, $4) n",
        {partner_, site_, employee_, count});
  }

 private slots:
  // The partner and site receive the columns that the copies and labels are checked against. The
  // first employee has two jobs, one with a title over 40 characters so the cut can be seen. The
  // second employee has only a name, for the missing-field cases.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    for (const char* script :
         {"kaq_user.sql", "tulajdonos.sql", "partner.sql", "telephely.sql", "dolgozo.sql", "dolgozo_feor.sql",
          "fixdata_helyseg.sql", "fixdata_helyisegtorzsszam.sql", "baleset2013.sql",
          "fixdata_baleset2_munkakornyezet.sql", "fixdata_baleset2_munkafolyamat.sql",
          "fixdata_baleset2_fiztevekenyseg.sql", "fixdata_baleset2_anyag.sql", "fixdata_baleset2_esemeny.sql",
          "fixdata_baleset2_serules.sql", "fixdata_serules_tipusa.sql", "fixdata_serult_test.sql",
          "alairas.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    const PartnerSite keys = addPartnerWithSite(dm_->ZConnection, "Alföldi Gépgyártó Kft.",
                                                {{"isz", "6724"},
                                                 {"telepules", "Szeged"},
                                                 {"cim", "Kossuth L. sgt. 12."},
                                                 {"vezeto", "Dr. Vezető Vilmos"},
                                                 {"vezetomegsz", "ügyvezető"},
                                                 {"adoazonjel", "AJ1"},
                                                 {"letszamkategoria", "4"},
                                                 {"teaor", "2822"}},
                                                "Tápéi üzem",
                                                {{"isz", "6753"},
                                                 {"telepules", "Szeged"},
                                                 {"cim", "Gyár u. 3."},
                                                 {"orvos_nev", "Dr. Orvos Olga"},
                                                 {"letszamkategoria", "3"}});
    partner_ = keys.partner;
    site_ = keys.site;
    employee_ = one("insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev, anyjaneve, datum_szuletes, neme, "
                    "foglaljell, fogvisztart, munkaidomert, allampolgar, hsz) values ($1, $2, 'Kiss Anna', "
                    "'Tóth Éva', date '1980-05-10', 'Nő', '3 - Alkalmazott', '1 - Határozatlan idejű', "
                    "'1 - Teljes munkaidő', 'HU - Magyar', '5') returning dolgozo_kod",
                    {partner_, site_})
                    .toInt();
    module_.sql(
        "insert into dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) values ($1, '7322', $2), ($1, "
        "'8211', 'Gépkezelő')",
        {employee_, QString("Esztergályos és marós szakmunkás a forgácsoló műhelyben")});
    module_.sql("insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev) values ($1, $2, 'Nagy Béla')",
                {partner_, site_});
    // The code trees of a small fixture: the delivered lists are empty.
    module_.sql(
        "insert into fixdata_baleset2_munkakornyezet (ommfkod, szoveg, szulo, masol) values "
        "('010', 'Ipari terület', 1, false), ('01200', 'Termelési terület', 2, true), "
        "('01210', 'Műhely', 3, true)");
    module_.sql(
        "insert into fixdata_baleset2_anyag (ommfkod, szoveg, szulo, masol) values "
        "('01', 'Épületek', 1, false), ('0101000', 'Épületrészek', 2, true)");
    module_.sql(
        "insert into fixdata_serules_tipusa (kod, megnevezes, szulo) values ('10', 'Sebek', '1'), "
        "('11', 'Felületi sérülés', '2'), ('00', 'Ismeretlen', '0')");
    module_.sql("insert into alairas (nev, beosztas) values ('Szabó Péter', 'MV-1234')");
    // Signing in at this partner and site is what the new accident copies its employer and site
    // from.
    QVERIFY(module_.signInAt(partner_, site_));
    dm_->settings.limitNum = 50;
    // A fixed clock makes the age and future-date checks deterministic; cleanupTestCase releases
    // it.
    kit::sys::Clock::setFixed(QDateTime(QDate(2013, 6, 1), QTime(9, 0)));
  }
  // refreshAndCopies renames the employee, sets an address and changes the partner's manager;
  // these are restored here so later slots copy the original values.
  void init() {
    module_.sql("delete from baleset2013");
    module_.sql("update dolgozo set nev = 'Kiss Anna', cim = null where dolgozo_kod = $1", {employee_});
    module_.sql("update partner set vezeto = 'Dr. Vezető Vilmos' where partner_kod = $1", {partner_});
  }
  void cleanupTestCase() { kit::sys::Clock::setFixed(std::nullopt); }

  // Slots with a _data partner run once per row that partner adds.
  void newAccidentCopiesAndComputes();
  void saveChecks_data();
  void saveChecks();
  void futureDateAsks();
  void missingNatureOfEmploymentIsTold();
  void codePickers();
  void codePickersRefusedOnEmptyList();
  void refreshAndCopies();
  void recognitionPostsAtOnce();
  void overlongChoicesAreStoredCut();
  void keysAndPages();
  void deleteAsksAndTellsARefusal();
  void printItems_data();
  void printItems();
  void summaryByYear();
  void roundTripsDoNotGrowWithRows();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// A new accident: the employer and site copied, the injured copied with age and employment code,
// the defaults; the job from the jobs picker (title cut to 40); the weekday from the date.
void TestBaleset2013::newAccidentCopiesAndComputes() {
  // Insert with the employee picked copies the employer, site and employee columns and fills the
  // defaults. With no accident date yet, the age is counted against the clock, whose day is past
  // the birthday, giving 33.
  RecordingMessages messages;
  auto w = open();
  newAccident(*w, "Kiss Anna");
  Dataset& d = w->query();
  QCOMPARE(d.state(), Dataset::State::Insert);
  QCOMPARE(d.text("pnev"), QString("Alföldi Gépgyártó Kft."));
  QCOMPARE(d.text("padoazjel"), QString("AJ1"));
  QCOMPARE(d.text("tnev"), QString("Tápéi üzem"));
  QCOMPARE(d.text("porvos_nev"), QString("Dr. Orvos Olga"));
  QCOMPARE(d.text("dnev"), QString("Kiss Anna"));
  QCOMPARE(d.value("baleset2013_dkod").toInt(), employee_);
  QCOMPARE(d.text("danyjaneve"), QString("Tóth Éva"));
  QCOMPARE(d.text("deletkor"), QString("33"));  // today 2013-06-01, no accident date yet
  QCOMPARE(d.text("dalkalmazotti"), QString("311"));
  QCOMPARE(d.text("minositese"), QString("1 - Munkabaleset"));
  QCOMPARE(d.text("mikor"), QString("4 - Munkahelyen, munkával összefüggésben"));
  QCOMPARE(d.text("i_mkkneve"), QString("Dr. Vezető Vilmos"));
  QCOMPARE(d.text("i_mkkbeosztas"), QString("ügyvezető"));
  QVERIFY(d.value("hat_elismeri").toBool());
  QCOMPARE(w->LabelPartnerHeadcount->text(), QString("4"));
  QCOMPARE(w->LabelCitizenship->text(), QString("H"));
  pickJob(*w, "7322");
  QCOMPARE(d.text("dfeor"), QString("7322"));
  // The job title is stored cut to its first 40 characters.
  QCOMPARE(d.text("dbeosztas"), QString("Esztergályos és marós szakmunkás a forgácsoló műhelyben").left(40));
  // The day before the birthday: one year less; a Sunday is "0".
  d.setValue("datum_baleset", QDate(2013, 5, 5));
  QCOMPARE(d.text("idohet"), QString("0"));
  QCOMPARE(d.text("deletkor"), QString("32"));
  d.setValue("datum_baleset", QDate(2013, 5, 11));
  QCOMPARE(d.text("idohet"), QString("6"));
  QCOMPARE(d.text("deletkor"), QString("33"));
  completeAndSave(*w, QDate(2013, 5, 11));
  // On failure, the messages shown are printed to explain why the row stayed in editing.
  QVERIFY2(!d.isEditing(), qPrintable(messages.texts().join('\n')));
  const int key = lastKey();
  QCOMPARE(stored("baleset2013_pkod, baleset2013_tkod, dnev, idohet, deletkor, dalkalmazotti, dfeor", key),
           QString("%1|%2|Kiss Anna|6|33|311|7322").arg(partner_).arg(site_));
  // After the post, the dataset holds the key the server assigned.
  QCOMPARE(d.value("baleset2013_kod").toInt(), key);
  QVERIFY(messages.texts().isEmpty());
}

// The required columns, each named as the save names it; an accident whose employee picker was
// cancelled names baleset2013_dkod first.
void TestBaleset2013::saveChecks_data() {
  // Each row leaves one requirement unmet and names the message the save must show. The messages
  // use a caption for some columns and the raw column name for others. "no employee" also lacks
  // the job, yet the employee key is reported, because it is checked first.
  QTest::addColumn<QString>("employee");
  QTest::addColumn<bool>("job");
  QTest::addColumn<QDate>("date");
  QTest::addColumn<QString>("nature");
  QTest::addColumn<QString>("message");
  QTest::newRow("no employee") << "" << false << QDate(2013, 5, 1) << "1 - Új"
                               << "A(z) baleset2013_dkod nem maradhat üresen!";
  QTest::newRow("no job") << "Kiss Anna" << false << QDate(2013, 5, 1) << "1 - Új"
                          << "A(z) dbeosztas nem maradhat üresen!";
  QTest::newRow("no date") << "Kiss Anna" << true << QDate() << "1 - Új"
                           << "A(z) Baleset dátuma nem maradhat üresen!";
  QTest::newRow("no nature") << "Kiss Anna" << true << QDate(2013, 5, 1) << ""
                             << "A(z) adatszjelleg nem maradhat üresen!";
}
// For each row, the save must be refused with exactly one warning, the row must stay in editing
// and nothing may be stored. A cancelled employee picker leaves dnev and deletkor null.
void TestBaleset2013::saveChecks() {
  QFETCH(QString, employee);
  QFETCH(bool, job);
  QFETCH(QDate, date);
  QFETCH(QString, nature);
  QFETCH(QString, message);
  RecordingMessages messages;
  auto w = open();
  newAccident(*w, employee);
  Dataset& d = w->query();
  if (employee.isEmpty()) {
    QVERIFY(d.isNull("dnev"));
    QVERIFY(d.isNull("deletkor"));
  }
  if (job) pickJob(*w, "8211");
  if (date.isValid()) d.setValue("datum_baleset", date);
  d.setValue("adatszjelleg", nature);
  QTest::keyClick(w->DBGrid, Qt::Key_F2);
  QVERIFY(d.isEditing());
  QCOMPARE(messages.texts(), QStringList{message});
  QCOMPARE(messages.shown().last().title, QString("Figyelmeztetés a felhasználónak"));
  QCOMPARE(one("select count(*) from baleset2013"), QString("0"));
}

// A date after today asks; no keeps the row in editing, yes saves it.
void TestBaleset2013::futureDateAsks() {
  // The accident date is one day after the clock, so the first F2 only asks and the row stays in
  // editing. After answer(true), a second F2 stores the future date.
  RecordingMessages messages;
  auto w = open();
  newAccident(*w, "Kiss Anna");
  pickJob(*w, "8211");
  completeAndSave(*w, QDate(2013, 6, 2));
  QCOMPARE(messages.texts(), QStringList{"A baleset dátuma jövőbe mutató! Maradjon így?"});
  QVERIFY(w->query().isEditing());
  messages.answer(true);
  QTest::keyClick(w->DBGrid, Qt::Key_F2);
  QVERIFY(!w->query().isEditing());
  QCOMPARE(one("select datum_baleset from baleset2013"), QString("2013-06-02"));
}

// An employee without the nature of employment: told, the code left empty, the rest of the new
// accident kept.
void TestBaleset2013::missingNatureOfEmploymentIsTold() {
  // The second employee has no nature of employment and no birth date. The warning is shown but
  // the insert goes on, so the employment code and the age stay empty while the rest is copied.
  RecordingMessages messages;
  auto w = open();
  newAccident(*w, "Nagy Béla");
  Dataset& d = w->query();
  QCOMPARE(messages.texts(), QStringList{"A dolgozó [Foglakoztatás jellege] nincsen kitöltve!"});
  QCOMPARE(d.state(), Dataset::State::Insert);
  QCOMPARE(d.text("dnev"), QString("Nagy Béla"));
  QCOMPARE(d.text("pnev"), QString("Alföldi Gépgyártó Kft."));
  QCOMPARE(d.text("dalkalmazotti"), QString());
  QCOMPARE(d.text("deletkor"), QString());  // no birth date
}

// The [E-1] tree from its fixture (levels, only copyable rows chosen), its cut into code and
// text; the injury-type tree (the group not chosen); the geographic code; the investigator.
void TestBaleset2013::codePickers() {
  // Each brace block installs its own picker replacement and removes it on exit, so replacements
  // never overlap.
  RecordingMessages messages;
  auto w = open();
  newAccident(*w, "Kiss Anna");
  Dataset& d = w->query();
  std::vector<accidents::CodeNode> seen;
  QString title;
  {
    ScopedPicker picker(
        accidents::pickers::CodeTree,
        [&](const QString& t, const std::vector<accidents::CodeNode>& nodes) -> std::optional<QString> {
          title = t;
          seen = nodes;
          return nodes.back().text;
        });
    w->pickerButton("e1_munkakornyezet")->click();
  }
  QCOMPARE(title, QString("Munkahelyi környezet [1]"));
  QCOMPARE(int(seen.size()), 3);
  QCOMPARE(seen[0].text, QString("010 Ipari terület"));
  QVERIFY(!seen[0].selectable);
  // parent holds the index of the parent node in the list: the level-2 node points at 0, the
  // level-3 node at 1.
  QCOMPARE(seen[1].parent, 0);
  QCOMPARE(seen[2].parent, 1);
  QCOMPARE(d.text("e1_munkakornyezet_kod"), QString("01210"));
  QCOMPARE(d.text("e1_munkakornyezet"), QString("Műhely"));
  {
    ScopedPicker picker(
        accidents::pickers::CodeTree,
        [&](const QString&, const std::vector<accidents::CodeNode>& nodes) -> std::optional<QString> {
          seen = nodes;
          // Picks the second node in every picker opened in this block. In the injury-type tree
          // that is the "11" node, which is stored whole, code included.
          return nodes[1].text;
        });
    w->pickerButton("e1_erintanyag")->click();
    QCOMPARE(d.text("e1_erintanyag_kod"), QString("0101000"));
    QCOMPARE(d.text("e1_erintanyag"), QString("Épületrészek"));
    w->pickerButton("serulestipus")->click();
    QCOMPARE(int(seen.size()), 3);
    QVERIFY(!seen[0].selectable);
    QCOMPARE(d.text("serulestipus"), QString("11 Felületi sérülés"));
    w->pickerButton("kistersegikod")->click();
    // The settlement code is the first five characters of the picked text.
    QCOMPARE(d.text("kistersegikod"), seen[1].text.left(5));
    QVERIFY(seen.size() > 3000);  // the delivered settlement register
    QVERIFY(seen[1].text.contains(' '));
    // A cancelled picker keeps the value.
  }
  {
    // A cancelled picker keeps the stored value. A code list with no rows must open with no nodes
    // and leave the column empty, without raising a message.
    ScopedPicker picker(
        accidents::pickers::CodeTree,
        [&](const QString&, const std::vector<accidents::CodeNode>&) { return std::optional<QString>(); });
    w->pickerButton("serulestipus")->click();
    QCOMPARE(d.text("serulestipus"), QString("11 Felületi sérülés"));
    // An empty code list: an empty tree, no fault.
    w->pickerButton("e1_munkafolyamat")->click();
    QCOMPARE(d.text("e1_munkafolyamat"), QString());
  }
  {
    // The signatory picker is answered directly; its name and position fill the investigator's
    // name and diploma columns.
    ScopedPicker picker(maintenance::pickers::Signatory, [](core::TDM&) {
      return std::optional<maintenance::SignatoryChoice>(
          maintenance::SignatoryChoice{false, "Szabó Péter", "MV-1234"});
    });
    w->pickerButton("i_vvneve")->click();
  }
  QCOMPARE(d.text("i_vvneve"), QString("Szabó Péter"));
  QCOMPARE(d.text("i_vvoklevel"), QString("MV-1234"));
  QVERIFY(messages.texts().isEmpty());
}

// With an empty list every code picker and the copy buttons answer the same box instead of
// opening.
void TestBaleset2013::codePickersRefusedOnEmptyList() {
  // The picker is replaced before the window opens so any call would be seen. With no accident
  // rows, the two code pickers and the job copy each show the same warning, the picker is never
  // reached, and the main page cannot be changed.
  RecordingMessages messages;
  bool asked = false;
  ScopedPicker picker(accidents::pickers::CodeTree,
                      [&](const QString&, const std::vector<accidents::CodeNode>&) {
                        asked = true;
                        return std::optional<QString>();
                      });
  auto w = open();
  w->pickerButton("serulttest")->click();
  w->pickerButton("e1_esemeny")->click();
  w->ButtonCopyJob->click();
  QVERIFY(!asked);
  QCOMPARE(messages.texts(),
           QStringList(3, "Amíg nincs felvéve a Baleset, addig nem lehet a kódokat felvenni!"));
  // Changing the main page on an empty list stays on the first.
  QVERIFY(!w->PageControl->requestPage(TFormBaleset2013::Notification));
  QCOMPARE(w->PageControl->currentPage(), int(TFormBaleset2013::AccidentData));
}

// The employee refresh copies the name again but not the job, and the age stays that of the
// accident date a year later; the representative refresh; the copies of the notice page.
void TestBaleset2013::refreshAndCopies() {
  // After the save, the employee, job title and partner manager are changed in the database, and
  // the clock is moved a year forward for the employee refresh only.
  RecordingMessages messages;
  auto w = open();
  newAccident(*w, "Kiss Anna");
  pickJob(*w, "7322");
  completeAndSave(*w, QDate(2013, 5, 9));
  const int key = lastKey();
  module_.sql("update dolgozo set nev = 'Kiss-Nagy Anna', cim = 'Fő u. 2.' where dolgozo_kod = $1",
              {employee_});
  module_.sql("update dolgozo_feor set beosztas = 'Más' where dolgozo_feor_dkod = $1", {employee_});
  module_.sql("update partner set vezeto = 'Új Vezető' where partner_kod = $1", {partner_});
  kit::sys::Clock::setFixed(QDateTime(QDate(2014, 6, 1), QTime(9, 0)));
  w->ButtonRefreshEmployee->click();
  kit::sys::Clock::setFixed(QDateTime(QDate(2013, 6, 1), QTime(9, 0)));
  // The refresh posts at once. The name and address are copied again, but the FEOR code and job
  // title are not. The age stays 32, counted against the accident date, which falls the day before
  // the birthday; the moved clock would give a larger age.
  QVERIFY(!w->query().isEditing());
  QCOMPARE(stored("dnev, dcim, deletkor, dfeor, dbeosztas", key),
           "Kiss-Nagy Anna|Fő u. 2.|32|7322|" +
               QString("Esztergályos és marós szakmunkás a forgácsoló műhelyben").left(40));
  // These refresh buttons post at once, like the employee refresh.
  w->ButtonRefreshRepresentative->click();
  QCOMPARE(stored("i_mkkneve", key), QString("Új Vezető"));
  w->ButtonRefreshEmployer->click();
  QCOMPARE(stored("pvezeto", key), QString("Új Vezető"));
  // The copy buttons only set columns, so an edit is opened first and saved with F2. The postal
  // address is built from the employee's address parts with empty labelled parts; the site address
  // and job come from the row's own columns.
  w->query().edit();
  w->query().setValue("isz", "6753");
  w->query().setValue("telepules", "Szeged");
  w->query().setValue("cim", "Gyár u. 3.");
  w->ButtonCopyAddress->click();
  w->ButtonCopyPlace->click();
  w->ButtonCopyJob->click();
  QTest::keyClick(w->DBGrid, Qt::Key_F2);
  QCOMPARE(stored("dlevelcim, bfogisz, bfogtelepules, bfogcim, bfog_munkakor", key),
           "Fő u. 2.hsz.:5ép.:lh.:em.:aj.:|6753|Szeged|Gyár u. 3.|" +
               QString("Esztergályos és marós szakmunkás a forgácsoló műhelyben").left(40));
  QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('\n')));
}

// "Nem ismeri el" and "Elismeri" are stored at once.
void TestBaleset2013::recognitionPostsAtOnce() {
  // Clicking either recognition radio posts immediately, without F2.
  addAccidents(1);
  auto w = open();
  w->PageControl->setCurrentPage(TFormBaleset2013::Notification);
  w->RadioNotRecognised->click();
  QVERIFY(!w->query().isEditing());
  QCOMPARE(one("select hat_elismeri from baleset2013"), QString("false"));
  w->RadioRecognised->click();
  QCOMPARE(one("select hat_elismeri from baleset2013"), QString("true"));
  QVERIFY(w->RadioRecognised->isChecked());
}

// The choices longer than their columns are stored cut and shown as their item.
void TestBaleset2013::overlongChoicesAreStoredCut() {
  // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user choice
  // would. The stored place text is cut to 30 characters and the road type to 60.
  RecordingMessages messages;
  addAccidents(1);
  auto w = open();
  auto* place = qobject_cast<QComboBox*>(w->control("munkvhelye"));
  auto* road = qobject_cast<QComboBox*>(w->control("utimbtip"));
  QVERIFY(place && road);
  w->query().edit();
  place->setCurrentIndex(1);
  emit place->activated(1);
  const int longest =
      road->findText("Munkavállaló saját gépjárművével hivatalos út során bekövetkezett baleset");
  road->setCurrentIndex(longest);
  emit road->activated(longest);
  QTest::keyClick(w->DBGrid, Qt::Key_F2);
  QVERIFY2(!w->query().isEditing(), qPrintable(messages.texts().join('\n')));
  QCOMPARE(one("select munkvhelye from baleset2013"), QString("1 - Állandó (szokásos) munkahe"));
  QCOMPARE(one("select length(utimbtip) from baleset2013"), QString("60"));
  // After a refresh, the combos show the full item that matches the cut stored text.
  w->query().refresh();
  QCOMPARE(place->currentText(), QString("1 - Állandó (szokásos) munkahely"));
  QCOMPARE(road->currentIndex(), longest);
}

// F9 the main pages, F8 the inner tabs, F7 the guiding questions.
void TestBaleset2013::keysAndPages() {
  // F8 steps the inner tabs of the current main page, F9 the main pages, F7 the question tabs.
  // There are six main pages, so the six F9 presses in all wrap back to the first page.
  addAccidents(1);
  auto w = open();
  w->DBGrid->setFocus();
  QTest::keyClick(w->DBGrid, Qt::Key_F8);
  QCOMPARE(w->TabsAccident->currentIndex(), 1);
  QTest::keyClick(w->DBGrid, Qt::Key_F9);
  QCOMPARE(w->PageControl->currentPage(), int(TFormBaleset2013::Statements));
  QTest::keyClick(w->DBGrid, Qt::Key_F8);
  QCOMPARE(w->TabsStatements->currentIndex(), 1);
  QTest::keyClick(w->DBGrid, Qt::Key_F9);
  QTest::keyClick(w->DBGrid, Qt::Key_F7);
  QCOMPARE(w->TabsQuestions->currentIndex(), 1);
  for (int i = 0; i < 4; ++i) QTest::keyClick(w->DBGrid, Qt::Key_F9);
  QCOMPARE(w->PageControl->currentPage(), int(TFormBaleset2013::AccidentData));
}

// Delete asks first; a delete the server refuses is told and keeps the row.
void TestBaleset2013::deleteAsksAndTellsARefusal() {
  // The first Delete is declined and keeps both rows; the second deletes one.
  RecordingMessages messages;
  addAccidents(2);
  auto w = open();
  w->DBGrid->setFocus();
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(messages.texts(), QStringList{"Végrehajtható a törlés?"});
  QCOMPARE(one("select count(*) from baleset2013"), QString("2"));
  messages.answer(true);
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  QCOMPARE(one("select count(*) from baleset2013"), QString("1"));
  QCOMPARE(w->query().recordCount(), 1);
  // A trigger makes the server refuse every delete. The confirmation and then the error must be
  // shown, and the row must stay in the database and in the dataset. The trigger is dropped right
  // after the key so later slots can delete.
  dm_->ZConnection.execScript(
      "create function baleset2013_vedett() returns trigger language plpgsql as $$ begin raise exception "
      "'a baleset lezárt'; end $$; create trigger baleset2013_vedett before delete on baleset2013 for each "
      "row "
      "execute function baleset2013_vedett()");
  messages.clear();
  messages.answer(true);
  QTest::keyClick(w->DBGrid, Qt::Key_Delete);
  dm_->ZConnection.execScript(
      "drop trigger baleset2013_vedett on baleset2013; drop function baleset2013_vedett()");
  QCOMPARE(messages.texts(), (QStringList{"Végrehajtható a törlés?", "Hiba az adatok törlése során!"}));
  QCOMPARE(one("select count(*) from baleset2013"), QString("1"));
  QCOMPARE(w->query().recordCount(), 1);
}

// One row per print choice, identified by its index from 0 to 16, with a text its preview must
// contain.
void TestBaleset2013::printItems_data() {
  QTest::addColumn<int>("choice");
  QTest::addColumn<QString>("text");
  const QStringList texts{"Helyszíni baleset vizsgálati jegyzőkönyv",
                          "Jelen vannak:",
                          "A tárgyal kapcsolatban meghallgatva: Kiss Anna sérült",
                          "A tárgyal kapcsolatban meghallgatva: (1. tanú)",
                          "A tárgyal kapcsolatban meghallgatva: (2. tanú)",
                          "A tárgyal kapcsolatban meghallgatva: (3. tanú)",
                          "AZONNALI BEJELENTÉSRE KÖTELEZETT BALESETEK BEJELENTŐLAPJA",
                          "MUNKABALESETI JEGYZŐKÖNYV",
                          "Nyilatkozat",
                          "Kárigény bejelentése",
                          "Munkáltatói határozat munkabaleset ügyében",
                          "Értesítés az egészségbiztosítási pénztár részére",
                          "Foglalkozás-egészségügyi orvosi nyilatkozat",
                          "Bejelentőlap",
                          "munkabaleseti bejelentőlap",
                          "ÜZEMI BALESETI JEGYZŐKÖNYV",
                          "Munkabaleseti jegyzőkönyvek összesítője"};
  for (int i = 0; i < texts.size(); ++i) QTest::addRow("%d", i) << i << texts[i];
}
// Every item of the print panel prints its document from a saved accident; none while editing.
void TestBaleset2013::printItems() {
  // The saved accident is put back into editing first. Start must then refuse with the pending
  // warning and no preview. After cancel, exactly one preview is made, and its pages are searched
  // for the expected text.
  QFETCH(int, choice);
  QFETCH(QString, text);
  RecordingMessages messages;
  RecordingPreviews previews;
  auto w = open();
  newAccident(*w, "Kiss Anna");
  pickJob(*w, "7322");
  completeAndSave(*w, QDate(2013, 5, 9));
  w->PanelPrint->open();
  w->PanelPrint->choiceButton(size_t(choice))->setChecked(true);
  w->query().edit();
  w->PanelPrint->startButton()->click();
  QVERIFY(previews.empty());
  QCOMPARE(messages.texts().join('\n'),
           QString("Az adatok még szerkesztés alatt vannak. Először rögzítsük!"));
  w->query().cancel();
  w->PanelPrint->startButton()->click();
  QCOMPARE(previews.count(), 1);
  bool found = false;
  for (const auto& page : previews.last().pages)
    for (const QString& t : page.texts()) found = found || t.contains(text);
  QVERIFY2(found, qPrintable(text));
}

// The summary of the year typed; an empty year prints nothing; F6 prints the official report.
void TestBaleset2013::summaryByYear() {
  // Choice 16 is the yearly summary. The year of the generated accidents lists them on page 2, and
  // an empty year makes no preview. A year without accidents still makes a two-page preview. F6
  // adds a third preview, the official report.
  RecordingPreviews previews;
  addAccidents(3);
  auto w = open();
  w->PanelPrint->open();
  w->PanelPrint->choiceButton(16)->setChecked(true);
  w->EditYear->setText("2013");
  w->PanelPrint->startButton()->click();
  QCOMPARE(previews.count(), 1);
  QVERIFY(exactText(previews.last().pages[1], "Dolgozó 1"));
  w->EditYear->setText("");
  w->PanelPrint->startButton()->click();
  QCOMPARE(previews.count(), 1);
  w->EditYear->setText("2012");
  w->PanelPrint->startButton()->click();
  QCOMPARE(previews.last().pageCount(), 2);
  QTest::keyClick(w->DBGrid, Qt::Key_F6);
  QCOMPARE(previews.count(), 3);
  QVERIFY(exactText(previews.last().pages[0], "MUNKABALESETI JEGYZŐKÖNYV"));
}

// Opening the window and starting a new accident take the same round trips with 2 accidents as
// with 300.
void TestBaleset2013::roundTripsDoNotGrowWithRows() {
  // The same steps run with 2 and with 300 accidents. The counter is reset before opening and
  // again before Insert. Cancelling the insert leaves the dataset in Browse before the window is
  // destroyed at the end of the iteration.
  RecordingMessages messages;
  QList<qint64> opening, starting;
  for (int count : {2, 300}) {
    module_.sql("delete from baleset2013");
    addAccidents(count);
    dm_->ZConnection.resetRoundTrips();
    auto w = open();
    opening << dm_->ZConnection.roundTrips();
    dm_->ZConnection.resetRoundTrips();
    newAccident(*w, "Kiss Anna");
    starting << dm_->ZConnection.roundTrips();
    w->query().cancel();
  }
  QCOMPARE(opening[0], opening[1]);
  QCOMPARE(starting[0], starting[1]);
  QVERIFY(starting[0] <= 3);
}

#ifdef VAREKO_PICTURES
// The window on each of its main pages and on the inner tabs of the first, with a new accident of
// the injured chosen (for the documentation).
void TestBaleset2013::screenshots() {
  // Built only with VAREKO_PICTURES. The accident tabs are grabbed first; tabs.value gives an
  // empty name for any tab beyond the list. Pages start at 1 because page 0 is covered by the
  // tabs, and the empty first entry keeps the indices aligned. The print panel is grabbed last.
  const QString folder = screensFolder();
  RecordingMessages messages;
  module_.useDefaultColors();
  addAccidents(3);
  auto w = open();
  w->resize(1100, 820);
  newAccident(*w, "Kiss Anna");
  pickJob(*w, "7322");
  completeAndSave(*w, QDate(2013, 5, 9));
  const auto grab = [&](const QString& name) {
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/" + name + ".png"));
  };
  const QStringList tabs{"munkaltato", "serult", "munkabaleset", "tovabbi",
                         "tovabbi2",   "orvos",  "bejelentolap", "uti"};
  for (int i = 0; i < w->TabsAccident->count(); ++i) {
    w->TabsAccident->setCurrentIndex(i);
    grab("TFormBaleset2013-" + tabs.value(i));
  }
  const QStringList pages{"", "vallomasok", "leiras", "egyeb", "ertesites", "azonnali"};
  for (int page = 1; page < pages.size(); ++page) {
    w->PageControl->setCurrentPage(page);
    grab("TFormBaleset2013-" + pages[page]);
  }
  w->PageControl->setCurrentPage(0);
  w->PanelPrint->open();
  grab("TFormBaleset2013-nyomtatas");
}
#endif

// Builds the application object and runs the slots. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestBaleset2013)
#include "test_baleset2013.moc"
