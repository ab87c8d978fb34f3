#pragma once

#include <QStringList>
#include <memory>

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

// The lists of the partner window: the partners, the sites of one partner and its contact
// persons, each saved into its own table by its key.
namespace masterdata {

// The orders of the partner list offered by its pop-up menu.
enum class PartnerOrder { ByName, Contracted, ByNumber };

// The partner list in an order: by name, the contracted partners only by name, or by number.
std::unique_ptr<kit::data::Dataset> partnerList(kit::data::Connection& connection,
                                                PartnerOrder order = PartnerOrder::ByName);
// The text of the partner list in another order, for reopening the list the window shows.
QStringList partnerListLines(PartnerOrder order);

// The sites of the partner :parampkod, the seat (the first site) first.
std::unique_ptr<kit::data::Dataset> siteList(kit::data::Connection& connection);

// The contact persons of the partner :pkod by name.
std::unique_ptr<kit::data::Dataset> contactList(kit::data::Connection& connection);

}  // namespace masterdata
