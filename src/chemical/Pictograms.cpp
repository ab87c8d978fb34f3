#include "Pictograms.h"

namespace chemical {

QImage pictogramImage(const QString&, int) {
  return {};  // being written
}

}  // namespace chemical
