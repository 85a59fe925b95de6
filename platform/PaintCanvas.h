#pragma once
// A drawing context, as labels draw their text: a font with a colour
// and styles, a pen colour, a brush (colour, solid or clear), text measured and drawn
// in character cells, filled ellipses and rectangles. Colours are 0x00BBGGRR values or
// system colours 0x80000000 + n (SystemColors.h), resolved when something is drawn.
//
// Each widgetset draws it with the window system's own text and shapes (Widgetset.h).
// A measuring canvas (MakeMeasuringCanvas) only keeps its state and measures: every
// drawing call changes what it would change and draws nothing. Layout runs use that.
#include <memory>
#include <string>

#include "platform/SystemColors.h"

enum FontStyle : unsigned { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

struct CanvasFont {
  std::string name = "MS Sans Serif";
  // Negative: the character height in pixels. Positive: the height of the whole
  // character cell. 0: the default height (kDefaultFontPixels).
  int height = -11;
  Color color = kWindowTextColor;
  unsigned style = 0;  // FontStyle bits
  bool operator==(const CanvasFont&) const = default;
};

constexpr int kDefaultFontPixels = 11;

enum class BrushStyle { Solid, Clear };

// Whether the system has a font family of exactly that name (letter case aside) that
// holds the character itself, without falling back to another font.
bool SystemFontHolds(const std::string& face, char32_t character);

class PaintCanvas {
 public:
  virtual ~PaintCanvas() = default;

  const CanvasFont& Font() const { return font_; }
  void SetFont(const CanvasFont& font) {
    font_ = font;
    FontChanged();
  }
  void SetFontName(const std::string& name) {
    font_.name = name;
    FontChanged();
  }
  void SetFontHeight(int height) {
    font_.height = height;
    FontChanged();
  }
  void SetFontColor(Color color) { font_.color = color; }
  void SetFontStyle(unsigned style) {
    font_.style = style;
    FontChanged();
  }

  Color PenColor() const { return penColor_; }
  void SetPenColor(Color color) { penColor_ = color; }
  Color BrushColor() const { return brushColor_; }
  void SetBrushColor(Color color) { brushColor_ = color; }
  BrushStyle Brush() const { return brushStyle_; }
  void SetBrush(BrushStyle style) { brushStyle_ = style; }

  // Texts are Windows-1252; a single character may be any Unicode character.
  virtual int TextWidth(const std::string& text) const = 0;
  virtual int TextWidth(char32_t character) const = 0;
  virtual int TextHeight(const std::string& text) const = 0;
  // Draws the text with the top-left of its character cell at (x, y). With a solid
  // brush the cell is first filled with the brush colour; with a clear one only the
  // characters are drawn.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual void TextOut(int x, int y, char32_t character) = 0;
  // Both fill x1..x2-1 by y1..y2-1: outlined with the pen, filled with the brush
  // while it is solid.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;

 protected:
  // The font's name, height or style changed.
  virtual void FontChanged() {}

 private:
  CanvasFont font_;
  Color penColor_ = 0x000000;
  Color brushColor_ = 0xFFFFFF;
  BrushStyle brushStyle_ = BrushStyle::Solid;
};

// A canvas that measures only, of the widgetset in use.
std::unique_ptr<PaintCanvas> MakeMeasuringCanvas();
