#include "controls/NoticeDialog.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/ProgramGlobals.h"
#include "controls/MyLabel.h"
#include "controls/TOkbutton.h"
#include "platform/Form.h"
#include "platform/Screen.h"
#include "text/TextHelpers.h"

namespace {

constexpr int kMargin = 8;
constexpr int kButtonGap = 12;
constexpr int kBottomGap = 4;
const FontSpec kNoticeFont = {"MS Sans Serif", kNoticeFontPixels};

// A fixed frame with the close box only. Return presses the OK button, its default
// button; Escape and the close box end it as well. The caption is the program's title.
const FormValues kFormValues = {
    .name = "NoticeForm",
    .caption = "",
    .bounds = {0, 0, 0, 0},
    .font = kNoticeFont,
    .kind = FormKind::FixedDialog,
    .escapeCloses = true,
};

const MyLabelValues kLabelValues = {
    .name = "MyLabel1",
    .bounds = {kMargin, kMargin, 50, 20},
    .font = kNoticeFont,
    .caption = "",
    .autosize = true,
};

const OkbuttonValues kButtonValues = {
    .name = "Okbutton1",
    .font = kNoticeFont,
};

// Half the width of the whole primary screen; without a screen nothing is too wide.
int HalfScreenWidth(std::optional<Size> screen) {
  return screen ? screen->width / 2 : std::numeric_limits<int>::max();
}

// A label wider than half the screen gets that width and a height of one line per
// carriage return and per started half-screen width, and at least the height its own
// wrapped lines need there.
void WrapToHalfScreen(TMyLabel& label, const std::string& text, std::optional<Size> screen) {
  const int half = HalfScreenWidth(screen);
  if (label.Width() <= half) return;
  label.setAutosize(false);
  const int lh = kNoticeFontPixels + 3;
  const int n = CountOccurrences("\r", text);  // every one: a long text has more than 255
  const int k = label.Width() / half + 1;
  label.Resize({half, lh * n + lh * k});
  label.Resize({half, std::max(label.Height(), label.TextHeight())});
}

struct NoticeForm {
  NoticeForm(const std::string& text, std::optional<Size> screen)
      : form(kFormValues), label(form, kLabelValues), button(form, kButtonValues) {
    form.SetCaption(ProgramTitle);
    form.SetIcon(AppIcon);
    label.setCaption(text);
    WrapToHalfScreen(label, text, screen);
  }

  TForm form;
  TMyLabel label;
  TOkbutton button;
};

}  // namespace

void ShowNotice(const std::string& text) {
  NoticeForm notice(text, PrimaryScreenSize());
  TForm& form = notice.form;
  TOkbutton& button = notice.button;
  const Rect buttonRect = button.Bounds();
  const int clientWidth = std::max(notice.label.Width(), buttonRect.width) + 2 * kMargin;
  const int buttonTop = notice.label.Bottom() + kButtonGap;
  // The button is centred in the outer width, frame included, so it sits a little
  // right of the client area's centre: with the assumed frame at first, again with
  // the real one once the window system has told it.
  const auto placeButton = [&form, &button, buttonTop] {
    button.Move({(form.OuterRect().width - button.Bounds().width) / 2, buttonTop});
  };
  form.OnFitted(placeButton);
  form.FixClientSize({clientWidth, buttonTop + buttonRect.height + kBottomGap});
  form.Centre();
  placeButton();
  form.ShowModal();
}
