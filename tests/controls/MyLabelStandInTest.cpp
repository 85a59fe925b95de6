// The label's layout and what it draws, on the stand-in widgetset's recording canvas:
// every character is pixels / 2 + 1 wide, every line pixels + 3 high (13 pixels: 7 and
// 16), and each text drawn is kept with its place, font and brush.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/MyLabel.h"
#include "tests/standin/StandInWidgetset.h"

namespace {

const std::string kWeek = "Wir w\xFCnschen Ihnen eine sch\xF6ne Woche.";
constexpr Color kFormColour = 0xE0C0A0;
constexpr Color kBlack = 0x000000;
constexpr Color kYellow = 0x00FFFF;
using Drawn = StandInCanvas::Drawn;

int CharWidth(int pixels) { return pixels / 2 + 1; }
int LineHeight(int pixels) { return pixels + 3; }
int Width(const std::string& text, int pixels = 13) { return static_cast<int>(text.size()) * CharWidth(pixels); }

// A hidden form in a colour of its own with one label on it, as new, in black.
struct Form {
  explicit Form(int pixels, MyLabelValues values = {.name = "MyLabel1"})
      : form({"labelform", "", {0, 0, 400, 300}, {"MS Sans Serif", pixels}, FormKind::FixedDialog, kFormColour}),
        label(form, WithFont(values, pixels)) {
    label.setFontColor(kBlack);
  }
  static MyLabelValues WithFont(MyLabelValues values, int pixels) {
    values.font = {"MS Sans Serif", pixels};
    return values;
  }
  TForm form;
  TMyLabel label;
};

class MyLabelOnStandIn : public ::testing::Test {
 protected:
  // What the label draws when its form paints it.
  std::vector<Drawn> Painted(TMyLabel& label) { return set.PaintControl(label.Control())->drawn; }
  std::vector<Drawn> Texts(TMyLabel& label) {
    std::vector<Drawn> texts;
    for (const Drawn& d : Painted(label)) {
      if (d.what == Drawn::What::Text) texts.push_back(d);
    }
    return texts;
  }

  StandInScope scope;
  StandInWidgetset& set = scope.set;
};

struct Placed {
  std::string text;
  int x;
  int y;
};

// The texts drawn, each at its top-left, which is 2 pixels below its line.
std::vector<Placed> Places(const std::vector<Drawn>& texts) {
  std::vector<Placed> places;
  for (const Drawn& d : texts) places.push_back({d.text, d.x1, d.y1 - 2});
  return places;
}

bool operator==(const Placed& a, const Placed& b) { return a.text == b.text && a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& out, const Placed& p) { return out << '"' << p.text << "\" at " << p.x << "," << p.y; }

TEST_F(MyLabelOnStandIn, NewLabelShowsItsClassNameAtFiftyByTwenty) {
  Form f(13);
  EXPECT_EQ(f.label.Caption(), "TMyLabel");
  EXPECT_EQ(f.label.Bounds().Extent(), (Size{50, 20}));
  EXPECT_FALSE(f.label.Autosize());
  EXPECT_FALSE(f.label.Schatten());
  EXPECT_EQ(f.label.Cursor(), MouseCursor::Arrow);
  EXPECT_EQ(f.label.FontColor(), kBlack);
  EXPECT_EQ(TMyLabel(f.form, {.name = "other"}).FontColor(), kWindowTextColor);
  // Its first paint with Autosize on fits it to the text.
  f.label.setAutosize(true);
  Painted(f.label);
  EXPECT_EQ(f.label.Bounds().Extent(), (Size{std::max(20, Width("TMyLabel")) + 2, LineHeight(13) + 2}));
  f.label.setCaption("");
  EXPECT_EQ(f.label.Bounds().Extent(), (Size{22, LineHeight(13) + 2}));
}

TEST_F(MyLabelOnStandIn, PassesPerState) {
  struct Pass {
    Color colour;
    int offset;
  };
  const struct {
    const char* name;
    int pixels;
    bool enabled;
    bool schatten;
    std::vector<Pass> passes;
  } cases[] = {
      {"plain", 13, true, false, {{kBlack, 0}}},
      {"raised", 13, true, true, {{kButtonHighlightColor, 1}, {kBlack, 0}}},
      {"raised, 16 pixels", 16, true, true, {{kButtonHighlightColor, 1}, {kBlack, 0}}},
      {"raised, 17 pixels", 17, true, true, {{kButtonHighlightColor, -1}, {kButtonHighlightColor, 1}, {kBlack, 0}}},
      {"engraved", 13, false, false, {{kButtonHighlightColor, 1}, {kButtonShadowColor, 0}}},
      {"engraved, raised, 17 pixels", 17, false, true, {{kButtonHighlightColor, 1}, {kButtonShadowColor, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form f(c.pixels);
    f.label.setEnabled(c.enabled);
    f.label.setSchatten(c.schatten);
    f.label.setAutosize(true);
    f.label.setCaption(kWeek);
    EXPECT_EQ(f.label.Bounds().Extent(), (Size{Width(kWeek, c.pixels) + 2, LineHeight(c.pixels) + 2}));
    const std::vector<Drawn> texts = Texts(f.label);
    ASSERT_EQ(texts.size(), c.passes.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, kWeek);
      EXPECT_EQ(texts[i].x1, c.passes[i].offset);
      EXPECT_EQ(texts[i].y1, c.passes[i].offset + 2);
      EXPECT_EQ(texts[i].font.color, c.passes[i].colour);
      EXPECT_EQ(texts[i].font.height, -c.pixels);
      // Only the first pass fills its text cells, in the form's colour.
      EXPECT_EQ(texts[i].brushStyle, i == 0 ? BrushStyle::Solid : BrushStyle::Clear) << i;
      if (i == 0) {
        EXPECT_EQ(texts[i].brush, kFormColour);
      }
    }
  }
}

TEST_F(MyLabelOnStandIn, StylesAndColoursCarryOverFromPassToPass) {
  Form f(13);
  f.label.setSchatten(true);
  f.label.setAutosize(true);
  // The light pass ends bold, so the text pass draws "a " bold too.
  f.label.setCaption("a \xB0(colfett b");
  EXPECT_EQ(f.label.Width(), Width("a ") + 2 + Width("b") + 2);
  std::vector<Drawn> texts = Texts(f.label);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].font.style, 0u);      // light "a "
  EXPECT_EQ(texts[1].font.style, kBold);   // light "b"
  EXPECT_EQ(texts[2].font.style, kBold);   // "a "
  EXPECT_EQ(texts[2].text, "a ");
  EXPECT_EQ(texts[3].font.style, kBold);   // "b"
  // A colour command colours the rest of the light pass as well.
  f.label.setCaption("a \xB0(colrot b");
  texts = Texts(f.label);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].font.color, kButtonHighlightColor);
  EXPECT_EQ(texts[1].text, "b");
  EXPECT_EQ(texts[1].x1, 1 + Width("a ") + 2);
  EXPECT_EQ(texts[1].font.color, 0x0000FFu);
  EXPECT_EQ(texts[3].font.color, 0x0000FFu);
}

TEST_F(MyLabelOnStandIn, WithoutAutosizeMeasuringAWordAppliesItsStyleBeforeItIsDrawn) {
  Form f(13);
  f.label.Resize({200, 30});
  f.label.setCaption("ab\xB0(colfett");
  const std::vector<Drawn> texts = Texts(f.label);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(Places(texts)[0], (Placed{"ab", 0, 0}));
  EXPECT_EQ(texts[0].font.style, kBold);
}

TEST_F(MyLabelOnStandIn, AutosizeBreaksLinesOnlyAtCarriageReturns) {
  Form f(13);
  f.label.setAutosize(true);
  f.label.setCaption("eins\r\nzwei drei\rvier");
  const int h = LineHeight(13);
  const int widest = std::max({Width("eins"), Width("zwei ") + Width("drei"), Width("vier")});
  EXPECT_EQ(f.label.Bounds().Extent(), (Size{widest + 2, 3 * h + 2}));
  // An empty line between two line breaks is 8 pixels high.
  f.label.setCaption("eins\r\n\r\nzwei drei");
  EXPECT_EQ(f.label.Height(), h + 8 + h + 2);
  EXPECT_EQ(Places(Texts(f.label)),
            (std::vector<Placed>{{"eins", 0, 0}, {"zwei ", 0, h + 8}, {"drei", Width("zwei "), h + 8}}));
}

TEST_F(MyLabelOnStandIn, WrapsAtBlanksToItsWidth) {
  Form f(13);
  f.label.Resize({100, 80});
  const std::vector<std::string> words = {"eins", "zwei", "drei", "vier", "f\xFCnf", "sechs", "sieben", "acht"};
  std::string caption;
  for (const std::string& w : words) caption += (caption.empty() ? "" : " ") + w;
  f.label.setCaption(caption);
  // A word goes to the next line when its right end would pass 100.
  std::vector<Placed> placed;
  int x = 0, y = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (x + std::max(10, Width(words[i])) > 100) x = 0, y += LineHeight(13);
    const std::string drawn = words[i] + (i + 1 < words.size() ? " " : "");
    placed.push_back({drawn, x, y});
    x += std::max(10, Width(drawn));
  }
  ASSERT_GE(y, 2 * LineHeight(13));  // three lines at least, or the case shows little
  EXPECT_EQ(f.label.Bounds().Extent(), (Size{100, 80}));
  EXPECT_EQ(Places(Texts(f.label)), placed);
}

TEST_F(MyLabelOnStandIn, ALeadingBlankAdvancesByOneBlank) {
  Form f(13);
  f.label.Resize({200, 30});
  f.label.setCaption("  eins  zwei");
  const int blank = Width(" ");
  EXPECT_EQ(Places(Texts(f.label)),
            (std::vector<Placed>{{"eins ", 2 * blank, 0}, {"zwei", 2 * blank + Width("eins ") + blank, 0}}));
}

TEST_F(MyLabelOnStandIn, CarriageReturnsWithOrWithoutLineFeedStartNewLines) {
  Form f(13);
  f.label.Resize({100, 80});
  f.label.setCaption("eins\rzwei\r\ndrei");
  const int h = LineHeight(13);
  EXPECT_EQ(Places(Texts(f.label)), (std::vector<Placed>{{"eins", 0, 0}, {"zwei", 0, h}, {"drei", 0, 2 * h}}));
}

TEST_F(MyLabelOnStandIn, AnOverWideWordFollowsAnEightPixelEmptyLine) {
  const std::string word = "Donaudampfschifffahrtsgesellschaftskapit\xE4n";
  Form f(13);
  f.label.Resize({100, 60});
  ASSERT_GT(Width(word), 100);
  f.label.setCaption(word);
  EXPECT_EQ(Places(Texts(f.label)), (std::vector<Placed>{{word, 0, 8}}));
  f.label.setCaption("kurz " + word);
  EXPECT_EQ(Places(Texts(f.label)), (std::vector<Placed>{{"kurz ", 0, 0}, {word, 0, LineHeight(13)}}));
  // Sizing itself, the label never wraps.
  f.label.setAutosize(true);
  f.label.setCaption(word);
  EXPECT_EQ(f.label.Bounds().Extent(), (Size{Width(word) + 2, LineHeight(13) + 2}));
}

TEST_F(MyLabelOnStandIn, ClickMarkerIsASmallYellowSquareAtTheRight) {
  const struct {
    std::string caption;
    bool schatten;
    int width;  // the caption's advance
    bool filled;
  } cases[] = {
      {"Klick", false, Width("Klick"), true},
      {"i", false, Width("i"), true},  // narrower than 20: R is 20
      {"Klick", true, Width("Klick"), false},
      {"\xB0.x", false, Width("x") + 1, false},  // the dot leaves the brush clear
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    Form f(13);
    f.label.setAutosize(true);
    f.label.setSchatten(c.schatten);
    f.label.setOnClick([] {});
    f.label.setCaption(c.caption);
    const int r = std::max(20, c.width);
    EXPECT_EQ(f.label.Width(), r + 3);
    EXPECT_EQ(f.label.Cursor(), MouseCursor::HandPoint);
    std::vector<Drawn> squares;
    for (const Drawn& d : Painted(f.label)) {
      if (d.what == Drawn::What::Rectangle) squares.push_back(d);
    }
    ASSERT_EQ(squares.size(), 1u);
    const Drawn& s = squares[0];
    // A fifth of 13 pixels, rounded: 3; its right edge half of that past R.
    EXPECT_EQ((Rect{s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1}), (Rect{r - 2, 3, 3, 3}));
    EXPECT_EQ(s.pen, kYellow);
    EXPECT_EQ(s.brush, kYellow);
    EXPECT_EQ(s.brushStyle, c.filled ? BrushStyle::Solid : BrushStyle::Clear);
  }
}

TEST_F(MyLabelOnStandIn, NoClickMarkerWithoutAHandlerOrOnAChoiceCaption) {
  const auto rectangles = [this](TMyLabel& label) {
    const std::vector<Drawn> drawn = Painted(label);
    return std::count_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.what == Drawn::What::Rectangle; });
  };
  Form f(13);
  f.label.setAutosize(true);
  f.label.setCaption("Klick");
  EXPECT_EQ(f.label.Width(), Width("Klick") + 2);
  EXPECT_EQ(rectangles(f.label), 0);
  EXPECT_EQ(f.label.Cursor(), MouseCursor::Arrow);
  Form box(13, {.name = "CheckBoxLabel", .choiceCaption = true});
  box.label.setAutosize(true);
  box.label.setOnClick([] {});
  box.label.setCaption("Klick");
  EXPECT_EQ(box.label.Width(), Width("Klick") + 2);
  EXPECT_EQ(rectangles(box.label), 0);
}

TEST_F(MyLabelOnStandIn, AClickCallsTheHandler) {
  Form f(13);
  int clicks = 0;
  set.Click(f.label.Control());  // no handler yet
  f.label.setOnClick([&clicks] { ++clicks; });
  set.Click(f.label.Control());
  EXPECT_EQ(clicks, 1);
  f.label.setEnabled(false);
  set.Click(f.label.Control());
  EXPECT_EQ(clicks, 1);
}

TEST_F(MyLabelOnStandIn, RightMovesTheLabelAndBottomFollows) {
  Form f(13);
  f.label.Move({0, 7});
  f.label.Resize({244, 18});
  f.label.setRight(249);
  EXPECT_EQ(f.label.Bounds(), (Rect{5, 7, 244, 18}));
  EXPECT_EQ(set.Of(f.label.Control()).Bounds(), (Rect{5, 7, 244, 18}));
  EXPECT_EQ(f.label.Right(), 249);
  EXPECT_EQ(f.label.Bottom(), 25);
  f.label.setRight(300);
  EXPECT_EQ(f.label.Left(), 56);
  EXPECT_EQ(f.label.Bottom(), 25);
  // The same from a form's values, before the caption sizes it.
  Form described(13, {.name = "MyLabel2", .bounds = {0, 7, 244, 18}, .right = 249, .caption = ""});
  EXPECT_EQ(described.label.Bounds(), (Rect{5, 7, 244, 18}));
}

TEST_F(MyLabelOnStandIn, WritingTheCaptionSizesItAtOnceAsThePaintWill) {
  const struct {
    std::string caption;
    bool schatten;
    bool enabled;
    int pixels;
  } cases[] = {
      {kWeek, true, true, 13},
      {"a \xB0(colfett b\r\nc \xB0(colkursiv d", true, true, 17},
      {"x\xB0^2 + y\xB0,1 = \xB0.z", false, false, 13},
  };
  for (const auto& c : cases) {
    Form f(c.pixels);
    f.label.setSchatten(c.schatten);
    f.label.setEnabled(c.enabled);
    f.label.setAutosize(true);
    f.label.setCaption(c.caption);  // the form is hidden and nothing is painted
    const Rect laidOut = f.label.Bounds();
    EXPECT_NE(laidOut.Extent(), (Size{50, 20}));
    Painted(f.label);
    EXPECT_EQ(f.label.Bounds(), laidOut) << c.caption;
  }
  // Hidden itself, the label keeps its size.
  Form hidden(13);
  hidden.label.setAutosize(true);
  hidden.label.setVisible(false);
  hidden.label.setCaption(kWeek);
  EXPECT_EQ(hidden.label.Bounds().Extent(), (Size{50, 20}));
  EXPECT_TRUE(Painted(hidden.label).empty());
}

// A form's description of a label: Right 249 on the designed 244 puts the left edge at
// 5; the caption then sizes it.
TEST_F(MyLabelOnStandIn, FormsDescribeItByItsValues) {
  Form f(13, {.name = "MyLabel1", .bounds = {5, 5, 244, 18}, .right = 249, .caption = kWeek.c_str(),
              .autosize = true, .schatten = true});
  EXPECT_EQ(f.label.Name(), "MyLabel1");
  EXPECT_EQ(f.label.Caption(), kWeek);
  EXPECT_TRUE(f.label.Autosize());
  EXPECT_TRUE(f.label.Schatten());
  EXPECT_EQ(f.label.Font(), (FontSpec{"MS Sans Serif", 13}));
  EXPECT_EQ(f.label.Bounds(), (Rect{5, 5, Width(kWeek) + 2, LineHeight(13) + 2}));
  EXPECT_EQ(set.Of(f.label.Control()).Bounds(), f.label.Bounds());
}

}  // namespace
