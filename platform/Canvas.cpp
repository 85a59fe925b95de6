#include "platform/Canvas.h"

#include <algorithm>

#include "platform/LineWalk.h"
#include "platform/PixelFill.h"

std::uint32_t Canvas::PixelFromColor(Color color) {
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

Color Canvas::ColorFromPixel(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

void Canvas::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), PixelFromColor(0));
  pixels_.shrink_to_fit();
  SetPenColor(0);
  SetBrushColor(0xFFFFFF);
  pos_ = {};
}

void Canvas::SetPenColor(Color color) {
  penColor_ = color;
  penPixel_ = PixelFromColor(color);
}

void Canvas::SetBrushColor(Color color) {
  brushColor_ = color;
  brushPixel_ = PixelFromColor(color);
}

Color Canvas::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return static_cast<Color>(-1);
  return ColorFromPixel(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Canvas::LineTo(int x, int y) {
  LineWalk line;
  if (line.Start(pos_.x, pos_.y, x, y, width_, height_)) line.DrawRows(pixels_.data(), width_, height_, penPixel_);
  pos_ = {x, y};
}

void Canvas::FillSpan(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint32_t pixel) {
  const auto left = static_cast<std::ptrdiff_t>(std::max<std::int64_t>(x1, 0));
  const auto top = static_cast<std::ptrdiff_t>(std::max<std::int64_t>(y1, 0));
  const auto right = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(x2, width_));
  const auto bottom = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(y2, height_));
  if (left >= right || top >= bottom) return;
  if (right - left == width_) {  // whole rows lie next to each other
    FillPixels(pixels_.data() + top * width_, static_cast<std::size_t>((bottom - top) * width_), pixel);
    return;
  }
  for (std::ptrdiff_t y = top; y < bottom; ++y) {
    FillPixels(pixels_.data() + y * width_ + left, static_cast<std::size_t>(right - left), pixel);
  }
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) { FillSpan(x1, y1, x2, y2, brushPixel_); }

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  if (penPixel_ == brushPixel_) {
    FillSpan(x1, y1, x2, y2, penPixel_);
    return;
  }
  // 64-bit corners, so that x1 + 1 and x2 - 1 cannot overflow at the ends of the range.
  const std::int64_t l = x1, t = y1, r = x2, b = y2;
  FillSpan(l + 1, t + 1, r - 1, b - 1, brushPixel_);
  FillSpan(l, t, r, t + 1, penPixel_);
  FillSpan(l, b - 1, r, b, penPixel_);
  FillSpan(l, t, l + 1, b, penPixel_);
  FillSpan(r - 1, t, r, b, penPixel_);
}

namespace {

struct Block {
  int sx, sy, dx, dy, w, h;
};

// The part of a width x height block placed at (x, y) that falls inside the picture.
bool ClipBlock(int x, int y, int width, int height, int pictureWidth, int pictureHeight, Block& out) {
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width, pictureWidth);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height, pictureHeight);
  if (left >= right || top >= bottom) return false;
  out = {static_cast<int>(left - x), static_cast<int>(top - y), static_cast<int>(left), static_cast<int>(top),
         static_cast<int>(right - left), static_cast<int>(bottom - top)};
  return true;
}

std::uint32_t BlendOver(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t keep = 255 - (src >> 24);
  auto channel = [&](int shift) {
    const std::uint32_t d = (dst >> shift) & 0xFF;
    return std::min<std::uint32_t>(((src >> shift) & 0xFF) + (d * keep + 127) / 255, 255) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

void Canvas::CopyPixels(int x, int y, const std::uint32_t* source, int width, int height, int sourceStride) {
  Block b;
  if (!ClipBlock(x, y, width, height, width_, height_, b)) return;
  for (int row = 0; row < b.h; ++row) {
    const std::uint32_t* from = source + static_cast<std::size_t>(b.sy + row) * sourceStride + b.sx;
    std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(b.dy + row) * width_ + b.dx;
    std::copy(from, from + b.w, to);
  }
}

void Canvas::BlendPixels(int x, int y, const std::uint32_t* source, int width, int height, int sourceStride) {
  Block b;
  if (!ClipBlock(x, y, width, height, width_, height_, b)) return;
  for (int row = 0; row < b.h; ++row) {
    const std::uint32_t* from = source + static_cast<std::size_t>(b.sy + row) * sourceStride + b.sx;
    std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(b.dy + row) * width_ + b.dx;
    for (int i = 0; i < b.w; ++i) to[i] = BlendOver(from[i], to[i]);
  }
}
