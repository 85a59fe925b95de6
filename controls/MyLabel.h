#pragma once
// The program's own label. It draws its caption with the markup renderer
// (MarkupText.h), breaks it into lines at carriage returns and, unless it sizes
// itself, wraps it at blanks to its width. Schatten gives a raised look (light copies
// one pixel off), a disabled label looks engraved, and a label with a click handler
// shows a small yellow square and the hand cursor. It fills no background of its own:
// the parent shows wherever it draws nothing.
//
// Writing Caption lays the text out at once: with Autosize on, Width and Height are
// right straight after, also while the window is hidden and also without a parent
// (the label's own font then).
//
// Caption, Autosize, Schatten, Right and FontColor are Qt properties, so forms
// (.ui files) can set them next to geometry and font.
#include <QWidget>
#include <functional>
#include <string>

#include "text/TextHelpers.h"

class PaintCanvas;

class TMyLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ CaptionText WRITE setCaption)
  Q_PROPERTY(bool Autosize READ Autosize WRITE setAutosize)
  Q_PROPERTY(bool Schatten READ Schatten WRITE setSchatten)
  Q_PROPERTY(int Right READ Right WRITE setRight)
  Q_PROPERTY(int Bottom READ Bottom)
  Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor)

 public:
  using ClickHandler = std::function<void()>;

  explicit TMyLabel(QWidget* parent = nullptr);

  // The caption in Windows-1252, with markup; "TMyLabel" when new.
  const std::string& Caption() const { return caption_; }
  QString CaptionText() const;
  void setCaption(const std::string& text);
  void setCaption(const char* text);  // Windows-1252, as every text of the program
  void setCaption(const QString& text);

  // The label takes the size of its text at each paint and wraps only at carriage returns.
  bool Autosize() const { return autosize_; }
  void setAutosize(bool on);
  // The raised look. A plain flag: writing it does not repaint.
  bool Schatten() const { return schatten_; }
  void setSchatten(bool on) { schatten_ = on; }
  // Left + Width; writing it moves the label so that its right edge is there.
  int Right() const { return x() + width(); }
  void setRight(int right);
  int Bottom() const { return y() + height(); }
  // The colour of the font: 0x00BBGGRR or a system colour; the window text colour when new.
  Color FontColor() const { return fontColor_; }
  void setFontColor(Color color);
  // Called on a click; while one is set the label shows the click marker.
  const ClickHandler& OnClick() const { return onClick_; }
  void setOnClick(ClickHandler handler);

  // Draws the label on the canvas, in the label's own coordinates, and with Autosize
  // on gives it the size of its text. A canvas without a painter only lays it out.
  void Paint(PaintCanvas& canvas);
  // The height the caption needs at the label's present width, as Autosize would
  // make it: the bottom of its last line + 2, at least 10. Lays it out without drawing.
  int TextHeight();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void DrawPasses(PaintCanvas& canvas);
  void LayoutCaption(PaintCanvas& canvas, int dx, int dy);
  void DrawClickMarker(PaintCanvas& canvas);
  void FitToText();
  int FittedHeight() const;
  bool VisibleFlag() const;
  Color LabelColor() const;
  int FontPixels() const;

  std::string caption_;
  bool autosize_ = false;
  bool schatten_ = false;
  Color fontColor_;
  ClickHandler onClick_;
  bool pressed_ = false;
  // The right and bottom extent of the text in the last paint or layout.
  int right_ = 0;
  int bottom_ = 0;
};
