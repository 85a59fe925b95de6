#include "platform/WindowGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failures of the fitting table below.
void PrintTo(const Fit& fit, std::ostream* out) {
  static const char* const kActions[] = {"PlaceCorner", "PlaceClient", "Leave"};
  *out << kActions[static_cast<int>(fit.action)] << " client " << fit.client.x() << "," << fit.client.y() << " "
       << fit.client.width() << "x" << fit.client.height() << " corner " << fit.corner.x() << "," << fit.corner.y();
}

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

// Every decision of the fitting, one row each: what is asked, what is known of the
// frame, and where the client area goes.
TEST(WindowGeometry, FitsTheOuterRectangleToWhatIsKnownOfTheFrame) {
  using Sizing = OuterRequest::Sizing;
  using Action = Fit::Action;
  const QMargins openbox(1, 20, 1, 5);
  const QRect screen(0, 0, 1024, 740);
  const OuterRequest sizeable{Sizing::Free, {393, 343}, {192, 107}, false};
  const OuterRequest dialogByOuter{Sizing::FixedOuter, {300, 136}, {5, 6}, true};
  const OuterRequest dialogByClient{Sizing::FixedClient, {256, 67}, {5, 6}, true};
  const OuterRequest huge{Sizing::FixedOuter, {1101, 801}, {0, 0}, true};
  const OuterRequest tiny{Sizing::Free, {5, 20}, {-3, -4}, false};
  FrameState hidden;
  FrameState shownUnreported{std::nullopt, true, true, false, false};
  FrameState reported{openbox, true, true, false, false};
  FrameState bare{std::nullopt, true, false, false, false};
  FrameState bareMoved{std::nullopt, true, false, false, true};
  FrameState waitedInVain{std::nullopt, true, true, true, false};
  FrameState waitedInVainMoved{std::nullopt, true, true, true, true};
  FrameState neverShown{std::nullopt, false, false, true, false};
  FrameState reportedAfterMove{openbox, true, true, false, true};
  const struct {
    const char* what;
    OuterRequest request;
    FrameState frame;
    std::optional<QRect> screen;
    Fit fit;
  } cases[] = {
      {"before showing: the corner, the assumed frame's client size", sizeable, hidden, screen,
       {Action::PlaceCorner, {196, 130, 385, 316}, {192, 107}}},
      {"shown, the manager has not reported yet: wait on", sizeable, shownUnreported, screen,
       {Action::PlaceCorner, {196, 130, 385, 316}, {192, 107}}},
      {"the reported frame: the client area itself", sizeable, reported, screen,
       {Action::PlaceClient, {193, 127, 391, 318}, {192, 107}}},
      {"the manager's own moves while reparenting do not count", sizeable, reportedAfterMove, screen,
       {Action::PlaceClient, {193, 127, 391, 318}, {192, 107}}},
      {"no window manager: no frame, the outer rectangle is the client's", sizeable, bare, screen,
       {Action::PlaceClient, {192, 107, 393, 343}, {192, 107}}},
      {"no window manager, moved by the user meanwhile: the move stands", sizeable, bareMoved, screen,
       {Action::Leave, {}, {}}},
      {"a manager that never reports a frame: none, after the wait", sizeable, waitedInVain, screen,
       {Action::PlaceClient, {192, 107, 393, 343}, {192, 107}}},
      {"after the wait, moved by the user meanwhile: the move stands", sizeable, waitedInVainMoved, screen,
       {Action::Leave, {}, {}}},
      {"never on the screen in ten seconds: left alone", sizeable, neverShown, screen, {Action::Leave, {}, {}}},
      {"fixed outer size, centred by the outer rectangle", dialogByOuter, hidden, screen,
       {Action::PlaceCorner, {366, 325, 292, 109}, {362, 302}}},
      {"fixed outer size keeps its outer size with the real frame", dialogByOuter, reported, screen,
       {Action::PlaceClient, {363, 322, 298, 111}, {362, 302}}},
      {"fixed client size, centred with the assumed frame", dialogByClient, hidden, screen,
       {Action::PlaceCorner, {384, 346, 256, 67}, {380, 323}}},
      {"fixed client size, centred again with the real frame", dialogByClient, reported, screen,
       {Action::PlaceClient, {384, 344, 256, 67}, {383, 324}}},
      {"fixed client size without a frame", dialogByClient, bare, screen,
       {Action::PlaceClient, {384, 336, 256, 67}, {384, 336}}},
      {"no screen: a centred window stays where it is", dialogByClient, reported, std::nullopt,
       {Action::PlaceClient, {6, 26, 256, 67}, {5, 6}}},
      {"centred on a screen that does not start at 0, 0", dialogByOuter, bare, QRect(-1280, 24, 1280, 1000),
       {Action::PlaceClient, {-790, 456, 300, 136}, {-790, 456}}},
      {"larger than the screen: centred over both edges, halves truncated", huge, bare, screen,
       {Action::PlaceClient, {-38, -30, 1101, 801}, {-38, -30}}},
      {"too small for the frame: one pixel of client area", tiny, hidden, screen,
       {Action::PlaceCorner, {1, 19, 1, 1}, {-3, -4}}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecideFit(c.request, c.frame, c.screen), c.fit) << c.what;
}

TEST(WindowGeometry, InnerAndOuterRectanglesConvertBothWays) {
  const QMargins frame(1, 20, 1, 5);
  const QRect outer(148, 80, 502, 405);
  EXPECT_EQ(InnerFromOuter(outer, frame), QRect(149, 100, 500, 380));
  EXPECT_EQ(OuterFromInner(InnerFromOuter(outer, frame), frame), outer);
}

}  // namespace

