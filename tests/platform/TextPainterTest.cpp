#include "platform/TextPainter.h"

#include <gtest/gtest.h>

#include <QFontInfo>

namespace {

int CountPixels(const Canvas& canvas, Color color, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) count += canvas.PixelAt(x, y) == color;
  return count;
}

TEST(TextPainter, OpaqueTextFillsItsCellWithTheBrushAndMovesThePosition) {
  Canvas canvas;
  canvas.SetSize(200, 60);
  canvas.SetBrushColor(0xFFFFFF);
  TextPainter text;
  text.SetColor(0x000000);
  text.SetOpaque(true);
  const TextSize size = text.TextExtent(" 64 FPS Modus:6 ");
  ASSERT_GT(size.width, 20);
  ASSERT_GT(size.height, 5);
  text.TextOut(canvas, 20, 20, " 64 FPS Modus:6 ");
  EXPECT_EQ(canvas.PenPos(), (PenPosition{20 + size.width, 20}));
  // The cell is white but for dark glyph pixels; outside it the picture is untouched.
  const int white = CountPixels(canvas, 0xFFFFFF, 20, 20, 20 + size.width, 20 + size.height);
  const int black = CountPixels(canvas, 0x000000, 20, 20, 20 + size.width, 20 + size.height);
  EXPECT_GT(white, size.width * size.height / 2);
  EXPECT_GT(black, 10);
  EXPECT_EQ(CountPixels(canvas, 0x000000, 0, 0, 200, 20), 200 * 20);
  EXPECT_EQ(canvas.PixelAt(19, 20), 0u);
}

TEST(TextPainter, ClearTextLeavesTheBackgroundBetweenGlyphs) {
  Canvas canvas;
  canvas.SetSize(100, 30);
  canvas.SetBrushColor(0x0000FF);
  canvas.FillRect(0, 0, 100, 30);
  TextPainter text;
  text.SetColor(0xFFFFFF);
  text.SetOpaque(false);
  text.TextOut(canvas, 2, 2, "Hallo");
  const TextSize size = text.TextExtent("Hallo");
  EXPECT_GT(CountPixels(canvas, 0x0000FF, 2, 2, 2 + size.width, 2 + size.height), size.width * size.height / 2);
  EXPECT_GT(CountPixels(canvas, 0xFFFFFF, 2, 2, 2 + size.width, 2 + size.height), 5);
}

TEST(TextPainter, EmptyTextDrawsNothing) {
  Canvas canvas;
  canvas.SetSize(10, 10);
  TextPainter text;
  text.TextOut(canvas, 3, 4, "");
  EXPECT_EQ(canvas.PenPos(), (PenPosition{3, 4}));
  EXPECT_EQ(CountPixels(canvas, 0, 0, 0, 10, 10), 100);
}

TEST(ResolveFont, FallsBackToTheSystemSansAtTheRequestedPixelHeight) {
  const QFont font = ResolveFont("No Such Font Family", 11);
  EXPECT_EQ(font.pixelSize(), 11);
  EXPECT_NE(font.family(), QString("No Such Font Family"));
}

}  // namespace
