#include "platform/Canvas.h"

#include <algorithm>

#include "platform/PixelFill.h"

namespace {

using Wide = __int128;

// Smallest integer not below a / b, for b > 0.
Wide CeilDiv(Wide a, Wide b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

struct Range {
  Wide first;
  Wide last;
  bool Empty() const { return first > last; }
  Range Intersect(Range other) const { return {std::max(first, other.first), std::min(last, other.last)}; }
};

// The steps k for which start + step * k lies in 0..limit-1 (step is +1 or -1).
Range StepsInside(Wide start, int step, Wide limit) {
  return step > 0 ? Range{-start, limit - 1 - start} : Range{start - (limit - 1), start};
}

// Below this many pixels per run (slopes steeper than 1:2) a line is drawn pixel by
// pixel; measured on the frame benchmark, the two ways cost the same near there.
constexpr std::int64_t kShortestRun = 2;

}  // namespace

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
  DrawLine(pos_.x, pos_.y, x, y);
  pos_ = {x, y};
}

namespace {

// The line sets n = max(|dx|, |dy|) pixels, k = 0..n-1, leaving out the end point. Along
// the major axis pixel k is k steps from the start; along the minor axis it is
// floor((2k*m + n) / 2n) steps, m = min(|dx|, |dy|), i.e. k*m/n rounded half up.
struct Line {
  std::int64_t n, m;        // pixels, and steps along the minor axis
  int majorStep, minorStep;  // +1 or -1
  std::int64_t a0, b0;       // start along the major and the minor axis
  bool xMajor;

  Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    xMajor = adx >= ady;
    n = xMajor ? adx : ady;
    m = xMajor ? ady : adx;
    majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    a0 = xMajor ? x0 : y0;
    b0 = xMajor ? y0 : x0;
  }
  // The minor offset of pixel k.
  std::int64_t MinorAt(Wide k) const { return static_cast<std::int64_t>((2 * k * m + n) / (2 * n)); }
};

// Clipping works out the first and last k inside the picture in closed form, so a
// line far outside costs nothing and the pixels inside are exactly those of the whole line.
bool ClipLine(const Line& line, int width, int height, Range& steps) {
  steps = steps.Intersect(StepsInside(line.a0, line.majorStep, line.xMajor ? width : height));
  const Range minor = StepsInside(line.b0, line.minorStep, line.xMajor ? height : width);
  if (line.m == 0) return minor.first <= 0 && minor.last >= 0 && !steps.Empty();
  const Wide twoM = Wide{2} * line.m;
  steps = steps.Intersect({CeilDiv((2 * minor.first - 1) * Wide{line.n}, twoM),
                           CeilDiv((2 * minor.last + 1) * Wide{line.n}, twoM) - 1});
  return !steps.Empty();
}

// Slopes near the diagonal: runs of one or two pixels, one decision per pixel.
void DrawPixelByPixel(const Line& line, std::int64_t first, std::int64_t last, std::uint32_t* p,
                      std::ptrdiff_t majorDelta, std::ptrdiff_t minorDelta, std::uint32_t pen) {
  const std::int64_t twoM = 2 * line.m, twoN = 2 * line.n;
  auto rem = static_cast<std::int64_t>((2 * Wide{first} * line.m + line.n) % twoN);
  for (std::int64_t count = last - first + 1;;) {
    *p = pen;
    if (--count == 0) break;
    p += majorDelta;
    rem += twoM;
    if (rem >= twoN) {
      rem -= twoN;
      p += minorDelta;
    }
  }
}

// All pixels with the same minor offset q lie next to each other along the major axis.
// The run of q ends where the run of q + 1 begins, at k = ceil((2q + 1) n / 2m); from
// one run to the next that moves on by n div m, or one more, as the remainder says.
// One decision per run instead of per pixel.
void DrawRuns(const Line& line, std::int64_t first, std::int64_t last, std::int64_t q, std::uint32_t* p,
              std::ptrdiff_t majorDelta, std::ptrdiff_t minorDelta, std::uint32_t pen) {
  std::int64_t runEnd = last + 1;  // a horizontal or vertical line is one run
  std::int64_t remainder = 0, base = 0, extra = 0;
  if (line.m != 0) {
    const Wide next = (2 * Wide{q} + 1) * line.n;
    const Wide end = CeilDiv(next, Wide{2} * line.m);
    runEnd = static_cast<std::int64_t>(end);
    remainder = static_cast<std::int64_t>(end * 2 * line.m - next);
    base = line.n / line.m;
    extra = 2 * (line.n % line.m);
  }
  for (std::int64_t k = first;;) {
    const std::int64_t count = std::min(runEnd, last + 1) - k;
    for (std::int64_t i = 0; i < count; ++i, p += majorDelta) *p = pen;
    k += count;
    if (k > last) break;
    p += minorDelta;
    runEnd += base;
    remainder -= extra;
    if (remainder < 0) {
      remainder += 2 * line.m;
      ++runEnd;
    }
  }
}

}  // namespace

void Canvas::DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  if ((x0 == x1 && y0 == y1) || width_ == 0 || height_ == 0) return;
  const Line line(x0, y0, x1, y1);
  Range steps{0, line.n - 1};
  // A line whose two ends lie inside needs no clipping: its pixels lie between them.
  if (!(Inside(x0, y0) && Inside(x1, y1)) && !ClipLine(line, width_, height_, steps)) return;

  const auto first = static_cast<std::int64_t>(steps.first);
  const auto last = static_cast<std::int64_t>(steps.last);
  const std::int64_t q = line.MinorAt(first);
  const auto a = static_cast<std::ptrdiff_t>(line.a0 + line.majorStep * first);
  const auto b = static_cast<std::ptrdiff_t>(line.b0 + line.minorStep * q);
  const std::ptrdiff_t stride = width_;
  std::uint32_t* p = pixels_.data() + (line.xMajor ? b * stride + a : a * stride + b);
  const std::ptrdiff_t majorDelta = line.xMajor ? line.majorStep : line.majorStep * stride;
  const std::ptrdiff_t minorDelta = line.xMajor ? line.minorStep * stride : line.minorStep;
  if (line.m != 0 && line.n / line.m < kShortestRun) {
    DrawPixelByPixel(line, first, last, p, majorDelta, minorDelta, penPixel_);
  } else {
    DrawRuns(line, first, last, q, p, majorDelta, minorDelta, penPixel_);
  }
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
