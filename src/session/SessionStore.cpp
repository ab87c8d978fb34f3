/*
 * Builds the unopened datasets that the session works with, each with its name and SQL, and runs
 * one direct check for partners. The caller owns each dataset and opens it when needed.
 */
#include "SessionStore.h"

#include "kit/data/Dataset.h"

namespace session {

using kit::data::Dataset;

std::unique_ptr<Dataset> ownerQuery(kit::data::Connection& connection) {
  auto owner = std::make_unique<Dataset>(connection, QStringLiteral("ZQueryTulajdonos"));
  owner->setSql(QStringLiteral("SELECT * FROM tulajdonos"));
  return owner;
}

std::unique_ptr<Dataset> userList(kit::data::Connection& connection) {
  auto users = std::make_unique<Dataset>(connection, QStringLiteral("ZQueryUserList"));
  // Ordered by the superuser column first, then by name.
  users->setSql(QStringLiteral("SELECT *\nFROM kaq_user\norder by superuser, nev"));
  return users;
}

std::unique_ptr<Dataset> switcherPartners(kit::data::Connection& connection) {
  auto partners = std::make_unique<Dataset>(connection, QStringLiteral("partner"));
  partners->setSql(QStringLiteral("select partner_kod, nev, szerzodeses from partner order by nev"));
  return partners;
}

std::unique_ptr<Dataset> switcherSites(kit::data::Connection& connection) {
  auto sites = std::make_unique<Dataset>(connection, QStringLiteral("telephely"));
  // The sites are filtered by the :parampkod parameter, which needs a value before the dataset is
  // opened.
  sites->setSql(QStringLiteral(
      "select telephely_kod, nev from telephely where telephely_pkod=:parampkod order by telephely_kod asc"));
  return sites;
}

bool anyPartner(kit::data::Connection& connection) {
  // limit 1 reads at most one row: true as soon as the partner table has any row.
  return connection.exec(QStringLiteral("select 1 from partner limit 1")).rowCount() > 0;
}

}  // namespace session
