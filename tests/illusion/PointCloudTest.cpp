/*
 * Checks the cloud's arithmetic and drawing against values worked out by hand. Points go from
 * CreateCloud through DriftStep to ProjectPoint, which gives the screen position, and
 * DrawCloudPoint, which puts it on a surface with a colour chosen as CloudPointColor does. Tests
 * that depend on random values seed the shared generator first, so their results don't hinge on
 * the order of the tests. Drawing is checked twice: as a log of surface calls and as pixels on a
 * real canvas.
 */
#include "illusion/PointCloud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "illusion/Random.h"
#include "platform/Canvas.h"

namespace {

// The odd width separates two ways of centring: most modes start from the whole number 192, while
// mode 1 starts from 192.5 before rounding.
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
    // White itself is excluded, so it can mark a point that DriftStep has moved.
    EXPECT_LT(p.Color, 0xFFFFFF);
  }
  EXPECT_TRUE(anyNegative && anyPositive);
}

TEST(CreateCloud, AFixedSeedGivesTheSameCloud) {
  std::vector<CloudPoint> first, second;
  RandSeed(7);
  CreateCloud(first, 500);
  // Restarts the sequence; otherwise the second cloud would go on from where the first left the
  // generator.
  RandSeed(7);
  CreateCloud(second, 500);  // CreateCloud does not seed again once seeded
  for (std::size_t i = 0; i < 500; ++i) {
    ASSERT_EQ(first[i].X, second[i].X);
    ASSERT_EQ(first[i].Color, second[i].Color);
  }
}

TEST(DriftStep, MovesPoint100WithinBoundsAndTurnsItWhite) {
  RandSeed(99);
  std::vector<CloudPoint> cloud(500, CloudPoint{0, 0, 0, 0x123456});
  const CloudPoint start{500, -499, -500, 1};
  int resets = 0;
  for (int step = 0; step < 2000; ++step) {
    // Putting the point back before each step keeps moves from adding up, so every step tests a
    // single move from the edge of the range.
    cloud[100] = start;
    DriftStep(cloud);
    const CloudPoint& p = cloud[100];
    EXPECT_EQ(p.Color, 0xFFFFFF);
    // 500 + (-2..1): 501 resets to 0. -499 + (-2..1): -501 resets to 0.
    EXPECT_TRUE(p.X == 0 || (p.X >= 498 && p.X <= 500)) << p.X;
    EXPECT_TRUE(p.Y == 0 || (p.Y >= -500 && p.Y <= -498)) << p.Y;
    EXPECT_TRUE(p.Z == 0 || (p.Z >= -500 && p.Z <= -499)) << p.Z;  // -502, -501 reset
    // X becomes 0 only when the step is +1, so a count above zero shows that the upper bound was
    // really crossed.
    resets += p.X == 0;
  }
  EXPECT_GT(resets, 0);
  // The neighbours on both sides keep their colour, which pins the moving point to index 100
  // exactly.
  EXPECT_EQ(cloud[99].Color, 0x123456);
  EXPECT_EQ(cloud[101].Color, 0x123456);
}

TEST(DriftStep, LeavesASmallCloudAlone) {
  // With 100 points the last index is 99, so this is the largest cloud that has no point 100 to
  // move.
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
  // Angle 0 makes the sine 0 and the cosine 1, so the results can be checked by hand. For y = 375
  // in mode 0, 375 / 500 * 158 = 118.5, which goes to the even 118 and gives 158 + 118 = 276;
  // rounding halves up would give 277.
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

TEST(ProjectPoint, EvaluatesLeftToRightInExtendedPrecision) {
  // At a quarter turn in 32-bit float, s is just below 1; mode 0 then puts X = 500 at
  // CX + R(500 * s / 500 * 192), which stays 192 + 192 only if nothing rounds early.
  const float quarter = 1.57079637f;
  const ScreenPos p = ProjectPoint({500, 0, 0, 0}, 0, quarter, 0, kDesigned);
  EXPECT_EQ(p, (ScreenPos{384, 158}));
  // Mode 6 mixes both terms: (X*s + Y*c) / 500 * CX with c tiny and negative.
  long double s = std::sin(static_cast<long double>(quarter));
  // The angle is widened from the same float instead of being taken as an exact quarter turn, so
  // both sides of the comparison start from one value; the cast also selects the long double
  // cosine.
  long double c = std::cos(static_cast<long double>(quarter));
  const long double x = (250 * s + 100 * c) / 500 * 192;
  // Here x lies just below 250 / 500 * 192 = 96, so the expected column is 192 + 96 = 288.
  EXPECT_EQ(ProjectPoint({250, 100, 0, 0}, 6, quarter, 0, kDesigned).x, 192 + RoundEven(x));
}

TEST(RoundEven, TiesGoToTheEvenNeighbour) {
  // The last pair is far beyond 32 bits and must stop at the largest value, not wrap round.
  const std::pair<long double, int> cases[] = {{0.5L, 0},   {1.5L, 2},   {2.5L, 2},  {-0.5L, 0},
                                               {-1.5L, -2}, {2.4999L, 2}, {-2.5L, -2}, {1e12L, INT32_MAX}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundEven(value), expected) << static_cast<double>(value);
}

TEST(RoundEven, AgreesWithTheLibraryRoundingEverywhereInRange) {
  for (int k = -4000; k <= 4000; ++k) {
    // Odd k gives exact ties and even k whole numbers, both represented without error. The
    // comparison relies on the default rounding mode, in which nearbyint also sends ties to even.
    const long double half = k / 2.0L;
    ASSERT_EQ(RoundEven(half), static_cast<std::int32_t>(std::nearbyint(half))) << k;
  }
  // The first sample lies just under one half where long double is wide enough to tell them apart.
  // The value -2147483647.5 goes to the even -2147483648, the lowest 32-bit integer.
  const long double samples[] = {0.49999999999999999995L, 1e9L + 0.5L, -1e9L - 0.5L, 2147483646.5L, -2147483647.5L,
                                 123456.7890123L, -0.0000001L};
  for (long double v : samples) EXPECT_EQ(RoundEven(v), static_cast<std::int32_t>(std::nearbyint(v)));
}

TEST(CloudPointColor, FollowsTheColourMode) {
  const CloudPoint p{0, 0, 0, 0x123456};
  // Modes 2 to 4 depend on the index, not the point's own colour: 499 * 255 / 500 = 254.49 gives
  // 254 in mode 2, and the reverse ramp of mode 3 leaves 0.51, which gives 1. The other modes
  // listed last share one fixed colour.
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
  // Logs the pen in force at the moment of the call, so a colour set too early or too late changes
  // the text.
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
  // Setting a colour only updates these fields; the log holds drawing calls alone.
  Color pen = 0, brush = 0;
  std::string calls;
};

TEST(DrawCloudPoint, LineIntoAPointHasThePreviousPointsColour) {
  RecordingSurface surface;
  surface.pen = 0x00AA00;  // left over from the previous frame
  const CloudPoint a{0, 0, 0, 0x0000FF}, b{0, 0, 0, 0xFF0000};
  DrawCloudPoint(surface, 0, a, 10, 20, 0, 500, true, true);
  DrawCloudPoint(surface, 1, b, 30, 40, 0, 500, true, false);
  // Each line comes before its point's colour is set, so b's line carries a's colour. The square
  // around (10,20) runs from 10 - 2 to 10 + 2, with the right and bottom edges not filled.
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
  // A line starts at the current position, so the first segment needs one set beforehand.
  canvas.MoveTo(0, 1);
  DrawCloudPoint(canvas, 0, red, 3, 1, 0, 500, true, false);   // black segment 0..2
  DrawCloudPoint(canvas, 1, green, 7, 1, 0, 500, true, false);  // red segment 3..6
  for (int x = 0; x < 8; ++x) {
    // A line leaves out its end pixel: the one to column 3 stops at 2, and column 7 stays black
    // because no further line starts there.
    const Color expected = x <= 2 ? 0u : (x <= 6 ? 0x0000FFu : 0u);
    EXPECT_EQ(canvas.PixelAt(x, 1), expected) << x;
  }
}

}  // namespace
