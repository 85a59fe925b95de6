#pragma once
// The rules of a top-level window's outer geometry that need no window system: the
// assumed frame, what counts as a real one, the fitting decision, the places within the
// user's reach and the window system's bounds on a window's size. Every widgetset
// shares them; its window geometry observes the window and applies what they decide.
#include <optional>
#include <vector>

#include "platform/Geometry.h"

// The frame assumed until the window system reports one: 4-pixel borders, a 23-pixel
// title bar.
constexpr int kAssumedBorder = 4;
constexpr int kAssumedTitleBar = 23;
Margins AssumedFrame();

// Whether a frame rectangle the window system reports really surrounds the client
// area. While the window manager is still building its frame window, the reported
// frame can be a placeholder (one pixel in size), which must not count.
bool IsRealFrame(const Rect& frame, const Rect& inner);
Rect InnerFromOuter(const Rect& outer, const Margins& frame);
Rect OuterFromInner(const Rect& inner, const Margins& frame);

// What is asked of a window's outer geometry.
struct OuterRequest {
  enum class Sizing { Free, FixedOuter, FixedClient };
  Sizing sizing = Sizing::Free;
  Size size;          // the outer size; with FixedClient the size of the client area
  Point topLeft;      // the outer top-left corner, unless centred
  bool centred = false;
  std::vector<Rect> keepOn;  // the screens the title bar is kept within reach on; none: as asked
};

// What is known about the window's frame at a moment.
struct FrameState {
  std::optional<Margins> reported;  // the frame the window system reports
  bool exposed = false;             // the window is on the screen
  bool managerAnnounced = false;    // a window manager that reports frames runs
  bool waitOver = false;            // ten seconds on the screen and no frame reported
  bool movedByOthers = false;       // moved or resized by others since the last fit
};

// One fitting decision. PlaceCorner: the frame is not known yet, so the outer top-left
// corner is placed and the client area given the size the assumed frame leaves; the
// request stays. PlaceClient: the frame is known, the client area itself is placed and
// the request is spent. Leave: the request is spent and the window stays as it is.
struct Fit {
  enum class Action { PlaceCorner, PlaceClient, Leave };
  Action action;
  Rect client;
  Point corner;
  bool operator==(const Fit&) const = default;
};
// `screen` is the primary screen's available area, where there is a screen.
Fit DecideFit(const OuterRequest& request, const FrameState& frame, const std::optional<Rect>& screen);
// The outer rectangle a request asks for with that frame, brought within reach.
Rect RequestedOuter(const OuterRequest& request, const Margins& frame, const std::optional<Rect>& screen);

// A title bar can be grabbed where a piece of it this long shows in its full height on
// one screen. (A narrower window shown whole is brought onto that screen, and so stays.)
constexpr int kGrabbableTitleBar = 100;
// Where a window with the outer rectangle `outer` opens within reach of the user. Where
// its title bar (the top `titleBar` rows) can be grabbed on one of the screens, exactly
// there. Else it is moved the least way that brings its whole title bar onto the nearest
// screen, its size fitted to that screen where it is larger. No screens: unchanged.
Rect ReachablePlace(const Rect& outer, const std::vector<Rect>& screens, int titleBar);
// The rows kept within reach: the frame's title bar, and at least the assumed one's
// height of the window's top, which is all there is without a frame.
int ReachableTitleBar(const Margins& frame);

// The window system's bounds on a top-level window's outer size: at least 112 x 27
// pixels, at most the whole virtual screen plus 12 pixels each way.
constexpr Size kMinimumTrackSize{112, 27};
constexpr int kTrackingMargin = 12;
Size BoundedOuterSize(Size outer, Size virtualScreen);
