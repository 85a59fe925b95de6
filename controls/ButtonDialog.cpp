#include "controls/ButtonDialog.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Beep.h"
#include "platform/Form.h"

namespace {

struct ButtonRow {
  std::uint16_t flag;
  const char* name;
  const char* caption;
  std::uint16_t result;
};

// Creation order, which is also the order from left to right.
constexpr ButtonRow kRows[] = {
    {kButtonYes, "YesButton", "&Ja", 6},
    {kButtonOk, "OkButton", "&Ok", 1},
    {kButtonNo, "NoButton", "&Nein", 7},
    {kButtonAll, "AllButton", "A&lle", 8},
    {kButtonIgnore, "IgnoreButton", "&Ignorieren", 5},
    {kButtonRetry, "RetryButton", "&Wiederholen", 4},
    {kButtonAbort, "AbortButton", "&Abbrechen", 3},
    {kButtonCancel, "CancelButton", "A&bbrechen", 2},
};

constexpr std::uint16_t kClosedByCloseBox = kModalCancel;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;
constexpr int kButtonPitch = 100;
constexpr Point kIconAt = {16, 10};
constexpr Point kTextAt = {60, 16};

// A fixed frame with the close box, which ends it with 2; Escape does nothing, as no
// button is the cancel button; Return and Enter press the button that has the focus.
// Its size is given with frame and title bar.
const FormValues kFormValues = {
    .name = "ButtonForm",
    .caption = "",
    .bounds = {0, 0, 0, 0},
    .font = {"MS Sans Serif", 11},
    .kind = FormKind::FixedDialog,
    .escapeCloses = false,
    .returnPressesFocused = true,
};

struct KindStyle {
  const char* caption;
  StandardIcon icon;
  unsigned beep;
  bool sound;
};

KindStyle StyleOf(std::uint8_t kind) {
  switch (kind) {
    case 0: return {"Warnung", StandardIcon::Warning, kBeepWarning, true};
    case 1: return {"Fehler", StandardIcon::Error, kBeepError, true};
    case 2: return {"Information", StandardIcon::Information, kBeepInformation, true};
    case 3: return {"Best\xE4tigen", StandardIcon::Question, kBeepQuestion, true};
    default: return {"Information", StandardIcon::Information, 0, false};
  }
}

// The picture of a button by its result number; none for "ignore" and "all".
const char* Glyph(std::uint16_t result) {
  switch (result) {
    case 1:
    case 6: return "GLYPH_CHECK";
    case 2:
    case 3:
    case 7: return "GLYPH_CROSS";
    case 4: return "GLYPH_RETURN";
    default: return "";
  }
}

int CountFlags(std::uint16_t buttons) {
  int n = 0;
  for (const ButtonRow& row : kRows) n += (buttons & row.flag) != 0;
  return n;
}

// The dialog's components, made in this order: icon, text, then the buttons.
struct ButtonForm {
  ButtonForm(const ReadableText& text, const KindStyle& style)
      : form(kFormValues),
        image(form, "image", kIconAt, style.icon),
        label(form, "label", kTextAt, LabelText(text)) {
    form.SetCaption(style.caption);
  }

  void AddButton(const ButtonRow& row, int count, int index, Size outer) {
    const int left = (outer.width - count * kButtonPitch) / 2 + index * kButtonPitch;
    ButtonValues values{row.name, {left, outer.height - 60, kButtonWidth, kButtonHeight}, row.caption,
                        form.Font()};
    values.picture = Glyph(row.result);
    values.cursor = MouseCursor::HandPoint;
    values.modalResult = row.result;
    buttons.push_back(std::make_unique<TBitBtn>(form, values));
  }

  TForm form;
  TImage image;
  TLabel label;
  std::vector<std::unique_ptr<TBitBtn>> buttons;
};

}  // namespace

// Each character that counts here is one byte of UTF-8, so the rest of the text passes
// unchanged.
ReadableText LabelText(const ReadableText& text) {
  const std::string& raw = text.Utf8();
  std::string shown;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\r') {
      shown += '\n';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else if (c == '&') {
      if (i + 1 < raw.size() && raw[i + 1] == '&') shown += '&', ++i;
    } else {
      shown += c;
    }
  }
  return ReadableText::FromUtf8(shown);
}

std::uint16_t ShowButtonDialog(const ReadableText& text, std::uint8_t kind, std::uint16_t buttons) {
  const KindStyle style = StyleOf(kind);
  ButtonForm d(text, style);
  const Rect label = d.label.Bounds();
  const int count = CountFlags(buttons);
  const Size outer{std::max(label.width + 80, count * kButtonPitch + 60), label.Bottom() + 80};
  d.form.FixOuterSize(outer);
  d.form.Centre();
  int index = 0;
  for (const ButtonRow& row : kRows) {
    if ((buttons & row.flag) != 0) d.AddButton(row, count, index++, outer);
  }
  if (style.sound) MessageBeep(style.beep);
  // A dialog ended by anything but a button (its loop ended under it, the window was
  // hidden) answers as its close box does: 0 is no button's result.
  const int result = d.form.ShowModal();
  return result == 0 ? kClosedByCloseBox : static_cast<std::uint16_t>(result);
}
