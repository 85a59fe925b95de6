// The Qt widgetset's peers as the forms see them: keys, shows and closes told to the
// form, modal results, buttons, timers, controls, labels and images, on Qt's offscreen
// platform.
#include "platform/qt/QtWidgetset.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "platform/PaintCanvas.h"
#include "platform/TextPainter.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/QtColors.h"

namespace {

const FormValues kMain{"main", "Main", {100, 100, 200, 150}, {"MS Sans Serif", 11}, FormKind::MainWindow};
// The kind and the flags after it are left to their defaults; the tests below count on these
// giving a QDialog that Escape does not close.
const FormValues kDialog{"dialog", "Dialog", {100, 100, 240, 120}, {"MS Sans Serif", 11}};
const FormValues kEscapeDialog{
    "dialog", "Dialog", {100, 100, 240, 120}, {"MS Sans Serif", 11}, FormKind::FixedDialog, kButtonFaceColor, true};
// Of the two flags at the end, the first stays false, so Escape does not close the form; the
// second makes Return press the focused button instead of the default one.
const FormValues kFocusDialog{"dialog", "Dialog", {100, 100, 240, 120}, {"MS Sans Serif", 11},
                              FormKind::FixedDialog, kButtonFaceColor, false, true};

// Ends in "default button" and modal result 1, where kTwo is not the default and has result 2, so
// the result of a modal run tells which of the two was pressed.
const ButtonValues kOne{"one", {10, 10, 75, 25}, "&One", {"MS Sans Serif", 13}, "GLYPH_CHECK",
                        "GLYPH_CHECK_GREY", "The hint", MouseCursor::HandPoint, true, 1};
const ButtonValues kTwo{"two", {100, 10, 75, 25}, "&Two", {"MS Sans Serif", 13}, "GLYPH_CROSS", "", "",
                        MouseCursor::Arrow, false, 2};

// Runs `during` from the modal loop once it has started.
int ShowModalWhile(TForm& form, std::function<void()> during) {
  // The timer must be set before ShowModal, which blocks until the form ends. `during` has to end
  // the form itself, or the test would hang here.
  QTimer::singleShot(0, [during] { during(); });
  return form.ShowModal();
}

// Builds the event by hand so that its text can be anything, also several characters or one that
// no key code stands for. It is delivered before the call returns, and no release follows.
void PressKey(QWidget* window, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(window, &press);
}

std::string Typed(TForm& form, std::function<void()> typing) {
  std::string keys;
  // The handler refers to the local string, so it must be taken off again before this function
  // returns; a handler set on the form earlier is lost.
  form.OnKeyPress = [&keys](char& key) { keys += key; };
  typing();
  form.OnKeyPress = nullptr;
  return keys;
}

TEST(QtForm, EveryCharacterTypedWithoutCommandChordsReachesTheForm) {
  TForm form(kMain);
  QWidget* window = FormWidget(form);
  EXPECT_EQ(Typed(form, [&] { QTest::keyClicks(window, "ab1 "); }), "ab1 ");
  EXPECT_EQ(Typed(form, [&] { QTest::keyClicks(window, "A"); }), "A");
  EXPECT_EQ(Typed(form, [&] { QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier); }), "");
  EXPECT_EQ(Typed(form, [&] { QTest::keyClick(window, Qt::Key_A, Qt::AltModifier); }), "");
  EXPECT_EQ(Typed(form, [&] { QTest::keyClick(window, Qt::Key_A, Qt::MetaModifier); }), "");
  // A key that types nothing, and a Windows-1252 character beyond ASCII.
  EXPECT_EQ(Typed(form, [&] { QTest::keyClick(window, Qt::Key_F5); }), "");
  EXPECT_EQ(Typed(form, [&] { PressKey(window, Qt::Key_Adiaeresis, QString::fromUtf8("\xC3\xA4")); }), "\xE4");
  // The euro sign is U+20AC in Qt's text but byte 0x80 in Windows-1252. Merely cutting the Unicode
  // value to a byte would give 0xAC; the ä above would not show that mistake, being 0xE4 in both.
  EXPECT_EQ(Typed(form, [&] { PressKey(window, Qt::Key_unknown, QString::fromUtf8("\xE2\x82\xAC")); }), "\x80");
  // Two characters at once (an input method's) are no single key.
  EXPECT_EQ(Typed(form, [&] { PressKey(window, Qt::Key_unknown, "ab"); }), "");
}

TEST(QtForm, ShowsByTheProgramRunTheShowHandler) {
  TForm form(kMain);
  int shows = 0;
  form.OnShow = [&shows] { ++shows; };
  form.Show();
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(form.Visible());
  form.Hide();
  EXPECT_FALSE(form.Visible());
  // The handler belongs to each show, not just to the first one: hidden and shown again, the form
  // runs it a second time.
  form.Show();
  EXPECT_EQ(shows, 2);
  form.Hide();
}

TEST(QtForm, ARequestToCloseReachesTheFormOnceAndClosesIt) {
  TForm form(kMain);
  int closes = 0;
  form.OnClose = [&] {
    ++closes;
    form.Close();  // a request while the first is handled: turned away
  };
  form.Show();
  form.Close();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form.Visible());
  // What turned away the nested request must be lifted once the first close is over, or this
  // second close would not reach the handler.
  form.Show();
  form.Close();
  EXPECT_EQ(closes, 2);
}

TEST(QtForm, AModalDialogsCloseBoxEndsItWithTheCancelResultAfterItsHandler) {
  TForm form(kDialog);
  std::vector<std::string> events;
  form.OnClose = [&] { events.push_back(form.Modal() ? "close while modal" : "close after"); };
  EXPECT_EQ(ShowModalWhile(form, [&] { form.Close(); }), kModalCancel);
  // The single entry shows two things: the handler ran once, and Modal() was still true while it
  // ran.
  EXPECT_EQ(events, std::vector<std::string>{"close while modal"});
  EXPECT_FALSE(form.Visible());
}

TEST(QtForm, AModalResultGivenToEndModalIsReturned) {
  TForm form(kDialog);
  EXPECT_EQ(ShowModalWhile(form, [&] { form.EndModal(7); }), 7);
}

// A main window's widget is no QDialog, so QDialog's own modal loop cannot be run on it; ending by
// result and ending by closing are therefore checked for this kind as well.
TEST(QtForm, AMainWindowShownModallyEndsWithItsResultOrByClosing) {
  TForm form(kMain);
  EXPECT_EQ(ShowModalWhile(form, [&] { form.EndModal(4); }), 4);
  EXPECT_FALSE(form.Visible());
  int closes = 0;
  form.OnClose = [&closes] { ++closes; };
  const int closed = ShowModalWhile(form, [&] {
    // The window is the timer's context object: the test normally ends well before two seconds,
    // and Qt drops the pending call once that window is destroyed, so the lambda is not run on a
    // dead form. If closing fails, 99 is returned instead of the test hanging.
    QTimer::singleShot(2000, FormWidget(form), [&form] { form.EndModal(99); });  // not closed: ended late
    form.Close();
  });
  EXPECT_EQ(closed, kModalCancel);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form.Modal());
}

TEST(QtForm, EscapeEndsOnlyADialogThatAllowsIt) {
  TForm stays(kDialog);
  std::string keys;
  stays.OnKeyPress = [&keys](char& key) { keys += key; };
  const int kept = ShowModalWhile(stays, [&] {
    QTest::keyClick(FormWidget(stays), Qt::Key_Escape);
    // Still open: ended here by the program.
    stays.EndModal(stays.Visible() ? 9 : 3);
  });
  // 9 means the form was still visible after Escape; 3 would mean that Escape had hidden it.
  EXPECT_EQ(kept, 9);
  // Even where Escape does not close the form, it arrives at the key handler as character 0x1B.
  EXPECT_EQ(keys, "\x1B");

  TForm ends(kEscapeDialog);
  int closes = 0;
  ends.OnClose = [&closes] { ++closes; };
  const int ended = ShowModalWhile(ends, [&] {
    QTest::keyClick(FormWidget(ends), Qt::Key_Escape);
    // Reached with the form visible only if Escape did nothing; the failure then shows as result 9
    // rather than as a test that never ends.
    if (ends.Visible()) ends.EndModal(9);
  });
  EXPECT_EQ(ended, kModalCancel);
  EXPECT_EQ(closes, 1);
}

// The second button has the focus, the first is the default one.
int ResultOfReturnOnSecondButton(const FormValues& values) {
  TForm form(values);
  // Declared after the form they are placed on, so they are destroyed before it.
  TBitBtn one(form, kOne), two(form, kTwo);
  return ShowModalWhile(form, [&] {
    two.SetFocus();
    QTest::keyClick(ButtonWidget(two), Qt::Key_Return);
    // Three outcomes stay apart: 2 is the focused button, 1 the default one, and 9 says that
    // Return ended nothing.
    if (form.Visible()) form.EndModal(9);
  });
}

TEST(QtForm, ReturnPressesTheFocusedButtonWhereTheFormAsksSo) {
  EXPECT_EQ(ResultOfReturnOnSecondButton(kFocusDialog), 2);
}

TEST(QtForm, TakesItsCaptionFontAndBackgroundFromItsValues) {
  TForm form(kDialog);
  QWidget* window = FormWidget(form);
  EXPECT_NE(qobject_cast<QDialog*>(window), nullptr);
  EXPECT_EQ(window->windowTitle(), QString("Dialog"));
  // The 11 in the form's values is a height in pixels, not in points, so it does not change with
  // the screen's resolution.
  EXPECT_EQ(window->font().pixelSize(), 11);
  EXPECT_EQ(window->palette().color(QPalette::Window), ResolveColor(kButtonFaceColor));
  EXPECT_EQ(window->size(), QSize(240, 120));
  form.SetCaption("Other");
  EXPECT_EQ(window->windowTitle(), QString("Other"));
  TForm main(kMain);
  EXPECT_EQ(qobject_cast<QDialog*>(FormWidget(main)), nullptr);
}

TEST(QtButton, AClickEndsTheModalFormWithItsResultBeforeItsHandlerRuns) {
  TForm form(kDialog);
  TBitBtn one(form, kOne);
  bool modalInHandler = false;
  one.OnClick = [&] {
    modalInHandler = form.Modal();
    form.EndModal(5);  // the handler has the last word
  };
  const int result = ShowModalWhile(form, [&] { QTest::mouseClick(ButtonWidget(one), Qt::LeftButton); });
  // A 1 here would mean that the button's own result was set after the handler and had overwritten
  // its 5. The order matters to handlers that refuse or change the result.
  EXPECT_EQ(result, 5);
  EXPECT_TRUE(modalInHandler);
}

TEST(QtButton, ADisabledButtonIsNotClicked) {
  TForm form(kDialog);
  TBitBtn one(form, kOne);
  int clicks = 0;
  one.OnClick = [&clicks] { ++clicks; };
  one.SetEnabled(false);
  QTest::mouseClick(ButtonWidget(one), Qt::LeftButton);
  EXPECT_EQ(clicks, 0);
  // The same click counts once the button is enabled, which shows that the first one was ignored
  // for the disabled state and not because it missed the button.
  one.SetEnabled(true);
  QTest::mouseClick(ButtonWidget(one), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST(QtButton, ShowsItsPictureWithTheBottomLeftColourTransparent) {
  TForm form(kDialog);
  TBitBtn one(form, kOne);
  QPushButton* button = ButtonWidget(one);
  ASSERT_FALSE(button->icon().isNull());
  EXPECT_EQ(button->iconSize(), QSize(18, 18));
  const QImage picture = button->icon().pixmap(QSize(18, 18)).toImage();
  // Row 17 is the last of 18, so this is the bottom-left pixel itself, whose colour is the one
  // made transparent.
  EXPECT_EQ(qAlpha(picture.pixel(0, 17)), 0);
  const QImage disabled = button->icon().pixmap(QSize(18, 18), QIcon::Disabled).toImage();
  EXPECT_NE(disabled, picture);
  EXPECT_EQ(button->text(), QString("&One"));
  EXPECT_TRUE(button->isDefault());
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(button->font().pixelSize(), 13);
  EXPECT_EQ(one.Bounds(), (Rect{10, 10, 75, 25}));
  // Move takes a position only; the size of 75 x 25 has to survive it.
  one.Move({20, 30});
  EXPECT_EQ(button->geometry(), QRect(20, 30, 75, 25));
}

// The tooltip of the button as a hover would show it.
bool HintShown(QPushButton* button) {
  QToolTip::hideText();  // fades out in its own time
  // A tip that does not go away counts as shown, so a check that expects no hint fails instead of
  // passing on a leftover.
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000)) return true;
  // Sent straight to the button, the event skips the hover delay and does not depend on where the
  // real mouse pointer is.
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(button, &help);
  const bool shown = QToolTip::isVisible() && QToolTip::text() == QString("The hint");
  QToolTip::hideText();
  return shown;
}

TEST(QtButton, ShowsItsHintOnlyWhileHintsAreShown) {
  TForm form(kDialog);
  TBitBtn one(form, kOne);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormWidget(form)));
  // Nothing has turned hints on yet: a button with a hint text still starts without showing it.
  EXPECT_FALSE(HintShown(ButtonWidget(one)));
  one.ShowHints(true);
  EXPECT_TRUE(HintShown(ButtonWidget(one)));
  one.ShowHints(false);
  EXPECT_FALSE(HintShown(ButtonWidget(one)));
  form.Hide();
}

TEST(QtTimer, TicksWhileEnabledAndAFrameTimerIsPrecise) {
  TForm form(kMain);
  TTimer timer(form, {"Timer1", 5, true});
  int ticks = 0;
  timer.OnTimer = [&ticks] { ++ticks; };
  EXPECT_TRUE(timer.Enabled());
  // Waiting runs the event loop, without which no tick would arrive; the second tick shows that
  // the timer repeats.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Enabled());
  // Counted after the timer is off; the 30 ms that follow would have room for about six ticks of 5
  // ms.
  const int stopped = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, stopped);
  // The timer is found by its name as a child of the form's window, so both the name and that
  // parent are part of what is checked.
  auto* qtTimer = FormWidget(form)->findChild<QTimer*>("Timer1");
  ASSERT_NE(qtTimer, nullptr);
  // Qt's default coarse timer may fire some percent early or late, which a steady frame rate
  // cannot take.
  EXPECT_EQ(qtTimer->timerType(), Qt::PreciseTimer);
  EXPECT_EQ(qtTimer->interval(), 5);
  timer.SetEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > stopped; }, 2000));
}

const ControlValues kControl{"control", {20, 30, 40, 20}, {"MS Sans Serif", 13}};

TEST(QtControl, PaintsThroughTheCanvasOnTheFormsBackgroundWithTheControlsFont) {
  TForm form(kDialog);
  TGraphicControl control(form, kControl);
  CanvasFont seen;
  control.OnPaint = [&seen](PaintCanvas& canvas) {
    seen = canvas.Font();
    // Colours are 0xBBGGRR, so 0x0000FF is red, read back below as QColor(255, 0, 0).
    canvas.SetPenColor(0x0000FF);
    canvas.SetBrushColor(0x0000FF);
    canvas.Rectangle(0, 0, 10, 10);
  };
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormWidget(form)));
  const QImage shown = FormWidget(form)->grab().toImage();
  EXPECT_EQ(shown.pixelColor(20, 30), QColor(255, 0, 0));
  // The rectangle's right and bottom edges are exclusive: 0 to 10 covers pixels 0 to 9, which with
  // the control at (20, 30) ends at (29, 39) in the window. The pixel at (30, 30) is already
  // background.
  EXPECT_EQ(shown.pixelColor(29, 39), QColor(255, 0, 0));
  // The rest of the control shows the form's background: it fills none of its own.
  EXPECT_EQ(shown.pixelColor(35, 45), ResolveColor(kButtonFaceColor));
  EXPECT_EQ(shown.pixelColor(30, 30), ResolveColor(kButtonFaceColor));
  EXPECT_EQ(seen.name, "MS Sans Serif");
  // The control's 13 pixels come out as -13, the Windows convention in which a negative height
  // measures the characters and not the whole cell.
  EXPECT_EQ(seen.height, -13);
  form.Hide();
}

TEST(QtControl, IsClickedByAPressAndReleaseInsideIt) {
  TForm form(kDialog);
  TGraphicControl control(form, kControl);
  int clicks = 0;
  control.OnClick = [&clicks] { ++clicks; };
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormWidget(form)));
  QWidget* window = FormWidget(form);
  // The point (25, 35) is 5 pixels into the control at (20, 30), so childAt must find the
  // control's own widget.
  QWidget* shown = window->childAt(25, 35);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->geometry(), QRect(20, 30, 40, 20));
  QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(shown, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  // Released outside: no click.
  QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(5, 5));
  // x 45 lies beyond the width of 40. The release still goes to the widget that took the press, so
  // the control has to compare the position with its own area.
  QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(45, 5));
  EXPECT_EQ(clicks, 1);
  control.SetCursor(MouseCursor::HandPoint);
  EXPECT_EQ(window->childAt(25, 35)->cursor().shape(), Qt::PointingHandCursor);
  control.SetVisible(false);
  // childAt passes over hidden children, so null here means the control is really gone from view.
  EXPECT_EQ(window->childAt(25, 35), nullptr);
  form.Hide();
}

TEST(QtLabel, ShowsItsTextAsItStandsSizedToIt) {
  TForm form(kDialog);
  TLabel label(form, "label", {60, 16}, ReadableText("a&b\nsecond line"));
  auto* shown = FormWidget(form)->findChild<QLabel*>("label");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), QString("a&b\nsecond line"));
  // With Qt's automatic format, a text that looks like markup would be shown as rich text.
  EXPECT_EQ(shown->textFormat(), Qt::PlainText);
  EXPECT_EQ(label.Bounds().left, 60);
  EXPECT_EQ(label.Bounds().top, 16);
  // Only the position is given to the label; its size has to come from what Qt needs for the two
  // lines.
  EXPECT_EQ(label.Bounds().width, shown->sizeHint().width());
  EXPECT_EQ(label.Bounds().height, shown->sizeHint().height());
}

TEST(QtImage, ShowsTheStylesMessageIconAt32Pixels) {
  TForm form(kDialog);
  TImage image(form, "image", {16, 10}, StandardIcon::Warning);
  EXPECT_EQ(image.Bounds(), (Rect{16, 10, 32, 32}));
  auto* shown = FormWidget(form)->findChild<QLabel*>("image");
  ASSERT_NE(shown, nullptr);
  // The expected icon is taken from the label's own style, so the test holds under whichever style
  // it runs.
  const QImage expected = shown->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage();
  EXPECT_EQ(shown->pixmap().toImage(), expected);
}

TEST(QtPaintBoxPeer, FillsItsFormAndShowsTheChangedRectanglesGiven) {
  TForm form(kMain);
  TPaintBox box(form, {"im", {0, 0, 200, 150}});
  Canvas canvas;
  std::vector<bool> draws;
  box.SetPainter(&canvas, [&draws](bool whole) { draws.push_back(whole); });
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormWidget(form)));
  EXPECT_EQ(box.Width(), 200);
  EXPECT_EQ(box.Height(), 150);
  // The canvas gets the box's size before the first picture is asked for, so that both agree on
  // its pixels.
  canvas.SetSize(box.Width(), box.Height());
  box.PaintWhole();
  ASSERT_TRUE(box.Painted());
  // Drops the calls made so far, whose number depends on how often the window was exposed.
  draws.clear();
  box.PaintChanged({PixelRect{2, 3, 10, 12}, PixelRect{50, 60, 51, 61}});
  EXPECT_TRUE(box.Painted());
  // Two rectangles make one call of the painter, and false tells it that only changes are wanted.
  EXPECT_EQ(draws, std::vector<bool>{false});
  // A PixelRect holds left, top, right and bottom with the last two exclusive: {2, 3, 10, 12} is 8
  // wide and 9 high, and {50, 60, 51, 61} is a single pixel.
  EXPECT_EQ(PaintBoxWidget(box)->PaintedRegion(), QRegion(QRect(2, 3, 8, 9)) + QRegion(QRect(50, 60, 1, 1)));
  form.Hide();
}

TEST(QtWidgetset, RendersTextOnTheBackgroundOrOnTransparency) {
  Widgetset& widgets = BuiltInWidgetset();
  const FontSpec font{"MS Sans Serif", 11};
  const Size size = widgets.TextExtent(font, "Hi");
  TextPicture opaque;
  const Color white = 0xFFFFFF;
  // The background is passed by pointer because null has a meaning of its own: no background, so
  // the picture stays transparent between the letters.
  widgets.RenderText(font, "Hi", 0x000000, &white, opaque);
  EXPECT_EQ(opaque.width, size.width);
  EXPECT_EQ(opaque.height, size.height);
  ASSERT_EQ(opaque.pixels.size(), std::size_t(size.width) * size.height);
  int black = 0;
  for (std::uint32_t pixel : opaque.pixels) {
    // The top byte of a pixel is its alpha; on a background, the smoothed edges of letters must be
    // opaque too.
    EXPECT_EQ(pixel >> 24, 0xFFu);
    black += (pixel & 0xFFFFFF) == 0;
  }
  EXPECT_GT(black, 5);
  TextPicture clear;
  widgets.RenderText(font, "Hi", 0x000000, nullptr, clear);
  EXPECT_EQ(clear.pixels[0] >> 24, 0u);  // the top-left corner is no part of a letter
  TextPicture none;
  widgets.RenderText(font, "", 0x000000, &white, none);
  // Empty text gives a picture of no size, so callers must be ready for 0 x 0 without pixels.
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 0);
}

TEST(QtWidgetset, ResolvesSystemColoursFromThePalette) {
  EXPECT_EQ(ResolvedColor(kButtonFaceColor), ColorValue(QApplication::palette().color(QPalette::Button)));
  // A plain colour passes through unchanged; only system colours are looked up in the palette.
  EXPECT_EQ(ResolvedColor(0x123456), 0x123456u);
}

}  // namespace
