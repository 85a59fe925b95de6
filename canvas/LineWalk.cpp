#include "canvas/LineWalk.h"

#include <algorithm>
#include <cstring>

#include "canvas/PixelFill.h"
#include "canvas/Wide.h"

namespace {

using Wide = Int128;

// Smallest integer not below a / b, and largest not above it, for b > 0.
template <typename T>
T CeilDiv(T a, T b) {
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}
template <typename T>
T FloorDiv(T a, T b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

template <typename T>
struct Range {
  T first;
  T last;
  bool Empty() const { return first > last; }
  Range Intersect(Range other) const { return {std::max(first, other.first), std::min(last, other.last)}; }
};

// The steps k for which start + step * k lies in 0..limit-1 (step is +1 or -1).
template <typename T>
Range<T> StepsInside(T start, int step, T limit) {
  return step > 0 ? Range<T>{-start, limit - 1 - start} : Range<T>{start - (limit - 1), start};
}

struct Line {
  std::int64_t n, m;         // pixels, and steps along the minor axis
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
};

// The visible part of a line, turned to run downwards (LineWalk.h): pixel j lies at
// major + majorStep * j and minor + minorStep * floor((R + 2j*m) / 2n).
struct Placement {
  std::int64_t count;
  std::int64_t major, minor;
  int majorStep, minorStep;
  std::int64_t R;
  std::int64_t lastOffset;   // minor steps to the last visible pixel
  Wide lastNumerator;        // R + 2(count - 1)m
  std::int64_t firstRun = 0;  // shallow lines: pixels in the top row,
  std::int64_t lastRun = 0;   // in the bottom row,
  std::int64_t rho = 0;       // and the run remainder of the second row
};

// Clipping works out the first and last k inside the picture in closed form, so the
// pixels inside are exactly those of the whole line. T is wide enough for every
// product of the line's numbers: 64 bits for lines near the picture, else 128.
template <typename T>
bool Place(const Line& line, int width, int height, bool clip, Placement& out) {
  Range<T> steps{0, line.n - 1};
  if (clip) {
    steps = steps.Intersect(StepsInside<T>(line.a0, line.majorStep, line.xMajor ? width : height));
    const Range<T> minor = StepsInside<T>(line.b0, line.minorStep, line.xMajor ? height : width);
    if (line.m == 0) {
      if (minor.first > 0 || minor.last < 0) return false;
    } else {
      const T twoM = T{2} * line.m;
      steps = steps.Intersect({CeilDiv<T>((2 * minor.first - 1) * T{line.n}, twoM),
                               CeilDiv<T>((2 * minor.last + 1) * T{line.n}, twoM) - 1});
    }
    if (steps.Empty()) return false;
  }
  const T n = line.n, m = line.m, twoN = 2 * n;
  const bool down = line.xMajor ? (line.minorStep > 0 || line.m == 0) : line.majorStep > 0;
  T R;
  if (down) {  // j = k - first
    const T a = 2 * steps.first * m + n;
    const T q = a / twoN;
    R = a - q * twoN;
    out.major = static_cast<std::int64_t>(line.a0 + line.majorStep * steps.first);
    out.minor = static_cast<std::int64_t>(line.b0 + line.minorStep * q);
    out.majorStep = line.majorStep;
    out.minorStep = line.minorStep;
  } else {  // j = last - k: -floor(x) = floor((2n - 1 - 2n*x) / 2n) for the minor offset
    const T c = twoN - 1 - (2 * steps.last * m + n);
    const T q = FloorDiv<T>(c, twoN);
    R = c - q * twoN;
    out.major = static_cast<std::int64_t>(line.a0 + line.majorStep * steps.last);
    out.minor = static_cast<std::int64_t>(line.b0 - line.minorStep * q);
    out.majorStep = -line.majorStep;
    out.minorStep = -line.minorStep;
  }
  const T count = steps.last - steps.first + 1;
  const T lastNumerator = R + 2 * (count - 1) * m;
  const T lastOffset = lastNumerator / twoN;
  out.count = static_cast<std::int64_t>(count);
  out.R = static_cast<std::int64_t>(R);
  out.lastNumerator = lastNumerator;
  out.lastOffset = static_cast<std::int64_t>(lastOffset);
  if (!line.xMajor) return true;
  if (m == 0) {
    out.firstRun = out.lastRun = out.count;
    return true;
  }
  // Row t holds the pixels from J(t) = ceil((2n*t - R) / 2m) up to J(t + 1) - 1.
  const T twoM = 2 * m;
  const T second = CeilDiv<T>(twoN - R, twoM);
  out.firstRun = static_cast<std::int64_t>(std::min(second, count));
  out.rho = static_cast<std::int64_t>(second * twoM - (twoN - R));
  out.lastRun = static_cast<std::int64_t>(lastOffset == 0 ? count : count - CeilDiv<T>(twoN * lastOffset - R, twoM));
  return true;
}

// Within these bounds every product of Place fits in 64 bits.
bool Small(std::int64_t v) { return v >= -(std::int64_t{1} << 28) && v <= (std::int64_t{1} << 28); }

template <int kDir>
void StoreRun(std::uint32_t* row, std::int64_t x, std::int64_t length, std::uint32_t pen) {
  FillPixels(row + (kDir > 0 ? x : x - length + 1), static_cast<std::size_t>(length), pen);
}

// Between its first and its last row every run of a shallow line has base or base + 1
// pixels. Two stores of a fixed width, one at each end of the run, overlapping where it
// is short, set either length: single pixels for base 1, pairs for 2 and 3, quads for
// 4 to 7; longer runs first set the quads of base and then the last quad. Which stores
// depends on the line only, never on the run.
enum RunKind { kSingles, kPairs, kQuads, kLongRuns };

RunKind RunKindOf(std::int64_t base) {
  return base == 1 ? kSingles : (base <= 3 ? kPairs : (base <= 7 ? kQuads : kLongRuns));
}

template <RunKind kKind>
void StoreFullRun(std::uint32_t* p, std::int64_t length, std::int64_t base, std::uint32_t pen) {
  if constexpr (kKind == kSingles) {
    p[0] = pen;
    p[length - 1] = pen;
  } else if constexpr (kKind == kPairs) {
    const std::uint64_t pair = pen * 0x100000001u;
    std::memcpy(p, &pair, 8);
    std::memcpy(p + length - 2, &pair, 8);
  } else {
    const PixelQuad quad = {pen, pen, pen, pen};
    if constexpr (kKind == kLongRuns) {
      for (std::int64_t i = 0; i + 4 <= base; i += 4) StoreQuad(p + i, quad);
    } else {
      StoreQuad(p, quad);
    }
    StoreQuad(p + length - 4, quad);
  }
}

}  // namespace

bool LineWalk::Start(int x0, int y0, int x1, int y1, int width, int height) {
  if ((x0 == x1 && y0 == y1) || width <= 0 || height <= 0) return false;
  const Line line(x0, y0, x1, y1);
  // A line whose two ends lie inside needs no clipping: its pixels lie between them.
  const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
  const bool clip = !(inside(x0, y0) && inside(x1, y1));
  Placement p;
  const bool small = Small(x0) && Small(y0) && Small(x1) && Small(y1) && Small(width) && Small(height);
  if (!(small ? Place<std::int64_t>(line, width, height, clip, p) : Place<Wide>(line, width, height, clip, p))) {
    return false;
  }
  steep_ = !line.xMajor;
  twoM_ = 2 * line.m;
  twoN_ = static_cast<std::uint64_t>(2 * line.n);
  if (steep_) {
    top_ = p.major;
    end_ = top_ + p.count;
    x_ = p.minor;
    dir_ = p.minorStep;
    num_ = static_cast<std::uint64_t>(p.R);
    SetDivisor(twoN_, p.lastNumerator);
  } else {
    top_ = p.minor;
    end_ = top_ + p.lastOffset + 1;
    x_ = p.major;
    origin_ = p.major;
    dir_ = p.majorStep;
    len_ = p.firstRun;
    lastLen_ = p.lastRun;
    base_ = line.m != 0 ? line.n / line.m : 0;
    extra_ = line.m != 0 ? 2 * (line.n % line.m) : 0;
    rho_ = p.rho;
    // Row t ends before pixel J(t + 1) = floor((2n(t + 1) + 2m - 1 - R) / 2m); the full
    // rows are t = 1 to lastOffset - 1, so num_ starts at J(2)'s numerator.
    num_ = static_cast<std::uint64_t>(2 * twoN_ + twoM_ - 1 - p.R);
    exact_ = false;
    if (line.m != 0) SetDivisor(static_cast<std::uint64_t>(twoM_), Wide{twoN_} * p.lastOffset + twoM_ - 1 - p.R);
  }
  y_ = top_;
  firstX_ = static_cast<int>(steep_ ? p.minor : p.major);
  lastStep_ = steep_ ? p.lastOffset : p.count - 1;
  r_ = p.R;
  return true;
}

namespace {

// floor(num / d) for num = start, start + step, start + 2 step, ...: a division to
// start, then additions (start >= 0, step >= 0, d > 0). For WidenRowGroups the numbers
// stay below 2^(shift + 35), as 2n and 2m are below 2^34: far within 64 bits for any
// group of rows up to 2^28.
class FloorSteps {
 public:
  FloorSteps(std::int64_t start, std::int64_t step, std::int64_t d)
      : q_(start / d), rem_(start % d), stepQ_(step / d), stepRem_(step % d), d_(d) {}
  std::int64_t Value() const { return q_; }
  std::int64_t Remainder() const { return rem_; }
  // Without a branch: whether the remainder carries follows no pattern the processor
  // could predict, and mispredicted it cost more than the rest of the stepping.
  void Next() {
    rem_ += stepRem_;
    const std::int64_t carry = rem_ >= d_;
    rem_ -= carry * d_;
    q_ += stepQ_ + carry;
  }

 private:
  std::int64_t q_, rem_, stepQ_, stepRem_, d_;
};

}  // namespace

// Pixel j lies j major steps and floor((R + 2j*m) / 2n) minor steps from the top one
// (LineWalk.h), j = 0..count-1. Steep lines: row top + j holds pixel j. Shallow lines:
// relative row t holds the pixels from J(t) = ceil((2n*t - R) / 2m) to J(t + 1) - 1.
// The first group may begin below its top row; every later one begins at a multiple of
// 2^shift, t1 + k * 2^shift rows below the line's top, and the last ends with the line.
void LineWalk::WidenRowGroups(int shift, ColumnRange* groups) const {
  if (top_ >= end_) return;
  dir_ > 0 ? WidenGroups<1>(shift, groups) : WidenGroups<-1>(shift, groups);
}

template <int kDir>
void LineWalk::WidenGroups(int shift, ColumnRange* groups) const {
  const int x = firstX_;
  const auto widen = [x, groups](std::int64_t group, std::int64_t first, std::int64_t last) {
    ColumnRange& c = groups[group];
    c.left = std::min(c.left, static_cast<int>(kDir > 0 ? x + first : x - last));
    c.right = std::max(c.right, static_cast<int>(kDir > 0 ? x + last + 1 : x - first + 1));
  };
  const std::int64_t firstGroup = top_ >> shift, lastGroup = (end_ - 1) >> shift;
  const std::int64_t rows = std::int64_t{1} << shift, t1 = ((firstGroup + 1) << shift) - top_;
  std::int64_t first = 0;
  if (firstGroup < lastGroup && steep_) {
    // The steps of the rows that begin the groups after the first; a group ends one
    // row, 2m less in the numerator, above the next one's first: a step less where the
    // remainder is below 2m (2m <= 2n).
    FloorSteps starts(r_ + t1 * twoM_, rows * twoM_, static_cast<std::int64_t>(twoN_));
    for (std::int64_t g = firstGroup; g < lastGroup; ++g) {
      widen(g, first, starts.Value() - (starts.Remainder() < twoM_));
      first = starts.Value();
      starts.Next();
    }
  } else if (firstGroup < lastGroup) {  // J(t) = floor((2n*t - R + 2m - 1) / 2m) at each group's end
    FloorSteps bounds(t1 * static_cast<std::int64_t>(twoN_) - r_ + twoM_ - 1, rows * static_cast<std::int64_t>(twoN_),
                      twoM_);
    for (std::int64_t g = firstGroup; g < lastGroup; ++g) {
      widen(g, first, bounds.Value() - 1);
      first = bounds.Value();
      bounds.Next();
    }
  }
  widen(lastGroup, first, lastStep_);
}

// ceil(2^64 / d) = inverse_ = (2^64 + e) / d. The high half of num * inverse_ is
// floor(num / d) + floor(r / d + num * e / 2^64 / d) for r = num mod d < d, and the
// second term is 0 whenever num * e < 2^64: exact_ says so for every numerator up to
// the largest one the line uses.
void LineWalk::SetDivisor(std::uint64_t d, Wide largestNumerator) {
  inverse_ = ~std::uint64_t{0} / d + 1;
  const std::uint64_t e = inverse_ * d;  // modulo 2^64
  exact_ = largestNumerator <= Wide{~std::uint64_t{0}} && MulHigh(static_cast<std::uint64_t>(largestNumerator), e) == 0;
}

void LineWalk::DrawRows(std::uint32_t* pixels, std::ptrdiff_t stride, std::int64_t stopRow, std::uint32_t pen) {
  const std::int64_t stop = std::min(stopRow, end_);
  if (y_ >= stop) return;
  if (steep_) {
    dir_ > 0 ? DrawSteep<1>(pixels, stride, stop, pen) : DrawSteep<-1>(pixels, stride, stop, pen);
  } else {
    dir_ > 0 ? DrawShallow<1>(pixels, stride, stop, pen) : DrawShallow<-1>(pixels, stride, stop, pen);
  }
}

// The top and the bottom run may be cut short by the picture's edge or the line's
// ends; the runs between them follow the multiply-high or the remainder.
template <int kDir>
void LineWalk::DrawShallow(std::uint32_t* pixels, std::ptrdiff_t stride, std::int64_t stop, std::uint32_t pen) {
  if (y_ == top_) {
    StoreRun<kDir>(pixels + y_ * stride, x_, len_, pen);
    x_ += kDir * len_;
    ++y_;
  }
  const std::int64_t fullStop = std::min(stop, end_ - 1);
  if (y_ < fullStop) {
    std::uint32_t* row = pixels + y_ * stride;
    switch (RunKindOf(base_)) {
      case kSingles: DrawFullRuns<kDir, kSingles>(row, stride, fullStop, pen); break;
      case kPairs: DrawFullRuns<kDir, kPairs>(row, stride, fullStop, pen); break;
      case kQuads: DrawFullRuns<kDir, kQuads>(row, stride, fullStop, pen); break;
      case kLongRuns: DrawFullRuns<kDir, kLongRuns>(row, stride, fullStop, pen); break;
    }
  }
  if (y_ == end_ - 1 && y_ < stop) {
    StoreRun<kDir>(pixels + y_ * stride, x_, lastLen_, pen);
    ++y_;
  }
}

// Without an exact product, the remainder says whether a run is one pixel longer; it is
// the only thing carried from one row to the next.
template <int kDir, int kKind>
void LineWalk::DrawFullRuns(std::uint32_t* row, std::ptrdiff_t stride, std::int64_t stop, std::uint32_t pen) {
  if (exact_) {
    DrawFullRunsExact<kDir, kKind>(row, stride, stop, pen);
    return;
  }
  const std::int64_t base = base_, extra = extra_, twoM = twoM_;
  std::int64_t x = x_, rho = rho_;
  for (std::int64_t y = y_; y < stop; ++y, row += stride) {
    const std::int64_t next = rho - extra;
    const std::int64_t length = base + (next < 0);
    rho = next < 0 ? next + twoM : next;
    StoreFullRun<static_cast<RunKind>(kKind)>(row + (kDir > 0 ? x : x - length + 1), length, base, pen);
    x += kDir * length;
  }
  x_ = x;
  rho_ = rho;
  y_ = stop;
}

// Where the product is exact, each run's end comes straight from its row, so no row
// waits for the one before it.
template <int kDir, int kKind>
void LineWalk::DrawFullRunsExact(std::uint32_t* row, std::ptrdiff_t stride, std::int64_t stop, std::uint32_t pen) {
  const std::uint64_t inverse = inverse_, twoN = twoN_;
  const std::int64_t origin = origin_, base = base_;
  std::uint64_t num = num_;
  std::int64_t j = kDir > 0 ? x_ - origin : origin - x_;  // the run's first pixel
  for (std::int64_t y = y_; y < stop; ++y, row += stride) {
    const auto next = static_cast<std::int64_t>(MulHigh(num, inverse));
    StoreFullRun<static_cast<RunKind>(kKind)>(row + (kDir > 0 ? origin + j : origin - next + 1), next - j, base, pen);
    j = next;
    num += twoN;
  }
  x_ = kDir > 0 ? origin + j : origin - j;
  num_ = num;
  y_ = stop;
}

template <int kDir>
void LineWalk::DrawSteep(std::uint32_t* pixels, std::ptrdiff_t stride, std::int64_t stop, std::uint32_t pen) {
  std::uint64_t num = num_;
  const auto twoM = static_cast<std::uint64_t>(twoM_);
  std::ptrdiff_t at = y_ * stride + x_;  // row y_, the top pixel's column or the pixel's own
  if (exact_) {
    const std::uint64_t inverse = inverse_;
    for (std::int64_t y = y_; y < stop; ++y, at += stride) {
      const auto steps = static_cast<std::ptrdiff_t>(MulHigh(num, inverse));
      pixels[at + (kDir > 0 ? steps : -steps)] = pen;
      num += twoM;
    }
  } else {
    const std::uint64_t twoN = twoN_;
    for (std::int64_t y = y_; y < stop; ++y, at += stride) {
      pixels[at] = pen;
      num += twoM;
      if (num >= twoN) {
        num -= twoN;
        at += kDir;
      }
    }
    x_ = at - stop * stride;
  }
  num_ = num;
  y_ = stop;
}
