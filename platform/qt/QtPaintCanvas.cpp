#include "platform/qt/QtPaintCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/QtText.h"
#include "platform/qt/QtColors.h"

namespace {

// The pixel size that gives a font of this face the height in the canvas convention.
int PixelSizeFor(const std::string& face, int height) {
  if (height < 0) return -height;
  if (height == 0) return kDefaultFontPixels;
  // A cell height: scale the character height by how much taller the cell is.
  const int cell = QFontMetrics(ResolveFont(face, height)).height();
  if (cell <= 0) return height;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * height / cell)));
}

}  // namespace

CanvasFont CanvasFontOf(const QFont& font, Color color) {
  CanvasFont result;
  result.name = FromQt(font.family());
  if (font.pixelSize() > 0) {
    result.height = -font.pixelSize();
  } else if (font.pointSizeF() > 0) {
    result.height = -static_cast<int>(std::lround(font.pointSizeF() * 96 / 72));
  } else {
    result.height = -kDefaultFontPixels;
  }
  result.color = color;
  result.style = (font.bold() ? kBold : 0u) | (font.italic() ? kItalic : 0u) |
                 (font.underline() ? kUnderline : 0u) | (font.strikeOut() ? kStrikeOut : 0u);
  return result;
}

bool QtFontHolds(const std::string& face, char32_t character) {
  const QString family = ToQt(face);
  if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return false;
  QFont font(family);
  font.setStyleStrategy(QFont::NoFontMerging);
  return QFontMetrics(font).inFontUcs4(character);
}

QtPaintCanvas::QtPaintCanvas() { ResolveQtFont(); }

QtPaintCanvas::QtPaintCanvas(QPainter& painter) : painter_(&painter) { ResolveQtFont(); }

void QtPaintCanvas::ResolveQtFont() {
  qtFont_ = ResolveFont(Font().name, PixelSizeFor(Font().name, Font().height));
  qtFont_.setBold((Font().style & kBold) != 0);
  qtFont_.setItalic((Font().style & kItalic) != 0);
  qtFont_.setUnderline((Font().style & kUnderline) != 0);
  qtFont_.setStrikeOut((Font().style & kStrikeOut) != 0);
}

int QtPaintCanvas::TextWidth(const std::string& text) const {
  return QFontMetrics(qtFont_).horizontalAdvance(ToQt(text));
}

int QtPaintCanvas::TextWidth(char32_t character) const {
  return QFontMetrics(qtFont_).horizontalAdvance(QString::fromUcs4(&character, 1));
}

int QtPaintCanvas::TextHeight(const std::string&) const { return QFontMetrics(qtFont_).height(); }

void QtPaintCanvas::TextOut(int x, int y, const std::string& text) { DrawText(x, y, ToQt(text)); }

void QtPaintCanvas::TextOut(int x, int y, char32_t character) { DrawText(x, y, QString::fromUcs4(&character, 1)); }

void QtPaintCanvas::DrawText(int x, int y, const QString& text) {
  if (painter_ == nullptr || text.isEmpty()) return;
  const QFontMetrics metrics(qtFont_);
  if (Brush() == BrushStyle::Solid) {
    painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), ResolveColor(BrushColor()));
  }
  painter_->setFont(qtFont_);
  painter_->setPen(ResolveColor(Font().color));
  painter_->setBackgroundMode(Qt::TransparentMode);
  painter_->drawText(x, y + metrics.ascent(), text);
}

// A one-pixel pen without smoothing: Qt then covers exactly x..x+w by y..y+h of a
// w-by-h shape, the exclusive right and bottom edges of the canvas calls.
void QtPaintCanvas::PrepareShape() {
  painter_->setRenderHint(QPainter::Antialiasing, false);
  QPen pen(ResolveColor(PenColor()));
  pen.setWidth(0);
  painter_->setPen(pen);
  painter_->setBrush(Brush() == BrushStyle::Solid ? QBrush(ResolveColor(BrushColor())) : QBrush(Qt::NoBrush));
}

// Whether the shape is nothing to draw or, one pixel thin, only outline (which Qt
// would not draw); the outline is then drawn here.
bool QtPaintCanvas::DrawnWithoutQt(int x1, int y1, int x2, int y2) {
  if (painter_ == nullptr || x2 <= x1 || y2 <= y1) return true;
  if (x2 - x1 > 1 && y2 - y1 > 1) return false;
  painter_->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ResolveColor(PenColor()));
  return true;
}

void QtPaintCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (DrawnWithoutQt(x1, y1, x2, y2)) return;
  PrepareShape();
  painter_->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void QtPaintCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (DrawnWithoutQt(x1, y1, x2, y2)) return;
  PrepareShape();
  painter_->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}
