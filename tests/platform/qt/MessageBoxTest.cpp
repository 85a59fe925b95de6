#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Application.h"
#include "platform/qt/QtText.h"

namespace {

// What the open box showed, read while it was open.
struct Seen {
  QString caption;
  QStringList buttons;
  bool modal = false;
  QSize box;
  QRect label;
  QRect buttonRow;
  QImage picture;
  int styleLeft = 0;   // the margins the style gives a dialog's layout
  int styleRight = 0;
  int styleSpacing = 0;  // between the rows of a dialog's layout
};

Seen ShowAndLook(const ReadableText& text) {
  Seen seen;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    seen.caption = box->windowTitle();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text().remove('&');
    seen.modal = box->isModal();
    seen.box = box->size();
    if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) seen.label = label->geometry();
    if (auto* row = box->findChild<QDialogButtonBox*>()) seen.buttonRow = row->geometry();
    seen.picture = box->grab().toImage();
    seen.styleLeft = box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, box);
    seen.styleRight = box->style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, box);
    seen.styleSpacing = box->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, box);
    box->accept();
  });
  look.start(5);
  ShowPlainMessage(text);
  return seen;
}

// The columns of the leftmost and rightmost pixel that differ from the background, in
// the rows of `area`.
std::pair<int, int> InkColumns(const QImage& picture, const QRect& area) {
  const QRgb background = picture.pixel(0, area.top());
  int first = picture.width();
  int last = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) == background) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  return {first, last};
}

// Without an icon the text sits within the box's own margins, those around its button
// row, the same on both sides: the label fills the room between them. Nor is there
// room below it for an icon: the button row follows at the layout's spacing.
TEST(PlainMessage, TheLabelKeepsTheBoxMarginsOnBothSides) {
  SetApplicationTitle("Flimmerbox 1.1");
  const ReadableText texts[] = {
      "Programm kann nur einmal gestartet werden.",
      "Datei /tmp/ein/recht/langer/Ordnername/den/niemand/abk\xFCrzt/noch/einmal/und/noch/einmal/"
      "Flimmerbox.ini kann nicht ge\xF6" "ffnet werden",
  };
  for (const ReadableText& text : texts) {
    const Seen seen = ShowAndLook(text);
    ASSERT_FALSE(seen.label.isNull()) << text;
    EXPECT_EQ(seen.label.left(), seen.styleLeft) << text;
    EXPECT_EQ(seen.box.width() - 1 - seen.label.right(), seen.styleRight) << text;
    EXPECT_EQ(seen.buttonRow.top() - 1 - seen.label.bottom(), seen.styleSpacing) << text;
  }
}

// A line that sets the box's width: its first and last pixels are as far from the
// left edge as from the right one, the box's margin and a glyph's own edge.
TEST(PlainMessage, AOneLineTextIsCentredByItsPixels) {
  SetApplicationTitle("Flimmerbox 1.1");
  const Seen seen = ShowAndLook("Programm kann nur einmal gestartet werden.");
  ASSERT_FALSE(seen.picture.isNull());
  const auto [first, last] = InkColumns(seen.picture, seen.label);
  ASSERT_LT(first, last);
  const int left = first;
  const int right = seen.picture.width() - 1 - last;
  EXPECT_LE(std::abs(left - right), 2) << "left " << left << ", right " << right;
  EXPECT_GE(left, seen.styleLeft);
  EXPECT_LE(left, seen.styleLeft + 2);
}

TEST(PlainMessage, CarriesTheApplicationTitleAndOneOkButtonAndIsModal) {
  SetApplicationTitle("Flimmerbox 1.1");
  const Seen seen = ShowAndLook("Unbekannter Fehler: 5");
  EXPECT_EQ(seen.caption.toStdString(), "Flimmerbox 1.1");
  EXPECT_EQ(seen.buttons.join(", ").toStdString(), "OK");
  EXPECT_TRUE(seen.modal);
}

}  // namespace
