#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/AuditStamp.h"
#include "equipment/ProtocolDocument.h"
#include "equipment/ProtocolRules.h"
#include "kit/data/Connection.h"

namespace session {
struct DocumentContext;
}
namespace kit::data {
class Dataset;
}

namespace equipment {

// The database steps of the inspection protocols (`gep_jegyzokonyv`, `gep_jegyzokonyvpont`):
// creating a protocol from a machine and a template, duplicating and deleting a protocol and
// turning a protocol into a template. Each step is one transaction of its own, sends a fixed
// number of statements whatever the number of points, and leaves nothing half written.

// The working partner and site a protocol belongs to.
struct ProtocolContext {
  QVariant partner;  // gep_jegyzokonyv_pkod
  QVariant site;     // gep_jegyzokonyv_tkod
};

// A step the stored data refuses, with the text to show the user; nothing was written.
class ProtocolRefused : public std::runtime_error {
 public:
  explicit ProtocolRefused(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// "A kiválasztott gép/eszköz nem található a telephelyen!"
QString machineNotFoundMessage();
// "A kiválasztott mintajegyzőkönyv nem található!"
QString templateNotFoundMessage();
// "A jegyzőkönyv nem található, időközben törölhették!"
QString protocolNotFoundMessage();

// Creates a protocol of the machine `machine` (one of the working site's machines) from the
// template `templateKey` and returns its key (its register number). The protocol gets the
// machine's name (cut to `gepnev`), main group and key, the template's type and kind, the
// name `name` (empty: none yet), "üzemi" / "működés közben" as circumstances, every document
// box unticked and the insert stamp; every point of the template becomes a protocol point as
// protocolPointsFromTemplate() makes it, all with one statement. Throws ProtocolRefused when
// the machine is not one of the site's or the template does not exist.
QVariant createProtocol(kit::data::Connection& connection, const ProtocolContext& context,
                        const QVariant& machine, const QVariant& templateKey, const QString& name,
                        const core::AuditStamp& stamp);

// Copies the protocol `source` of the working site with its points and returns the copy's key.
// The copy keeps every column but the key, is named by duplicatedProtocolName() and carries
// the insert stamp of `stamp` (the source's stamps belong to the source); its points keep the
// source's point order (key order) with their results, marks and fault descriptions. Throws
// ProtocolRefused when the protocol is not one of the working site's.
QVariant duplicateProtocol(kit::data::Connection& connection, const ProtocolContext& context,
                           const QVariant& source, const core::AuditStamp& stamp);

// Deletes the protocol of the working site with its points: either both go or neither.
// Returns false when the protocol is not one of the working site's (nothing is deleted).
bool deleteProtocol(kit::data::Connection& connection, const ProtocolContext& context,
                    const QVariant& protocol);

// "Nem sikerült a jegyzőkönyvet felvenni a minták közé!"
QString templateFromProtocolFailedMessage();

// "Felvétel mintának": a new template (`gep_minta`) from the protocol of the working site,
// named after the protocol + " (Import)" (the protocol's name cut so that the mark fits), with
// the protocol's main group, type and kind, and one template point for every protocol point
// in key order (wording, position, parent number, own number, legal reference and way of
// checking); the new template is then renumbered at once, as "Javítás" would, so that a
// protocol made from it has the same numbering and items as the source. Returns the new
// template's key. Throws ProtocolRefused with templateFromProtocolFailedMessage() when the
// protocol is not one of the working site's; nothing is written then.
QVariant templateFromProtocol(kit::data::Connection& connection, const ProtocolContext& context,
                              const QVariant& protocol, const core::AuditStamp& stamp);

// The points of a protocol in key order, with their keys beside them.
struct StoredPoints {
  QVariantList keys;
  std::vector<ProtocolPoint> points;
};
StoredPoints readProtocolPoints(kit::data::Connection& connection, const QVariant& protocol);

// Writes the results, print marks and fault descriptions of the points at `changed` (indices
// into `stored`) with one statement in one transaction, with the change stamp of `stamp`.
void writeEvaluations(kit::data::Connection& connection, const StoredPoints& stored,
                      const std::vector<int>& changed, const core::AuditStamp& stamp);

// --- What the protocol window lists and reads

// The protocols of the working site (parameters `pkod`, `tkod`) by name and date of issue, with
// their machine's serial number and type read with the list (the machine may have been changed
// since the protocol was made); saving into `gep_jegyzokonyv`.
std::unique_ptr<kit::data::Dataset> protocolList(kit::data::Connection& connection);

// Narrows the protocol list to the protocols of the machine `machine` (parameter `gkod`); an
// invalid or null machine lists them all again. The order the list was given stays.
void listProtocolsOfMachine(kit::data::Dataset& list, const QVariant& machine);

// The orders of the protocol list a click on a column title chooses.
enum class ProtocolOrder { ByKey, ByName, ByDate };
QString protocolListOrder(ProtocolOrder order);

// The points of one protocol (parameter `jkod`) in key order, saving into `gep_jegyzokonyvpont`.
std::unique_ptr<kit::data::Dataset> protocolPointList(kit::data::Connection& connection);

// The machine a protocol was made of, read again by its key (parameter `kod`) among the working
// site's machines (`pkod`, `tkod`): it may have changed since. Named as the data module's machine
// query, whose columns the markers of the printed description name.
std::unique_ptr<kit::data::Dataset> protocolMachine(kit::data::Connection& connection);

// The protocol `protocol` of the working site as stored, opened, for printing (empty when it is
// gone); named as the data module's protocol query, for the markers of the description.
std::unique_ptr<kit::data::Dataset> printedProtocol(kit::data::Connection& connection,
                                                    const ProtocolContext& context, const QVariant& protocol);
// The machine `machine` of the working site as protocolMachine() reads it, opened, for printing.
std::unique_ptr<kit::data::Dataset> printedMachine(kit::data::Connection& connection,
                                                   const ProtocolContext& context, const QVariant& machine);

// What a new protocol is made from: whether the working site has a machine, and whether there is
// any template at all; read with one statement.
struct ProtocolSources {
  bool machines = false;
  bool templates = false;
};
ProtocolSources protocolSources(kit::data::Connection& connection, const ProtocolContext& context);

// The main group of the machine `machine` (empty when it has none or is gone): the template
// dialog of a new protocol offers the templates of that group.
QString newProtocolMainGroup(kit::data::Connection& connection, const QVariant& machine);

// A machine of the working site as the machine filter of the protocol list offers it.
struct FilterMachine {
  QVariant key;
  QString gyartasiszam, tipus;
};
// The machines of the working site by serial number.
std::vector<FilterMachine> protocolFilterMachines(kit::data::Connection& connection,
                                                  const ProtocolContext& context);

// The site of a document context as the printed protocol shows it, with its partner's name (for
// the Defence Forces header); nothing when the site is gone.
struct PrintedSite {
  ProtocolSite site;
  QString partnerName;
};
std::optional<PrintedSite> printedSite(const session::DocumentContext& context);

}  // namespace equipment
