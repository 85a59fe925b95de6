#pragma once
// One line of the canvas, set up once and then drawn row by row from the top down.
//
// A line from (x0, y0) to (x1, y1) sets n = max(|dx|, |dy|) pixels k = 0..n-1, leaving
// out the end point. Along the major axis pixel k lies k steps from the start, along
// the minor axis floor((2k*m + n) / 2n) steps, m = min(|dx|, |dy|): k*m/n rounded half up.
//
// Start clips the line exactly, in closed form, so a line far outside costs nothing,
// and turns it to run downwards: its visible pixels j = 0..count-1 lie j major steps
// and floor((R + 2j*m) / 2n) minor steps from the top one, with 0 <= R < 2n fixed at
// the start. DrawRows sets the rows down to a given row and keeps its place, so that
// a picture can be drawn band by band with each line clipped only once.
#include <cstddef>
#include <cstdint>

#include "canvas/Wide.h"

class LineWalk {
 public:
  // Sets the line up; false when none of its pixels lies in the width x height picture.
  bool Start(int x0, int y0, int x1, int y1, int width, int height);

  // The rows holding visible pixels: TopRow() to EndRow() - 1.
  std::int64_t TopRow() const { return top_; }
  std::int64_t EndRow() const { return end_; }

  // Columns left..right-1; none where left >= right.
  struct ColumnRange {
    int left, right;
  };
  // Rows taken in groups of 2^shift: widens groups[g], for each group g the line
  // passes, to hold the columns from the leftmost to the rightmost pixel it sets in the
  // group's rows. Worked out from the pixels' formula, stepping from group to group,
  // without walking the rows, so also after drawing.
  void WidenRowGroups(int shift, ColumnRange* groups) const;

  // Sets the pixels of the rows from where the last call stopped down to stopRow - 1.
  void DrawRows(std::uint32_t* pixels, std::ptrdiff_t stride, std::int64_t stopRow, std::uint32_t pen);

 private:
  template <int kDir>
  void DrawShallow(std::uint32_t* pixels, std::ptrdiff_t stride, std::int64_t stop, std::uint32_t pen);
  template <int kDir, int kKind>
  void DrawFullRuns(std::uint32_t* row, std::ptrdiff_t stride, std::int64_t stop, std::uint32_t pen);
  template <int kDir, int kKind>
  void DrawFullRunsExact(std::uint32_t* row, std::ptrdiff_t stride, std::int64_t stop, std::uint32_t pen);
  template <int kDir>
  void DrawSteep(std::uint32_t* pixels, std::ptrdiff_t stride, std::int64_t stop, std::uint32_t pen);

  void SetDivisor(std::uint64_t d, Int128 largestNumerator);
  template <int kDir>
  void WidenGroups(int shift, ColumnRange* groups) const;

  std::int64_t top_ = 0, end_ = 0;  // rows of the visible pixels
  int firstX_ = 0;                  // column of the first visible pixel
  std::int64_t lastStep_ = 0;       // steps along x from it to the last one, dir_ ways
  std::int64_t r_ = 0;              // R, as Start found it
  std::int64_t y_ = 0;              // the next row to draw
  std::int64_t x_ = 0;              // shallow: column of the next pixel; steep: see below
  int dir_ = 1;                     // +1 or -1: the way x moves from one pixel or row to the next
  bool steep_ = false;              // one pixel per row; else a run of pixels per row
  std::int64_t twoM_ = 0;

  // Shallow lines: the run of row y_ has len_ pixels. Every run between the first and
  // the last row has base_ pixels, or one more where the remainder rho_ falls below extra_.
  // Where the product is exact (exact_), the run of row y_ ends before pixel
  // floor(num_ / 2m), the high half of num_ * inverse_, inverse_ being ceil(2^64 / 2m),
  // and num_ grows by twoN_ a row; pixel j lies in column origin_ + dir_ * j.
  std::int64_t len_ = 0, lastLen_ = 0, base_ = 0, extra_ = 0, rho_ = 0, origin_ = 0;

  // Steep lines: row y_ is the j-th visible row, num_ = R + 2j*m, and its pixel lies
  // floor(num_ / 2n) columns from x_, the top pixel's column. Where that product is
  // exact (exact_), the quotient is the high half of num_ * inverse_, inverse_ being
  // ceil(2^64 / 2n). Otherwise num_ holds only the remainder and x_ follows the pixel.
  // num_, inverse_, twoN_ and exact_ serve both kinds of line.
  std::uint64_t num_ = 0, inverse_ = 0, twoN_ = 0;
  bool exact_ = false;
};
