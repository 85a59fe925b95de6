#include "canvas/LineWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "canvas/Canvas.h"
#include "tests/canvas/FuzzCoordinates.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u, kPen = 0xFF00FF00u;

struct Case {
  int trial, w, h, x0, y0, x1, y1;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << "case " << c.trial << ": " << c.w << "x" << c.h << " line " << c.x0 << "," << c.y0 << " -> " << c.x1
             << "," << c.y1;
}

// A line drawn in bands, stopping at random rows (some before its top, some twice),
// sets exactly the pixels LineTo sets, and those lie in the rows TopRow() to EndRow() - 1,
// each of which holds at least one of them.
TEST(LineWalk, DrawnBandByBandEqualsDrawnAtOnce) {
  FuzzCoordinates random(31337);
  const int cases = 20000 * SoakFactor();
  for (int trial = 0; trial < cases; ++trial) {
    const int w = static_cast<int>(random.Uniform(1, 40)), h = static_cast<int>(random.Uniform(1, 40));
    const Case c{trial, w, h, random.Next(w), random.Next(h), random.Next(w), random.Next(h)};
    Canvas whole;
    whole.SetSize(w, h);
    whole.SetPenColor(Canvas::ColorFromPixel(kPen));
    whole.MoveTo(c.x0, c.y0);
    whole.LineTo(c.x1, c.y1);
    std::vector<std::uint32_t> banded(static_cast<std::size_t>(w) * h, kBlack);
    LineWalk walk;
    if (walk.Start(c.x0, c.y0, c.x1, c.y1, w, h)) {
      for (std::int64_t stop = random.Uniform(-3, 3); stop < h; stop += random.Uniform(0, 6)) {
        walk.DrawRows(banded.data(), w, stop, kPen);
      }
      walk.DrawRows(banded.data(), w, h, kPen);
    }
    std::int64_t firstRow = -1, lastRow = -1;
    for (int y = 0; y < h; ++y) {
      bool any = false;
      for (int x = 0; x < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        ASSERT_EQ(banded[i], whole.Bits()[i]) << c << " at " << x << "," << y;
        any |= banded[i] == kPen;
      }
      if (any && firstRow < 0) firstRow = y;
      if (any) lastRow = y;
      if (firstRow >= 0 && !any && y < walk.EndRow()) FAIL() << c << ": no pixel in row " << y;
    }
    if (firstRow >= 0) {
      ASSERT_EQ(walk.TopRow(), firstRow) << c;
      ASSERT_EQ(walk.EndRow(), lastRow + 1) << c;
    }
  }
}

// The columns given for a run of rows are exactly those from its leftmost to its
// rightmost pixel: lines near small pictures and with ends anywhere in 32 bits, for
// every run of rows the line passes, asked before and after drawing.
TEST(LineWalk, ColumnsOfRowsAreThoseOfTheirOutermostPixels) {
  FuzzCoordinates random(4711);
  const int cases = 3000 * SoakFactor();
  for (int trial = 0; trial < cases; ++trial) {
    const int w = static_cast<int>(random.Uniform(1, 40)), h = static_cast<int>(random.Uniform(1, 40));
    const Case c = trial % 2 ? Case{trial, w, h, random.Next(w), random.Next(h), random.Next(w), random.Next(h)}
                             : Case{trial, w, h, static_cast<int>(random.Uniform(-8, w + 8)),
                                    static_cast<int>(random.Uniform(-8, h + 8)),
                                    static_cast<int>(random.Uniform(-8, w + 8)),
                                    static_cast<int>(random.Uniform(-8, h + 8))};
    LineWalk walk;
    if (!walk.Start(c.x0, c.y0, c.x1, c.y1, w, h)) continue;
    const LineWalk untouched = walk;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, kBlack);
    walk.DrawRows(pixels.data(), w, h, kPen);
    for (std::int64_t from = untouched.TopRow(); from < untouched.EndRow(); ++from) {
      for (std::int64_t to = from + 1; to <= untouched.EndRow(); ++to) {
        int leftmost = w, rightmost = -1;
        for (std::int64_t y = from; y < to; ++y) {
          for (int x = 0; x < w; ++x) {
            if (pixels[static_cast<std::size_t>(y) * w + x] != kPen) continue;
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
          }
        }
        for (const LineWalk* asked : {&untouched, const_cast<const LineWalk*>(&walk)}) {
          const LineWalk::ColumnRange columns = asked->Columns(from, to);
          ASSERT_EQ(columns.left, leftmost) << c << ", rows " << from << " to " << to;
          ASSERT_EQ(columns.right, rightmost + 1) << c << ", rows " << from << " to " << to;
        }
      }
    }
  }
}

}  // namespace
