// The stand-in widgetset itself: a small form with a paint box, a timer and two
// buttons, driven as the forms' tests drive the program's.
#include "tests/standin/StandInWidgetset.h"

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Icon.h"
#include "platform/PaintCanvas.h"
#include "platform/Screen.h"
#include "platform/TextPainter.h"

namespace {

// The designed 200 x 100 is the client area at (10, 20); the frame comes on top of it, so the
// outer rectangles expected below are larger.
const FormValues kTestForm{"testform", "Probe", {10, 20, 200, 100}, {"Arial", 13}, FormKind::FixedDialog,
                           kButtonFaceColor, true, false};
constexpr PaintBoxValues kBox{"box", {0, 0, 200, 100}};
constexpr TimerValues kTimer{"tick", 10, true};
const ButtonValues kYes{"yes", {8, 60, 75, 25}, "&Ja", {"Arial", 13}, "", "", "", MouseCursor::Arrow, false, 6};
// The two buttons differ in what the modal tests rely on: the results 6 and 7, and the flag that
// makes this one the default button.
const ButtonValues kNo{"no", {90, 60, 75, 25}, "&Nein", {"Arial", 13}, "", "", "", MouseCursor::Arrow, true, 7};

// Members are constructed in declaration order, so yes is made before no and is the button that
// gets the focus on the first show. Swapping the two would break the focus test.
class TestForm : public TForm {
 public:
  TestForm() : TForm(kTestForm), box(*this, kBox), timer(*this, kTimer), yes(*this, kYes), no(*this, kNo) {}
  TPaintBox box;
  TTimer timer;
  TBitBtn yes;
  TBitBtn no;
};

class StandIn : public ::testing::Test {
 protected:
  // Must stay declared before set, which refers into it. A form made in a test body is gone before
  // this scope uninstalls the widgetset, so its peers never outlive the set they belong to.
  StandInScope scope;
  StandInWidgetset& set = scope.set;
};

TEST_F(StandIn, FormKeepsItsDesignedClientAreaWithTheAssumedFrame) {
  TestForm form;
  // Width 200 + 4 + 4 = 208, height 100 + 23 + 4 = 127.
  EXPECT_EQ(form.OuterRect(), (Rect{10, 20, 208, 127}));
  EXPECT_EQ(form.ClientSize(), (Size{200, 100}));
  EXPECT_EQ(form.box.Width(), 200);
  EXPECT_EQ(set.Of(form).Caption(), "Probe");
  ASSERT_EQ(set.FindForm("testform"), &set.Of(form));
  form.Place({50, 60, 300, 200});
  EXPECT_EQ(form.OuterRect(), (Rect{50, 60, 300, 200}));
  // The box follows the client area of the placed form: 300 - 8 = 292 wide and 200 - 27 = 173
  // high.
  EXPECT_EQ(form.box.Width(), 292);
  EXPECT_EQ(form.box.Height(), 173);
}

TEST_F(StandIn, FixedSizeStaysWhenPlacedAndCentresOnTheWorkArea) {
  TestForm form;
  int fitted = 0;
  form.OnFitted([&] { ++fitted; });
  form.FixClientSize({256, 67});
  form.Place({0, 0, 500, 500});
  // The fixed client size gives 256 + 8 = 264 by 67 + 27 = 94; placing moves the form but its 500
  // x 500 is ignored.
  EXPECT_EQ(form.OuterRect(), (Rect{0, 0, 264, 94}));
  form.Centre();
  // Centred on the 1024 x 768 work area: (1024 - 264) / 2 = 380 and (768 - 94) / 2 = 337.
  EXPECT_EQ(form.OuterRect(), (Rect{380, 337, 264, 94}));
  // Fixing the size, placing and centring each ran the handler once.
  EXPECT_EQ(fitted, 3);
}

TEST_F(StandIn, ShowRunsOnShowAndGivesTheFirstButtonTheFocus) {
  TestForm form;
  int shown = 0;
  form.OnShow = [&] { ++shown; };
  EXPECT_FALSE(form.Visible());
  form.Show();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(form.yes.Focused());
  form.no.SetFocus();
  EXPECT_FALSE(form.yes.Focused());
  EXPECT_TRUE(form.no.Focused());
}

TEST_F(StandIn, ModalLoopEndsWithTheClickedButtonsResult) {
  TestForm form;
  int clicks = 0;
  form.yes.OnClick = [&] { ++clicks; };
  // Runs inside ShowModal, so the modal state has to be checked here; by the time ShowModal
  // returns, the form is hidden and no longer modal.
  set.answerModal = [&](StandInForm& shown) {
    EXPECT_EQ(&shown, &set.Of(form));
    EXPECT_TRUE(form.Modal());
    set.Click(form.yes);
  };
  EXPECT_EQ(form.ShowModal(), 6);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Modal());
  ASSERT_EQ(set.modalRuns.size(), 1u);
  EXPECT_EQ(set.modalRuns[0].name, "testform");
  EXPECT_EQ(set.modalRuns[0].result, 6);
}

TEST_F(StandIn, UnansweredModalLoopIsClosedByTheCloseBox) {
  TestForm form;
  int closed = 0;
  form.OnClose = [&] { ++closed; };
  // With no answerModal set, the loop ends through the close box, which is what fires OnClose.
  EXPECT_EQ(form.ShowModal(), kModalCancel);
  EXPECT_EQ(closed, 1);
  set.answerModal = [&](StandInForm&) { form.EndModal(42); };
  EXPECT_EQ(form.ShowModal(), 42);
  // Still 1, because EndModal ends the loop without going through the close box.
  EXPECT_EQ(closed, 1);
}

TEST_F(StandIn, KeysReachTheFormThenEscapeAndReturnActAsInADialog) {
  TestForm form;
  std::string typed;
  form.OnKeyPress = [&](char& key) { typed += key; };
  set.answerModal = [&](StandInForm&) { set.TypeKey(form, '\r'); };
  EXPECT_EQ(form.ShowModal(), 7);  // the default button, not the focused one
  set.answerModal = [&](StandInForm&) {
    set.TypeKey(form, 'x');
    EXPECT_TRUE(form.Modal());
    set.TypeKey(form, '\x1b');
    // Counts only the Escape: the first run ended through the default button, without a close.
    // Checking inside the callback shows that the key closes the form at once.
    EXPECT_EQ(set.Of(form).closes, 1);
  };
  EXPECT_EQ(form.ShowModal(), kModalCancel);
  // The handler sees every key before the dialog acts on it, including the Return and the Escape
  // that end the two loops.
  EXPECT_EQ(typed, "\rx\x1b");
}

TEST_F(StandIn, DisabledButtonAndTimerDoNothing) {
  TestForm form;
  int clicks = 0, ticks = 0;
  form.no.OnClick = [&] { ++clicks; };
  form.timer.OnTimer = [&] { ++ticks; };
  EXPECT_TRUE(set.Tick(form.timer));
  form.timer.SetEnabled(false);
  EXPECT_FALSE(set.Tick(form.timer));
  form.no.SetEnabled(false);
  set.Click(form.no);
  EXPECT_EQ(clicks, 0);
  // Only the first Tick counted; the timer is enabled from the start.
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(set.Of(form.timer).Precise());
}

TEST_F(StandIn, PaintsDrawIntoTheBoxsPictureOnlyWhileShown) {
  TestForm form;
  Canvas canvas;
  // Has to match the box's size, since only then does the canvas draw into the box's own picture,
  // which is read at the end.
  canvas.SetSize(200, 100);
  std::vector<bool> draws;
  int painted = 0;
  form.box.OnPainted = [&] { ++painted; };
  form.box.SetPainter(&canvas, [&](bool whole) {
    draws.push_back(whole);
    canvas.FillPixelRect(0, 0, 1, 1, Canvas::PixelFromColor(0x0000FF));
  });
  // The form is still hidden, so this request is counted in wholeCalls but the painter does not
  // run.
  form.box.PaintWhole();
  EXPECT_FALSE(form.box.Painted());
  form.Show();
  form.box.PaintWhole();
  EXPECT_TRUE(form.box.Painted());
  form.box.PaintChanged({{0, 0, 4, 4}});
  // An empty list is counted as a call but draws nothing, hence two changedCalls and one
  // changedDraws.
  form.box.PaintChanged({});
  EXPECT_TRUE(form.box.Painted());
  StandInPaintBox& box = set.Of(form.box);
  EXPECT_EQ(box.wholeCalls, 2);
  EXPECT_EQ(box.changedCalls, 2);
  EXPECT_EQ(box.wholeDraws, 1);
  EXPECT_EQ(box.changedDraws, 1);
  EXPECT_EQ(draws, (std::vector<bool>{true, false}));
  // OnPainted follows actual draws, one whole and one for changes, not the four requests.
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(box.Shown()[0], 0xFFFF0000u);  // red, 0xFFRRGGBB
}

TEST_F(StandIn, FontModelMeasuresAndRendersTheExtent) {
  // 13 / 2 + 1 = 7 per character, times 3 is 21; the line is 13 + 3 = 16 high.
  EXPECT_EQ(set.TextExtent({"Arial", 13}, "abc"), (Size{21, 16}));
  std::unique_ptr<PaintCanvas> canvas = MakeMeasuringCanvas();
  // A negative height is the character height without the extra 3: 11 / 2 + 1 = 6 per character,
  // and a line of 14.
  canvas->SetFont({"Arial", -11, 0, 0});
  EXPECT_EQ(canvas->TextWidth("abcd"), 24);
  EXPECT_EQ(canvas->TextHeight("abcd"), 14);
  canvas->SetFontHeight(16);  // the whole line
  // A line of 16 means 16 - 3 = 13 pixels, so 13 / 2 + 1 = 7.
  EXPECT_EQ(canvas->TextWidth(U'x'), 7);
  TextPicture picture;
  set.RenderText({"Arial", 10}, "ab", 0x0000FF, nullptr, picture);
  EXPECT_EQ(picture.width, 12);
  EXPECT_EQ(picture.height, 13);
  EXPECT_EQ(picture.pixels.size(), 156u);
  // The last of 12 x 13 = 156 pixels is filled too. The colour has red in its low byte, while the
  // pixel has it above green and blue.
  EXPECT_EQ(picture.pixels[155], 0xFFFF0000u);
}

TEST_F(StandIn, FontsHoldWhatTheTableSays) {
  set.SetFontHolds("Symbol", U"ab\u03b1");
  // The face is found despite its letter case.
  EXPECT_TRUE(SystemFontHolds("symbol", U'\u03b1'));
  EXPECT_FALSE(SystemFontHolds("Symbol", U'c'));
  EXPECT_FALSE(SystemFontHolds("Arial", U'a'));
}

TEST_F(StandIn, LabelsAreSizedToTheirTextInTheFormsFont) {
  TestForm form;
  TLabel label(form, "label", {5, 6}, ReadableText::FromUtf8("eins\nzw\xc3\xb6lf"));
  // The longer line sets the width, 5 x 7 = 35, with the two-byte letter counted once; two lines
  // of 16 make 32.
  EXPECT_EQ(label.Bounds(), (Rect{5, 6, 35, 32}));  // "zwölf": five characters
  TImage image(form, "image", {1, 2}, StandardIcon::Question);
  EXPECT_EQ(image.Bounds(), (Rect{1, 2, 32, 32}));
}

TEST_F(StandIn, GraphicControlPaintsOnARecordingCanvasAndIsClicked) {
  TestForm form;
  TGraphicControl control(form, {"control", {4, 4, 50, 20}, {"Arial", 13}});
  int clicks = 0;
  control.OnClick = [&] { ++clicks; };
  control.OnPaint = [](PaintCanvas& canvas) { canvas.TextOut(1, 2, "Hallo"); };
  // The set owns the canvas, so the pointer stays valid for the checks below. The form need not be
  // shown for this.
  const StandInCanvas* canvas = set.PaintControl(control);
  ASSERT_EQ(canvas->drawn.size(), 1u);
  EXPECT_EQ(canvas->drawn[0].text, "Hallo");
  // Six per character comes from a height of 10 or 11 pixels, so the fresh canvas does not measure
  // in the control's 13-pixel font, which would give 7.
  EXPECT_EQ(canvas->drawn[0].x2, 1 + 5 * 6);
  set.Click(control);
  control.SetVisible(false);
  set.Click(control);
  // The second click hit an invisible control and was dropped.
  EXPECT_EQ(clicks, 1);
  control.SetBounds({0, 0, 10, 10});
  EXPECT_EQ(set.Of(control).Bounds(), (Rect{0, 0, 10, 10}));
}

TEST_F(StandIn, MessagesAndBeepsAreRecorded) {
  CurrentWidgetset().Beep(0x30);
  CurrentWidgetset().ShowPlainMessage("Text", "Titel");
  EXPECT_EQ(set.beeps, (std::vector<unsigned>{0x30}));
  ASSERT_EQ(set.messages.size(), 1u);
  EXPECT_EQ(set.messages[0].text, "Text");
  EXPECT_EQ(set.messages[0].title, "Titel");
}

// The layer's free functions reach the stand-in's values.
TEST_F(StandIn, ScreensAreTheSetValues) {
  set.screenSize = Size{800, 600};
  set.screenBits = 16;
  set.screenRefresh = 0;
  set.virtualScreen = {1824, 768};
  set.positionsKnown = false;
  EXPECT_EQ(PrimaryScreenSize(), (Size{800, 600}));
  const std::optional<ScreenMode> mode = PrimaryScreenMode();
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(mode->width, 800);
  EXPECT_EQ(mode->height, 600);
  EXPECT_EQ(mode->bitsPerPixel, 16);
  EXPECT_EQ(mode->refreshRate, 0);
  EXPECT_EQ(VirtualScreenSize(), (Size{1824, 768}));
  EXPECT_FALSE(WindowPositionsKnown());
  // Without a primary screen there is no mode either, although the bits and refresh rate are still
  // set.
  set.screenSize.reset();
  EXPECT_FALSE(PrimaryScreenSize().has_value());
  EXPECT_FALSE(PrimaryScreenMode().has_value());
}

TEST_F(StandIn, TheMainIconIsTheSetOne) {
  EXPECT_TRUE(ApplicationIcon().Empty());
  static const int token = 0;
  // The aliasing constructor with an empty owner yields a non-null pointer that owns nothing and
  // deletes nothing. The token only lends its address: the icon is compared by pointer and its
  // data must not be read.
  set.appIcon = TIcon(std::shared_ptr<const TIcon::Data>(std::shared_ptr<const int>(), reinterpret_cast<const TIcon::Data*>(&token)));
  EXPECT_EQ(ApplicationIcon().Get(), set.appIcon.Get());
}

// CallSoon only queues; RunSoon runs in order, with what a task queues after the rest.
TEST_F(StandIn, CallSoonQueuesForTheTestToRun) {
  std::string ran;
  CallSoon([&] {
    ran += "a";
    CallSoon([&] { ran += "c"; });
  });
  CallSoon([&] { ran += "b"; });
  EXPECT_EQ(ran, "");
  // Two, not three: the nested task is queued only once the first one runs, and so lands behind
  // "b".
  EXPECT_EQ(set.soon.size(), 2u);
  EXPECT_EQ(set.RunSoon(), 3);
  EXPECT_EQ(ran, "abc");
  EXPECT_TRUE(set.soon.empty());
  EXPECT_EQ(set.RunSoon(), 0);
}

TEST_F(StandIn, TerminationsAndTheDefaultTitleAreTheStandInsOwn) {
  // Only records the exit code, so the test carries on and can call it again.
  TerminateApplication(3);
  TerminateApplication(0);
  EXPECT_EQ(set.terminations, (std::vector<int>{3, 0}));
  // The name is cut at the first "."; "F" is kept and the letters after it are lowered.
  EXPECT_EQ(DefaultApplicationTitle("FLIMMERBOX.bin").Utf8(), "Flimmerbox");
  EXPECT_EQ(DefaultApplicationTitle("x").Utf8(), "x");
  EXPECT_EQ(DefaultApplicationTitle("").Utf8(), "");
}

}  // namespace
