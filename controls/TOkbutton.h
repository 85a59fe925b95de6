#pragma once
// The program's OK button: a bitmap button 75 x 25 when new, the default button of its
// dialog (Return presses it), captioned "&Ok", with a green check mark that is greyed
// while the button is disabled, the hand cursor and no tooltip. A click ends the modal
// form it sits on with 1, before its click handler runs (which may still end the form
// otherwise).
//
// The form may give caption, font, bounds and cursor; picture, default, hint and
// result belong to the button.
#include "platform/Form.h"

struct OkbuttonValues {
  const char* name;
  Rect bounds = {0, 0, 75, 25};
  const char* caption = "&Ok";
  FontSpec font = {};
  MouseCursor cursor = MouseCursor::HandPoint;
};

class TOkbutton : public TBitBtn {
 public:
  static constexpr int kModalResult = 1;
  static constexpr int kWidth = 75;
  static constexpr int kHeight = 25;

  TOkbutton(TForm& owner, const OkbuttonValues& values);

  // The values of the bitmap button it is: the form's with the button's own.
  static ButtonValues ButtonValuesOf(const OkbuttonValues& values);
};
