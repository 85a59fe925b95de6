#include "platform/WindowRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

// Readable failures of the fitting table below.
void PrintTo(const Fit& fit, std::ostream* out) {
  static const char* const kActions[] = {"PlaceCorner", "PlaceClient", "Leave"};
  *out << kActions[static_cast<int>(fit.action)] << " client " << fit.client.left << "," << fit.client.top << " "
       << fit.client.width << "x" << fit.client.height << " corner " << fit.corner.x << "," << fit.corner.y;
}

namespace {

struct FrameCase {
  const char* what;
  Rect frame;
  bool real;
};

// The client area all cases are measured against.
const Rect kInner(149, 100, 494, 378);

TEST(WindowGeometry, OnlyAFrameAroundTheWholeClientAreaIsReal) {
  const FrameCase cases[] = {
      {"borders and title bar", Rect(148, 80, 496, 403), true},
      {"title bar only", Rect(149, 77, 494, 401), true},
      {"no frame at all", kInner, false},
      {"placeholder while the frame is built", Rect(149, 100, 1, 1), false},
      {"frame smaller than the client area", Rect(148, 80, 300, 403), false},
      {"frame beside the client area", Rect(700, 80, 496, 403), false},
  };
  for (const FrameCase& c : cases) EXPECT_EQ(IsRealFrame(c.frame, kInner), c.real) << c.what;
  // A client area of no size has nothing to surround.
  EXPECT_FALSE(IsRealFrame(Rect(148, 80, 496, 403), Rect(149, 100, 0, 0)));
}

TEST(WindowGeometry, OuterSizeStaysWithinWhatTheWindowSystemAllows) {
  const Size screen(1024, 768);
  const struct {
    Size asked;
    Size got;
  } cases[] = {
      {{502, 405}, {502, 405}},
      {{5, 5}, {112, 27}},
      {{-5, 2000000000}, {112, 780}},
      {{1036, 780}, {1036, 780}},
      {{1037, 781}, {1036, 780}},
  };
  for (const auto& c : cases) EXPECT_EQ(BoundedOuterSize(c.asked, screen), c.got) << c.asked.width << "x" << c.asked.height;
}

// Every decision of the fitting, one row each: what is asked, what is known of the
// frame, and where the client area goes.
TEST(WindowGeometry, FitsTheOuterRectangleToWhatIsKnownOfTheFrame) {
  using Sizing = OuterRequest::Sizing;
  using Action = Fit::Action;
  const Margins openbox(1, 20, 1, 5);
  const Rect screen(0, 0, 1024, 740);
  const OuterRequest sizeable{Sizing::Free, {393, 343}, {192, 107}, false, {}};
  const OuterRequest dialogByOuter{Sizing::FixedOuter, {300, 136}, {5, 6}, true, {}};
  const OuterRequest dialogByClient{Sizing::FixedClient, {256, 67}, {5, 6}, true, {}};
  const OuterRequest huge{Sizing::FixedOuter, {1101, 801}, {0, 0}, true, {}};
  const OuterRequest tiny{Sizing::Free, {5, 20}, {-3, -4}, false, {}};
  FrameState hidden;
  FrameState shownUnreported{std::nullopt, true, true, false, false};
  FrameState reported{openbox, true, true, false, false};
  FrameState bare{std::nullopt, true, false, false, false};
  FrameState bareMoved{std::nullopt, true, false, false, true};
  FrameState waitedInVain{std::nullopt, true, true, true, false};
  FrameState waitedInVainMoved{std::nullopt, true, true, true, true};
  FrameState neverShown{std::nullopt, false, false, true, false};
  FrameState reportedAfterMove{openbox, true, true, false, true};
  const std::vector<Rect> oneScreen{Rect(0, 0, 1920, 1080)};
  const OuterRequest belowTheScreen{Sizing::Free, {393, 343}, {100, 1058}, false, oneScreen};
  const OuterRequest wideDialogOffRight{Sizing::FixedOuter, {2000, 136}, {5000, 6}, false, oneScreen};
  FrameState reportedTall{Margins(2, 30, 2, 2), true, true, false, false};
  const struct {
    const char* what;
    OuterRequest request;
    FrameState frame;
    std::optional<Rect> screen;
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
      {"centred on a screen that does not start at 0, 0", dialogByOuter, bare, Rect(-1280, 24, 1280, 1000),
       {Action::PlaceClient, {-790, 456, 300, 136}, {-790, 456}}},
      {"larger than the screen: centred over both edges, halves truncated", huge, bare, screen,
       {Action::PlaceClient, {-38, -30, 1101, 801}, {-38, -30}}},
      {"too small for the frame: one pixel of client area", tiny, hidden, screen,
       {Action::PlaceCorner, {1, 19, 1, 1}, {-3, -4}}},
      {"title bar out of reach, before showing: the assumed one brought onto the screen", belowTheScreen, hidden,
       screen, {Action::PlaceCorner, {104, 1080, 385, 316}, {100, 1057}}},
      {"a lower title bar than the assumed one: the assumed one's rows stay in reach", belowTheScreen, reported,
       screen, {Action::PlaceClient, {101, 1077, 391, 318}, {100, 1057}}},
      {"a taller title bar than the assumed one: all of it brought onto the screen", belowTheScreen, reportedTall,
       screen, {Action::PlaceClient, {102, 1080, 389, 311}, {100, 1050}}},
      {"no frame: the window's top rows brought onto the screen", belowTheScreen, bare, screen,
       {Action::PlaceClient, {100, 1057, 393, 343}, {100, 1057}}},
      {"a window of fixed size keeps it when brought within reach", wideDialogOffRight, bare, screen,
       {Action::PlaceClient, {0, 6, 2000, 136}, {0, 6}}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecideFit(c.request, c.frame, c.screen), c.fit) << c.what;
}

// Where a stored place opens: the places the window would be lost at, as measured on a
// 1920 x 1080 screen, and places on a screen, also partly off it, that stay as they are.
TEST(WindowGeometry, ATitleBarOutOfReachIsBroughtOntoTheNearestScreen) {
  const std::vector<Rect> one{Rect(0, 0, 1920, 1080)};
  const std::vector<Rect> small{Rect(0, 0, 800, 600)};
  const std::vector<Rect> two{Rect(0, 0, 1920, 1080), Rect(1920, 0, 1280, 1024)};
  const std::vector<Rect> leftOfPrimary{Rect(0, 0, 1920, 1080), Rect(-1280, 100, 1280, 1024)};
  const struct {
    const char* what;
    Rect stored;
    std::vector<Rect> screens;
    int titleBar;
    Rect opened;
  } cases[] = {
      {"Links=5000: far off to the right", {5000, 107, 393, 343}, one, 23, {1527, 107, 393, 343}},
      {"the 39-pixel strip the window manager leaves", {1881, 107, 393, 343}, one, 23, {1527, 107, 393, 343}},
      {"99 pixels of the title bar on the right", {1821, 107, 393, 343}, one, 23, {1527, 107, 393, 343}},
      {"99 pixels of the title bar on the left", {-294, 107, 393, 343}, one, 23, {0, 107, 393, 343}},
      {"VonOben=-2000, Links=-3000", {-3000, -2000, 393, 343}, one, 23, {0, 0, 393, 343}},
      {"a 40 x 35 corner, the title bar above the screen", {-353, -308, 393, 343}, one, 23, {0, 0, 393, 343}},
      {"VonOben=-300", {192, -300, 393, 343}, one, 23, {192, 0, 393, 343}},
      {"the title bar's top row above the screen", {192, -1, 393, 343}, one, 23, {192, 0, 393, 343}},
      {"the title bar's last row below the screen", {100, 1058, 393, 343}, one, 23, {100, 1057, 393, 343}},
      {"a taller title bar's last row below the screen", {100, 1057, 393, 343}, one, 30, {100, 1050, 393, 343}},
      {"stored on 1920 x 1080, opened on 800 x 600: fitted", {1299, 630, 1002, 725}, small, 23, {0, 577, 800, 600}},
      {"on the screen", {192, 107, 393, 343}, one, 23, {192, 107, 393, 343}},
      {"100 pixels of the title bar on the right", {1820, 107, 393, 343}, one, 23, {1820, 107, 393, 343}},
      {"100 pixels of the title bar on the left", {-293, 107, 393, 343}, one, 23, {-293, 107, 393, 343}},
      {"at the top edge", {192, 0, 393, 343}, one, 23, {192, 0, 393, 343}},
      {"the title bar's last row the screen's, the rest below", {100, 1057, 393, 343}, one, 23, {100, 1057, 393, 343}},
      {"larger than the screen, the title bar grabbable", {-50, 10, 2500, 1500}, one, 23, {-50, 10, 2500, 1500}},
      {"narrower than 100 pixels, its whole title bar shown", {1840, 100, 80, 60}, one, 23, {1840, 100, 80, 60}},
      {"narrower than 100 pixels, a part of it shown", {1841, 100, 80, 60}, one, 23, {1840, 100, 80, 60}},
      {"on the second screen", {2500, 300, 393, 343}, two, 23, {2500, 300, 393, 343}},
      {"across both screens, 300 pixels on the second", {1827, 200, 393, 343}, two, 23, {1827, 200, 393, 343}},
      {"60 pixels on each screen: on neither, the first as near", {1860, 200, 120, 100}, two, 23,
       {1800, 200, 120, 100}},
      {"below the smaller second screen: onto it, the nearer", {2500, 1050, 393, 343}, two, 23,
       {2500, 1001, 393, 343}},
      {"far right of the second screen", {9000, 100, 393, 343}, two, 23, {2807, 100, 393, 343}},
      {"larger than the second screen: fitted to it", {9000, 0, 1500, 1100}, two, 23, {1920, 0, 1280, 1024}},
      {"far left: onto the screen left of the primary one", {-3000, 50, 393, 343}, leftOfPrimary, 23,
       {-1280, 100, 393, 343}},
      {"no screen known: as stored", {5000, 107, 393, 343}, {}, 23, {5000, 107, 393, 343}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReachablePlace(c.stored, c.screens, c.titleBar), c.opened) << c.what;
}

TEST(WindowGeometry, InnerAndOuterRectanglesConvertBothWays) {
  const Margins frame(1, 20, 1, 5);
  const Rect outer(148, 80, 502, 405);
  EXPECT_EQ(InnerFromOuter(outer, frame), Rect(149, 100, 500, 380));
  EXPECT_EQ(OuterFromInner(InnerFromOuter(outer, frame), frame), outer);
}

}  // namespace

