#include "DocumentContext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "core/DM.h"
#include "core/StampNow.h"
#include "kit/data/Connection.h"
#include "kit/sys/Clock.h"

namespace session {
namespace {

// A row sent as JSON by the server, by column name; empty for a row that was not found.
QVariantHash rowOf(const QVariant& json) {
  if (json.isNull()) return {};
  return QJsonDocument::fromJson(json.toString().toUtf8()).object().toVariantHash();
}

}  // namespace

PrintSwitches printSwitches(const core::Settings& settings) {
  return {.taxNumber = settings.adoszam,
          .military = settings.mh,
          .logo = settings.logo,
          .doctor = settings.orvos,
          .machineDoctor = settings.geporvos,
          .surveySheet = settings.felmerolap};
}

HeaderRows readHeaderRows(kit::data::Connection& connection, const QVariant& partner, const QVariant& site) {
  // Each row as one JSON value, so that the three tables come back in one statement and are
  // read by their column names whatever columns a later version adds.
  const kit::data::Result result = connection.exec(
      QStringLiteral(
          "select (select row_to_json(t) from tulajdonos t order by tulajdonos_kod limit 1) as tulajdonos,"
          " (select row_to_json(p) from partner p where p.partner_kod = $1) as partner,"
          " (select row_to_json(s) from telephely s where s.telephely_kod = $2) as telephely"),
      {partner.isValid() ? partner : QVariant(), site.isValid() ? site : QVariant()});
  HeaderRows rows;
  const QVariantHash owner = rowOf(result.value(0, QStringLiteral("tulajdonos")));
  const auto text = [&owner](const char* column) { return owner.value(QLatin1String(column)).toString(); };
  if (!owner.isEmpty())
    rows.owner = {text("nev"), text("isz"), text("telepules"), text("cim"), text("telefon"), text("adoszam")};
  rows.partner = rowOf(result.value(0, QStringLiteral("partner")));
  rows.site = rowOf(result.value(0, QStringLiteral("telephely")));
  return rows;
}

DocumentContext readDocumentContext(core::TDM& dm, const QVariant& partner, const QVariant& site) {
  HeaderRows rows = readHeaderRows(dm.ZConnection, partner, site);
  return {std::move(rows.owner), std::move(rows.partner), std::move(rows.site),
          core::stampNow(dm), printSwitches(dm.settings)};
}

QString DocumentContext::siteNameAndAddress() const {
  QStringList parts;
  for (const char* column : {"nev", "isz", "telepules", "cim"})
    if (const QString part = siteText(QLatin1String(column)).trimmed(); !part.isEmpty()) parts << part;
  return parts.join(QStringLiteral(", "));
}

}  // namespace session
