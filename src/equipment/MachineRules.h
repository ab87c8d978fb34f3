#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "MachineStore.h"
#include "kit/data/DatasetModel.h"

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace equipment {

// The machine register's rules that need no window.

// The main groups with a behaviour of their own in the register.
inline QString technologicalMachine() {
  return QStringLiteral("Technológiai gép");
}
inline QString workplace() {
  return QStringLiteral("Munkahely");
}
inline QString supportStand() {
  return QStringLiteral("Tartóbak");
}

// Which panels of the register follow from a machine's main group: the safety interval
// ("Biztonságtechnikai felülvizsgálat") for a technological machine and a support stand, the
// classification of lifting machines and trucks for every group but those two and a workplace;
// the appliances' classification for none.
struct MainGroupPanels {
  bool safetyInterval = false;
  bool applianceScheme = false;
  bool truckScheme = false;
  bool operator==(const MainGroupPanels&) const = default;
};
// Nothing for a machine without a main group: the panels stay as they were.
std::optional<MainGroupPanels> mainGroupPanels(const QString& mainGroup);

// The intervals a main group chosen in an edit empties: a support stand has no structural and no
// main inspection (`idofov`, `idoszerk`).
QStringList intervalsEmptiedBy(const QString& mainGroup);

// The scrapping controls of the register: while a machine is in use the button
// ("Gép/eszköz selejtezése") stands where the scrap date would; the date shows for a scrapped
// machine, or once the button asked for it in the edit it began.
struct ScrapControls {
  bool dateShown = false;
  bool buttonShown = false;
  bool operator==(const ScrapControls&) const = default;
};
ScrapControls scrapControls(bool hasMachine, bool hasScrapDate, bool scrapAsked, bool editing);

// The picture file of a stored path: the path itself, or a file of that name in the program's
// Picture folder when the path (of another workstation, with either slash) does not exist here;
// empty when neither does.
QString machinePictureFile(const QString& stored);
// A chosen picture's path as it is stored: with forward slashes.
QString pictureToStore(const QString& chosen);
// The size a picture is shown in: as it is up to 600x300, scaled down to fit that keeping its
// proportions when larger.
QSize shownPictureSize(const QSize& picture);

// The machine list window: whether an option lists the partner (and site) chosen in its lists
// rather than the working context's, and so shows those lists.
bool choosesFromLists(MachineListOption option);
// The list page an option puts in front: the sites (1) for a chosen site, the partners (0) for a
// chosen partner; nothing for the others.
std::optional<int> listPageOf(MachineListOption option);
// The header of the printed list: the site for the site options, the partner for the partner
// options, none for every machine.
enum class MachineListHeader { None, Partner, Site };
MachineListHeader machineListHeader(MachineListOption option);

// A machine withdrawn from operation ("Kivonva") is painted light green in the machine lists.
kit::data::DatasetModel::RowStyle withdrawnMachineStyle();

// The columns a machine copied from a similar one takes over: every column of `gep_munkaeszkoz`
// but its key, partner and site.
bool isCopiedColumn(const QString& column);

// Copies the stored row of machine `source` into the row being edited or inserted in `target`
// (a dataset over gep_munkaeszkoz), all but the key, partner and site. One statement. Throws
// kit::data::DbError when the source no longer exists.
void copyMachineInto(kit::data::Connection& connection, const QVariant& source, kit::data::Dataset& target);

}  // namespace equipment
