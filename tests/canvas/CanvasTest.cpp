#include "canvas/Canvas.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <climits>
#include <cstdio>
#include <new>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "canvas/Wide.h"
#include "tests/canvas/FuzzCoordinates.h"

namespace {

constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x00FF00;
constexpr Color kBlue = 0xFF0000;

// The picture as rows of characters: '.' black, 'r', 'g', 'b', '?' anything else.
std::string Picture(const Canvas& canvas) {
  std::string out;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      switch (canvas.PixelAt(x, y)) {
        case 0: out += '.'; break;
        case kRed: out += 'r'; break;
        case kGreen: out += 'g'; break;
        case kBlue: out += 'b'; break;
        default: out += '?';
      }
    }
    out += '\n';
  }
  return out;
}

Canvas Blank(int w, int h) {
  Canvas canvas;
  canvas.SetSize(w, h);
  return canvas;
}

TEST(Canvas, NewSizeGivesBlackPictureAndFreshContext) {
  Canvas canvas = Blank(3, 2);
  EXPECT_EQ(Picture(canvas), "...\n...\n");
  EXPECT_EQ(canvas.PenColor(), 0u);
  EXPECT_EQ(canvas.BrushColor(), 0xFFFFFFu);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(1, 1);
  canvas.LineTo(2, 1);
  canvas.SetSize(3, 2);  // same size: nothing changes
  EXPECT_EQ(canvas.PenColor(), kRed);
  EXPECT_EQ(canvas.PenPos(), (PenPosition{2, 1}));
  EXPECT_EQ(Picture(canvas), "...\n.r.\n");
  canvas.SetSize(4, 2);  // new size: new picture, position and pen restart
  EXPECT_EQ(canvas.PenColor(), 0u);
  EXPECT_EQ(canvas.PenPos(), (PenPosition{0, 0}));
  EXPECT_EQ(Picture(canvas), "....\n....\n");
}

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
  const char* picture;  // 6 x 4
};

TEST(Canvas, LineToSetsEveryPixelButTheEndPoint) {
  const LineCase cases[] = {
      {"horizontal", 0, 0, 4, 0, "rrrr..\n......\n......\n......\n"},
      {"leftwards", 4, 1, 0, 1, "......\n.rrrr.\n......\n......\n"},
      {"vertical", 2, 0, 2, 3, "..r...\n..r...\n..r...\n......\n"},
      {"diagonal", 0, 0, 3, 3, "r.....\n.r....\n..r...\n......\n"},
      {"shallow", 0, 0, 5, 2, "rr....\n..rr..\n....r.\n......\n"},
      {"steep upwards", 1, 3, 2, 0, "......\n..r...\n.r....\n.r....\n"},
      {"zero length", 2, 2, 2, 2, "......\n......\n......\n......\n"},
  };
  for (const LineCase& c : cases) {
    Canvas canvas = Blank(6, 4);
    canvas.SetPenColor(kRed);
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    EXPECT_EQ(Picture(canvas), c.picture) << c.name;
    EXPECT_EQ(canvas.PenPos(), (PenPosition{c.x1, c.y1})) << c.name;
  }
}

// The line's pixels by definition: n = max(|dx|,|dy|) pixels, pixel k is k steps along
// the major axis and floor((2km + n) / 2n) steps along the minor one.
std::vector<std::pair<std::int64_t, std::int64_t>> ReferenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                                                 std::int64_t y1) {
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const std::int64_t n = std::max(adx, ady), m = std::min(adx, ady);
  std::vector<std::pair<std::int64_t, std::int64_t>> pixels;
  for (std::int64_t k = 0; k < n; ++k) {
    const std::int64_t minor = (2 * k * m + n) / (2 * n);
    const std::int64_t major = k;
    const std::int64_t along = adx >= ady ? major : minor;
    const std::int64_t across = adx >= ady ? minor : major;
    pixels.emplace_back(x0 + (dx < 0 ? -along : along), y0 + (dy < 0 ? -across : across));
  }
  return pixels;
}

TEST(Canvas, ClippedLinesSetExactlyTheVisiblePixelsOfTheWholeLine) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(-40, 60);
  for (int trial = 0; trial < 2000; ++trial) {
    const int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
    Canvas canvas = Blank(21, 17);
    canvas.SetPenColor(kGreen);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    Canvas expected = Blank(21, 17);
    expected.SetBrushColor(kGreen);
    for (const auto& [x, y] : ReferenceLine(x0, y0, x1, y1)) {
      expected.FillRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 1, static_cast<int>(y) + 1);
    }
    ASSERT_EQ(Picture(canvas), Picture(expected)) << "line " << x0 << "," << y0 << " -> " << x1 << "," << y1;
  }
}

// The line's pixels inside a width x height picture by definition: along the major
// axis, each column (or row) inside the picture holds at most the one pixel k there.
Canvas DefinedLine(int width, int height, int x0, int y0, int x1, int y1, Color colour) {
  Canvas expected = Blank(width, height);
  expected.SetBrushColor(colour);
  const std::int64_t dx = std::int64_t{x1} - x0, dy = std::int64_t{y1} - y0;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const std::int64_t n = std::max(adx, ady), m = std::min(adx, ady);
  const std::int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
  const bool majorBack = (xMajor ? dx : dy) < 0, minorBack = (xMajor ? dy : dx) < 0;
  for (int a = 0; a < (xMajor ? width : height); ++a) {
    const std::int64_t k = majorBack ? majorStart - a : a - majorStart;
    if (k < 0 || k >= n) continue;
    const auto minor = static_cast<std::int64_t>((Int128{2} * k * m + n) / (2 * n));
    const std::int64_t b = minorStart + (minorBack ? -minor : minor);
    const std::int64_t x = xMajor ? a : b, y = xMajor ? b : a;
    if (x >= 0 && y >= 0 && x < width && y < height) {
      expected.FillRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 1, static_cast<int>(y) + 1);
    }
  }
  return expected;
}

TEST(Canvas, LinesAcrossTheWhole32BitRangeAreClippedExactly) {
  const int lines[][4] = {
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MIN, 3, INT_MAX, 3},
      {INT_MAX, -1000000000, -5, 1000000000},
      {-2000000000, 7, 2000000000, 8},
      {5, INT_MIN, 6, INT_MAX},
      {INT_MAX, INT_MAX, INT_MIN + 3, INT_MIN},
      // Slope 1:2 through the picture, n = 3 * 2^29: a tie at every other pixel, on a
      // line too long for the stepping to use a product all the way down; steep and
      // shallow, both ways.
      {8 - (3 << 27), 6 - (3 << 28), 8 + (3 << 27), 6 + (3 << 28)},
      {8 + (3 << 27), 6 + (3 << 28), 8 - (3 << 27), 6 - (3 << 28)},
      {8 - (3 << 28), 6 - (3 << 27), 8 + (3 << 28), 6 + (3 << 27)},
      {8 + (3 << 28), 6 - (3 << 27), 8 - (3 << 28), 6 + (3 << 27)},
  };
  // Pictures of every size up to 48 x 40: at one of them the last row the picture
  // shows is the first where the product would round a tie the wrong way.
  for (int size = 1; size <= 40; ++size) {
    const int width = size + 8, height = size;
    for (const auto& l : lines) {
      Canvas canvas = Blank(width, height);
      canvas.SetPenColor(kBlue);
      canvas.MoveTo(l[0], l[1]);
      canvas.LineTo(l[2], l[3]);
      ASSERT_EQ(Picture(canvas), Picture(DefinedLine(width, height, l[0], l[1], l[2], l[3], kBlue)))
          << width << "x" << height << ": " << l[0] << "," << l[1] << " -> " << l[2] << "," << l[3];
    }
  }
}

// Ends anywhere in 32 bits, steep and shallow, every direction, small pictures.
TEST(Canvas, LinesWithEndsAnywhereSetExactlyTheDefinedPixels) {
  FuzzCoordinates random(20240517);
  const int cases = 20000 * SoakFactor();
  for (int trial = 0; trial < cases; ++trial) {
    const int w = static_cast<int>(random.Uniform(1, 24)), h = static_cast<int>(random.Uniform(1, 24));
    const int x0 = random.Next(w), y0 = random.Next(h), x1 = random.Next(w), y1 = random.Next(h);
    Canvas canvas = Blank(w, h);
    canvas.SetPenColor(kRed);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    ASSERT_EQ(Picture(canvas), Picture(DefinedLine(w, h, x0, y0, x1, y1, kRed)))
        << "case " << trial << ": " << w << "x" << h << " line " << x0 << "," << y0 << " -> " << x1 << "," << y1;
  }
}

TEST(Canvas, RectangleFillsWithBrushAndOutlinesWithPen) {
  Canvas canvas = Blank(6, 5);
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kGreen);
  canvas.MoveTo(5, 4);
  canvas.Rectangle(1, 0, 5, 4);
  EXPECT_EQ(Picture(canvas),
            ".rrrr.\n"
            ".rggr.\n"
            ".rggr.\n"
            ".rrrr.\n"
            "......\n");
  EXPECT_EQ(canvas.PenPos(), (PenPosition{5, 4}));  // the position stays
}

TEST(Canvas, RectangleIsClippedAndEmptyWhenReversed) {
  Canvas canvas = Blank(4, 3);
  canvas.SetPenColor(kBlue);
  canvas.SetBrushColor(kBlue);
  canvas.Rectangle(-2, -2, 2, 2);   // a point square at (0, 0): covers -2..1
  canvas.Rectangle(3, 2, 7, 6);     // mostly outside to the bottom right
  canvas.Rectangle(2, 2, 1, 3);     // reversed: nothing
  canvas.Rectangle(INT_MAX - 1, 0, INT_MAX, 1);
  EXPECT_EQ(Picture(canvas),
            "bb..\n"
            "bb..\n"
            "...b\n");
}

TEST(Canvas, FillRectUsesTheBrushOnly) {
  Canvas canvas = Blank(3, 2);
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kGreen);
  canvas.FillRect(1, 0, 9, 1);
  EXPECT_EQ(Picture(canvas), ".gg\n...\n");
}

TEST(Canvas, CopyAndBlendAreClippedToThePicture) {
  const std::uint32_t red = Canvas::PixelFromColor(kRed);
  const std::uint32_t block[4] = {red, red, red, red};
  Canvas canvas = Blank(3, 3);
  canvas.CopyPixels(2, -1, block, 2, 2, 2);
  EXPECT_EQ(Picture(canvas), "..r\n...\n...\n");
  // Premultiplied: opaque green, transparent, half-transparent nothing.
  const std::uint32_t over[3] = {0xFF00FF00u, 0x00000000u, 0x80000000u};
  canvas.BlendPixels(0, 0, over, 3, 1, 3);
  EXPECT_EQ(canvas.PixelAt(0, 0), kGreen);
  EXPECT_EQ(canvas.PixelAt(1, 0), 0u);
  EXPECT_EQ(canvas.PixelAt(2, 0), 0x00007Fu);  // red 255 kept at (255-128)/255
}

TEST(Canvas, ThinRectanglesAreAllOutline) {
  Canvas canvas = Blank(6, 3);
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kGreen);
  canvas.Rectangle(1, 0, 2, 3);  // one pixel wide
  canvas.Rectangle(3, 1, 6, 2);  // one pixel high
  EXPECT_EQ(Picture(canvas),
            ".r....\n"
            ".r.rrr\n"
            ".r....\n");
}

TEST(Canvas, CopiedBlocksKeepTheirPixelsWhereClipped) {
  // Rows r g b r / g b r g / b r g b, placed one column left of and one row below the
  // top-left corner of a 4 x 3 picture: its first column and last row fall outside.
  const std::uint32_t r = Canvas::PixelFromColor(kRed), g = Canvas::PixelFromColor(kGreen),
                      b = Canvas::PixelFromColor(kBlue);
  const std::uint32_t block[12] = {r, g, b, r, g, b, r, g, b, r, g, b};
  Canvas canvas = Blank(4, 3);
  canvas.CopyPixels(-1, 1, block, 4, 3, 4);
  EXPECT_EQ(Picture(canvas),
            "....\n"
            "gbr.\n"
            "brg.\n");
}

TEST(Canvas, BlendRoundsEachChannelToTheNearest) {
  Canvas canvas = Blank(1, 1);
  canvas.SetBrushColor(0x0350C8);  // red 200, green 80, blue 3
  canvas.FillRect(0, 0, 1, 1);
  const std::uint32_t half = 0x80000000u;  // keeps 127/255 of what lies below
  canvas.BlendPixels(0, 0, &half, 1, 1, 1);
  EXPECT_EQ(canvas.PixelAt(0, 0), 0x012864u);  // 99.6 -> 100, 39.8 -> 40, 1.49 -> 1
}

TEST(Canvas, PixelsOutsideThePictureReadAsMinusOne) {
  Canvas canvas = Blank(3, 2);
  canvas.SetBrushColor(kGreen);
  canvas.FillRect(0, 0, 3, 2);
  EXPECT_EQ(canvas.PixelAt(2, 1), kGreen);
  for (const auto& [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {3, 1}}) {
    EXPECT_EQ(canvas.PixelAt(x, y), static_cast<Color>(-1)) << x << "," << y;
  }
}

TEST(Canvas, ColoursAreStoredAsScreenPixels) {
  EXPECT_EQ(Canvas::PixelFromColor(0x00332211), 0xFF112233u);
  EXPECT_EQ(Canvas::ColorFromPixel(0xFF112233u), 0x00332211u);
}

// An attached canvas draws into the pixels it was lent, rows `stride` apart, and
// nowhere else; detached, it has a black picture of its own again, and a copy of it
// has a picture of its own with the same pixels.
TEST(Canvas, AnAttachedCanvasDrawsIntoThePixelsItWasLent) {
  constexpr std::uint32_t kUntouched = 0x12345678;
  constexpr int kStride = 9;
  std::vector<std::uint32_t> lent(kStride * 5, kUntouched);
  Canvas canvas = Blank(6, 4);
  canvas.SetPenColor(kRed);
  canvas.Attach(lent.data() + kStride + 1, kStride);  // a 6 x 4 picture at (1, 1)
  canvas.SetBrushColor(0);
  canvas.FillRect(0, 0, 6, 4);
  canvas.MoveTo(0, 0);
  canvas.LineTo(6, 0);
  canvas.MoveTo(1, 1);
  canvas.LineTo(1, 4);
  const std::uint32_t green = Canvas::PixelFromColor(kGreen);
  canvas.CopyPixels(4, 3, &green, 1, 1, 1);
  const std::string drawn = "rrrrrr\n.r....\n.r....\n.r..g.\n";
  EXPECT_EQ(Picture(canvas), drawn);
  EXPECT_EQ(canvas.Stride(), kStride);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < kStride; ++x) {
      const bool inside = y >= 1 && x >= 1 && x <= 6;
      if (!inside) {
        EXPECT_EQ(lent[y * kStride + x], kUntouched) << x << "," << y;
      }
    }
  EXPECT_EQ(lent[kStride + 1], Canvas::PixelFromColor(kRed));
  const Canvas copy = canvas;
  EXPECT_FALSE(copy.Attached());
  EXPECT_EQ(Picture(copy), drawn);
  canvas.Detach();
  EXPECT_EQ(Picture(canvas), "......\n......\n......\n......\n");
  canvas.LineTo(0, 0);
  EXPECT_EQ(lent[kStride + 1], Canvas::PixelFromColor(kRed)) << "drawn into the lent pixels after Detach";
  EXPECT_EQ(canvas.PenColor(), kRed) << "lending pixels keeps the drawing context";
  EXPECT_EQ(Picture(copy), drawn);
}

// The address sanitizer reserves more address space than any limit here; the limit is
// a POSIX one, set in a child process.
#if !defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
// Resizing lets go of the old picture before the new one is made, so a large picture is
// never held twice: with room for one and a half pictures, each new size still gets its
// picture. An attached canvas makes no picture of its own at all.
TEST(Canvas, ANewSizeLetsGoOfTheOldPictureBeforeMakingTheNewOne) {
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr long kPicture = 4096L * 4096 * 4;  // 64 MiB
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) ::_exit(3);
    std::fclose(statm);
    const rlimit room{static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + kPicture * 3 / 2),
                      static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + kPicture * 3 / 2)};
    if (::setrlimit(RLIMIT_AS, &room) != 0) ::_exit(3);
    try {
      Canvas canvas;
      canvas.SetSize(4096, 4090);
      canvas.FillRect(0, 0, 1, 1);  // the picture is made
      for (int height = 4091; height <= 4096; ++height) {  // each larger than the one before
        canvas.SetSize(4096, height);
        canvas.FillRect(0, 0, 1, 1);
      }
      std::vector<std::uint32_t> lent(4096 * 4090 / 2);  // most of the rest of the room
      canvas.SetSize(4096, 2045);
      canvas.Attach(lent.data(), 4096);
      canvas.FillRect(0, 0, 4096, 2045);
      canvas.LineTo(4000, 2000);
      canvas.Detach();
    } catch (const std::bad_alloc&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a picture could not be made (1) or the limit not set (3)";
}
#endif

}  // namespace
