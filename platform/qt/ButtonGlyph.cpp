/*
 * Turns a picture's background transparent by clearing the pixels that match its bottom-left
 * corner.
 */
#include "platform/qt/ButtonGlyph.h"

#include <QImage>

QPixmap ButtonGlyph(const QString& file) {
  // ARGB32 gives each pixel an alpha channel and the QRgb layout the loop relies on.
  QImage image = QImage(file).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return {};
  const QRgb transparent = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (row[x] == transparent) row[x] = 0;
    }
  }
  return QPixmap::fromImage(image);
}
