// The markup renderer's choice of the symbol font, asked of the widgetset in use: the
// stand-in holds only the characters a test gives it.
#include <gtest/gtest.h>

#include "controls/MarkupText.h"
#include "tests/standin/StandInWidgetset.h"

namespace {

class MarkupOnStandIn : public ::testing::Test {
 protected:
  // The single character drawn for the text, as the canvas recorded it.
  StandInCanvas::Drawn SymbolDrawn(const std::string& text) {
    StandInCanvas canvas;
    canvas.SetFont({"MS Sans Serif", -13});
    int width = 0;
    DrawMarkupText(canvas, 0, 0, text, width);
    EXPECT_EQ(canvas.drawn.size(), 1u);
    EXPECT_EQ(canvas.Font().name, "MS Sans Serif");  // restored after the symbol
    return canvas.drawn.empty() ? StandInCanvas::Drawn{} : canvas.drawn.front();
  }

  StandInScope scope;
  StandInWidgetset& set = scope.set;
};

TEST_F(MarkupOnStandIn, ASymbolIsDrawnInTheSymbolFontWhereThatHoldsIt) {
  set.SetFontHolds("symbol", U"\u03B1");
  const StandInCanvas::Drawn alpha = SymbolDrawn("\xB0(alpha");
  EXPECT_EQ(alpha.character, U'\u03B1');
  EXPECT_EQ(alpha.font.name, "Symbol");
  EXPECT_EQ(alpha.x1, 2);
  // One the Symbol font lacks stays in the label's own font.
  const StandInCanvas::Drawn empty = SymbolDrawn("\xB0(quer");
  EXPECT_EQ(empty.character, U'\u2205');
  EXPECT_EQ(empty.font.name, "MS Sans Serif");
}

}  // namespace
