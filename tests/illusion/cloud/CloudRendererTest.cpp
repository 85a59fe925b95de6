#include "illusion/cloud/CloudRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "illusion/cloud/Random.h"
#include "tests/canvas/FuzzCoordinates.h"

namespace {

// The frame as the main window drew it point by point: a black clear, then each point.
void DrawPointByPoint(Canvas& canvas, const std::vector<CloudPoint>& cloud, const CloudView& v) {
  canvas.SetBrushColor(0);
  canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
  for (std::size_t i = 0; i < cloud.size(); ++i) {
    const ScreenPos at = ProjectPoint(cloud[i], v.mode, v.angle, v.geometry);
    DrawCloudPoint(canvas, static_cast<std::int32_t>(i), cloud[i], at.x, at.y, v.colourMode, v.pointCount,
                   v.showLines, v.showPoints);
  }
}

testing::AssertionResult SameFrame(const Canvas& expected, const Canvas& actual) {
  const int w = expected.Width(), h = expected.Height();
  if (actual.Width() != w || actual.Height() != h) return testing::AssertionFailure() << "size differs";
  const std::size_t count = static_cast<std::size_t>(w) * h;
  if (count > 0 && std::memcmp(expected.Bits(), actual.Bits(), count * 4) != 0) {
    std::size_t first = count, differing = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (expected.Bits()[i] == actual.Bits()[i]) continue;
      if (first == count) first = i;
      ++differing;
    }
    const int x = static_cast<int>(first % w), y = static_cast<int>(first / w);
    return testing::AssertionFailure() << differing << " pixels differ, the first at " << x << "," << y << ": "
                                       << std::hex << actual.PixelAt(x, y) << " instead of " << expected.PixelAt(x, y);
  }
  if (!(actual.PenPos() == expected.PenPos())) {
    return testing::AssertionFailure() << "position " << actual.PenPos().x << "," << actual.PenPos().y << " instead of "
                                       << expected.PenPos().x << "," << expected.PenPos().y;
  }
  if (actual.PenColor() != expected.PenColor()) {
    return testing::AssertionFailure() << std::hex << "pen " << actual.PenColor() << " instead of " << expected.PenColor();
  }
  if (actual.BrushColor() != expected.BrushColor()) {
    return testing::AssertionFailure() << std::hex << "brush " << actual.BrushColor() << " instead of "
                                       << expected.BrushColor();
  }
  return testing::AssertionSuccess();
}

// Two pictures of the same size, one drawn point by point and one by the renderer.
struct TwoWays {
  TwoWays(int w, int h, std::int64_t bandBytes) : renderer(bandBytes) {
    expected.SetSize(w, h);
    actual.SetSize(w, h);
  }
  testing::AssertionResult Draw(const std::vector<CloudPoint>& cloud, const CloudView& view) {
    DrawPointByPoint(expected, cloud, view);
    renderer.DrawFrame(actual, cloud, view);
    return SameFrame(expected, actual);
  }
  // As after the statistics line: its end, a black pen, a white brush.
  void AfterText(int textEnd) {
    for (Canvas* c : {&expected, &actual}) {
      c->MoveTo(textEnd, 20);
      c->SetPenColor(0);
      c->SetBrushColor(0xFFFFFF);
    }
  }
  Canvas expected, actual;
  CloudRenderer renderer;
};

CloudView ViewOf(int w, int h, int mode, int colourMode, bool lines, bool points, float angle, float wobble) {
  return {mode, ViewAngle::Of(angle, wobble), FrameGeometry::Of(w, h), colourMode, 500, lines, points};
}

const std::vector<CloudPoint>& Cloud() {
  static const std::vector<CloudPoint> cloud = [] {
    RandSeed(2024);
    std::vector<CloudPoint> points;
    CreateCloud(points, 500);
    return points;
  }();
  return cloud;
}

const int kModes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 9};
const int kColourings[] = {0, 1, 2, 3, 4, 7};

std::string Describe(int w, int h, std::int64_t bandBytes, int mode, int colouring, int switches, int frame) {
  return std::to_string(w) + "x" + std::to_string(h) + " bands of " + std::to_string(bandBytes) + " bytes, mode " +
         std::to_string(mode) + ", colouring " + std::to_string(colouring) + ", lines " + std::to_string(switches & 1) +
         ", squares " + std::to_string(switches >> 1) + ", frame " + std::to_string(frame);
}

// Three frames per case: from a new picture, after the statistics line, and going on
// from the last point; with the default bands, one row per band and four rows per band.
TEST(CloudRenderer, DrawsSmallPicturesAsPointByPointInEveryModeColouringAndSwitch) {
  const int sizes[][2] = {{0, 0}, {4, 0}, {1, 1}, {3, 2}, {2, 7}, {17, 9}, {96, 64}, {385, 316}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    for (std::int64_t bandBytes : {CloudRenderer::kBandBytes, std::int64_t{1}, std::int64_t{16} * w}) {
      for (int mode : kModes) {
        for (int colouring : kColourings) {
          for (int switches = 0; switches < 4; ++switches) {
            TwoWays ways(w, h, bandBytes);
            for (int frame = 0; frame < 3; ++frame) {
              if (frame == 1) ways.AfterText(20 + 31);
              const float angle = 0.3f + 1.7f * static_cast<float>(frame + mode) + 0.1f * static_cast<float>(colouring);
              const CloudView view = ViewOf(w, h, mode, colouring, switches & 1, switches & 2, angle, 0.4f - frame);
              ASSERT_TRUE(ways.Draw(Cloud(), view)) << Describe(w, h, bandBytes, mode, colouring, switches, frame);
            }
          }
        }
      }
    }
  }
}

// Large pictures, many bands; a very wide one, whose rows are one pixel longer than a
// band, has one row per band and a tall narrow one thousands of rows per band. The
// position and the pen carry on from case to case.
TEST(CloudRenderer, DrawsLargePicturesAsPointByPoint) {
  constexpr int kWiderThanABand = static_cast<int>(CloudRenderer::kBandBytes / 4 + 1);
  const int sizes[][2] = {{1920, 1080}, {3840, 2160}, {kWiderThanABand, 3}, {3, 200000}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    TwoWays ways(w, h, CloudRenderer::kBandBytes);
    int frame = 0;
    for (int mode : kModes) {
      for (int switches = 0; switches < 4; ++switches, ++frame) {
        const int colouring = kColourings[frame % 6];
        const CloudView view = ViewOf(w, h, mode, colouring, switches & 1, switches & 2, 0.77f * frame, 1.0005f);
        ASSERT_TRUE(ways.Draw(Cloud(), view)) << Describe(w, h, CloudRenderer::kBandBytes, mode, colouring, switches, 0);
      }
    }
  }
}

// One renderer for every frame while the window is resized, larger and smaller, as the
// main window keeps it: lines that were visible in the last picture may lie outside
// the next one.
TEST(CloudRenderer, DrawsAsPointByPointWhileThePictureIsResized) {
  const int sizes[][2] = {{1920, 1080}, {385, 316}, {17, 9}, {1, 1}, {0, 0}, {1200, 1900}, {96, 64}, {2000, 3}};
  TwoWays ways(0, 0, CloudRenderer::kBandBytes);
  int frame = 0;
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    for (Canvas* c : {&ways.expected, &ways.actual}) c->SetSize(w, h);
    for (int switches : {1, 3, 2, 3}) {
      const int mode = kModes[frame % 10], colouring = kColourings[frame % 6];
      const CloudView view = ViewOf(w, h, mode, colouring, switches & 1, switches & 2, 0.9f * frame, 0.2f);
      ASSERT_TRUE(ways.Draw(Cloud(), view)) << Describe(w, h, CloudRenderer::kBandBytes, mode, colouring, switches, frame);
      ++frame;
    }
  }
}

// Small clouds drawn unprojected with their points, and the position the first line
// starts from, anywhere in 32 bits; pictures and bands of random sizes.
TEST(CloudRenderer, DrawsPointsAnywhereIn32BitsAsPointByPoint) {
  FuzzCoordinates random(987654321, 2);  // squares reach 2 beyond their point
  const int cases = 20000 * SoakFactor();
  for (int trial = 0; trial < cases; ++trial) {
    const bool large = trial % 50 == 0;
    const int w = static_cast<int>(random.Uniform(1, large ? 700 : 48));
    const int h = static_cast<int>(random.Uniform(1, large ? 500 : 48));
    const std::int64_t bandBytes = random.Uniform(1, std::int64_t{4} * w * h + 8);
    std::vector<CloudPoint> cloud(static_cast<std::size_t>(random.Uniform(0, 12)));
    for (CloudPoint& p : cloud) {
      p = {random.Next(w), random.Next(h), 0, static_cast<std::int32_t>(random.Uniform(0, 0xFFFFFE))};
    }
    TwoWays ways(w, h, bandBytes);
    const int startX = random.Next(w), startY = random.Next(h);
    const auto pen = static_cast<Color>(random.Uniform(0, 0xFFFFFF));
    for (Canvas* c : {&ways.expected, &ways.actual}) {
      c->MoveTo(startX, startY);
      c->SetPenColor(pen);
    }
    const int switches = static_cast<int>(random.Uniform(1, 3));
    const int colouring = static_cast<int>(random.Uniform(-1, 5));
    const CloudView view = ViewOf(w, h, trial % 2 ? 9 : -1, colouring, switches & 1, switches & 2, 0, 0);
    ASSERT_TRUE(ways.Draw(cloud, view)) << "case " << trial << ": "
                                        << Describe(w, h, bandBytes, view.mode, colouring, switches, 0) << ", "
                                        << cloud.size() << " points from " << startX << "," << startY;
  }
}

// The pixels of a canvas, row by row whatever its stride.
std::vector<std::uint32_t> PixelsOf(const Canvas& canvas) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < canvas.Height(); ++y) {
    const std::uint32_t* row = canvas.Bits() + static_cast<std::ptrdiff_t>(y) * canvas.Stride();
    pixels.insert(pixels.end(), row, row + canvas.Width());
  }
  return pixels;
}

// A window's pixels as the paint box lends them: rows further apart than the picture is
// wide, with a margin around it that drawing must leave alone.
struct BorrowedPixels {
  static constexpr std::uint32_t kMargin = 0x12345678;
  BorrowedPixels(int w, int h) : stride(w + 7), pixels(static_cast<std::size_t>(stride) * (h + 2), kMargin) {}
  std::uint32_t* Origin() { return pixels.data() + stride + 3; }
  bool MarginKept(int w, int h) const {
    for (int y = 0; y < h + 2; ++y)
      for (int x = 0; x < stride; ++x) {
        const bool inside = y >= 1 && y <= h && x >= 3 && x < 3 + w;
        if (!inside && pixels[static_cast<std::size_t>(y) * stride + x] != kMargin) return false;
      }
    return true;
  }
  int stride;
  std::vector<std::uint32_t> pixels;
};

// Whether every pixel that differs between two pictures lies in one of the rectangles.
testing::AssertionResult ChangesInside(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after,
                                       int w, const std::vector<PixelRect>& rects) {
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
    const bool inside = std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
      return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
    if (!inside) return testing::AssertionFailure() << "pixel " << x << "," << y << " changed outside";
  }
  return testing::AssertionSuccess();
}

// Drawing only what changed, over the frame drawn last, leaves exactly the pixels of
// drawing every frame whole, and changes nothing outside the rectangles it names: over
// many frames with the cloud turning and a point on a random walk, squares with and
// without lines, every colouring, pictures growing and shrinking (small ones, where
// last frame's cover is cleared, and larger ones, where squares are erased one by
// one), and frames prepared but never drawn (a hidden window). The picture drawn on is
// borrowed, with rows wider than the picture.
TEST(CloudRenderer, DrawingOnlyTheChangesLeavesThePixelsOfTheWholeFrame) {
  RandSeed(99);
  std::vector<CloudPoint> cloud;
  CreateCloud(cloud, 500);
  Canvas whole, changes;
  CloudRenderer wholeRenderer, changesRenderer(CloudRenderer::kBandBytes, 0);
  const int sizes[][2] = {{385, 316}, {97, 61}, {97, 80}, {640, 200}, {8, 8}, {1200, 700}, {385, 316}};
  int drawnAsChanges = 0;
  float angle = 0;
  std::vector<PixelRect> rects;
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    whole.SetSize(w, h);
    changes.SetSize(w, h);
    BorrowedPixels window(w, h);
    for (int frame = 0; frame < 120; ++frame) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", frame " + std::to_string(frame));
      const bool lines = frame >= 40 && frame < 75;
      const bool points = frame < 90 || frame >= 100;
      const int colouring = (frame / 30) % 5;
      const int mode = frame < 110 ? 6 : 5;
      if (frame % 7 == 0) DriftStep(cloud);
      angle += 0.031f;
      const CloudView view = ViewOf(w, h, mode, colouring, lines, points, angle, 0.2f);
      wholeRenderer.DrawFrame(whole, cloud, view);
      changesRenderer.Prepare(changes, cloud, view);
      if (frame % 17 == 5) continue;  // prepared, not drawn: the picture keeps the frame before
      changes.Attach(window.Origin(), window.stride);
      const std::vector<std::uint32_t> before = PixelsOf(changes);
      if (changesRenderer.CanDrawChanges() && frame % 17 != 6) {
        rects.clear();
        changesRenderer.AddChangedRects(rects);
        changesRenderer.DrawChanges(changes);
        ASSERT_TRUE(ChangesInside(before, PixelsOf(changes), w, rects));
        ++drawnAsChanges;
      } else {
        changesRenderer.Draw(changes);
      }
      ASSERT_EQ(PixelsOf(changes), PixelsOf(whole));
      changes.Detach();
      ASSERT_TRUE(window.MarginKept(w, h));
      ASSERT_TRUE(changes.PenPos() == whole.PenPos());
      ASSERT_EQ(changes.PenColor(), whole.PenColor());
      ASSERT_EQ(changes.BrushColor(), whole.BrushColor());
    }
  }
  EXPECT_GT(drawnAsChanges, 600);
}

// Unprojected points on a picture w x 20 (rows 0 to 15 are the first group, 16 to 19
// the second), and the rectangles DrawChanges would change.
struct ChangesOf {
  explicit ChangesOf(int w) : w(w) { canvas.SetSize(w, 20); }
  void Draw(const std::vector<CloudPoint>& cloud, bool lines, bool points) {
    Prepare(cloud, lines, points);
    renderer.Draw(canvas);
  }
  void Prepare(const std::vector<CloudPoint>& cloud, bool lines, bool points) {
    renderer.Prepare(canvas, cloud,
                     CloudView{9, ViewAngle::Of(0, 0), FrameGeometry::Of(w, 20), 0,
                               static_cast<std::int32_t>(cloud.size()), lines, points});
  }
  std::vector<PixelRect> Rects() const {
    std::vector<PixelRect> rects;
    renderer.AddChangedRects(rects);
    return rects;
  }
  int w;
  Canvas canvas;
  CloudRenderer renderer{CloudRenderer::kBandBytes, 0};  // lines covered at any size
};

std::vector<PixelRect> Twice(const std::vector<PixelRect>& rects) {
  std::vector<PixelRect> twice = rects;
  twice.insert(twice.end(), rects.begin(), rects.end());
  return twice;
}

// Changes can be drawn over a frame of the same size; squares x - 2..x + 1 by
// y - 2..y + 1 (the third point lies outside).
TEST(CloudRenderer, ChangesCanBeDrawnOverAFrameOfTheSameSize) {
  const std::vector<CloudPoint> cloud = {{2, 8, 0, 0x0000FF}, {390, 8, 0, 0x00FF00}, {-9, 2, 0, 0xFF0000}};
  ChangesOf frames(400);
  frames.Prepare(cloud, false, true);
  EXPECT_FALSE(frames.renderer.CanDrawChanges()) << "nothing drawn yet";
  frames.renderer.Draw(frames.canvas);
  frames.Prepare(cloud, true, true);
  EXPECT_TRUE(frames.renderer.CanDrawChanges()) << "lines";
  frames.renderer.DrawChanges(frames.canvas);
  frames.canvas.SetSize(399, 20);
  frames.w = 399;
  frames.Prepare(cloud, false, true);
  EXPECT_FALSE(frames.renderer.CanDrawChanges()) << "another size";
}

// Below the size from which lines are covered, a frame with lines is drawn whole, and
// so is the frame after it; squares alone are still drawn as changes.
TEST(CloudRenderer, InSmallPicturesFramesWithLinesAreDrawnWhole) {
  static_assert(400 * 20 < CloudRenderer::kLeastPixelsForLineChanges);
  const std::vector<CloudPoint> cloud = {{2, 8, 0, 0x0000FF}, {390, 8, 0, 0x00FF00}};
  ChangesOf frames(400);
  frames.renderer = CloudRenderer();
  frames.Draw(cloud, false, true);
  frames.Prepare(cloud, true, true);
  EXPECT_FALSE(frames.renderer.CanDrawChanges()) << "lines in this frame";
  frames.renderer.Draw(frames.canvas);
  frames.Prepare(cloud, false, true);
  EXPECT_FALSE(frames.renderer.CanDrawChanges()) << "lines in the frame drawn last";
  frames.renderer.Draw(frames.canvas);
  frames.Prepare(cloud, false, true);
  EXPECT_TRUE(frames.renderer.CanDrawChanges()) << "squares alone";
}

// A few squares far apart in a wide picture: erased and drawn one by one, so the
// changes are last frame's squares and the new ones; with squares switched off, only
// last frame's.
TEST(CloudRenderer, ChangesOfFewSquaresFarApartAreTheSquares) {
  const std::vector<CloudPoint> cloud = {{2, 8, 0, 0x0000FF}, {390, 8, 0, 0x00FF00}, {-9, 2, 0, 0xFF0000}};
  static_assert(2 * CloudRenderer::kSquareCost < 392 * 16, "erasing the squares costs less than the cover");
  ChangesOf frames(400);
  frames.Draw(cloud, false, true);
  frames.Prepare(cloud, false, true);
  const std::vector<PixelRect> squares = {{0, 6, 4, 10}, {388, 6, 392, 10}};
  EXPECT_EQ(frames.Rects(), Twice(squares));
  frames.renderer.DrawChanges(frames.canvas);
  frames.Prepare(cloud, false, false);
  EXPECT_EQ(frames.Rects(), squares);
}

// Squares close together cost less to clear with the row groups they cover: the
// changes are what last frame and this one cover in each group of rows, once where
// the two are the same.
TEST(CloudRenderer, ChangesOfSquaresCloseTogetherAreWhatTheFramesCover) {
  const std::vector<CloudPoint> cloud = {{2, 8, 0, 0x0000FF}, {6, 15, 0, 0x00FF00}};
  static_assert(2 * CloudRenderer::kSquareCost >= 8 * 16 + 4 * 4, "clearing the cover costs less");
  ChangesOf frames(40);
  frames.Draw(cloud, false, true);
  frames.Prepare(cloud, false, true);
  const std::vector<PixelRect> covered = {{0, 0, 8, 16}, {4, 16, 8, 20}};
  EXPECT_EQ(frames.Rects(), covered);
}

// Lines from (0, 0) to (10, 2) and on to (30, 18): the first sets columns 0 to 9 in rows
// 0 to 2; the second x = 10 + k in row 2 + floor((32k + 20) / 40), k = 0 to 19, so
// columns 10 to 26 in rows up to 15 and 27 to 29 in rows 16 and 17. The changes are what
// each frame covers, group by group: last frame's, then this one's.
TEST(CloudRenderer, ChangesWithLinesAreWhatTheFramesCover) {
  const std::vector<CloudPoint> cloud = {{10, 2, 0, 0x0000FF}, {30, 18, 0, 0x00FF00}};
  const std::vector<PixelRect> covered = {{0, 0, 27, 16}, {27, 16, 30, 20}};
  ChangesOf frames(40);
  frames.Draw(cloud, true, false);
  frames.Prepare(cloud, false, false);
  EXPECT_EQ(frames.Rects(), covered) << "only last frame's";
  frames.renderer.DrawChanges(frames.canvas);
  frames.canvas.MoveTo(0, 0);
  frames.Prepare(cloud, true, false);
  EXPECT_EQ(frames.Rects(), covered) << "only this one's";
}

// A window may be painted again without a new frame (an expose): the prepared frame
// then draws the same pixels, lines and all, however often it is drawn.
TEST(CloudRenderer, APreparedFrameDrawsTheSamePixelsEachTime) {
  for (const bool lines : {true, false}) {
    SCOPED_TRACE(lines ? "lines and squares" : "squares");
    Canvas once, again;
    once.SetSize(300, 200);
    again.SetSize(300, 200);
    CloudRenderer renderer;
    const CloudView view = ViewOf(300, 200, 6, 1, lines, true, 0.4f, 0);
    renderer.Prepare(again, Cloud(), view);
    renderer.Draw(again);
    renderer.Draw(again);
    renderer.Draw(again);
    CloudRenderer reference;
    reference.DrawFrame(once, Cloud(), view);
    EXPECT_EQ(PixelsOf(again), PixelsOf(once));
  }
}

}  // namespace
