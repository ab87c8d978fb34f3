/*
 * Builds the three list queries of the partner window, each a table query on its own table from
 * fixed SQL lines. The partner list takes one of three orders through partnerListLines. The site
 * and contact lists are filtered by a named parameter that the caller sets before it opens them.
 */
#include "PartnerStore.h"

#include "kit/data/Dataset.h"

namespace masterdata {

using kit::data::Dataset;

QStringList partnerListLines(PartnerOrder order) {
  switch (order) {
    case PartnerOrder::Contracted:
      return {"select *", "from partner", "where szerzodeses=true", "order by nev"};
    case PartnerOrder::ByNumber: return {"select *", "from partner", "order by partner_kod"};
    // ByName falls through to the default below, which also serves any value outside the enum.
    case PartnerOrder::ByName: break;
  }
  return {"select *", "from partner", "order by nev"};
}

std::unique_ptr<Dataset> partnerList(kit::data::Connection& connection, PartnerOrder order) {
  return kit::data::tableQuery(connection, QStringLiteral("partner"), partnerListLines(order));
}

std::unique_ptr<Dataset> siteList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("telephely"),
      {"select *", "from telephely", "where telephely_pkod=:parampkod", "order by telephely_kod asc"});
}

std::unique_ptr<Dataset> contactList(kit::data::Connection& connection) {
  return kit::data::tableQuery(
      connection, QStringLiteral("partner_kapcsolat"),
      {"select *", "from partner_kapcsolat", "where partner_kapcsolat_pkod=:pkod", "order by nev"});
}

}  // namespace masterdata
