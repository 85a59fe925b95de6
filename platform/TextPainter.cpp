#include "platform/TextPainter.h"

#include "platform/Widgetset.h"

TextPainter::TextPainter() : color_(kWindowTextColor) {}

void TextPainter::SetFont(const std::string& face, int pixelHeight) { font_ = {face, pixelHeight}; }

TextSize TextPainter::TextExtent(const std::string& text) const {
  const Size size = CurrentWidgetset().TextExtent(font_, text);
  return {size.width, size.height};
}

void TextPainter::Render(const std::string& text, Color background) {
  CurrentWidgetset().RenderText(font_, text, color_, opaque_ ? &background : nullptr, cache_);
  cached_ = true;
  cachedText_ = text;
  cachedFont_ = font_;
  cachedColor_ = color_;
  cachedBackground_ = background;
  cachedOpaque_ = opaque_;
}

void TextPainter::TextOut(Canvas& canvas, int x, int y, const std::string& text) {
  Place(canvas, x, y, text);
  Stamp(canvas, x, y);
}

void TextPainter::Place(Canvas& canvas, int x, int y, const std::string& text) {
  const Color background = canvas.BrushColor();
  if (!cached_ || text != cachedText_ || !(font_ == cachedFont_) || color_ != cachedColor_ ||
      opaque_ != cachedOpaque_ || (opaque_ && background != cachedBackground_)) {
    Render(text, background);
  }
  canvas.MoveTo(x + PlacedSize().width, y);
}

TextSize TextPainter::PlacedSize() const { return {cache_.width, cache_.height}; }

void TextPainter::Stamp(Canvas& canvas, int x, int y) const {
  if (cache_.width == 0 || cache_.height == 0) return;
  if (cachedOpaque_) {
    canvas.CopyPixels(x, y, cache_.pixels.data(), cache_.width, cache_.height, cache_.width);
  } else {
    canvas.BlendPixels(x, y, cache_.pixels.data(), cache_.width, cache_.height, cache_.width);
  }
}
