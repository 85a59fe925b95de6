// Pictures shown through an image shared with a real X server (run by
// shared_image_test.sh, under Xvfb with openbox): what reaches the window, read back
// from the server, and how the paint box draws into that image.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/X11Presenter.h"
#include "tests/ShownPicture.h"
#include "tests/platform/qt/BoxInWindow.h"

namespace {

bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 10000) QTest::qWait(20);
  return done();
}

// The server's pixels of a window's area, where a widget of that size and place is.
class Area : public QWidget {
 public:
  Area(QWidget* parent, QRect geometry) : QWidget(parent) { setGeometry(geometry); }
};

// A 40 x 30 window, shown and painted by Qt, with a presenter for it.
class Presenter : public testing::Test {
 protected:
  void SetUp() override {
    window.resize(40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);  // Qt's own paints done
    presenter = X11Presenter::Create(&window);
    ASSERT_NE(presenter, nullptr) << "Xvfb offers shared memory and 24-bit TrueColor";
  }
  // Fills the image of width x height with one pixel value.
  void Fill(int width, int height, std::uint32_t pixel) {
    std::uint32_t* pixels = presenter->Pixels(width, height);
    ASSERT_NE(pixels, nullptr);
    std::fill(pixels, pixels + std::size_t(width) * height, pixel);
  }
  QWidget window;
  std::unique_ptr<X11Presenter> presenter;
};

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// The image goes to the window with its corner at the offset, and of a region only the
// region's pixels do, also where the region's rows hold other changed pixels.
TEST_F(Presenter, ShowsTheRegionOfTheImageAtTheOffsetAndNothingElse) {
  Area area(&window, QRect(5, 7, 12, 9));
  Fill(12, 9, kRed);
  presenter->Show(QRegion(0, 0, 12, 9), QPoint(5, 7));
  const ShownPicture first(&area);
  ASSERT_TRUE(first.Valid());
  for (const QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 8), QPoint(11, 8)}) {
    EXPECT_EQ(first.PixelAt(corner.x(), corner.y()), 0x0000FFu) << corner.x() << "," << corner.y();
  }
  Area around(&window, QRect(4, 6, 14, 11));
  const ShownPicture outside(&around);
  EXPECT_NE(outside.PixelAt(0, 0), 0x0000FFu) << "nothing left or above the image";
  EXPECT_NE(outside.PixelAt(13, 10), 0x0000FFu) << "nothing right or below it";

  Fill(12, 9, kGreen);
  QRegion changed(1, 1, 2, 2);
  changed += QRect(8, 5, 1, 1);
  presenter->Show(changed, QPoint(5, 7));
  const ShownPicture second(&area);
  int green = 0;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = changed.contains(QPoint(x, y));
      green += second.PixelAt(x, y) == 0x00FF00u;
      EXPECT_EQ(second.PixelAt(x, y), inside ? 0x00FF00u : 0x0000FFu) << x << "," << y;
    }
  }
  EXPECT_EQ(green, 5);
}

// The same size keeps the image; another one makes a new image, and that is shown.
TEST_F(Presenter, AnotherSizeMakesANewImage) {
  Fill(12, 9, kRed);
  const std::uint32_t first = presenter->ImageId();
  const std::uint32_t* pixels = presenter->Image();
  EXPECT_EQ(presenter->Pixels(12, 9), pixels);
  EXPECT_EQ(presenter->ImageId(), first);
  Fill(20, 15, kGreen);
  EXPECT_NE(presenter->ImageId(), first);
  EXPECT_EQ(presenter->Width(), 20);
  EXPECT_EQ(presenter->Height(), 15);
  presenter->Show(QRegion(0, 0, 20, 15), QPoint(0, 0));
  Area area(&window, QRect(0, 0, 20, 15));
  EXPECT_EQ(ShownPicture(&area).PixelAt(19, 14), 0x00FF00u);
}

// The image is written again only once the server has copied what was shown: changed
// at once after that, the window still shows the picture as it was when shown.
TEST(LargePresenter, WaitsForTheServerBeforeTheImageIsWrittenAgain) {
  QWidget window;
  window.resize(1200, 900);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
  std::unique_ptr<X11Presenter> presenter = X11Presenter::Create(&window);
  ASSERT_NE(presenter, nullptr);
  Area area(&window, QRect(0, 0, 1200, 900));
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::uint32_t* pixels = presenter->Pixels(1200, 900);
    std::fill(pixels, pixels + 1200 * 900, kRed);
    presenter->Show(QRegion(0, 0, 1200, 900), QPoint(0, 0));
    pixels = presenter->Pixels(1200, 900);
    std::fill(pixels, pixels + 1200 * 900, kGreen);  // not shown
    const ShownPicture shown(&area);
    int green = 0;
    for (int y = 0; y < 900; y += 10) {
      for (int x = 0; x < 1200; x += 10) green += shown.PixelAt(x, y) != 0x0000FFu;
    }
    ASSERT_EQ(green, 0);
  }
}

// The box under X11, once Qt's own paints are done.
class SharedBox : public BoxInWindow {
 protected:
  void SetUp() override {
    BoxInWindow::SetUp();
    QTest::qWait(50);
  }
};

// Frames are drawn into the shared image and shown without a paint of Qt's: whole
// first (the window's first expose, into a new image), then as changes, which alone
// reach the window.
TEST_F(SharedBox, DrawsFramesIntoTheSharedImageAndShowsThem) {
  ASSERT_TRUE(paintBox.SharesImage());
  EXPECT_EQ(calls, std::vector<bool>{true}) << "a new image is drawn whole";
  EXPECT_EQ(ShownPicture(box).PixelAt(11, 8), 0x0000FFu);
  const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
  ASSERT_NE(store, nullptr);
  EXPECT_NE(store->pixel(5 + 11, 7 + 8), qRgb(255, 0, 0)) << "Qt's backing store holds no picture of the box";
  colour = 0x00FF00;
  paintBox.PaintChanged({PixelRect{1, 1, 2, 2}});
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  EXPECT_TRUE(paintBox.Painted());
  EXPECT_EQ(box->PaintedRegion(), QRegion(1, 1, 1, 1));
  const ShownPicture shown(box);
  EXPECT_EQ(shown.PixelAt(1, 1), 0x00FF00u);
  EXPECT_EQ(shown.PixelAt(5, 5), 0x0000FFu) << "drawn as changes, the rest stays";
  colour = 0xFF0000;
  paintBox.PaintWhole();
  EXPECT_EQ(calls.back(), true);
  EXPECT_EQ(ShownPicture(box).PixelAt(5, 5), 0xFF0000u);
  box->resize(20, 15);  // a frame of the new size before the window system's expose
  canvas.SetSize(20, 15);
  paintBox.PaintChanged({PixelRect{1, 1, 2, 2}});
  EXPECT_EQ(calls.back(), true) << "a new image is drawn whole";
  EXPECT_EQ(ShownPicture(box).PixelAt(19, 14), 0xFF0000u);
}

// A paint of Qt's (an expose, a grab) copies the picture shown and draws nothing; a
// new size of the box is black until the owner draws one of that size.
TEST_F(SharedBox, APaintOfQtsShowsThePictureWithoutDrawing) {
  paintBox.PaintWhole();
  colour = 0x00FF00;
  paintBox.PaintChanged({PixelRect{1, 1, 2, 2}});
  const std::size_t drawn = calls.size();
  const QImage grabbed = box->grab().toImage();
  box->update();
  QCoreApplication::processEvents();
  EXPECT_EQ(calls.size(), drawn);
  EXPECT_EQ(grabbed.pixel(1, 1), qRgb(0, 255, 0));
  EXPECT_EQ(grabbed.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(ShownPicture(box).PixelAt(5, 5), 0x0000FFu);
  box->resize(20, 15);
  QCoreApplication::processEvents();
  EXPECT_EQ(ShownPicture(box).PixelAt(19, 14), 0u);
  EXPECT_EQ(ShownPicture(box).PixelAt(5, 5), 0u);
  canvas.SetSize(20, 15);
  paintBox.PaintChanged({PixelRect{1, 1, 2, 2}});
  EXPECT_EQ(calls.back(), true) << "a new size is drawn whole";
  EXPECT_EQ(ShownPicture(box).PixelAt(19, 14), 0x00FF00u);
}

// Minimised, the window cannot be seen: nothing is drawn, and Painted says so; shown
// again, frames are drawn.
TEST_F(SharedBox, DrawsNothingWhileMinimised) {
  paintBox.PaintWhole();
  window.showMinimized();
  ASSERT_TRUE(WaitFor([&] { return !window.windowHandle()->isExposed(); }));
  calls.clear();
  paintBox.PaintChanged({PixelRect{1, 1, 2, 2}});
  paintBox.PaintWhole();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(paintBox.Painted());
  window.showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  colour = 0x00FF00;
  paintBox.PaintWhole();
  EXPECT_TRUE(paintBox.Painted());
  // The server clears the window when it maps it again: shown once Qt has the expose.
  EXPECT_TRUE(WaitFor([&] { return ShownPicture(box).PixelAt(11, 8) == 0x00FF00u; }));
}

// Where a logical pixel is more than one of the screen's (run with QT_SCALE_FACTOR=2),
// the box leaves the painting to Qt, which scales it, and frames are still drawn.
// With the painter taken away, a picture given to ShowPicture is shown through Qt.
TEST_F(SharedBox, ShowsAPictureThroughQtOnceThePainterIsTakenAway) {
  ASSERT_TRUE(paintBox.SharesImage());
  paintBox.SetPainter(nullptr, {});
  Canvas picture;
  picture.SetSize(12, 9);
  picture.SetBrushColor(0x00FF00);
  picture.FillRect(0, 0, 12, 9);
  box->ShowPicture(picture);
  EXPECT_FALSE(paintBox.SharesImage());
  EXPECT_TRUE(WaitFor([&] { return ShownPicture(box).PixelAt(11, 8) == 0x00FF00u; }));
}

using ScaledBox = BoxInWindow;

TEST_F(ScaledBox, LeavesPaintingToQtWherePixelsAreScaled) {
  ASSERT_EQ(box->devicePixelRatioF(), 2.0);
  calls.clear();
  colour = 0x00FF00;
  paintBox.PaintWhole();
  EXPECT_FALSE(paintBox.SharesImage());
  EXPECT_TRUE(paintBox.Painted());
  EXPECT_FALSE(calls.empty());
  EXPECT_EQ(box->grab().toImage().pixel(11, 8), qRgb(0, 255, 0));
}

}  // namespace
