#pragma once

#include <memory>

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace maintenance {

// The signatories by name, for the signatory window and its picker.
std::unique_ptr<kit::data::Dataset> signatoryList(kit::data::Connection& connection);

}  // namespace maintenance
