#pragma once
// What a window shows under a widget, as 0x00BBGGRR colours: under X11 the pixels the
// X server holds in the window, elsewhere those of its backing store, as painting left
// them (also where only changes were painted).
#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/qt/Xcb.h"

class ShownPicture {
 public:
  explicit ShownPicture(QWidget* widget) {
    const QRect area(widget->mapTo(widget->window(), QPoint()), widget->size());
    xcb_connection_t* connection = QtX11Connection();
    if (connection != nullptr && QGuiApplication::platformName() == "xcb") {
      image_ = FromServer(connection, static_cast<xcb_window_t>(widget->window()->winId()), area);
      return;
    }
    const auto* store = dynamic_cast<const QImage*>(widget->window()->backingStore()->paintDevice());
    if (store != nullptr) image_ = store->copy(area);
  }
  bool Valid() const { return !image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  std::uint32_t PixelAt(int x, int y) const {
    const QRgb pixel = image_.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
  }
  int CountNotBlack() const {
    int count = 0;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) count += PixelAt(x, y) != 0;
    return count;
  }
  bool operator==(const ShownPicture& other) const { return image_ == other.image_; }
  // Calls seen(x, y) for every pixel that differs from the same-sized other picture.
  template <class Seen>
  void ForEachDifference(const ShownPicture& other, Seen seen) const {
    for (int y = 0; y < Height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
      const auto* otherRow = reinterpret_cast<const QRgb*>(other.image_.constScanLine(y));
      if (std::equal(row, row + Width(), otherRow)) continue;
      for (int x = 0; x < Width(); ++x) {
        if (row[x] != otherRow[x]) seen(x, y);
      }
    }
  }

 private:
  // The window's pixels in the area (32 bits each, red, green and blue as in a QImage
  // of Format_RGB32 on this machine); a null image where the server gives none.
  static QImage FromServer(xcb_connection_t* connection, xcb_window_t window, QRect area) {
    const XcbReply<xcb_get_image_reply_t> reply(
        xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(area.x()),
                          static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                          static_cast<std::uint16_t>(area.height()), ~0u),
            nullptr),
        &std::free);
    QImage image;
    if (reply != nullptr && xcb_get_image_data_length(reply.get()) == area.width() * area.height() * 4) {
      image = QImage(area.size(), QImage::Format_RGB32);
      const std::uint8_t* data = xcb_get_image_data(reply.get());
      for (int y = 0; y < area.height(); ++y) {
        std::memcpy(image.scanLine(y), data + std::size_t(y) * area.width() * 4, std::size_t(area.width()) * 4);
      }
    }
    return image;
  }

  QImage image_;
};
