#include "canvas/ChangedArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rects = std::vector<PixelRect>;

// Cells of 10 pixels on a 95 x 42 picture: 10 columns (the last 5 wide), 5 rows (the
// last 2 high). Along a row, touched cells and gaps of one cell become one rectangle.
TEST(ChangedArea, GrowsRectanglesToCellsAndMergesThemAlongEachRow) {
  const struct {
    const char* what;
    Rects changed;
    Rects merged;
  } cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{12, 3, 13, 4}}, {{10, 0, 20, 10}}},
      {"across four cells", {{18, 8, 22, 12}}, {{10, 0, 30, 10}, {10, 10, 30, 20}}},
      {"two in one cell", {{1, 1, 2, 2}, {7, 7, 9, 9}}, {{0, 0, 10, 10}}},
      {"ending at a cell's edge", {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
      {"neighbouring cells", {{1, 1, 2, 2}, {11, 1, 12, 2}}, {{0, 0, 20, 10}}},
      {"a gap of one cell bridged", {{1, 1, 2, 2}, {21, 1, 22, 2}}, {{0, 0, 30, 10}}},
      {"a gap of two cells kept", {{1, 1, 2, 2}, {31, 1, 32, 2}}, {{0, 0, 10, 10}, {30, 0, 40, 10}}},
      {"rows apart", {{1, 1, 2, 2}, {1, 21, 2, 22}}, {{0, 0, 10, 10}, {0, 20, 10, 30}}},
      {"the last column and row cut at the picture's edge", {{93, 41, 99, 50}}, {{90, 40, 95, 42}}},
      {"clipped to the picture", {{-5, -5, 3, 3}, {200, 0, 210, 5}, {0, 100, 5, 110}}, {{0, 0, 10, 10}}},
      {"empty rectangles ignored", {{5, 5, 5, 9}, {5, 5, 9, 5}}, {}},
      {"sorted by rows, then columns", {{61, 31, 62, 32}, {1, 31, 2, 32}, {41, 1, 42, 2}},
       {{40, 0, 50, 10}, {0, 30, 10, 40}, {60, 30, 70, 40}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChangedArea area;
    area.Merge(c.changed, 95, 42, 10, 100);
    EXPECT_EQ(area.Rects(), c.merged);
    std::int64_t sum = 0;
    for (const PixelRect& r : c.merged) sum += r.Area();
    EXPECT_EQ(area.Area(), sum);
  }
}

// More rectangles than allowed: the cells double until they are few enough.
TEST(ChangedArea, CoarserCellsUntilFewEnough) {
  Rects scattered;  // one pixel in every other cell of 10 on a 200 x 200 picture
  for (int y = 0; y < 200; y += 20)
    for (int x = 0; x < 200; x += 40) scattered.push_back({x, y, x + 1, y + 1});
  ChangedArea area;
  area.Merge(scattered, 200, 200, 10, 50);
  EXPECT_EQ(area.Rects().size(), 50u);  // cells of 10: each pixel alone, gaps of three cells
  area.Merge(scattered, 200, 200, 10, 49);
  EXPECT_EQ(area.Rects().size(), 10u);  // cells of 20: one cell gaps bridged, one run a row
  EXPECT_EQ(area.Rects().front(), (PixelRect{0, 0, 180, 20}));
  area.Merge(scattered, 200, 200, 10, 1);
  EXPECT_EQ(area.Rects(), (Rects{{0, 0, 200, 200}}));  // one cell for the picture
}

// Cells of 10 pixels on a 100 x 40 picture, each rectangle costing 50 pixels and those
// narrower than the picture twice their area: a row whose rectangles cost more than its
// whole width (1050) becomes one rectangle of the whole width, joined with its kind.
TEST(ChangedArea, RowsThatCostMoreThanTheirWholeWidthBecomeWholeRows) {
  const FlushCost cost{50, 200};
  const struct {
    const char* what;
    Rects changed;
    Rects flushed;
    std::int64_t cost;
  } cases[] = {
      {"a cell", {{1, 1, 2, 2}}, {{0, 0, 10, 10}}, 250},
      {"three cells apart", {{1, 1, 2, 2}, {31, 1, 32, 2}, {61, 1, 62, 2}},
       {{0, 0, 10, 10}, {30, 0, 40, 10}, {60, 0, 70, 10}}, 750},
      {"less than half the width", {{0, 0, 39, 1}}, {{0, 0, 40, 10}}, 850},
      {"half the width: as costly as the whole row, which is taken", {{0, 0, 50, 1}}, {{0, 0, 100, 10}}, 1050},
      {"more than half", {{0, 0, 61, 1}}, {{0, 0, 100, 10}}, 1050},
      {"four cells apart", {{1, 1, 2, 2}, {21, 1, 22, 2}, {51, 1, 52, 2}, {81, 1, 82, 2}}, {{0, 0, 100, 10}}, 1050},
      {"two wide rows joined", {{0, 0, 60, 1}, {30, 15, 99, 16}}, {{0, 0, 100, 20}}, 2050},
      {"a narrow row between wide ones",
       {{0, 0, 60, 1}, {1, 11, 2, 12}, {30, 25, 99, 26}},
       {{0, 0, 100, 10}, {0, 10, 10, 20}, {0, 20, 100, 30}}, 2350},
      {"the whole width already, and a wide row", {{0, 30, 100, 31}, {0, 21, 70, 22}}, {{0, 20, 100, 40}}, 2050},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChangedArea area;
    area.Merge(c.changed, 100, 40, 10, 100);
    area.WidenToWholeRows(100, cost);
    EXPECT_EQ(area.Rects(), c.flushed);
    EXPECT_EQ(area.Cost(100, cost), c.cost);
  }
}

// Whatever comes in, what goes out covers every changed pixel, and no two rectangles
// of a row touch: what a window system takes as one region, fast.
TEST(ChangedArea, CoversEveryChangeWithRectanglesThatDoNotTouch) {
  std::uint32_t seed = 12345;
  const auto next = [&](int below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  for (int round = 0; round < 200; ++round) {
    const int w = 1 + next(300), h = 1 + next(300);
    Rects changed;
    for (int i = next(60); i > 0; --i) {
      const int x = next(w + 20) - 10, y = next(h + 20) - 10;
      changed.push_back({x, y, x + 1 + next(8), y + 1 + next(8)});
    }
    ChangedArea area;
    area.Merge(changed, w, h, 1 << next(6), 1 + next(40));
    if (round % 2) area.WidenToWholeRows(w, FlushCost{next(500), 100 + next(200)});
    const Rects& out = area.Rects();
    for (const PixelRect& c : changed)
      for (int y = std::max(c.top, 0); y < std::min(c.bottom, h); ++y)
        for (int x = std::max(c.left, 0); x < std::min(c.right, w); ++x) {
          bool covered = false;
          for (const PixelRect& r : out) covered |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
          ASSERT_TRUE(covered) << x << "," << y << " in round " << round;
        }
    for (std::size_t i = 1; i < out.size(); ++i) {
      const PixelRect &a = out[i - 1], &b = out[i];
      ASSERT_TRUE(a.top < b.top ? a.bottom <= b.top : (a.top == b.top && a.bottom == b.bottom && a.right < b.left))
          << "round " << round;
    }
    for (const PixelRect& r : out) ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h);
  }
}

}  // namespace
