#pragma once

#include <memory>

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace session {

// The owner row (the consultancy whose data heads the documents), for the owner window.
std::unique_ptr<kit::data::Dataset> ownerQuery(kit::data::Connection& connection);

// The users, administrators last and by name, for the user administration.
std::unique_ptr<kit::data::Dataset> userList(kit::data::Connection& connection);

// The partners by name and the sites of the partner `:parampkod` in the order they were
// recorded (the seat first), for the working-context switcher.
std::unique_ptr<kit::data::Dataset> switcherPartners(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> switcherSites(kit::data::Connection& connection);

// Whether any partner is recorded (also one recorded on another workstation since the shared
// partner list was read).
bool anyPartner(kit::data::Connection& connection);

}  // namespace session
