#include "platform/qt/OwnTitleBar.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/qt/WindowGeometry.h"

namespace {

constexpr int kBar = OwnTitleBar::kHeight;

// A dialog of fixed size with two controls, one of them hidden, placed as the dialog's
// own code places them: in the client area's coordinates.
struct BarDialog {
  QDialog dialog{nullptr, kFixedDialogFlags};
  WindowGeometry* outer = new WindowGeometry(&dialog);
  QLabel* label = new QLabel("Text", &dialog);
  QPushButton* hidden = new QPushButton("Aus", &dialog);

  BarDialog() {
    label->move(8, 8);
    hidden->move(30, 40);
    hidden->hide();
    outer->DrawOwnTitleBar();
  }
};

TEST(OwnTitleBar, TheDialogLosesTheWindowSystemsFrameButKeepsItsKind) {
  BarDialog d;
  EXPECT_TRUE(d.dialog.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(d.dialog.windowType(), Qt::Dialog);
}

// The client area's size is the one asked for; the bar comes on top of it, and the
// window's whole size is fixed, as the compositor is told.
TEST(OwnTitleBar, AFixedClientSizeLeavesTheClientAreaThatSizeBelowTheBar) {
  BarDialog d;
  d.outer->FixClientSize({256, 67});
  EXPECT_EQ(d.dialog.size(), QSize(256, 67 + kBar));
  EXPECT_EQ(d.dialog.minimumSize(), d.dialog.maximumSize());
  EXPECT_EQ(d.outer->Frame(), QMargins(0, kBar, 0, 0));
  EXPECT_EQ(d.outer->Rect().size(), QSize(256, 67 + kBar));
  d.dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));
  QWidget* client = d.outer->TitleBar()->Client();
  ASSERT_NE(client, &d.dialog);
  EXPECT_EQ(client->geometry(), QRect(0, kBar, 256, 67));
  EXPECT_EQ(d.outer->TitleBar()->geometry(), QRect(0, 0, 256, kBar));
}

// A fixed outer size is the whole window, bar included.
TEST(OwnTitleBar, AFixedOuterSizeIsTheWholeWindow) {
  BarDialog d;
  d.outer->FixOuterSize({300, 136});
  EXPECT_EQ(d.dialog.size(), QSize(300, 136));
  EXPECT_EQ(d.outer->Rect().size(), QSize(300, 136));
}

TEST(OwnTitleBar, ControlsMoveBelowTheBarAtTheShowAndKeepTheirPlaceAndVisibility) {
  BarDialog d;
  d.outer->FixClientSize({256, 67});
  EXPECT_EQ(d.label->parentWidget(), &d.dialog) << "controls stay where the dialog put them until it shows";
  d.dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));
  QWidget* client = d.outer->TitleBar()->Client();
  EXPECT_EQ(d.label->parentWidget(), client);
  EXPECT_EQ(d.label->pos(), QPoint(8, 8));
  EXPECT_EQ(d.label->mapTo(&d.dialog, QPoint(0, 0)), QPoint(8, 8 + kBar));
  EXPECT_TRUE(d.label->isVisible());
  EXPECT_EQ(d.hidden->parentWidget(), client);
  EXPECT_TRUE(d.hidden->isHidden());
  // Placed again later, a control counts from the client area's corner as before.
  d.label->move(20, 30);
  EXPECT_EQ(d.label->mapTo(&d.dialog, QPoint(0, 0)), QPoint(20, 30 + kBar));
}

TEST(OwnTitleBar, TheCloseBoxClosesTheDialogAndTheRestOfTheBarDoesNot) {
  BarDialog d;
  d.outer->FixClientSize({256, 67});
  d.dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));
  OwnTitleBar* bar = d.outer->TitleBar();
  QSignalSpy finished(&d.dialog, &QDialog::finished);
  const QRect box = bar->CloseBox();
  EXPECT_TRUE(QRect(0, 0, 256, kBar).contains(box));
  EXPECT_GT(box.left(), 200) << "the close box sits at the right end";
  // A press in the box that is released outside it is no click, nor is a click beside it.
  QTest::mousePress(bar, Qt::LeftButton, {}, box.center());
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(100, kBar / 2));
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(100, kBar / 2));
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(d.dialog.isVisible());
  QTest::mouseClick(bar, Qt::LeftButton, {}, box.center());
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(d.dialog.isVisible());
}

// A box laid out by its layout keeps it; its contents move down by the bar, and the
// box grows by as much.
TEST(OwnTitleBar, ABoxWithALayoutKeepsItAndGrowsByTheBar) {
  const auto shown = [](bool withBar) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, "Flimmerbox 1.1", "Ein Text", QMessageBox::Ok);
    if (withBar) new OwnTitleBar(box.get());
    box->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    return box;
  };
  const auto plain = shown(false);
  const auto barred = shown(true);
  auto* bar = barred->findChild<OwnTitleBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Client(), barred.get());
  EXPECT_EQ(barred->size(), plain->size() + QSize(0, kBar));
  EXPECT_EQ(bar->geometry(), QRect(0, 0, barred->width(), kBar));
  // The text and the button row, each the same, one bar lower.
  int compared = 0;
  for (const QWidget* control : plain->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const auto* twin = barred->findChild<QWidget*>(control->objectName(), Qt::FindDirectChildrenOnly);
    if (control->objectName().isEmpty() || twin == nullptr || !control->isVisible()) continue;
    EXPECT_EQ(twin->geometry(), control->geometry().translated(0, kBar)) << control->objectName().toStdString();
    ++compared;
  }
  EXPECT_GE(compared, 2);
}

TEST(OwnTitleBar, ShowsTheDialogsCaption) {
  BarDialog d;
  d.outer->FixClientSize({256, 67});
  d.dialog.setWindowTitle("Vielen Dank");
  const QImage shorter = d.outer->TitleBar()->grab().toImage();
  d.dialog.setWindowTitle("Vielen Dank f\u00fcr Ihre Interesse");
  const QImage longer = d.outer->TitleBar()->grab().toImage();
  EXPECT_NE(shorter, longer);
  const QColor ground = shorter.pixelColor(2, 2);
  int text = 0;
  for (int x = 0; x < 150; ++x) {
    for (int y = 0; y < kBar; ++y) text += shorter.pixelColor(x, y) != ground;
  }
  EXPECT_GT(text, 30) << "no caption drawn";
}

}  // namespace
