/*
 * Each test drives the maintenance store functions over the one connection the data module opens,
 * then reads the tables back with plain SQL. Tasks are compared as "number|sort key|text|flags"
 * strings, so number, sort key, text and the six flags are checked in one comparison. Costs are
 * measured by resetting the connection's round-trip counter before a call and reading it after.
 * The tables come from the delivered scripts in initTestCase; before every test, init empties the
 * four maintenance tables, while the two machines stay for the whole run.
 */
#include <QtTest>

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "maintenance/MaintenanceRules.h"
#include "maintenance/MaintenanceStore.h"
#include "support/TestDataModule.h"

using namespace maintenance;

// The stored steps of the maintenance templates and plans: the renumbering of a template's tasks,
// a template and a plan duplicated, a plan made from a machine and a template, each in a fixed
// number of round trips whatever the number of tasks and all or nothing; the deletes; the plan
// list narrowed to one machine in each of its orders.
class TestMaintenanceStore : public QObject {
  Q_OBJECT

  TestDataModule module_;
  // Set in initTestCase to the data module's connection; every helper and test uses it.
  kit::data::Connection* c_ = nullptr;
  // Partner 1 with site 1 and site 2, the same pairs the two machines are inserted with (pkod,
  // tkod) in initTestCase.
  const SiteContext site_{1, 1};
  const SiteContext otherSite_{1, 2};
  // The tests read this stamp back as c_userid "kovacs", the date 2026-12-14 and the time
  // "9:05:01".
  const core::AuditStamp stamp_{QStringLiteral("kovacs"), QDateTime(QDate(2026, 12, 14), QTime(9, 5, 1))};
  // Keys returned by the inserts in initTestCase: machine_ is on site_, otherMachine_ on
  // otherSite_.
  QVariant machine_, otherMachine_;

  // The first column of the first row of the result.
  QVariant scalar(const QString& sql, const QVariantList& params = {}) {
    return c_->exec(sql, params).value(0, 0);
  }

  // A template with tasks 1 … n ("Feladat <n>"), every n-th flag true by the task's number: task 1
  // daily, 2 weekly, … 6 as needed, 7 daily again.
  QVariant newTemplate(const QString& name, int tasks) {
    const QVariant key =
        scalar("insert into karbantartas_minta (nev) values ($1) returning karbantartas_minta_kod", {name});
    // The sort key is zero-padded below 10: task 7 gets "07.", task 12 gets "12.", and 7 % 6 = 1
    // sets the daily flag. The rows go in from the highest number down. With 0 tasks the series is
    // empty and the template has none.
    c_->exec(
        "insert into karbantartas_mintapont (karbantartas_mintapont_tkod, sorszam, sorszamszov, szoveg, "
        "naponta, hetente, havonta, felevente, evente, szuksegszerint) "
        "select $1, n, case when n < 10 then '0' else '' end || n || '.', 'Feladat ' || n, "
        "n % 6 = 1, n % 6 = 2, n % 6 = 3, n % 6 = 4, n % 6 = 5, n % 6 = 0 "
        "from generate_series(1, $2::int) n order by n desc",
        {key, tasks});
    return key;
  }
  // Only number, sort key and text are written; the flags stay null, which templateTasks shows as
  // an empty last field.
  QVariant addTask(const QVariant& owner, int number, const QString& text) {
    return scalar(
        "insert into karbantartas_mintapont (karbantartas_mintapont_tkod, sorszam, sorszamszov, szoveg) "
        "values ($1, $2, $3, $4) returning karbantartas_mintapont_kod",
        {owner, number, taskSortKey(number), text});
  }
  // The tasks of a template by number as "number|sort key|text|flags" (flags as six 0/1).
  QStringList templateTasks(const QVariant& owner) {
    // The key breaks ties, so two tasks with the same number still come out in a fixed order.
    return rows(
        "select concat_ws('|', sorszam, sorszamszov, szoveg, "
        "concat(naponta::int, hetente::int, havonta::int, felevente::int, evente::int, "
        "szuksegszerint::int)) from karbantartas_mintapont where karbantartas_mintapont_tkod = $1 "
        "order by sorszam, karbantartas_mintapont_kod",
        {owner});
  }
  // Reads a plan's tasks in the same format as templateTasks, so the two lists can be compared
  // directly.
  QStringList planTasks(const QVariant& plan) {
    return rows(
        "select concat_ws('|', sorszam, sorszamszov, szoveg, "
        "concat(naponta::int, hetente::int, havonta::int, felevente::int, evente::int, "
        "szuksegszerint::int)) from karbantartas_jkpont where karbantartas_jkpont_jkod = $1 "
        "order by sorszam, karbantartas_jkpont_kod",
        {plan});
  }
  // The first column of every row, as text, in the statement's order.
  QStringList rows(const QString& sql, const QVariantList& params) {
    const kit::data::Result r = c_->exec(sql, params);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
    return out;
  }
  // The table name is spliced into the statement, so it takes only the fixed table names the tests
  // pass.
  qlonglong count(const QString& table) { return scalar("select count(*) from " + table).toLongLong(); }

 private slots:
  void initTestCase() {
    REQUIRE_TEST_SERVER();
    module_.start();
    // Points at the connection the data module opens in start, so the module must be started
    // first.
    c_ = &module_.dm->ZConnection;
    for (const char* script : {"gep_munkaeszkoz.sql", "karbantartas_minta.sql", "karbantartas_mintapont.sql",
                               "karbantartas_jk.sql", "karbantartas_jkpont.sql"})
      module_.runDeliveredScript(QString::fromLatin1(script));
    // A name of 80 characters, the register's width, with accented letters: the plan keeps 60.
    machine_ = scalar(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev, "
        "gyartasiszam, tipus) values (1, 1, repeat('Árvíztűrő', 8) || 'Daru1234', 'GY-1', 'HD-5') "
        "returning gep_munkaeszkoz_kod");
    // The machine of site 2, used to check that site 1 cannot reach it.
    otherMachine_ = scalar(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev) "
        "values (1, 2, 'Targonca') returning gep_munkaeszkoz_kod");
  }
  void init() {
    // Tasks are deleted before their templates and plans, and every test starts from empty
    // maintenance tables.
    c_->execScript(
        "delete from karbantartas_jkpont; delete from karbantartas_jk; "
        "delete from karbantartas_mintapont; delete from karbantartas_minta");
  }

  // ---------------------------------------------------------------- renumbering

  // A task inserted while task 3 of 5 is current gets number 4; saved, the tasks are 1 to 6
  // without gaps, the new one fourth.
  void newTaskLandsAfterTheCurrentOne() {
    const QVariant owner = newTemplate("Daru", 5);
    // The new task takes number 4, the same number "Feladat 4" already has, so the renumbering
    // must use fresh to decide which of the two comes first.
    const QVariant fresh = addTask(owner, newTaskNumber(false, 3), "Új feladat");
    // Counts only the renumbering, not the inserts made above.
    c_->resetRoundTrips();
    renumberTemplateTasks(*c_, owner, fresh);
    QVERIFY2(c_->roundTrips() <= 3, qPrintable(QString::number(c_->roundTrips())));
    // The old tasks 4 and 5 move to 5 and 6, with their sort keys rewritten and their flags kept.
    QCOMPARE(templateTasks(owner),
             (QStringList{"1|01.|Feladat 1|100000", "2|02.|Feladat 2|010000", "3|03.|Feladat 3|001000",
                          "4|04.|Új feladat|", "5|05.|Feladat 4|000100", "6|06.|Feladat 5|000010"}));
  }

  void firstTaskOfAnEmptyTemplate() {
    const QVariant owner = newTemplate("Üres", 0);
    // With these arguments an empty template's first task gets number 1, as the expected row
    // shows.
    const QVariant fresh = addTask(owner, newTaskNumber(true, 0), "Első");
    renumberTemplateTasks(*c_, owner, fresh);
    QCOMPARE(templateTasks(owner), QStringList{"1|01.|Első|"});
  }

  // Deleting task 2 of 4 leaves 1 to 3; the other templates keep their numbers.
  void deletedTaskLeavesNoGap() {
    const QVariant owner = newTemplate("Daru", 4);
    const QVariant other = newTemplate("Másik", 2);
    c_->exec("delete from karbantartas_mintapont where karbantartas_mintapont_tkod = $1 and sorszam = 2",
             {owner});
    // Task 2 of the other template gets number 7, so a renumbering that reached beyond owner would
    // turn it back into 2.
    c_->exec(
        "update karbantartas_mintapont set sorszam = 7 where karbantartas_mintapont_tkod = $1 and sorszam = "
        "2",
        {other});
    // Without a fresh task, the renumbering only closes the gap left by the deleted task 2.
    renumberTemplateTasks(*c_, owner);
    QCOMPARE(templateTasks(owner),
             (QStringList{"1|01.|Feladat 1|100000", "2|02.|Feladat 3|001000", "3|03.|Feladat 4|000100"}));
    QCOMPARE(rows("select sorszam::text from karbantartas_mintapont where karbantartas_mintapont_tkod = $1 "
                  "order by sorszam",
                  {other}),
             (QStringList{"1", "7"}));
  }

  // Past 99 the numbers keep their order ("100." between "10." and "11." as text), and only the
  // tasks whose number changes are written.
  void threeDigitNumbersKeepTheirOrder() {
    const QVariant owner = newTemplate("Hosszú", 120);
    // The inserted task takes number 100, which "Feladat 100" already has.
    const QVariant fresh = addTask(owner, newTaskNumber(false, 99), "Közbeszúrt");
    renumberTemplateTasks(*c_, owner, fresh);
    const QStringList tasks = templateTasks(owner);
    QCOMPARE(tasks.size(), 121);
    // Index 98 holds number 99; 99 % 6 = 3 sets the monthly flag.
    QCOMPARE(tasks[98], QString("99|99.|Feladat 99|001000"));
    QCOMPARE(tasks[99], QString("100|100.|Közbeszúrt|"));
    QCOMPARE(tasks[100], QString("101|101.|Feladat 100|000100"));
    // 120 % 6 = 0, so the last task is the only one flagged as needed.
    QCOMPARE(tasks[120], QString("121|121.|Feladat 120|000001"));
    // A second renumbering finds nothing to write: the read and the commit alone.
    c_->resetRoundTrips();
    renumberTemplateTasks(*c_, owner);
    // Every number already matches its position here, so no row needs writing.
    QVERIFY2(c_->roundTrips() <= 2, qPrintable(QString::number(c_->roundTrips())));
    QCOMPARE(templateTasks(owner), tasks);
  }

  // ---------------------------------------------------------------- duplicating and deleting templates

  void duplicateTemplateCopiesEveryTask() {
    // A name of 95 characters, checked below against duplicatedTemplateName.
    const QVariant source = newTemplate(QString(95, QChar(u'ő')), 7);
    const QVariant empty = newTemplate("Üres minta", 0);
    c_->resetRoundTrips();
    const QVariant copy = duplicateTemplate(*c_, source, stamp_);
    // The limit is the same whatever the number of tasks, here 7.
    QVERIFY2(c_->roundTrips() <= 2, qPrintable(QString::number(c_->roundTrips())));
    QCOMPARE(
        scalar("select nev from karbantartas_minta where karbantartas_minta_kod = $1", {copy}).toString(),
        duplicatedTemplateName(QString(95, QChar(u'ő'))));
    QCOMPARE(templateTasks(copy), templateTasks(source));
    // The date part of the stamp is compared as text in year-month-day form.
    QCOMPARE(
        scalar("select c_userid || ' ' || c_date from karbantartas_minta where karbantartas_minta_kod = $1",
               {copy})
            .toString(),
        QString("kovacs 2026-12-14"));
    const QVariant emptyCopy = duplicateTemplate(*c_, empty, stamp_);
    QCOMPARE(scalar("select nev from karbantartas_minta where karbantartas_minta_kod = $1", {emptyCopy})
                 .toString(),
             QString("Üres minta - Duplikálva"));
    QVERIFY(templateTasks(emptyCopy).isEmpty());
    // A template deleted meanwhile is refused and nothing is written.
    const qlonglong before = count("karbantartas_minta");
    // No template has key 999999 in this fixture.
    QVERIFY_THROWS_EXCEPTION(MaintenanceRefused, duplicateTemplate(*c_, 999999, stamp_));
    QCOMPARE(count("karbantartas_minta"), before);
  }

  // The tasks and the template go together; a refused template keeps its tasks.
  void deleteTemplateIsAllOrNothing() {
    const QVariant kept = newTemplate("Megmarad", 3);
    const QVariant gone = newTemplate("Törlendő", 4);
    QVERIFY(deleteTemplate(*c_, gone));
    QCOMPARE(count("karbantartas_mintapont"), 3LL);
    // The second delete finds no row and returns false.
    QVERIFY(!deleteTemplate(*c_, gone));
    // The server refuses to delete the template: its tasks stay too.
    c_->execScript(
        "create function refuse_template_delete() returns trigger language plpgsql as $$ begin "
        "raise exception 'A minta nem törölhető'; end $$; "
        "create trigger refuse_template_delete before delete on karbantartas_minta for each row "
        "execute function refuse_template_delete()");
    QVERIFY_THROWS_EXCEPTION(kit::data::DbError, deleteTemplate(*c_, kept));
    // Triggers outlive init's deletes, so the trigger is dropped here to keep it out of the later
    // tests.
    c_->execScript(
        "drop trigger refuse_template_delete on karbantartas_minta; "
        "drop function refuse_template_delete()");
    // All 3 tasks remain, so the refused template delete also rolled back its tasks.
    QCOMPARE(templateTasks(kept).size(), 3);
  }

  // ---------------------------------------------------------------- plans

  // A plan from a template of 300 tasks costs what one of 3 costs; its tasks are the template's.
  void createPlanCopiesEveryTaskInFixedRoundTrips() {
    qint64 trips[2] = {};
    QVariant plans[2];
    const int sizes[2] = {3, 300};
    for (int i = 0; i < 2; ++i) {
      const QVariant templateKey = newTemplate(QString("Minta %1").arg(sizes[i]), sizes[i]);
      c_->resetRoundTrips();
      plans[i] = createPlan(*c_, site_, machine_, templateKey, stamp_);
      trips[i] = c_->roundTrips();
      QCOMPARE(planTasks(plans[i]), templateTasks(templateKey));
    }
    // Equal counts for 3 and 300 tasks mean the tasks are copied in a fixed number of statements,
    // not one by one.
    QCOMPARE(trips[1], trips[0]);
    QVERIFY2(trips[0] <= 3, qPrintable(QString::number(trips[0])));
    const kit::data::Result plan = c_->exec(
        "select karbantartas_jk_pkod, karbantartas_jk_tkod, karbantartas_jk_gkod, minta_nev, gep_nev, "
        "gep_gyartasiszam, datum_keltido, c_userid, c_time from karbantartas_jk where "
        "karbantartas_jk_kod = $1",
        {plans[0]});
    // Partner and site come from site_ (1, 1).
    QCOMPARE(plan.value(0, 0).toInt(), 1);
    QCOMPARE(plan.value(0, 1).toInt(), 1);
    QCOMPARE(plan.value(0, 2).toInt(), machine_.toInt());
    QCOMPARE(plan.value(0, 3).toString(), QString("Minta 3"));
    // The first 60 characters of the 80-character name fall within the 72 made by the repeated
    // word, so this is the plan's copy cut to 60.
    QCOMPARE(plan.value(0, 4).toString(), QString(repeated("Árvíztűrő", 8)).left(60));
    QCOMPARE(plan.value(0, 5).toString(), QString("GY-1"));
    QCOMPARE(plan.value(0, 6).toDate(), QDate(2026, 12, 14));
    QCOMPARE(plan.value(0, 7).toString(), QString("kovacs"));
    QCOMPARE(plan.value(0, 8).toString(), QString("9:05:01"));
  }
  static QString repeated(const QString& text, int times) { return text.repeated(times); }

  // Nothing is written for a machine of another site or a template that is gone; a template
  // without tasks gives a plan without tasks.
  void createPlanIsRefusedOrWhole() {
    const QVariant templateKey = newTemplate("Minta", 2);
    try {
      // otherMachine_ is on site 2, while the plan is asked for at site 1.
      createPlan(*c_, site_, otherMachine_, templateKey, stamp_);
      QFAIL("a machine of another site was taken");
    } catch (const MaintenanceRefused& e) {
      QCOMPARE(e.message(), machineNotFoundMessage());
    }
    try {
      createPlan(*c_, site_, machine_, 999999, stamp_);
      QFAIL("a missing template was taken");
    } catch (const MaintenanceRefused& e) {
      QCOMPARE(e.message(), templateNotFoundMessage());
    }
    // Neither refused call left a plan behind.
    QCOMPARE(count("karbantartas_jk"), 0LL);
    const QVariant plan = createPlan(*c_, site_, machine_, newTemplate("Üres", 0), stamp_);
    QCOMPARE(count("karbantartas_jk"), 1LL);
    QVERIFY(planTasks(plan).isEmpty());
  }

  // The copy keeps every column but the key, dated today; its tasks keep their values; 3 tasks or
  // 300 cost the same.
  void duplicatePlanKeepsEveryColumn() {
    qint64 trips[2] = {};
    const int sizes[2] = {3, 300};
    for (int i = 0; i < 2; ++i) {
      const QVariant source = createPlan(*c_, site_, machine_, newTemplate("Minta", sizes[i]), stamp_);
      // Header columns get values that differ from createPlan's, so that copying them is tested
      // rather than recomputing them.
      c_->exec(
          "update karbantartas_jk set kelthely = 'Szeged', datum_keltido = '2020-01-02', vegezte = 'Kiss "
          "Anna', "
          "vbeosztas = 'mérnök', jovahagyta = 'Nagy Béla', jbeosztas = 'vezető' where karbantartas_jk_kod = "
          "$1",
          {source});
      // Task 2 gets its own values; they are checked on the copy below.
      c_->exec(
          "update karbantartas_jkpont set vegezte = 'Gépész', uzemora = '500', nyomtathato = true "
          "where karbantartas_jkpont_jkod = $1 and sorszam = 2",
          {source});
      // A later stamp, so the copy's date (2026-12-20) cannot be confused with the source's
      // 2020-01-02 or the stamp of createPlan.
      const core::AuditStamp later{QStringLiteral("nagy"), QDateTime(QDate(2026, 12, 20), QTime(10, 0))};
      c_->resetRoundTrips();
      const QVariant copy = duplicatePlan(*c_, site_, source, later);
      trips[i] = c_->roundTrips();
      const QString columns =
          "concat_ws('|', karbantartas_jk_pkod, karbantartas_jk_tkod, karbantartas_jk_gkod, "
          "minta_nev, gep_nev, gep_gyartasiszam, kelthely, vegezte, vbeosztas, jovahagyta, "
          "jbeosztas)";
      // Every header column but the key and the date must match the source.
      QCOMPARE(
          scalar("select " + columns + " from karbantartas_jk where karbantartas_jk_kod = $1", {copy}),
          scalar("select " + columns + " from karbantartas_jk where karbantartas_jk_kod = $1", {source}));
      QCOMPARE(
          scalar("select datum_keltido from karbantartas_jk where karbantartas_jk_kod = $1", {copy}).toDate(),
          QDate(2026, 12, 20));
      QCOMPARE(planTasks(copy), planTasks(source));
      // "t" is how PostgreSQL writes a true boolean as text.
      QCOMPARE(rows("select concat_ws('|', sorszam, vegezte, uzemora, nyomtathato) from karbantartas_jkpont "
                    "where karbantartas_jkpont_jkod = $1 and sorszam = 2",
                    {copy}),
               QStringList{"2|Gépész|500|t"});
    }
    QCOMPARE(trips[1], trips[0]);
    QVERIFY2(trips[0] <= 2, qPrintable(QString::number(trips[0])));
    // A plan of another site is not copied.
    const QVariant foreign = scalar(
        "insert into karbantartas_jk (karbantartas_jk_pkod, karbantartas_jk_tkod, karbantartas_jk_gkod) "
        "values (1, 2, $1) returning karbantartas_jk_kod",
        {otherMachine_});
    const qlonglong before = count("karbantartas_jk");
    QVERIFY_THROWS_EXCEPTION(MaintenanceRefused, duplicatePlan(*c_, site_, foreign, stamp_));
    QCOMPARE(count("karbantartas_jk"), before);
  }

  void deletePlanOfTheSiteOnly() {
    const QVariant plan = createPlan(*c_, site_, machine_, newTemplate("Minta", 4), stamp_);
    const QVariant kept = createPlan(*c_, site_, machine_, newTemplate("Másik", 2), stamp_);
    // Asked from site 2, the delete returns false and the plan keeps its 4 tasks.
    QVERIFY(!deletePlan(*c_, otherSite_, plan));
    QCOMPARE(planTasks(plan).size(), 4);
    QVERIFY(deletePlan(*c_, site_, plan));
    QCOMPARE(count("karbantartas_jk"), 1LL);
    // Only the other plan and its 2 tasks remain.
    QCOMPARE(count("karbantartas_jkpont"), 2LL);
    QCOMPARE(planTasks(kept).size(), 2);
  }

  // The filter lists one machine's plans in each order the titles give, and all of them again.
  void filteredListKeepsItsOrder_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("filtered");
    QTest::addColumn<QStringList>("all");
    // Plans (key order): A/Daru 2024-03-01, B/Daru 2024-01-10, C/Kosár 2024-02-01, D/Daru 2023-12-01.
    QTest::newRow("by key") << int(PlanOrder::ByKey) << QStringList{"A", "B", "D"}
                            << QStringList{"A", "B", "C", "D"};
    // Machine name first, then date within it: the Daru plans from the oldest, then Kosár.
    QTest::newRow("by machine") << int(PlanOrder::ByMachine) << QStringList{"D", "B", "A"}
                                << QStringList{"D", "B", "A", "C"};
    // By date from the oldest: D 2023-12-01 comes first and A 2024-03-01 last.
    QTest::newRow("by date") << int(PlanOrder::ByDate) << QStringList{"D", "B", "A"}
                             << QStringList{"D", "B", "C", "A"};
  }
  void filteredListKeepsItsOrder() {
    QFETCH(int, order);
    QFETCH(QStringList, filtered);
    QFETCH(QStringList, all);
    // A second machine at site 1, inserted for each data row and deleted at the end.
    const QVariant second = scalar(
        "insert into gep_munkaeszkoz (gep_munkaeszkoz_pkod, gep_munkaeszkoz_tkod, nev) "
        "values (1, 1, 'Kosár') returning gep_munkaeszkoz_kod");
    // Plan E is at site 2, and no expected list holds it, so the pkod and tkod parameters must
    // narrow the list to site 1.
    c_->exec(
        "insert into karbantartas_jk (karbantartas_jk_pkod, karbantartas_jk_tkod, karbantartas_jk_gkod, "
        "gep_nev, minta_nev, datum_keltido) values "
        "(1, 1, $1, 'Daru', 'A', '2024-03-01'), (1, 1, $1, 'Daru', 'B', '2024-01-10'), "
        "(1, 1, $2, 'Kosár', 'C', '2024-02-01'), (1, 1, $1, 'Daru', 'D', '2023-12-01'), "
        "(1, 2, $3, 'Daru', 'E', '2024-01-01')",
        {machine_, second, otherMachine_});
    const std::unique_ptr<kit::data::Dataset> list = planList(*c_);
    list->setParam("pkod", site_.partner);
    list->setParam("tkod", site_.site);
    // Only the dataset's last SQL line is replaced, so the order clause has to stay on that line.
    list->sqlLines().last() = planListOrder(PlanOrder(order));  // as the title chooses it
    // Reopens the dataset and reads minta_nev row by row, leaving the cursor on the last row.
    const auto names = [&] {
      list->open();
      QStringList out;
      for (int row = 0; row < list->recordCount(); ++row) {
        list->moveTo(row);
        out << list->text("minta_nev");
      }
      return out;
    };
    listPlansOfMachine(*list, machine_);
    QCOMPARE(names(), filtered);
    // The cursor is on the last filtered row, a plan of machine_, whose type is "HD-5".
    QCOMPARE(list->text("gep_tipus"), QString("HD-5"));  // the machine's type read with the list
    // A null key lifts the machine filter, and all four plans of site 1 come back.
    listPlansOfMachine(*list, QVariant());
    QCOMPARE(names(), all);
    // The second machine's plans go first, then the machine itself, which init would not remove.
    c_->exec("delete from karbantartas_jk where karbantartas_jk_gkod = $1", {second});
    c_->exec("delete from gep_munkaeszkoz where gep_munkaeszkoz_kod = $1", {second});
  }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestMaintenanceStore)
#include "test_maintenance_store.moc"
