#include "illusion/Flimmerbox_.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <QTimer>
#include <cmath>
#include <cstdint>

#include "MakerSettings.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramIdentity.h"
#include "illusion/cloud/Random.h"
#include "platform/PaintBox.h"
#include "platform/QtText.h"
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
    form->Timer1->stop();
    form->Timer2->stop();
  }
  void TearDown() override {
    form.reset();
    std::filesystem::remove_all(SavePath);
  }
  void Frame() { form->Timer1Timer(); }
  void Press(char key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.get(), key, modifiers);
  }

  // Every field a key or click may change, for comparing before and after.
  struct View {
    int mode, colourMode;
    bool lines, points, drift, stats;
    float wobble, wobbleStep;
    bool operator==(const View&) const = default;
  };
  View Snapshot() const {
    return {form->Mode,  form->ColourMode, form->ShowLines, form->ShowPoints,
            form->Drift, form->ShowStats,  form->Wobble,    form->WobbleStep};
  }

  std::unique_ptr<Tmainform> form;
};

TEST_F(MainForm, CreationSetsCaptionTimersAndStartValues) {
  EXPECT_EQ(FromQt(form->windowTitle()), MakerLabel() + " - Flimmerbox 1.1 - Freeware");
  EXPECT_EQ(form->Points.size(), 500u);
  EXPECT_EQ(form->Mode, 6);
  EXPECT_EQ(form->ColourMode, 0);
  EXPECT_FALSE(form->ShowLines || form->ShowPoints || form->ShowStats || form->Drift || form->Busy);
  EXPECT_EQ(form->FramesPerSecond, 100);
  EXPECT_EQ(form->WobbleStep, 0.001f);
  EXPECT_EQ(form->Timer1->interval(), 10);
  EXPECT_EQ(form->Timer1->timerType(), Qt::PreciseTimer);
  EXPECT_EQ(form->Timer2->interval(), 1000);
  EXPECT_EQ(form->size(), QSize(385, 316));
  EXPECT_EQ(form->pos(), QPoint(192, 107));
}

TEST_F(MainForm, EachKeyChangesExactlyItsField) {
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
    View expected = Snapshot();
    row.change(expected);
    Press(row.key, row.modifiers);
    EXPECT_TRUE(Snapshot() == expected) << "key '" << row.key << "' with modifiers " << row.modifiers.toInt();
  }
}

TEST_F(MainForm, ModesAndColouringsWrapOnlyAtExactlyEightAndFive) {
  form->Mode = 0;
  for (int i = 0; i < 8; ++i) Press(' ');
  EXPECT_EQ(form->Mode, 0);
  form->ColourMode = 0;
  for (int i = 0; i < 5; ++i) Press('g');
  EXPECT_EQ(form->ColourMode, 0);
  form->Mode = 9;
  Press(' ');
  EXPECT_EQ(form->Mode, 10);
  form->Mode = -1;
  Press(' ');
  EXPECT_EQ(form->Mode, 0);
  form->ColourMode = 7;
  Press('g');
  EXPECT_EQ(form->ColourMode, 8);
}

// Values from a settings file can be anything: at the top of the 32-bit range the next
// press goes on to the bottom, as two's complement counts, and the frames go on.
TEST_F(MainForm, CountingOnFromTheLargestValueGoesToTheSmallest) {
  form->show();
  form->Mode = INT32_MAX;
  form->ColourMode = INT32_MAX;
  Press(' ');
  Press('g');
  EXPECT_EQ(form->Mode, INT32_MIN);
  EXPECT_EQ(form->ColourMode, INT32_MIN);
  Press(' ');
  EXPECT_EQ(form->Mode, INT32_MIN + 1);
  form->FrameCount = 1;
  form->Timer2Timer();
  EXPECT_EQ(form->StatsText, " 1 FPS Modus:-2147483647 ");
  Frame();
  EXPECT_EQ(form->FrameCount, 1);
}

TEST_F(MainForm, ClickOnThePictureActsAsTheSpaceKey) {
  form->Mode = 7;
  form->Wobble = 0.5f;
  form->WobbleStep = -0.001f;
  QTest::mouseClick(form->im, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(form->Mode, 0);
  EXPECT_EQ(form->Wobble, 0.0f);
  EXPECT_EQ(form->WobbleStep, -0.001f);
  QTest::mouseClick(form->im, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(form->Mode, 0);
}

TEST_F(MainForm, StatisticsLineShowsRateModeAndDrift) {
  form->FrameCount = 1234;
  form->Mode = 6;
  form->Timer2Timer();
  EXPECT_EQ(form->StatsText, " 1,234 FPS Modus:6 ");  // the tests run in the C locale
  EXPECT_EQ(form->FramesPerSecond, 1234);
  EXPECT_EQ(form->FrameCount, 0);
  form->FrameCount = 64;
  form->Mode = -1;
  form->Drift = true;
  form->Timer2Timer();
  EXPECT_EQ(form->StatsText, " 64 FPS Modus:-1 pm");
}

TEST_F(MainForm, AngleStepsByPiOverTheFrameRateAndWrapsAbove100) {
  form->show();
  form->Angle = 0;
  Frame();
  EXPECT_FLOAT_EQ(form->Angle, static_cast<float>(M_PI / 100));
  EXPECT_EQ(form->FrameCount, 1);

  form->Angle = 99.98f;
  Frame();
  EXPECT_NEAR(form->Angle, 99.98 + M_PI / 100 - 30 * M_PI, 1e-4);

  // A step too small to change the float leaves exactly 100, which does not wrap.
  form->Angle = 100.0f;
  form->FramesPerSecond = 2000000000;
  Frame();
  EXPECT_EQ(form->Angle, 100.0f);

  // No frame in the last second: the angle stays, the loop goes on.
  form->Angle = 1.5f;
  form->FramesPerSecond = 0;
  Frame();
  EXPECT_EQ(form->Angle, 1.5f);
}

TEST_F(MainForm, WobbleMovesOnlyInModesFiveAndSevenAndTurnsBeyondOne) {
  form->show();
  form->Mode = 6;
  form->Wobble = 0.3f;
  Frame();
  EXPECT_EQ(form->Wobble, 0.3f);
  form->Mode = 5;
  form->Wobble = 1.0f;
  form->WobbleStep = 0.001f;
  Frame();
  EXPECT_GT(form->Wobble, 1.0f);
  EXPECT_EQ(form->WobbleStep, -0.001f);
  form->Mode = 7;
  form->Wobble = -1.0f;
  Frame();
  EXPECT_LT(form->Wobble, -1.0f);
  EXPECT_EQ(form->WobbleStep, 0.001f);
}

TEST_F(MainForm, BusyFrameReturnsAtOnce) {
  form->show();
  form->Busy = true;
  form->Angle = 2.0f;
  Frame();
  EXPECT_EQ(form->FrameCount, 0);
  EXPECT_EQ(form->Angle, 2.0f);
  form->Busy = false;
  Frame();
  EXPECT_EQ(form->FrameCount, 1);
  EXPECT_FALSE(form->Busy);
}

TEST_F(MainForm, FrameFillsThePaintBoxAndDrawsTheCloud) {
  form->show();
  form->resize(200, 150);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));  // a window not on screen is not painted
  EXPECT_EQ(form->im->size(), QSize(200, 150));
  form->ShowPoints = false;
  Frame();
  EXPECT_EQ(form->BackBuffer.Width(), 200);
  EXPECT_EQ(form->BackBuffer.Height(), 150);
  EXPECT_EQ(ShownPicture(form->im).CountNotBlack(), 0);  // lines and squares off
  form->ShowPoints = true;
  Frame();
  const int withPoints = ShownPicture(form->im).CountNotBlack();
  EXPECT_GT(withPoints, 500);
  EXPECT_LT(withPoints, 200 * 150 / 2);  // mostly black
  form->ShowStats = true;
  form->StatsText = " 99 FPS Modus:6 ";
  Frame();
  EXPECT_EQ(ShownPicture(form->im).PixelAt(21, 21), 0xFFFFFFu);  // white cell of the text
  EXPECT_EQ(form->BackBuffer.PenColor(), 0u);
  EXPECT_EQ(form->BackBuffer.PenPos().y, 20);
}

// Three points drawn unprojected (mode 9) with lines on: the first line of a frame
// starts where the previous frame ended, unless the picture got a new size.
TEST_F(MainForm, FirstLineContinuesFromLastFrameUntilTheSizeChanges) {
  form->show();
  form->resize(16, 12);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->Mode = 9;
  form->ShowLines = true;
  form->Points = {{2, 8, 0, 0x0000FF}, {6, 8, 0, 0x00FF00}, {10, 2, 0, 0xFF0000}};
  Frame();
  EXPECT_EQ(ShownPicture(form->im).PixelAt(6, 5), 0u);
  Frame();  // starts at (10, 2) in the last point's blue
  EXPECT_EQ(ShownPicture(form->im).PixelAt(6, 5), 0xFF0000u);
  form->resize(17, 12);
  Frame();  // a new picture: starts at (0, 0) in black
  EXPECT_EQ(ShownPicture(form->im).PixelAt(6, 5), 0u);
  EXPECT_EQ(ShownPicture(form->im).PixelAt(1, 4), 0u);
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
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->ShowPoints = true;
  for (const QSize size : {QSize(1400, 900), QSize(385, 316)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    form->resize(size);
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
          form->resize(size - QSize(100, 40));
          QCoreApplication::processEvents();
          break;
        case 130: Press('l'); break;
        case 140: Press('l'); break;
        case 150: Press('f'); break;
        case 170: Press('g'); break;
        default: break;
      }
      const ShownPicture before(form->im);
      Frame();
      const ShownPicture shown(form->im);
      ASSERT_TRUE(shown.Valid());
      if (qEnvironmentVariableIsSet("FLIMMERBOX_EXPECT_SHARED_IMAGE")) {
        ASSERT_TRUE(form->im->SharesImage()) << "frames go through the image shared with the X server";
      }
      if (!form->im->DrewWhole() && before.Width() == shown.Width() && before.Height() == shown.Height()) {
        ++asChanges;
        flushedWhole += form->im->PaintedRegion() == QRegion(form->im->rect());
        int outside = 0;
        shown.ForEachDifference(before, [&](int x, int y) { outside += !form->im->PaintedRegion().contains(QPoint(x, y)); });
        ASSERT_EQ(outside, 0) << "pixels changed outside the painted region";
      }
      if (frame % 5 != 4) continue;  // changes go on over changes until the picture is drawn whole
      form->im->PaintWhole();
      ASSERT_TRUE(form->im->DrewWhole());
      ASSERT_TRUE(ShownPicture(form->im) == shown);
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
  form->show();
  form->resize(400, 300);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->ShowPoints = false;
  form->ShowLines = false;
  Frame();
  int paints = 0;
  QObject::connect(form->im, &TPaintBox::painted, [&] { ++paints; });
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(ShownPicture(form->im).CountNotBlack(), 0);
  form->ShowPoints = true;
  Frame();
  EXPECT_EQ(paints, 1);
  EXPECT_GT(ShownPicture(form->im).CountNotBlack(), 500);
}

}  // namespace
