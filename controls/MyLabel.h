#pragma once
// The program's own label. It draws its caption with the markup renderer
// (MarkupText.h), breaks it into lines at carriage returns and, unless it sizes
// itself, wraps it at blanks to its width. Schatten gives a raised look (light copies
// one pixel off), a disabled label looks engraved, and a label with a click handler
// shows a small yellow square and the hand cursor. It fills no background of its own:
// the form shows wherever it draws nothing.
//
// The label is a windowless control of its form (TGraphicControl): the form paints it
// on its own background and reports its clicks. Writing Caption lays the text out at
// once on a measuring canvas: with Autosize on, Width and Height are right straight
// after, also while the form is hidden.
#include <functional>
#include <optional>
#include <string>

#include "platform/Form.h"
#include "platform/Geometry.h"
#include "platform/SystemColors.h"

class PaintCanvas;

// A label as its form describes it. Bounds and font come first, then Right moves the
// label, and the caption is laid out last, with the flags and the colour already set.
struct MyLabelValues {
  const char* name;
  Rect bounds = {0, 0, 50, 20};
  FontSpec font = {};
  std::optional<int> right = std::nullopt;  // the right edge; none: bounds as given
  const char* caption = "TMyLabel";
  bool autosize = false;
  bool schatten = false;
  Color fontColor = kWindowTextColor;
  // The caption of one of the program's own radio buttons or check boxes: their box
  // already says it can be clicked, so the label shows no click marker.
  bool choiceCaption = false;
};

class TMyLabel {
 public:
  using ClickHandler = std::function<void()>;

  TMyLabel(TForm& owner, const MyLabelValues& values);
  TMyLabel(const TMyLabel&) = delete;
  TMyLabel& operator=(const TMyLabel&) = delete;

  const std::string& Name() const { return control_.Name(); }
  // The caption in Windows-1252, with markup.
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& text);
  void setCaption(const char* text);

  // The label takes the size of its text at each paint and wraps only at carriage returns.
  bool Autosize() const { return autosize_; }
  void setAutosize(bool on);
  // The raised look. A plain flag: writing it does not repaint.
  bool Schatten() const { return schatten_; }
  void setSchatten(bool on) { schatten_ = on; }
  // Left + Width; writing it moves the label so that its right edge is there.
  int Right() const { return Bounds().Right(); }
  void setRight(int right);
  int Bottom() const { return Bounds().Bottom(); }
  // The colour of the font: 0x00BBGGRR or a system colour; the window text colour when new.
  Color FontColor() const { return fontColor_; }
  void setFontColor(Color color);
  // Called on a click; while one is set the label shows the click marker.
  const ClickHandler& OnClick() const { return onClick_; }
  void setOnClick(ClickHandler handler);

  bool Enabled() const { return control_.Enabled(); }
  void setEnabled(bool enabled);
  // The label's own visible flag: a label on a hidden form still counts as shown.
  bool Visible() const { return control_.Visible(); }
  void setVisible(bool visible);

  Rect Bounds() const { return control_.Bounds(); }
  int Left() const { return Bounds().left; }
  int Top() const { return Bounds().top; }
  int Width() const { return Bounds().width; }
  int Height() const { return Bounds().height; }
  void Move(Point topLeft);
  void Resize(Size size);
  const FontSpec& Font() const { return control_.Font(); }
  MouseCursor Cursor() const { return control_.Cursor(); }

  // Draws the label on the canvas, in the label's own coordinates, and with Autosize
  // on gives it the size of its text. A measuring canvas only lays it out.
  void Paint(PaintCanvas& canvas);
  // The height the caption needs at the label's present width, as Autosize would
  // make it: the bottom of its last line + 2, at least 10. Lays it out without drawing.
  int TextHeight();

  TGraphicControl& Control() { return control_; }

 private:
  void LayOut();
  void DrawPasses(PaintCanvas& canvas);
  void LayoutCaption(PaintCanvas& canvas, int dx, int dy);
  void DrawClickMarker(PaintCanvas& canvas);
  void FitToText();
  int FittedHeight() const;
  int FontPixels() const;
  void Clicked();

  TGraphicControl control_;
  std::string caption_;
  bool autosize_ = false;
  bool schatten_ = false;
  Color fontColor_;
  bool choiceCaption_ = false;
  ClickHandler onClick_;
  // The right and bottom extent of the text in the last paint or layout.
  int right_ = 0;
  int bottom_ = 0;
};
