#pragma once
// The point cloud of the illusion: creation, the random walk of one point, the eight
// projections and the drawing of one projected point. No window-system code here.
//
// All projection arithmetic runs in 80-bit extended precision (long double on x86-64),
// strictly left to right as written, and rounds to nearest with ties to even.
#include <cstdint>
#include <vector>

#include "canvas/DrawingSurface.h"

struct CloudPoint {
  std::int32_t X;
  std::int32_t Y;
  std::int32_t Z;
  std::int32_t Color;
};

// The paint box of one frame: its size and its integer half-sizes.
struct FrameGeometry {
  std::int32_t W;
  std::int32_t H;
  std::int32_t CX;
  std::int32_t CY;
  static FrameGeometry Of(std::int32_t width, std::int32_t height) { return {width, height, width / 2, height / 2}; }
};

// The angle's sine and cosine and the wobble, the same for every point of a frame.
struct ViewAngle {
  long double s;
  long double c;
  long double w;
  static ViewAngle Of(float angle, float wobble);
};

struct ScreenPos {
  std::int32_t x;
  std::int32_t y;
  bool operator==(const ScreenPos&) const = default;
};

// Seeds the generator (once per process) and fills pointCount random points.
void CreateCloud(std::vector<CloudPoint>& cloud, std::int32_t pointCount);
// One random-walk step of point 100; it turns white.
void DriftStep(std::vector<CloudPoint>& cloud);

ScreenPos ProjectPoint(const CloudPoint& point, std::int32_t mode, float angle, float wobble,
                       const FrameGeometry& geometry);
ScreenPos ProjectPoint(const CloudPoint& point, std::int32_t mode, const ViewAngle& view,
                       const FrameGeometry& geometry);

void DrawCloudPoint(DrawingSurface& surface, std::int32_t index, const CloudPoint& point, std::int32_t x,
                    std::int32_t y, std::int32_t colourMode, std::int32_t pointCount, bool showLines,
                    bool showPoints);

// The colour DrawCloudPoint gives point index under colourMode.
Color CloudPointColor(std::int32_t index, const CloudPoint& point, std::int32_t colourMode, std::int32_t pointCount);

// The grey with red, green and blue all equal to level.
Color GreyOf(std::uint8_t level);

// Rounds to the nearest integer, ties to even; values beyond 32 bits are held at its limits.
std::int32_t RoundEven(long double value);
