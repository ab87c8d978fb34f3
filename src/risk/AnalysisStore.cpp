/*
 * Creates, copies, deletes and bulk-edits risk analyses (kockazat_elemzes) together with their
 * points and substances, and builds the lists and print rows the analysis window reads. Each
 * create, copy and delete runs in one kit::data::Transaction, writes the header and its child rows
 * with a single statement of chained data-modifying CTEs, then renumbers the site's analyses
 * before commit. Because of that order, the new or removed row and the renumbering commit
 * together. Copying reads the three tables' columns from information_schema on every call, so it
 * takes over columns without naming them here. Every written row gets the user, date and time of
 * the given core::AuditStamp.
 */
#include "AnalysisStore.h"

#include <QHash>
#include <QStringList>

#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Result.h"
#include "kit/data/TableStatements.h"
#include "kit/data/Transaction.h"
#include "risk/RiskMatrix.h"

namespace risk {

namespace {

using kit::data::Dataset;
using kit::data::DbError;

// The key column that both createAnalysis and copyAnalysis return from the first row of their
// result.
const QString kAnalysisKey = QStringLiteral("kockazat_elemzes_kod");

// The width of the name columns of analyses and templates, when the server does not tell it.
constexpr int NameWidth = 100;

// Thrown by createAnalysis when the template key selects no row, so nothing was inserted.
QString templateGoneMessage() {
  return QStringLiteral("A kiválasztott kockázatelemzési minta már nem található!");
}

// Thrown by copyAnalysis when the source key selects no analysis.
QString analysisGoneMessage() {
  return QStringLiteral("A másolni kívánt kockázatelemzés már nem található!");
}

// Appended to a copied analysis's name. Its length is taken off the name column's width so that
// the cut name plus the suffix still fits.
QString copiedNameSuffix() {
  return QStringLiteral(" - Duplikálva");
}

// Appended to the name of a template made from an analysis. Its 9 characters are taken off
// NameWidth, which leaves 91 for the analysis name.
QString importSuffix() {
  return QStringLiteral(" (Import)");
}

// An empty optional becomes a null QVariant, so the column is written as SQL null and not as 0.
QVariant orNull(const std::optional<int>& value) {
  return value ? QVariant(*value) : QVariant();
}

// The columns of the three analysis tables as the server has them, so that a column added by
// an upgrade is copied too.
struct Column {
  // The column_name from information_schema, used as it stands in the generated insert and select
  // lists.
  QString name;
  // True when data_type is boolean. Only the header copy uses it, to turn a null source value into
  // false.
  bool boolean = false;
  // Taken from character_maximum_length. widthOf falls back to NameWidth when this is 0.
  int width = 0;  // 0 when the column has no length
};

// One query for all three tables in the current schema, grouped by table name and kept in
// ordinal_position order. A table the query does not find has no entry, and value() on it then
// gives an empty list.
QHash<QString, QList<Column>> analysisColumns(kit::data::Connection& connection) {
  const kit::data::Result rows = connection.exec(QStringLiteral(
      "select table_name, column_name, data_type = 'boolean' as logikai, "
      "coalesce(character_maximum_length, 0) as hossz "
      "from information_schema.columns where table_schema = current_schema() and table_name in "
      "('kockazat_elemzes', 'kockazat_elemzespont', 'kockazat_elemzesvegyi') order by table_name, "
      "ordinal_position"));
  QHash<QString, QList<Column>> columns;
  // Each row is appended to the list of its table_name. The query's ordering keeps every list in
  // the table's column order.
  for (const QVariantHash& row : rows.rows())
    columns[row.value(QStringLiteral("table_name")).toString()].append(
        {row.value(QStringLiteral("column_name")).toString(), row.value(QStringLiteral("logikai")).toBool(),
         row.value(QStringLiteral("hossz")).toInt()});
  return columns;
}

// Columns starting with c_ or m_ are treated as creation and modification stamps and are never
// copied. A copy writes fresh c_ values from the AuditStamp and leaves the m_ columns out of the
// insert.
bool isStamp(const QString& column) {
  return column.startsWith(QLatin1String("c_")) || column.startsWith(QLatin1String("m_"));
}

// The columns a copy takes over as they are (`left` and the stamps aside), and the same
// prefixed with "s." for the select; a boolean of the analysis itself starts false when the
// source has none.
struct CopiedColumns {
  // target and source are index-aligned. The n-th target column is filled by the n-th select
  // expression, so joining both with the same separator keeps the insert list and the select list
  // matched.
  QStringList target, source;
};

// Skips the columns in left and every stamp column, and keeps the rest in the server's order.
// Example: columns nev (varchar), jeloles (boolean) and c_userid, with left {nev} and
// booleansFalse true, give target [jeloles] and source [coalesce(s.jeloles, false)].
CopiedColumns copied(const QList<Column>& columns, const QStringList& left, bool booleansFalse) {
  CopiedColumns out;
  for (const Column& c : columns) {
    if (left.contains(c.name) || isStamp(c.name)) continue;
    out.target << c.name;
    // Without booleansFalse, or for a non-boolean column, the source value is taken over as it is,
    // null included.
    out.source << (booleansFalse && c.boolean ? QStringLiteral("coalesce(s.%1, false)").arg(c.name)
                                              : QStringLiteral("s.") + c.name);
  }
  return out;
}

// Returns the width of the first column with this name that has a positive length. Otherwise it
// returns NameWidth: a text column without a length, or a name that is not found, gives 100.
int widthOf(const QList<Column>& columns, const QString& name) {
  for (const Column& c : columns)
    if (c.name == name && c.width > 0) return c.width;
  return NameWidth;
}

}  // namespace

// Used both when the template insert produces no row and to wrap other database errors in
// recordAsTemplate. recordAsTemplate compares against this text to avoid wrapping its own error
// twice.
QString recordAsTemplateFailedMessage() {
  return QStringLiteral("Nem sikerült a jegyzőkönyvet felvenni a minták közé!");
}

// Makes a new analysis for the site from a template and copies the template's points to it. Empty
// default strings are stored as null through nullif. An invalid default date gives today. The new
// analysis's key is returned.
QVariant createAnalysis(kit::data::Connection& connection, const AnalysisSite& site,
                        const QVariant& templateKey, const AnalysisDefaults& defaults, const QDate& today,
                        const core::AuditStamp& stamp) {
  // The insert and the renumbering share this transaction, so they commit together. A throw before
  // commit leaves without committing.
  kit::data::Transaction transaction(connection);
  // The analysis and its points with one statement: a template that is gone gives no analysis
  // and so no points. The points go in sort-key order, so that key order is point order.
  const kit::data::Result made = connection.exec(
      QStringLiteral(
          "with t as (select kockazat_minta_kod, nev, tipus from kockazat_minta where kockazat_minta_kod = "
          "$3), "
          "a as (insert into kockazat_elemzes (kockazat_elemzes_pkod, kockazat_elemzes_tkod, nev, minta_kod, "
          "minta_nev, minta_tipus, adatszolg, vegezte, beosztas, vizsghelye, kelthely, datum_keltido, "
          "jeloles, "
          "felulvizsg, c_userid, c_date, c_time) "
          "select $1, $2, t.nev, t.kockazat_minta_kod, t.nev, t.tipus, nullif($4, ''), nullif($5, ''), "
          "nullif($6, ''), nullif($7, ''), nullif($8, ''), $9::date, false, false, $10, $11, $12 from t "
          "returning kockazat_elemzes_kod), "
          "p as (insert into kockazat_elemzespont (kockazat_elemzespont_tkod, engedely, szulo, ertek, "
          "melyseg, "
          "sorszam, sorszamszov, szoveg, szuloszov, eszrevetel, javaslat, c_userid, c_date, c_time) "
          "select a.kockazat_elemzes_kod, s.engedely, s.szulo, s.ertek, s.melyseg, s.sorszam, s.sorszamszov, "
          "s.szoveg, s.szuloszov, s.eszrevetel, s.javaslat, $10, $11, $12 from a, kockazat_mintapont s "
          "where s.kockazat_mintapont_tkod = $3 order by ") +
          kit::data::pointNumberOrder(QStringLiteral("s.sorszamszov")) +
          QStringLiteral(", "
                         "s.kockazat_mintapont_kod) "
                         "select kockazat_elemzes_kod from a"),
      {site.partner, site.site, templateKey, defaults.adatszolg, defaults.vegezte, defaults.beosztas,
       defaults.vizsghelye, defaults.kelthely, defaults.datum.isValid() ? defaults.datum : today, stamp.user,
       stamp.now.date(), stamp.time()});
  // The CTE t selects nothing when the template key no longer exists, so a and p insert nothing
  // and the final select returns no row.
  if (made.rowCount() == 0) throw DbError(templateGoneMessage());
  // Renumbering after the insert gives the new analysis its sorszam as its rank among the site's
  // keys.
  renumberAnalyses(connection, site);
  transaction.commit();
  return made.value(0, kAnalysisKey);
}

// Sets sorszam to the rank of each analysis's key within one partner and site. Example: keys 7, 9
// and 12 get 1, 2 and 3. After 9 is deleted, 12 becomes 2 and 7 keeps 1.
void renumberAnalyses(kit::data::Connection& connection, const AnalysisSite& site) {
  // Only the rows whose number changes are written.
  connection.exec(
      QStringLiteral("update kockazat_elemzes e set sorszam = n.number from (select kockazat_elemzes_kod, "
                     "row_number() over (order by kockazat_elemzes_kod) as number from kockazat_elemzes "
                     "where kockazat_elemzes_pkod = $1 and kockazat_elemzes_tkod = $2) n "
                     "where e.kockazat_elemzes_kod = n.kockazat_elemzes_kod and e.sorszam is distinct from "
                     "n.number"),
      {site.partner, site.site});
}

// Copies the source analysis with its points and substances into the given site. The new name is
// the source name plus the copy suffix. A non-empty default replaces the matching source value, an
// empty one keeps it, and the date is the default date or today, never the source's date.
QVariant copyAnalysis(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& source,
                      const AnalysisDefaults& defaults, const QDate& today, const core::AuditStamp& stamp) {
  // Read on every call, so the generated statement follows the live schema.
  const QHash<QString, QList<Column>> columns = analysisColumns(connection);
  // The header's own key, site columns, name and the columns the defaults cover are left out here,
  // because the statement writes them by hand.
  const QList<Column>& headerColumns = columns.value(QStringLiteral("kockazat_elemzes"));
  // The name and the remembered columns are written apart: the name with its suffix, the
  // remembered ones over the copied ones.
  const CopiedColumns header =
      copied(headerColumns,
             {"kockazat_elemzes_kod", "kockazat_elemzes_pkod", "kockazat_elemzes_tkod", "nev", "adatszolg",
              "vegezte", "beosztas", "vizsghelye", "kelthely", "datum_keltido"},
             true);
  // Point copies start without felelos and datum_hatarido. Point booleans are copied as they are,
  // nulls included.
  const CopiedColumns points =
      copied(columns.value(QStringLiteral("kockazat_elemzespont")),
             {"kockazat_elemzespont_kod", "kockazat_elemzespont_tkod", "felelos", "datum_hatarido"}, false);
  // Substances take over every column but their own key, their parent key and the stamps.
  const CopiedColumns substances = copied(columns.value(QStringLiteral("kockazat_elemzesvegyi")),
                                          {"kockazat_elemzesvegyi_kod", "kockazat_elemzesvegyi_tkod"}, false);
  const QString suffix = copiedNameSuffix();
  const QString comma = QStringLiteral(", ");

  kit::data::Transaction transaction(connection);
  // %1 to %6 receive the joined column lists. $4 is the name width minus the suffix length: a
  // width of 100 and the 13-character suffix give left(nev, 87), and with the suffix that is 100
  // characters. Points are inserted in point-number order, then by key, so the new keys follow
  // point order.
  const kit::data::Result made = connection.exec(
      (QStringLiteral(
           "with a as (insert into kockazat_elemzes (kockazat_elemzes_pkod, kockazat_elemzes_tkod, nev, "
           "adatszolg, vegezte, beosztas, vizsghelye, kelthely, datum_keltido, %1, c_userid, c_date, c_time) "
           "select $2, $3, left(coalesce(s.nev, ''), $4) || $5, coalesce(nullif($6, ''), s.adatszolg), "
           "coalesce(nullif($7, ''), s.vegezte), coalesce(nullif($8, ''), s.beosztas), "
           "coalesce(nullif($9, ''), s.vizsghelye), coalesce(nullif($10, ''), s.kelthely), $11::date, %2, "
           "$12, $13, $14 from kockazat_elemzes s where s.kockazat_elemzes_kod = $1 "
           "returning kockazat_elemzes_kod), "
           "p as (insert into kockazat_elemzespont (kockazat_elemzespont_tkod, %3, c_userid, c_date, c_time) "
           "select a.kockazat_elemzes_kod, %4, $12, $13, $14 from a, kockazat_elemzespont s "
           "where s.kockazat_elemzespont_tkod = $1 order by ") +
       kit::data::pointNumberOrder(QStringLiteral("s.sorszamszov")) +
       QStringLiteral(
           ", "
           "s.kockazat_elemzespont_kod), "
           "v as (insert into kockazat_elemzesvegyi (kockazat_elemzesvegyi_tkod, %5, c_userid, c_date, "
           "c_time) "
           "select a.kockazat_elemzes_kod, %6, $12, $13, $14 from a, kockazat_elemzesvegyi s "
           "where s.kockazat_elemzesvegyi_tkod = $1 order by s.kockazat_elemzesvegyi_kod) "
           "select kockazat_elemzes_kod from a"))
          .arg(header.target.join(comma), header.source.join(comma), points.target.join(comma),
               points.source.join(comma), substances.target.join(comma), substances.source.join(comma)),
      {source, site.partner, site.site, widthOf(headerColumns, QStringLiteral("nev")) - int(suffix.size()),
       suffix, defaults.adatszolg, defaults.vegezte, defaults.beosztas, defaults.vizsghelye,
       defaults.kelthely, defaults.datum.isValid() ? defaults.datum : today, stamp.user, stamp.now.date(),
       stamp.time()});
  // No row means the source analysis was not found, so the CTEs inserted nothing.
  if (made.rowCount() == 0) throw DbError(analysisGoneMessage());
  // The site's numbers are recalculated after the insert, inside the same transaction, as in
  // createAnalysis.
  renumberAnalyses(connection, site);
  transaction.commit();
  return made.value(0, kAnalysisKey);
}

// Makes a template (kockazat_minta) from an analysis. The template takes the analysis's
// minta_tipus as its type, and its name is the analysis name cut to 91 characters plus the import
// suffix. The points are copied with masol set to false, and the new template key is returned. Any
// failure is reported as recordAsTemplateFailedMessage unless it is a connection error.
QVariant recordAsTemplate(kit::data::Connection& connection, const QVariant& analysis,
                          const core::AuditStamp& stamp) {
  const QString suffix = importSuffix();
  try {
    // The transaction is inside the try, so it ends before the catch turns the error into a new
    // DbError.
    kit::data::Transaction transaction(connection);
    // The template and its points with one statement, the points in sort-key order.
    const kit::data::Result made = connection.exec(
        QStringLiteral(
            "with t as (insert into kockazat_minta (nev, tipus, masol, c_userid, c_date, c_time) "
            "select left(coalesce(nev, ''), $2) || $3, minta_tipus, false, $4, $5, $6 from kockazat_elemzes "
            "where kockazat_elemzes_kod = $1 returning kockazat_minta_kod), "
            "p as (insert into kockazat_mintapont (kockazat_mintapont_tkod, szulo, ertek, melyseg, sorszam, "
            "sorszamszov, szoveg, engedely, szuloszov, eszrevetel, javaslat, masol, c_userid, c_date, "
            "c_time) "
            "select t.kockazat_minta_kod, s.szulo, s.ertek, s.melyseg, s.sorszam, s.sorszamszov, s.szoveg, "
            "s.engedely, s.szuloszov, s.eszrevetel, s.javaslat, false, $4, $5, $6 from t, "
            "kockazat_elemzespont s "
            "where s.kockazat_elemzespont_tkod = $1 order by ") +
            kit::data::pointNumberOrder(QStringLiteral("s.sorszamszov")) +
            QStringLiteral(", "
                           "s.kockazat_elemzespont_kod) "
                           "select kockazat_minta_kod from t"),
        {analysis, NameWidth - int(suffix.size()), suffix, stamp.user, stamp.now.date(), stamp.time()});
    // No row means the analysis key selects nothing.
    if (made.rowCount() == 0) throw DbError(recordAsTemplateFailedMessage());
    transaction.commit();
    return made.value(0, QStringLiteral("kockazat_minta_kod"));
  } catch (const DbError& e) {
    // A lost connection is told as it is: the watchdog takes over.
    if (e.kind() == DbError::Kind::Connection || e.message() == recordAsTemplateFailedMessage()) throw;
    // Any other database error is replaced by the fixed message but keeps its kind.
    throw DbError(recordAsTemplateFailedMessage(), e.kind());
  }
}

// Deletes the analysis, its points and its substances, but only if the analysis belongs to this
// partner and site. Otherwise t is empty, nothing is deleted and no error is raised.
void deleteAnalysis(kit::data::Connection& connection, const AnalysisSite& site, const QVariant& analysis) {
  kit::data::Transaction transaction(connection);
  // Points, substances and the analysis with one statement, only when the analysis is of this
  // site; its row is locked first so that nothing is added to it meanwhile.
  connection.exec(
      QStringLiteral(
          "with t as (select kockazat_elemzes_kod as kod from kockazat_elemzes "
          "where kockazat_elemzes_kod = $1 and kockazat_elemzes_pkod = $2 and kockazat_elemzes_tkod = $3 "
          "for update), "
          "p as (delete from kockazat_elemzespont where kockazat_elemzespont_tkod in (select kod from t)), "
          "v as (delete from kockazat_elemzesvegyi where kockazat_elemzesvegyi_tkod in "
          "(select kod from t)) "
          "delete from kockazat_elemzes where kockazat_elemzes_kod in (select kod from t)"),
      {analysis, site.partner, site.site});
  // Closes the gap the removed analysis leaves in the site's numbering. It runs even when nothing
  // was deleted, and then it changes no row.
  renumberAnalyses(connection, site);
  transaction.commit();
}

// Changes every point of one analysis at once, group points included. $1 to $4 are shared by both
// statements, and the command's own values follow from $5.
void applyBulk(kit::data::Connection& connection, const QVariant& analysis, BulkCommand command,
               const core::AuditStamp& stamp) {
  // The analysis key and the stamp fill $1 to $4. Each branch appends its own values after them.
  const QVariantList stamped{analysis, stamp.user, stamp.now.date(), stamp.time()};
  switch (command) {
    case BulkCommand::AllPrintable:
    case BulkCommand::NonePrintable:
      // nyomtathato becomes true for AllPrintable and false for NonePrintable.
      connection.exec(QStringLiteral("update kockazat_elemzespont set nyomtathato = $5, m_userid = $2, "
                                     "m_date = $3, m_time = $4 where kockazat_elemzespont_tkod = $1"),
                      stamped + QVariantList{command == BulkCommand::AllPrintable});
      return;
    case BulkCommand::LowRisk:
    case BulkCommand::ClearRisk: {
      // Endpoints and group points alike.
      const Assessment a = command == BulkCommand::LowRisk ? lowRisk() : clearedRisk();
      connection.exec(
          QStringLiteral(
              "update kockazat_elemzespont set kovetkezmeny = $5, valoszinuseg = $6, kritikussag = $7, "
              "intezkedes = nullif($8, ''), sullyozas = $9, m_userid = $2, m_date = $3, m_time = $4 "
              "where kockazat_elemzespont_tkod = $1"),
          stamped + QVariantList{orNull(a.kovetkezmeny), orNull(a.valoszinuseg), a.kritikussag, a.intezkedes,
                                 orNull(a.sullyozas)});
      return;
    }
  }
}

// Sets today's date on every analysis of the site. The distinct check means only the rows that
// change get new m_ stamps.
void dateAnalysesToday(kit::data::Connection& connection, const AnalysisSite& site, const QDate& today,
                       const core::AuditStamp& stamp) {
  // An analysis already dated today is not saved again.
  connection.exec(
      QStringLiteral("update kockazat_elemzes set datum_keltido = $3, m_userid = $4, m_date = $5, "
                     "m_time = $6 where kockazat_elemzes_pkod = $1 and kockazat_elemzes_tkod = $2 "
                     "and datum_keltido is distinct from $3"),
      {site.partner, site.site, today, stamp.user, stamp.now.date(), stamp.time()});
}

// ---------------------------------------------------------------- the lists of the analysis window

std::unique_ptr<Dataset> analysisList(kit::data::Connection& connection) {
  // The :pkod and :tkod parameters are not bound here. The list is ordered by name through
  // analysisOrder.
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_elemzes"),
                               {"select *", "from kockazat_elemzes",
                                "where (kockazat_elemzes_pkod=:pkod) and (kockazat_elemzes_tkod=:tkod)",
                                analysisOrder(AnalysisOrder::Name)});
}

// Returns the order clause for a list. A value not handled by the switch gives an empty string.
QString analysisOrder(AnalysisOrder order) {
  switch (order) {
    case AnalysisOrder::Name: return QStringLiteral("order by nev");
    case AnalysisOrder::Number: return QStringLiteral("order by sorszam");
  }
  return {};
}

// Points are ordered by the same pointNumberOrder expression that the copies use for their insert
// order.
std::unique_ptr<Dataset> analysisPointList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_elemzespont"),
      {"select *", "from kockazat_elemzespont", "where (kockazat_elemzespont_tkod=:tkod)",
       QStringLiteral("order by ") + kit::data::pointNumberOrder(QStringLiteral("sorszamszov"))});
}

// Substances of one analysis, bound through :tkod and ordered by name, as in the print rows.
std::unique_ptr<Dataset> analysisSubstanceList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_elemzesvegyi"),
      {"select *", "from kockazat_elemzesvegyi", "where (kockazat_elemzesvegyi_tkod=:tkod)", "order by nev"});
}

// Query lines for every analysis of every site, without parameters.
QStringList everyAnalysisQuery() {
  return {"select *", "from kockazat_elemzes", "order by nev"};
}

// Query lines for every substance of every analysis, without parameters.
QStringList everyAnalysisSubstanceQuery() {
  return {"select *", "from kockazat_elemzesvegyi", "order by nev"};
}

// Lists the partner's contacts whose kfelelos flag is true. The partner is bound to :pkod here.
std::unique_ptr<Dataset> responsibleContactList(kit::data::Connection& connection, const QVariant& partner) {
  auto contacts = std::make_unique<Dataset>(connection);
  contacts->sqlLines() = {"select *", "from partner_kapcsolat",
                          "where (partner_kapcsolat_pkod=:pkod) and (kfelelos = true)", "order by nev"};
  contacts->setParam(QStringLiteral("pkod"), partner);
  return contacts;
}

// limit 1 stops at the first row. The result is true when any analysis exists, whatever its site.
bool anyAnalysis(kit::data::Connection& connection) {
  return connection.exec(QStringLiteral("select 1 from kockazat_elemzes limit 1")).rowCount() > 0;
}

// Adds a copy of a substance row to the given analysis and returns the new key. The same column
// list, placed at %1 twice, fills the insert and the select, so each value lands in its own
// column.
QVariant copyAnalysisSubstance(kit::data::Connection& connection, const QVariant& analysis,
                               const QVariant& substance, const core::AuditStamp& stamp) {
  // Everything of the chosen row but the quantities, the exposed persons and the estimate.
  QStringList columns{"nev",
                      "cas",
                      "eu",
                      "jel",
                      "rmondat",
                      "smondat",
                      "veszely_jelleg",
                      "gyarto",
                      "halmazallapot",
                      "tuzosztaly",
                      "kockazat",
                      "erintkezes",
                      "egyenivedoeszkoz",
                      "intezkedes",
                      "expozicios_ido"};
  // Adds tevekenyseg1 to tevekenyseg7.
  for (int n = 1; n <= 7; ++n) columns << QStringLiteral("tevekenyseg%1").arg(n);
  // Adds four groups of three columns, v_nev_n, v_mennyiseg_n and v_ak_n, which makes twelve
  // columns.
  for (int n = 1; n <= 4; ++n)
    columns << QStringLiteral("v_nev_%1").arg(n) << QStringLiteral("v_mennyiseg_%1").arg(n)
            << QStringLiteral("v_ak_%1").arg(n);
  const QString list = columns.join(QStringLiteral(", "));
  return connection
      .exec(QStringLiteral(
                "insert into kockazat_elemzesvegyi (kockazat_elemzesvegyi_tkod, %1, c_userid, c_date, "
                "c_time) select $1, %1, $3, $4, $5 from kockazat_elemzesvegyi where "
                "kockazat_elemzesvegyi_kod = $2 returning kockazat_elemzesvegyi_kod")
                .arg(list),
            {analysis, substance, stamp.user, stamp.now.date(), stamp.time()})
      .value(0, QStringLiteral("kockazat_elemzesvegyi_kod"));
}

// Collects the rows a print needs for an analysis: the partner and doctor names of the site, and
// the points, substances and risk types in the orders that AnalysisPrint describes.
AnalysisPrintRows readAnalysisPrintRows(kit::data::Connection& connection, const QVariant& site,
                                        const QVariant& analysis) {
  AnalysisPrintRows rows;
  // The site row is joined to its partner to read the partner's name and the site's occupational
  // doctor.
  const kit::data::Result names = connection.exec(
      QStringLiteral("select p.nev, t.orvos_nev from telephely t join partner p on p.partner_kod = "
                     "t.telephely_pkod where t.telephely_kod = $1"),
      {site});
  rows.partnerName = names.value(0, QStringLiteral("nev")).toString();
  rows.doctorName = names.value(0, QStringLiteral("orvos_nev")).toString();
  rows.points =
      connection
          .exec(QStringLiteral("select * from kockazat_elemzespont where kockazat_elemzespont_tkod = "
                               "$1 order by ") +
                    kit::data::pointNumberOrder(QStringLiteral("sorszamszov")),
                {analysis})
          .rows();
  rows.substances =
      connection
          .exec(QStringLiteral(
                    "select * from kockazat_elemzesvegyi where kockazat_elemzesvegyi_tkod = $1 order by nev"),
                {analysis})
          .rows();
  // The types are read in key order as key and name pairs, which typeCodeOf searches by name.
  const kit::data::Result types = connection.exec(
      QStringLiteral("select kockazat_tipus_kod, tipusnev from kockazat_tipus order by kockazat_tipus_kod"));
  for (const QVariantHash& type : types.rows())
    rows.types.emplace_back(type.value(QStringLiteral("kockazat_tipus_kod")).toInt(),
                            type.value(QStringLiteral("tipusnev")).toString());
  return rows;
}

}  // namespace risk
