#pragma once

#include <memory>

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace core {

// The user rows the options dialog edits (the current user's own options are columns of
// kaq_user), saved by the key user_kod.
std::unique_ptr<kit::data::Dataset> userOptionsQuery(kit::data::Connection& connection);

// The signatories the options dialog offers.
std::unique_ptr<kit::data::Dataset> signatoryOptionsQuery(kit::data::Connection& connection);

}  // namespace core
