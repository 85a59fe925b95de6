#include "controls/TOkbutton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui_OkbuttonForm.h"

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

// Runs the dialog modally; `act` runs once it shows. Answers its result, or -1 when
// it was still open `patience` ms later.
int RunModal(QDialog& dialog, const std::function<void()>& act, int patience = 5000) {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &dialog, [&dialog] { dialog.done(-1); });
  QTimer::singleShot(0, [&] {
    guard.start(patience);
    act();
  });
  return dialog.exec();
}

TEST(TOkbutton, ANewButtonIsTheOkButton) {
  TOkbutton button;
  EXPECT_EQ(button.size(), QSize(75, 25));
  EXPECT_EQ(button.text(), "&Ok");
  EXPECT_TRUE(button.isDefault());
  EXPECT_TRUE(button.toolTip().isEmpty());
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(button.ModalResult(), 1);
  ExpectCheckMark(button);
}

TEST(TOkbutton, KeepsItsPictureWhateverIsSet) {
  TOkbutton button;
  const QIcon cross(":/GLYPH_CROSS.bmp");
  button.setIcon(cross);
  button.setProperty("icon", cross);
  ExpectCheckMark(button);
}

TEST(TOkbutton, AClickEndsTheModalDialogWithOneBeforeTheFormsHandler) {
  QDialog dialog;
  auto* button = new TOkbutton(&dialog);
  int resultSeenByHandler = -1;
  QObject::connect(button, &QPushButton::clicked, [&] { resultSeenByHandler = dialog.result(); });
  EXPECT_EQ(RunModal(dialog, [button] { QTest::mouseClick(button, Qt::LeftButton); }), 1);
  EXPECT_EQ(resultSeenByHandler, 1);
  // A handler may still end the dialog otherwise.
  QObject::connect(button, &QPushButton::clicked, [&] { dialog.done(7); });
  EXPECT_EQ(RunModal(dialog, [button] { QTest::mouseClick(button, Qt::LeftButton); }), 7);
}

TEST(TOkbutton, AClickOutsideAModalDialogEndsNothing) {
  QDialog dialog;
  auto* button = new TOkbutton(&dialog);
  dialog.show();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
}

// From a form: its caption, font, cursor and place; the check mark and the result stay
// although the form gives it a cross. Enter presses it from another field.
TEST(TOkbutton, FromAFormKeepsPictureAndResult) {
  QDialog dialog;
  Ui::okform form;
  form.setupUi(&dialog);
  TOkbutton* button = form.Okbutton1;
  EXPECT_EQ(button->text(), "&Ende");
  EXPECT_EQ(button->geometry(), QRect(90, 40, 97, 30));
  EXPECT_TRUE(button->font().bold());
  EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
  ExpectCheckMark(*button);
  EXPECT_EQ(RunModal(dialog, [&] { QTest::mouseClick(button, Qt::LeftButton); }), 1);
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       form.Edit1->setFocus();
                       QTest::keyClick(form.Edit1, Qt::Key_Return);
                     }),
            1);
}

TEST(TOkbutton, DisabledShowsTheGreyedPictureAndIgnoresClicks) {
  QDialog dialog;
  auto* button = new TOkbutton(&dialog);
  button->setEnabled(false);
  const QImage shot = button->grab().toImage();
  EXPECT_EQ(Count(shot, kLime), 0);
  EXPECT_GE(Count(shot, kGrey), 20);
  EXPECT_EQ(RunModal(dialog, [button] { QTest::mouseClick(button, Qt::LeftButton); }, 300), -1);
}

}  // namespace
