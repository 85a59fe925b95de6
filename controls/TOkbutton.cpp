#include "controls/TOkbutton.h"

ButtonValues TOkbutton::ButtonValuesOf(const OkbuttonValues& values) {
  ButtonValues button{values.name, values.bounds, values.caption, values.font};
  // The check mark, and its engraved grey form for the disabled button.
  button.picture = "GLYPH_CHECK";
  button.disabledPicture = "GLYPH_CHECK_GREY";
  button.hint = "";
  button.cursor = values.cursor;
  button.isDefault = true;
  button.modalResult = kModalResult;
  return button;
}

TOkbutton::TOkbutton(TForm& owner, const OkbuttonValues& values) : TBitBtn(owner, ButtonValuesOf(values)) {}
