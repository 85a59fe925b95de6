#include "platform/qt/PaintBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <vector>

#include "canvas/Canvas.h"
#include "tests/ShownPicture.h"
#include "tests/platform/qt/BoxInWindow.h"

namespace {

// The picture as the paint box paints it, read back through Qt.
QImage PaintedImage(QtPaintBox& box) { return box.grab().toImage(); }

void Fill(Canvas& picture, int width, int height, Color color) {
  picture.SetSize(width, height);
  picture.SetBrushColor(color);
  picture.FillRect(0, 0, width, height);
}

// The paint box keeps its view of a picture's pixels from frame to frame: it must see
// every new frame in the same buffer, another picture, and a new buffer of another size.
TEST(PaintBox, PaintsTheCurrentPixelsOfWhateverPictureItWasGivenLast) {
  QtPaintBox box;
  box.resize(4, 3);
  Canvas picture;
  Fill(picture, 4, 3, 0x0000FF);
  box.ShowPicture(picture);
  EXPECT_EQ(PaintedImage(box).pixel(3, 2), qRgb(255, 0, 0));
  Fill(picture, 4, 3, 0x00FF00);  // the next frame, same buffer
  EXPECT_EQ(PaintedImage(box).pixel(3, 2), qRgb(0, 255, 0));
  Canvas other;  // another picture of the same size
  Fill(other, 4, 3, 0xFFFFFF);
  box.ShowPicture(other);
  EXPECT_EQ(PaintedImage(box).pixel(3, 2), qRgb(255, 255, 255));
  Fill(picture, 2, 2, 0xFF0000);  // the first one again, smaller, in a new buffer
  box.ShowPicture(picture);
  EXPECT_EQ(PaintedImage(box).pixel(1, 1), qRgb(0, 0, 255));
}

// The box on Qt's offscreen (raster) screen.
using PaintedBox = BoxInWindow;

// On a raster screen the drawing goes straight into the window's backing store; drawn
// into a picture of another format, the canvas draws into its own picture, which is
// then copied. Both show the same.
TEST_F(PaintedBox, DrawsStraightIntoTheBackingStoreElseThroughItsOwnPicture) {
  paintBox.PaintWhole();
  ASSERT_TRUE(paintBox.Painted());
  EXPECT_TRUE(attached.back());
  EXPECT_EQ(ShownPicture(box).PixelAt(11, 8), 0x0000FFu);
  EXPECT_FALSE(canvas.Attached());
  QImage other(12, 9, QImage::Format_RGB16);
  colour = 0x00FF00;
  box->render(&other);
  EXPECT_FALSE(attached.back());
  EXPECT_EQ(other.pixel(11, 8), qRgb(0, 255, 0));
}

// Only the drawing PaintChanged asks for is drawn as changes, and only its rectangles
// reach the screen; a paint that anything else asks for draws the whole picture, and so
// does the first one into other pixels, which then has the rest of the box painted.
TEST_F(PaintedBox, DrawsChangesOnlyWhereItAskedForThem) {
  EXPECT_EQ(calls, std::vector<bool>{true}) << "the first paint, nothing drawn there before";
  colour = 0x00FF00;
  paintBox.PaintChanged({PixelRect{1, 1, 2, 2}});
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  const ShownPicture shown(box);
  EXPECT_EQ(shown.PixelAt(1, 1), 0x00FF00u);
  EXPECT_EQ(shown.PixelAt(5, 5), 0x0000FFu) << "drawn as changes, the rest stays";
  box->update();  // asked for by something else
  QCoreApplication::processEvents();
  EXPECT_EQ(calls.back(), true);
  paintBox.PaintChanged({PixelRect{1, 1, 2, 2}});
  EXPECT_EQ(calls.back(), false);
  QImage other(12, 9, QImage::Format_RGB16);
  box->render(&other);
  paintBox.PaintChanged({PixelRect{1, 1, 2, 2}});
  EXPECT_EQ(calls.back(), true) << "drawn elsewhere in between";
  const std::size_t paints = calls.size();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(calls.size(), paints + 1) << "drawn whole where changes were asked for: all of it follows";
  EXPECT_EQ(box->PaintedRegion(), QRegion(box->rect()));
}

// Resized since its owner prepared a picture, the box is black until the owner has one
// of the new size; the drawing is not asked for a picture of the wrong size.
TEST_F(PaintedBox, IsBlackWhileThePictureHasAnotherSize) {
  box->resize(20, 15);
  calls.clear();
  paintBox.PaintWhole();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ShownPicture(box).PixelAt(19, 14), 0u);
  EXPECT_EQ(ShownPicture(box).PixelAt(5, 5), 0u);
}

}  // namespace
