#pragma once

#include <QVariant>
#include <QVariantHash>

#include "core/AuditStamp.h"
#include "session/ReportHeaders.h"

namespace kit::data {
class Connection;
}

namespace core {
class TDM;
struct Settings;
}  // namespace core

namespace session {

// The switches of the settings file that change printed documents.
struct PrintSwitches {
  bool taxNumber = false;      // Adoszam: the owner's tax number under the owner line
  bool military = false;       // MH: the Defence Forces header and block
  bool logo = false;           // Logo: the owner's certification picture
  bool doctor = false;         // Orvos: the occupational physician on the documents that name one
  bool machineDoctor = false;  // Geporvos: the physician on the inspection protocol
  bool surveySheet = false;    // Felmerolap
};
PrintSwitches printSwitches(const core::Settings& settings);

// What every printed document is headed and signed with, gathered once when printing starts:
// the owner (the consultancy) as saved, the partner and site the document is about (their rows
// by column name; empty when not asked for or not found), who prints and when, and the print
// switches of the settings.
struct DocumentContext {
  OwnerData owner;
  QVariantHash partner;
  QVariantHash site;
  core::AuditStamp stamp;
  PrintSwitches switches;

  QString partnerText(const QString& column) const { return partner.value(column).toString(); }
  QString siteText(const QString& column) const { return site.value(column).toString(); }
  // "<site name>, <postal code>, <town>, <street>", the parts that are filled in.
  QString siteNameAndAddress() const;
};

// The owner, the partner and the site read with one statement (a null key skips its row).
struct HeaderRows {
  OwnerData owner;
  QVariantHash partner;
  QVariantHash site;
};
HeaderRows readHeaderRows(kit::data::Connection& connection, const QVariant& partner, const QVariant& site);

// The context of a document about `partner` and `site`, read with one round trip, stamped
// with the current user and the program's clock.
DocumentContext readDocumentContext(core::TDM& dm, const QVariant& partner, const QVariant& site);

}  // namespace session
