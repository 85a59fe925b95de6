// The closing dialog on the stand-in widgetset: its description and what its buttons
// and keys do.
#include "illusion/endeform_.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MakerSettings.h"
#include "tests/standin/StandInWidgetset.h"

namespace {

const std::string kWeek = "Wir w\xFCnschen Ihnen eine sch\xF6ne Woche.";

// A closing dialog whose online button only records what it would open.
class EndeformLogic : public testing::Test {
 protected:
  EndeformLogic() {
    form.OpenTarget = [this](const std::string& target) { opened.push_back(target); };
  }
  // Shows the dialog modally and runs `act` once it is shown; returns the result.
  int ShowAndAct(std::function<void(Tendeform&)> act) {
    set.answerModal = [this, act](StandInForm& shown) {
      EXPECT_EQ(&shown.Owner(), &form);
      act(form);
    };
    return form.ShowModal();
  }

  StandInScope scope;
  StandInWidgetset& set = scope.set;
  Tendeform form;
  std::vector<std::string> opened;
};

TEST_F(EndeformLogic, DescriptionGivesCaptionSizeFontAndColour) {
  StandInForm& peer = set.Of(form);
  EXPECT_EQ(form.Name(), "endeform");
  EXPECT_EQ(peer.Caption(), "Vielen Dank f\xFCr Ihre Interesse");
  EXPECT_FALSE(form.Sizeable());
  EXPECT_TRUE(peer.FixedSize());
  EXPECT_EQ(form.ClientSize(), (Size{256, 67}));
  EXPECT_EQ(peer.Font(), (FontSpec{"MS Sans Serif", 11}));
  EXPECT_EQ(form.BackgroundColor(), kButtonFaceColor);
  EXPECT_FALSE(peer.Values().escapeCloses);
  EXPECT_TRUE(peer.Values().returnPressesFocused);
  EXPECT_FALSE(form.Visible());  // created hidden
}

// The label's left edge stays at 5 (Right 249 on the designed width 244), and it takes
// the size of its text in its own 13-pixel font. (That it fits the dialog is a matter
// of the real font: the test on Qt's offscreen platform checks it.)
TEST_F(EndeformLogic, LabelThanksInItsOwnFontFromTheLeftEdge) {
  const TMyLabel& label = form.MyLabel1;
  EXPECT_EQ(label.Name(), "MyLabel1");
  EXPECT_EQ(label.Caption(), kWeek);
  EXPECT_TRUE(label.Autosize());
  EXPECT_TRUE(label.Schatten());
  EXPECT_EQ(label.Font(), (FontSpec{"MS Sans Serif", 13}));
  TMyLabel alone(form, {"alone", {0, 0, 50, 20}, {"MS Sans Serif", 13}, std::nullopt, kWeek.c_str(), true});
  EXPECT_EQ(label.Bounds(), (Rect{5, 5, alone.Width(), alone.Height()}));
}

TEST_F(EndeformLogic, ButtonsArePlacedCaptionedAndPictured) {
  const StandInButton& ok = set.Of(form.Okbutton1);
  EXPECT_EQ(form.Okbutton1.Bounds(), (Rect{151, 31, 75, 30}));
  EXPECT_EQ(ok.Caption(), "&Ende");
  EXPECT_EQ(ok.Values().font, (FontSpec{"MS Sans Serif", 13}));
  EXPECT_EQ(ok.Values().cursor, MouseCursor::HandPoint);
  EXPECT_EQ(form.Okbutton1.ModalResult(), 1);
  EXPECT_TRUE(ok.Values().isDefault);

  const StandInButton& online = set.Of(form.onlinebtn);
  EXPECT_EQ(form.onlinebtn.Name(), "onlinebtn");
  EXPECT_EQ(form.onlinebtn.Bounds(), (Rect{8, 31, 113, 30}));
  EXPECT_EQ(online.Caption(), MakerWebAddress());
  EXPECT_EQ(std::string(online.Values().hint), "Bestellung im Internet durchf\xFChren");
  EXPECT_EQ(online.Values().font, (FontSpec{"MS Sans Serif", 13}));
  EXPECT_EQ(online.Values().cursor, MouseCursor::HandPoint);
  EXPECT_EQ(std::string(online.Values().picture), "ONLINEBTN");
  EXPECT_TRUE(online.Values().keepWhole);
  EXPECT_EQ(form.onlinebtn.ModalResult(), 0);
  EXPECT_FALSE(online.Values().isDefault);
}

// The hint is kept in the button's values, but the dialog shows no hints.
TEST_F(EndeformLogic, TheOnlineButtonsHintIsKeptButNotShown) {
  EXPECT_FALSE(set.Of(form.onlinebtn).HintsShown());
  EXPECT_NE(std::string(set.Of(form.onlinebtn).Values().hint), "");
}

// The tab order: Okbutton1 first, then the online button; Okbutton1 has the focus when
// the dialog opens.
TEST_F(EndeformLogic, TabOrderLeadsFromOkbutton1ToTheOnlineButton) {
  std::vector<std::string> order;
  for (StandInButton* button : set.Buttons()) {
    if (&button->Form() == &form) order.push_back(button->Name());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Okbutton1", "onlinebtn"}));
  bool okFocused = false;
  ShowAndAct([&](Tendeform& shown) {
    okFocused = shown.Okbutton1.Focused() && !shown.onlinebtn.Focused();
    set.Click(shown.Okbutton1);
  });
  EXPECT_TRUE(okFocused);
}

TEST_F(EndeformLogic, ShowingCentresTheDialogEachTime) {
  const auto centred = [this] {
    const Rect outer = form.OuterRect();
    return outer.left == (1024 - outer.width) / 2 && outer.top == (768 - outer.height) / 2;
  };
  bool first = false, movedAway = false, second = false;
  ShowAndAct([&](Tendeform& shown) {
    first = centred();
    shown.Place({10, 10, 50, 50});  // moved away; the size stays fixed
    movedAway = !centred();
    set.Click(shown.Okbutton1);
  });
  ShowAndAct([&](Tendeform& shown) {
    second = centred();
    set.Click(shown.Okbutton1);
  });
  EXPECT_TRUE(first);
  EXPECT_TRUE(movedAway);
  EXPECT_TRUE(second);
  EXPECT_EQ(form.OuterRect().Extent(), (Size{256 + 8, 67 + 27}));
}

TEST_F(EndeformLogic, ReturnRightAfterShowingEndsThroughOkbutton1) {
  EXPECT_EQ(ShowAndAct([this](Tendeform& shown) { set.TypeKey(shown, '\r'); }), 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(form.Visible());
}

// No button is the cancel button: Escape leaves the dialog open, and only Okbutton1 or
// the close box end it.
TEST_F(EndeformLogic, EscapeLeavesItOpenTheCloseBoxEndsIt) {
  bool openAfterEscape = false;
  const int result = ShowAndAct([&](Tendeform& shown) {
    set.TypeKey(shown, '\x1b');
    openAfterEscape = shown.Visible() && shown.Modal();
    set.CloseBox(shown);
  });
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ(result, kModalCancel);
  EXPECT_FALSE(form.Visible());
}

// The online button opens the product page as often as it is pressed, and the dialog
// stays open until Okbutton1 ends it.
TEST_F(EndeformLogic, OnlineButtonOpensTheProductPageAndTheDialogStays) {
  bool open = false;
  const int result = ShowAndAct([&](Tendeform& shown) {
    set.Click(shown.onlinebtn);
    set.Click(shown.onlinebtn);
    shown.onlinebtn.SetFocus();
    set.TypeKey(shown, '\r');
    open = shown.Visible() && shown.Modal();
    set.Click(shown.Okbutton1);
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(opened, std::vector<std::string>(3, ProductPageUrl()));
}

}  // namespace
