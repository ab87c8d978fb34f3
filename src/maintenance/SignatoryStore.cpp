/*
 * Builds the query of all signatories ordered by name and hands ownership of the dataset to the
 * caller.
 */
#include "SignatoryStore.h"

#include "kit/data/Dataset.h"

namespace maintenance {

std::unique_ptr<kit::data::Dataset> signatoryList(kit::data::Connection& connection) {
  auto list = std::make_unique<kit::data::Dataset>(connection, QStringLiteral("ZQueryAlairas"));
  list->setSql(QStringLiteral("select *\nfrom alairas\norder by nev"));
  return list;
}

}  // namespace maintenance
