#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "ProtocolRules.h"
#include "kit/report/ReportModel.h"
#include "kit/richtext/TemplateMerge.h"
#include "session/ReportHeaders.h"

class QTextDocument;

namespace equipment {

// The printed inspection protocol ("MUNKAVÉDELMI GÉPVIZSGÁLATI JEGYZŐKÖNYV"): the cover, the
// contents, the equipment data, the inspection data with its description, the regulations,
// the points and the evaluation with the verdict; a checking inspection prints the cover,
// the points and the evaluation only. No widgets and no database: the window hands over the
// rows and pictures.

// The site where the machine works, as the protocol prints it.
struct ProtocolSite {
  QString isz, telepules, cim;
  QString orvosNev;  // printed in the signature block
};

// The settings that change the printed protocol.
struct ProtocolPrintOptions {
  bool logo = false;       // the owner's certification picture on the cover
  bool taxNumber = false;  // "Adószám: ..." under the owner line of the cover
  bool military = false;   // the Defence Forces header of the cover and the military block
};

struct ProtocolPrintInput {
  kit::report::RowSource* protocol = nullptr;  // the protocol row (gep_jegyzokonyv), the first row
  kit::report::RowSource* machine = nullptr;   // its machine (gep_munkaeszkoz), the first row
  std::vector<ProtocolPoint> points;           // the protocol's points in key order
  ProtocolSite site;
  session::OwnerData owner;
  QString partnerName;  // the working partner, for the Defence Forces header
  ProtocolPrintOptions options;
  QImage stamp;  // the user's signature picture; null: none printed
  QImage photo;  // the machine's photograph; null: an empty frame of 600 × 300 points
  // The merged description of the inspection ("III. Vizsgálat leírása"); null: the section
  // prints the text of `descriptionError` instead.
  std::shared_ptr<QTextDocument> description;
  QString descriptionError;
};

// The protocol as one composite document: every report starts on a new page, the pages are
// numbered through the whole document, every page after the cover carries
// "Jegyzőkönyv nyilvántartási száma:" + register number + " / " + issue date and its page
// number, and "Jegyzőkönyv oldalainak száma:" is the total page count.
kit::report::Document protocolDocument(const ProtocolPrintInput& input);

// Reads the description template `file` (a rich-text file of the "minta" folder) and fills
// its markers through `lookup`. Returns null with `error` set to a Hungarian message naming
// the file when it is missing or cannot be read.
std::shared_ptr<QTextDocument> protocolDescription(const QString& file, const kit::richtext::MarkerLookup& lookup,
                                                   QString* error);

}  // namespace equipment
