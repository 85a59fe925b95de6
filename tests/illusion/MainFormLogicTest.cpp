// The main window's logic on the stand-in widgetset: its description, keys and clicks,
// the frame loop's state, and which paints it asks for.
#include "illusion/Flimmerbox_.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "MakerSettings.h"
#include "app/ProgramGlobals.h"
#include "illusion/cloud/Random.h"
#include "tests/standin/StandInWidgetset.h"

namespace {

std::string MakeFolder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("flimmerbox-" + name + "-XXXXXX")).string();
  return std::string(::mkdtemp(pattern.data())) + "/";
}

// The main window as the program makes it, the program's identity as start-up sets it,
// its settings file in a fresh folder.
class MainFormLogic : public testing::Test {
 protected:
  void SetUp() override {
    ProgramName = "Flimmerbox";
    ProgramTitle = "Flimmerbox 1.1";
    SavePath = ProgramDir = MakeFolder("form");
    RandSeed(4711);
    form = std::make_unique<Tmainform>();
  }
  void TearDown() override {
    form.reset();
    std::filesystem::remove_all(SavePath);
  }
  // The timers stopped: each test drives the frames itself.
  void StopTimers() {
    form->Timer1.SetEnabled(false);
    form->Timer2.SetEnabled(false);
  }
  void Frame() { form->Timer1Timer(); }
  void Press(char key) { set.TypeKey(*form, key); }
  StandInPaintBox& Box() { return set.Of(form->im); }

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

  StandInScope scope;
  StandInWidgetset& set = scope.set;
  std::unique_ptr<Tmainform> form;
};

TEST_F(MainFormLogic, DescriptionGivesNameCaptionPlaceAndComponents) {
  StandInForm& peer = set.Of(*form);
  EXPECT_EQ(form->Name(), "mainform");
  EXPECT_EQ(peer.Caption(), MakerLabel() + " - Flimmerbox 1.1 - Freeware");
  EXPECT_TRUE(form->Sizeable());
  EXPECT_TRUE(peer.IconSet());
  EXPECT_EQ(form->OuterRect(), (Rect{192, 107, 393, 343}));
  EXPECT_EQ(form->ClientSize(), (Size{385, 316}));  // with the assumed frame of 4, 23, 4, 4
  EXPECT_EQ(form->im.Width(), 385);
  EXPECT_EQ(form->im.Height(), 316);
  EXPECT_EQ(set.FindPaintBox(*form, "im"), &Box());
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(peer.Font(), (FontSpec{"MS Sans Serif", 11}));
}

TEST_F(MainFormLogic, CreationSetsTimersAndStartValues) {
  EXPECT_EQ(form->Points.size(), 500u);
  EXPECT_EQ(form->Mode, 6);
  EXPECT_EQ(form->ColourMode, 0);
  EXPECT_FALSE(form->ShowLines || form->ShowPoints || form->ShowStats || form->Drift || form->Busy);
  EXPECT_EQ(form->FramesPerSecond, 100);
  EXPECT_EQ(form->WobbleStep, 0.001f);
  EXPECT_EQ(form->Timer1.Interval(), 10);
  EXPECT_TRUE(set.Of(form->Timer1).Precise());
  EXPECT_TRUE(form->Timer1.Enabled());
  EXPECT_EQ(form->Timer2.Interval(), 1000);
  EXPECT_FALSE(set.Of(form->Timer2).Precise());
  EXPECT_TRUE(form->Timer2.Enabled());
  EXPECT_EQ(set.FindTimer(*form, "Timer1"), &set.Of(form->Timer1));
  EXPECT_EQ(set.FindTimer(*form, "Timer2"), &set.Of(form->Timer2));
}

// The timers run the frame loop and the statistics: a tick of each does their work.
TEST_F(MainFormLogic, TimersDriveTheFramesAndTheRate) {
  form->Show();
  const int shown = form->FrameCount;
  ASSERT_TRUE(set.Tick(form->Timer1));
  EXPECT_EQ(form->FrameCount, shown + 1);
  ASSERT_TRUE(set.Tick(form->Timer2));
  EXPECT_EQ(form->FramesPerSecond, shown + 1);
  EXPECT_EQ(form->FrameCount, 0);
}

// Showing draws the first frame at once, whole, and starts the ticks anew from there.
TEST_F(MainFormLogic, ShowingDrawsTheFirstFrameAtOnce) {
  form->Show();
  EXPECT_EQ(form->FrameCount, 1);
  EXPECT_EQ(Box().wholeCalls, 1);
  EXPECT_EQ(Box().wholeDraws, 1);
  EXPECT_EQ(set.Of(form->Timer1).restarts, 1);
  EXPECT_TRUE(form->Timer1.Enabled());
}

TEST_F(MainFormLogic, ShowingWithTheFrameTimerStoppedDrawsNothing) {
  StopTimers();
  form->Show();
  EXPECT_EQ(form->FrameCount, 0);
  EXPECT_EQ(Box().wholeCalls + Box().changedCalls, 0);
  EXPECT_EQ(set.Of(form->Timer1).restarts, 0);
}

TEST_F(MainFormLogic, EachKeyChangesExactlyItsField) {
  const struct {
    char key;
    void (*change)(View&);
  } table[] = {
      {'l', [](View& v) { v.lines = !v.lines; }},
      {'p', [](View& v) { v.points = !v.points; }},
      {'m', [](View& v) { v.drift = !v.drift; }},
      {'g', [](View& v) { v.colourMode = 1; }},
      {'f', [](View& v) { v.stats = !v.stats; }},
      {' ', [](View& v) { v.mode = 7, v.wobble = 0; }},
      {'L', [](View&) {}},
      {'P', [](View&) {}},
      {'M', [](View&) {}},
      {'G', [](View&) {}},
      {'F', [](View&) {}},
      {'x', [](View&) {}},
      {'0', [](View&) {}},
      {'\r', [](View&) {}},
      {'\x1b', [](View&) {}},
  };
  for (const auto& row : table) {
    form->Mode = 6;
    form->ColourMode = 0;
    form->Wobble = 0.25f;
    form->WobbleStep = -0.001f;
    View expected = Snapshot();
    row.change(expected);
    Press(row.key);
    EXPECT_TRUE(Snapshot() == expected) << "key " << int(row.key);
  }
}

TEST_F(MainFormLogic, EveryKeyTwiceGivesTheSwitchesBack) {
  const View before = Snapshot();
  for (const char key : {'l', 'p', 'm', 'f'}) {
    Press(key);
    EXPECT_FALSE(Snapshot() == before) << key;
    Press(key);
    EXPECT_TRUE(Snapshot() == before) << key;
  }
}

TEST_F(MainFormLogic, ModesAndColouringsWrapOnlyAtExactlyEightAndFive) {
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
TEST_F(MainFormLogic, CountingOnFromTheLargestValueGoesToTheSmallest) {
  StopTimers();
  form->Show();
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

TEST_F(MainFormLogic, ClickOnThePictureActsAsTheSpaceKey) {
  form->Mode = 7;
  form->Wobble = 0.5f;
  form->WobbleStep = -0.001f;
  set.Click(form->im);
  EXPECT_EQ(form->Mode, 0);
  EXPECT_EQ(form->Wobble, 0.0f);
  EXPECT_EQ(form->WobbleStep, -0.001f);
}

TEST_F(MainFormLogic, StatisticsLineShowsRateModeAndDrift) {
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

TEST_F(MainFormLogic, AngleStepsByPiOverTheFrameRateAndWrapsAbove100) {
  StopTimers();
  form->Show();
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

TEST_F(MainFormLogic, WobbleMovesOnlyInModesFiveAndSevenAndTurnsBeyondOne) {
  StopTimers();
  form->Show();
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

TEST_F(MainFormLogic, BusyFrameReturnsAtOnce) {
  StopTimers();
  form->Show();
  form->Busy = true;
  form->Angle = 2.0f;
  Frame();
  EXPECT_EQ(form->FrameCount, 0);
  EXPECT_EQ(form->Angle, 2.0f);
  EXPECT_EQ(Box().wholeCalls + Box().changedCalls, 0);
  form->Busy = false;
  Frame();
  EXPECT_EQ(form->FrameCount, 1);
  EXPECT_FALSE(form->Busy);
}

// A frame that paints the box while it is drawn finds Busy set and returns: one frame
// does not start inside another.
TEST_F(MainFormLogic, AFrameInsideAFrameReturnsAtOnce) {
  StopTimers();
  form->Show();
  int inner = -1;
  form->im.OnPainted = [&] {
    EXPECT_TRUE(form->Busy);
    const int before = form->FrameCount;
    Frame();
    inner = form->FrameCount - before;
  };
  Frame();
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(form->FrameCount, 1);
  EXPECT_FALSE(form->Busy);
}

TEST_F(MainFormLogic, FramesTakeTheSizeOfThePaintBox) {
  StopTimers();
  form->Show();
  form->Place({0, 0, 208, 177});
  Frame();
  EXPECT_EQ(form->BackBuffer.Width(), 200);
  EXPECT_EQ(form->BackBuffer.Height(), 150);
  EXPECT_EQ(Box().Shown().size(), 200u * 150u);
}

// Squares without lines: after a whole first frame only the changes are painted; in a
// window under 2^18 pixels they are flushed as the whole box, in a larger one as the
// changed rectangles, each inside the box and together less than it.
TEST_F(MainFormLogic, OnlyTheChangesArePaintedWhereLittleChanges) {
  StopTimers();
  form->Show();
  form->ShowPoints = true;
  Frame();
  const int whole = Box().wholeCalls;
  Frame();
  EXPECT_EQ(Box().wholeCalls, whole);
  ASSERT_EQ(Box().changedCalls, 1);
  EXPECT_EQ(Box().lastChanged, (std::vector<PixelRect>{{0, 0, 385, 316}}));

  form->Place({0, 0, 1408, 927});  // a client area of 1400 x 900
  Frame();
  EXPECT_EQ(Box().wholeCalls, whole + 1);  // a new size: whole
  Frame();
  ASSERT_EQ(Box().changedCalls, 2);
  ASSERT_FALSE(Box().lastChanged.empty());
  std::int64_t area = 0;
  for (const PixelRect& r : Box().lastChanged) {
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1400 && r.bottom <= 900 && r.left < r.right && r.top < r.bottom);
    area += r.Area();
  }
  EXPECT_LT(area, 1400 * 900);
}

// A switch changed or a frame that was not drawn: the next frame is painted whole, and
// the one after it as changes again.
TEST_F(MainFormLogic, AChangedSwitchOrAnUndrawnFramePaintsTheNextWhole) {
  StopTimers();
  form->Show();
  form->ShowPoints = true;
  Frame();
  Frame();
  for (const char key : {'g', 'f', ' ', 'f', 'm'}) {
    const int whole = Box().wholeCalls, changed = Box().changedCalls;
    Press(key);
    Frame();
    const int expectedWhole = key == 'm' ? whole : whole + 1;  // drift is no switch of the picture
    EXPECT_EQ(Box().wholeCalls, expectedWhole) << key;
    Frame();
    EXPECT_EQ(Box().changedCalls, changed + (key == 'm' ? 2 : 1)) << key;
    EXPECT_EQ(Box().wholeCalls, expectedWhole) << key;
  }
  form->Hide();
  Frame();  // the window cannot be seen: nothing drawn
  EXPECT_FALSE(form->im.Painted());
  form->Show();
  const int whole = Box().wholeCalls;
  form->Timer1Timer();
  EXPECT_EQ(Box().wholeCalls, whole + 1);
}

// With neither squares nor lines nothing changes from frame to frame: once the black
// picture is drawn, the box is not painted again.
TEST_F(MainFormLogic, AnUnchangingPictureIsNotPaintedAgain) {
  StopTimers();
  form->Show();
  form->ShowPoints = false;
  form->ShowLines = false;
  Frame();
  const int calls = Box().wholeCalls + Box().changedCalls;
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_EQ(Box().wholeCalls + Box().changedCalls, calls);
  form->ShowPoints = true;
  Frame();
  EXPECT_EQ(Box().wholeCalls + Box().changedCalls, calls + 1);
}

// The statistics line is drawn as a change where it comes, changes and goes.
TEST_F(MainFormLogic, TheStatisticsLineIsPartOfTheChanges) {
  StopTimers();
  form->Show();
  form->ShowPoints = true;
  form->ShowStats = true;
  form->StatsText = " 99 FPS Modus:6 ";
  form->Place({0, 0, 1408, 927});
  Frame();
  Frame();
  ASSERT_FALSE(Box().lastChanged.empty());
  ASSERT_FALSE(set.rendered.empty());
  EXPECT_EQ(set.rendered.back().text, form->StatsText);
  const Size text = set.TextExtent(set.rendered.back().font, form->StatsText);
  int uncovered = 0;
  for (int y = 20; y < 20 + text.height; ++y) {
    for (int x = 20; x < 20 + text.width; ++x) {
      bool covered = false;
      for (const PixelRect& r : Box().lastChanged) covered = covered || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
      uncovered += !covered;
    }
  }
  EXPECT_EQ(uncovered, 0) << "the statistics line at 20, 20 is among the changes";
  EXPECT_EQ(form->BackBuffer.PenColor(), 0u);
  EXPECT_EQ(form->BackBuffer.PenPos().y, 20);
}

// Showing restores the placement and the picture settings from the settings file.
TEST_F(MainFormLogic, ShowingRestoresPlacementAndSettings) {
  StopTimers();
  std::ofstream(SavePath + "Flimmerbox.ini", std::ios::binary)
      << "[Fenstermainform]\r\nVonOben=40\r\nLinks=30\r\nHoehe=300\r\nBreite=400\r\n"
         "[ini]\r\nmodus=3\r\nlinien=1\r\npunkte=0\r\ngrau=2\r\n";
  form->Show();
  EXPECT_EQ(form->OuterRect(), (Rect{30, 40, 400, 300}));
  EXPECT_EQ(set.Of(*form).placementsWithinReach, 1);
  EXPECT_EQ(form->Mode, 3);
  EXPECT_TRUE(form->ShowLines);
  EXPECT_FALSE(form->ShowPoints);
  EXPECT_EQ(form->ColourMode, 2);
  EXPECT_TRUE(set.messages.empty());
}

// Without a file the picture settings of a run without one: mode 0 with points.
TEST_F(MainFormLogic, ShowingWithoutASettingsFileUsesTheDefaults) {
  StopTimers();
  form->Show();
  EXPECT_EQ(form->Mode, 0);
  EXPECT_FALSE(form->ShowLines);
  EXPECT_TRUE(form->ShowPoints);
  EXPECT_EQ(form->ColourMode, 0);
  EXPECT_EQ(form->OuterRect(), (Rect{192, 107, 393, 343}));
}

// A settings file that cannot be read is reported in the plain message box; the
// window opens with the defaults all the same, the first frame drawn.
TEST_F(MainFormLogic, AnUnreadableSettingsFileIsReportedAndTheWindowOpens) {
  std::filesystem::create_directory(SavePath + "Flimmerbox.ini");
  form->Mode = 4;
  form->Show();
  ASSERT_EQ(set.messages.size(), 1u);
  EXPECT_NE(set.messages[0].text.find("Flimmerbox.ini"), std::string::npos) << set.messages[0].text;
  EXPECT_EQ(form->Mode, 0);
  EXPECT_TRUE(form->ShowPoints);
  EXPECT_EQ(form->FrameCount, 1);
}

}  // namespace
