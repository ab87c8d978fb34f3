#include "Pictograms.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

// The resources of a static library are registered by the program that links it; this makes
// sure they are, whoever asks first.
static void registerPictograms() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(ghs_pictograms);
    return true;
  }();
  (void)registered;
}

namespace chemical {

QImage pictogramImage(const QString& code, int pixels) {
  static const QRegularExpression known(QStringLiteral("^GHS0[1-9]$"));
  if (pixels <= 0 || !known.match(code).hasMatch()) return {};
  registerPictograms();
  QSvgRenderer renderer(QStringLiteral(":/chemical/pictograms/%1.svg").arg(code));
  if (!renderer.isValid()) return {};
  // White outside the diamond, as the pictogram stands on a label.
  QImage image(pixels, pixels, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, pixels, pixels));
  return image;
}

}  // namespace chemical
