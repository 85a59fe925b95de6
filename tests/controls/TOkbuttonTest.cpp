// The OK button through the Qt widgetset: its pictures, its clicks and keys.
#include "controls/TOkbutton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt/QtWidgetset.h"

namespace {

constexpr QRgb kLime = 0xFF00FF00;    // the check mark's bright green
constexpr QRgb kGrey = 0xFF808080;    // the greyed check mark
constexpr QRgb kWhite = 0xFFFFFFFF;   // its engraved edge

int Count(const QImage& picture, QRgb colour) {
  int n = 0;
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) n += argb.pixel(x, y) == colour;
  }
  return n;
}

QImage Picture(const QPushButton& button, QIcon::Mode mode) {
  return button.icon().pixmap(button.iconSize(), mode).toImage();
}

// The check mark: bright green on a transparent background; greyed: grey and white only.
void ExpectCheckMark(const QPushButton& button) {
  const QImage normal = Picture(button, QIcon::Normal);
  ASSERT_EQ(normal.size(), QSize(18, 18));
  EXPECT_GE(Count(normal, kLime), 20);
  EXPECT_EQ(qAlpha(normal.pixel(0, 17)), 0) << "the background is transparent";
  const QImage disabled = Picture(button, QIcon::Disabled);
  EXPECT_EQ(Count(disabled, kLime), 0);
  EXPECT_GE(Count(disabled, kGrey), 20);
  EXPECT_GE(Count(disabled, kWhite), 10);
}

const FormValues kDialog{"okform", "Probe", {0, 0, 300, 120}, {"MS Sans Serif", 11}};

QPushButton& WidgetOf(TOkbutton& button) { return *ButtonWidget(button); }

// Runs the form modally; `act` runs once it shows. Answers its result, or -1 when it
// was still open `patience` ms later.
int RunModal(TForm& form, const std::function<void()>& act, int patience = 5000) {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&form] { form.EndModal(-1); });
  QTimer::singleShot(0, [&] {
    guard.start(patience);
    act();
  });
  return form.ShowModal();
}

TEST(TOkbutton, ANewButtonIsTheOkButton) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1"});
  const QPushButton& widget = WidgetOf(button);
  EXPECT_EQ(widget.size(), QSize(75, 25));
  EXPECT_EQ(widget.text(), "&Ok");
  EXPECT_TRUE(widget.isDefault());
  EXPECT_TRUE(widget.toolTip().isEmpty());
  EXPECT_EQ(widget.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(button.ModalResult(), 1);
  ExpectCheckMark(widget);
}

TEST(TOkbutton, AClickEndsTheModalDialogWithOneBeforeTheFormsHandler) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1"});
  auto* dialog = qobject_cast<QDialog*>(FormWidget(form));
  ASSERT_NE(dialog, nullptr);
  int resultSeenByHandler = -1;
  button.OnClick = [&] { resultSeenByHandler = dialog->result(); };
  EXPECT_EQ(RunModal(form, [&] { QTest::mouseClick(&WidgetOf(button), Qt::LeftButton); }), 1);
  EXPECT_EQ(resultSeenByHandler, 1);
  // A handler may still end the dialog otherwise.
  button.OnClick = [&] { form.EndModal(7); };
  EXPECT_EQ(RunModal(form, [&] { QTest::mouseClick(&WidgetOf(button), Qt::LeftButton); }), 7);
}

TEST(TOkbutton, AClickOutsideAModalDialogEndsNothing) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1"});
  form.Show();
  QTest::mouseClick(&WidgetOf(button), Qt::LeftButton);
  EXPECT_TRUE(form.Visible());
  form.Hide();
}

// From a form: its caption, font, cursor and place; the check mark and the result
// stay. Return on the dialog presses it.
TEST(TOkbutton, FromAFormKeepsPictureAndResult) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1",
                          .bounds = {90, 40, 97, 30},
                          .caption = "&Ende",
                          .font = {"MS Sans Serif", 13},
                          .cursor = MouseCursor::Arrow});
  const QPushButton& widget = WidgetOf(button);
  EXPECT_EQ(widget.text(), "&Ende");
  EXPECT_EQ(widget.geometry(), QRect(90, 40, 97, 30));
  EXPECT_EQ(widget.font().pixelSize(), 13);
  EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
  ExpectCheckMark(widget);
  EXPECT_EQ(RunModal(form, [&] { QTest::mouseClick(&WidgetOf(button), Qt::LeftButton); }), 1);
  EXPECT_EQ(RunModal(form, [&] { QTest::keyClick(FormWidget(form), Qt::Key_Return); }), 1);
}

TEST(TOkbutton, DisabledShowsTheGreyedPictureAndIgnoresClicks) {
  TForm form(kDialog);
  TOkbutton button(form, {.name = "Okbutton1"});
  button.SetEnabled(false);
  const QImage shot = WidgetOf(button).grab().toImage();
  EXPECT_EQ(Count(shot, kLime), 0);
  EXPECT_GE(Count(shot, kGrey), 20);
  EXPECT_EQ(RunModal(form, [&] { QTest::mouseClick(&WidgetOf(button), Qt::LeftButton); }, 300), -1);
}

}  // namespace
