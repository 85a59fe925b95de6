// The button dialog's layout, results and sounds on the stand-in widgetset, whose
// font gives every character of the 11-pixel dialog font 6 pixels and every line 14.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/ButtonDialog.h"
#include "platform/Beep.h"
#include "tests/standin/StandInWidgetset.h"

namespace {

constexpr int kCharWidth = 6;   // 11 / 2 + 1
constexpr int kLineHeight = 14;  // 11 + 3

struct SeenButton {
  std::string caption;
  Rect bounds;
  std::string picture;
  MouseCursor cursor;
  bool isDefault;
  int modalResult;
};

// What the open dialog showed, read while it is open.
struct Seen {
  std::string caption;
  FontSpec font;
  FormValues values{};
  Size outer;
  Rect image;
  StandardIcon icon = StandardIcon::Warning;
  Rect label;
  std::string text;
  std::vector<SeenButton> buttons;
};

std::vector<StandInButton*> ButtonsLeftToRight(StandInWidgetset& set, StandInForm& form) {
  std::vector<StandInButton*> buttons;
  for (StandInButton* b : set.Buttons()) {
    if (&b->Form() == &form.Owner()) buttons.push_back(b);
  }
  std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->Bounds().left < b->Bounds().left; });
  return buttons;
}

using Answer = std::function<void(StandInWidgetset&, StandInForm&)>;

class ButtonDialogOnStandIn : public ::testing::Test {
 protected:
  // Opens the dialog; once it is showing, records what it shows and lets `answer` end it.
  std::uint16_t ShowAndAnswer(const ReadableText& text, std::uint8_t kind, std::uint16_t flags, Seen& seen,
                              const Answer& answer) {
    set.answerModal = [&](StandInForm& form) {
      seen.caption = form.Caption();
      seen.font = form.Font();
      seen.values = form.Values();
      seen.outer = form.OuterRect().Extent();
      StandInControl* image = set.FindControl(form.Owner(), "image");
      StandInControl* label = set.FindControl(form.Owner(), "label");
      ASSERT_NE(image, nullptr);
      ASSERT_NE(label, nullptr);
      seen.image = image->Bounds();
      seen.icon = image->icon;
      seen.label = label->Bounds();
      seen.text = label->text;
      for (StandInButton* b : ButtonsLeftToRight(set, form)) {
        const ButtonValues& v = b->Values();
        seen.buttons.push_back({b->Caption(), b->Bounds(), v.picture, v.cursor, v.isDefault, v.modalResult});
      }
      answer(set, form);
    };
    return ShowButtonDialog(text, kind, flags);
  }

  StandInScope scope;
  StandInWidgetset& set = scope.set;
};

Answer Press(int index) {
  return [index](StandInWidgetset& set, StandInForm& form) { set.Click(*ButtonsLeftToRight(set, form).at(index)); };
}

void CloseBox(StandInWidgetset& set, StandInForm& form) { set.CloseBox(form.Owner()); }

TEST_F(ButtonDialogOnStandIn, IsAFixedDialogInTheDialogFontWhoseReturnPressesTheFocusedButton) {
  Seen seen;
  ShowAndAnswer("?", 0, kButtonOk, seen, Press(0));
  EXPECT_EQ(seen.font, (FontSpec{"MS Sans Serif", 11}));
  EXPECT_EQ(seen.values.kind, FormKind::FixedDialog);
  EXPECT_FALSE(seen.values.escapeCloses);
  EXPECT_TRUE(seen.values.returnPressesFocused);
  // Centred on the work area with the size it was fixed to.
  const StandInWidgetset::ModalRun& run = set.modalRuns.back();
  EXPECT_EQ(run.outer.left, (1024 - seen.outer.width) / 2);
  EXPECT_EQ(run.outer.top, (768 - seen.outer.height) / 2);
}

TEST_F(ButtonDialogOnStandIn, LaysOutTheFlaggedButtonsCentredInTableOrder) {
  const struct {
    std::uint16_t flags;
    std::vector<std::string> captions;
  } cases[] = {
      {0x04, {"&Ok"}},
      {0x01 | 0x04 | 0x02 | 0x80 | 0x40 | 0x20, {"&Ja", "&Ok", "&Nein", "A&lle", "&Ignorieren", "&Wiederholen"}},
      {0x104, {"&Ok"}},  // bits above the low byte are ignored
      {0x18, {"&Abbrechen", "A&bbrechen"}},
  };
  for (const auto& c : cases) {
    Seen seen;
    ShowAndAnswer("Kurz", 0, c.flags, seen, Press(0));
    const int n = static_cast<int>(c.captions.size());
    ASSERT_EQ(seen.buttons.size(), c.captions.size()) << c.flags;
    EXPECT_EQ(seen.outer.width, n * 100 + 60) << c.flags;  // the short text is narrower
    for (int i = 0; i < n; ++i) {
      const SeenButton& b = seen.buttons[i];
      EXPECT_EQ(b.caption, c.captions[i]);
      EXPECT_EQ(b.bounds.left, (seen.outer.width - n * 100) / 2 + i * 100);
      EXPECT_EQ(b.bounds.width, 90);
      EXPECT_EQ(b.bounds.height, 25);
      EXPECT_EQ(b.bounds.top, seen.outer.height - 60);
      EXPECT_EQ(b.cursor, MouseCursor::HandPoint);
      EXPECT_FALSE(b.isDefault);
    }
  }
}

// With a text wider than the button row, the row is centred in the text's width.
TEST_F(ButtonDialogOnStandIn, CentresTheButtonRowUnderALongText) {
  const std::string text = "Eine Zeile, breiter als zwei Kn\xF6pfe mit ihren Abst\xE4nden";
  for (const auto& [flags, n] : {std::pair<std::uint16_t, int>{0x04, 1}, {0x01 | 0x02, 2}}) {
    Seen seen;
    ShowAndAnswer(text, 0, flags, seen, Press(0));
    ASSERT_EQ(seen.buttons.size(), static_cast<std::size_t>(n));
    const int width = static_cast<int>(text.size()) * kCharWidth + 80;
    ASSERT_GT(width, n * 100 + 60);
    EXPECT_EQ(seen.outer.width, width);
    for (int i = 0; i < n; ++i) EXPECT_EQ(seen.buttons[i].bounds.left, (width - n * 100) / 2 + i * 100) << i;
  }
}

// The icon at (16, 10), the text at (60, 16).
TEST_F(ButtonDialogOnStandIn, PlacesTheIconAndTheText) {
  for (const std::string& text : {std::string("?"), std::string("eins\nzwei"), std::string()}) {
    Seen seen;
    ShowAndAnswer(text, 1, 0x04, seen, Press(0));
    EXPECT_EQ(seen.image.TopLeft(), (Point{16, 10})) << text;
    EXPECT_EQ(seen.label.TopLeft(), (Point{60, 16})) << text;
  }
}

TEST_F(ButtonDialogOnStandIn, SizeFollowsTheTextAndButtonCaptionsCarryPictures) {
  const std::string long1252 = "Die Datei /home/anna/.config/Flimmerbox.ini ist schreibgesch\xFCtzt. Nicht gespeichert.";
  Seen oneLine, threeLines, empty;
  ShowAndAnswer(long1252, 0, 0x04, oneLine, Press(0));
  ShowAndAnswer("eins\r\nzwei\rdrei", 0, 0x04, threeLines, Press(0));
  ShowAndAnswer("", 2, 0, empty, CloseBox);
  // The outer height is label top + label height + 80 in every case.
  EXPECT_EQ(oneLine.outer.height, 16 + kLineHeight + 80);
  EXPECT_EQ(threeLines.outer.height, 16 + 3 * kLineHeight + 80);
  for (const Seen* s : {&oneLine, &threeLines, &empty}) EXPECT_EQ(s->outer.height, 16 + s->label.height + 80);
  // A long line: the label is wider than the button row, the form is label + 80.
  EXPECT_EQ(oneLine.outer.width, static_cast<int>(long1252.size()) * kCharWidth + 80);
  EXPECT_EQ(oneLine.text, "Die Datei /home/anna/.config/Flimmerbox.ini ist schreibgesch\xC3\xBCtzt. Nicht gespeichert.");
  // Every line break form gives its own line.
  EXPECT_EQ(threeLines.text, "eins\nzwei\ndrei");
  EXPECT_EQ(threeLines.buttons[0].bounds.top, threeLines.outer.height - 60);
  EXPECT_EQ(threeLines.buttons[0].picture, "GLYPH_CHECK");
  // No flags: no button, and the form is the label's width + 80.
  EXPECT_TRUE(empty.buttons.empty());
  EXPECT_EQ(empty.outer.width, empty.label.width + 80);
}

// A file name in the system's own characters shows as it is.
TEST_F(ButtonDialogOnStandIn, ShowsANameInTheSystemsOwnCharacters) {
  Seen seen;
  const std::string cyrillic = "/home/\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0/x.ini";
  ShowAndAnswer("Die Datei " + SystemName(cyrillic) + " ist schreibgesch\xFCtzt.", 0, 0x04, seen, Press(0));
  EXPECT_EQ(seen.text, "Die Datei " + cyrillic + " ist schreibgesch\xC3\xBCtzt.");
}

TEST_F(ButtonDialogOnStandIn, ReturnsTheResultOfThePressedButtonOrTwoForTheCloseBox) {
  const std::uint16_t all = 0x01 | 0x04 | 0x02 | 0x80 | 0x40 | 0x20;
  const std::uint16_t results[] = {6, 1, 7, 8, 5, 4};
  for (int i = 0; i < 6; ++i) {
    Seen seen;
    EXPECT_EQ(ShowAndAnswer("?", 3, all, seen, Press(i)), results[i]) << i;
    EXPECT_EQ(seen.buttons[i].modalResult, results[i]) << i;
  }
  Seen abort, cancel, closed, none;
  EXPECT_EQ(ShowAndAnswer("?", 3, 0x18, abort, Press(0)), 3);
  EXPECT_EQ(ShowAndAnswer("?", 3, 0x18, cancel, Press(1)), 2);
  EXPECT_EQ(ShowAndAnswer("?", 0, 0x04, closed, CloseBox), 2);
  EXPECT_EQ(ShowAndAnswer("?", 0, 0, none, CloseBox), 2);
  // Escape is no cancel button: the dialog stays until the close box.
  Seen escape;
  bool openAfterEscape = false;
  EXPECT_EQ(ShowAndAnswer("?", 0, 0x04, escape,
                          [&](StandInWidgetset& s, StandInForm& form) {
                            s.TypeKey(form.Owner(), '\x1b');
                            openAfterEscape = form.Visible();
                            s.CloseBox(form.Owner());
                          }),
            2);
  EXPECT_TRUE(openAfterEscape);
}

// Return presses the button that has the focus, wherever it is moved.
TEST_F(ButtonDialogOnStandIn, ReturnPressesTheFocusedButton) {
  const std::uint16_t yesOkNo = 0x01 | 0x04 | 0x02;
  const auto press = [](int focus) {
    return [focus](StandInWidgetset& s, StandInForm& form) {
      if (focus >= 0) ButtonsLeftToRight(s, form).at(focus)->SetFocus();
      s.TypeKey(form.Owner(), '\r');
    };
  };
  Seen opened, first, second, third;
  EXPECT_EQ(ShowAndAnswer("?", 3, yesOkNo, opened, press(-1)), 6);  // the first has it when opened
  EXPECT_EQ(ShowAndAnswer("?", 3, yesOkNo, first, press(0)), 6);
  EXPECT_EQ(ShowAndAnswer("?", 3, yesOkNo, second, press(1)), 1);
  EXPECT_EQ(ShowAndAnswer("?", 3, yesOkNo, third, press(2)), 7);
}

// A loop that ends without a button's result answers as the close box does, never 0.
TEST_F(ButtonDialogOnStandIn, ADialogEndedFromOutsideAnswersAsTheCloseBox) {
  Seen seen;
  EXPECT_EQ(ShowAndAnswer("?", 0, 0x04, seen, [](StandInWidgetset&, StandInForm& form) { form.EndModal(0); }), 2);
}

TEST_F(ButtonDialogOnStandIn, ButtonPicturesFollowTheResultNumber) {
  Seen seen;
  ShowAndAnswer("?", 0, 0xFF, seen, Press(0));
  ASSERT_EQ(seen.buttons.size(), 8u);  // all eight flags show all eight buttons
  const char* pictures[] = {"GLYPH_CHECK", "GLYPH_CHECK", "GLYPH_CROSS", "", "", "GLYPH_RETURN", "GLYPH_CROSS",
                            "GLYPH_CROSS"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(seen.buttons[i].picture, pictures[i]) << i;
  EXPECT_EQ(seen.buttons[7].caption, "A&bbrechen");
}

TEST_F(ButtonDialogOnStandIn, KindSelectsCaptionIconAndSound) {
  const struct {
    std::uint8_t kind;
    std::string caption;
    StandardIcon icon;
    std::vector<unsigned> beeps;
  } cases[] = {
      {0, "Warnung", StandardIcon::Warning, {0x30}},
      {1, "Fehler", StandardIcon::Error, {0x10}},
      {2, "Information", StandardIcon::Information, {0x40}},
      {3, "Best\xE4tigen", StandardIcon::Question, {0x20}},
      {4, "Information", StandardIcon::Information, {}},
      {255, "Information", StandardIcon::Information, {}},
  };
  for (const auto& c : cases) {
    std::vector<unsigned> observed;
    SetBeepObserver([&observed](unsigned type) { observed.push_back(type); });
    set.beeps.clear();
    Seen seen;
    ShowAndAnswer("?", c.kind, 0x04, seen, Press(0));
    SetBeepObserver({});
    EXPECT_EQ(seen.caption, c.caption) << int(c.kind);
    EXPECT_EQ(seen.icon, c.icon) << int(c.kind);
    EXPECT_EQ(observed, c.beeps) << int(c.kind);
    EXPECT_EQ(set.beeps, c.beeps) << int(c.kind);
  }
}

TEST(LabelText, BreaksLinesAndTakesAccelerators) {
  EXPECT_EQ(LabelText("eins\r\nzwei\rdrei\nvier").Utf8(), "eins\nzwei\ndrei\nvier");
  EXPECT_EQ(LabelText("\r\n\r\n").Utf8(), "\n\n");
  EXPECT_EQ(LabelText("Laden && Speichern").Utf8(), "Laden & Speichern");
  EXPECT_EQ(LabelText("&Datei &&&x&").Utf8(), "Datei &x");
  EXPECT_EQ(LabelText("sch\xF6n").Utf8(), "sch\xC3\xB6n");
  EXPECT_EQ(LabelText("").Utf8(), "");
}

}  // namespace
