/*
 * Implements the data module: the constructor builds one dataset per shared query, indexes it by
 * lower-cased name and adds the audit stamp to those marked stamped, then installs the form
 * environment. Session methods read the settings and open the one connection; the rest rewrite
 * query text for counting and paging, read the table catalogue and look up postal codes and towns
 * in fixdata_helyseg. The destructor clears the global DM pointer and the installed form
 * environment only when they still point to this instance.
 */
#include "DM.h"

#include "DMFormEnvironment.h"
#include "SettingsFile.h"
#include "SharedQueries.h"
#include "StampNow.h"
#include "kit/data/DatasetModel.h"
#include "kit/data/DbError.h"
#include "kit/sys/Clock.h"
#include "kit/ui/MessageService.h"

namespace core {

using kit::data::Dataset;

// Stays null until an instance is assigned at start-up; the destructor resets it.
TDM* DM = nullptr;

TDM::TDM(QObject* parent) : QObject(parent) {
  for (const SharedQuery& shared : sharedQueries()) {
    auto dataset = std::make_unique<Dataset>(ZConnection, shared.name, this);
    dataset->sqlLines() = sqlLinesOf(shared);
    dataset->setUpdateTable(shared.table);
    if (shared.stamped) stampBeforePost(*dataset);
    // The key is lower-cased so query() finds a name given in any case.
    byName_.insert(shared.name.toLower(), dataset.get());
    queries_.push_back(std::move(dataset));
  }
  formEnvironment_ = std::make_unique<DMFormEnvironment>(*this);
  kit::ui::setFormEnvironment(formEnvironment_.get());
}

TDM::~TDM() {
  // Only this instance's own registration is cleared, so a newer data module stays installed.
  if (DM == this) DM = nullptr;
  if (kit::ui::installedFormEnvironment() == formEnvironment_.get()) kit::ui::setFormEnvironment(nullptr);
}

// ---------------------------------------------------------------- session

bool TDM::connectionParams(const Settings& settings, kit::data::ConnectionParams* params) {
  bool ok = false;
  // The port text is trimmed first, so " 5432 " is accepted; empty or non-numeric text returns
  // false before any parameter is filled.
  const int port = settings.port.trimmed().toInt(&ok);
  if (!ok) return false;
  params->host = settings.host;
  params->port = port;
  params->database = settings.database;
  params->user = settings.user;
  params->password = settings.password;
  // The connect timeout is fixed at 10 seconds.
  params->connectTimeoutSeconds = 10;
  return true;
}

bool TDM::openSession() {
  // The old connection is closed before the settings are read again.
  ZConnection.close();
  SettingsFile::read(settings);
  return connectDatabase();
}

bool TDM::connectDatabase() {
  ZConnection.close();
  if (showHost) showHost(settings.host);
  kit::data::ConnectionParams params;
  bool connected = false;
  if (connectionParams(settings, &params)) {
    try {
      ZConnection.open(params);
      connected = true;
    } catch (const kit::data::DbError&) {
      connected = false;
    }
  }
  if (showConnectResult) showConnectResult(connected);
  // Set on every attempt, so a later success clears it.
  connectionFailed = !connected;
  if (!connected)
    kit::ui::warn(QStringLiteral("Mivel nem sikerült az adatbázishoz csatlakozni a program leáll!"));
  return connected;
}

// ---------------------------------------------------------------- shared queries

Dataset* TDM::query(const QString& name) const {
  return byName_.value(name.toLower());
}

QStringList TDM::queryNames() const {
  QStringList names;
  for (const auto& q : queries_) names.append(q->name());
  return names;
}

std::optional<QString> TDM::markerValue(const QString& queryName, const QString& column) const {
  // The query name gets the "ZQuery" prefix: "Partner" looks up ZQueryPartner.
  const Dataset* q = query(QStringLiteral("ZQuery") + queryName);
  if (!q) return std::nullopt;
  // This is checked before the column, so a closed query gives empty text even for an unknown
  // column.
  if (!q->isOpen()) return QString();
  if (!q->hasField(column)) return std::nullopt;
  return kit::data::DatasetModel::displayText(q->value(column));
}

bool TDM::positionCurrentUser() {
  Dataset& user = ZQueryUser();
  // The query is opened even when there is no current user; the locate is then skipped and the
  // result is false.
  if (!user.isOpen()) user.open();
  return !currentUser.isEmpty() &&
         user.locate(QStringLiteral("felhasznalo"), currentUser, {.caseInsensitive = true});
}

// ---------------------------------------------------------------- services

void TDM::auditStamp(Dataset& dataset) const {
  const char* prefix = nullptr;
  if (dataset.state() == Dataset::State::Edit) prefix = "m_";
  if (dataset.state() == Dataset::State::Insert) prefix = "c_";
  // Only inserted or edited rows are stamped; any other state leaves the row alone.
  if (!prefix) return;
  // One reading of the clock, so the date and the time always agree.
  const QDateTime now = kit::sys::Clock::now();
  const QString p = QLatin1String(prefix);
  const auto set = [&](const QString& field, const QVariant& value) {
    if (dataset.hasField(field)) dataset.setValue(field, value);
  };
  set(p + QStringLiteral("userid"), currentUser);
  set(p + QStringLiteral("date"), now.date());
  // The workstation's long time format: hours, minutes, seconds.
  set(p + QStringLiteral("time"), now.time().toString(QStringLiteral("H:mm:ss")));
}

void TDM::stampBeforePost(Dataset& dataset) const {
  dataset.beforePost.add([this](Dataset& d) { auditStamp(d); });
}

// Example: "select a,", "  b", "from t", "where x", "order by a", "  LIMIT 20" become "select
// COUNT(*)", "", "from t", "where x", "", "".
QStringList TDM::rowCountLines(const QStringList& lines) {
  QStringList out = lines;
  if (out.isEmpty()) return out;
  out[0] = QStringLiteral("select COUNT(*)");
  bool fromSeen = false;
  for (int i = 1; i < out.size(); ++i) {
    const QString line = out[i].trimmed().toUpper();
    if (line.startsWith(QLatin1String("FROM"))) fromSeen = true;
    // Lines before the first line starting with FROM are emptied.
    if (!fromSeen) out[i].clear();  // a continuation of the select list
    if (line.startsWith(QLatin1String("ORDER")) || line.startsWith(QLatin1String("LIMIT"))) out[i].clear();
  }
  return out;
}

int TDM::rowCount(const Dataset& dataset) const {
  // A throw-away dataset on the same connection; the original's parameters are copied so its
  // placeholders still bind.
  Dataset counter(dataset.connection(), QStringLiteral("GetSQLRowCountSQL"));
  counter.sqlLines() = rowCountLines(dataset.sqlLines());
  for (auto it = dataset.params().cbegin(); it != dataset.params().cend(); ++it)
    counter.setParam(it.key(), it.value());
  counter.open();
  // PostgreSQL names the column of COUNT(*) "count".
  const int count = counter.value(QStringLiteral("count")).toInt();
  counter.close();
  return count;
}

// Example: 50 rows a page, page index 2 gives "  LIMIT 50 OFFSET 100"; page 0 has no OFFSET, and
// the product is computed in 64 bits.
void TDM::applyPageClause(QStringList& lines, int pageIndex, bool pagingOff, int rowsPerPage) {
  QString clause;
  if (!pagingOff) {
    clause = QStringLiteral("  LIMIT ") + QString::number(rowsPerPage);
    if (pageIndex > 0)
      clause += QStringLiteral(" OFFSET ") + QString::number(qint64(pageIndex) * rowsPerPage);
  }
  int found = -1;
  // The search runs from the end, and index 0 is never taken as the page line because found must
  // be above zero.
  for (int i = int(lines.size()) - 1; i >= 0; --i)
    if (lines[i].left(7) == QLatin1String("  LIMIT")) {
      found = i;
      break;
    }
  if (found > 0) {
    // Replacing the earlier page line keeps the text from growing when the list pages again.
    lines[found] = clause;
    return;
  }
  // With paging off, one empty last line is enough: reopening the list many times must not
  // make its text grow.
  if (clause.isEmpty() && !lines.isEmpty() && lines.last().isEmpty()) return;
  // The clause is appended, empty when paging is off.
  lines.append(clause);
}

void TDM::pageClause(Dataset& dataset, int pageIndex, bool pagingOff) const {
  applyPageClause(dataset.sqlLines(), pageIndex, pagingOff, settings.rowsPerPage());
}

void TDM::readCatalogue() {
  // Tables and views of the schema public with the first column of their primary key.
  const auto result = ZConnection.exec(QStringLiteral(
      "select c.relname, a.attname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
      "left join pg_index i on i.indrelid = c.oid and i.indisprimary "
      "left join pg_attribute a on a.attrelid = c.oid and a.attnum = i.indkey[0] "
      "where n.nspname = 'public' and c.relkind in ('r', 'p', 'v', 'm', 'f')"));
  QSet<QString> tables;
  QHash<QString, QString> keys;
  for (int row = 0; row < result.rowCount(); ++row) {
    const QString table = result.value(row, QStringLiteral("relname")).toString();
    tables.insert(table);
    const QVariant key = result.value(row, QStringLiteral("attname"));
    // A table without a primary key gets no key entry: the left join gives a null column name.
    if (!key.isNull()) keys.insert(table, key.toString());
  }
  // Until the first read, tableExistsInCatalogue() answers false for every table.
  catalogue_ = std::move(tables);
  ZConnection.setKeyColumns(std::move(keys));
}

bool TDM::tableExistsInCatalogue(const QString& table) const {
  return catalogue_ && catalogue_->contains(table);
}

bool TDM::tableExists(const QString& table) {
  // An empty name is false without asking the database.
  if (table.isEmpty()) return false;
  const auto result = ZConnection.exec(
      QStringLiteral(
          "select * from information_schema.tables where table_name = $1 and table_schema = 'public'"),
      {table});
  return result.rowCount() > 0;
}

// The order puts the current town first when it has this code, then the remaining towns by
// helyseg_kod; limit 1 takes the top one.
QString TDM::townOfPostalCode(const QString& postalCode, const QString& currentTown) {
  // The town already there when the code is one of its codes; otherwise the code's first town.
  const auto result = ZConnection.execNamed(
      QStringLiteral("select telepules from fixdata_helyseg where isz = :paramisz "
                     "order by telepules = :current desc, helyseg_kod limit 1"),
      {{QStringLiteral("paramisz"), postalCode}, {QStringLiteral("current"), currentTown}});
  return result.rowCount() > 0 ? result.value(0, QStringLiteral("telepules")).toString() : QString();
}

QString TDM::postalCodeOfTown(const QString& town, const QString& currentPostalCode) {
  // The code already there when it is one of the town's codes; otherwise the town's first code.
  const auto result = ZConnection.execNamed(
      QStringLiteral("select isz from fixdata_helyseg where telepules = :paramtelepules "
                     "order by isz = :current desc, helyseg_kod limit 1"),
      {{QStringLiteral("paramtelepules"), town}, {QStringLiteral("current"), currentPostalCode}});
  return result.rowCount() > 0 ? result.value(0, QStringLiteral("isz")).toString() : QString();
}

void TDM::pairPostalCodeAndTown(Dataset& dataset, const QString& postalCodeField, const QString& townField) {
  // While one column is written from the other, the other's reaction is suspended.
  auto busy = std::make_shared<bool>(false);
  dataset.fieldChanged.add([this, busy, postalCodeField, townField](Dataset& d, const QString& field) {
    if (*busy) return;
    const bool codeChanged = field.compare(postalCodeField, Qt::CaseInsensitive) == 0;
    const bool townChanged = field.compare(townField, Qt::CaseInsensitive) == 0;
    if (!codeChanged && !townChanged) return;
    const QString code = d.text(postalCodeField);
    const QString town = d.text(townField);
    const QString found = codeChanged ? townOfPostalCode(code, town) : postalCodeOfTown(town, code);
    // No match, or a value already equal to the current one, leaves the row untouched.
    if (found.isEmpty() || found == (codeChanged ? town : code)) return;
    *busy = true;
    try {
      d.setValue(codeChanged ? townField : postalCodeField, found);
    } catch (...) {
      *busy = false;
      throw;
    }
    *busy = false;
  });
}

AuditStamp stampNow(const TDM& dm) {
  // The stamp carries the logged-in user and the clock's current time.
  return {dm.currentUser, kit::sys::Clock::now()};
}

}  // namespace core
