#include "controls/MarkupText.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "app/ProgramGlobals.h"
#include "platform/PaintCanvas.h"
#include "tests/canvas/CanvasPicture.h"

namespace {

constexpr int kX = 20;  // where every line starts
constexpr int kY = 12;
constexpr Color kCells = 0xE0E0E0;  // the brush, so that the text cells show

// One font height and what the rules make of it: the smaller font of superscripts and
// subscripts, how far they move up and down, and the size of the dot.
struct Sizes {
  int height;
  int smaller;
  int raise;
  int lower;
  int dot;
};
constexpr Sizes kSizes[] = {
    {-11, -7, 2, 4, 1},
    {-13, -8, 3, 5, 1},
    {-16, -10, 4, 6, 1},
    {-17, -11, 4, 6, 2},
    {-27, -18, 6, 10, 3},
    {-1, -1, 0, 0, 1},  // 2h/3 would be 0, the default size: the smaller font stays 1 pixel
};

void Prepare(PaintCanvas& canvas, int height) {
  canvas.SetFont({"DejaVu Sans", height, 0x000000, 0});
  canvas.SetBrushColor(kCells);
  canvas.SetBrush(BrushStyle::Solid);
  canvas.SetPenColor(0x00FF00);
}

// The expected drawing, made of plain canvas calls. Each returns its width.
int Plain(PaintCanvas& c, int x, int y, const std::string& text) {
  c.TextOut(x, y, text);
  return c.TextWidth(text);
}

int Small(PaintCanvas& c, const Sizes& s, int x, int y, const std::string& text) {
  c.SetFontHeight(s.smaller);
  const int w = Plain(c, x, y, text);
  c.SetFontHeight(s.height);
  return w;
}

int SymbolGlyph(PaintCanvas& c, int x, int y, char32_t symbol) {
  const std::string name = c.Font().name;
  if (SystemFontHolds("Symbol", symbol)) c.SetFontName("Symbol");
  c.TextOut(x, y, symbol);
  const int w = c.TextWidth(symbol);
  c.SetFontName(name);
  return w;
}

// A word with the dot centred on its top edge; returns the dot's advance.
int Dotted(PaintCanvas& c, const Sizes& s, int x, int y, const std::string& word) {
  const int w = c.TextWidth(word) + 1;
  c.TextOut(x, y, word);
  c.SetBrush(BrushStyle::Solid);
  c.SetPenColor(c.Font().color);
  c.SetBrushColor(c.Font().color);
  c.Ellipse(x + (w - s.dot) / 2, y - 1, x + (w + s.dot) / 2, y + s.dot);
  c.SetBrush(BrushStyle::Clear);
  return w;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", std::localtime(&now));
  return text;
}

// Draws what the text must look like when its line starts at x with the text top at
// y; returns the advance.
using Expected = std::function<int(PaintCanvas& c, const Sizes& s, int x, int y)>;

struct Case {
  const char* name;
  std::string text;
  Expected draw;
};

const Case kCases[] = {
    {"empty text", "", [](PaintCanvas&, const Sizes&, int, int) { return 0; }},
    {"plain text", "abc", [](PaintCanvas& c, const Sizes&, int x, int y) { return Plain(c, x, y, "abc"); }},
    {"no marker", "25\xB0" "C", [](PaintCanvas& c, const Sizes&, int x, int y) { return Plain(c, x, y, "25\xB0" "C"); }},
    {"degree before other characters", "a\xB0" "b \xB0",
     [](PaintCanvas& c, const Sizes&, int x, int y) { return Plain(c, x, y, "a\xB0" "b \xB0"); }},
    {"text before a marker, then 2 pixels", "ab\xB0(colblau cd",
     [](PaintCanvas& c, const Sizes&, int x, int y) {
       const int w = Plain(c, x, y, "ab") + 2;
       c.SetFontColor(0xFF0000);
       return w + Plain(c, x + w, y, "cd");
     }},
    {"colour swallows its blank", "\xB0(colrot Hallo",
     [](PaintCanvas& c, const Sizes&, int x, int y) {
       c.SetFontColor(0x0000FF);
       return Plain(c, x, y, "Hallo");
     }},
    {"only a colour", "\xB0(colrot",
     [](PaintCanvas& c, const Sizes&, int, int) {
       c.SetFontColor(0x0000FF);
       return 0;
     }},
    {"styles last, col- clears them", "\xB0(colfett \xB0(colrot a \xB0(col- b",
     [](PaintCanvas& c, const Sizes&, int x, int y) {
       c.SetFontStyle(kBold);
       c.SetFontColor(0x0000FF);
       const int w = Plain(c, x, y, "a ") + 2;
       c.SetFontColor(0);
       c.SetFontStyle(0);
       return w + Plain(c, x + w, y, "b");
     }},
    {"symbol at x + 2", "\xB0(Alpha",
     [](PaintCanvas& c, const Sizes&, int x, int y) { return SymbolGlyph(c, x + 2, y, U'\u03B1') + 3; }},
    {"unknown command lower-cased", "\xB0(Hallo Welt",
     [](PaintCanvas& c, const Sizes&, int x, int y) {
       const int w = Plain(c, x + 2, y, "hallo") + 3;
       return w + Plain(c, x + w, y, "Welt");
     }},
    {"German capitals lower-cased", "\xB0(GR\xDC\xDF",
     [](PaintCanvas& c, const Sizes&, int x, int y) { return Plain(c, x + 2, y, "gr\xFC\xDF") + 3; }},
    {"empty command", "\xB0( x",
     [](PaintCanvas& c, const Sizes&, int x, int y) { return 3 + Plain(c, x + 3, y, "x"); }},
    {"date", "\xB0(date",
     [](PaintCanvas& c, const Sizes&, int x, int y) { return Plain(c, x + 2, y, Today()) + 3; }},
    {"superscript swallows its blank", "m\xB0^2 s",
     [](PaintCanvas& c, const Sizes& s, int x, int y) {
       const int w1 = Plain(c, x, y, "m") + 2;
       const int w2 = Small(c, s, x + w1 + 1, y - s.raise, "2") + 2;
       return w1 + w2 + Plain(c, x + w1 + w2, y, "s");
     }},
    {"superscript ends only at a blank", "\xB0^2\xB0,3",
     [](PaintCanvas& c, const Sizes& s, int x, int y) { return Small(c, s, x + 1, y - s.raise, "2\xB0,3") + 2; }},
    {"subscript", "a\xB0,1",
     [](PaintCanvas& c, const Sizes& s, int x, int y) {
       const int w = Plain(c, x, y, "a") + 2;
       return w + Small(c, s, x + w, y + s.lower, "1") + 2;
     }},
    {"empty superscript", "\xB0^ b",
     [](PaintCanvas& c, const Sizes&, int x, int y) { return 2 + Plain(c, x + 2, y, "b"); }},
    {"dot, then subscript", "\xB0.a\xB0,1",
     [](PaintCanvas& c, const Sizes& s, int x, int y) {
       const int w = Dotted(c, s, x, y, "a");
       return w + Small(c, s, x + w, y + s.lower, "1") + 2;
     }},
    {"dot ends at a blank", "\xB0.ab cd",
     [](PaintCanvas& c, const Sizes& s, int x, int y) {
       const int w = Dotted(c, s, x, y, "ab");
       return w + Plain(c, x + w, y, "cd");
     }},
    {"dot ends at any degree sign", "\xB0.ab\xB0" "C",
     [](PaintCanvas& c, const Sizes& s, int x, int y) {
       const int w = Dotted(c, s, x, y, "ab");
       return w + Plain(c, x + w, y, "\xB0" "C");
     }},
    {"dot ends at a degree sign before a blank", "\xB0.a\xB0,1 b",
     [](PaintCanvas& c, const Sizes& s, int x, int y) {
       const int w1 = Dotted(c, s, x, y, "a");
       const int w2 = Small(c, s, x + w1, y + s.lower, "1") + 2;
       return w1 + w2 + Plain(c, x + w1 + w2, y, "b");
     }},
    {"dot ends at a blank before a degree sign", "\xB0.ab c\xB0" "C",
     [](PaintCanvas& c, const Sizes& s, int x, int y) {
       const int w = Dotted(c, s, x, y, "ab");
       return w + Plain(c, x + w, y, "c\xB0" "C");
     }},
    {"empty dot", "\xB0. x",
     [](PaintCanvas& c, const Sizes& s, int x, int y) {
       const int w = Dotted(c, s, x, y, "");
       return w + Plain(c, x + w, y, "x");
     }},
};

TEST(DrawMarkupText, DrawsEachPieceWhereTheRulesPutIt) {
  DateTextFormat = "dd.MM.yyyy";
  for (const Sizes& s : kSizes) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + ", height " + std::to_string(s.height));
      CanvasPicture actual(400, 60), expected(400, 60);
      Prepare(actual.Canvas(), s.height);
      Prepare(expected.Canvas(), s.height);
      int width = 0;
      DrawMarkupText(actual.Canvas(), kX, kY, c.text, width);
      const int advance = c.draw(expected.Canvas(), s, kX, kY + 2);
      EXPECT_EQ(width, std::max(advance, 10));
      // Fonts, pen and brush end as the drawing leaves them.
      EXPECT_EQ(actual.Canvas().Font(), expected.Canvas().Font());
      EXPECT_EQ(actual.Canvas().Brush(), expected.Canvas().Brush());
      EXPECT_EQ(actual.Canvas().BrushColor(), expected.Canvas().BrushColor());
      EXPECT_EQ(actual.Canvas().PenColor(), expected.Canvas().PenColor());
      EXPECT_EQ(PictureDifference(actual.Image(), expected.Image()), "");
    }
  }
}

TEST(DrawMarkupText, MeasuringChangesFontsButNoPixelPenOrBrush) {
  DateTextFormat = "dd.MM.yyyy";
  for (const Sizes& s : kSizes) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + ", height " + std::to_string(s.height));
      CanvasPicture measured(400, 60), expected(400, 60);
      Prepare(measured.Canvas(), s.height);
      Prepare(expected.Canvas(), s.height);
      int width = -1;
      DrawMarkupText(measured.Canvas(), kX, kY, c.text, width);
      const int advance = c.draw(expected.Canvas(), s, kX, kY + 2);
      EXPECT_EQ(width, std::max(advance, 10));
      EXPECT_EQ(measured.Canvas().Font(), expected.Canvas().Font());
      EXPECT_EQ(measured.Canvas().Brush(), BrushStyle::Solid);
      EXPECT_EQ(measured.Canvas().BrushColor(), kCells);
      EXPECT_EQ(measured.Canvas().PenColor(), 0x00FF00u);
      EXPECT_EQ(PixelsOf(measured.Image(), kPictureBackground).size(), 400u * 60u);
      // MarkupTextWidth measures the same way, from a fresh canvas.
      QtPaintCanvas canvas;
      Prepare(canvas, s.height);
      EXPECT_EQ(MarkupTextWidth(canvas, c.text), width);
    }
  }
}

TEST(DrawMarkupText, AdvanceIsAtLeastTen) {
  QtPaintCanvas canvas;
  Prepare(canvas, -13);
  ASSERT_LT(canvas.TextWidth("i"), 10);
  EXPECT_EQ(MarkupTextWidth(canvas, "i"), 10);
  EXPECT_EQ(MarkupTextWidth(canvas, ""), 10);
  EXPECT_EQ(MarkupTextWidth(canvas, "\xB0(colfett"), 10);
  EXPECT_EQ(MarkupTextWidth(canvas, "iiiiiiiiii"), canvas.TextWidth("iiiiiiiiii"));
}

TEST(DrawMarkupText, ColourAndStyleCommands) {
  const struct {
    std::string command;
    Color color;
    unsigned style;
  } cases[] = {
      {"colrot", 0x0000FF, kItalic},      {"colblau", 0xFF0000, kItalic},     {"colgr\xFCn", 0x008000, kItalic},
      {"colGR\xDCN", 0x008000, kItalic},  {"colgelb", 0x00FFFF, kItalic},     {"colwei\xDF", 0xFFFFFF, kItalic},
      {"colschwarz", 0x000000, kItalic},  {"colfett", 0x808080, kItalic | kBold},
      {"colKursiv", 0x808080, kItalic},   {"coldurch", 0x808080, kItalic | kStrikeOut},
      {"col_", 0x808080, kItalic | kUnderline}, {"col-", 0x000000, 0},
      {"colclBlue", 0xFF0000, kItalic},   {"colclBtnFace", 0x8000000F, kItalic},
      {"col", 0x000000, kItalic},         {"colorange", 0x000000, kItalic},
  };
  for (const auto& c : cases) {
    QtPaintCanvas canvas;
    canvas.SetFont({"DejaVu Sans", -13, 0x808080, kItalic});
    MarkupTextWidth(canvas, "\xB0(" + c.command);
    EXPECT_EQ(canvas.Font().color, c.color) << c.command;
    EXPECT_EQ(canvas.Font().style, c.style) << c.command;
  }
}

TEST(DrawMarkupText, SymbolCommandsDrawTheirCharacters) {
  const struct {
    const char* command;
    char32_t symbol;
  } cases[] = {
      {">=", U'≥'},     {"=>", U'≥'},    {"=<", U'≤'},     {"<=", U'≤'},     {"->", U'→'},      {"<-", U'←'},
      {"*", U'⋅'},      {"~", U'≈'},     {"<>", U'≠'},     {"not", U'≠'},    {"+-", U'±'},      {"quer", U'∅'},
      {"sum", U'Σ'},    {"sqrt", U'√'},  {"copy", U'©'},   {"alpha", U'α'},  {"BETA", U'β'},    {"delta", U'Δ'},
      {"epsilon", U'ε'}, {"eta", U'η'},  {"gamma", U'γ'},  {"kappa", U'κ'},  {"lambda", U'λ'},  {"N\xDCH", U'ν'},
      {"ohm", U'Ω'},    {"phi", U'ϕ'},   {"pi", U'π'},     {"roh", U'ρ'},    {"tau", U'τ'},     {"teta", U'ϑ'},
      {"omega", U'ω'},  {"zeta", U'ζ'},
  };
  for (const auto& c : cases) {
    CanvasPicture actual(60, 40), expected(60, 40);
    Prepare(actual.Canvas(), -13);
    Prepare(expected.Canvas(), -13);
    int width = 0;
    DrawMarkupText(actual.Canvas(), 5, 5, std::string("\xB0(") + c.command, width);
    const int w = SymbolGlyph(expected.Canvas(), 7, 7, c.symbol);
    EXPECT_EQ(width, std::max(w + 3, 10)) << c.command;
    EXPECT_EQ(actual.Canvas().Font().name, "DejaVu Sans") << c.command;
    EXPECT_EQ(PictureDifference(actual.Image(), expected.Image()), "") << c.command;
  }
}

// Symbols the family named "Symbol" holds are drawn in it, the others in the current
// font. tests/CMakeLists.txt also runs this with a family of that name that holds α
// but not ∅.
TEST(DrawMarkupText, SymbolsUseTheSymbolFamilyOnlyForCharactersItHolds) {
  if (qEnvironmentVariableIsSet("FLIMMERBOX_EXPECT_SYMBOL_FAMILY")) {
    ASSERT_TRUE(SystemFontHolds("Symbol", U'α'));
    ASSERT_FALSE(SystemFontHolds("Symbol", U'∅'));
  }
  for (const auto& [command, symbol] : {std::pair{"alpha", U'α'}, std::pair{"quer", U'∅'}}) {
    const bool inSymbol = SystemFontHolds("Symbol", symbol);
    CanvasPicture actual(60, 40), current(60, 40), symbolFont(60, 40);
    for (CanvasPicture* p : {&actual, &current, &symbolFont}) Prepare(p->Canvas(), -17);
    int width = 0;
    DrawMarkupText(actual.Canvas(), 5, 5, std::string("\xB0(") + command, width);
    current.Canvas().TextOut(7, 7, symbol);
    symbolFont.Canvas().SetFontName("Symbol");
    symbolFont.Canvas().TextOut(7, 7, symbol);
    const int w = inSymbol ? symbolFont.Canvas().TextWidth(symbol) : current.Canvas().TextWidth(symbol);
    EXPECT_EQ(width, std::max(w + 3, 10)) << command;
    EXPECT_EQ(PictureDifference(actual.Image(), (inSymbol ? symbolFont : current).Image()), "") << command;
    if (inSymbol) {
      EXPECT_NE(PictureDifference(current.Image(), symbolFont.Image()), "");
    }
  }
}

TEST(MarkupLineHeight, AddsRoomForSubscriptsAndDots) {
  const struct {
    int height;
    std::string text;
    int extra;
  } cases[] = {
      {-11, "", 0},          {-11, "abc", 0},        {-11, "a\xB0,1", 3},  {-11, "\xB0.a", 2},
      {-11, "\xB0.a\xB0,1", 5}, {-13, "a\xB0,1", 3}, {-13, "a\xB0^1", 0}, {-17, "a\xB0,1", 4},
      {-26, "a\xB0,1 \xB0.b", 8},
  };
  for (const auto& c : cases) {
    QtPaintCanvas canvas;
    Prepare(canvas, c.height);
    EXPECT_EQ(MarkupLineHeight(canvas, c.text), canvas.TextHeight("A") + c.extra) << c.height << " " << c.text;
  }
  QtPaintCanvas tiny;
  Prepare(tiny, -1);
  ASSERT_LT(tiny.TextHeight("A") + 2, 5);
  EXPECT_EQ(MarkupLineHeight(tiny, "a\xB0,1"), 5);
}

}  // namespace
