#include "ChemicalDocuments.h"

namespace chemical {

kit::report::Document catalogueSheet(const Row&, const QDate&) {
  return {};  // being written
}

kit::report::Document templateSheet(const Row&) {
  return {};  // being written
}

kit::report::Document estimateDocument(const EstimatePrint&) {
  return {};  // being written
}

}  // namespace chemical
