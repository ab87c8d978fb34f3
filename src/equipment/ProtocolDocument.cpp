#include "ProtocolDocument.h"

#include <QTextDocument>

namespace equipment {

kit::report::Document protocolDocument(const ProtocolPrintInput&) {
  return {};
}

std::shared_ptr<QTextDocument> protocolDescription(const QString&, const kit::richtext::MarkerLookup&,
                                                   QString*) {
  return {};
}

}  // namespace equipment
