#pragma once
// Text on a Canvas: a named font at a pixel height, a text colour, and an opaque
// background in the canvas's brush colour or a clear one. The widgetset renders the
// text (Widgetset.h); the pixels are copied or blended onto the canvas here.
//
// The last text drawn is kept as a small rendered picture, so drawing the same line
// frame after frame only copies pixels and allocates nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "platform/Form.h"

struct TextSize {
  int width = 0;
  int height = 0;
};

// A rendered text: width x height pixels, rows of `width`, 0xAARRGGBB. Opaque: every
// pixel's alpha is 0xFF; else premultiplied over transparency.
struct TextPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

class TextPainter {
 public:
  TextPainter();
  void SetFont(const std::string& face, int pixelHeight);
  void SetColor(Color color) { color_ = color; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  TextSize TextExtent(const std::string& text) const;
  // Draws text with the top-left corner of its first character cell at (x, y) and
  // moves the canvas position to (x + width, y): Place, then Stamp.
  void TextOut(Canvas& canvas, int x, int y, const std::string& text);
  // The two halves of TextOut. Place renders the text (on the canvas's brush colour
  // where opaque) and moves the canvas position, drawing nothing; Stamp draws the text
  // placed last, as often as needed, and changes nothing else.
  void Place(Canvas& canvas, int x, int y, const std::string& text);
  void Stamp(Canvas& canvas, int x, int y) const;
  // The size of the text placed last; 0 by 0 for none.
  TextSize PlacedSize() const;

 private:
  void Render(const std::string& text, Color background);

  FontSpec font_;
  Color color_;
  bool opaque_ = true;
  // What the cached picture shows.
  bool cached_ = false;
  std::string cachedText_;
  FontSpec cachedFont_;
  Color cachedColor_ = 0;
  Color cachedBackground_ = 0;
  bool cachedOpaque_ = true;
  TextPicture cache_;
};
