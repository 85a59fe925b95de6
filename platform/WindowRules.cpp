#include "platform/WindowRules.h"

#include <algorithm>
#include <cstdint>

namespace {

using Sizing = OuterRequest::Sizing;

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

// The common part of two rectangles; 0 by 0 where they do not meet.
Rect Intersection(const Rect& a, const Rect& b) {
  const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  const int right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
  if (right < left || bottom < top) return {};
  return {left, top, right - left, bottom - top};
}

// A window of fixed size keeps it where it is brought within reach.
Rect WithinReach(const OuterRequest& request, const Rect& outer, const Margins& frame) {
  const Rect reached = ReachablePlace(outer, request.keepOn, ReachableTitleBar(frame));
  const Size size = request.sizing == Sizing::Free ? reached.Extent() : outer.Extent();
  return {reached.left, reached.top, size.width, size.height};
}

// A window with nothing inside cannot be shown on X11: one pixel at least.
Rect ClientArea(const Rect& outer, const Margins& frame) {
  const Rect inner = InnerFromOuter(outer, frame);
  return {inner.left, inner.top, std::max(inner.width, 1), std::max(inner.height, 1)};
}

bool Grabbable(const Rect& titleBar, const Rect& screen) {
  const Rect shown = Intersection(titleBar, screen);
  return shown.height == titleBar.height && shown.width >= kGrabbableTitleBar;
}

// The least move that brings the whole title bar onto the screen, the size fitted to it.
Rect BroughtOnto(const Rect& outer, int titleBar, const Rect& screen) {
  const Size size{std::min(outer.width, screen.width), std::min(outer.height, screen.height)};
  const int rows = std::min(titleBar, size.height);
  const int left = std::max(screen.left, std::min(outer.left, screen.Right() - size.width));
  const int top = std::max(screen.top, std::min(outer.top, screen.Bottom() - rows));
  return {left, top, size.width, size.height};
}

// Positions stay within a billion pixels, so the squares fit.
std::int64_t SquaredDistance(Point from, Point to) {
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  return dx * dx + dy * dy;
}

}  // namespace

Margins AssumedFrame() { return {kAssumedBorder, kAssumedTitleBar, kAssumedBorder, kAssumedBorder}; }

// Neither may be empty, and the frame must hold the whole client area.
bool IsRealFrame(const Rect& frame, const Rect& inner) {
  if (frame == inner || Empty(frame) || Empty(inner)) return false;
  return inner.left >= frame.left && inner.top >= frame.top && inner.Right() <= frame.Right() &&
         inner.Bottom() <= frame.Bottom();
}

Rect InnerFromOuter(const Rect& outer, const Margins& frame) {
  return {outer.left + frame.left, outer.top + frame.top, outer.width - frame.left - frame.right,
          outer.height - frame.top - frame.bottom};
}

Rect OuterFromInner(const Rect& inner, const Margins& frame) {
  return {inner.left - frame.left, inner.top - frame.top, inner.width + frame.left + frame.right,
          inner.height + frame.top + frame.bottom};
}

Rect RequestedOuter(const OuterRequest& request, const Margins& frame, const std::optional<Rect>& screen) {
  Size size = request.size;
  if (request.sizing == Sizing::FixedClient) {
    size = {size.width + frame.left + frame.right, size.height + frame.top + frame.bottom};
  }
  Point topLeft = request.topLeft;
  if (request.centred && screen) {
    topLeft = {screen->left + (screen->width - size.width) / 2, screen->top + (screen->height - size.height) / 2};
  }
  return WithinReach(request, {topLeft.x, topLeft.y, size.width, size.height}, frame);
}

Fit DecideFit(const OuterRequest& request, const FrameState& frame, const std::optional<Rect>& screen) {
  const bool noFrame = !frame.reported && frame.exposed && (!frame.managerAnnounced || frame.waitOver);
  if (!frame.reported && !noFrame) {
    if (frame.waitOver) return {Fit::Action::Leave, {}, {}};  // shown, yet never on the screen
    const Rect outer = RequestedOuter(request, AssumedFrame(), screen);
    return {Fit::Action::PlaceCorner, ClientArea(outer, AssumedFrame()), outer.TopLeft()};
  }
  // Without a frame nothing moves the window but the user: a move of theirs stands.
  if (noFrame && frame.movedByOthers) return {Fit::Action::Leave, {}, {}};
  const Margins margins = frame.reported.value_or(Margins());
  const Rect outer = RequestedOuter(request, margins, screen);
  return {Fit::Action::PlaceClient, ClientArea(outer, margins), outer.TopLeft()};
}

Rect ReachablePlace(const Rect& outer, const std::vector<Rect>& screens, int titleBar) {
  const Rect bar{outer.left, outer.top, outer.width, std::min(titleBar, outer.height)};
  if (screens.empty() || std::any_of(screens.begin(), screens.end(), [&](const Rect& s) { return Grabbable(bar, s); })) {
    return outer;
  }
  Rect nearest = BroughtOnto(outer, titleBar, screens.front());
  for (const Rect& screen : screens) {
    const Rect moved = BroughtOnto(outer, titleBar, screen);
    if (SquaredDistance(outer.TopLeft(), moved.TopLeft()) < SquaredDistance(outer.TopLeft(), nearest.TopLeft())) {
      nearest = moved;
    }
  }
  return nearest;
}

int ReachableTitleBar(const Margins& frame) { return std::max(frame.top, kAssumedTitleBar); }

Size BoundedOuterSize(Size outer, Size virtualScreen) {
  const int width = std::min(std::max(outer.width, kMinimumTrackSize.width), virtualScreen.width + kTrackingMargin);
  const int height =
      std::min(std::max(outer.height, kMinimumTrackSize.height), virtualScreen.height + kTrackingMargin);
  return {std::max(width, kMinimumTrackSize.width), std::max(height, kMinimumTrackSize.height)};
}
