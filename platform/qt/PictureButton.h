#pragma once
// A push button with a small picture left of its caption, both whole inside the
// button's face. The two sit centred and two pixels apart, kept a pixel inside the
// style's contents (off the frame's light inner edge). A caption too wide for the
// room beside the picture is set a pixel tighter per letter; if it is still too wide,
// it is shortened at the end with an ellipsis after the last letter that fits. The
// picture is never cut.
#include <QFont>
#include <QPushButton>
#include <QRect>
#include <QString>

class PictureButton : public QPushButton {
  Q_OBJECT

 public:
  static constexpr int kPadding = 1;  // inside the style's contents, on either side
  static constexpr int kGap = 2;      // between picture and caption

  using QPushButton::QPushButton;

  // Where picture and caption go, and the caption as it is drawn.
  struct Layout {
    QRect picture;
    QRect caption;
    QString text;
    QFont font;
  };
  Layout Arrange() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect Face() const;
};
