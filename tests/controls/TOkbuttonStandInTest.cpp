// The OK button's own values and its result on the stand-in widgetset.
#include <gtest/gtest.h>

#include <string>

#include "controls/TOkbutton.h"
#include "tests/standin/StandInWidgetset.h"

namespace {

const FormValues kDialog{"okform", "Probe", {0, 0, 300, 120}, {"MS Sans Serif", 11}};

// The check mark, greyed while disabled; default, hand cursor, no hint, result 1.
void ExpectOwnValues(const ButtonValues& v) {
  EXPECT_EQ(std::string(v.picture), "GLYPH_CHECK");
  EXPECT_EQ(std::string(v.disabledPicture), "GLYPH_CHECK_GREY");
  EXPECT_TRUE(v.isDefault);
  EXPECT_EQ(std::string(v.hint), "");
  EXPECT_EQ(v.modalResult, 1);
  EXPECT_FALSE(v.keepWhole);
}

class OkbuttonOnStandIn : public ::testing::Test {
 protected:
  StandInScope scope;
  StandInWidgetset& set = scope.set;
};

TEST_F(OkbuttonOnStandIn, ANewButtonIsTheOkButton) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1"});
  StandInButton& peer = set.Of(button);
  EXPECT_EQ(button.Bounds(), (Rect{0, 0, 75, 25}));
  EXPECT_EQ(button.Caption(), "&Ok");
  EXPECT_EQ(peer.Caption(), "&Ok");
  EXPECT_EQ(peer.Values().cursor, MouseCursor::HandPoint);
  EXPECT_EQ(button.ModalResult(), 1);
  ExpectOwnValues(peer.Values());
}

TEST_F(OkbuttonOnStandIn, AClickEndsTheModalFormWithOneBeforeTheFormsHandler) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1"});
  // The stand-in keeps the first result a loop is ended with: a handler that ran
  // first would leave its own.
  int handled = 0;
  button.OnClick = [&] {
    ++handled;
    form.EndModal(7);
  };
  set.answerModal = [&](StandInForm&) { set.Click(button); };
  EXPECT_EQ(form.ShowModal(), 1);
  EXPECT_EQ(handled, 1);
}

TEST_F(OkbuttonOnStandIn, AClickOutsideAModalFormEndsNothing) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1"});
  form.Show();
  set.Click(button);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(set.Of(form).closes, 0);
}

// From a form: its caption, font, cursor and place; the picture and the result stay.
// Return presses it as the default button.
TEST_F(OkbuttonOnStandIn, FromAFormKeepsPictureAndResult) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1",
                          .bounds = {90, 40, 97, 30},
                          .caption = "&Ende",
                          .font = {"Arial", 13},
                          .cursor = MouseCursor::Arrow});
  const StandInButton& peer = set.Of(button);
  EXPECT_EQ(button.Caption(), "&Ende");
  EXPECT_EQ(button.Bounds(), (Rect{90, 40, 97, 30}));
  EXPECT_EQ(peer.Values().font, (FontSpec{"Arial", 13}));
  EXPECT_EQ(peer.Values().cursor, MouseCursor::Arrow);
  ExpectOwnValues(peer.Values());
  set.answerModal = [&](StandInForm&) { set.Click(button); };
  EXPECT_EQ(form.ShowModal(), 1);
  set.answerModal = [&](StandInForm&) { set.TypeKey(form, '\r'); };
  EXPECT_EQ(form.ShowModal(), 1);
}

TEST_F(OkbuttonOnStandIn, DisabledIgnoresClicks) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1"});
  button.SetEnabled(false);
  set.answerModal = [&](StandInForm&) { set.Click(button); };
  EXPECT_EQ(form.ShowModal(), kModalCancel);  // closed by the stand-in, not by the button
}

}  // namespace
