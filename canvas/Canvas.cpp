#include "canvas/Canvas.h"

#include <algorithm>
#include <utility>

#include "canvas/LineWalk.h"
#include "canvas/PixelFill.h"

std::uint32_t Canvas::PixelFromColor(Color color) {
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

Color Canvas::ColorFromPixel(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

Canvas::Canvas(const Canvas& other)
    : width_(other.width_),
      height_(other.height_),
      penColor_(other.penColor_),
      brushColor_(other.brushColor_),
      penPixel_(other.penPixel_),
      brushPixel_(other.brushPixel_),
      pos_(other.pos_) {
  if (other.pixels_ == nullptr) return;
  own_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* row = other.pixels_ + static_cast<std::size_t>(y) * other.stride_;
    std::copy(row, row + width_, own_.begin() + static_cast<std::ptrdiff_t>(y) * width_);
  }
  pixels_ = own_.data();
  stride_ = width_;
}

Canvas& Canvas::operator=(const Canvas& other) {
  if (this != &other) *this = Canvas(other);
  return *this;
}

Canvas::Canvas(Canvas&& other) noexcept { *this = std::move(other); }

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  if (this == &other) return *this;
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  own_ = std::move(other.own_);
  other.own_.clear();
  pixels_ = std::exchange(other.pixels_, nullptr);
  stride_ = std::exchange(other.stride_, 0);
  attached_ = std::exchange(other.attached_, false);
  penColor_ = other.penColor_;
  brushColor_ = other.brushColor_;
  penPixel_ = other.penPixel_;
  brushPixel_ = other.brushPixel_;
  pos_ = other.pos_;
  return *this;
}

void Canvas::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  LetGoOfOwnPicture();
  if (attached_) Detach();
  width_ = width;
  height_ = height;
  SetPenColor(0);
  SetBrushColor(0xFFFFFF);
  pos_ = {};
}

void Canvas::Attach(std::uint32_t* pixels, int stride) {
  LetGoOfOwnPicture();
  pixels_ = pixels;
  stride_ = stride;
  attached_ = true;
}

void Canvas::Detach() {
  pixels_ = nullptr;
  stride_ = 0;
  attached_ = false;
}

void Canvas::LetGoOfOwnPicture() {
  own_.clear();
  own_.shrink_to_fit();
  if (!attached_) pixels_ = nullptr;
}

std::uint32_t* Canvas::Pixels() const {
  if (pixels_ == nullptr && width_ > 0 && height_ > 0) {
    own_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), PixelFromColor(0));
    pixels_ = own_.data();
    stride_ = width_;
  }
  return pixels_;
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
  if (pixels_ == nullptr) return 0;  // the picture not made yet is black
  return ColorFromPixel(pixels_[static_cast<std::size_t>(y) * stride_ + x]);
}

void Canvas::LineTo(int x, int y) {
  LineWalk line;
  if (line.Start(pos_.x, pos_.y, x, y, width_, height_)) line.DrawRows(Pixels(), Stride(), height_, penPixel_);
  pos_ = {x, y};
}

void Canvas::FillSpan(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint32_t pixel) {
  const auto left = static_cast<std::ptrdiff_t>(std::max<std::int64_t>(x1, 0));
  const auto top = static_cast<std::ptrdiff_t>(std::max<std::int64_t>(y1, 0));
  const auto right = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(x2, width_));
  const auto bottom = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(y2, height_));
  if (left >= right || top >= bottom) return;
  std::uint32_t* pixels = Pixels();
  const std::ptrdiff_t stride = Stride();
  if (right - left == width_ && stride == width_) {  // whole rows lie next to each other
    FillPixels(pixels + top * stride, static_cast<std::size_t>((bottom - top) * stride), pixel);
    return;
  }
  for (std::ptrdiff_t y = top; y < bottom; ++y) {
    FillPixels(pixels + y * stride + left, static_cast<std::size_t>(right - left), pixel);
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
    std::uint32_t* to = Pixels() + static_cast<std::size_t>(b.dy + row) * Stride() + b.dx;
    std::copy(from, from + b.w, to);
  }
}

void Canvas::BlendPixels(int x, int y, const std::uint32_t* source, int width, int height, int sourceStride) {
  Block b;
  if (!ClipBlock(x, y, width, height, width_, height_, b)) return;
  for (int row = 0; row < b.h; ++row) {
    const std::uint32_t* from = source + static_cast<std::size_t>(b.sy + row) * sourceStride + b.sx;
    std::uint32_t* to = Pixels() + static_cast<std::size_t>(b.dy + row) * Stride() + b.dx;
    for (int i = 0; i < b.w; ++i) to[i] = BlendOver(from[i], to[i]);
  }
}
