#pragma once
// A picture drawn through a PaintCanvas, and the pixel comparisons the drawing tests
// share.
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "platform/qt/QtPaintCanvas.h"

constexpr QRgb kPictureBackground = 0xFFFF00FF;  // magenta: no drawing here uses it

class CanvasPicture {
 public:
  CanvasPicture(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(kPictureBackground);
    painter_.begin(&image_);
  }
  PaintCanvas& Canvas() { return canvas_; }
  QPainter& Painter() { return painter_; }
  // Ends the drawing.
  const QImage& Image() {
    if (painter_.isActive()) painter_.end();
    return image_;
  }

 private:
  QImage image_;
  QPainter painter_;
  QtPaintCanvas canvas_{painter_};
};

// "" when both are the same, else where and how they first differ.
inline std::string PictureDifference(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size()) return "different sizes";
  int count = 0;
  std::string first;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
      if (a == e) continue;
      if (count++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "first at (%d, %d): %08X instead of %08X", x, y, a, e);
        first = text;
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ, " + first;
}

using PixelSet = std::set<std::pair<int, int>>;

inline PixelSet PixelsOf(const QImage& image, QRgb color) {
  PixelSet pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == color) pixels.insert({x, y});
  return pixels;
}

// Every pixel of x1..x2-1 by y1..y2-1.
inline PixelSet Box(int x1, int y1, int x2, int y2) {
  PixelSet box;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) box.insert({x, y});
  return box;
}

inline QRgb Opaque(const QColor& color) { return color.rgb() | 0xFF000000u; }
