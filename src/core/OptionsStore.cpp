/*
 * Builds the two named datasets the options dialog uses on a given connection. One is every
 * kaq_user row, saved back by user_kod; the other is every alairas row, with no update table set.
 */
#include "OptionsStore.h"

#include "kit/data/Dataset.h"

namespace core {

std::unique_ptr<kit::data::Dataset> userOptionsQuery(kit::data::Connection& connection) {
  auto user = std::make_unique<kit::data::Dataset>(connection, QStringLiteral("ZQueryUserOptions"));
  user->setSql(QStringLiteral("SELECT * FROM kaq_user"));
  user->setUpdateTable(QStringLiteral("kaq_user"));
  user->setKeyField(QStringLiteral("user_kod"));
  return user;
}

std::unique_ptr<kit::data::Dataset> signatoryOptionsQuery(kit::data::Connection& connection) {
  auto signatories = std::make_unique<kit::data::Dataset>(connection, QStringLiteral("ZQueryAlairasOptions"));
  signatories->setSql(QStringLiteral("SELECT * FROM alairas"));
  return signatories;
}

}  // namespace core
