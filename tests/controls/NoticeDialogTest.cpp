#include "controls/NoticeDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/ProgramGlobals.h"
#include "controls/MyLabel.h"
#include "controls/TOkbutton.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWidgetset.h"
#include "platform/WindowRules.h"
#include "platform/qt/WindowGeometry.h"
#include "tests/TestSupport.h"

namespace {

constexpr int kLineHeight = kNoticeFontPixels + 3;  // |font height| + 3

// What the open notice showed, read while it is open.
struct Seen {
  QString caption;
  qint64 icon = 0;
  QSize client;
  QSize outer;   // as the notice's window geometry gives it
  QRect frame;   // the outer rectangle the window system reports
  QRect label;
  QRect button;
  QString buttonText;
  bool buttonDefault = false;
  bool closed = false;
};

// Shows the notice; once it is showing and fitted to its real frame, records what it
// shows and lets `answer` close it. A notice still open `patience` ms after the answer is closed and counts
// as not closed.
Seen ShowAndAnswer(const std::string& text, const std::function<void(QDialog*)>& answer, int patience = 5000) {
  Seen seen;
  QDialog* opened = nullptr;
  bool timedOut = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (auto* still = qobject_cast<QDialog*>(QApplication::activeModalWidget()); still == opened) {
      timedOut = true;
      still->done(0);
    }
  });
  QTimer::singleShot(0, [&] {
    opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (opened == nullptr) {  // nothing to answer: end whatever dialog is open
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible()) dialog->done(0);
      }
      return;
    }
    const auto* geometry = opened->findChild<WindowGeometry*>();
    EXPECT_TRUE(WaitUntil([&] { return !geometry->Waiting(); })) << "the notice was never fitted to its frame";
    seen.frame = opened->frameGeometry();
    seen.caption = opened->windowTitle();
    seen.icon = opened->windowIcon().cacheKey();
    seen.client = opened->size();
    seen.outer = geometry->Rect().size();
    auto* label = opened->findChild<QWidget*>("MyLabel1");
    seen.label = label->geometry();
    auto* button = opened->findChild<QPushButton*>("Okbutton1");
    seen.button = button->geometry();
    seen.buttonText = button->text();
    seen.buttonDefault = button->isDefault();
    guard.start(patience);
    answer(opened);
  });
  ShowNotice(text);
  EXPECT_NE(opened, nullptr) << "no notice opened";
  seen.closed = opened != nullptr && !timedOut;
  return seen;
}

void PressOk(QDialog* notice) { QTest::mouseClick(notice->findChild<QPushButton*>("Okbutton1"), Qt::LeftButton); }

// A label as the notice makes it before any wrapping: 11 pixels, sizing itself.
struct Reference {
  explicit Reference(const std::string& text)
      : form({"reference", "", {0, 0, 600, 400}, {"MS Sans Serif", kNoticeFontPixels}}),
        own(form, {.name = "label", .bounds = {8, 8, 50, 20}, .font = {"MS Sans Serif", kNoticeFontPixels},
                   .caption = text.c_str(), .autosize = true}),
        label(&own) {}
  // The height its own layout needs at that width, wrapping at blanks.
  int HeightAt(int width) {
    own.setAutosize(false);
    own.Resize({width, own.Height()});
    return own.TextHeight();
  }
  TForm form;
  TMyLabel own;
  TMyLabel* label;
};

QSize SizeOf(const TMyLabel& label) { return {label.Width(), label.Height()}; }

int Half() { return QGuiApplication::primaryScreen()->geometry().width() / 2; }

// Only in the run on a screen 1024 pixels wide (controls.notice_on_1024_pixels).
TEST(OnScreen1024, HalfIs512) { EXPECT_EQ(Half(), 512); }

// Words until the one-line label is wider than `times` half screens.
std::string WiderThan(int times) {
  std::string text;
  for (int i = 0; Reference(text).label->Width() <= times * Half(); ++i) text += i % 2 ? "Zeile " : "Hinweis ";
  return text + "Ende";
}

// The button is centred in the outer width that the window system reports, frame
// included.
void ExpectButtonBelow(const Seen& seen) {
  EXPECT_EQ(seen.button.size(), QSize(75, 25));
  EXPECT_EQ(seen.button.top(), seen.label.bottom() + 1 + 12);
  EXPECT_EQ(seen.button.left(), (seen.frame.width() - 75) / 2);
  EXPECT_EQ(seen.client.height(), seen.button.bottom() + 1 + 4);
}

TEST(Notice, AShortTextIsOneLineAboveTheButton) {
  ProgramTitle = "Flimmerbox 1.1";
  AppIcon = ApplicationIcon();
  Reference own("Datei nicht gefunden");
  const Seen seen = ShowAndAnswer("Datei nicht gefunden", PressOk);
  EXPECT_TRUE(seen.closed);
  EXPECT_EQ(seen.caption, "Flimmerbox 1.1");
  EXPECT_EQ(seen.icon, AppIcon.Get()->icon.cacheKey());
  EXPECT_EQ(seen.label, QRect(QPoint(8, 8), SizeOf(*own.label)));
  EXPECT_EQ(seen.client.width(), std::max(own.label->Width() + 16, 91));
  EXPECT_EQ(seen.client.height(), 8 + own.label->Height() + 12 + 25 + 4);
  EXPECT_EQ(seen.outer, seen.frame.size());
  // A frame of other sides than the assumed one, so that the button's place tells them apart.
  ASSERT_NE(seen.frame.width() - seen.client.width(), AssumedFrame().left + AssumedFrame().right);
  EXPECT_EQ(seen.buttonText, "&Ok");
  EXPECT_TRUE(seen.buttonDefault);
  ExpectButtonBelow(seen);
}

// Wider than half the screen: the label takes half the screen's width and one line
// per started half width, and wraps; each carriage return adds a line.
TEST(Notice, AWideTextWrapsToHalfTheScreen) {
  const std::string wide = WiderThan(2);
  const std::string withReturns = "Oben\r\r" + wide;
  for (const std::string& text : {wide, withReturns}) {
    Reference own(text);
    const int n = text == wide ? 0 : 2;
    const int k = own.label->Width() / Half() + 1;
    ASSERT_EQ(k, 3);
    const Seen seen = ShowAndAnswer(text, PressOk);
    EXPECT_EQ(seen.label.topLeft(), QPoint(8, 8));
    EXPECT_EQ(seen.label.width(), Half());
    ASSERT_LE(own.HeightAt(Half()), (n + k) * kLineHeight) << "the formula gives enough room here";
    EXPECT_EQ(seen.label.height(), (n + k) * kLineHeight);
    EXPECT_EQ(seen.client.width(), Half() + 16);
    ExpectButtonBelow(seen);
  }
  // The two carriage returns add two lines.
  EXPECT_EQ(ShowAndAnswer(withReturns, PressOk).label.height() - ShowAndAnswer(wide, PressOk).label.height(),
            2 * kLineHeight);
}

// Where the lines need more room than the formula gives, the label is as high as its
// own layout needs: here every word is a little wider than a quarter of the label, so
// each line holds one word and leaves almost half of it empty.
TEST(Notice, AWrappedLabelIsNeverLowerThanItsLines) {
  std::string word = "W";
  while (Reference(word).label->Width() <= Half() * 55 / 100) word += 'w';
  std::string text = word;
  for (int i = 0; i < 7; ++i) text += " " + word;
  Reference own(text);
  const int k = own.label->Width() / Half() + 1;
  ASSERT_GT(own.HeightAt(Half()), k * kLineHeight) << "the formula alone would clip this text";
  const Seen seen = ShowAndAnswer(text, PressOk);
  EXPECT_EQ(seen.label.width(), Half());
  EXPECT_EQ(seen.label.height(), own.HeightAt(Half()));
  ExpectButtonBelow(seen);
}

// Every carriage return counts, also past 255.
TEST(Notice, CountsEveryCarriageReturn) {
  const std::string text = std::string(300, '\r') + WiderThan(1);
  Reference own(text);
  const int k = own.label->Width() / Half() + 1;
  ASSERT_LT(own.HeightAt(Half()), (300 + k) * kLineHeight);
  EXPECT_EQ(ShowAndAnswer(text, PressOk).label.height(), (300 + k) * kLineHeight);
}

TEST(Notice, SeveralLinesNarrowerThanHalfTheScreenKeepTheirOwnSize) {
  const std::string text = "Erste Zeile\rzweite\r\ndritte Zeile, die l\xE4ngste";
  Reference own(text);
  ASSERT_LE(own.label->Width(), Half());
  const Seen seen = ShowAndAnswer(text, PressOk);
  EXPECT_EQ(seen.label, QRect(QPoint(8, 8), SizeOf(*own.label)));
  EXPECT_GT(seen.label.height(), 3 * 10);
  EXPECT_EQ(seen.client.width(), std::max(own.label->Width(), 75) + 16);
  ExpectButtonBelow(seen);
}

TEST(Notice, AnEmptyTextGivesTheSmallestNotice) {
  Reference own("");
  const Seen seen = ShowAndAnswer("", PressOk);
  EXPECT_EQ(seen.label, QRect(8, 8, 22, own.label->Height()));
  EXPECT_EQ(seen.client.width(), 91);
  ExpectButtonBelow(seen);
}

TEST(Notice, EnterEscapeTheButtonAndTheCloseBoxCloseIt) {
  const auto key = [](Qt::Key k) {
    return [k](QDialog* notice) {
      QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : notice;
      QTest::keyClick(target, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    };
  };
  EXPECT_TRUE(ShowAndAnswer("Return", key(Qt::Key_Return)).closed);
  EXPECT_TRUE(ShowAndAnswer("Enter", key(Qt::Key_Enter)).closed);
  EXPECT_TRUE(ShowAndAnswer("Escape", key(Qt::Key_Escape)).closed);
  EXPECT_TRUE(ShowAndAnswer("Knopf", PressOk).closed);
  EXPECT_TRUE(ShowAndAnswer("Schlie\xDF" "feld", [](QDialog* notice) { notice->close(); }).closed);
  // A key that is none of these leaves it open.
  EXPECT_FALSE(ShowAndAnswer("x", key(Qt::Key_X), 300).closed);
}

// Where the window system reports no frame, the outer width is the client width and
// the button sits in the middle of the client area.
TEST(WithoutFrameNotice, ButtonIsCentredInTheClientArea) {
  const Seen seen = ShowAndAnswer("Datei nicht gefunden", PressOk);
  ASSERT_EQ(seen.frame.size(), seen.client) << "the window system reports a frame here";
  EXPECT_EQ(seen.outer, seen.client);
  EXPECT_EQ(seen.button.left(), (seen.client.width() - 75) / 2);
  ExpectButtonBelow(seen);
}

}  // namespace
