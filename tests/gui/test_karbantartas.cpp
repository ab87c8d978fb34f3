/*
 * Drives the three maintenance windows against a test database server with key presses, button
 * clicks and stubbed pickers, then checks what was stored with direct SQL. initTestCase runs once:
 * it starts the module, runs the delivered schema scripts, and adds a partner with a site and a
 * superuser tied to them, so every test shares that working context. It also fixes the clock, so
 * every date the windows stamp is known in advance. init runs before each test and empties the
 * machine and maintenance tables, so counts and unfiltered selects see only that test's rows.
 * Messages and print previews are captured by recording objects, so tests can answer and inspect
 * them.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "core/DM.h"
#include "kit/data/DbError.h"
#include "kit/forms/PageSwitcher.h"
#include "kit/forms/PagingBar.h"
#include "kit/report/PreparedDocument.h"
#include "kit/sys/Clock.h"
#include "kit/widgets/DBGrid.h"
#include "kit/widgets/ValueLabel.h"
#include "maintenance/MaintenanceDocuments.h"
#include "maintenance/MaintenanceRules.h"
#include "maintenance/Pickers.h"
#include "maintenance/TFormKarbantartas_JK.h"
#include "maintenance/TFormKarbantartas_KNaplo.h"
#include "maintenance/TFormKarbantartas_Minta.h"
#include "support/PartnerSite.h"
#include "support/PreparedPages.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"
#include "support/ScreensFolder.h"
#include "support/ShownWindow.h"
#include "support/TestDataModule.h"
#include "support/Typing.h"
#include "support/WindowOfAction.h"

using kit::data::Dataset;
using kit::ui::ScopedPicker;
using maintenance::TFormKarbantartas_JK;
using maintenance::TFormKarbantartas_KNaplo;
using maintenance::TFormKarbantartas_Minta;

// The maintenance windows on a real database: a template made by keyboard with its tasks numbered
// as they are inserted and deleted, duplicated and deleted; a plan made from a machine and a
// template (and every way of not making one; its cost whatever the template's size), its tasks
// edited, duplicated, filtered and printed; the log of the site's machines with its fault fields,
// printed; and the three windows opened from the main window's actions.
class TestKarbantartas : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Borrowed from module_ in initTestCase and null before it; the windows, the connection and the
  // settings all go through it.
  core::TDM* dm_ = nullptr;
  // Keys of the partner and site made in initTestCase; every machine, plan and log entry inserted
  // directly by SQL is filed under them.
  int partner_ = 0, site_ = 0;

  // Single-value query used for keys and counts; counts come back as text, hence comparisons with
  // QString("0").
  QString one(const QString& sql, const QVariantList& params = {}) { return module_.one(sql, params); }
  // The machine gets a fixed load capacity and installation place; logEntryPrinted reads those two
  // values back from the printed page. Returns the key from the returning clause.
  int addMachine(const QString& name, const QString& serial, const QString& type = "HD-5") {
    return module_
        .one(
            "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, gyartasiszam, "
            "tipus, "
            "teherbiras, telepiteshelye) values ($1, $2, $3, $4, $5, '5 t', 'Csarnok') returning "
            "gep_munkaeszkoz_kod",
            {partner_, site_, name, serial, type})
        .toInt();
  }
  // A template with tasks 1 … n ("Feladat <n>"), task n ticked daily when odd, monthly when even.
  int addTemplate(const QString& name, int tasks) {
    // The template row comes first, because its key is the owner of every task inserted below.
    const int key =
        one("insert into karbantartas_minta (nev) values ($1) returning karbantartas_minta_kod", {name})
            .toInt();
    // One set-based insert from generate_series, so 300 tasks cost one statement. The sort key
    // pads numbers below 10 with a zero: n = 3 gives "03.", n = 12 gives "12.". With tasks = 0 the
    // series is empty and the template has no tasks.
    module_.sql(
        "insert into karbantartas_mintapont (karbantartas_mintapont_tkod, sorszam, sorszamszov, szoveg, "
        "naponta, hetente, havonta, felevente, evente, szuksegszerint) select $1, n, "
        "case when n < 10 then '0' else '' end || n || '.', 'Feladat ' || n, n % 2 = 1, false, n % 2 = 0, "
        "false, false, false from generate_series(1, $2::int) n",
        {key, tasks});
    // Key of the template; its tasks are already stored.
    return key;
  }
  // The tasks of a template as "number|sort key|text|flags".
  QStringList templateTasks(int owner) {
    // The six flags come out as 0/1 digits in column order, so a task with only havonta set reads
    // "001000". Ordering by key after sorszam keeps the list stable even if two tasks share a
    // number.
    return rows(
        "select concat_ws('|', sorszam, sorszamszov, szoveg, concat(naponta::int, hetente::int, "
        "havonta::int, felevente::int, evente::int, szuksegszerint::int)) from karbantartas_mintapont "
        "where karbantartas_mintapont_tkod = $1 order by sorszam, karbantartas_mintapont_kod",
        {owner});
  }
  // Plan tasks in the same form, without the sort key but with vegezte and uzemora. concat_ws
  // skips nulls, so an unfilled task ends at its flags, e.g. "1|Feladat 1|100000".
  QStringList planTasks(int plan) {
    // Ordered by number, then key, like templateTasks, so two lists compare element by element.
    return rows(
        "select concat_ws('|', sorszam, szoveg, concat(naponta::int, hetente::int, havonta::int, "
        "felevente::int, evente::int, szuksegszerint::int), vegezte, uzemora) from karbantartas_jkpont "
        "where karbantartas_jkpont_jkod = $1 order by sorszam, karbantartas_jkpont_kod",
        {plan});
  }
  // Collects the first column of every row as text; a query with no rows gives an empty list.
  QStringList rows(const QString& sql, const QVariantList& params = {}) {
    const auto r = module_.sql(sql, params);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
    return out;
  }
  // Each test owns its window through the returned pointer, so the window is destroyed when that
  // test's scope ends.
  template <class Window>
  std::unique_ptr<Window> open() {
    // Every window is built on the shared data module, so it sees the catalogue, the user and the
    // settings set up in initTestCase.
    return shown(std::make_unique<Window>(*dm_));
  }
  // A plan made through the window from the machine and the template.
  int makePlan(TFormKarbantartas_JK& w, int machine, int templateKey) {
    // Both pickers are stubbed before newPlan runs, and the stubs answer without any dialog. They
    // are held by ScopedPicker objects local to this function.
    ScopedPicker machinePicker(maintenance::pickers::Machine,
                               [machine](core::TDM&) { return std::optional<QVariant>(machine); });
    ScopedPicker templatePicker(maintenance::pickers::PlanTemplate,
                                [templateKey](core::TDM&) { return std::optional<QVariant>(templateKey); });
    // A refused or abandoned command gives 0, which is why callers check plan > 0.
    if (!w.newPlan()) return 0;
    // After a successful newPlan the new plan is the master's current record, so its key is read
    // from there.
    return w.master().query().value("karbantartas_jk_kod").toInt();
  }
  // qobject_cast gives null when the column's control is not a checkbox;
  // planTasksEditedAndPlanDuplicated checks for that before it clicks.
  static QCheckBox* check(kit::forms::ListPanel& list, const QString& column) {
    return qobject_cast<QCheckBox*>(list.PanelAlap->control(column));
  }

 private slots:
  // Runs once before all tests; everything it creates survives init, which deletes only the
  // maintenance and machine tables.
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    dm_ = module_.dm.get();
    // The scripts run in the listed order. readCatalogue comes after them, so the data module sees
    // the tables they create.
    for (const char* script :
         {"kaq_user.sql", "tulajdonos.sql", "partner.sql", "telephely.sql", "gep_munkaeszkoz.sql",
          "karbantartas_minta.sql", "karbantartas_mintapont.sql", "karbantartas_jk.sql",
          "karbantartas_jkpont.sql", "karbantartas_knaplo.sql", "fixdata_helyseg.sql"})
      module_.runDeliveredScript(script);
    dm_->readCatalogue();
    // The address fields given here are the ones plansPrinted expects in the page's address line.
    const PartnerSite keys = addPartnerWithSite(
        dm_->ZConnection, "Gépész Kft.", {}, "Központi üzem",
        {{"isz", "6720"}, {"telepules", "Szeged"}, {"cim", "Fő u. 1."}, {"telefon", "(62)123-456"}});
    partner_ = keys.partner;
    site_ = keys.site;
    // A superuser tied to the partner and site. Once positioned, these become the context that new
    // plans and log entries take.
    module_.sql(
        "insert into kaq_user (felhasznalo, jelszo, nev, superuser, partner_kod, telephely_kod) "
        "values ('Teszt', 'x', 'Teszt Elek', true, $1, $2)",
        {partner_, site_});
    module_.sql("insert into tulajdonos (nev, adoszam) values ('Biztonság Kft.', '12345678-2-13')");
    // Inserted only when no row for the town exists yet, so a delivered script that already added
    // it causes no duplicate.
    module_.sql(
        "insert into fixdata_helyseg (telepules, isz) select 'Szeged', '6720' where not exists "
        "(select 1 from fixdata_helyseg where telepules = 'Szeged')");
    // Stored lowercase; the template stamp in templateTasksByKeyboard expects exactly this string
    // as m_userid.
    dm_->currentUser = "teszt";
    QVERIFY(dm_->positionCurrentUser());
    // Default page size; filterBar lowers it, and init sets it back.
    dm_->settings.limitNum = 50;
    module_.useDefaultColors();
    // Fixed before any window opens, so "today" in stamps, new entries and printed dates is this
    // fixed date; cleanupTestCase clears it.
    kit::sys::Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
  }
  void cleanupTestCase() { kit::sys::Clock::setFixed(std::nullopt); }
  // Runs before each test. Rows are deleted children first (log, plan tasks, plans, template
  // tasks, templates, machines), so no parent is removed while rows still refer to it.
  void init() {
    dm_->ZConnection.execScript(
        "delete from karbantartas_knaplo; delete from karbantartas_jkpont; delete from karbantartas_jk; "
        "delete from karbantartas_mintapont; delete from karbantartas_minta; delete from gep_munkaeszkoz");
    // The paging limit is switched off and the size reset, undoing anything filterBar changed.
    dm_->settings.limit = false;
    dm_->settings.limitNum = 50;
  }

  void templateTasksByKeyboard();
  void duplicateAndDeleteTemplate();
  void templateDeleteShowsItsError();
  void noPlanWithoutAChoice_data();
  void noPlanWithoutAChoice();
  void newPlanCostsTheSameForAnyTemplate();
  void planTasksEditedAndPlanDuplicated();
  void filterBar();
  void plansPrinted();
  void logEntriesOfTheSelectedMachine();
  void faultFieldsFollowTheKind_data();
  void faultFieldsFollowTheKind();
  void logEntryPrinted();
  void openedFromTheMainWindow();
#ifdef VAREKO_PICTURES
  void screenshots();
#endif
};

// A template and its tasks typed in: the first task is 1, a task inserted after task 3 of 5 is 4
// and the rest move on; a deleted task leaves no gap; saving a task stamps its template.
void TestKarbantartas::templateTasksByKeyboard() {
  RecordingMessages messages;
  auto w = open<TFormKarbantartas_Minta>();
  QCOMPARE(w->windowTitle(), QString("Karbantartási terv minta készítése"));
  // Insert opens a new template. F2 then tries to save it with no name, which is refused with the
  // required-field message.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F2);
  QCOMPARE(messages.texts(), QStringList{"A(z) A jegyzőkönyv megnevezése nem maradhat üresen!"});
  typeText(w->master().PanelAlap->control("nev"), "Híddaru karbantartása");
  // With the name typed, F2 stores the template. The select below needs no where clause, because
  // init emptied the table.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F2);
  const int owner = one("select karbantartas_minta_kod from karbantartas_minta").toInt();
  QVERIFY(owner > 0);

  // F9 switches to the tasks page, index 1.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F9);
  QCOMPARE(w->PageControl->currentPage(), 1);
  Dataset& p = w->points().query();
  // Each Insert numbers the task one past the last and takes its sort key from taskSortKey. A new
  // task starts with every box unticked.
  for (int n = 1; n <= 5; ++n) {
    QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
    QCOMPARE(p.value("sorszam").toInt(), n);
    QCOMPARE(p.text("sorszamszov"), maintenance::taskSortKey(n));
    QCOMPARE(check(w->points(), "naponta")->isChecked(), false);
    QWidget* text = w->points().PanelAlap->control("szoveg");
    typeText(text, QString("Feladat %1").arg(n));
    // The counter shows the characters still free out of 150: "Feladat 1" has 9 characters, so it
    // reads 141.
    QCOMPARE(w->LabelRemaining->text(), QString::number(150 - QString("Feladat %1").arg(n).size()));
    QTest::keyClick(text, Qt::Key_F2);
    QVERIFY(!p.isEditing());
  }
  QCOMPARE(templateTasks(owner).size(), 5);
  QCOMPARE(templateTasks(owner).first(), QString("1|01.|Feladat 1|000000"));

  // After task 3: number 4, saved between 3 and the old 4, which move on.
  QVERIFY(p.locate("sorszam", 3));
  // Inserting while task 3 is current numbers the new task 4. On saving, the old 4 and 5 become 5
  // and 6.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  QCOMPARE(p.value("sorszam").toInt(), 4);
  typeText(w->points().PanelAlap->control("szoveg"), "Közbeszúrt");
  // Space toggles the havonta box, the third flag digit, so the stored flags read "001000".
  QTest::keyClick(check(w->points(), "havonta"), Qt::Key_Space);
  QTest::keyClick(w->DBGridPont, Qt::Key_F2);
  QCOMPARE(templateTasks(owner),
           (QStringList{"1|01.|Feladat 1|000000", "2|02.|Feladat 2|000000", "3|03.|Feladat 3|000000",
                        "4|04.|Közbeszúrt|001000", "5|05.|Feladat 4|000000", "6|06.|Feladat 5|000000"}));
  QCOMPARE(p.text("szoveg"), QString("Közbeszúrt"));  // the list is on the saved task
  QCOMPARE(p.value("sorszam").toInt(), 4);
  // Saving a task stamps its template with the current user and the fixed date, both in the
  // database and in the window's master record.
  QCOMPARE(one("select m_userid || ' ' || m_date from karbantartas_minta"), QString("teszt 2026-12-14"));
  QCOMPARE(w->master().query().value("m_date").toDate(), QDate(2026, 12, 14));

  // Task 2 deleted: 1 to 5 without a gap.
  QVERIFY(p.locate("sorszam", 2));
  messages.clear();
  // The confirmation is answered before the key press, because the question is asked during it.
  messages.answer(true);
  QTest::keyClick(w->DBGridPont, Qt::Key_Delete);
  QCOMPARE(messages.texts(), QStringList{"Végrehajtható a törlés?"});
  QCOMPARE(templateTasks(owner),
           (QStringList{"1|01.|Feladat 1|000000", "2|02.|Feladat 3|000000", "3|03.|Közbeszúrt|001000",
                        "4|04.|Feladat 4|000000", "5|05.|Feladat 5|000000"}));
  QCOMPARE(p.recordCount(), 5);

  // A new task is refused while a task is being edited, and F2 saves the tab in view.
  QTest::keyClick(w->DBGridPont, Qt::Key_Insert);
  messages.clear();
  w->points().commandNew();
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
  w->points().commandCancel();
  QCOMPARE(templateTasks(owner).size(), 5);
}

// "Duplikálás <F4>": the name with " - Duplikálva", the tasks with their numbers and flags; the
// list stays on the source. Deleting a template takes its tasks, the others keep theirs.
void TestKarbantartas::duplicateAndDeleteTemplate() {
  RecordingMessages messages;
  const int source = addTemplate("Targonca", 7);
  const int other = addTemplate("Kompresszor", 2);
  auto w = open<TFormKarbantartas_Minta>();
  QVERIFY(w->master().query().locate("karbantartas_minta_kod", source));
  // F4 shows the duplicate panel; its start button runs the copy and hides the panel again.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_F4);
  QVERIFY(w->PanelDuplicate->isVisible());
  w->ButtonDuplicateStart->click();
  QVERIFY(!w->PanelDuplicate->isVisible());
  QCOMPARE(w->master().query().value("karbantartas_minta_kod").toInt(), source);
  const int copy =
      one("select karbantartas_minta_kod from karbantartas_minta where nev = 'Targonca - Duplikálva'")
          .toInt();
  QVERIFY(copy > 0);
  // The copy's tasks equal the source's in number, sort key, text and flags.
  QCOMPARE(templateTasks(copy), templateTasks(source));
  // The list now holds three templates: source, other and copy.
  QCOMPARE(w->master().query().recordCount(), 3);

  QVERIFY(w->master().query().locate("karbantartas_minta_kod", source));
  messages.answer(true);
  // Deleting the source removes its tasks; the copy's 7 and the other template's 2 are checked
  // below to be untouched.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Delete);
  QCOMPARE(one("select count(*) from karbantartas_minta where karbantartas_minta_kod = $1", {source}),
           QString("0"));
  QVERIFY(templateTasks(source).isEmpty());
  QCOMPARE(templateTasks(copy).size(), 7);
  QCOMPARE(templateTasks(other).size(), 2);
  QCOMPARE(w->master().query().recordCount(), 2);
}

// A template the server refuses to delete keeps its tasks, and the user reads why.
void TestKarbantartas::templateDeleteShowsItsError() {
  RecordingMessages messages;
  const int owner = addTemplate("Védett", 3);
  // A row-level trigger raises an exception before every delete on the template table, so the
  // server refuses the delete.
  dm_->ZConnection.execScript(
      "create function refuse_template_delete() returns trigger language plpgsql as $$ begin "
      "raise exception 'A minta nem törölhető'; end $$; "
      "create trigger refuse_template_delete before delete on karbantartas_minta for each row "
      "execute function refuse_template_delete()");
  {
    // The window lives only inside these braces, so it is closed before the trigger is dropped.
    auto w = open<TFormKarbantartas_Minta>();
    messages.answer(true);
    QTest::keyClick(w->DBGridTorzs, Qt::Key_Delete);
  }
  dm_->ZConnection.execScript(
      "drop trigger refuse_template_delete on karbantartas_minta; "
      "drop function refuse_template_delete()");
  // Two messages are expected, and the last one carries the exception text raised by the trigger.
  QCOMPARE(messages.texts().size(), 2);
  QVERIFY2(messages.texts().last().contains("A minta nem törölhető"), qPrintable(messages.texts().join('|')));
  // The refused delete removed none of the template's tasks.
  QCOMPARE(templateTasks(owner).size(), 3);
}

// Three ways of not making a plan. With no template at all, only the message is shown and no
// picker is asked. If the machine picker is left, only it is asked. If the template picker is
// left, both are asked, machine first.
void TestKarbantartas::noPlanWithoutAChoice_data() {
  QTest::addColumn<bool>("templateExists");
  QTest::addColumn<bool>("machineChosen");
  QTest::addColumn<bool>("templateChosen");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QStringList>("asked");
  QTest::newRow("no template at all")
      << false << true << true << maintenance::noTemplateMessage() << QStringList{};
  QTest::newRow("machine picker left") << true << false << true << "" << QStringList{"gép"};
  QTest::newRow("template picker left") << true << true << false << "" << QStringList{"gép", "minta"};
}

// Nothing is stored unless a machine and a template were both chosen.
void TestKarbantartas::noPlanWithoutAChoice() {
  QFETCH(bool, templateExists);
  QFETCH(bool, machineChosen);
  QFETCH(bool, templateChosen);
  QFETCH(QString, message);
  QFETCH(QStringList, asked);
  const int machine = addMachine("Híddaru", "GY-1");
  const int templateKey = templateExists ? addTemplate("Daru", 3) : 0;
  RecordingMessages messages;
  auto w = open<TFormKarbantartas_JK>();
  QStringList picked;
  // Each stub records that it was called, so the test can check which pickers were asked and in
  // what order; returning nullopt stands for a picker that was left.
  ScopedPicker machinePicker(maintenance::pickers::Machine, [&](core::TDM&) {
    picked << "gép";
    return machineChosen ? std::optional<QVariant>(machine) : std::nullopt;
  });
  ScopedPicker templatePicker(maintenance::pickers::PlanTemplate, [&](core::TDM&) {
    picked << "minta";
    return templateChosen ? std::optional<QVariant>(templateKey) : std::nullopt;
  });
  // Insert on the plan list starts the new-plan command.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Insert);
  QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
  QCOMPARE(picked, asked);
  QCOMPARE(one("select count(*) from karbantartas_jk"), QString("0"));
  QCOMPARE(one("select count(*) from karbantartas_jkpont"), QString("0"));
  // After any of the three ways out, the list is still browsing on the first page, with neither a
  // plan nor a task stored.
  QCOMPARE(w->master().query().state(), Dataset::State::Browse);
  QCOMPARE(w->PageControl->currentPage(), 0);
}

// The whole command, from the pickers to the task page, costs the same for 3 tasks as for 300;
// a template without tasks gives a plan without tasks.
void TestKarbantartas::newPlanCostsTheSameForAnyTemplate() {
  const int machine = addMachine("Híddaru", "GY-1", "HD-5");
  const int small = addTemplate("Kicsi", 3), large = addTemplate("Nagy", 300), empty = addTemplate("Üres", 0);
  auto w = open<TFormKarbantartas_JK>();
  // Counts the connection's round trips for one whole command, starting from the list page.
  // Returns the plan's key and the count.
  const auto cost = [&](int templateKey) {
    w->showPage(0);
    const qint64 before = dm_->ZConnection.roundTrips();
    const int plan = makePlan(*w, machine, templateKey);
    return std::pair(plan, dm_->ZConnection.roundTrips() - before);
  };
  // Its result is thrown away.
  cost(small);  // the first plan of the list reads what a list with rows keeps
  const auto [first, smallCost] = cost(small);
  const auto [second, largeCost] = cost(large);
  QVERIFY(first > 0 && second > 0);
  // Equal counts for 3 and 300 tasks mean the tasks are not copied one statement each. The bound
  // of 12 caps the command as a whole.
  QCOMPARE(largeCost, smallCost);
  QVERIFY2(largeCost <= 12, qPrintable(QString::number(largeCost)));
  QCOMPARE(planTasks(second).size(), 300);
  // Copied flags follow the template: odd tasks "100000", even tasks "001000".
  QCOMPARE(planTasks(first), (QStringList{"1|Feladat 1|100000", "2|Feladat 2|001000", "3|Feladat 3|100000"}));
  // The new plan is the current one, its tasks in front.
  QCOMPARE(w->master().query().value("karbantartas_jk_kod").toInt(), second);
  QCOMPARE(w->PageControl->currentPage(), 1);
  QCOMPARE(w->points().query().recordCount(), 300);
  // The plan's title joins the machine name, its serial and its type.
  QCOMPARE(w->PanelTorzsNev->text(), QString("Híddaru - GYsz.: GY-1 - Tip.: HD-5"));
  // The stored header copies the template and machine names and the serial, is dated by the fixed
  // clock, and takes the partner and site of the working context.
  const auto plan = module_.sql(
      "select minta_nev, gep_nev, gep_gyartasiszam, datum_keltido, karbantartas_jk_pkod, "
      "karbantartas_jk_tkod from karbantartas_jk where karbantartas_jk_kod = $1",
      {second});
  QCOMPARE(plan.value(0, 0).toString(), QString("Nagy"));
  QCOMPARE(plan.value(0, 1).toString(), QString("Híddaru"));
  QCOMPARE(plan.value(0, 2).toString(), QString("GY-1"));
  QCOMPARE(plan.value(0, 3).toDate(), QDate(2026, 12, 14));
  QCOMPARE(plan.value(0, 4).toInt(), partner_);
  QCOMPARE(plan.value(0, 5).toInt(), site_);

  // A template with no tasks still gives a plan, and its task page is empty.
  const auto [bare, bareCost] = cost(empty);
  QVERIFY(bare > 0);
  QVERIFY(planTasks(bare).isEmpty());
  QCOMPARE(w->points().query().recordCount(), 0);
}

// A task's six frequencies, who performs it and its hours, edited by keyboard and saved; the plan
// duplicated with them, dated today, the list on the source; deleted with its tasks.
void TestKarbantartas::planTasksEditedAndPlanDuplicated() {
  RecordingMessages messages;
  auto w = open<TFormKarbantartas_JK>();
  const int plan = makePlan(*w, addMachine("Híddaru", "GY-1"), addTemplate("Daru", 3));
  QVERIFY(plan > 0);
  Dataset& p = w->points().query();
  QVERIFY(p.locate("sorszam", 2));
  // Return starts editing the current task.
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  QVERIFY(p.isEditing());
  // Each frequency box is toggled once. Task 2 was "001000", so after toggling all six it reads
  // "110111".
  for (const maintenance::Frequency& f : maintenance::frequencies()) {
    QCheckBox* box = check(w->points(), f.column);
    QVERIFY2(box, qPrintable(f.column));
    QTest::keyClick(box, Qt::Key_Space);
  }
  QWidget* worker = w->points().PanelAlap->control("vegezte");
  worker->setFocus();
  // Typed with spaces around it and in lower case; the stored value is trimmed and capitalised.
  typeText(worker, "  kiss anna ");
  QWidget* hours = w->points().PanelAlap->control("uzemora");
  hours->setFocus();  // leaving the name trims and capitalises it
  typeText(hours, "250");
  QTest::keyClick(hours, Qt::Key_F2);
  QVERIFY(!p.isEditing());
  QCOMPARE(planTasks(plan),
           (QStringList{"1|Feladat 1|100000", "2|Feladat 2|110111|Kiss Anna|250", "3|Feladat 3|100000"}));
  // The task's text is the template's: it is shown, not edited.
  QVERIFY(qobject_cast<QPlainTextEdit*>(w->points().PanelAlap->control("szoveg"))->isReadOnly());

  // Date and place are set back directly, so the copy below shows that it takes today's date but
  // keeps the place.
  w->showPage(0);
  module_.sql(
      "update karbantartas_jk set datum_keltido = '2025-01-01', kelthely = 'Szeged' where "
      "karbantartas_jk_kod = $1",
      {plan});
  // Refreshed so the window reads the changed date and place before duplicating.
  w->master().query().refresh();
  w->ButtonDuplicatePlan->click();
  QCOMPARE(w->master().query().value("karbantartas_jk_kod").toInt(), plan);
  // The copy is taken as the highest key, which assumes that new keys are larger.
  const int copy = one("select max(karbantartas_jk_kod) from karbantartas_jk").toInt();
  QVERIFY(copy != plan);
  QCOMPARE(planTasks(copy), planTasks(plan));
  QCOMPARE(one("select datum_keltido || ' ' || kelthely from karbantartas_jk where karbantartas_jk_kod = $1",
               {copy}),
           QString("2026-12-14 Szeged"));
  QCOMPARE(w->master().query().recordCount(), 2);

  messages.answer(true);
  // Delete removes the current plan, the source, with its tasks. One plan and the copy's three
  // tasks remain.
  QTest::keyClick(w->DBGridTorzs, Qt::Key_Delete);
  QCOMPARE(one("select count(*) from karbantartas_jk"), QString("1"));
  QCOMPARE(one("select count(*) from karbantartas_jkpont"), QString("3"));
  QVERIFY(messages.texts().contains("Végrehajtható a törlés?"));
}

// The filter bar lists one machine's plans in the order of the bold title, from the first page;
// closing it lists them all again.
void TestKarbantartas::filterBar() {
  const int daru = addMachine("Daru", "GY-2"), kosar = addMachine("Kosár", "GY-1");
  // Two plans for Daru, with dates in reverse of insert order, and one for Kosár.
  module_.sql(
      "insert into karbantartas_jk (karbantartas_jk_pkod, karbantartas_jk_tkod, karbantartas_jk_gkod, "
      "gep_nev, gep_gyartasiszam, minta_nev, datum_keltido) values "
      "($1, $2, $3, 'Daru', 'GY-2', 'A', '2024-03-01'), ($1, $2, $3, 'Daru', 'GY-2', 'B', '2024-01-10'), "
      "($1, $2, $4, 'Kosár', 'GY-1', 'C', '2024-02-01')",
      {partner_, site_, daru, kosar});
  dm_->settings.limitNum = 1;  // a page per plan: the filter starts from the first
  auto w = open<TFormKarbantartas_JK>();
  // Moves to the second page before the filter is opened, so the filter must be the one that
  // returns to the first.
  w->master().Panel_SzuresSav->SpeedButton_Of_Next->click();
  QVERIFY(!w->PanelFilter->isVisible());
  w->ButtonFilter->click();
  QVERIFY(w->PanelFilter->isVisible());
  // Three entries; the machine labels are serial then type, with GY-1 at index 1 and GY-2 at index
  // 2.
  QCOMPARE(w->ComboFilter->count(), 3);
  QCOMPARE(w->ComboFilter->itemText(1), QString("GY-1 - HD-5"));
  // The list is sorted by date before filtering, so the filtered list keeps that order.
  QVERIFY(w->master().sortBy("datum_keltido"));
  w->ComboFilter->setCurrentIndex(2);  // GY-2, the crane
  w->ButtonFilterApply->click();
  Dataset& d = w->master().query();
  // With one plan per page, the paging bar shows record 1 of the crane's 2 plans.
  QCOMPARE(w->master().Panel_SzuresSav->Label_Of_No->text(), QString("1"));
  QCOMPARE(w->master().Panel_SzuresSav->Label_maxlines->text(), QString("2"));
  QCOMPARE(d.text("minta_nev"), QString("B"));  // the earlier date first
  w->ButtonFilterClose->click();
  QVERIFY(!w->PanelFilter->isVisible());
  // Closing the filter lists all three plans again.
  QCOMPARE(w->master().Panel_SzuresSav->Label_maxlines->text(), QString("3"));
  dm_->settings.limitNum = 50;
}

// The plan printed: its machine, its tasks with their ticks, the place and date, the signatures.
void TestKarbantartas::plansPrinted() {
  RecordingPreviews previews;
  auto w = open<TFormKarbantartas_JK>();
  const int plan = makePlan(*w, addMachine("Híddaru", "GY-1"), addTemplate("Daru", 3));
  // The place and signature fields are set directly; the print takes them from the stored plan.
  module_.sql(
      "update karbantartas_jk set kelthely = 'Szeged', vegezte = 'Kiss Anna', vbeosztas = 'mérnök', "
      "jovahagyta = 'Nagy Béla', jbeosztas = 'vezető' where karbantartas_jk_kod = $1",
      {plan});
  // No plan filter is needed, because only one plan exists after init.
  module_.sql("update karbantartas_jkpont set vegezte = 'Gépész Géza', uzemora = '250' where sorszam = 2");
  // F5 prints into a recorded preview instead of showing a dialog.
  QTest::keyClick(w->DBGridPont, Qt::Key_F5);
  QCOMPARE(previews.count(), 1);
  const kit::report::PreparedPage& page = previews.last().pages.at(0);
  QCOMPARE(previews.last().title, QString("Gépkarbantartási terv"));
  QVERIFY(exactText(page, "Központi üzem"));
  // The address line is built from the site's postcode, town, address and phone, with two spaces
  // before "Tel.".
  QVERIFY(exactText(page, "Cím: 6720, Szeged, Fő u. 1.,  Tel.: (62)123-456"));
  QCOMPARE(valueBeside(page, "Munkagép megnevezése:"), QString("Híddaru"));
  QCOMPARE(valueBeside(page, "2."), QString("Feladat 2"));
  QVERIFY(exactText(page, "Gépész Géza"));
  QVERIFY(exactText(page, "250"));
  // The place, a comma, then the fixed date written with dots and spaces.
  QCOMPARE(valueBeside(page, "Kelt:"), QString("Szeged, 2026. 12. 14."));
  for (const char* text : {"Kiss Anna", "mérnök", "Nagy Béla", "vezető", "készítette", "jóváhagyta"})
    QVERIFY2(exactText(page, text), text);
  int ticks = 0;
  // Each of the three tasks has exactly one flag set (1 daily, 2 monthly, 3 daily), so exactly
  // three ticks appear.
  for (const kit::report::PreparedItem& item : page.items) ticks += item.text == maintenance::tickOf(true);
  QCOMPARE(ticks, 3);
  // Not while a task is being edited.
  QTest::keyClick(w->DBGridPont, Qt::Key_Return);
  RecordingMessages messages;
  w->print();
  QCOMPARE(previews.count(), 1);
  QCOMPARE(messages.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
  w->points().commandCancel();
}

// The machines of the site above, the entries of the one selected below; a new entry belongs to
// it, is dated today and has the partner and site of the working context.
void TestKarbantartas::logEntriesOfTheSelectedMachine() {
  RecordingMessages messages;
  const int daru = addMachine("Daru", "GY-2");
  const int kosar = addMachine("Kosár", "GY-1");
  // Two entries for Daru and one for Kosár. The later start date is listed first below.
  module_.sql(
      "insert into karbantartas_knaplo (karbantartas_knaplo_pkod, karbantartas_knaplo_tkod, "
      "karbantartas_knaplo_gkod, fajtaja, datum_kezd) values ($1, $2, $3, 'tervszerű', '2026-01-05'), "
      "($1, $2, $3, 'egyéb', '2026-03-01'), ($1, $2, $4, 'időszakos', '2026-02-01')",
      {partner_, site_, daru, kosar});
  auto w = open<TFormKarbantartas_KNaplo>();
  QCOMPARE(w->windowTitle(), QString("Karbantartási napló"));
  QCOMPARE(w->machines().recordCount(), 2);
  // Daru is current when the window opens, and only its two entries are shown.
  QCOMPARE(w->machines().text("nev"), QString("Daru"));
  QCOMPARE(w->query().recordCount(), 2);
  QCOMPARE(w->query().text("fajtaja"), QString("egyéb"));  // the newest first
  // Moving down the machine grid moves the entries to Kosár's single entry.
  QTest::keyClick(w->DBGridGep, Qt::Key_Down);
  QCOMPARE(w->machines().text("nev"), QString("Kosár"));
  QCOMPARE(w->query().recordCount(), 1);

  // A new entry starts and ends today, and the machine grid is disabled until it is saved or
  // cancelled.
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  QCOMPARE(w->query().value("datum_kezd").toDate(), QDate(2026, 12, 14));
  QCOMPARE(w->query().value("datum_vege").toDate(), QDate(2026, 12, 14));
  QVERIFY(!w->DBGridGep->isEnabled());  // the machine stays while its entry is edited
  QTest::keyClick(w->DBGrid, Qt::Key_F2);
  // Saving without a kind is refused, because fajtaja is required.
  QCOMPARE(messages.texts(), QStringList{"A(z) Fajtája nem maradhat üresen!"});
  auto* kind = qobject_cast<QComboBox*>(w->PanelAlap->control("fajtaja"));
  kind->setCurrentIndex(kind->findText("tervszerű"));
  // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the test
  // emits it to make the window take the choice.
  emit kind->activated(kind->currentIndex());
  QTest::keyClick(w->DBGrid, Qt::Key_F2);
  QVERIFY(!w->query().isEditing());
  QVERIFY(w->DBGridGep->isEnabled());
  // The saved entry belongs to Kosár and carries the partner and site of the working context.
  QCOMPARE(
      one("select concat_ws('|', karbantartas_knaplo_pkod, karbantartas_knaplo_tkod, fajtaja, datum_kezd, "
          "datum_vege) from karbantartas_knaplo where karbantartas_knaplo_gkod = $1 order by "
          "karbantartas_knaplo_kod desc limit 1",
          {kosar}),
      QString("%1|%2|tervszerű|2026-12-14|2026-12-14").arg(partner_).arg(site_));
  QCOMPARE(w->query().recordCount(), 2);
}

void TestKarbantartas::faultFieldsFollowTheKind_data() {
  // One row per kind that logKinds gives, with the expected visibility taken from showsFaultFields
  // for that kind.
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("shown");
  for (const QString& kind : maintenance::logKinds())
    QTest::newRow(qPrintable(kind)) << kind << maintenance::showsFaultFields(kind);
}

// "Gépkezelő:" and "Észlelt hiba:" are shown for an entry "meghibásodás utáni" only, as the kind is
// chosen and as the entries are passed.
void TestKarbantartas::faultFieldsFollowTheKind() {
  QFETCH(QString, kind);
  QFETCH(bool, shown);
  const int machine = addMachine("Daru", "GY-2");
  // The tested kind is dated later than an 'egyéb' entry. It is therefore current on opening, and
  // moving down reaches 'egyéb', where both fields are hidden.
  module_.sql(
      "insert into karbantartas_knaplo (karbantartas_knaplo_pkod, karbantartas_knaplo_tkod, "
      "karbantartas_knaplo_gkod, fajtaja, datum_kezd) values ($1, $2, $3, $4, '2026-02-01'), "
      "($1, $2, $3, 'egyéb', '2026-01-01')",
      {partner_, site_, machine, kind});
  auto w = open<TFormKarbantartas_KNaplo>();
  QWidget* operatorField = w->PanelAlap->control("gepkezelo");
  QWidget* fault = w->PanelAlap->control("eszlelthiba");
  QCOMPARE(w->query().text("fajtaja"), kind);
  QCOMPARE(operatorField->isVisible(), shown);
  QCOMPARE(fault->isVisible(), shown);
  QTest::keyClick(w->DBGrid, Qt::Key_Down);
  QVERIFY(!operatorField->isVisible() && !fault->isVisible());
  // Chosen in a new entry.
  QTest::keyClick(w->DBGrid, Qt::Key_Insert);
  auto* combo = qobject_cast<QComboBox*>(w->PanelAlap->control("fajtaja"));
  // Chosen, then activated emitted by hand, as in logEntriesOfTheSelectedMachine.
  combo->setCurrentIndex(combo->findText(kind));
  emit combo->activated(combo->currentIndex());
  QCOMPARE(operatorField->isVisible(), shown);
  QCOMPARE(fault->isVisible(), shown);
  // Cancelled so that nothing of the new entry is stored.
  w->commandCancel();
}

// The entry printed with the machine's data from the register.
void TestKarbantartas::logEntryPrinted() {
  RecordingPreviews previews;
  const int machine = addMachine("Daru", "GY-2");
  // One entry of the fault kind with every printed field filled, including both fault fields.
  module_.sql(
      "insert into karbantartas_knaplo (karbantartas_knaplo_pkod, karbantartas_knaplo_tkod, "
      "karbantartas_knaplo_gkod, fajtaja, tipus, kelthely, datum_kezd, datum_vege, vegezte, vbeosztas, "
      "megjegyzes, gepkezelo, eszlelthiba) values ($1, $2, $3, 'meghibásodás utáni', 'Kisjavítás', "
      "'Szeged', '2026-12-01', '2026-12-02', 'Kiss Anna', 'karbantartó', 'Fékbetét csere', "
      "'Daru Dániel', 'Csúszik a fék')",
      {partner_, site_, machine});
  auto w = open<TFormKarbantartas_KNaplo>();
  QTest::keyClick(w->DBGrid, Qt::Key_F5);
  QCOMPARE(previews.count(), 1);
  const kit::report::PreparedPage& page = previews.last().pages.at(0);
  QCOMPARE(previews.last().title, QString("Gép / munkaeszköz karbantartási jegyzőkönyv"));
  // The name shown is the site's name.
  QCOMPARE(valueBeside(page, "Neve:"), QString("Központi üzem"));
  QCOMPARE(valueBeside(page, "Telepítés fizikai helye:"), QString("Csarnok"));
  QCOMPARE(valueBeside(page, "Megnevezése:"), QString("Daru"));
  QCOMPARE(valueBeside(page, "Gyáriszáma:"), QString("GY-2"));
  QCOMPARE(valueBeside(page, "Névleges teherbírása:"), QString("5 t"));
  // Kind and type are joined with a comma.
  QCOMPARE(valueBeside(page, "Fajtája:"), QString("meghibásodás utáni, Kisjavítás"));
  QCOMPARE(valueBeside(page, "Gépkezelő:"), QString("Daru Dániel"));
  QCOMPARE(valueBeside(page, "Észlelt hiba:"), QString("Csúszik a fék"));
  // Kelt takes the place and the entry's end date, not its start date.
  QCOMPARE(valueBeside(page, "Kelt:"), QString("Szeged, 2026. 12. 02."));
  QVERIFY(exactText(page, "Fékbetét csere"));
}

// The main window's three maintenance actions open their windows.
void TestKarbantartas::openedFromTheMainWindow() {
  // Object names of the main window's actions, each paired with the title its window must have.
  const std::pair<const char*, const char*> actions[] = {
      {"ActionKarbantartas_Minta", "Karbantartási terv minta készítése"},
      {"ActionKarbantartas", "Karbantartási terv készítése"},
      {"ActionKarbantartas_Knaplo", "Karbantartási napló"}};
  for (const auto& [action, title] : actions) {
    QString opened;
    // inspectWindowOf runs the action and hands the opened dialog to the callback. A failure names
    // the action.
    QVERIFY2(inspectWindowOf(*dm_, action, [&](QDialog* window) { opened = window->windowTitle(); }), action);
    QCOMPARE(opened, QString(title));
  }
}

#ifdef VAREKO_PICTURES
// Writes the windows' pictures (for the documentation).
void TestKarbantartas::screenshots() {
  // Target folder of the pictures.
  const QString folder = screensFolder();
  const int daru = addMachine("Híddaru 5 t", "HD-2019-044", "HD-5");
  const int kosar = addMachine("Emelőkosár", "EK-77", "EK-12");
  const int source = addTemplate("Emelőgépek karbantartása", 8);
  addTemplate("Kompresszor karbantartása", 5);
  {
    auto w = open<TFormKarbantartas_Minta>();
    w->resize(1100, 760);
    QVERIFY(w->master().query().locate("karbantartas_minta_kod", source));
    // A short wait lets the window paint before it is grabbed.
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormKarbantartas_Minta.png"));
    w->showPage(1);
    QVERIFY(w->points().query().locate("sorszam", 3));
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormKarbantartas_Minta_pontok.png"));
  }
  {
    auto w = open<TFormKarbantartas_JK>();
    w->resize(1100, 800);
    const int plan = makePlan(*w, daru, source);
    // A second plan, for the other machine, so the list holds two rows.
    makePlan(*w, kosar, source);
    // No where clause: both plans get the same place and signatures.
    module_.sql(
        "update karbantartas_jk set kelthely = 'Szeged', vegezte = 'Kiss Anna', vbeosztas = 'mérnök', "
        "jovahagyta = 'Nagy Béla', jbeosztas = 'üzemvezető'");
    w->showPage(0);
    // Refreshed so the list shows the values written by SQL.
    w->master().query().refresh();
    QVERIFY(w->master().query().locate("karbantartas_jk_kod", plan));
    w->ButtonFilter->click();
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormKarbantartas_JK.png"));
    w->ButtonFilterClose->click();
    w->showPage(1);
    QVERIFY(w->points().query().locate("sorszam", 2));
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormKarbantartas_JK_pontok.png"));
  }
  {
    module_.sql(
        "insert into karbantartas_knaplo (karbantartas_knaplo_pkod, karbantartas_knaplo_tkod, "
        "karbantartas_knaplo_gkod, fajtaja, tipus, kelthely, datum_kezd, datum_vege, vegezte, vbeosztas, "
        "megjegyzes, gepkezelo, eszlelthiba) values "
        "($1, $2, $3, 'tervszerű', 'Ellenőrzés', 'Szeged', '2026-10-01', '2026-10-01', 'Kiss Anna', "
        "'karbantartó', 'Havi ellenőrzés', null, null), "
        "($1, $2, $3, 'meghibásodás utáni', 'Kisjavítás', 'Szeged', '2026-12-01', '2026-12-02', 'Kiss Anna', "
        "'karbantartó', 'Fékbetétek cseréje, a fék beállítása', 'Daru Dániel', 'Csúszik a fék')",
        {partner_, site_, daru});
    auto w = open<TFormKarbantartas_KNaplo>();
    w->resize(1100, 800);
    // Daru is made current, so its two entries are in view.
    QVERIFY(w->machines().locate("gep_munkaeszkoz_kod", daru));  // its repair after a failure in front
    QTest::qWait(50);
    QVERIFY(w->grab().save(folder + "/TFormKarbantartas_KNaplo.png"));
  }
}
#endif

// Creates the application object and runs every private slot of the test class.
QTEST_MAIN(TestKarbantartas)
#include "test_karbantartas.moc"
