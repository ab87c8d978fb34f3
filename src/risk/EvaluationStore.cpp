/*
 * Runs the SQL behind risk evaluations in two ways: editable lists come from kit::data::tableQuery
 * with named placeholders (:pkod, :tkod, :okod) that are bound later, and direct statements go
 * through Connection::exec with positional $n parameters. Each change that spans several tables
 * (copying a job, deleting a job or an evaluation, toggling a link) is a single statement built
 * from data-modifying CTEs. copyJob and deleteEvaluation also wrap that statement in a
 * kit::data::Transaction, committed only after it returns. The nested reads fetch parent rows
 * first and index them by key in a QHash, then attach child rows from a second ordered query.
 */
#include "EvaluationStore.h"

#include <QHash>

#include "kit/data/ArrayLiteral.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Result.h"
#include "kit/data/TableStatements.h"
#include "kit/data/Transaction.h"

namespace risk::evaluation {

using kit::data::Dataset;

namespace {

// The link table of a kind and its column naming the document.
struct LinkTable {
  // table is the link table for one kind, and documentColumn is the column in it that holds the
  // document key. toggleInclusion pastes both into the SQL text with QString::arg, so they only
  // ever come from the literals in linkOf.
  QString table, documentColumn;
};
// Each Included value has its own case. The final empty return is reached only for a value outside
// the enum, and it gives an empty table and column.
LinkTable linkOf(Included kind) {
  switch (kind) {
    case Included::Analysis:
      return {QStringLiteral("kockazat_ertekelespontok"), QStringLiteral("elemzes_kod")};
    case Included::Psychosocial:
      return {QStringLiteral("kockazat_ertekelespszpontok"), QStringLiteral("pszelemzes_kod")};
    case Included::Survey:
      return {QStringLiteral("kockazat_ertekelesfelmero"), QStringLiteral("felmero_kod")};
  }
  return {};
}

}  // namespace

// The table name passed first is the table the dataset is tied to. The :pkod and :tkod
// placeholders are left unbound here, and whoever opens the dataset must set them.
std::unique_ptr<Dataset> evaluationList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_ertekeles"),
      {"select *", "from kockazat_ertekeles",
       "where (kockazat_ertekeles_pkod=:pkod) and (kockazat_ertekeles_tkod=:tkod)", "order by nev"});
}

// Only :tkod filters here, so the jobs of one evaluation are listed whatever site they came from.
std::unique_ptr<Dataset> jobList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_ertekelesosztaly"),
                               {"select *", "from kockazat_ertekelesosztaly",
                                "where (kockazat_ertekelesosztaly_tkod=:tkod)", "order by feor"});
}

// Ordering by sorszam and then by key gives analyses with equal numbers a fixed order between
// reloads.
std::unique_ptr<Dataset> siteAnalyses(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_elemzes"),
                               {"select *", "from kockazat_elemzes",
                                "where (kockazat_elemzes_pkod=:pkod) and (kockazat_elemzes_tkod=:tkod)",
                                "order by sorszam, kockazat_elemzes_kod"});
}

// The surveys are ordered by their technology text, which is also the name readEvaluationPrintRows
// prints for them.
std::unique_ptr<Dataset> siteSurveys(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_felmero"),
      {"select *", "from kockazat_felmero",
       "where (kockazat_felmero_pkod=:pkod) and (kockazat_felmero_tkod=:tkod)", "order by technologia"});
}

// Same pkod/tkod filter as the other site lists, ordered by name.
std::unique_ptr<Dataset> sitePsychosocialExaminations(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("kockazat_pszelemzes"),
      {"select *", "from kockazat_pszelemzes",
       "where (kockazat_pszelemzes_pkod=:pkod) and (kockazat_pszelemzes_tkod=:tkod)", "order by nev"});
}

// Only the first result row is read. The site key is bound as $1 and is not spliced into the text.
QString siteDoctor(kit::data::Connection& connection, const QVariant& site) {
  return connection.exec(QStringLiteral("select orvos_nev from telephely where telephely_kod = $1"), {site})
      .value(0, QStringLiteral("orvos_nev"))
      .toString();
}

// nullif turns an empty string into NULL, and concat_ws skips NULLs. So 'Kiss' with '' gives
// 'Kiss' with no trailing space, and two empty columns give an empty string.
QString partnerManager(kit::data::Connection& connection, const QVariant& partner) {
  return connection
      .exec(
          QStringLiteral("select concat_ws(' ', nullif(vezeto, ''), nullif(vezetomegsz, '')) as vezeto from "
                         "partner where partner_kod = $1"),
          {partner})
      .value(0, QStringLiteral("vezeto"))
      .toString();
}

// Returns only the SQL lines, with no placeholders, so the caller builds the dataset. It spans the
// jobs of every evaluation.
QStringList everyJobQuery() {
  return {"select *", "from kockazat_ertekelesosztaly", "order by munkakor"};
}

// CTE j inserts a copy of the source job under evaluation $1 and returns the new key. CTE x copies
// every exposure of the source job onto j.kod. Because x reads from j, no job means no exposures.
// PostgreSQL runs x even though the final select names only j.
QVariant copyJob(kit::data::Connection& connection, const QVariant& evaluation, const QVariant& source,
                 const core::AuditStamp& stamp) {
  // If the throw below is reached, control leaves before commit, so this transaction is never
  // committed.
  kit::data::Transaction transaction(connection);
  const kit::data::Result made = connection.exec(
      QStringLiteral(
          "with j as (insert into kockazat_ertekelesosztaly (kockazat_ertekelesosztaly_tkod, munkakor, feor, "
          "javaslat, c_userid, c_date, c_time) select $1, munkakor, feor, javaslat, $3, $4, $5 from "
          "kockazat_ertekelesosztaly where kockazat_ertekelesosztaly_kod = $2 returning "
          "kockazat_ertekelesosztaly_kod as kod), "
          "x as (insert into kockazat_ertekelesexpozicio (kockazat_ertekelesexpozicio_tkod, "
          "kockazat_ertekelesexpozicio_okod, sorszamszov, expozicio, szulo, c_userid, c_date, c_time) "
          "select $1, j.kod, s.sorszamszov, s.expozicio, s.szulo, $3, $4, $5 from j, "
          "kockazat_ertekelesexpozicio s where s.kockazat_ertekelesexpozicio_okod = $2 order by "
          "s.sorszamszov, s.kockazat_ertekelesexpozicio_kod) "
          "select kod from j"),
      {evaluation, source, stamp.user, stamp.now.date(), stamp.time()});
  // Zero rows means the source key matched no job, so j inserted nothing and x had nothing to join
  // with.
  if (made.rowCount() == 0)
    throw kit::data::DbError(QStringLiteral("A másolni kívánt munkakör már nem található!"));
  transaction.commit();
  // The new key is read from the Result already held, so the read does not depend on the committed
  // transaction.
  return made.value(0, QStringLiteral("kod"));
}

// The exposures (linked by okod) and the job go in one statement, so either both deletions apply
// or neither does.
void deleteJob(kit::data::Connection& connection, const QVariant& job) {
  connection.exec(
      QStringLiteral("with x as (delete from kockazat_ertekelesexpozicio where "
                     "kockazat_ertekelesexpozicio_okod = $1) delete from kockazat_ertekelesosztaly "
                     "where kockazat_ertekelesosztaly_kod = $1"),
      {job});
}

// Both placeholders must be bound: :tkod with the evaluation key and :okod with the job key.
std::unique_ptr<Dataset> exposureList(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("kockazat_ertekelesexpozicio"),
                               {"select *", "from kockazat_ertekelesexpozicio",
                                "where (kockazat_ertekelesexpozicio_tkod=:tkod) and "
                                "(kockazat_ertekelesexpozicio_okod=:okod)",
                                "order by sorszamszov"});
}

// The catalogue has no parameters. Its rows are shaped the same as the exposure list, so
// exposureAt reads both.
std::unique_ptr<Dataset> exposureCatalogue(kit::data::Connection& connection) {
  return kit::data::tableQuery(connection, QStringLiteral("fixdata_expozicio"),
                               {"select *", "from fixdata_expozicio", "order by sorszamszov"});
}

namespace {

// A column missing from the dataset gives an invalid QVariant, which toString turns into an empty
// string. A list without szulo therefore yields rows with an empty szulo instead of failing. The
// initializer follows ExposureRow's member order: key, sorszamszov, expozicio, szulo.
ExposureRow exposureAt(const Dataset& list, int row) {
  const auto at = [&](const QString& column) {
    const int field = list.fieldIndex(column);
    return field < 0 ? QVariant() : list.valueAt(row, field);
  };
  return {at(QStringLiteral("kockazat_ertekelesexpozicio_kod")), at(QStringLiteral("sorszamszov")).toString(),
          at(QStringLiteral("expozicio")).toString(), at(QStringLiteral("szulo")).toString()};
}

}  // namespace

// One row per record, in dataset order, whatever the current row is.
std::vector<ExposureRow> exposureRows(const Dataset& list) {
  std::vector<ExposureRow> rows;
  for (int row = 0; row < list.recordCount(); ++row) rows.push_back(exposureAt(list, row));
  return rows;
}

// An empty list gives a default ExposureRow, with an invalid key and empty texts, instead of
// reading a nonexistent row.
ExposureRow currentExposure(const Dataset& list) {
  return list.isEmpty() ? ExposureRow{} : exposureAt(list, list.currentRow());
}

void addExposures(kit::data::Connection& connection, const QVariant& evaluation, const QVariant& job,
                  const std::vector<ExposureRow>& rows, const core::AuditStamp& stamp) {
  // An empty selection sends no statement.
  if (rows.empty()) return;
  // The three lists run in parallel: index i in each comes from rows[i]. unnest with several
  // arrays zips them by position, so two rows (k1,e1,s1) and (k2,e2,s2) become two inserted rows.
  // A row's own key is not sent, so each insert gets its key from the table.
  QStringList keys, texts, levels;
  for (const ExposureRow& r : rows) {
    keys << r.sorszamszov;
    texts << r.expozicio;
    levels << r.szulo;
  }
  connection.exec(
      QStringLiteral("insert into kockazat_ertekelesexpozicio (kockazat_ertekelesexpozicio_tkod, "
                     "kockazat_ertekelesexpozicio_okod, sorszamszov, expozicio, szulo, c_userid, c_date, "
                     "c_time) select $1, $2, v.k, v.e, v.s, $6, $7, $8 from unnest($3::text[], $4::text[], "
                     "$5::text[]) as v(k, e, s)"),
      {evaluation, job, kit::data::textArray(keys), kit::data::textArray(texts), kit::data::textArray(levels),
       stamp.user, stamp.now.date(), stamp.time()});
}

// An empty key list sends no statement.
void deleteExposures(kit::data::Connection& connection, const std::vector<QVariant>& keys) {
  if (keys.empty()) return;
  QList<qlonglong> numbers;
  // Each key is converted with toLongLong, where an invalid variant gives 0. All keys then travel
  // as one int array, matched with any().
  for (const QVariant& k : keys) numbers << k.toLongLong();
  connection.exec(
      QStringLiteral("delete from kockazat_ertekelesexpozicio where kockazat_ertekelesexpozicio_kod = "
                     "any($1::int[])"),
      {kit::data::intArray(numbers)});
}

// Survey breaks out to the final return, and that return also covers any value outside the enum.
const QSet<int>& Inclusions::of(Included kind) const {
  switch (kind) {
    case Included::Analysis: return analyses;
    case Included::Psychosocial: return psychosocial;
    case Included::Survey: break;
  }
  return surveys;
}

Inclusions readInclusions(kit::data::Connection& connection, const QVariant& evaluation) {
  // union all tags each link row with 'a', 'p' or 'f', so the three lists are read in one round
  // trip.
  const kit::data::Result rows = connection.exec(
      QStringLiteral("select 'a' as kind, elemzes_kod as kod from kockazat_ertekelespontok where "
                     "kockazat_ertekelespontok_tkod = $1 "
                     "union all select 'p', pszelemzes_kod from kockazat_ertekelespszpontok where "
                     "kockazat_ertekelespszpontok_tkod = $1 "
                     "union all select 'f', felmero_kod from kockazat_ertekelesfelmero where "
                     "kockazat_ertekelesfelmero_tkod = $1"),
      {evaluation});
  // The three sets are QSets, so duplicate link rows collapse into one key.
  Inclusions inclusions;
  for (const QVariantHash& row : rows.rows()) {
    const QString kind = row.value(QStringLiteral("kind")).toString();
    const int key = row.value(QStringLiteral("kod")).toInt();
    (kind == QLatin1String("a")   ? inclusions.analyses
     : kind == QLatin1String("p") ? inclusions.psychosocial
                                  : inclusions.surveys)
        .insert(key);
  }
  return inclusions;
}

bool toggleInclusion(kit::data::Connection& connection, const QVariant& evaluation, Included kind,
                     const QVariant& document, const core::AuditStamp& stamp) {
  // For Analysis the text becomes kockazat_ertekelespontok with elemzes_kod, and %1_tkod expands
  // to kockazat_ertekelespontok_tkod.
  const LinkTable link = linkOf(kind);
  // Deleted when it is there, else added: one statement, so that a double click is one change.
  const kit::data::Result result = connection.exec(
      QStringLiteral(
          "with gone as (delete from %1 where %1_tkod = $1 and %2 = $2 returning 1), "
          "added as (insert into %1 (%1_tkod, %2, c_userid, c_date, c_time) select $1, $2, $3, $4, $5 "
          "where not exists (select 1 from gone) returning 1) "
          "select count(*) as included from added")
          .arg(link.table, link.documentColumn),
      {evaluation, document, stamp.user, stamp.now.date(), stamp.time()});
  // gone deletes any matching link rows. added inserts only when gone returned nothing. The count
  // from added is 1 after an insert and 0 after a delete, so a value above 0 means the document is
  // now included.
  return result.value(0, QStringLiteral("included")).toInt() > 0;
}

void deleteEvaluation(kit::data::Connection& connection, const AnalysisSite& site,
                      const QVariant& evaluation) {
  // CTE e finds the evaluation only when it belongs to the given partner and site, and locks it
  // with FOR UPDATE. Every other delete is keyed on e, so a key from another site removes nothing.
  // Exposures are matched on their evaluation column (tkod), not through the jobs.
  kit::data::Transaction transaction(connection);
  connection.exec(
      QStringLiteral("with e as (select kockazat_ertekeles_kod as kod from kockazat_ertekeles where "
                     "kockazat_ertekeles_kod = "
                     "$1 and kockazat_ertekeles_pkod = $2 and kockazat_ertekeles_tkod = $3 for update), "
                     "x as (delete from kockazat_ertekelesexpozicio where kockazat_ertekelesexpozicio_tkod "
                     "in (select kod "
                     "from e)), "
                     "j as (delete from kockazat_ertekelesosztaly where kockazat_ertekelesosztaly_tkod in "
                     "(select kod from e)), "
                     "a as (delete from kockazat_ertekelespontok where kockazat_ertekelespontok_tkod in "
                     "(select kod from e)), "
                     "p as (delete from kockazat_ertekelespszpontok where kockazat_ertekelespszpontok_tkod "
                     "in (select kod from "
                     "e)), "
                     "f as (delete from kockazat_ertekelesfelmero where kockazat_ertekelesfelmero_tkod in "
                     "(select kod from e)) "
                     "delete from kockazat_ertekeles where kockazat_ertekeles_kod in (select kod from e)"),
      {evaluation, site.partner, site.site});
  transaction.commit();
}

std::vector<IncludedAnalysis> readIncludedAnalyses(kit::data::Connection& connection,
                                                   const QVariant& evaluation) {
  // sorszam falls back to 0. tipuskod is the smallest kockazat_tipus key whose tipusnev equals the
  // analysis's minta_tipus, or 0 when no type matches.
  const kit::data::Result heads = connection.exec(
      QStringLiteral(
          "select a.kockazat_elemzes_kod as kod, coalesce(a.sorszam, 0) as sorszam, "
          "coalesce((select min(t.kockazat_tipus_kod) from kockazat_tipus t where t.tipusnev = "
          "a.minta_tipus), 0) as tipuskod from kockazat_elemzes a where a.kockazat_elemzes_kod in (select "
          "elemzes_kod from kockazat_ertekelespontok where kockazat_ertekelespontok_tkod = $1) order by "
          "a.kockazat_elemzes_kod"),
      {evaluation});
  std::vector<IncludedAnalysis> analyses;
  // Maps each analysis key to its index in analyses. It stores an index and not a pointer because
  // push_back may reallocate the vector.
  QHash<int, size_t> byKey;
  for (const QVariantHash& row : heads.rows()) {
    const int key = row.value(QStringLiteral("kod")).toInt();
    byKey.insert(key, analyses.size());
    // The initializer order is key, type code, number and points, matching IncludedAnalysis.
    analyses.push_back({key,
                        row.value(QStringLiteral("tipuskod")).toInt(),
                        row.value(QStringLiteral("sorszam")).toInt(),
                        {}});
  }
  // With no analyses the points query is skipped.
  if (analyses.empty()) return analyses;
  // Points come grouped by their analysis and then ordered by pointNumberOrder on sorszamszov, so
  // appending them keeps that order within each analysis.
  const kit::data::Result points = connection.exec(
      QStringLiteral(
          "select p.* from kockazat_elemzespont p where p.kockazat_elemzespont_tkod in (select elemzes_kod "
          "from kockazat_ertekelespontok where kockazat_ertekelespontok_tkod = $1) order by "
          "p.kockazat_elemzespont_tkod, ") +
          kit::data::pointNumberOrder(QStringLiteral("p.sorszamszov")),
      {evaluation});
  for (const QVariantHash& point : points.rows()) {
    const auto found = byKey.constFind(point.value(QStringLiteral("kockazat_elemzespont_tkod")).toInt());
    // A point whose analysis key is not indexed is dropped.
    if (found != byKey.constEnd()) analyses[*found].points.push_back(point);
  }
  return analyses;
}

EvaluationPrintRows readEvaluationPrintRows(kit::data::Connection& connection, const QVariant& evaluation) {
  EvaluationPrintRows rows;
  // Maps each job key to its index in rows.jobs, for the same reallocation reason as byKey in
  // readIncludedAnalyses.
  QHash<int, size_t> jobIndex;
  const kit::data::Result jobs = connection.exec(
      QStringLiteral(
          "select * from kockazat_ertekelesosztaly where kockazat_ertekelesosztaly_tkod = $1 order by "
          "feor, kockazat_ertekelesosztaly_kod"),
      {evaluation});
  // Jobs come in FEOR order, with the key breaking ties.
  for (const QVariantHash& job : jobs.rows()) {
    jobIndex.insert(job.value(QStringLiteral("kockazat_ertekelesosztaly_kod")).toInt(), rows.jobs.size());
    rows.jobs.push_back({job, {}});
  }
  // The exposures of every job of the evaluation with one statement.
  const kit::data::Result exposures = connection.exec(
      QStringLiteral(
          "select * from kockazat_ertekelesexpozicio where kockazat_ertekelesexpozicio_tkod = $1 order by "
          "kockazat_ertekelesexpozicio_okod, sorszamszov, kockazat_ertekelesexpozicio_kod"),
      {evaluation});
  // Exposures arrive grouped by job, and within a job by sorszamszov and then key. One whose okod
  // names no listed job is skipped.
  for (const QVariantHash& exposure : exposures.rows()) {
    const auto found =
        jobIndex.constFind(exposure.value(QStringLiteral("kockazat_ertekelesexpozicio_okod")).toInt());
    if (found != jobIndex.constEnd()) rows.jobs[*found].exposures.push_back(exposure);
  }
  // The included documents' names, each kind in its order, with one statement.
  const kit::data::Result names = connection.exec(
      QStringLiteral(
          "select 'a' as kind, coalesce(a.sorszam, 0) as number, a.nev as name, 1 as part from "
          "kockazat_elemzes a join kockazat_ertekelespontok l on l.elemzes_kod = a.kockazat_elemzes_kod "
          "where l.kockazat_ertekelespontok_tkod = $1 "
          "union all select 'p', 0, p.nev, 2 from kockazat_pszelemzes p join kockazat_ertekelespszpontok "
          "l on l.pszelemzes_kod = p.kockazat_pszelemzes_kod where l.kockazat_ertekelespszpontok_tkod = $1 "
          "union all select 'f', 0, f.technologia, 3 from kockazat_felmero f join "
          "kockazat_ertekelesfelmero l on l.felmero_kod = f.kockazat_felmero_kod where "
          "l.kockazat_ertekelesfelmero_tkod = $1 "
          "order by part, number, name"),
      {evaluation});
  // The part column (1, 2, 3) orders the kinds as analyses, examinations, surveys. Analyses sort
  // by number and then name, while the other two have number 0 and so sort by name alone.
  for (const QVariantHash& row : names.rows()) {
    const QString kind = row.value(QStringLiteral("kind")).toString();
    const QString name = row.value(QStringLiteral("name")).toString();
    // Only analyses keep their number. The examination and survey names go into plain string
    // lists.
    if (kind == QLatin1String("a"))
      rows.analysisNames.emplace_back(row.value(QStringLiteral("number")).toInt(), name);
    else
      (kind == QLatin1String("p") ? rows.psychosocial : rows.surveys) << name;
  }
  // The risk types take no parameter. Every type is read in key order, whatever the evaluation.
  const kit::data::Result types = connection.exec(
      QStringLiteral("select kockazat_tipus_kod, tipusnev from kockazat_tipus order by kockazat_tipus_kod"));
  for (const QVariantHash& type : types.rows())
    rows.types.emplace_back(type.value(QStringLiteral("kockazat_tipus_kod")).toInt(),
                            type.value(QStringLiteral("tipusnev")).toString());
  return rows;
}

}  // namespace risk::evaluation
