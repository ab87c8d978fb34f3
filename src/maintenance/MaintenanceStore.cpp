/*
 * Runs the database work of maintenance templates, plans and the log. It builds the Dataset lists
 * that the windows fill parameters into, and the write steps that copy rows on the server. Each
 * copy uses writable CTEs, so the number of statements does not grow with the number of tasks. The
 * shared column lists name both the target and, through prefixed(), the source of a copy. Plan and
 * log reads and writes are limited to the partner and site in SiteContext; templates are not.
 * planList() and listPlansOfMachine() share planListLines(), whose where line must stay at
 * kPlanListWhereLine.
 */
#include "MaintenanceStore.h"

#include <QList>
#include <QStringList>
#include <optional>

#include "MaintenanceRules.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/Dataset.h"
#include "kit/data/Result.h"
#include "kit/data/Transaction.h"

namespace maintenance {

using kit::data::Dataset;

namespace {

// The columns of a template task a plan or a duplicate takes over.
const QString templateTaskColumns = QStringLiteral(
    "sorszam, sorszamszov, szoveg, naponta, hetente, havonta, felevente, evente, szuksegszerint");

// The columns of a plan a copy takes over: all but the key, the date and the stamps.
const QString copiedPlanColumns = QStringLiteral(
    "karbantartas_jk_pkod, karbantartas_jk_tkod, karbantartas_jk_gkod, minta_nev, gep_nev, gep_gyartasiszam, "
    "kelthely, vegezte, vbeosztas, jovahagyta, jbeosztas");

// The columns of a plan task a copy takes over: all but the key, the plan and the stamps.
const QString copiedPlanTaskColumns = QStringLiteral(
    "sorszam, sorszamszov, szoveg, naponta, hetente, havonta, felevente, evente, szuksegszerint, vegezte, "
    "uzemora, nyomtathato");

// Example: ("a, b", "s") gives "s.a, s.b"; each piece is trimmed after splitting on commas.
QString prefixed(const QString& columns, const QString& alias) {
  QStringList out;
  for (const QString& c : columns.split(QLatin1Char(','))) out << alias + QLatin1Char('.') + c.trimmed();
  return out.join(QStringLiteral(", "));
}

// The plans of the working site, narrowed to one machine or not; the where line is the third.
QStringList planListLines(bool oneMachine) {
  // The line order matters: listPlansOfMachine() swaps the third line by index and leaves the
  // fourth, the order, alone.
  QStringList lines{
      "select *, (select m.tipus from gep_munkaeszkoz m where m.gep_munkaeszkoz_kod = karbantartas_jk_gkod) "
      "as gep_tipus",
      "from karbantartas_jk", "where (karbantartas_jk_pkod=:pkod) and (karbantartas_jk_tkod=:tkod)"};
  // The `:gkod` condition exists only in the narrowed form, so the unnarrowed query never uses
  // that parameter.
  if (oneMachine) lines.last() += QStringLiteral(" and (karbantartas_jk_gkod=:gkod)");
  lines << planListOrder(PlanOrder::ByMachine);
  return lines;
}
// The index of the where line in planListLines(). It must follow any change to that list.
const int kPlanListWhereLine = 2;

}  // namespace

// ---------------------------------------------------------------- templates

std::unique_ptr<Dataset> templateList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("karbantartas_minta"),
                               {"select *", "from karbantartas_minta", "order by nev"});
}

std::unique_ptr<Dataset> templateTaskList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("karbantartas_mintapont"),
      {"select *", "from karbantartas_mintapont", "where (karbantartas_mintapont_tkod=:tkod)",
       "order by sorszam, karbantartas_mintapont_kod"});
}

void renumberTemplateTasks(kit::data::Connection& connection, const QVariant& templateKey,
                           const QVariant& fresh) {
  // Opens its own transaction only when the caller has none, so it can also run inside the
  // caller's transaction, which the caller then commits.
  std::optional<kit::data::Transaction> own;
  if (connection.transactionDepth() == 0) own.emplace(connection);
  const kit::data::Result rows = connection.exec(
      QStringLiteral("select karbantartas_mintapont_kod, sorszam, sorszamszov from karbantartas_mintapont "
                     "where karbantartas_mintapont_tkod = $1"),
      {templateKey});
  std::vector<StoredTask> tasks;
  // Keeps each task's old number and sort key by key, so that unchanged tasks can be skipped
  // below.
  QHash<qlonglong, std::pair<QVariant, QString>> stored;  // key -> number, sort key
  tasks.reserve(size_t(rows.rowCount()));
  for (int row = 0; row < rows.rowCount(); ++row) {
    const QVariant key = rows.value(row, QStringLiteral("karbantartas_mintapont_kod"));
    const QVariant number = rows.value(row, QStringLiteral("sorszam"));
    // A NULL number becomes nullopt, which renumberedTasks() sorts last.
    tasks.push_back({key, number.isNull() ? std::nullopt : std::optional<int>(number.toInt())});
    stored.insert(key.toLongLong(), {number, rows.value(row, QStringLiteral("sorszamszov")).toString()});
  }
  QVariantList keys;
  QList<qlonglong> numbers;
  QStringList sortKeys;
  for (const NumberedTask& t : renumberedTasks(std::move(tasks), fresh)) {
    // A key not found in `stored` yields a default pair with a null number, so that task is
    // written.
    const auto& [number, sortKey] = stored.value(t.key.toLongLong());
    // A task whose number and sort key already match is left out. Renumbering after a small move
    // therefore updates only the tasks whose positions shifted.
    if (!number.isNull() && number.toInt() == t.sorszam && sortKey == t.sorszamszov) continue;
    keys << t.key;
    numbers << t.sorszam;
    sortKeys << t.sorszamszov;
  }
  // One update joins the three arrays by position through unnest. They are filled together in the
  // loop above, so they stay the same length and in step.
  if (!keys.isEmpty())
    connection.exec(
        QStringLiteral(
            "update karbantartas_mintapont p set sorszam = v.sorszam, sorszamszov = v.sorszamszov "
            "from unnest($1::integer[], $2::integer[], $3::text[]) as v(kod, sorszam, sorszamszov) "
            "where p.karbantartas_mintapont_kod = v.kod"),
        {kit::data::keyArray(keys), kit::data::intArray(numbers), kit::data::textArray(sortKeys)});
  // Commits only a transaction this call opened itself.
  if (own) own->commit();
}

void stampTemplateChanged(kit::data::Connection& connection, const QVariant& templateKey,
                          const core::AuditStamp& stamp) {
  // A single statement with no transaction of its own, so it runs in whatever transaction the
  // caller holds.
  connection.exec(QStringLiteral("update karbantartas_minta set m_userid = $1, m_date = $2, m_time = $3 "
                                 "where karbantartas_minta_kod = $4"),
                  {stamp.user, stamp.now.date(), stamp.time(), templateKey});
}

QVariant duplicateTemplate(kit::data::Connection& connection, const QVariant& source,
                           const core::AuditStamp& stamp) {
  const QString suffix = duplicatedSuffix();
  kit::data::Transaction transaction(connection);
  // The template and its tasks with one statement. The name is cut as duplicatedTemplateName()
  // cuts it (characters counted as the server counts them); the tasks are copied in task order.
  const kit::data::Result made = connection.exec(
      QStringLiteral("with t as (insert into karbantartas_minta (nev, c_userid, c_date, c_time) "
                     "select left(coalesce(nev, ''), $2) || $3, $4, $5, $6 from karbantartas_minta "
                     "where karbantartas_minta_kod = $1 returning karbantartas_minta_kod), "
                     "pts as (insert into karbantartas_mintapont (karbantartas_mintapont_tkod, %1, c_userid, "
                     "c_date, c_time) select t.karbantartas_minta_kod, %2, $4, $5, $6 from t, "
                     "karbantartas_mintapont s where s.karbantartas_mintapont_tkod = $1 "
                     "order by s.sorszam, s.karbantartas_mintapont_kod) "
                     "select karbantartas_minta_kod from t")
          .arg(templateTaskColumns, prefixed(templateTaskColumns, QStringLiteral("s"))),
      {source, TemplateNameWidth - int(suffix.size()), suffix, stamp.user, stamp.now.date(), stamp.time()});
  // No row from `t` means the source key matched no template; the throw comes before commit, so
  // the transaction is left uncommitted.
  if (made.rowCount() == 0) throw MaintenanceRefused(templateNotFoundMessage());
  transaction.commit();
  return made.value(0, QStringLiteral("karbantartas_minta_kod"));
}

bool deleteTemplate(kit::data::Connection& connection, const QVariant& templateKey) {
  kit::data::Transaction transaction(connection);
  // The tasks go first, so no task is left pointing at a template that is gone. The result
  // reflects only the template delete.
  connection.exec(QStringLiteral("delete from karbantartas_mintapont where (karbantartas_mintapont_tkod=$1)"),
                  {templateKey});
  const qint64 deleted =
      connection
          .exec(QStringLiteral("delete from karbantartas_minta where (karbantartas_minta_kod=$1)"),
                {templateKey})
          .affectedRows();
  transaction.commit();
  return deleted > 0;
}

bool anyTemplate(kit::data::Connection& connection) {
  // `limit 1` lets the server stop at the first row it finds.
  return connection.exec(QStringLiteral("select 1 from karbantartas_minta limit 1")).rowCount() > 0;
}

std::unique_ptr<Dataset> templateChoices(kit::data::Connection& connection) {
  auto list = std::make_unique<Dataset>(connection, QStringLiteral("ZQueryKarbantartas_Minta"));
  // Reads only the key and the name, ordered by name.
  list->sqlLines() = {"select karbantartas_minta_kod, nev", "from karbantartas_minta", "order by nev"};
  return list;
}

// ---------------------------------------------------------------- plans

std::unique_ptr<Dataset> planList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("karbantartas_jk"), planListLines(false));
}

void listPlansOfMachine(Dataset& list, const QVariant& machine) {
  // The where line changes; the order line a title click chose stays.
  list.sqlLines()[kPlanListWhereLine] =
      planListLines(machine.isValid() && !machine.isNull())[kPlanListWhereLine];
  list.setParam(QStringLiteral("gkod"), machine);
}

std::unique_ptr<Dataset> planTaskList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("karbantartas_jkpont"),
      {"select *", "from karbantartas_jkpont", "where (karbantartas_jkpont_jkod=:jkod)",
       "order by sorszam, karbantartas_jkpont_kod"});
}

QVariant createPlan(kit::data::Connection& connection, const SiteContext& context, const QVariant& machine,
                    const QVariant& templateKey, const core::AuditStamp& stamp) {
  kit::data::Transaction transaction(connection);
  // The machine must be one of the working site's, and the template must still exist.
  const QVariantHash found =
      connection
          .exec(QStringLiteral("select m.gep_munkaeszkoz_kod, t.karbantartas_minta_kod from (select 1) one "
                               "left join gep_munkaeszkoz m on m.gep_munkaeszkoz_kod = $1 "
                               "and m.gep_munkaeszkoz_pkod = $2 and m.gep_munkaeszkoz_tkod = $3 "
                               "left join karbantartas_minta t on t.karbantartas_minta_kod = $4"),
                {machine, context.partner, context.site, templateKey})
          .row(0);
  // The machine is checked first; when both are missing, the machine message is the one thrown.
  if (found.value(QStringLiteral("gep_munkaeszkoz_kod")).isNull())
    throw MaintenanceRefused(machineNotFoundMessage());
  if (found.value(QStringLiteral("karbantartas_minta_kod")).isNull())
    throw MaintenanceRefused(templateNotFoundMessage());

  // The plan and the template's tasks with one statement, the machine's name cut to the plan's
  // column (characters counted as the server counts them).
  const QVariant key =
      connection
          .exec(
              QStringLiteral(
                  "with p as (insert into karbantartas_jk (karbantartas_jk_pkod, karbantartas_jk_tkod, "
                  "karbantartas_jk_gkod, minta_nev, gep_nev, gep_gyartasiszam, datum_keltido, c_userid, "
                  "c_date, c_time) select $2, $3, m.gep_munkaeszkoz_kod, t.nev, left(m.nev, 60), "
                  "m.gyartasiszam, $5, $6, $5, $7 from gep_munkaeszkoz m, karbantartas_minta t "
                  "where m.gep_munkaeszkoz_kod = $1 and t.karbantartas_minta_kod = $4 "
                  "returning karbantartas_jk_kod), "
                  "pts as (insert into karbantartas_jkpont (karbantartas_jkpont_jkod, %1, c_userid, c_date, "
                  "c_time) select p.karbantartas_jk_kod, %2, $6, $5, $7 from p, karbantartas_mintapont s "
                  "where s.karbantartas_mintapont_tkod = $4 "
                  "order by s.sorszam, s.karbantartas_mintapont_kod) "
                  "select karbantartas_jk_kod from p")
                  .arg(templateTaskColumns, prefixed(templateTaskColumns, QStringLiteral("s"))),
              {machine, context.partner, context.site, templateKey, stamp.now.date(), stamp.user,
               stamp.time()})
          .value(0, QStringLiteral("karbantartas_jk_kod"));
  transaction.commit();
  return key;
}

QVariant duplicatePlan(kit::data::Connection& connection, const SiteContext& context, const QVariant& source,
                       const core::AuditStamp& stamp) {
  kit::data::Transaction transaction(connection);
  // The plan and its tasks with one statement; the tasks in task order.
  const kit::data::Result made = connection.exec(
      QStringLiteral(
          "with p as (insert into karbantartas_jk (%1, datum_keltido, c_userid, c_date, c_time) "
          "select %1, $4, $5, $4, $6 from karbantartas_jk where karbantartas_jk_kod = $1 "
          "and karbantartas_jk_pkod = $2 and karbantartas_jk_tkod = $3 "
          "returning karbantartas_jk_kod), "
          "pts as (insert into karbantartas_jkpont (karbantartas_jkpont_jkod, %2, c_userid, c_date, "
          "c_time) select p.karbantartas_jk_kod, %3, $5, $4, $6 from p, karbantartas_jkpont s "
          "where s.karbantartas_jkpont_jkod = $1 order by s.sorszam, s.karbantartas_jkpont_kod) "
          "select karbantartas_jk_kod from p")
          .arg(copiedPlanColumns, copiedPlanTaskColumns,
               prefixed(copiedPlanTaskColumns, QStringLiteral("s"))),
      {source, context.partner, context.site, stamp.now.date(), stamp.user, stamp.time()});
  // Thrown before commit when the source was not a plan of this site.
  if (made.rowCount() == 0) throw MaintenanceRefused(planNotFoundMessage());
  transaction.commit();
  return made.value(0, QStringLiteral("karbantartas_jk_kod"));
}

bool deletePlan(kit::data::Connection& connection, const SiteContext& context, const QVariant& plan) {
  kit::data::Transaction transaction(connection);
  // The tasks go only with a plan of the working site.
  connection.exec(QStringLiteral("delete from karbantartas_jkpont where (karbantartas_jkpont_jkod=$1) "
                                 "and exists (select 1 from karbantartas_jk where karbantartas_jk_kod = $1 "
                                 "and karbantartas_jk_pkod = $2 and karbantartas_jk_tkod = $3)"),
                  {plan, context.partner, context.site});
  const qint64 deleted =
      connection
          .exec(QStringLiteral("delete from karbantartas_jk where (karbantartas_jk_kod=$1) and "
                               "(karbantartas_jk_pkod=$2) and (karbantartas_jk_tkod=$3)"),
                {plan, context.partner, context.site})
          .affectedRows();
  transaction.commit();
  return deleted > 0;
}

// Returns a plain vector rather than a Dataset, ordered by serial number.
std::vector<FilterMachine> planFilterMachines(kit::data::Connection& connection, const SiteContext& context) {
  const kit::data::Result rows = connection.exec(
      QStringLiteral("select gep_munkaeszkoz_kod, gyartasiszam, tipus from gep_munkaeszkoz where "
                     "(gep_munkaeszkoz_pkod=$1) and (gep_munkaeszkoz_tkod=$2) order by gyartasiszam"),
      {context.partner, context.site});
  std::vector<FilterMachine> machines;
  machines.reserve(size_t(rows.rowCount()));
  for (int row = 0; row < rows.rowCount(); ++row)
    machines.push_back({rows.value(row, QStringLiteral("gep_munkaeszkoz_kod")),
                        rows.value(row, QStringLiteral("gyartasiszam")).toString(),
                        rows.value(row, QStringLiteral("tipus")).toString()});
  return machines;
}

StoredPlan readPlan(kit::data::Connection& connection, const SiteContext& context, const QVariant& plan) {
  StoredPlan stored;
  const kit::data::Result head =
      connection.exec(QStringLiteral("select * from karbantartas_jk where karbantartas_jk_kod = $1 "
                                     "and karbantartas_jk_pkod = $2 and karbantartas_jk_tkod = $3"),
                      {plan, context.partner, context.site});
  // A plan not found leaves both parts empty, and the tasks are not read.
  if (head.rowCount() == 0) return stored;
  stored.plan = head.row(0);
  // The task query has no site filter; it runs only after the head passed the site check.
  stored.tasks =
      connection
          .exec(QStringLiteral("select * from karbantartas_jkpont where karbantartas_jkpont_jkod = $1 "
                               "order by sorszam, karbantartas_jkpont_kod"),
                {plan})
          .rows();
  return stored;
}

// ---------------------------------------------------------------- the log

std::unique_ptr<Dataset> logMachineList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("gep_munkaeszkoz"),
      {"select gep_munkaeszkoz_kod, nev, tipus, gyartasiszam", "from gep_munkaeszkoz",
       "where (gep_munkaeszkoz_pkod=:pkod) and (gep_munkaeszkoz_tkod=:tkod)", "order by nev"});
}

std::unique_ptr<Dataset> logList(kit::data::Connection& connection) {
  // The log list is not read without `gkod`, so one machine has to be chosen first.
  return kit::data::tableQuery(connection, QStringLiteral("karbantartas_knaplo"),
                               {"select *", "from karbantartas_knaplo",
                                "where (karbantartas_knaplo_pkod=:pkod) and (karbantartas_knaplo_tkod=:tkod) "
                                "and (karbantartas_knaplo_gkod=:gkod)",
                                "order by datum_kezd desc"});
}

StoredLogEntry readLogEntry(kit::data::Connection& connection, const SiteContext& context,
                            const QVariant& entry) {
  StoredLogEntry stored;
  const kit::data::Result head =
      connection.exec(QStringLiteral("select * from karbantartas_knaplo where karbantartas_knaplo_kod = $1 "
                                     "and karbantartas_knaplo_pkod = $2 and karbantartas_knaplo_tkod = $3"),
                      {entry, context.partner, context.site});
  if (head.rowCount() == 0) return stored;
  stored.entry = head.row(0);
  // The machine is read by the entry's machine key without a site filter. A missing machine leaves
  // `machine` empty while `entry` stays filled.
  const kit::data::Result machine =
      connection.exec(QStringLiteral("select * from gep_munkaeszkoz where gep_munkaeszkoz_kod = $1"),
                      {stored.entry.value(QStringLiteral("karbantartas_knaplo_gkod"))});
  if (machine.rowCount() > 0) stored.machine = machine.row(0);
  return stored;
}

}  // namespace maintenance
