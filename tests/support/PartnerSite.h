#pragma once

#include <QStringList>
#include <QVariantMap>

#include "kit/data/Connection.h"
#include "kit/data/Result.h"

// The keys of a partner and of the site written with it.
struct PartnerSite {
  int partner = 0;
  int site = 0;
};

namespace partner_site_detail {

// "insert into <table> (<columns>) values ($1, …) returning <key>" of the given columns.
inline int insertRow(kit::data::Connection& connection, const QString& table, const QString& key,
                     const QVariantMap& columns) {
  QStringList names, places;
  QVariantList values;
  for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
    names << it.key();
    values << it.value();
    places << QStringLiteral("$%1").arg(values.size());
  }
  const kit::data::Result result = connection.exec(
      QStringLiteral("insert into %1 (%2) values (%3) returning %4")
          .arg(table, names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")), key),
      values);
  return result.value(0, key).toInt();
}

}  // namespace partner_site_detail

// A site of the partner named `name`, with further columns of the site row (isz, telepules, …);
// its key.
inline int addSite(kit::data::Connection& connection, int partner, const QString& name,
                   QVariantMap siteColumns = {}) {
  siteColumns.insert(QStringLiteral("telephely_pkod"), partner);
  siteColumns.insert(QStringLiteral("nev"), name);
  return partner_site_detail::insertRow(connection, QStringLiteral("telephely"),
                                        QStringLiteral("telephely_kod"), siteColumns);
}

// A partner named `name` with one site (by default "Üzem"), both with the further columns given
// (for example {"szerzodeses", true} for the partner, {"isz", "6720"} for the site); the tables
// must exist (partner.sql, telephely.sql).
inline PartnerSite addPartnerWithSite(kit::data::Connection& connection, const QString& name,
                                      QVariantMap partnerColumns = {},
                                      const QString& siteName = QStringLiteral("Üzem"),
                                      const QVariantMap& siteColumns = {}) {
  partnerColumns.insert(QStringLiteral("nev"), name);
  PartnerSite keys;
  keys.partner = partner_site_detail::insertRow(connection, QStringLiteral("partner"),
                                                QStringLiteral("partner_kod"), partnerColumns);
  keys.site = addSite(connection, keys.partner, siteName, siteColumns);
  return keys;
}
