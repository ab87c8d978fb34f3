// Many workstations saving into one database at once. Each workstation is a process of its own
// with its own connection and user, and performs its saves through the real data layer: new
// partners with their seats (the partner rules' save), edits of the same shared partners by
// every workstation, and deletes of partners it created itself. Every operation is logged with
// what the caller was told (saved, or the error). Afterwards the database is checked against
// the logs: every save reported as done is there, every reported failure left nothing behind,
// no site without its partner, no partner without its seat, every seat equal to its partner,
// no half-deleted partner, and each shared partner holds a value some workstation really wrote
// (the last save wins; there are no application locks).
//
//   bench_workstations [--workstations N] [--saves M] [--direct-only]   (defaults: 8 × 1 000)
//
// Through the latency proxy (when scripts/bench names it) it runs again at 4 × 25.
//
// Exits with 0 when every check holds, 1 with the violations listed otherwise.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <random>

#include "BenchSupport.h"
#include "core/DM.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/data/Transaction.h"
#include "kit/sys/Clock.h"
#include "masterdata/PartnerRules.h"

using kit::data::Connection;
using kit::data::ConnectionParams;
using kit::data::Dataset;
using kit::data::DbError;

namespace {

// The number of partners every workstation edits. They are told apart from the workstations' own
// partners by kSharedMark in the tevekenyseg column, which the shared dataset selects on.
constexpr int kSharedPartners = 20;
const char* kSharedMark = "Közös partner";

// Returns the element after the flag. For {"--saves", "25"} it gives "25". When the flag is
// missing, or is the last element, it gives the fallback.
QString argument(const QStringList& args, const QString& name, const QString& fallback = {}) {
  const qsizetype at = args.indexOf(name);
  return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

// A port of 0 keeps the server's own port. Child processes get either that port or the latency
// proxy's port.
ConnectionParams paramsFor(const QString& database, int port) {
  ConnectionParams params = bench::serverParams();
  params.database = database;
  if (port) params.port = port;
  return params;
}

// Each non-empty line of Create.ini names its script in the second colon-separated field: a line
// "a:b.sql" runs SQL/b.sql. A missing list or script throws DbError, which ends the whole run in
// main.
void createSchema(Connection& c) {
  QFile list(QStringLiteral(VAREKO_DIST_DIR "/SQL/Create.ini"));
  if (!list.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("missing SQL/Create.ini"));
  for (const QByteArray& raw : list.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty()) continue;
    QFile script(QStringLiteral(VAREKO_DIST_DIR "/SQL/") + line.section(QLatin1Char(':'), 1));
    if (!script.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("missing script of ") + line);
    c.execScript(QString::fromUtf8(script.readAll()));
  }
}

// Every partner gets the same address fields, so its name is the only thing that tells it apart.
// check() finds partners by name.
void fillNewPartner(Dataset& d, const QString& name) {
  d.setValue("nev", name);
  d.setValue("isz", "6720");
  d.setValue("telepules", "Szeged");
  d.setValue("cim", "Kárász utca 1.");
  d.setValue("letszamkategoria", "2");
}

// ---------------------------------------------------------------- one workstation

// One line per operation: kind, key, value, "ok" or "hiba", the message the caller got.
struct Log {
  QTextStream out;
  explicit Log(QFile* file) : out(file) {}
  // A null error string is written as "ok"; any other string, even an empty one, is written as
  // "hiba". Newlines in the message become spaces, so that readLog, which splits on '\n', sees one
  // operation per line. The round trips are the fifth field.
  void write(const char* kind, const QVariant& key, const QString& value, const QString& error,
             qint64 roundTrips) {
    out << kind << '\t' << key.toString() << '\t' << value << '\t' << (error.isNull() ? "ok" : "hiba") << '\t'
        << roundTrips << '\t' << QString(error).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
  }
};

// Exits with 2 when the log cannot be opened or the connection fails, and with 0 otherwise. runAll
// counts any other exit code as a workstation that did not finish normally.
int runWorkstation(int id, const ConnectionParams& params, int saves, const QString& logPath) {
  QFile file(logPath);
  if (!file.open(QIODevice::WriteOnly)) return 2;
  Log log(&file);
  core::TDM dm;
  // Matches the kaq_user row runAll inserts for munka<id>. The own dataset selects this
  // workstation's partners by this name in c_userid.
  dm.currentUser = QStringLiteral("munka%1").arg(id);
  try {
    dm.ZConnection.open(params);
    dm.readCatalogue();  // the keys, and the commit marker table, as the program learns them
  } catch (const DbError& e) {
    std::fprintf(stderr, "workstation %d: %s\n", id, qPrintable(e.message()));
    return 2;
  }
  const auto stamp = [&dm](Dataset& d) { dm.auditStamp(d); };

  Dataset shared(dm.ZConnection, "partner");
  shared.setSql(QStringLiteral("select *\nfrom partner\nwhere tevekenyseg=:mark\norder by partner_kod"));
  shared.setParam("mark", QString::fromUtf8(kSharedMark));
  Dataset own(dm.ZConnection, "partner");
  own.setSql(QStringLiteral("select *\nfrom partner\nwhere c_userid=:user\norder by partner_kod"));
  own.setParam("user", dm.currentUser);
  for (Dataset* d : {&shared, &own}) d->beforePost.add(stamp);
  shared.open();
  own.open();

  // The seed depends only on the id, so each workstation repeats the same sequence on every run
  // while differing from the others. Id 1 seeds 7936.
  std::mt19937 random(7919u * unsigned(id) + 17u);
  QList<QPair<QVariant, QString>> alive;  // partners this workstation created and has not deleted
  for (int n = 0; n < saves; ++n) {
    // With 0 and 1 it deletes, but only while this workstation has a partner left. Otherwise those
    // values fall through to the next branch, and 2 to 5 also create a partner. 6 to 9 edit a
    // shared partner.
    const int pick = int(random() % 10);
    QString error;
    // Reset before each operation, so each logged count covers that operation alone.
    dm.ZConnection.resetRoundTrips();
    if (pick < 2 && !alive.isEmpty()) {
      // Removed from alive before the delete. A failed delete puts the partner back, so a later
      // pick can try it again.
      const auto [key, name] = alive.takeAt(qsizetype(random() % alive.size()));
      try {
        // A false return is a refusal, not an exception; it is logged as a failure with the
        // program's own message.
        if (!masterdata::removePartner(dm.ZConnection, key))
          error = QStringLiteral("Tartoznak még gépek a partnerhez!");
      } catch (const DbError& e) {
        error = e.message();
      }
      if (!error.isNull()) alive.append({key, name});
      log.write("delete", key, name, error, dm.ZConnection.roundTrips());
    } else if (pick < 6) {
      const QString name =
          QStringLiteral("Munkaállomás %1 partnere %2").arg(id).arg(n, 4, 10, QLatin1Char('0'));
      QVariant key;
      try {
        // On failure cancel() discards the appended row, so the next append starts from a clean
        // dataset. The key then stays an invalid QVariant and is logged as an empty key.
        own.append();
        fillNewPartner(own, name);
        masterdata::savePartner(dm.ZConnection, own, {dm.currentUser, kit::sys::Clock::now()});
        key = own.value("partner_kod");
        alive.append({key, name});
      } catch (const DbError& e) {
        error = e.message();
        own.cancel();
      }
      log.write("new", key, name, error, dm.ZConnection.roundTrips());
    } else {
      // Each value holds the workstation id and operation number, so no two edits write the same
      // address. check() relies on this to tell which save's value ended up in the row.
      shared.moveTo(int(random() % unsigned(shared.recordCount())));
      const QVariant key = shared.value("partner_kod");
      const QString value = QStringLiteral("Fő utca %1/%2.").arg(id).arg(n);
      try {
        // Edits the row as this workstation last read it, without reloading. Another workstation's
        // earlier save is simply overwritten: the last save wins.
        shared.edit();
        shared.setValue("cim", value);
        masterdata::savePartner(dm.ZConnection, shared, {dm.currentUser, kit::sys::Clock::now()});
      } catch (const DbError& e) {
        error = e.message();
        shared.cancel();
      }
      log.write("edit", key, value, error, dm.ZConnection.roundTrips());
    }
  }
  log.out.flush();
  return 0;
}

// ---------------------------------------------------------------- the checks

struct Op {
  // Fields as readLog parses them from one log line; key and value are kept as text.
  QString kind, key, value;
  bool ok = false;
  int roundTrips = 0;
};

// Lines with fewer than four fields are skipped, which drops the empty piece after the final
// newline. A missing file gives an empty list, which runAll then reports through its count of
// logged operations.
QList<Op> readLog(const QString& path) {
  QList<Op> ops;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return ops;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QStringList parts = QString::fromUtf8(raw).split(QLatin1Char('\t'));
    if (parts.size() < 4) continue;
    ops.append({parts[0], parts[1], parts[2], parts[3] == QLatin1String("ok"), parts.value(4).toInt()});
  }
  return ops;
}

struct Figures {
  int saves = 0, failures = 0, rowsChecked = 0;
  // Per kind, the summed round trips and the number of operations, from which runAll prints a
  // mean.
  QHash<QString, QPair<qint64, int>> roundTrips;  // kind → (round trips, saves)
  QStringList violations;
};

// Reads every partner with one query. rowsByName counts duplicates by name, and addressOf maps key
// to address for the shared-partner check.
Figures check(Connection& c, const QList<QList<Op>>& logs, const QHash<QString, QString>& initialAddress) {
  Figures f;
  const auto fail = [&f](const QString& what) { f.violations.append(what); };
  const auto count = [&c](const QString& sql, const QVariantList& params = {}) {
    return c.exec(sql, params).value(0, 0).toInt();
  };

  QHash<QString, int> rowsByName;  // partner name → rows
  QHash<QString, QString> keyByName, addressOf;
  const kit::data::Result partners = c.exec("select partner_kod, nev, cim from partner");
  for (int r = 0; r < partners.rowCount(); ++r) {
    const QString name = partners.value(r, 1).toString();
    rowsByName[name] += 1;
    keyByName.insert(name, partners.value(r, 0).toString());
    addressOf.insert(partners.value(r, 0).toString(), partners.value(r, 2).toString());
  }
  f.rowsChecked = partners.rowCount();

  QSet<QString> deleted;
  QHash<QString, QSet<QString>> written, refused;  // shared partner → values saved / refused
  // First pass: tallies every operation, collects the keys of successful deletes, and sorts the
  // values of edits by partner into saved and refused.
  for (const QList<Op>& ops : logs)
    for (const Op& op : ops) {
      ++f.saves;
      if (!op.ok) ++f.failures;
      f.roundTrips[op.kind].first += op.roundTrips;
      f.roundTrips[op.kind].second += 1;
      if (op.kind == QLatin1String("delete") && op.ok) deleted.insert(op.key);
      if (op.kind == QLatin1String("edit")) (op.ok ? written : refused)[op.key].insert(op.value);
    }
  // Second pass, which needs the complete set of deleted keys from the first pass.
  for (const QList<Op>& ops : logs)
    for (const Op& op : ops) {
      if (op.kind == QLatin1String("new")) {
        const int rows = rowsByName.value(op.value);
        // The name holds the workstation id and operation number, so a saved partner that was
        // never deleted must appear exactly once.
        if (op.ok && !deleted.contains(op.key) && rows != 1)
          fail(QStringLiteral("saved partner %1 is there %2 times").arg(op.value).arg(rows));
        if (op.ok && deleted.contains(op.key) && rows != 0)
          fail(QStringLiteral("deleted partner %1 is still there").arg(op.value));
        if (!op.ok && rows != 0) fail(QStringLiteral("refused partner %1 was saved").arg(op.value));
      } else if (op.kind == QLatin1String("delete") && !op.ok && !deleted.contains(op.key) &&
                 !keyByName.contains(op.value)) {
        fail(QStringLiteral("refused delete of %1 deleted it").arg(op.value));
      }
    }
  // The final address must come from an edit logged as saved, or it must still be the initial
  // address if no edit of that partner succeeded. It must also not match a refused edit's value.
  // Each value is unique, so "Fő utca 3/40." points to one operation.
  for (auto it = initialAddress.begin(); it != initialAddress.end(); ++it) {
    const QString final = addressOf.value(it.key());
    const QSet<QString>& saved = written.value(it.key());
    const bool someoneWrote = saved.contains(final) || (saved.isEmpty() && final == it.value());
    if (!someoneWrote || refused.value(it.key()).contains(final))
      fail(QStringLiteral("shared partner %1 holds %2, which no save reported").arg(it.key(), final));
  }

  // Sites whose partner is gone.
  if (int n = count("select count(*) from telephely t where not exists "
                    "(select 1 from partner p where p.partner_kod = t.telephely_pkod)"))
    fail(QStringLiteral("%1 sites without their partner").arg(n));
  if (int n = count("select count(*) from partner p where not exists "
                    "(select 1 from telephely t where t.telephely_pkod = p.partner_kod)"))
    fail(QStringLiteral("%1 partners without their seat").arg(n));
  QStringList differs;
  // IS DISTINCT FROM treats two nulls as equal. The lateral subquery takes the site with the
  // lowest telephely_kod as the partner's seat.
  for (const QString& column : masterdata::seatColumns())
    differs << QStringLiteral("s.%1 is distinct from p.%1").arg(column);
  if (int n = count(QStringLiteral("select count(*) from partner p join lateral (select * from telephely t "
                                   "where t.telephely_pkod = p.partner_kod order by telephely_kod limit 1) s "
                                   "on true where ") +
                    differs.join(QLatin1String(" or "))))
    fail(QStringLiteral("%1 seats differ from their partner").arg(n));
  // Builds a PostgreSQL array literal as text, such as "{12,40}". With no deletes it is "{}", and
  // the count is 0.
  const QString deletedKeys = QLatin1Char('{') + QStringList(deleted.begin(), deleted.end()).join(',') + '}';
  if (int n =
          count("select count(*) from telephely where telephely_pkod = any($1::integer[])", {deletedKeys}))
    fail(QStringLiteral("%1 sites of deleted partners are left").arg(n));
  // The sites are counted into the rows checked, beside the partners read above.
  f.rowsChecked += count("select count(*) from telephely");
  return f;
}

// Runs the workstations over `link` (the latency proxy's port when through it) and checks the
// result; false when a check failed.
bool runAll(int workstations, int saves, const char* link, int linkPort) {
  const QString database = QStringLiteral("bench_workstations_%1").arg(QCoreApplication::applicationPid());
  const ConnectionParams params = bench::createDatabase(database);
  QHash<QString, QString> initialAddress;
  {
    // Seeds the database as admin: the schema, the shared partners saved through the same
    // savePartner path, and one kaq_user row for each munka<i> a child process will log in as.
    core::TDM dm;
    dm.currentUser = QStringLiteral("admin");
    dm.ZConnection.open(params);
    createSchema(dm.ZConnection);
    Dataset d(dm.ZConnection, "partner");
    d.setSql(QStringLiteral("select *\nfrom partner\norder by partner_kod"));
    d.beforePost.add([&dm](Dataset& row) { dm.auditStamp(row); });
    d.open();
    for (int i = 1; i <= kSharedPartners; ++i) {
      d.append();
      fillNewPartner(d, QStringLiteral("Közös %1 Kft.").arg(i));
      d.setValue("tevekenyseg", QString::fromUtf8(kSharedMark));
      masterdata::savePartner(dm.ZConnection, d, {dm.currentUser, kit::sys::Clock::now()});
      // The key is stored as text, so it matches the key.toString() written to the logs.
      initialAddress.insert(d.text("partner_kod"), d.text("cim"));
    }
    for (int i = 1; i <= workstations; ++i)
      dm.ZConnection.exec("insert into kaq_user (felhasznalo, nev) values ($1, $2)",
                          {QStringLiteral("munka%1").arg(i), QStringLiteral("Munkaállomás %1").arg(i)});
  }

  QTemporaryDir logs;
  QElapsedTimer timer;
  timer.start();
  std::vector<std::unique_ptr<QProcess>> processes;
  for (int i = 1; i <= workstations; ++i) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    // Each child is this same executable started with --workstation, which main sends to
    // runWorkstation. A non-zero linkPort routes the child through the latency proxy.
    p->start(QCoreApplication::applicationFilePath(),
             {"--workstation", QString::number(i), "--saves", QString::number(saves), "--database", database,
              "--port", QString::number(linkPort ? linkPort : params.port), "--log",
              logs.filePath(QString::number(i))});
    processes.push_back(std::move(p));
  }
  int crashed = 0;
  // waitForFinished(-1) waits without a timeout.
  for (auto& p : processes)
    if (!p->waitForFinished(-1) || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) ++crashed;
  const double seconds = double(timer.nsecsElapsed()) / 1e9;

  QList<QList<Op>> all;
  for (int i = 1; i <= workstations; ++i) all.append(readLog(logs.filePath(QString::number(i))));
  Connection c;
  c.open(params);
  Figures f = check(c, all, initialAddress);
  if (crashed) f.violations.prepend(QStringLiteral("%1 workstations did not finish normally").arg(crashed));
  // Every operation is logged, failures included, so the logs must hold workstations × saves
  // lines.
  if (f.saves != workstations * saves)
    f.violations.append(QStringLiteral("%1 operations logged of %2").arg(f.saves).arg(workstations * saves));
  c.close();
  bench::dropDatabase(database);

  std::printf("Workstations saving at once (%s): %d workstations x %d saves\n", link, workstations, saves);
  std::printf("  %-34s %9d\n", "saves", f.saves);
  std::printf("  %-34s %9d\n", "failures reported", f.failures);
  std::printf("  %-34s %9d\n", "rows checked", f.rowsChecked);
  std::printf("  %-34s %9.2f s\n", "wall time", seconds);
  std::printf("  %-34s %9.0f\n", "saves per second", f.saves / seconds);
  // The workstations run in parallel, so each spent about the whole wall time on its share. For 8
  // workstations, 8 000 saves and 10 s this gives 10 ms. std::max avoids dividing by zero when
  // nothing was logged.
  const double perSave = seconds * 1000.0 * workstations / std::max(1, f.saves);
  std::printf("  %-34s %9.2f ms\n", "time of one save at a workstation", perSave);
  bench::figure(QStringLiteral("%1 x %2: saves").arg(workstations).arg(saves), link, f.saves, "saves");
  bench::figure(QStringLiteral("%1 x %2: failures reported").arg(workstations).arg(saves), link, f.failures,
                "saves");
  bench::figure(QStringLiteral("%1 x %2: rows checked").arg(workstations).arg(saves), link, f.rowsChecked,
                "rows");
  bench::figure(QStringLiteral("%1 x %2: wall time").arg(workstations).arg(saves), link, seconds, "s");
  bench::figure("time of one save at a workstation", link, perSave, "ms");
  for (const char* kind : {"new", "edit", "delete"}) {
    const auto [trips, count] = f.roundTrips.value(kind);
    const double mean = count ? double(trips) / count : 0;
    std::printf("  round trips per %-18s %9.2f\n", kind, mean);
    bench::figure(QStringLiteral("round trips per %1").arg(kind), link, mean, "round trips");
  }
  for (const QString& v : f.violations) std::printf("  VIOLATION: %s\n", qPrintable(v));
  std::printf("  %s\n", f.violations.isEmpty() ? "every check holds" : "CHECKS FAILED");
  // Returns true when no check failed.
  return f.violations.isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int saves = argument(args, "--saves", "1000").toInt();
  // Child mode is chosen before the server check. The child gets its database and port from the
  // parent rather than from the environment.
  if (args.contains("--workstation"))
    return runWorkstation(argument(args, "--workstation").toInt(),
                          paramsFor(argument(args, "--database"), argument(args, "--port").toInt()), saves,
                          argument(args, "--log"));
  if (!bench::serverGiven()) return 1;
  try {
    const int workstations = argument(args, "--workstations", "8").toInt();
    // The direct run takes its port from the server settings, which is what the 0 here selects.
    bool ok = runAll(workstations, saves, bench::kDirect, 0);
    // Over the slow link at a smaller size: each save waits for its round trips.
    if (!args.contains("--direct-only"))
      bench::throughLatencyProxy(bench::serverParams(), [&](const ConnectionParams& slow) {
        // runAll comes first in the &&, so the slow-link run always happens, even when the direct
        // run already failed.
        ok = runAll(std::min(workstations, 4), std::min(saves, 25), bench::kSlowLink, slow.port) && ok;
      });
    return ok ? 0 : 1;
  } catch (const DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
}
