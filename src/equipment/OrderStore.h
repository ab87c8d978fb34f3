#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "OrderRules.h"

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace equipment {

// The statements of the commissioning and restart orders: the orders of a site, what an order
// copies of its machine, its site and its partner, and the order as printed. No widgets.

// The orders of the variant at one partner's site (:pkod, :tkod), by machine name: the
// window's list, saved into the variant's table.
std::unique_ptr<kit::data::Dataset> siteOrders(kit::data::Connection& connection, OrderVariant variant);

// What an order copies of its machine and of the site it is installed at, as stored (the
// texts are fitted to the order's columns by the window). The machine counts only when it
// belongs to that partner's site; the site's address is read even without it.
struct OrderMachineAndSite {
  bool machineFound = false;
  QString nev, gyartasiszam, leltariszam;  // the machine
  QString isz, telepules, cim;             // the site
};
// One statement.
OrderMachineAndSite orderMachineAndSite(kit::data::Connection& connection, const QVariant& machine,
                                        const QVariant& partner, const QVariant& site);

// The commissioning date (`datum_mviuzem`) of the machine's newest preliminary inspection (the
// newest by date of issue, one without a date counting last); null when the machine has no such
// protocol or it gives no date. One statement.
QVariant preliminaryCommissioningDate(kit::data::Connection& connection, const QVariant& machine);

// The partner's leader as a recipient's name (leaderRecipientName); empty when the partner is not
// found or has no leader. One statement.
QString partnerLeaderRecipient(kit::data::Connection& connection, const QVariant& partner);

// One order of the variant as stored, for printing (not opened).
std::unique_ptr<kit::data::Dataset> storedOrder(kit::data::Connection& connection, OrderVariant variant,
                                                const QVariant& order);

}  // namespace equipment
