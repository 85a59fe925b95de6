// The parts of the Win32 widgetset that need no window: colours, the symbol face's
// codes, text rendered into pictures, fonts, the measuring canvas, the pictures
// compiled in, and the monitors' work areas.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/Icon.h"
#include "platform/PaintCanvas.h"
#include "platform/TextPainter.h"
#include "platform/windows/Win32Widgetset.h"
#include "platform/windows/Win32Screens.h"

namespace {

// Holds the widgetset's conversions and pictures against values from elsewhere: literals worked
// out by hand, the system's own answers such as GetSysColor, or a second reading of the same
// bitmap file. Two colour orders meet here: a Color is 0x00BBGGRR like a COLORREF, while a
// picture's pixel has red above blue, with alpha on top in rendered text. So the text colour
// 0x0000FF is looked for as the pixel 0xFFFF0000. Fonts, text and the measuring canvas are reached
// through BuiltInWidgetset(), the other helpers as free functions, and no test prepares anything
// for another.
TEST(Win32Colors, PlainColourStaysAndSystemColourIsTheSchemes) {
  EXPECT_EQ(ColorRefOf(0x123456), 0x123456u);
  EXPECT_EQ(ColorRefOf(0x00FFFFFF), RGB(255, 255, 255));
  EXPECT_EQ(ColorRefOf(kButtonFaceColor), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorRefOf(kWindowTextColor), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(BuiltInWidgetset().SystemColor(kButtonShadowColor), GetSysColor(COLOR_BTNSHADOW));
}

TEST(Win32Text, Windows1252BecomesUnicode) {
  // The byte 0x80 tells Windows-1252 from Latin-1: it must become U+20AC, the euro sign, whereas
  // 0xE4 and 0xDF have the same number in both.
  EXPECT_EQ(WideFromCp1252("a\xE4\x80\xDF"), std::wstring(L"a\u00E4\u20AC\u00DF"));
  EXPECT_EQ(WideFromUtf8("\xC3\xB6\xE2\x82\xAC"), std::wstring(L"\u00F6\u20AC"));
}

TEST(Win32Text, SymbolFaceDrawsPlainCodes) {
  EXPECT_TRUE(IsSymbolFace("Symbol"));
  EXPECT_TRUE(IsSymbolFace("SYMBOL"));
  EXPECT_FALSE(IsSymbolFace("MS Sans Serif"));
  // 0xE4 is "ä" in Windows-1252 but a code of its own in the symbol table.
  EXPECT_EQ(DrawnText("Symbol", "ab\xE4"), std::wstring(L"ab\u00E4"));
  EXPECT_EQ(DrawnText("Arial", "\x80"), std::wstring(L"\u20AC"));
  EXPECT_EQ(DrawnText("Symbol", "\x80"), std::wstring(L"\u0080"));
  // A symbol face takes U+F061 as its code 0x61, hence "a"; an ordinary face must leave the
  // private-use character alone.
  EXPECT_EQ(DrawnCharacter("Symbol", U'\uF061'), std::wstring(L"a"));
  EXPECT_EQ(DrawnCharacter("Arial", U'\uF061'), std::wstring(L"\uF061"));
  // Beyond U+FFFF a character needs two UTF-16 units: 0x1F600 - 0x10000 = 0xF600, whose upper ten
  // bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
  EXPECT_EQ(DrawnCharacter("Arial", U'\U0001F600'), std::wstring(L"\xD83D\xDE00"));
}

// Alt with the letter after a caption's "&" presses the button, whichever case the
// letter has; "&&" shows an "&" and marks nothing.
TEST(Win32Buttons, AcceleratorIsTheLetterAfterTheAmpersand) {
  EXPECT_EQ(AcceleratorOf("&Ende"), 'E');
  EXPECT_EQ(AcceleratorOf("&ende"), 'E');
  EXPECT_EQ(AcceleratorOf("Ja &und Nein"), 'U');
  // Upper-casing has to work beyond ASCII: ä (0xE4) is answered as Ä (0xC4).
  EXPECT_EQ(AcceleratorOf("&\xE4ndern"), '\xC4');
  EXPECT_EQ(AcceleratorOf("Z\xE4hler"), 0);
  EXPECT_EQ(AcceleratorOf("A&&B"), 0);
  // The pair "&&" must be consumed as a whole; if its second "&" were looked at again, B would be
  // taken instead of C.
  EXPECT_EQ(AcceleratorOf("A&&B &C"), 'C');
  EXPECT_EQ(AcceleratorOf("Ende&"), 0);
  EXPECT_EQ(AcceleratorOf(""), 0);
}

TEST(Win32Fonts, FaceHeldOnlyWhereItIsInstalled) {
  Widgetset& set = BuiltInWidgetset();
  EXPECT_TRUE(set.FontHolds("MS Sans Serif", U'A'));
  EXPECT_TRUE(set.FontHolds("ms sans serif", U'A'));
  EXPECT_TRUE(set.FontHolds("Symbol", U'a'));
  // GDI quietly substitutes another face for an unknown name, so a font that could merely be
  // created does not count as held.
  EXPECT_FALSE(set.FontHolds("No Such Face Here", U'A'));
}

TEST(Win32Fonts, ExtentGrowsWithTheText) {
  Widgetset& set = BuiltInWidgetset();
  const FontSpec font{"MS Sans Serif", 11};
  const Size one = set.TextExtent(font, "W");
  const Size two = set.TextExtent(font, "WW");
  EXPECT_GT(one.width, 0);
  // Exact doubling means that the extent is the sum of the advances, with no extra for overhang or
  // kerning between the two letters.
  EXPECT_EQ(two.width, 2 * one.width);
  EXPECT_EQ(two.height, one.height);
  EXPECT_EQ(set.TextExtent(font, "").width, 0);
}

TEST(Win32Canvas, MeasuringCanvasMeasuresAsTheWidgetset) {
  auto canvas = BuiltInWidgetset().MakeMeasuringCanvas();
  // The size is negative here and positive in the call below; both must measure alike.
  canvas->SetFont({"MS Sans Serif", -11});
  const Size extent = BuiltInWidgetset().TextExtent({"MS Sans Serif", 11}, "Hallo \xE4");
  EXPECT_EQ(canvas->TextWidth("Hallo \xE4"), extent.width);
  EXPECT_EQ(canvas->TextHeight("Hallo \xE4"), extent.height);
  EXPECT_EQ(canvas->TextWidth(U'W'), canvas->TextWidth("W"));
  // Drawing keeps the state and draws nothing.
  canvas->SetBrushColor(0x123456);
  canvas->TextOut(0, 0, "x");
  canvas->Rectangle(0, 0, 10, 10);
  EXPECT_EQ(canvas->BrushColor(), 0x123456u);
}

// Opaque: every pixel the background or drawn; the text colour somewhere inside.
TEST(Win32RenderText, OnABackground) {
  TextPicture picture;
  const Color background = 0x00FF00;  // green
  BuiltInWidgetset().RenderText({"MS Sans Serif", 11}, "Wq", 0x0000FF, &background, picture);
  const Size extent = BuiltInWidgetset().TextExtent({"MS Sans Serif", 11}, "Wq");
  ASSERT_EQ(picture.width, extent.width);
  ASSERT_EQ(picture.height, extent.height);
  ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width * picture.height));
  // The top-left corner is expected to lie outside the "W", so it shows the bare background, made
  // opaque.
  EXPECT_EQ(picture.pixels.front(), 0xFF00FF00u);
  int red = 0;
  for (std::uint32_t pixel : picture.pixels) {
    EXPECT_EQ(pixel >> 24, 0xFFu);
    // Only pixels wholly in the text colour count; smoothed edges may be mixtures, so one full
    // pixel is enough to pass.
    red += pixel == 0xFFFF0000u ? 1 : 0;
  }
  EXPECT_GT(red, 0);
}

// On transparency: premultiplied, clear where nothing is drawn.
TEST(Win32RenderText, OnTransparency) {
  TextPicture picture;
  BuiltInWidgetset().RenderText({"MS Sans Serif", 11}, "Wq", 0x0000FF, nullptr, picture);
  ASSERT_FALSE(picture.pixels.empty());
  EXPECT_EQ(picture.pixels.front(), 0u);
  int full = 0;
  for (std::uint32_t pixel : picture.pixels) {
    const std::uint32_t alpha = pixel >> 24;
    // Premultiplied red can't exceed its alpha: a pixel covered by half, alpha 0x80, holds at most
    // 0x80 of red. Green and blue stay 0 because the text is pure red.
    EXPECT_LE((pixel >> 16) & 0xFF, alpha);
    EXPECT_EQ((pixel >> 8) & 0xFF, 0u);
    EXPECT_EQ(pixel & 0xFF, 0u);
    full += pixel == 0xFFFF0000u ? 1 : 0;
  }
  EXPECT_GT(full, 0);
}

TEST(Win32RenderText, EmptyTextGivesNoPixels) {
  TextPicture picture;
  // Leftover pixels go in first, so the test fails if empty text merely leaves the picture
  // untouched.
  picture.pixels.assign(5, 1);
  BuiltInWidgetset().RenderText({"MS Sans Serif", 11}, "", 0, nullptr, picture);
  EXPECT_EQ(picture.width, 0);
  EXPECT_TRUE(picture.pixels.empty());
}

// The 4-bit pictures of resources/ read here from the file itself, rows bottom-up.
Picture ReadFourBitBitmap(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Reads a little-endian number at any offset. The casts to unsigned char keep bytes from 0x80 up
  // from being sign-extended, and at() throws on a missing or short file instead of reading past
  // its end.
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(data.at(at))) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data.at(at + 1))) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data.at(at + 2))) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data.at(at + 3))) << 24;
  };
  Picture picture;
  picture.width = static_cast<int>(u32(18));
  picture.height = static_cast<int>(u32(22));
  // The palette follows the 14-byte file header and the info header, whose size stands at offset
  // 14: with 40 bytes there it begins at 54.
  const std::size_t offset = u32(10), palette = 14 + u32(14);
  // Rows are padded to whole four-byte units: 18 pixels take 72 bits, and (72 + 31) / 32 = 3 units
  // make 12 bytes.
  const std::size_t stride = ((picture.width * 4 + 31) / 32) * 4;
  for (int y = 0; y < picture.height; ++y) {
    const std::size_t row = offset + stride * (picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x) {
      // Two pixels share a byte, the left one in the high half.
      const int index = (static_cast<unsigned char>(data.at(row + x / 2)) >> (x % 2 == 0 ? 4 : 0)) & 0xF;
      // Palette entries are stored blue, green, red, reserved; read little-endian they give
      // 0x00RRGGBB once the reserved byte is masked off.
      picture.pixels.push_back(u32(palette + 4 * index) & 0xFFFFFF);
    }
  }
  picture.transparent = picture.pixels[static_cast<std::size_t>(picture.height - 1) * picture.width];
  return picture;
}

TEST(Win32Pictures, ResourcesAreTheFilesPixels) {
  for (const char* name : {"GLYPH_CHECK", "GLYPH_CROSS"}) {
    const Picture expected = ReadFourBitBitmap(std::string(RESOURCES_FOLDER "/") + name + ".bmp");
    const Picture loaded = LoadPicture(name);
    ASSERT_EQ(loaded.width, expected.width) << name;
    ASSERT_EQ(loaded.height, expected.height) << name;
    EXPECT_EQ(loaded.pixels, expected.pixels) << name;
    EXPECT_EQ(loaded.transparent, expected.transparent) << name;
  }
  EXPECT_TRUE(LoadPicture("NO_SUCH_PICTURE").Empty());
  EXPECT_TRUE(LoadPicture("").Empty());
  EXPECT_FALSE(ApplicationIcon().Empty());
}

TEST(Win32Pictures, BottomLeftPixelIsTransparent) {
  // Rows top-down: the bottom-left pixel is the first of the last row.
  const Picture picture = PictureOf(2, 3, {0xFF111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666});
  // Index (3 - 1) * 2 = 4 is the fifth pixel, 0x555555. The first pixel loses its top byte, and a
  // list too short for its size gives an empty picture.
  EXPECT_EQ(picture.transparent, 0x555555u);
  EXPECT_EQ(picture.pixels.front(), 0x111111u);
  EXPECT_TRUE(PictureOf(2, 2, {1, 2, 3}).Empty());
}

TEST(Win32Pictures, GreyedKeepsTransparencyAndShadowsTheDark) {
  Picture picture;
  picture.width = 3;
  picture.height = 1;
  picture.pixels = {0x000000, 0xFFFFFF, 0x808080};
  picture.transparent = 0x808080;
  const Picture grey = GreyedPicture(picture);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const std::uint32_t shadowPixel = (GetRValue(shadow) << 16) | (GetGValue(shadow) << 8) | GetBValue(shadow);
  // Black takes the system's shadow colour, with red and blue swapped from COLORREF order; white
  // becomes the transparent colour, and pixels already transparent stay so.
  EXPECT_EQ(grey.pixels, (std::vector<std::uint32_t>{shadowPixel, 0x808080, 0x808080}));
}

TEST(Win32Screens, PrimaryWorkAreaFirst) {
  const std::vector<Rect> areas = MonitorWorkAreas();
  ASSERT_FALSE(areas.empty());
  ASSERT_TRUE(PrimaryWorkArea().has_value());
  EXPECT_EQ(areas.front(), *PrimaryWorkArea());
  EXPECT_GT(areas.front().width, 0);
}

}  // namespace
