// The notice in a real X server (run by notice_frame_test.sh): the OK button is centred
// in the outer width that the server reports, the client area's width plus the frame
// the window manager announces in _NET_FRAME_EXTENTS, or no frame without a window
// manager. FLIMMERBOX_EXPECT_FRAME says which of the two the run expects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>

#include "controls/NoticeDialog.h"
#include "platform/qt/WindowGeometry.h"

namespace {

// The frame's left and right sides as the X server holds them for the window; none
// when no window manager has announced one.
std::optional<std::pair<int, int>> ReportedSides(WId window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window), "_NET_FRAME_EXTENTS"});
  if (!xprop.waitForFinished(10000)) return std::nullopt;
  const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
  const QRegularExpressionMatch sides = QRegularExpression(R"(= (\d+), (\d+), \d+, \d+)").match(out);
  if (!sides.hasMatch()) return std::nullopt;
  return std::pair{sides.captured(1).toInt(), sides.captured(2).toInt()};
}

bool WaitLong(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 20000) QTest::qWait(20);
  return done();
}

struct Seen {
  bool fitted = false;
  std::optional<std::pair<int, int>> sides;
  int clientWidth = 0;
  int outerWidth = 0;
  int buttonLeft = 0;
};

Seen ShowAndLook(const std::string& text) {
  Seen seen;
  QTimer::singleShot(0, [&] {
    auto* notice = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (notice == nullptr) return;
    const auto* geometry = notice->findChild<WindowGeometry*>();
    seen.fitted = WaitLong([&] { return notice->isVisible() && !geometry->Waiting(); });
    QTest::qWait(200);  // anything the window manager still does to it
    seen.sides = ReportedSides(notice->winId());
    seen.clientWidth = notice->width();
    seen.outerWidth = geometry->Rect().width();
    seen.buttonLeft = notice->findChild<QPushButton*>("Okbutton1")->x();
    notice->done(0);
  });
  ShowNotice(text);
  return seen;
}

TEST(NoticeOnX11, TheButtonIsCentredInTheOuterWidthTheServerReports) {
  const bool expectFrame = qgetenv("FLIMMERBOX_EXPECT_FRAME") == "1";
  for (const std::string& text : {std::string("Datei nicht gefunden"), std::string()}) {
    const Seen seen = ShowAndLook(text);
    ASSERT_TRUE(seen.fitted) << "the notice was never fitted to its frame";
    ASSERT_EQ(seen.sides.has_value(), expectFrame) << "a frame reported: " << seen.sides.has_value();
    const auto [left, right] = seen.sides.value_or(std::pair{0, 0});
    const int outer = seen.clientWidth + left + right;
    EXPECT_EQ(seen.outerWidth, outer) << text;
    EXPECT_EQ(seen.buttonLeft, (outer - 75) / 2) << text << ": frame sides " << left << ", " << right;
  }
}

}  // namespace
