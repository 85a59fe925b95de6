// The main window on Qt's offscreen platform through the layer and the Qt widgetset:
// what needs a real window, its geometry, the mouse and the pixels it shows. Its logic
// is tested on the stand-in widgetset (MainFormLogicTest.cpp).
#include "illusion/Flimmerbox_.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <cstdint>

#include "MakerSettings.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramIdentity.h"
#include "illusion/cloud/Random.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWidgetset.h"
#include "tests/ShownPicture.h"
#include "tests/TestSupport.h"

namespace {

// The main window with its timers stopped, so each test drives the frames itself.
// Its settings file lives in a fresh folder.
class MainForm : public testing::Test {
 protected:
  void SetUp() override {
    InitProgramIdentity();
    SavePath = MakeTempFolder("form");
    RandSeed(4711);
    form = std::make_unique<Tmainform>();
    form->Timer1.SetEnabled(false);
    form->Timer2.SetEnabled(false);
    window = FormWidget(*form);
    box = PaintBoxWidget(form->im);
  }
  void TearDown() override {
    form.reset();
    std::filesystem::remove_all(SavePath);
  }
  void Frame() { form->Timer1Timer(); }
  void Press(char key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(window, key, modifiers); }

  std::unique_ptr<Tmainform> form;
  QWidget* window = nullptr;
  QtPaintBox* box = nullptr;
};

TEST_F(MainForm, CreationGivesTheWindowItsTitleSizeAndPlace) {
  EXPECT_EQ(FromQt(window->windowTitle()), MakerLabel() + " - Flimmerbox 1.1 - Freeware");
  EXPECT_EQ(window->size(), QSize(385, 316));
  EXPECT_EQ(window->pos(), QPoint(192, 107));
  EXPECT_EQ(form->ClientSize(), (Size{385, 316}));
  EXPECT_EQ(form->OuterRect().TopLeft(), (Point{192, 107}));
  EXPECT_FALSE(window->windowIcon().isNull());
}

// Keys typed into the real window, with and without Ctrl, Alt or the system key.
TEST_F(MainForm, EachKeyChangesExactlyItsField) {
  struct View {
    int mode, colourMode;
    bool lines, points, drift, stats;
    float wobble, wobbleStep;
    bool operator==(const View&) const = default;
  };
  const auto snapshot = [this] {
    return View{form->Mode,  form->ColourMode, form->ShowLines, form->ShowPoints,
                form->Drift, form->ShowStats,  form->Wobble,    form->WobbleStep};
  };
  constexpr auto kPlain = Qt::NoModifier;
  const struct {
    char key;
    Qt::KeyboardModifiers modifiers;
    void (*change)(View&);
  } table[] = {
      {'l', kPlain, [](View& v) { v.lines = !v.lines; }},
      {'p', kPlain, [](View& v) { v.points = !v.points; }},
      {'m', kPlain, [](View& v) { v.drift = !v.drift; }},
      {'g', kPlain, [](View& v) { v.colourMode = 1; }},
      {'f', kPlain, [](View& v) { v.stats = !v.stats; }},
      {' ', kPlain, [](View& v) { v.mode = 7, v.wobble = 0; }},
      {'L', kPlain, [](View&) {}},
      {'G', kPlain, [](View&) {}},
      {'x', kPlain, [](View&) {}},
      {'0', kPlain, [](View&) {}},
      // With Ctrl, Alt or the system key held, a letter is a command for the system.
      {'l', Qt::AltModifier, [](View&) {}},
      {'g', Qt::ControlModifier, [](View&) {}},
      {'p', Qt::MetaModifier, [](View&) {}},
      {' ', Qt::ControlModifier | Qt::AltModifier, [](View&) {}},
      // Shift is no command: it only chooses the character.
      {' ', Qt::ShiftModifier, [](View& v) { v.mode = 7, v.wobble = 0; }},
  };
  for (const auto& row : table) {
    form->Mode = 6;
    form->ColourMode = 0;
    form->Wobble = 0.25f;
    form->WobbleStep = -0.001f;
    View expected = snapshot();
    row.change(expected);
    Press(row.key, row.modifiers);
    EXPECT_TRUE(snapshot() == expected) << "key '" << row.key << "' with modifiers " << row.modifiers.toInt();
  }
}

TEST_F(MainForm, ClickOnThePictureActsAsTheSpaceKey) {
  form->Mode = 7;
  form->Wobble = 0.5f;
  form->WobbleStep = -0.001f;
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(form->Mode, 0);
  EXPECT_EQ(form->Wobble, 0.0f);
  EXPECT_EQ(form->WobbleStep, -0.001f);
  QTest::mouseClick(box, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(form->Mode, 0);
}

TEST_F(MainForm, FrameFillsThePaintBoxAndDrawsTheCloud) {
  form->Show();
  window->resize(200, 150);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));  // a window not on screen is not painted
  EXPECT_EQ(box->size(), QSize(200, 150));
  form->ShowPoints = false;
  Frame();
  EXPECT_EQ(form->BackBuffer.Width(), 200);
  EXPECT_EQ(form->BackBuffer.Height(), 150);
  EXPECT_EQ(ShownPicture(box).CountNotBlack(), 0);  // lines and squares off
  form->ShowPoints = true;
  Frame();
  const int withPoints = ShownPicture(box).CountNotBlack();
  EXPECT_GT(withPoints, 500);
  EXPECT_LT(withPoints, 200 * 150 / 2);  // mostly black
  form->ShowStats = true;
  form->StatsText = " 99 FPS Modus:6 ";
  Frame();
  EXPECT_EQ(ShownPicture(box).PixelAt(21, 21), 0xFFFFFFu);  // white cell of the text
  EXPECT_EQ(form->BackBuffer.PenColor(), 0u);
  EXPECT_EQ(form->BackBuffer.PenPos().y, 20);
}

// Three points drawn unprojected (mode 9) with lines on: the first line of a frame
// starts where the previous frame ended, unless the picture got a new size.
TEST_F(MainForm, FirstLineContinuesFromLastFrameUntilTheSizeChanges) {
  form->Show();
  window->resize(16, 12);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  form->Mode = 9;
  form->ShowLines = true;
  form->Points = {{2, 8, 0, 0x0000FF}, {6, 8, 0, 0x00FF00}, {10, 2, 0, 0xFF0000}};
  Frame();
  EXPECT_EQ(ShownPicture(box).PixelAt(6, 5), 0u);
  Frame();  // starts at (10, 2) in the last point's blue
  EXPECT_EQ(ShownPicture(box).PixelAt(6, 5), 0xFF0000u);
  window->resize(17, 12);
  Frame();  // a new picture: starts at (0, 0) in black
  EXPECT_EQ(ShownPicture(box).PixelAt(6, 5), 0u);
  EXPECT_EQ(ShownPicture(box).PixelAt(1, 4), 0u);
}

// Painted as changes or whole, the window shows the same picture: over frames with the
// cloud turning, the statistics line coming, changing and going, a random walk, lines
// on and off, a new size and a new colouring. Every fifth frame is painted again whole
// and must look the same, so changes go on over changes in between. Most frames are
// painted as changes, and
// only the region painted then, which alone reaches the screen, changes: in a large
// window, where only the changed rectangles are flushed or the whole window, as costs
// less, and in the window's first size, which is always flushed whole.
TEST_F(MainForm, PaintingOnlyTheChangesShowsTheWholeFrame) {
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  form->ShowPoints = true;
  for (const QSize size : {QSize(1400, 900), QSize(385, 316)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    window->resize(size);
    QCoreApplication::processEvents();
    form->ShowStats = form->ShowLines = false;
    int asChanges = 0, flushedWhole = 0;
    for (int frame = 0; frame < 200; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      switch (frame) {
        case 30: form->ShowStats = true; break;
        case 60: form->StatsText = " 123 FPS Modus:0 pm"; break;
        case 70: form->StatsText = " 7 FPS Modus:0 "; break;  // shorter: the longer one erased
        case 80: Press('m'); break;
        case 100: Press('l'); break;
        case 110: Press('l'); break;
        case 120:
          window->resize(size - QSize(100, 40));
          QCoreApplication::processEvents();
          break;
        case 130: Press('l'); break;
        case 140: Press('l'); break;
        case 150: Press('f'); break;
        case 170: Press('g'); break;
        default: break;
      }
      const ShownPicture before(box);
      Frame();
      const ShownPicture shown(box);
      ASSERT_TRUE(shown.Valid());
      if (qEnvironmentVariableIsSet("FLIMMERBOX_EXPECT_SHARED_IMAGE")) {
        ASSERT_TRUE(form->im.SharesImage()) << "frames go through the image shared with the X server";
      }
      if (!box->DrewWhole() && before.Width() == shown.Width() && before.Height() == shown.Height()) {
        ++asChanges;
        flushedWhole += box->PaintedRegion() == QRegion(box->rect());
        int outside = 0;
        shown.ForEachDifference(before, [&](int x, int y) { outside += !box->PaintedRegion().contains(QPoint(x, y)); });
        ASSERT_EQ(outside, 0) << "pixels changed outside the painted region";
      }
      if (frame % 5 != 4) continue;  // changes go on over changes until the picture is drawn whole
      form->im.PaintWhole();
      ASSERT_TRUE(box->DrewWhole());
      ASSERT_TRUE(ShownPicture(box) == shown);
    }
    EXPECT_GT(asChanges, 120);
    if (size.width() * size.height() < (1 << 18)) {
      EXPECT_EQ(flushedWhole, asChanges) << "a small window is flushed whole";
    } else {
      EXPECT_GT(flushedWhole, 0) << "changes drawn, the whole window flushed";
      EXPECT_LT(flushedWhole, asChanges) << "changes drawn, only they flushed";
    }
  }
}

// With neither squares nor lines nothing changes from frame to frame: once the black
// picture is on the screen, the window is not painted again.
TEST_F(MainForm, AnUnchangingPictureIsNotPaintedAgain) {
  form->Show();
  window->resize(400, 300);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  form->ShowPoints = false;
  form->ShowLines = false;
  Frame();
  int paints = 0;
  QObject::connect(box, &QtPaintBox::painted, [&] { ++paints; });
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(ShownPicture(box).CountNotBlack(), 0);
  form->ShowPoints = true;
  Frame();
  EXPECT_EQ(paints, 1);
  EXPECT_GT(ShownPicture(box).CountNotBlack(), 500);
}

}  // namespace
