#pragma once
// What a window shows: the pixels its backing store holds under a widget, as painting
// left them (also where only changes were painted), as 0x00BBGGRR colours.
#include <QBackingStore>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdint>

class ShownPicture {
 public:
  explicit ShownPicture(QWidget* widget) {
    const auto* store = dynamic_cast<const QImage*>(widget->window()->backingStore()->paintDevice());
    if (store != nullptr) image_ = store->copy(QRect(widget->mapTo(widget->window(), QPoint()), widget->size()));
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
  QImage image_;
};
