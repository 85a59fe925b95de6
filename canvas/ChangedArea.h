#pragma once
// The area of a picture that changed, as a window system flushes it fast: few
// rectangles rather than many small ones. Each rectangle changed is grown to a grid of
// square cells; along each row of cells, touched cells and gaps of at most one cell
// between them become one rectangle. The result is sorted by rows, then columns; all
// rectangles of a row have its height, and none touches another in its row. Pure C++.
#include <cstdint>
#include <vector>

// Columns left..right-1, rows top..bottom-1.
struct PixelRect {
  int left, top, right, bottom;
  std::int64_t Area() const { return std::int64_t{right - left} * (bottom - top); }
  bool operator==(const PixelRect&) const = default;
};

class ChangedArea {
 public:
  // The changed rectangles of a width x height picture (clipped to it) on cells of
  // `cell` pixels, doubled until there are at most `most` rectangles. Allocates only
  // when the picture has grown.
  void Merge(const std::vector<PixelRect>& changed, int width, int height, int cell, std::size_t most);
  const std::vector<PixelRect>& Rects() const { return rects_; }
  std::int64_t Area() const;

 private:
  void MergeOnCells(const std::vector<PixelRect>& changed, int width, int height, int cell);

  std::vector<std::uint8_t> touched_;  // one per cell, row after row
  std::vector<PixelRect> rects_;
};
