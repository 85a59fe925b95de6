#include "platform/PaintBox.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/Canvas.h"

namespace {

// The picture as the paint box paints it, read back through Qt.
QImage Painted(TPaintBox& box) { return box.grab().toImage(); }

void Fill(Canvas& picture, int width, int height, Color color) {
  picture.SetSize(width, height);
  picture.SetBrushColor(color);
  picture.FillRect(0, 0, width, height);
}

// The paint box keeps its view of a picture's pixels from frame to frame: it must see
// every new frame in the same buffer, another picture, and a new buffer of another size.
TEST(PaintBox, PaintsTheCurrentPixelsOfWhateverPictureItWasGivenLast) {
  TPaintBox box;
  box.resize(4, 3);
  Canvas picture;
  Fill(picture, 4, 3, 0x0000FF);
  box.ShowPicture(picture);
  EXPECT_EQ(Painted(box).pixel(3, 2), qRgb(255, 0, 0));
  Fill(picture, 4, 3, 0x00FF00);  // the next frame, same buffer
  EXPECT_EQ(Painted(box).pixel(3, 2), qRgb(0, 255, 0));
  Canvas other;  // another picture of the same size
  Fill(other, 4, 3, 0xFFFFFF);
  box.ShowPicture(other);
  EXPECT_EQ(Painted(box).pixel(3, 2), qRgb(255, 255, 255));
  Fill(picture, 2, 2, 0xFF0000);  // the first one again, smaller, in a new buffer
  box.ShowPicture(picture);
  EXPECT_EQ(Painted(box).pixel(1, 1), qRgb(0, 0, 255));
}

}  // namespace
