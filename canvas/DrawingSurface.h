#pragma once
// The few drawing operations the point cloud needs. The pixel canvas implements it;
// tests can implement it to record calls.
#include <cstdint>

using Color = std::uint32_t;  // 0x00BBGGRR

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  virtual Color PenColor() const = 0;
  virtual void SetPenColor(Color color) = 0;
  virtual void SetBrushColor(Color color) = 0;
  // A line in the pen colour from the current position to (x, y), which then becomes
  // the current position. The end point itself is not set.
  virtual void LineTo(int x, int y) = 0;
  // Fills x1..x2-1 by y1..y2-1 with the brush and outlines that area with the pen.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
};
