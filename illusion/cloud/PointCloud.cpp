#include "illusion/cloud/PointCloud.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "illusion/cloud/Random.h"

// The angle and the wobble are floats, rounded from long double where the code says so.
// That holds only where the compiler does float arithmetic in float: the x87 unit of
// 32-bit x86 code keeps floats wider as long as it likes, and a projected point could
// then land on another pixel than on Linux.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must stay float (32-bit x86: -msse2 -mfpmath=sse)");

namespace {

constexpr std::size_t kDriftIndex = 100;

void DriftCoordinate(std::int32_t& value) {
  value += Random(4) - 2;
  if (value < -500 || value > 500) value = 0;
}

}  // namespace

ViewAngle ViewAngle::Of(float angle, float wobble) {
  const long double a = angle;
  return {std::sin(a), std::cos(a), wobble};
}

void CreateCloud(std::vector<CloudPoint>& cloud, std::int32_t pointCount) {
  Randomize();
  cloud.resize(static_cast<std::size_t>(pointCount < 0 ? 0 : pointCount));
  for (CloudPoint& p : cloud) {
    p.X = Random(1000) - 500;
    p.Y = Random(1000) - 500;
    p.Z = Random(1000) - 500;
    p.Color = Random(0xFFFFFF);
  }
}

void DriftStep(std::vector<CloudPoint>& cloud) {
  if (cloud.size() <= kDriftIndex) return;
  CloudPoint& p = cloud[kDriftIndex];
  DriftCoordinate(p.X);
  DriftCoordinate(p.Y);
  DriftCoordinate(p.Z);
  p.Color = 0xFFFFFF;
}

// Adding 1.5 * 2^63 moves any |value| < 2^62 into [2^63, 2^64), where the 64-bit
// significand of the extended format holds no fraction: the addition itself rounds to
// an integer, to nearest with ties to even, and the significand then is that integer
// plus 1.5 * 2^63. Reading it from there needs neither nearbyintl, which saves and
// restores the floating-point state, nor a conversion, which changes the control word.
std::int32_t RoundEven(long double value) {
  if (!(value > -2147483648.5L)) return value < 0 ? INT32_MIN : 0;  // NaN gives 0
  if (value >= 2147483647.5L) return INT32_MAX;
  if constexpr (std::numeric_limits<long double>::digits == 64 && std::endian::native == std::endian::little) {
    const long double shifted = value + 0x1.8p63L;
    std::uint64_t significand;
    std::memcpy(&significand, &shifted, sizeof significand);  // the low 8 bytes of the format
    return static_cast<std::int32_t>(static_cast<std::int64_t>(significand - 0xC000000000000000u));
  } else {
    return static_cast<std::int32_t>(std::nearbyint(value));
  }
}

ScreenPos ProjectPoint(const CloudPoint& point, std::int32_t mode, float angle, float wobble,
                       const FrameGeometry& geometry) {
  return ProjectPoint(point, mode, ViewAngle::Of(angle, wobble), geometry);
}

ScreenPos ProjectPoint(const CloudPoint& point, std::int32_t mode, const ViewAngle& view,
                       const FrameGeometry& g) {
  using X80 = long double;
  const X80 X = point.X, Y = point.Y, Z = point.Z;
  const X80 s = view.s, c = view.c, w = view.w;
  const X80 W = g.W, cx = g.CX, cy = g.CY;
  const std::int32_t CX = g.CX, CY = g.CY;
  switch (mode) {
    case 0: return {CX + RoundEven(X * s / 500 * cx), CY + RoundEven(Y / 500 * cy)};
    case 1: return {RoundEven(X / 500 * W / 2 + W / 2), CY + RoundEven(Y * s / 500 * cy)};
    case 2: return {CX + RoundEven(X * s / 500 * cx + Z / 20), CY + RoundEven(Y * c / 500 * cy + Z / 20)};
    case 3: return {CX + RoundEven((X * s + Z * c / 2) / 500 * cx), CY + RoundEven(Y * c / 500 * cy + Z / 20)};
    case 4: return {CX + RoundEven((X * s + Y * c + Z) / 500 * cx), CY + RoundEven((X * c + Z * s + Y * s) / 500 * cy)};
    case 5: return {CX + RoundEven((X * s + Z * w * c) / 500 * cx), CY + RoundEven(Y / 500 * cy)};
    case 6: return {CX + RoundEven((X * s + Y * c) / 500 * cx), CY + RoundEven((Y * s - X * c) / 500 * cy)};
    case 7:
      return {CX + RoundEven((X * s + Y * c + Z * w) / 500 * cx), CY + RoundEven((Y * s - X * c + Z * w) / 500 * cy)};
    default: return {point.X, point.Y};
  }
}

Color GreyOf(std::uint8_t level) { return level * 0x010101u; }

Color CloudPointColor(std::int32_t index, const CloudPoint& point, std::int32_t colourMode, std::int32_t pointCount) {
  using X80 = long double;
  const X80 i = index;
  const X80 n = pointCount;
  switch (colourMode) {
    case 0: return static_cast<Color>(point.Color);
    case 1: return GreyOf(static_cast<std::uint8_t>(point.Color & 0xFF));
    case 2: return static_cast<Color>(RoundEven(i / n * 255));
    case 3: return static_cast<Color>(RoundEven((n - i) / n * 255));
    case 4: return GreyOf(static_cast<std::uint8_t>(RoundEven(i / n * 255)));
    default: return 0xFF0000;
  }
}

void DrawCloudPoint(DrawingSurface& surface, std::int32_t index, const CloudPoint& point, std::int32_t x,
                    std::int32_t y, std::int32_t colourMode, std::int32_t pointCount, bool showLines,
                    bool showPoints) {
  if (showLines) surface.LineTo(x, y);
  surface.SetPenColor(CloudPointColor(index, point, colourMode, pointCount));
  if (showPoints) {
    surface.SetBrushColor(surface.PenColor());
    surface.Rectangle(x - 2, y - 2, x + 2, y + 2);
  }
}
