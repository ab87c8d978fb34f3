#pragma once

#include <QString>

namespace maintenance {

// What the signatory picker returns: the person who signs a document, with the certificate
// number or position printed under the name.
struct SignatoryChoice {
  bool cancelled = true;
  QString name;      // alairas.nev
  QString position;  // alairas.beosztas
};

}  // namespace maintenance
