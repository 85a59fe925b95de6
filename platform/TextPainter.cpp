#include "platform/TextPainter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include "platform/QtText.h"
#include "platform/SystemColors.h"

namespace {

bool Installed(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

// The dialogs have fixed sizes made for the narrow classic dialog font; where it is
// missing, a condensed sans keeps their texts inside them.
QString FamilyFor(const QString& face) {
  if (Installed(face)) return face;
  const QString condensed = QStringLiteral("DejaVu Sans Condensed");
  if (face.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0 && Installed(condensed)) return condensed;
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

QFont ResolveFont(const std::string& face, int pixelHeight) {
  QFont font(FamilyFor(ToQt(face)));
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
  // Crisp pixels, as the small bitmap fonts of the program's dialogs have always looked.
  font.setStyleStrategy(QFont::NoAntialias);
  // Whole-pixel advances with letters fitted to them. Left to itself, Qt hints crisp
  // text only vertically and keeps the outline's fractional advances; every letter
  // then lands on the pixel nearest its exact place, and at 11 and 13 pixels the gaps
  // inside a word differ by a pixel ("n icht").
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

TextPainter::TextPainter() : color_(kWindowTextColor) {}

void TextPainter::SetFont(const std::string& face, int pixelHeight) {
  face_ = face;
  pixelHeight_ = pixelHeight;
  font_.reset();
}

// Resolved when first needed: looking up the system's fonts takes a while at start-up,
// and the program's first frame has no text.
const QFont& TextPainter::Font() const {
  if (!font_) font_ = ResolveFont(face_, pixelHeight_);
  return *font_;
}

TextSize TextPainter::TextExtent(const std::string& text) const {
  const QFontMetrics metrics(Font());
  return {metrics.horizontalAdvance(ToQt(text)), metrics.height()};
}

void TextPainter::Render(const std::string& text, Color background) {
  const TextSize size = TextExtent(text);
  cache_ = QImage(std::max(size.width, 1), std::max(size.height, 1),
                  opaque_ ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  cache_.fill(opaque_ ? ResolveColor(background) : QColor(Qt::transparent));
  QPainter painter(&cache_);
  painter.setFont(Font());
  painter.setPen(ResolveColor(color_));
  painter.drawText(0, QFontMetrics(Font()).ascent(), ToQt(text));
  painter.end();
  if (size.width == 0) cache_ = QImage();
  cachedText_ = text;
  cachedFont_ = Font();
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
  if (text != cachedText_ || Font() != cachedFont_ || color_ != cachedColor_ || opaque_ != cachedOpaque_ ||
      (opaque_ && background != cachedBackground_) || (cache_.isNull() && !text.empty())) {
    Render(text, background);
  }
  canvas.MoveTo(x + PlacedSize().width, y);
}

TextSize TextPainter::PlacedSize() const {
  if (cache_.isNull()) return {};
  return {cache_.width(), cache_.height()};
}

void TextPainter::Stamp(Canvas& canvas, int x, int y) const {
  if (cache_.isNull()) return;
  const auto* bits = reinterpret_cast<const std::uint32_t*>(cache_.constBits());
  const int stride = static_cast<int>(cache_.bytesPerLine() / 4);
  if (cachedOpaque_) {
    canvas.CopyPixels(x, y, bits, cache_.width(), cache_.height(), stride);
  } else {
    canvas.BlendPixels(x, y, bits, cache_.width(), cache_.height(), stride);
  }
}
