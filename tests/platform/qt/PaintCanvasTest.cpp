/*
 * Checks the paint canvas pixel by pixel: a test draws on the canvas of a CanvasPicture, then
 * compares the set of pixels of one exact colour with the box the drawing should cover. Because
 * colours are matched exactly, a blended edge pixel falls into none of the sets and upsets the
 * comparison. A canvas without a painter serves where only font state and text measures matter.
 * The last tests cover the functions that convert a Qt font and ask whether a family holds a
 * character.
 */
#include "platform/qt/QtPaintCanvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>

#include "tests/canvas/CanvasPicture.h"

namespace {

// Qt's QRgb is 0xAARRGGBB, while the canvas colours have red in the lowest byte:
// SetPenColor(0xFF0000) draws the pixels counted as kBlue.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// A negative height is the character height in pixels, so -13 asks for a 13-pixel font.
CanvasFont Font(int height, unsigned style = 0, Color color = 0x000000) { return {"DejaVu Sans", height, color, style}; }

TEST(PaintCanvas, SolidTextFillsExactlyItsCellWithTheBrush) {
  CanvasPicture picture(120, 40);
  PaintCanvas& canvas = picture.Canvas();
  canvas.SetFont(Font(-13, 0, 0x000000));
  canvas.SetBrushColor(0xFFFFFF);
  canvas.TextOut(7, 5, "Hallo");
  const int w = canvas.TextWidth("Hallo"), h = canvas.TextHeight("Hallo");
  ASSERT_GT(w, 20);
  EXPECT_GE(h, 13);
  const QImage& image = picture.Image();
  const PixelSet white = PixelsOf(image, kWhite), black = PixelsOf(image, kBlack);
  PixelSet drawn = white;
  // Each pixel of the cell has either the brush's or the font's colour, so the two sets together
  // must make up the whole cell; a grey pixel from smoothing would leave a hole.
  drawn.insert(black.begin(), black.end());
  EXPECT_EQ(drawn, Box(7, 5, 7 + w, 5 + h));
  EXPECT_GT(black.size(), 20u);
}

TEST(PaintCanvas, ClearTextDrawsOnlyTheCharactersInTheFontColour) {
  CanvasPicture picture(120, 40);
  PaintCanvas& canvas = picture.Canvas();
  canvas.SetFont(Font(-13, 0, 0x0000FF));
  canvas.SetBrushColor(0xFFFFFF);
  canvas.SetBrush(BrushStyle::Clear);
  canvas.TextOut(7, 5, "Hallo");
  const int w = canvas.TextWidth("Hallo"), h = canvas.TextHeight("Hallo");
  const QImage& image = picture.Image();
  const PixelSet red = PixelsOf(image, kRed);
  EXPECT_GT(red.size(), 20u);
  EXPECT_EQ(PixelsOf(image, kWhite).size(), 0u);
  // Background and red must add up to all 4800 pixels, which leaves no room for an edge in a mixed
  // colour.
  EXPECT_EQ(PixelsOf(image, kPictureBackground).size() + red.size(), 120u * 40u);
  for (const auto& [x, y] : red) EXPECT_TRUE(x >= 7 && x < 7 + w && y >= 5 && y < 5 + h) << x << "," << y;
}

TEST(PaintCanvas, ShapesCoverTheirBoxWithoutRightAndBottomEdge) {
  // Right and bottom are exclusive, so the sizes are 1 x 2, 2 x 3, 7 x 7 and 1 x 1: 20 to 27
  // covers columns 20 to 26.
  const struct {
    int x1, y1, x2, y2;
    bool filledBox;  // small shapes fill their whole box
  } cases[] = {{3, 4, 4, 6, true}, {10, 4, 12, 7, true}, {20, 4, 27, 11, false}, {30, 30, 31, 31, true}};
  for (bool ellipse : {true, false}) {
    for (const auto& c : cases) {
      CanvasPicture picture(40, 40);
      PaintCanvas& canvas = picture.Canvas();
      // Pen and brush share a colour, so outline and inside count as one set.
      canvas.SetPenColor(0xFF0000);
      canvas.SetBrushColor(0xFF0000);
      if (ellipse) {
        canvas.Ellipse(c.x1, c.y1, c.x2, c.y2);
      } else {
        canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
      }
      const PixelSet blue = PixelsOf(picture.Image(), kBlue);
      const PixelSet box = Box(c.x1, c.y1, c.x2, c.y2);
      if (c.filledBox || !ellipse) {
        EXPECT_EQ(blue, box) << ellipse << " " << c.x1;
      } else {
        // A 7 x 7 ellipse: inside its box, corners left out, the middle row and column whole.
        for (const auto& p : blue) EXPECT_TRUE(box.count(p)) << p.first << "," << p.second;
        EXPECT_FALSE(blue.count({c.x1, c.y1}));
        EXPECT_FALSE(blue.count({c.x2 - 1, c.y2 - 1}));
        for (int x = c.x1; x < c.x2; ++x) EXPECT_TRUE(blue.count({x, c.y1 + 3})) << x;
        for (int y = c.y1; y < c.y2; ++y) EXPECT_TRUE(blue.count({c.x1 + 3, y})) << y;
      }
    }
  }
}

TEST(PaintCanvas, PenOutlinesAndAClearBrushLeavesTheInside) {
  CanvasPicture picture(20, 20);
  PaintCanvas& canvas = picture.Canvas();
  canvas.SetPenColor(0x0000FF);
  canvas.SetBrushColor(0xFF0000);
  canvas.Rectangle(2, 2, 7, 6);  // 5 x 4, blue inside
  canvas.SetBrush(BrushStyle::Clear);
  canvas.Rectangle(10, 3, 13, 6);  // 3 x 3 outline
  const QImage& image = picture.Image();
  // Of the first box's 20 pixels, 3 x 2 are inside and 14 are outline. The second adds 8 to the
  // red ones; its middle pixel (11, 4) must not turn blue, as the exact comparison of the blue set
  // shows.
  PixelSet outline = Box(2, 2, 7, 6);
  const PixelSet inside = Box(3, 3, 6, 5);
  for (const auto& p : inside) outline.erase(p);
  PixelSet ring = Box(10, 3, 13, 6);
  ring.erase({11, 4});
  PixelSet red = outline;
  red.insert(ring.begin(), ring.end());
  EXPECT_EQ(PixelsOf(image, kRed), red);
  EXPECT_EQ(PixelsOf(image, kBlue), inside);
}

TEST(PaintCanvas, SystemColoursComeFromThePalette) {
  CanvasPicture picture(10, 10);
  PaintCanvas& canvas = picture.Canvas();
  // With the top bit set, the value names a system colour instead of mixing red, green and blue.
  canvas.SetPenColor(0x80000014);    // button highlight
  canvas.SetBrushColor(0x80000010);  // button shadow
  canvas.Rectangle(0, 0, 3, 3);
  const QImage& image = picture.Image();
  const QPalette palette = QGuiApplication::palette();
  EXPECT_EQ(image.pixel(0, 0), Opaque(palette.color(QPalette::Active, QPalette::Light)));
  EXPECT_EQ(image.pixel(1, 1), Opaque(palette.color(QPalette::Active, QPalette::Dark)));
  // If both roles had the same colour, the check of pixel (0, 0) could not tell Light from a
  // mistaken Highlight.
  EXPECT_NE(palette.color(QPalette::Light), palette.color(QPalette::Highlight));
}

TEST(PaintCanvas, FontHeightsFollowTheCharacterHeightConvention) {
  QtPaintCanvas canvas;
  canvas.SetFont(Font(-13));
  EXPECT_EQ(canvas.QtFont().pixelSize(), 13);
  // QFontInfo describes the font the system matched, so 13 pixels were not only asked for but
  // given.
  EXPECT_EQ(QFontInfo(canvas.QtFont()).pixelSize(), 13);
  canvas.SetFontHeight(0);
  EXPECT_EQ(canvas.QtFont().pixelSize(), kDefaultFontPixels);
  // A positive height is the whole cell: the character is smaller.
  canvas.SetFontHeight(20);
  EXPECT_NEAR(canvas.TextHeight("A"), 20, 1);
  EXPECT_LT(canvas.QtFont().pixelSize(), 20);
  canvas.SetFontStyle(kBold | kStrikeOut);
  EXPECT_TRUE(canvas.QtFont().bold());
  EXPECT_TRUE(canvas.QtFont().strikeOut());
  EXPECT_FALSE(canvas.QtFont().italic());
  EXPECT_FALSE(canvas.QtFont().underline());
  // A face the system lacks falls back; the canvas keeps the name it was given.
  canvas.SetFontName("MS Sans Serif");
  EXPECT_EQ(canvas.Font().name, "MS Sans Serif");
  EXPECT_TRUE(canvas.QtFont().bold());
}

TEST(PaintCanvas, WithoutAPainterItMeasuresAndKeepsStateButDrawsNothing) {
  QtPaintCanvas canvas;
  canvas.SetFont(Font(-13));
  canvas.SetBrush(BrushStyle::Clear);
  canvas.TextOut(0, 0, "Hallo");
  canvas.Ellipse(0, 0, 5, 5);
  canvas.Rectangle(0, 0, 5, 5);
  EXPECT_EQ(canvas.Brush(), BrushStyle::Clear);
  // A canvas that has a painter gives the widths to compare with: text measured without one must
  // come out as wide as when it is drawn.
  CanvasPicture picture(10, 10);
  picture.Canvas().SetFont(Font(-13));
  EXPECT_EQ(canvas.TextWidth("Hallo"), picture.Canvas().TextWidth("Hallo"));
  EXPECT_EQ(canvas.TextWidth(U'\u03C0'), picture.Canvas().TextWidth(U'\u03C0'));
  EXPECT_GT(canvas.TextWidth(U'\u03C0'), 3);
}

TEST(CanvasFontOf, TakesPixelsOrPointsAt96PixelsPerInch) {
  QFont pixels("DejaVu Sans");
  pixels.setPixelSize(17);
  pixels.setItalic(true);
  pixels.setUnderline(true);
  EXPECT_EQ(CanvasFontOf(pixels, 0x123456), (CanvasFont{"DejaVu Sans", -17, 0x123456, kItalic | kUnderline}));
  QFont points("MS Sans Serif");
  // Points become pixels by 96 / 72: 10 points are 13.33 and round to 13, 8 points are 10.67 and
  // round to 11. The minus sign marks a character height.
  points.setPointSize(10);
  points.setBold(true);
  EXPECT_EQ(CanvasFontOf(points, 0), (CanvasFont{"MS Sans Serif", -13, 0, kBold}));
  points.setPointSize(8);
  EXPECT_EQ(CanvasFontOf(points, 0).height, -11);
}

TEST(SystemFontHolds, NeedsTheNamedFamilyItselfToHoldTheCharacter) {
  EXPECT_TRUE(SystemFontHolds("DejaVu Sans", U'\u03B1'));
  EXPECT_TRUE(SystemFontHolds("dejavu sans", U'\u03B1'));
  EXPECT_FALSE(SystemFontHolds("DejaVu Sans", U'\u4E00'));  // no CJK in it, whatever the fallbacks hold
  // Nearly any font holds this letter, so a silent fallback to another family would make the
  // answer true.
  EXPECT_FALSE(SystemFontHolds("No Such Family", U'A'));
}

}  // namespace
