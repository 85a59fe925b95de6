#include "platform/WindowGeometry.h"

#include <gtest/gtest.h>

namespace {

struct FrameCase {
  const char* what;
  QRect frame;
  bool real;
};

// The client area all cases are measured against.
const QRect kInner(149, 100, 494, 378);

TEST(WindowGeometry, OnlyAFrameAroundTheWholeClientAreaIsReal) {
  const FrameCase cases[] = {
      {"borders and title bar", QRect(148, 80, 496, 403), true},
      {"title bar only", QRect(149, 77, 494, 401), true},
      {"no frame at all", kInner, false},
      {"placeholder while the frame is built", QRect(149, 100, 1, 1), false},
      {"frame smaller than the client area", QRect(148, 80, 300, 403), false},
      {"frame beside the client area", QRect(700, 80, 496, 403), false},
  };
  for (const FrameCase& c : cases) EXPECT_EQ(IsRealFrame(c.frame, kInner), c.real) << c.what;
}

TEST(WindowGeometry, OuterSizeStaysWithinWhatTheWindowSystemAllows) {
  const QSize screen(1024, 768);
  const struct {
    QSize asked;
    QSize got;
  } cases[] = {
      {{502, 405}, {502, 405}},
      {{5, 5}, {112, 27}},
      {{-5, 2000000000}, {112, 780}},
      {{1036, 780}, {1036, 780}},
      {{1037, 781}, {1036, 780}},
  };
  for (const auto& c : cases) EXPECT_EQ(BoundedOuterSize(c.asked, screen), c.got) << c.asked.width() << "x" << c.asked.height();
}

TEST(WindowGeometry, InnerAndOuterRectanglesConvertBothWays) {
  const QMargins frame(1, 20, 1, 5);
  const QRect outer(148, 80, 502, 405);
  EXPECT_EQ(InnerFromOuter(outer, frame), QRect(149, 100, 500, 380));
  EXPECT_EQ(OuterFromInner(InnerFromOuter(outer, frame), frame), outer);
}

}  // namespace
