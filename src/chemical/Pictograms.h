#pragma once

#include <QImage>
#include <QString>

namespace chemical {

// The GHS pictogram of a code ("GHS01" ... "GHS09"), drawn from the program's resources at the
// given size in pixels (square); a null image for an unknown code.
QImage pictogramImage(const QString& code, int pixels);

}  // namespace chemical
