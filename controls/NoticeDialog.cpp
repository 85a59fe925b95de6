#include "controls/NoticeDialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

#include "app/ProgramGlobals.h"
#include "controls/MyLabel.h"
#include "controls/TOkbutton.h"
#include "platform/QtText.h"
#include "platform/TextPainter.h"
#include "platform/WindowGeometry.h"
#include "text/TextHelpers.h"

namespace {

constexpr int kMargin = 8;
constexpr int kButtonGap = 12;
constexpr int kBottomGap = 4;

// A fixed frame with the close box only. Enter presses the OK button, its default
// button; Escape and the close box end it as well.
class NoticeForm : public QDialog {
 public:
  NoticeForm()
      : QDialog(nullptr, kFixedDialogFlags),
        outer(new WindowGeometry(this)) {}

  WindowGeometry* const outer;
};

// Half the width of the whole primary screen; without a screen nothing is too wide.
int HalfScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().width() / 2 : std::numeric_limits<int>::max();
}

// A label wider than half the screen gets that width and a height of one line per
// carriage return and per started half-screen width, and at least the height its own
// wrapped lines need there.
void WrapToHalfScreen(TMyLabel& label, const std::string& text) {
  const int half = HalfScreenWidth();
  if (label.width() <= half) return;
  label.setAutosize(false);
  const int lh = kNoticeFontPixels + 3;
  const int n = CountOccurrences("\r", text);  // every one: a long text has more than 255
  const int k = label.width() / half + 1;
  label.resize(half, lh * n + lh * k);
  label.resize(half, std::max(label.height(), label.TextHeight()));
}

}  // namespace

void ShowNotice(const std::string& text) {
  NoticeForm form;
  form.setWindowTitle(ToQt(ProgramTitle));
  form.setWindowIcon(AppIcon);
  form.setFont(ResolveFont("MS Sans Serif", kNoticeFontPixels));

  auto* label = new TMyLabel(&form);
  label->setObjectName("MyLabel1");
  label->move(kMargin, kMargin);
  label->setAutosize(true);
  label->setCaption(text);
  WrapToHalfScreen(*label, text);

  auto* button = new TOkbutton(&form);
  button->setObjectName("Okbutton1");
  const int clientWidth = std::max(label->width(), button->width()) + 2 * kMargin;
  const int buttonTop = label->Bottom() + kButtonGap;
  // The button is centred in the outer width, frame included, so it sits a little
  // right of the client area's centre: with the assumed frame at first, again with
  // the real one once the window system has told it.
  const auto placeButton = [&form, button, buttonTop] {
    button->move((form.outer->Rect().width() - button->width()) / 2, buttonTop);
  };
  form.outer->OnFitted(placeButton);
  form.outer->FixClientSize({clientWidth, buttonTop + button->height() + kBottomGap});
  form.outer->Centre();
  placeButton();

  form.exec();
}
