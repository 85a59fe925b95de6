#include "illusion/cloud/PointCloud.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "illusion/cloud/Random.h"
#include "canvas/Canvas.h"

namespace {

const FrameGeometry kDesigned = FrameGeometry::Of(385, 316);

TEST(CreateCloud, FillsTheCubeWithColoursBelowWhite) {
  RandSeed(20261215);
  std::vector<CloudPoint> cloud;
  CreateCloud(cloud, 500);
  ASSERT_EQ(cloud.size(), 500u);
  bool anyNegative = false, anyPositive = false;
  for (const CloudPoint& p : cloud) {
    for (int v : {p.X, p.Y, p.Z}) {
      EXPECT_GE(v, -500);
      EXPECT_LE(v, 499);
      anyNegative |= v < 0;
      anyPositive |= v > 0;
    }
    EXPECT_GE(p.Color, 0);
    EXPECT_LT(p.Color, 0xFFFFFF);
  }
  EXPECT_TRUE(anyNegative && anyPositive);
}

std::tuple<int, int, int, int> Fields(const CloudPoint& p) { return {p.X, p.Y, p.Z, p.Color}; }

// Once seeded, CreateCloud draws X, Y and Z as Random(1000) - 500 and the colour as
// Random(0xFFFFFF), point by point: the same seed gives these draws.
TEST(CreateCloud, DrawsEachPointsCoordinatesAndColourInOrder) {
  RandSeed(7);
  std::vector<CloudPoint> expected(500);
  for (CloudPoint& p : expected) {
    p.X = Random(1000) - 500;
    p.Y = Random(1000) - 500;
    p.Z = Random(1000) - 500;
    p.Color = Random(0xFFFFFF);
  }
  RandSeed(7);
  std::vector<CloudPoint> cloud;
  CreateCloud(cloud, 500);  // does not seed again once seeded
  ASSERT_EQ(cloud.size(), 500u);
  for (std::size_t i = 0; i < 500; ++i) ASSERT_EQ(Fields(cloud[i]), Fields(expected[i])) << "point " << i;
}

// One step of one coordinate by the rules: outside -500..500 the coordinate becomes 0.
int Walked(int value, int step) {
  value += step;
  return value < -500 || value > 500 ? 0 : value;
}

// Each step draws Random(4) - 2 for X, then Y, then Z: -2, -1, 0 or +1. Over many seeds
// every step meets every start, so 500 + 1 and -499 - 2 reset, and 500 and -500 stay.
TEST(DriftStep, StepsPoint100ByMinusTwoToPlusOneAndResetsBeyond500) {
  const int starts[] = {500, 499, 498, 0, -498, -499, -500};
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    for (int start : starts) {
      std::vector<CloudPoint> cloud(500, CloudPoint{7, 8, 9, 0x123456});
      cloud[100] = {start, -start, start, 1};
      RandSeed(seed);
      const int dx = Random(4) - 2, dy = Random(4) - 2, dz = Random(4) - 2;
      RandSeed(seed);
      DriftStep(cloud);
      const CloudPoint expected{Walked(start, dx), Walked(-start, dy), Walked(start, dz), 0xFFFFFF};
      ASSERT_EQ(Fields(cloud[100]), Fields(expected)) << "start " << start << ", seed " << seed;
      ASSERT_EQ(Fields(cloud[99]), Fields(CloudPoint{7, 8, 9, 0x123456}));
      ASSERT_EQ(Fields(cloud[101]), Fields(CloudPoint{7, 8, 9, 0x123456}));
    }
  }
}

TEST(DriftStep, LeavesASmallCloudAlone) {
  std::vector<CloudPoint> cloud(100, CloudPoint{1, 2, 3, 4});
  DriftStep(cloud);
  EXPECT_EQ(cloud[99].X, 1);
}

struct ProjectionCase {
  const char* name;
  CloudPoint point;
  int mode;
  float angle;
  float wobble;
  FrameGeometry geometry;
  ScreenPos expected;
};

TEST(ProjectPoint, RoundsHalvesToEvenAndUsesTheModesFormula) {
  const ProjectionCase cases[] = {
      {"mode 2 terms of exactly 0.5 land on the centre", {0, 0, 10, 0}, 2, 0, 0, kDesigned, {192, 158}},
      {"mode 0 y of 118.5 rounds to 118", {0, 375, 0, 0}, 0, 0, 0, kDesigned, {192, 276}},
      {"mode 0 y of -118.5 rounds to -118", {0, -375, 0, 0}, 0, 0, 0, kDesigned, {192, 40}},
      {"mode 1 odd width adds a half: 192.5 gives 192", {0, 0, 0, 0}, 1, 0, 0, kDesigned, {192, 158}},
      {"mode 1 at x = 500 reaches the width", {500, 0, 0, 0}, 1, 0, 0, kDesigned, {385, 158}},
      {"mode 1 even width", {0, 0, 0, 0}, 1, 0, 0, FrameGeometry::Of(384, 316), {192, 158}},
      {"mode 3 depth term halves Z*c", {0, 0, 250, 0}, 3, 0, 0, kDesigned, {240, 170}},
      {"mode 4 at angle 0", {100, 50, 25, 0}, 4, 0, 0, kDesigned, {192 + 29, 158 + 32}},
      {"mode 5 without wobble is mode 0", {250, 250, 400, 0}, 5, 0, 0, kDesigned, {192, 237}},
      {"mode 5 with wobble", {0, 0, 500, 0}, 5, 0, 0.5f, kDesigned, {192 + 96, 158}},
      {"mode 6 at angle 0", {250, 100, 0, 0}, 6, 0, 0, kDesigned, {192 + 38, 158 - 79}},
      {"mode 7 at angle 0 with wobble", {0, 0, 500, 0}, 7, 0, -1.0f, kDesigned, {0, 0}},
      {"mode 9 draws raw coordinates", {-17, 33, 400, 0}, 9, 1.0f, 0.5f, kDesigned, {-17, 33}},
      {"mode -1 draws raw coordinates", {5, 6, 7, 0}, -1, 0, 0, kDesigned, {5, 6}},
  };
  for (const ProjectionCase& c : cases) {
    EXPECT_EQ(ProjectPoint(c.point, c.mode, c.angle, c.wobble, c.geometry), c.expected) << c.name;
  }
}

// Every projection at a non-zero angle with X, Y and Z non-zero. The expected pixels come
// from tools/projection_model.py, which evaluates the formulas with exact fractions rounded
// by hand to 64-bit significands; run it to print this table again. Rows of the second
// group sit on a tie of the final rounding, so that the same formula in double, with a
// double sine, or in another order (as noted) gives another pixel.
TEST(ProjectPoint, MatchesTheModelOfEightyBitArithmetic) {
  const ProjectionCase cases[] = {
      {"mode 0, every term at work",
       {-311, -150, -273, 0}, 0, 0x1.5dc12ep+2f, 0x1.8a73dp-1f, FrameGeometry::Of(296, 699), {215, 244}},
      {"mode 1, every term at work",
       {-477, 241, -376, 0}, 1, 0x1.4e55f2p+2f, -0x1.34785p-1f, FrameGeometry::Of(304, 1123), {7, 325}},
      {"mode 2, every term at work",
       {273, -196, -366, 0}, 2, 0x1.549f18p+1f, 0x1.c66a6ap-1f, FrameGeometry::Of(626, 1057), {374, 693}},
      {"mode 3, every term at work",
       {-115, 81, 478, 0}, 3, 0x1.606928p+2f, -0x1.6e73b4p-2f, FrameGeometry::Of(801, 1196), {601, 691}},
      {"mode 4, every term at work",
       {453, 321, -265, 0}, 4, 0x1.520b04p+1f, 0x1.cf04d6p-2f, FrameGeometry::Of(377, 575), {64, 74}},
      {"mode 5, every term at work",
       {64, 359, -418, 0}, 5, 0x1.30ad7cp+1f, 0x1.a8e726p-2f, FrameGeometry::Of(950, 230), {636, 198}},
      {"mode 6, every term at work",
       {42, 380, 351, 0}, 6, 0x1.f7d23cp+0f, -0x1.de998ap-1f, FrameGeometry::Of(989, 404), {387, 350}},
      {"mode 7, every term at work",
       {-227, 453, 255, 0}, 7, 0x1.073954p+2f, -0x1.b45d0cp-2f, FrameGeometry::Of(1077, 1040), {348, -115}},
      {"mode 0, y a tie that double rounds the other way",  // other pixel: double
       {-472, -70, 339, 0}, 0, 0x1.59500ap+1f, -0x1.157318p-2f, FrameGeometry::Of(738, 551), {219, 237}},
      {"mode 5, y a tie that double rounds the other way",  // other pixel: double
       {-92, -325, 26, 0}, 5, 0x1.24eafcp+1f, -0x1.28c9dep-3f, FrameGeometry::Of(209, 380), {90, 67}},
      {"mode 1, x a tie that double rounds the other way",  // other pixel: double, mode 1 x: X * W / 1000
       {-360, -402, 43, 0}, 1, 0x1.df025ap-2f, 0x1p-1f, FrameGeometry::Of(325, 318), {45, 101}},
      {"mode 2, y just below a tie by the 80-bit cosine",  // other pixel: double, sine in double
       {159, 255, 40, 0}, 2, 0x1.2ee86ep-29f, 0x1p-1f, FrameGeometry::Of(241, 501), {122, 379}},
      {"mode 3, y just below a tie by the 80-bit cosine",  // other pixel: double, sine in double
       {-52, 250, -220, 0}, 3, 0x1.849c08p-29f, 0x1p-1f, FrameGeometry::Of(755, 883), {294, 650}},
      {"mode 4, x a tie that double rounds the other way",  // other pixel: double
       {-75, 165, 485, 0}, 4, 0x1.bbb8cp-53f, 0x1.8p-1f, FrameGeometry::Of(1111, 254), {1276, 108}},
      {"mode 6, x a tie that double rounds the other way",  // other pixel: double
       {-320, -101, 316, 0}, 6, 0x1.29d6a8p-56f, 0x1.8p-1f, FrameGeometry::Of(500, 725), {199, 594}},
      {"mode 7, x a tie that double rounds the other way",  // other pixel: double
       {-203, -333, -351, 0}, 7, 0x1.1e41b2p-60f, 0x1.8p-1f, FrameGeometry::Of(1200, 357), {-116, 157}},
      {"mode 4, x depends on adding Z last",  // other pixel: mode 4 x: Z first
       {-38, 170, 316, 0}, 4, 0x1.ba331p-62f, 0x1p-2f, FrameGeometry::Of(250, 1197), {247, 553}},
      {"mode 4, y depends on adding Z * s before Y * s",  // other pixel: double, mode 4 y: Y*s before Z*s
       {-430, -170, 64, 0}, 4, 0x1p-62f, 0x1p-1f, FrameGeometry::Of(500, 950), {197, 66}},
      {"mode 5, x depends on (Z * w) * c",  // other pixel: mode 5 x: Z * (w * c)
       {416, 132, 221, 0}, 5, 0x1.8p-32f, 0x1.1a5a5ap-5f, FrameGeometry::Of(2561, 517), {1300, 326}},
  };
  for (const ProjectionCase& c : cases) {
    EXPECT_EQ(ProjectPoint(c.point, c.mode, c.angle, c.wobble, c.geometry), c.expected) << c.name;
  }
}

TEST(RoundEven, TiesGoToTheEvenNeighbour) {
  const std::pair<long double, int> cases[] = {{0.5L, 0},   {1.5L, 2},   {2.5L, 2},  {-0.5L, 0},
                                               {-1.5L, -2}, {2.4999L, 2}, {-2.5L, -2}, {1e12L, INT32_MAX}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundEven(value), expected) << static_cast<double>(value);
}

TEST(RoundEven, AgreesWithTheLibraryRoundingEverywhereInRange) {
  for (int k = -4000; k <= 4000; ++k) {
    const long double half = k / 2.0L;
    ASSERT_EQ(RoundEven(half), static_cast<std::int32_t>(std::nearbyint(half))) << k;
  }
  const long double samples[] = {0.49999999999999999995L, 1e9L + 0.5L, -1e9L - 0.5L, 2147483646.5L, -2147483647.5L,
                                 123456.7890123L, -0.0000001L};
  for (long double v : samples) EXPECT_EQ(RoundEven(v), static_cast<std::int32_t>(std::nearbyint(v)));
}

// The rounding as it was before it read the significand: the same shift, undone, then a
// conversion to an integer (which sets the x87 control word to truncate and back).
std::int32_t ConvertingRoundEven(long double value) {
  if (!(value > -2147483648.5L)) return value < 0 ? INT32_MIN : 0;
  if (value >= 2147483647.5L) return INT32_MAX;
  volatile long double shifted = value + 0x1.8p63L;  // volatile: the sum is rounded in memory
  return static_cast<std::int32_t>(shifted - 0x1.8p63L);
}

// The library's rounding to nearest, ties to even, held at the 32-bit limits.
std::int32_t LibraryRoundEven(long double value) {
  if (std::isnan(value)) return 0;
  const long double r = std::nearbyint(value);
  return r < INT32_MIN ? INT32_MIN : (r > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(r));
}

void ExpectSameRounding(long double v) {
  ASSERT_EQ(RoundEven(v), ConvertingRoundEven(v)) << std::hexfloat << v;
  ASSERT_EQ(RoundEven(v), LibraryRoundEven(v)) << std::hexfloat << v;
}

TEST(RoundEven, MatchesTheConvertingFormOnTiesEdgesAndRandomValues) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double specials[] = {0.0L, -0.0L, inf, -inf, std::numeric_limits<long double>::quiet_NaN(),
                                  std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::min(),
                                  std::numeric_limits<long double>::max(), -std::numeric_limits<long double>::max(),
                                  0x1p62L, -0x1p62L, 0x1p63L, -0x1p63L, 0x1.8p63L, 0x1p64L, 1e30L, -1e30L,
                                  2147483647.0L, 2147483648.0L, -2147483648.0L, -2147483649.0L};
  for (long double v : specials) ExpectSameRounding(v);
  // Every half-integer and its two neighbours, near zero and near both 32-bit ends.
  for (long double centre : {0.0L, 2147483647.5L, -2147483648.5L}) {
    for (int k = -300000; k <= 300000; ++k) {
      const long double v = centre + k / 2.0L;
      ExpectSameRounding(v);
      ExpectSameRounding(std::nextafter(v, inf));
      ExpectSameRounding(std::nextafter(v, -inf));
    }
  }
  // Random significands at every scale from far below 1 to far beyond 32 bits.
  std::mt19937_64 random(4711);
  for (int i = 0; i < 2000000; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const int exponent = static_cast<int>(random() % 170) - 100;
    const long double v = std::ldexp(static_cast<long double>(significand), exponent - 63);
    ExpectSameRounding(random() & 1 ? v : -v);
  }
}

TEST(CloudPointColor, FollowsTheColourMode) {
  const CloudPoint p{0, 0, 0, 0x123456};
  const struct {
    int index;
    int mode;
    Color expected;
  } cases[] = {
      {0, 0, 0x123456},  {7, 1, 0x565656},   // grey as bright as the red part
      {0, 2, 0},         {499, 2, 254},      {250, 2, 128},  // 127.5 rounds to even 128
      {0, 3, 255},       {499, 3, 1},
      {0, 4, 0},         {499, 4, 0xFEFEFE},
      {3, 5, 0xFF0000},  {3, 7, 0xFF0000},   {3, -1, 0xFF0000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CloudPointColor(c.index, p, c.mode, 500), c.expected) << "index " << c.index << " mode " << c.mode;
  }
  EXPECT_EQ(GreyOf(0x80), 0x808080u);
}

// Records what the cloud asks of the surface.
class RecordingSurface : public DrawingSurface {
 public:
  Color PenColor() const override { return pen; }
  void SetPenColor(Color color) override { pen = color; }
  void SetBrushColor(Color color) override { brush = color; }
  void LineTo(int x, int y) override { calls += "L(" + std::to_string(x) + "," + std::to_string(y) + ":" + Hex(pen) + ")"; }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    calls += "R(" + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," + std::to_string(y2) +
             ":" + Hex(brush) + ")";
  }
  static std::string Hex(Color c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", c);
    return buffer;
  }
  Color pen = 0, brush = 0;
  std::string calls;
};

TEST(DrawCloudPoint, LineIntoAPointHasThePreviousPointsColour) {
  RecordingSurface surface;
  surface.pen = 0x00AA00;  // left over from the previous frame
  const CloudPoint a{0, 0, 0, 0x0000FF}, b{0, 0, 0, 0xFF0000};
  DrawCloudPoint(surface, 0, a, 10, 20, 0, 500, true, true);
  DrawCloudPoint(surface, 1, b, 30, 40, 0, 500, true, false);
  EXPECT_EQ(surface.calls, "L(10,20:00AA00)R(8,18,12,22:0000FF)L(30,40:0000FF)");
  EXPECT_EQ(surface.pen, 0xFF0000u);
}

TEST(DrawCloudPoint, NothingIsDrawnWithBothSwitchesOff) {
  RecordingSurface surface;
  DrawCloudPoint(surface, 0, {0, 0, 0, 0x0000FF}, 10, 20, 0, 500, false, false);
  EXPECT_EQ(surface.calls, "");
  EXPECT_EQ(surface.pen, 0x0000FFu);  // the colour is still chosen for the next line
}

TEST(DrawCloudPoint, SquareCoversTwoPixelsLeftAndAboveOneRightAndBelow) {
  Canvas canvas;
  canvas.SetSize(8, 8);
  DrawCloudPoint(canvas, 0, {0, 0, 0, 0x0000FF}, 4, 4, 0, 500, false, true);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 5;
      EXPECT_EQ(canvas.PixelAt(x, y), inside ? 0x0000FFu : 0u) << x << "," << y;
    }
  }
}

TEST(DrawCloudPoint, PolylineOnCanvasColoursEachSegmentByItsStartPoint) {
  Canvas canvas;
  canvas.SetSize(8, 3);
  const CloudPoint red{0, 0, 0, 0x0000FF}, green{0, 0, 0, 0x00FF00};
  canvas.MoveTo(0, 1);
  DrawCloudPoint(canvas, 0, red, 3, 1, 0, 500, true, false);   // black segment 0..2
  DrawCloudPoint(canvas, 1, green, 7, 1, 0, 500, true, false);  // red segment 3..6
  for (int x = 0; x < 8; ++x) {
    const Color expected = x <= 2 ? 0u : (x <= 6 ? 0x0000FFu : 0u);
    EXPECT_EQ(canvas.PixelAt(x, 1), expected) << x;
  }
}

}  // namespace
