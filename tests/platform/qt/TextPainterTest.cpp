#include "platform/TextPainter.h"
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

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

// What a line of text is drawn with, and the picture it gives.
struct TextLine {
  std::string text = " 64 FPS Modus:6 ";
  int pixelHeight = 11;
  Color color = 0x000000;
  bool opaque = true;
  Color brush = 0xFFFFFF;

  void Set(TextPainter& painter) const {
    painter.SetFont("MS Sans Serif", pixelHeight);
    painter.SetColor(color);
    painter.SetOpaque(opaque);
  }
  std::vector<std::uint32_t> DrawnBy(TextPainter& painter) const {
    Canvas canvas;
    canvas.SetSize(160, 30);
    canvas.SetBrushColor(0x004000);
    canvas.FillRect(0, 0, 160, 30);
    canvas.SetBrushColor(brush);
    painter.TextOut(canvas, 20, 5, text);
    return {canvas.Bits(), canvas.Bits() + 160 * 30};
  }
  std::vector<std::uint32_t> Picture() const {
    TextPainter fresh;
    Set(fresh);
    return DrawnBy(fresh);
  }
};

// The statistics line keeps its last picture; any change of text, font, colour,
// background or opacity must draw it anew, as a new painter would.
TEST(TextPainter, TheKeptPictureFollowsEveryChange) {
  const TextLine first;
  TextLine changes[6];
  changes[0].text = " 65 FPS Modus:6 ";
  changes[1].text = " 64 FPS Modus:6 pm";
  changes[2].pixelHeight = 15;
  changes[3].color = 0x0000FF;
  changes[4].opaque = false;
  changes[5].brush = 0x00FFFF;
  for (const TextLine& next : changes) {
    TextPainter painter;
    first.Set(painter);
    ASSERT_EQ(first.DrawnBy(painter), first.Picture());
    next.Set(painter);
    const std::vector<std::uint32_t> drawn = next.DrawnBy(painter);
    EXPECT_NE(drawn, first.Picture()) << next.text;  // the change shows at all
    EXPECT_EQ(drawn, next.Picture()) << next.text;
    EXPECT_EQ(next.DrawnBy(painter), drawn) << next.text;  // and drawing it again keeps it
  }
}

TEST(ResolveFont, FallsBackToTheSystemSansAtTheRequestedPixelHeight) {
  const QFont font = ResolveFont("No Such Font Family", 11);
  EXPECT_EQ(font.pixelSize(), 11);
  EXPECT_NE(font.family(), QString("No Such Font Family"));
}

// The dialogs' fixed sizes were made for the narrow classic dialog font.
TEST(ResolveFont, TheMissingDialogFontBecomesTheCondensedSans) {
  if (QFontDatabase::families().contains("MS Sans Serif", Qt::CaseInsensitive)) GTEST_SKIP() << "the font is installed";
  ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans Condensed")) << "fonts-dejavu-extra is needed";
  EXPECT_EQ(ResolveFont("MS Sans Serif", 13).family(), QString("DejaVu Sans Condensed"));
  EXPECT_EQ(ResolveFont("ms sans serif", 11).pixelSize(), 11);
}

// A text drawn in black on white with the font, starting at the measured advances
// of its pieces; the picture is as wide as the whole text measures.
QImage Drawn(const QFont& font, const QStringList& pieces) {
  const QFontMetrics metrics(font);
  QImage image(metrics.horizontalAdvance(pieces.join("")) + 8, metrics.height(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  QString before;
  for (const QString& piece : pieces) {
    painter.drawText(metrics.horizontalAdvance(before), metrics.ascent(), piece);
    before += piece;
  }
  return image;
}

// At the forms' sizes a word reads evenly: each letter advances by whole pixels, so
// the word measures the sum of its letters and looks exactly like its letters set
// side by side at those widths. (These words have no kerned pairs.)
TEST(ResolveFont, WordsAreTheirLettersSideBySideAtWholePixels) {
  const QStringList words = {"nicht", "gefunden", QString::fromUtf8("schöne"), QString::fromUtf8("wünschen"), "Datei"};
  for (const int pixels : {11, 13}) {
    const QFont font = ResolveFont("MS Sans Serif", pixels);
    const QFontMetrics metrics(font);
    for (const QString& word : words) {
      int letters = 0;
      for (const QChar letter : word) letters += metrics.horizontalAdvance(letter);
      EXPECT_EQ(metrics.horizontalAdvance(word), letters) << word.toStdString() << " at " << pixels;
      EXPECT_EQ(Drawn(font, {word}), Drawn(font, word.split("", Qt::SkipEmptyParts)))
          << word.toStdString() << " at " << pixels;
    }
  }
}

}  // namespace
