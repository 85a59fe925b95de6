#include "controls/MyLabel.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/MarkupText.h"
#include "platform/PaintCanvas.h"
#include "platform/SystemColors.h"

namespace {

constexpr int kStartRight = 20;
constexpr int kEmptyLineHeight = 8;
constexpr Color kMarkerColor = 0x00FFFF;  // yellow

struct Pass {
  Color color;
  int offset;
};

// The copies of the text, drawn in this order: light ones one pixel off for the raised
// and the engraved look, the text itself last.
std::vector<Pass> PassesFor(bool enabled, bool schatten, int fontPixels, Color fontColor) {
  if (!enabled) return {{kButtonHighlightColor, 1}, {kButtonShadowColor, 0}};
  if (!schatten) return {{fontColor, 0}};
  if (fontPixels >= 17) return {{kButtonHighlightColor, -1}, {kButtonHighlightColor, 1}, {fontColor, 0}};
  return {{kButtonHighlightColor, 1}, {fontColor, 0}};
}

// Lays out the words and lines of a caption from (x0, y), drawing each piece with
// DrawMarkupText, and keeps the right extent as it goes.
class LineLayout {
 public:
  LineLayout(PaintCanvas& canvas, int x0, int y, bool wrap, int width, int& right)
      : canvas_(canvas), x0_(x0), x_(x0), y_(y), wrap_(wrap), width_(width), right_(right) {}
  int Bottom() const { return y_ + lineHeight_; }
  int X() const { return x_; }

  void NewLine() {
    y_ += lineHeight_;
    x_ = x0_;
    lineHeight_ = kEmptyLineHeight;
  }

  // Starts a new line first when the piece would pass the right edge, even at the
  // start of a line.
  void WrapBefore(const std::string& piece) {
    if (wrap_ && x_ + MarkupTextWidth(canvas_, piece) - x0_ > width_) NewLine();
  }

  // Draws text at the current position; returns its advance. The line is at least
  // as high as measuredText needs.
  int Draw(const std::string& text, const std::string& measuredText) {
    int w = 0;
    DrawMarkupText(canvas_, x_, y_, text, w);
    lineHeight_ = std::max(lineHeight_, MarkupLineHeight(canvas_, measuredText));
    return w;
  }

  void Advance(int dx) { x_ += dx; }
  void KeepRight(int extent) { right_ = std::max(right_, extent - x0_); }

 private:
  PaintCanvas& canvas_;
  const int x0_;
  int x_;
  int y_;
  int lineHeight_ = kEmptyLineHeight;
  const bool wrap_;
  const int width_;
  int& right_;
};

}  // namespace

TMyLabel::TMyLabel(TForm& owner, const MyLabelValues& values)
    : control_(owner, {values.name, values.bounds, values.font}),
      autosize_(values.autosize),
      schatten_(values.schatten),
      fontColor_(values.fontColor),
      choiceCaption_(values.choiceCaption) {
  control_.OnPaint = [this](PaintCanvas& canvas) { Paint(canvas); };
  control_.OnClick = [this] { Clicked(); };
  if (values.right) setRight(*values.right);
  setCaption(values.caption);
}

void TMyLabel::setCaption(const std::string& text) {
  caption_ = text;
  LayOut();
  control_.Invalidate();
}

void TMyLabel::setCaption(const char* text) { setCaption(std::string(text)); }

void TMyLabel::setAutosize(bool on) {
  autosize_ = on;
  control_.Invalidate();
}

void TMyLabel::setRight(int right) { Move({right - Width(), Top()}); }

void TMyLabel::setFontColor(Color color) {
  fontColor_ = color;
  control_.Invalidate();
}

void TMyLabel::setOnClick(ClickHandler handler) {
  onClick_ = std::move(handler);
  control_.Invalidate();
}

void TMyLabel::setEnabled(bool enabled) { control_.SetEnabled(enabled); }

void TMyLabel::setVisible(bool visible) { control_.SetVisible(visible); }

void TMyLabel::Move(Point topLeft) { control_.SetBounds({topLeft.x, topLeft.y, Width(), Height()}); }

void TMyLabel::Resize(Size size) { control_.SetBounds({Left(), Top(), size.width, size.height}); }

void TMyLabel::Paint(PaintCanvas& canvas) {
  if (!Visible()) return;
  canvas.SetBrushColor(control_.ParentColor());
  canvas.SetBrush(BrushStyle::Solid);
  canvas.SetFont(CanvasFont{Font().name, -Font().pixels, fontColor_, 0});
  right_ = kStartRight;
  DrawPasses(canvas);
  DrawClickMarker(canvas);
  if (autosize_) FitToText();
}

int TMyLabel::TextHeight() {
  LayOut();
  return FittedHeight();
}

// Lays the caption out as a paint would, drawing nothing.
void TMyLabel::LayOut() {
  const std::unique_ptr<PaintCanvas> measuring = MakeMeasuringCanvas();
  Paint(*measuring);
}

// Only the first of several passes fills its text cells with the label's colour;
// colour and style commands of one pass carry over into the next.
void TMyLabel::DrawPasses(PaintCanvas& canvas) {
  const std::vector<Pass> passes = PassesFor(Enabled(), schatten_, FontPixels(), fontColor_);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    canvas.SetFontColor(passes[i].color);
    LayoutCaption(canvas, passes[i].offset, passes[i].offset);
    if (i == 0 && passes.size() > 1) canvas.SetBrush(BrushStyle::Clear);
  }
}

// Draws the whole caption once, shifted by (dx, dy): one line when the label sizes
// itself and the caption has no carriage return, else word by word.
void TMyLabel::LayoutCaption(PaintCanvas& canvas, int dx, int dy) {
  if (autosize_ && caption_.find('\r') == std::string::npos) {
    int w = 0;
    DrawMarkupText(canvas, dx, dy, caption_, w);
    right_ = std::max(right_, w);
    bottom_ = dy + MarkupLineHeight(canvas, caption_);
    return;
  }
  LineLayout line(canvas, dx, dy, !autosize_, Width(), right_);
  std::string rest = caption_;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    const std::size_t cr = rest.find('\r');
    if (blank != std::string::npos && blank < cr) {
      if (blank == 0) {
        line.Advance(canvas.TextWidth(" "));
      } else {
        const std::string word = rest.substr(0, blank);
        line.WrapBefore(word);
        line.Advance(line.Draw(rest.substr(0, blank + 1), word));  // the word with its blank
      }
      line.KeepRight(line.X());
      rest.erase(0, blank + 1);
    } else if (cr != std::string::npos) {
      const std::string piece = rest.substr(0, cr);
      line.WrapBefore(piece);
      if (!piece.empty()) line.KeepRight(line.X() + line.Draw(piece, piece));
      rest.erase(0, cr + 1);
      if (!rest.empty() && rest.front() == '\n') rest.erase(0, 1);
      line.NewLine();
    } else {
      line.WrapBefore(rest);
      line.Advance(line.Draw(rest, rest));
      rest.clear();
    }
  }
  bottom_ = line.Bottom();
  line.KeepRight(line.X());
}

// A small yellow square near the top right: filled while the brush is still solid
// (a single pass that drew no dot), else only its outline.
void TMyLabel::DrawClickMarker(PaintCanvas& canvas) {
  if (!onClick_ || choiceCaption_) return;
  canvas.SetPenColor(kMarkerColor);
  canvas.SetBrushColor(kMarkerColor);
  const int s = (FontPixels() + 2) / 5;  // a fifth of the height, rounded
  right_ += s / 2;
  canvas.Rectangle(right_ - s, s, right_, 2 * s);
  control_.SetCursor(MouseCursor::HandPoint);
}

void TMyLabel::FitToText() {
  const Size fitted{right_ + 2, FittedHeight()};
  if (fitted != Bounds().Extent()) Resize(fitted);
}

int TMyLabel::FittedHeight() const { return std::max(10, bottom_ + 2); }

int TMyLabel::FontPixels() const { return Font().pixels; }

void TMyLabel::Clicked() {
  if (!onClick_) return;
  const ClickHandler handler = onClick_;  // the handler may destroy the label
  handler();
}
