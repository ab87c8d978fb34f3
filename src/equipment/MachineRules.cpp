/*
 * Rules of the machine register that windows call. Most are pure decisions on a main group, the
 * scrap controls, picture paths and sizes, and the list window's options. withdrawnMachineStyle
 * returns a row-colouring callback for a DatasetModel, and copyMachineInto is the only one that
 * reads the database.
 */
#include "MachineRules.h"

#include <QFileInfo>

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/DbError.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/ui/SettingsColors.h"

namespace equipment {

// Example: a workplace gets neither panel, a technological machine or a support stand gets the
// safety interval only, and any other non-empty name gets the truck classification only; the
// appliance panel is never set.
std::optional<MainGroupPanels> mainGroupPanels(const QString& mainGroup) {
  if (mainGroup.isEmpty()) return std::nullopt;
  const bool interval = mainGroup == technologicalMachine() || mainGroup == supportStand();
  const bool fixedGroup = interval || mainGroup == workplace();
  return MainGroupPanels{.safetyInterval = interval, .applianceScheme = false, .truckScheme = !fixedGroup};
}

QStringList intervalsEmptiedBy(const QString& mainGroup) {
  if (mainGroup != supportStand()) return {};
  return {QStringLiteral("idofov"), QStringLiteral("idoszerk")};
}

// Example: an existing machine without a scrap date shows the button only. After the button is
// used in an edit, the date shows and the button hides. A new machine in an edit with the scrap
// asked shows the date and no button.
ScrapControls scrapControls(bool hasMachine, bool hasScrapDate, bool scrapAsked, bool editing) {
  const bool dateShown = (hasMachine && hasScrapDate) || (scrapAsked && editing);
  return {dateShown, !dateShown && hasMachine};
}

QString machinePictureFile(const QString& stored) {
  if (stored.isEmpty()) return {};
  if (QFileInfo::exists(stored)) return stored;
  // A path of another workstation: the picture of that name in this program's folder.
  const QString name = stored.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
  // A stored path ending in a slash leaves no file name, so no picture.
  if (name.isEmpty()) return {};
  const QString local = kit::sys::programFile(QStringLiteral("Picture/") + name);
  return QFileInfo::exists(local) ? local : QString();
}

QString pictureToStore(const QString& chosen) {
  return QString(chosen).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QSize shownPictureSize(const QSize& picture) {
  // Example: 1200x400 is scaled to 600x200, since that ratio is limited by the width; 500x300 is
  // kept as it is.
  if (picture.width() <= 600 && picture.height() <= 300) return picture;
  return picture.scaled(600, 300, Qt::KeepAspectRatio);
}

bool choosesFromLists(MachineListOption option) {
  return option == MachineListOption::ChosenPartner || option == MachineListOption::ChosenPartnerAndSite;
}

std::optional<int> listPageOf(MachineListOption option) {
  if (option == MachineListOption::ChosenPartnerAndSite) return 1;
  if (option == MachineListOption::ChosenPartner) return 0;
  return std::nullopt;
}

MachineListHeader machineListHeader(MachineListOption option) {
  if (!listsByPartner(option)) return MachineListHeader::None;
  return listsBySite(option) ? MachineListHeader::Site : MachineListHeader::Partner;
}

kit::data::DatasetModel::RowStyle withdrawnMachineStyle() {
  // The callback looks up the statusz field by name on each call and colours only the background
  // role; a dataset without that field paints nothing.
  return [](const kit::data::Dataset& d, int row, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    const int field = d.fieldIndex(QStringLiteral("statusz"));
    if (field < 0 || d.valueAt(row, field).toString() != QLatin1String("Kivonva")) return {};
    return kit::ui::fromSettingsColor(0x00C0FEC0);
  };
}

bool isCopiedColumn(const QString& column) {
  static const QStringList kept{QStringLiteral("gep_munkaeszkoz_kod"), QStringLiteral("gep_munkaeszkoz_pkod"),
                                QStringLiteral("gep_munkaeszkoz_tkod")};
  // The name is lowercased before comparing, so any case of the three key columns is excluded.
  return !kept.contains(column.toLower());
}

void copyMachineInto(kit::data::Connection& connection, const QVariant& source, kit::data::Dataset& target) {
  const kit::data::Result row = connection.exec(
      QStringLiteral("select * from gep_munkaeszkoz where gep_munkaeszkoz_kod = $1"), {source});
  // Throws before the target is touched, so a missing source leaves the edited row unchanged.
  if (row.rowCount() == 0)
    throw kit::data::DbError(QStringLiteral("A másolandó gép/eszköz már nem található!"));
  // Column by column in the table's order: the target's field hooks (a town looked up from its
  // postal code) see them in that order, whatever the hash holding the values.
  const QVariantHash stored = row.row(0);
  for (int column = 0; column < row.columnCount(); ++column) {
    const QString name = row.column(column).name;
    // Columns the target dataset lacks are skipped silently.
    if (isCopiedColumn(name) && target.hasField(name)) target.setValue(name, stored.value(name));
  }
}

}  // namespace equipment
