#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "MachineDocuments.h"

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace equipment {

// The statements of the machine register, the machine list window and the machine main groups.
// No widgets: the windows name what they need and show the rows.

// ---------------------------------------------------------------- the register

// The machines of one partner's site (:pkod, :tkod) by name: the register's list and the machine
// picker, saved into gep_munkaeszkoz.
std::unique_ptr<kit::data::Dataset> registerMachines(kit::data::Connection& connection);

// The orders the register's list is shown in, by the column title clicked: by name, by key.
enum class MachineOrder { ByName, ByKey };
QString machineOrder(MachineOrder order);

// The protocols of one machine of a site (:pkod, :tkod, :gkod), the newest first (a protocol
// without a date of issue last), then by name: the register's protocol list, and the history
// its next-inspection dates are computed from.
std::unique_ptr<kit::data::Dataset> registerProtocols(kit::data::Connection& connection);

// Whether a protocol was made of the machine: a machine with protocols is not deleted. One
// statement.
bool machineHasProtocols(kit::data::Connection& connection, const QVariant& machine);

// Every machine of the database by name, with its key, partner, site, name, type and serial
// number: the machines a new or edited one is copied from.
std::unique_ptr<kit::data::Dataset> similarMachines(kit::data::Connection& connection);

// The machine main group names by name: the choices of the register's main group field. One
// statement.
QStringList mainGroupNames(kit::data::Connection& connection);

// ---------------------------------------------------------------- printing

// A site (telephely) or a partner as the machine documents print whose machines they are: its
// name, address and telephone from its row (a document context's); all empty for an empty row.
SiteHeader printedHeader(const QVariantHash& row);

// One machine as stored, for its data sheet (not opened).
std::unique_ptr<kit::data::Dataset> storedMachine(kit::data::Connection& connection, const QVariant& machine);

// The register's list of the working site (:pkod, :tkod), by name; when the scrapped ones are
// skipped, without the withdrawn machines (a machine without a status stays).
QStringList siteMachineListQuery(bool skipScrapped);
// That list of partner `partner`'s site `site`, for printing (not opened).
std::unique_ptr<kit::data::Dataset> siteMachineList(kit::data::Connection& connection,
                                                    const QVariant& partner, const QVariant& site,
                                                    bool skipScrapped);

// ---------------------------------------------------------------- the machine list window

// Which machines the list window queries.
enum class MachineListOption {
  All,                    // every machine, whoever it belongs to
  WorkingPartner,         // the machines of the working partner
  WorkingPartnerAndSite,  // ... at the working site
  ChosenPartner,          // the machines of the partner chosen in the partner list
  ChosenPartnerAndSite,   // ... at the site chosen in the site list
};
// Whether the option narrows the machines to a partner (:pkod), and to its site (:tkod).
bool listsByPartner(MachineListOption option);
bool listsBySite(MachineListOption option);

// The query of the list: by partner (:pkod) and site (:tkod) as the option says; without the
// withdrawn machines when `skipScrapped` (a machine without a status stays); by name.
QStringList machineListQuery(MachineListOption option, bool skipScrapped);
// The list window's machines, at first every machine; saved into gep_munkaeszkoz.
std::unique_ptr<kit::data::Dataset> listedMachines(kit::data::Connection& connection);

// The partners by name, and the sites of one partner (:pkod) by name: where the list window
// chooses whose machines to list.
std::unique_ptr<kit::data::Dataset> partnersToList(kit::data::Connection& connection);
std::unique_ptr<kit::data::Dataset> partnerSitesToList(kit::data::Connection& connection);

// The machines chosen for printing, by their keys (:kodok, an integer array literal), by name.
QStringList chosenMachinesQuery();
// Those machines of `keys` (not opened).
std::unique_ptr<kit::data::Dataset> chosenMachines(kit::data::Connection& connection,
                                                   const QVariantList& keys);

// ---------------------------------------------------------------- the main groups

// The machine main groups by name, saved into gep_focsoport.
std::unique_ptr<kit::data::Dataset> mainGroups(kit::data::Connection& connection);
// The standard check points of one main group (:gkod) in the order of their numbers, saved into
// gep_focsoportpont.
std::unique_ptr<kit::data::Dataset> mainGroupPoints(kit::data::Connection& connection);
// Whether the main group still has check points: a group is deleted only without them. One
// statement.
bool mainGroupHasPoints(kit::data::Connection& connection, const QVariant& group);
// How many main groups come before the group in the order by name: the page of the list it is
// on. One statement.
int mainGroupsBefore(kit::data::Connection& connection, const QVariant& group);

}  // namespace equipment
