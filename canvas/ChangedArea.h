#pragma once
// The area of a picture that changed, as a window system flushes it fast: few
// rectangles rather than many small ones. Each rectangle changed is grown to a grid of
// square cells; along each row of cells, touched cells and gaps of at most one cell
// between them become one rectangle. Rows whose rectangles cost more to flush than the
// whole width of their rows may then become whole rows. The result is sorted by rows,
// then columns; all rectangles of a row have its height, and none touches another in
// its row. Pure C++.
#include <cstdint>
#include <vector>

// Columns left..right-1, rows top..bottom-1.
struct PixelRect {
  int left, top, right, bottom;
  std::int64_t Area() const { return std::int64_t{right - left} * (bottom - top); }
  bool operator==(const PixelRect&) const = default;
};

// What flushing a rectangle costs a window system, counted in pixels of whole rows:
// each rectangle a fixed amount, and each of its pixels partialPercent / 100 where it
// is narrower than the picture (an X server copies whole rows of a shared image
// straight, and parts of rows through a slower general copy).
struct FlushCost {
  std::int64_t perRect;
  std::int64_t partialPercent;
  std::int64_t Of(const PixelRect& r, int width) const {
    const bool whole = r.left <= 0 && r.right >= width;
    return perRect + (whole ? r.Area() : r.Area() * partialPercent / 100);
  }
};

class ChangedArea {
 public:
  // The changed rectangles of a width x height picture (clipped to it) on cells of
  // `cell` pixels, doubled until there are at most `most` rectangles. Allocates only
  // when the picture has grown.
  void Merge(const std::vector<PixelRect>& changed, int width, int height, int cell, std::size_t most);
  // Makes each row of rectangles that costs more than the whole width of its rows one
  // rectangle of the picture's width, joined with such rectangles above and below.
  void WidenToWholeRows(int width, const FlushCost& cost);
  const std::vector<PixelRect>& Rects() const { return rects_; }
  std::int64_t Area() const;
  std::int64_t Cost(int width, const FlushCost& cost) const;

 private:
  void MergeOnCells(const std::vector<PixelRect>& changed, int width, int height, int cell);

  std::vector<std::uint8_t> touched_;  // one per cell, row after row
  std::vector<PixelRect> rects_;
  std::vector<PixelRect> widened_;     // room for WidenToWholeRows
};
