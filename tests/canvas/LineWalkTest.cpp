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

// In groups of 1, 2, 4 and 16 rows, each group the line passes is widened to exactly
// the columns from its leftmost to its rightmost pixel there, joined with the columns
// it held, and no other group is touched: lines near small and tall pictures and with
// ends anywhere in 32 bits, asked before and after drawing.
TEST(LineWalk, RowGroupsAreWidenedToTheirOutermostPixels) {
  FuzzCoordinates random(4711);
  const int cases = 5000 * SoakFactor();
  constexpr int kNone = 1 << 30;
  for (int trial = 0; trial < cases; ++trial) {
    const int w = static_cast<int>(random.Uniform(1, 40));
    const int h = static_cast<int>(trial % 5 ? random.Uniform(1, 60) : random.Uniform(100, 300));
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
    for (const int shift : {0, 1, 2, 4}) {
      const int groups = ((h - 1) >> shift) + 1;
      // Every third group holds a column already.
      std::vector<LineWalk::ColumnRange> held(groups, {kNone, -kNone});
      for (int g = 0; g < groups; g += 3) held[g] = {w / 2, w / 2 + 1};
      std::vector<LineWalk::ColumnRange> expected = held;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (pixels[static_cast<std::size_t>(y) * w + x] != kPen) continue;
          LineWalk::ColumnRange& e = expected[y >> shift];
          e = {std::min(e.left, x), std::max(e.right, x + 1)};
        }
      }
      for (const LineWalk* asked : {&untouched, const_cast<const LineWalk*>(&walk)}) {
        std::vector<LineWalk::ColumnRange> widened = held;
        asked->WidenRowGroups(shift, widened.data());
        for (int g = 0; g < groups; ++g) {
          ASSERT_EQ(widened[g].left, expected[g].left) << c << ", group " << g << " of " << (1 << shift) << " rows";
          ASSERT_EQ(widened[g].right, expected[g].right) << c << ", group " << g << " of " << (1 << shift) << " rows";
        }
      }
    }
  }
}

}  // namespace
