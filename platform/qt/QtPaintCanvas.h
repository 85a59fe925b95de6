#pragma once
// The drawing context drawn with a QPainter: Qt's text and shapes. Without a painter
// it only measures.
#include <QFont>
#include <QString>

#include "platform/PaintCanvas.h"

class QPainter;

// The canvas font of a Qt font in the colour given; a size in points counts at 96
// pixels per inch.
CanvasFont CanvasFontOf(const QFont& font, Color color);

class QtPaintCanvas : public PaintCanvas {
 public:
  QtPaintCanvas();  // measures only
  explicit QtPaintCanvas(QPainter& painter);

  const QFont& QtFont() const { return qtFont_; }

  int TextWidth(const std::string& text) const override;
  int TextWidth(char32_t character) const override;
  int TextHeight(const std::string& text) const override;
  void TextOut(int x, int y, const std::string& text) override;
  void TextOut(int x, int y, char32_t character) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;

 protected:
  void FontChanged() override { ResolveQtFont(); }

 private:
  void ResolveQtFont();
  void DrawText(int x, int y, const QString& text);
  void PrepareShape();
  bool DrawnWithoutQt(int x1, int y1, int x2, int y2);

  QPainter* painter_ = nullptr;
  QFont qtFont_;
};

// Whether the system has a font family of exactly that name (letter case aside) that
// holds the character itself, without falling back to another font.
bool QtFontHolds(const std::string& face, char32_t character);
