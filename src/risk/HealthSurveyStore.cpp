/*
 * Reads and writes a survey and its three lists (chemicals, psychosocial factors, protective
 * equipment); each list row points to its survey through the list's _tkod column. The window's
 * lists are Datasets built by tableQuery. factorRows, equipmentRows and the current-row helpers
 * turn them into the plain rows that the rules planners work on, and addFactors, addEquipment and
 * deleteListRows apply the resulting plans. Copying and deleting a whole survey each run as one
 * statement inside a transaction, so the survey row and its lists change together.
 * readSurveyPrintRows gathers the site and list rows the print needs.
 */
#include "HealthSurveyStore.h"

#include "RiskTemplateStore.h"
#include "kit/data/ArrayLiteral.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Result.h"
#include "kit/data/Transaction.h"

namespace risk::health {

using kit::data::Dataset;
using kit::data::DbError;
using kit::data::textArray;

namespace {

const QString kSurveyKey = QStringLiteral("kockazat_felmero_kod");

// Each table name also prefixes its key columns (_kod, _tkod), which deleteListRows and
// deleteWholeList build through %1.
QString tableOf(SurveyList list) {
  switch (list) {
    case SurveyList::Chemicals: return QStringLiteral("kockazat_felmerovegyi");
    case SurveyList::Psychosocial: return QStringLiteral("kockazat_felmeropszicho");
    case SurveyList::Equipment: return QStringLiteral("kockazat_felmeroeve");
  }
  return {};
}

// The columns of the survey and of its lists as the server has them, so that a column added by
// an upgrade is copied too; without the key, the owner columns and the stamps.
QHash<QString, QStringList> copiedColumns(kit::data::Connection& connection) {
  // Besides the stamps and key columns, technologia is left out because copySurvey writes it
  // itself with the suffix. Rows are grouped per table in ordinal order, so a list's plain join
  // and its prefixed() form name the columns in the same order.
  const kit::data::Result rows = connection.exec(QStringLiteral(
      "select table_name, column_name from information_schema.columns where table_schema = current_schema() "
      "and table_name in ('kockazat_felmero', 'kockazat_felmerovegyi', 'kockazat_felmeropszicho', "
      "'kockazat_felmeroeve') and column_name !~ '^(c|m)_(userid|date|time)$' "
      "and column_name !~ '_(kod|pkod|tkod)$' and column_name <> 'technologia' order by table_name, "
      "ordinal_position"));
  QHash<QString, QStringList> columns;
  for (const QVariantHash& row : rows.rows())
    columns[row.value(QStringLiteral("table_name")).toString()]
        << row.value(QStringLiteral("column_name")).toString();
  return columns;
}

QString prefixed(const QStringList& columns, const QString& alias) {
  QStringList out;
  // For example, nev and cas with alias "l" give "l.nev, l.cas", in the same order as the plain
  // join used for the insert's column list.
  for (const QString& c : columns) out << alias + QLatin1Char('.') + c;
  return out.join(QStringLiteral(", "));
}

}  // namespace

std::unique_ptr<Dataset> surveyList(kit::data::Connection& connection) {
  // Filters by the :pkod and :tkod parameters, so only the surveys of one partner's site are
  // listed.
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_felmero"),
      {"select *", "from kockazat_felmero",
       "where (kockazat_felmero_pkod=:pkod) and (kockazat_felmero_tkod=:tkod)", "order by technologia"});
}

QStringList everySurveyQuery() {
  // The same query as surveyList without the site filter.
  return {"select *", "from kockazat_felmero", "order by technologia"};
}

bool anySurvey(kit::data::Connection& connection) {
  // limit 1 stops at the first row found, so the check does not read the whole table.
  return connection.exec(QStringLiteral("select 1 from kockazat_felmero limit 1")).rowCount() > 0;
}

std::unique_ptr<Dataset> chemicalList(kit::data::Connection& connection) {
  // Only the chemicals whose _tkod equals the :tkod parameter are selected.
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_felmerovegyi"),
      {"select *", "from kockazat_felmerovegyi", "where (kockazat_felmerovegyi_tkod=:tkod)", "order by nev"});
}

std::unique_ptr<Dataset> psychosocialList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_felmeropszicho"),
                               {"select *", "from kockazat_felmeropszicho",
                                "where (kockazat_felmeropszicho_tkod=:tkod)", "order by szuloszov"});
}

std::unique_ptr<Dataset> equipmentList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_felmeroeve"),
                               {"select *", "from kockazat_felmeroeve",
                                "where (kockazat_felmeroeve_tkod=:tkod)", "order by szuloszov"});
}

std::unique_ptr<Dataset> psychosocialCodeList(kit::data::Connection& connection) {
  // The code lists are read unfiltered, with keys of their own, so factorAt and equipmentAt give
  // their rows a null key.
  return kit::data::tableQuery(connection, QStringLiteral("fixdata_pszichoalap"),
                               {"select *", "from fixdata_pszichoalap", "order by szuloszov"});
}

std::unique_ptr<Dataset> equipmentCodeList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("fixdata_egyenivedelem"),
                               {"select *", "from fixdata_egyenivedelem", "order by szuloszov"});
}

namespace {

// A value of a row of the list by its column; null for a column the list lacks (the code lists
// have keys of their own names).
QVariant valueOf(const Dataset& list, int row, const QString& column) {
  const int field = list.fieldIndex(column);
  // fieldIndex below 0 means the column is absent.
  return field < 0 ? QVariant() : list.valueAt(row, field);
}

FactorRow factorAt(const Dataset& list, int row) {
  return {valueOf(list, row, QStringLiteral("kockazat_felmeropszicho_kod")),
          valueOf(list, row, QStringLiteral("szuloszov")).toString(),
          valueOf(list, row, QStringLiteral("nev")).toString(),
          valueOf(list, row, QStringLiteral("szulo")).toString()};
}

EquipmentRow equipmentAt(const Dataset& list, int row) {
  return {valueOf(list, row, QStringLiteral("kockazat_felmeroeve_kod")),
          valueOf(list, row, QStringLiteral("szuloszov")).toString(),
          valueOf(list, row, QStringLiteral("nev")).toString(),
          valueOf(list, row, QStringLiteral("szabvany")).toString(),
          valueOf(list, row, QStringLiteral("szulo")).toBool()};
}

}  // namespace

std::vector<FactorRow> factorRows(const Dataset& list) {
  std::vector<FactorRow> rows;
  // One row per record, in the Dataset's order.
  for (int row = 0; row < list.recordCount(); ++row) rows.push_back(factorAt(list, row));
  return rows;
}

FactorRow currentFactor(const Dataset& list) {
  // An empty dataset gives a default row: a null key and empty texts, with group false for
  // equipment.
  return list.isEmpty() ? FactorRow{} : factorAt(list, list.currentRow());
}

std::vector<EquipmentRow> equipmentRows(const Dataset& list) {
  std::vector<EquipmentRow> rows;
  for (int row = 0; row < list.recordCount(); ++row) rows.push_back(equipmentAt(list, row));
  return rows;
}

EquipmentRow currentEquipment(const Dataset& list) {
  return list.isEmpty() ? EquipmentRow{} : equipmentAt(list, list.currentRow());
}

void addFactors(kit::data::Connection& connection, const QVariant& survey, const std::vector<FactorRow>& rows,
                const core::AuditStamp& stamp) {
  // An empty plan sends no statement.
  if (rows.empty()) return;
  QStringList keys, names, parents;
  for (const FactorRow& r : rows) {
    keys << r.szuloszov;
    names << r.nev;
    parents << r.szulo;
  }
  // The three text arrays are unnested together, so every row of a plan goes in with one
  // statement. The key column is not listed, so the table's default fills it, and every row gets
  // the same stamp.
  connection.exec(
      QStringLiteral("insert into kockazat_felmeropszicho (kockazat_felmeropszicho_tkod, szuloszov, "
                     "nev, szulo, c_userid, c_date, c_time) select $1, v.k, v.n, v.p, $5, $6, $7 from "
                     "unnest($2::text[], $3::text[], $4::text[]) as v(k, n, p)"),
      {survey, textArray(keys), textArray(names), textArray(parents), stamp.user, stamp.now.date(),
       stamp.time()});
}

void addEquipment(kit::data::Connection& connection, const QVariant& survey,
                  const std::vector<EquipmentRow>& rows, const core::AuditStamp& stamp) {
  if (rows.empty()) return;
  QStringList keys, names, standards, groups;
  for (const EquipmentRow& r : rows) {
    keys << r.szuloszov;
    names << r.nev;
    standards << r.szabvany;
    // The group flag is sent as the text "t" or "f" and cast with ::boolean.
    groups << (r.group ? QStringLiteral("t") : QStringLiteral("f"));
  }
  // An empty standard is stored as null through nullif.
  connection.exec(
      QStringLiteral("insert into kockazat_felmeroeve (kockazat_felmeroeve_tkod, szuloszov, nev, "
                     "szabvany, szulo, c_userid, c_date, c_time) select $1, v.k, v.n, nullif(v.s, ''), "
                     "v.g::boolean, $6, $7, $8 from unnest($2::text[], $3::text[], $4::text[], "
                     "$5::text[]) as v(k, n, s, g)"),
      {survey, textArray(keys), textArray(names), textArray(standards), textArray(groups), stamp.user,
       stamp.now.date(), stamp.time()});
}

void deleteListRows(kit::data::Connection& connection, SurveyList list, const std::vector<QVariant>& keys) {
  if (keys.empty()) return;
  QList<qlonglong> numbers;
  // Keys are sent together as one int array; a key that is no number converts to 0 through
  // toLongLong.
  for (const QVariant& k : keys) numbers << k.toLongLong();
  const QString table = tableOf(list);
  connection.exec(QStringLiteral("delete from %1 where %1_kod = any($1::int[])").arg(table),
                  {kit::data::intArray(numbers)});
}

void deleteWholeList(kit::data::Connection& connection, SurveyList list, const QVariant& survey) {
  const QString table = tableOf(list);
  // Deletes every row of the list that belongs to the survey, matched on _tkod.
  connection.exec(QStringLiteral("delete from %1 where %1_tkod = $1").arg(table), {survey});
}

std::vector<QVariantHash> siteMachines(kit::data::Connection& connection, const AnalysisSite& site) {
  // The machines are selected by partner and site; they are ordered by name and then by key, so
  // rows with equal names keep a fixed order.
  return connection
      .exec(
          QStringLiteral("select nev, gyartasiszam from gep_munkaeszkoz where gep_munkaeszkoz_pkod = $1 and "
                         "gep_munkaeszkoz_tkod = $2 order by nev, gep_munkaeszkoz_kod"),
          {site.partner, site.site})
      .rows();
}

QString partnerName(kit::data::Connection& connection, const QVariant& partner) {
  return connection.exec(QStringLiteral("select nev from partner where partner_kod = $1"), {partner})
      .value(0, QStringLiteral("nev"))
      .toString();
}

QVariant copySurvey(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& source,
                    const core::AuditStamp& stamp) {
  // The column lists are read from the server on every call.
  const QHash<QString, QStringList> columns = copiedColumns(connection);
  const QStringList head = columns.value(QStringLiteral("kockazat_felmero"));
  const QString suffix = duplicatedSuffix();
  const QString comma = QStringLiteral(", ");
  // A list's copy: its rows under the new survey, in key order.
  const auto list = [&](const QString& table, const QString& alias) {
    // In each list's insert, s.kod is the new survey's key, $1 the source survey, and $5 to $7 the
    // stamp.
    const QStringList c = columns.value(table);
    return QStringLiteral(
               "%2 as (insert into %1 (%1_tkod, %3, c_userid, c_date, c_time) select s.kod, %4, $5, "
               "$6, $7 from s, %1 l where l.%1_tkod = $1 order by l.%1_kod)")
        .arg(table, alias, c.join(comma), prefixed(c, QStringLiteral("l")));
  };
  // The survey copy and its three list copies run as one statement, and commit is reached only
  // when a new key came back.
  kit::data::Transaction transaction(connection);
  // s copies the source survey to the target partner and site ($2, $3), with technologia cut to $4
  // = 200 minus the suffix length and $8 appended, as copiedTechnology does. If the source no
  // longer exists, s is empty, so v, p and e insert nothing and no key is returned.
  const kit::data::Result made = connection.exec(
      QStringLiteral(
          "with s as (insert into kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, "
          "technologia, %1, c_userid, c_date, c_time) select $2, $3, left(coalesce(f.technologia, ''), $4) "
          "|| $8, %2, $5, $6, $7 from kockazat_felmero f where f.kockazat_felmero_kod = $1 returning "
          "kockazat_felmero_kod as kod), %3, %4, %5 select kod from s")
          .arg(head.join(comma), prefixed(head, QStringLiteral("f")),
               list(QStringLiteral("kockazat_felmerovegyi"), QStringLiteral("v")),
               list(QStringLiteral("kockazat_felmeropszicho"), QStringLiteral("p")),
               list(QStringLiteral("kockazat_felmeroeve"), QStringLiteral("e"))),
      {source, site.partner, site.site, TechnologyWidth - int(suffix.size()), stamp.user, stamp.now.date(),
       stamp.time(), suffix});
  // The DbError is thrown before commit, so the transaction is left uncommitted.
  if (made.rowCount() == 0) throw DbError(QStringLiteral("A másolni kívánt felmérés már nem található!"));
  transaction.commit();
  return made.value(0, QStringLiteral("kod"));
}

void deleteSurvey(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& survey) {
  // t locks the survey row only when it belongs to the given partner and site, so a key from
  // another site deletes nothing and raises no error. The three list deletes and the final survey
  // delete all key off t.
  kit::data::Transaction transaction(connection);
  connection.exec(
      QStringLiteral(
          "with t as (select kockazat_felmero_kod as kod from kockazat_felmero where kockazat_felmero_kod "
          "= $1 and kockazat_felmero_pkod = $2 and kockazat_felmero_tkod = $3 for update), "
          "v as (delete from kockazat_felmerovegyi where kockazat_felmerovegyi_tkod in (select kod from t)), "
          "p as (delete from kockazat_felmeropszicho where kockazat_felmeropszicho_tkod in (select kod from "
          "t)), "
          "e as (delete from kockazat_felmeroeve where kockazat_felmeroeve_tkod in (select kod from t)) "
          "delete from kockazat_felmero where kockazat_felmero_kod in (select kod from t)"),
      {survey, site.partner, site.site});
  transaction.commit();
}

SurveyPrintRows readSurveyPrintRows(kit::data::Connection& connection, const QVariant& site,
                                    const QVariant& survey) {
  SurveyPrintRows rows;
  const kit::data::Result siteRow = connection.exec(
      QStringLiteral("select nev, isz, telepules, cim from telephely where telephely_kod = $1"), {site});
  // When no site matches, rows.site stays empty.
  if (siteRow.rowCount() > 0) rows.site = siteRow.rows().front();
  // Each list is read with the survey key as $1 and ordered by name or szuloszov and then by key,
  // so rows with equal sort text come out in a fixed order.
  const auto read = [&](const char* sql) { return connection.exec(QLatin1String(sql), {survey}).rows(); };
  rows.chemicals = read(
      "select * from kockazat_felmerovegyi where kockazat_felmerovegyi_tkod = $1 order by nev, "
      "kockazat_felmerovegyi_kod");
  rows.psychosocial = read(
      "select * from kockazat_felmeropszicho where kockazat_felmeropszicho_tkod = $1 order by "
      "szuloszov, kockazat_felmeropszicho_kod");
  rows.equipment = read(
      "select * from kockazat_felmeroeve where kockazat_felmeroeve_tkod = $1 order by szuloszov, "
      "kockazat_felmeroeve_kod");
  return rows;
}

}  // namespace risk::health
