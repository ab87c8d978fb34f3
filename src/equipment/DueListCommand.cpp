/*
 * Runs the due-inspection list from the command line, without a window. runDueListCommand parses
 * the arguments after "--due-list" into a request, then prepares the program folder and reads the
 * settings file for the connection parameters. It opens a connection, looks up the partner's site
 * when the mode needs one, and runs searchDue. The result is written either as a UTF-8 CSV file or
 * as a PDF document. Messages go to the out and err streams, and the return value is one of the
 * DueList result codes.
 */
#include "DueListCommand.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <limits>
#include <optional>

#include "DueListDocuments.h"
#include "MachineQueries.h"
#include "core/DM.h"
#include "core/SettingsFile.h"
#include "kit/data/Connection.h"
#include "kit/data/DbError.h"
#include "kit/report/PreparedDocument.h"
#include "kit/report/ReportEngine.h"
#include "kit/sys/ProgramFolder.h"

namespace equipment {

// This text is printed after every argument error.
QString dueListUsage() {
  return QStringLiteral(
      "Használat: vareko --due-list MÓD [--year ÉV] [--month HÓNAP] [--partner KÓD] [--site KÓD] "
      "[--contract] (--pdf FÁJL | --csv FÁJL)\n"
      "MÓD: 1 a telephely gépeinek következő vizsgálatai, 2 az adott évben esedékes, 3 az adott hónapban "
      "esedékes a teljes adatbázisban, 4 az adott hónapban esedékes a telephelyen, 5 elmaradt vizsgálatok.");
}

namespace {

const QString kOption = QStringLiteral("--due-list");

// A year or month of 0 means none was given, and today's is used. Partner and site stay invalid
// when they are not given.
struct Request {
  QueryMode mode = QueryMode::DueThisYear;
  int year = 0, month = 0;
  QVariant partner, site;
  bool contractOnly = false;
  QString pdf, csv;
};

// The request, or the reason it is refused.
std::optional<Request> parse(const QStringList& arguments, QString* error) {
  Request r;
  // Only the arguments after the option are parsed, so anything before it is ignored. Without the
  // option, indexOf gives -1 and parsing starts at the first argument.
  const int at = int(arguments.indexOf(kOption));
  bool modeGiven = false;
  for (int i = at + 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // This consumes the following argument by advancing i, so the loop skips over it. At the end
    // of the list it sets the error instead.
    const auto value = [&](const QString& name) -> std::optional<QString> {
      if (i + 1 >= arguments.size()) {
        *error = QStringLiteral("Hiányzik a(z) %1 értéke.").arg(name);
        return std::nullopt;
      }
      return arguments[++i];
    };
    // Example: "--month 13" is outside 1–12 and gives the error "Hibás --month érték: 13".
    const auto number = [&](const QString& name, int low, int high) -> std::optional<int> {
      const auto text = value(name);
      if (!text) return std::nullopt;
      bool ok = false;
      const int n = text->toInt(&ok);
      if (!ok || n < low || n > high) {
        *error = QStringLiteral("Hibás %1 érték: %2").arg(name, *text);
        return std::nullopt;
      }
      return n;
    };
    if (a == QLatin1String("--year")) {
      const auto n = number(a, 1900, 2999);
      if (!n) return std::nullopt;
      r.year = *n;
    } else if (a == QLatin1String("--month")) {
      const auto n = number(a, 1, 12);
      if (!n) return std::nullopt;
      r.month = *n;
    } else if (a == QLatin1String("--partner") || a == QLatin1String("--site")) {
      // Partner and site codes must be positive integers.
      const auto n = number(a, 1, std::numeric_limits<int>::max());
      if (!n) return std::nullopt;
      (a == QLatin1String("--partner") ? r.partner : r.site) = *n;
    } else if (a == QLatin1String("--contract")) {
      r.contractOnly = true;
    } else if (a == QLatin1String("--pdf") || a == QLatin1String("--csv")) {
      const auto file = value(a);
      if (!file) return std::nullopt;
      (a == QLatin1String("--pdf") ? r.pdf : r.csv) = *file;
    } else if (!modeGiven && !a.startsWith(QLatin1String("--"))) {
      bool ok = false;
      const int mode = a.toInt(&ok);
      if (!ok || mode < 1 || mode > 5) {
        *error = QStringLiteral("Ismeretlen mód: %1").arg(a);
        return std::nullopt;
      }
      r.mode = QueryMode(mode);
      modeGiven = true;
    } else {
      *error = QStringLiteral("Ismeretlen kapcsoló: %1").arg(a);
      return std::nullopt;
    }
  }
  if (!modeGiven) {
    *error = QStringLiteral("Hiányzik a lekérdezés módja.");
    return std::nullopt;
  }
  // Exactly one output is allowed: giving neither or both is refused.
  if (r.pdf.isEmpty() == r.csv.isEmpty()) {
    *error = QStringLiteral("Egy kimenet adható meg: --pdf FÁJL vagy --csv FÁJL.");
    return std::nullopt;
  }
  // Every mode except DueInMonthAnywhere needs a partner. The site may be omitted.
  if (r.mode != QueryMode::DueInMonthAnywhere && !r.partner.isValid()) {
    *error = QStringLiteral("Ehhez a módhoz meg kell adni a partnert (--partner KÓD).");
    return std::nullopt;
  }
  return r;
}

// The site of the request and its partner's name and address; the partner's first site when
// none was given. Empty key when the partner or the site is not found.
struct Site {
  QVariant key;
  QString partnerName, address;
};
// A null $2 matches every site, and the ordering with limit 1 picks the lowest site key. nullif
// turns empty address parts into NULL, which concat_ws skips, so no stray ", " appears. With no
// row, the key is null, and the caller checks for that.
Site findSite(kit::data::Connection& connection, const Request& r) {
  const kit::data::Result rows = connection.exec(
      QStringLiteral(
          "select t.telephely_kod, p.nev as pnev, concat_ws(', ', nullif(t.isz, ''), nullif(t.telepules, "
          "''), "
          "nullif(t.cim, '')) as cim from telephely t join partner p on p.partner_kod = t.telephely_pkod "
          "where t.telephely_pkod = $1 and ($2::integer is null or t.telephely_kod = $2) "
          "order by t.telephely_kod limit 1"),
      {r.partner, r.site.isValid() ? r.site : QVariant()});
  if (rows.rowCount() == 0) return {};
  return {rows.value(0, QStringLiteral("telephely_kod")), rows.value(0, QStringLiteral("pnev")).toString(),
          rows.value(0, QStringLiteral("cim")).toString()};
}

// QSaveFile replaces the target only on commit. A failed open or a short write therefore leaves
// any existing file as it was.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

bool isDueListCommand(const QStringList& arguments) {
  return arguments.contains(kOption);
}

int runDueListCommand(const QStringList& arguments, const QDate& today, QTextStream& out, QTextStream& err) {
  QString error;
  const std::optional<Request> request = parse(arguments, &error);
  if (!request) {
    err << error << '\n' << dueListUsage() << '\n';
    return DueListBadArguments;
  }
  // The installed program's folder is the user's own, filled at the first start.
  if (const QString problem = kit::sys::prepareProgramFolder(); !problem.isEmpty()) {
    err << problem << '\n';
    return DueListNoDatabase;
  }
  core::Settings settings;
  kit::data::ConnectionParams params;
  // A missing settings file and one without connection data get the same message.
  if (!core::SettingsFile::read(settings) || !core::TDM::connectionParams(settings, &params)) {
    err << QStringLiteral("A beállítási állomány (%1) nem olvasható, vagy nincs benne adatbázis-kapcsolat.")
               .arg(core::SettingsFile::path())
        << '\n';
    return DueListNoDatabase;
  }
  DueSearch search;
  search.mode = request->mode;
  search.contractOnly = request->contractOnly;
  // A given year replaces only today's year; the day is clamped to that month. Example: today 29
  // Feb 2024 with --year 2023 gives 28 Feb 2023.
  const int year = request->year ? request->year : today.year();
  search.today =
      QDate(year, today.month(), std::min(today.day(), QDate(year, today.month(), 1).daysInMonth()));
  search.month = request->month ? request->month : today.month();
  std::vector<DueRow> rows;
  Site site;
  try {
    kit::data::Connection connection;
    connection.open(params);
    // DueInMonthAnywhere searches the whole database, so it sets no partner or site.
    if (request->mode != QueryMode::DueInMonthAnywhere) {
      site = findSite(connection, *request);
      // An unknown partner or site counts as a bad argument, not as a database failure.
      if (site.key.isNull()) {
        err << QStringLiteral("Nincs ilyen partner vagy telephely az adatbázisban.") << '\n';
        return DueListBadArguments;
      }
      search.partner = request->partner;
      search.site = site.key;
    }
    // This mode lists only the chosen machines, so the choice is filled with every machine of the
    // partner's site.
    if (search.mode == QueryMode::NextOfMachines) {
      // Every machine of the site is chosen.
      const kit::data::Result keys = connection.exec(
          QStringLiteral(
              "select gep_munkaeszkoz_kod from gep_munkaeszkoz where gep_munkaeszkoz_pkod = $1 and "
              "gep_munkaeszkoz_tkod = $2"),
          {search.partner, search.site});
      for (int row = 0; row < keys.rowCount(); ++row)
        search.machines << keys.value(row, QStringLiteral("gep_munkaeszkoz_kod"));
    }
    rows = searchDue(connection, search);
  } catch (const kit::data::DbError& e) {
    err << QStringLiteral("Nem sikerült az adatbázishoz csatlakozni: ") << e.message() << '\n';
    return DueListNoDatabase;
  }

  // The CSV file is written even when no row was found, and the count is reported.
  if (!request->csv.isEmpty()) {
    if (!writeFile(request->csv, dueListCsv(rows).toUtf8())) {
      err << QStringLiteral("A(z) %1 állomány nem írható.").arg(request->csv) << '\n';
      return DueListNotWritten;
    }
    out << QStringLiteral("%1 gép a listában: %2").arg(rows.size()).arg(request->csv) << '\n';
    return DueListDone;
  }
  if (rows.empty()) {
    // An empty list prints nothing, as in the window; an old file is not left to be mailed again.
    QFile::remove(request->pdf);
    out << QStringLiteral("Nincs a feltételeknek megfelelő gép; PDF nem készült.") << '\n';
    return DueListDone;
  }
  const auto table = dueListRows(rows, search.mode);
  // The machine list of a site gets the partner's name and address in its heading. The other modes
  // print the searched period instead.
  const kit::report::Document document = search.mode == QueryMode::NextOfMachines
                                             ? chosenMachinesDocument(*table, site.partnerName, site.address)
                                             : dueListDocument(*table, search.mode, searchedPeriod(search));
  if (!kit::report::writePdf(kit::report::prepare(document), request->pdf)) {
    err << QStringLiteral("A(z) %1 állomány nem írható.").arg(request->pdf) << '\n';
    return DueListNotWritten;
  }
  out << QStringLiteral("%1 gép a listában: %2").arg(rows.size()).arg(request->pdf) << '\n';
  return DueListDone;
}

}  // namespace equipment
