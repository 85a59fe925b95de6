// The notice's layout and its ways of closing on the stand-in widgetset: every
// character of its 11-pixel font is 6 pixels wide, every line 14 high, the frame 4
// pixels at the sides and the bottom and 23 on top, the primary screen 1024 wide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "controls/MyLabel.h"
#include "controls/NoticeDialog.h"
#include "tests/standin/StandInWidgetset.h"

namespace {

constexpr int kCharWidth = 6;
constexpr int kLineHeight = kNoticeFontPixels + 3;  // |font height| + 3, also the stand-in's line
constexpr int kHalf = 512;
constexpr int kFrameWidth = StandInForm::kFrame.left + StandInForm::kFrame.right;

// What the open notice showed, read while it is open.
struct Seen {
  std::string caption;
  const TIcon::Data* icon = nullptr;
  FontSpec font;
  FormValues values{};
  Size client;
  Rect outer;
  Rect label;
  bool autosize = false;
  std::string labelCaption;
  FontSpec labelFont;
  std::vector<std::string> drawn;  // the label's texts as it paints them
  Rect button;
  std::string buttonText;
  bool buttonDefault = false;
  int result = -1;
};

// A label as the notice makes it before any wrapping: 11 pixels, sizing itself.
struct Reference {
  explicit Reference(const std::string& text)
      : form({"reference", "", {0, 0, 600, 400}, {"MS Sans Serif", kNoticeFontPixels}}),
        label(form, {.name = "label", .bounds = {8, 8, 50, 20}, .font = {"MS Sans Serif", kNoticeFontPixels},
                     .caption = text.c_str(), .autosize = true}) {}
  // The height its own layout needs at that width, wrapping at blanks.
  int HeightAt(int width) {
    label.setAutosize(false);
    label.Resize({width, label.Height()});
    return label.TextHeight();
  }
  TForm form;
  TMyLabel label;
};

// The width of a one-line label of plain words: the text's advance + 2, at least 22.
int OneLineWidth(const std::string& text) { return std::max(20, static_cast<int>(text.size()) * kCharWidth) + 2; }

// Words until the one-line label is wider than `times` half screens.
std::string WiderThan(int times) {
  std::string text;
  for (int i = 0; OneLineWidth(text) <= times * kHalf; ++i) text += i % 2 ? "Zeile " : "Hinweis ";
  return text + "Ende";
}

using Answer = std::function<void(StandInWidgetset&, StandInForm&)>;

// An icon of its own, told apart by its address only: the stand-in never looks inside.
TIcon OwnIcon() {
  static const int token = 0;
  return TIcon(std::shared_ptr<const TIcon::Data>(std::shared_ptr<const int>(), reinterpret_cast<const TIcon::Data*>(&token)));
}

class NoticeOnStandIn : public ::testing::Test {
 protected:
  NoticeOnStandIn() {
    ProgramTitle = "Flimmerbox 1.1";
    AppIcon = OwnIcon();
  }
  ~NoticeOnStandIn() override { AppIcon = TIcon(); }

  // Shows the notice with the stand-in's primary screen 1024 pixels wide (or the one
  // given; none: no screen); once it is
  // showing, records what it shows and lets `answer` close it. The answer ends a loop
  // still open with 99.
  Seen ShowAndAnswer(const std::string& text, const Answer& answer, std::optional<Size> screen = Size{1024, 768}) {
    Seen seen;
    set.answerModal = [&](StandInForm& form) {
      seen.caption = form.Caption();
      seen.icon = form.Icon();
      seen.font = form.Font();
      seen.values = form.Values();
      seen.client = form.ClientSize();
      seen.outer = form.OuterRect();
      StandInControl* label = set.FindControl(form.Owner(), "MyLabel1");
      StandInButton* button = set.FindButton(form.Owner(), "Okbutton1");
      ASSERT_NE(label, nullptr);
      ASSERT_NE(button, nullptr);
      seen.label = label->Bounds();
      seen.labelFont = label->graphic->Font();
      for (const StandInCanvas::Drawn& d : set.PaintControl(*label->graphic)->drawn) seen.drawn.push_back(d.text);
      seen.button = button->Bounds();
      seen.buttonText = button->Caption();
      seen.buttonDefault = button->Values().isDefault;
      answer(set, form);
      form.EndModal(99);
    };
    set.screenSize = screen;
    ShowNotice(text);
    EXPECT_EQ(set.modalRuns.size(), 1u);
    if (!set.modalRuns.empty()) seen.result = set.modalRuns.back().result;
    set.modalRuns.clear();
    return seen;
  }

  StandInScope scope;
  StandInWidgetset& set = scope.set;
};

void PressOk(StandInWidgetset& set, StandInForm& form) { set.Click(*set.FindButton(form.Owner(), "Okbutton1")); }

// The button is centred in the outer width, frame included, 12 below the label.
void ExpectButtonBelow(const Seen& seen) {
  EXPECT_EQ(seen.button.Extent(), (Size{75, 25}));
  EXPECT_EQ(seen.button.top, seen.label.Bottom() + 12);
  EXPECT_EQ(seen.button.left, (seen.outer.width - 75) / 2);
  EXPECT_EQ(seen.client.height, seen.button.Bottom() + 4);
}

TEST_F(NoticeOnStandIn, AShortTextIsOneLineAboveTheButton) {
  const std::string text = "Datei nicht gefunden";
  const Seen seen = ShowAndAnswer(text, PressOk);
  EXPECT_EQ(seen.result, 1);
  EXPECT_EQ(seen.caption, "Flimmerbox 1.1");
  ASSERT_NE(AppIcon.Get(), nullptr);
  EXPECT_EQ(seen.icon, AppIcon.Get());
  EXPECT_EQ(seen.font, (FontSpec{"MS Sans Serif", 11}));
  EXPECT_EQ(seen.labelFont, (FontSpec{"MS Sans Serif", 11}));
  // Sizing itself, on one line: the caption drawn whole, once.
  EXPECT_EQ(seen.drawn, std::vector<std::string>{text});
  EXPECT_EQ(seen.values.kind, FormKind::FixedDialog);
  EXPECT_TRUE(seen.values.escapeCloses);
  EXPECT_FALSE(seen.values.returnPressesFocused);
  const int width = static_cast<int>(text.size()) * kCharWidth + 2;
  EXPECT_EQ(seen.label, (Rect{8, 8, width, kLineHeight + 2}));
  EXPECT_EQ(seen.client.width, width + 16);
  EXPECT_EQ(seen.client.height, 8 + kLineHeight + 2 + 12 + 25 + 4);
  EXPECT_EQ(seen.outer.width, seen.client.width + kFrameWidth);
  // Centred on the work area.
  EXPECT_EQ(seen.outer.left, (1024 - seen.outer.width) / 2);
  EXPECT_EQ(seen.buttonText, "&Ok");
  EXPECT_TRUE(seen.buttonDefault);
  // In the outer width, not the client width: these differ here.
  ASSERT_NE((seen.outer.width - 75) / 2, (seen.client.width - 75) / 2);
  ExpectButtonBelow(seen);
}

// Wider than half the screen: the label takes half the screen's width and one line
// per carriage return and per started half width, and wraps. (Each line of the
// stand-in's font is as high as a line of the formula, so a text without empty lines
// would need 2 pixels more than the formula gives: the case of the next test.)
TEST_F(NoticeOnStandIn, AWideTextWrapsToHalfTheScreen) {
  const std::string wide = WiderThan(2);
  const int k = OneLineWidth(wide) / kHalf + 1;
  ASSERT_EQ(k, 3);
  int heights[2] = {};
  for (const int n : {2, 4}) {
    const std::string text = "Oben" + std::string(n, '\r') + wide;
    Reference own(text);
    ASSERT_LE(own.HeightAt(kHalf), (n + k) * kLineHeight) << "the formula gives enough room here";
    const Seen seen = ShowAndAnswer(text, PressOk);
    EXPECT_EQ(seen.label, (Rect{8, 8, kHalf, (n + k) * kLineHeight}));
    EXPECT_EQ(seen.client.width, kHalf + 16);
    ExpectButtonBelow(seen);
    heights[n / 2 - 1] = seen.label.height;
  }
  EXPECT_EQ(heights[1] - heights[0], 2 * kLineHeight);  // two carriage returns more add two lines
}

// The half is that of the screen the notice is shown on: 400 on one 800 wide. The wide
// part is wider than 2 but narrower than 3 halves of it.
TEST_F(NoticeOnStandIn, OnANarrowerScreenAWideTextWrapsToItsHalf) {
  std::string wide = "Hinweis";
  while (OneLineWidth(wide) <= 800) wide += " Zeile";
  ASSERT_LT(OneLineWidth(wide), 1200);
  const std::string text = "Oben\r\r" + wide;
  Reference own(text);
  ASSERT_LE(own.HeightAt(400), (2 + 3) * kLineHeight) << "the formula gives enough room here";
  const Seen seen = ShowAndAnswer(text, PressOk, Size{800, 600});
  EXPECT_EQ(seen.label, (Rect{8, 8, 400, (2 + 3) * kLineHeight}));
  EXPECT_EQ(seen.client.width, 400 + 16);
  ExpectButtonBelow(seen);
}

// Where the lines need more room than the formula gives, the label is as high as its
// own layout needs: every word here is a little wider than half the label, so each
// line holds one word.
TEST_F(NoticeOnStandIn, AWrappedLabelIsNeverLowerThanItsLines) {
  std::string word = "W";
  while (static_cast<int>(word.size()) * kCharWidth <= kHalf * 55 / 100) word += 'w';
  std::string text = word;
  for (int i = 0; i < 7; ++i) text += " " + word;
  const int k = OneLineWidth(text) / kHalf + 1;
  const int lines = 8 * kLineHeight + 2;  // eight lines, + 2
  ASSERT_GT(lines, k * kLineHeight) << "the formula alone would clip this text";
  const Seen seen = ShowAndAnswer(text, PressOk);
  EXPECT_EQ(seen.label, (Rect{8, 8, kHalf, lines}));
  ExpectButtonBelow(seen);
}

// Every carriage return counts, also past 255.
TEST_F(NoticeOnStandIn, CountsEveryCarriageReturn) {
  const std::string tail = WiderThan(1);
  const std::string text = std::string(300, '\r') + tail;
  const int k = OneLineWidth(tail) / kHalf + 1;
  ASSERT_EQ(k, 2);
  EXPECT_EQ(ShowAndAnswer(text, PressOk).label.height, (300 + k) * kLineHeight);
}

TEST_F(NoticeOnStandIn, SeveralLinesNarrowerThanHalfTheScreenKeepTheirOwnSize) {
  const std::string text = "Erste Zeile\rzweite\r\ndritte Zeile, die l\xE4ngste";
  const Seen seen = ShowAndAnswer(text, PressOk);
  // The longest line is 25 characters; three lines of 14, + 2.
  EXPECT_EQ(seen.label, (Rect{8, 8, 25 * kCharWidth + 2, 3 * kLineHeight + 2}));
  EXPECT_EQ(seen.client.width, 25 * kCharWidth + 2 + 16);
  ExpectButtonBelow(seen);
}

TEST_F(NoticeOnStandIn, AnEmptyTextGivesTheSmallestNotice) {
  const Seen seen = ShowAndAnswer("", PressOk);
  EXPECT_EQ(seen.label, (Rect{8, 8, 22, kLineHeight + 2}));
  EXPECT_EQ(seen.client.width, 91);
  ExpectButtonBelow(seen);
}

// Without a screen nothing is too wide: the label keeps its one line.
TEST_F(NoticeOnStandIn, WithoutAScreenAWideTextStaysOneLine) {
  const std::string wide = WiderThan(2);
  const Seen seen = ShowAndAnswer(wide, PressOk, std::nullopt);
  EXPECT_EQ(seen.label, (Rect{8, 8, OneLineWidth(wide), kLineHeight + 2}));
}

TEST_F(NoticeOnStandIn, ReturnEscapeTheButtonAndTheCloseBoxCloseIt) {
  const auto key = [](char k) { return [k](StandInWidgetset& s, StandInForm& form) { s.TypeKey(form.Owner(), k); }; };
  EXPECT_EQ(ShowAndAnswer("Return", key('\r')).result, 1);
  EXPECT_EQ(ShowAndAnswer("Escape", key('\x1b')).result, kModalCancel);
  EXPECT_EQ(ShowAndAnswer("Knopf", PressOk).result, 1);
  EXPECT_EQ(ShowAndAnswer("Schlie\xDF" "feld", [](StandInWidgetset& s, StandInForm& f) { s.CloseBox(f.Owner()); }).result,
            kModalCancel);
  // A key that is none of these leaves it open.
  EXPECT_EQ(ShowAndAnswer("x", key('x')).result, 99);
}

}  // namespace
