#include "platform/qt/WindowGeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

#include "platform/qt/QtApplication.h"
#include "platform/qt/OwnTitleBar.h"
#include "platform/qt/Xcb.h"

namespace {

// Fitting waits for the frame for ten seconds on the screen, looking every 50 ms and on
// every move and resize, and fits once the geometry has been quiet for 100 ms.
constexpr int kPollMs = 50;
constexpr int kPolls = 200;
constexpr int kQuietMs = 100;

using Sizing = OuterRequest::Sizing;

std::optional<Rect> PlainScreenArea() {
  const std::optional<QRect> area = ScreenArea();
  if (!area) return std::nullopt;
  return Rect{area->x(), area->y(), area->width(), area->height()};
}

xcb_connection_t* X11Connection(const QWidget* window) {
  return window->testAttribute(Qt::WA_WState_Created) ? QtX11Connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name, std::uint16_t length) {
  XcbReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, length, name), nullptr), &std::free);
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A property of 32-bit items, exactly `count` of them; empty when it is not so.
std::vector<std::uint32_t> Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t count) {
  if (property == XCB_ATOM_NONE) return {};
  XcbReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr),
      &std::free);
  if (reply == nullptr || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) != static_cast<int>(count * 4)) {
    return {};
  }
  const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {items, items + count};
}

// The frame the window manager announces in _NET_FRAME_EXTENTS, read from the X server
// itself: Qt keeps the frame it saw last until the window is configured again, and
// that can be the placeholder of a frame still being built.
std::optional<QMargins> X11FrameExtents(const QWidget* window) {
  xcb_connection_t* connection = X11Connection(window);
  if (connection == nullptr) return std::nullopt;
  static const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS", 18);
  // Left, right, top, bottom.
  const std::vector<std::uint32_t> side =
      Property32(connection, static_cast<xcb_window_t>(window->winId()), extents, XCB_ATOM_CARDINAL, 4);
  if (side.empty() || side[0] + side[1] + side[2] + side[3] == 0) return std::nullopt;
  return QMargins(static_cast<int>(side[0]), static_cast<int>(side[2]), static_cast<int>(side[1]),
                  static_cast<int>(side[3]));
}

// Whether a window manager announces itself on the window's screen
// (_NET_SUPPORTING_WM_CHECK on the root window, naming a window that names itself).
// Such a manager reports every frame it draws.
bool X11ManagerAnnounced(const QWidget* window) {
  xcb_connection_t* connection = X11Connection(window);
  if (connection == nullptr) return false;
  static const xcb_atom_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK", 24);
  XcbReply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, static_cast<xcb_window_t>(window->winId())),
                           nullptr),
      &std::free);
  if (tree == nullptr) return false;
  const std::vector<std::uint32_t> manager = Property32(connection, tree->root, check, XCB_ATOM_WINDOW, 1);
  return !manager.empty() && Property32(connection, manager[0], check, XCB_ATOM_WINDOW, 1) == manager;
}

// The frame around the window as the window system reports it, if it does.
std::optional<QMargins> ReportedFrame(const QWidget* window) {
  if (!window->isVisible()) return std::nullopt;
  if (std::optional<QMargins> extents = X11FrameExtents(window)) return extents;
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  if (!IsRealFrame(FromQRect(frame), FromQRect(inner))) return std::nullopt;
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                  frame.bottom() - inner.bottom());
}

// Whether the window has gone to the window system to be shown. Qt sends it only once
// the window's show handling has returned, so a message shown from there holds it back
// until the message is answered.
bool HandedToWindowSystem(const QWidget* window) {
  return window->windowHandle() != nullptr && window->windowHandle()->isVisible();
}

bool IsExposed(const QWidget* window) {
  return window->isVisible() && window->windowHandle() != nullptr && window->windowHandle()->isExposed();
}

}  // namespace

WindowGeometry::WindowGeometry(QWidget* window) : QObject(window), window_(window) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &WindowGeometry::Poll);
  settle_.setSingleShot(true);
  settle_.setInterval(kQuietMs);
  connect(&settle_, &QTimer::timeout, this, &WindowGeometry::Settled);
  window->installEventFilter(this);
}

// The frame known now: the window's own title bar, or the one the window system reports.
std::optional<QMargins> WindowGeometry::KnownFrame() const {
  if (titleBar_ != nullptr) return OwnTitleBar::Frame();
  return ReportedFrame(window_);
}

QMargins WindowGeometry::Frame() const {
  if (std::optional<QMargins> known = KnownFrame()) return *known;
  return waiting_ || !IsExposed(window_) ? ToQMargins(AssumedFrame()) : QMargins();
}

QRect WindowGeometry::Rect() const {
  if (waiting_) return ToQRect(RequestedOuter(request_, AssumedFrame(), PlainScreenArea()));
  return ClientNow().marginsAdded(Frame());
}

void WindowGeometry::Place(const QRect& outer) { Request(PlaceRequest(outer, {})); }

// Where the window system places every window (Wayland), it keeps them in reach itself.
void WindowGeometry::PlaceWithinReach(const QRect& outer) {
  std::vector<::Rect> screens;
  if (WindowPositionsKnown()) {
    for (const QRect& area : ScreenAreas()) screens.push_back(FromQRect(area));
  }
  Request(PlaceRequest(outer, std::move(screens)));
}

OuterRequest WindowGeometry::PlaceRequest(const QRect& outer, std::vector<::Rect> keepOn) const {
  OuterRequest request = CurrentRequest();
  request.topLeft = {outer.x(), outer.y()};
  request.centred = false;
  if (request.sizing == Sizing::Free) request.size = {outer.width(), outer.height()};
  request.keepOn = std::move(keepOn);
  return request;
}

void WindowGeometry::Centre() {
  OuterRequest request = CurrentRequest();
  request.centred = true;
  Request(request);
}

void WindowGeometry::FixOuterSize(QSize outer) {
  OuterRequest request = CurrentRequest();
  request.sizing = Sizing::FixedOuter;
  request.size = {outer.width(), outer.height()};
  Request(request);
}

void WindowGeometry::FixClientSize(QSize client) {
  OuterRequest request = CurrentRequest();
  request.sizing = Sizing::FixedClient;
  request.size = {client.width(), client.height()};
  Request(request);
}

// A request still waiting goes on as it is; a spent one keeps its sizing, and the
// window stays where it is now, within reach or not.
OuterRequest WindowGeometry::CurrentRequest() const {
  if (waiting_) return request_;
  OuterRequest now = request_;
  const QRect outer = Rect();
  now.topLeft = {outer.x(), outer.y()};
  now.centred = false;
  if (now.sizing == Sizing::Free) now.size = {outer.width(), outer.height()};
  now.keepOn.clear();
  return now;
}

FrameState WindowGeometry::Observe() const {
  FrameState state;
  if (const std::optional<QMargins> known = KnownFrame()) state.reported = FromQMargins(*known);
  state.exposed = IsExposed(window_);
  state.managerAnnounced = state.exposed && !state.reported && X11ManagerAnnounced(window_);
  state.waitOver = polls_ >= kPolls;
  state.movedByOthers = ClientNow() != placed_;
  return state;
}

void WindowGeometry::Request(const OuterRequest& request) {
  if (request.sizing != Sizing::Free && OwnTitleBar::Wanted()) DrawOwnTitleBar();
  request_ = request;
  polls_ = 0;
  settle_.stop();
  placed_ = ClientNow();
  const Fit fit = DecideFit(request_, Observe(), PlainScreenArea());
  Apply(fit);
  waiting_ = fit.action == Fit::Action::PlaceCorner;
  if (!waiting_) return Finish();
  if (window_->isVisible()) poll_.start();  // else from the show on
}

void WindowGeometry::Apply(const Fit& fit) {
  if (fit.action == Fit::Action::Leave) return;
  const QRect area = WindowArea(ToQRect(fit.client));
  if (request_.sizing != Sizing::Free) window_->setFixedSize(area.size());
  if (fit.action == Fit::Action::PlaceCorner) {
    // Qt and the window manager place the frame's corner; Qt's own idea of the frame
    // may be out of date, so once the frame is known the client area is placed instead.
    window_->resize(area.size());
    window_->move(fit.corner.x, fit.corner.y);
  } else {
    window_->setGeometry(area);
  }
  placed_ = ClientNow();
}

void WindowGeometry::DrawOwnTitleBar() {
  if (titleBar_ == nullptr) titleBar_ = new OwnTitleBar(window_);
}

// The window's own widget holds a title bar of the program's own above the client area.
QRect WindowGeometry::ClientNow() const {
  return titleBar_ != nullptr ? window_->geometry().marginsRemoved(OwnTitleBar::Frame()) : window_->geometry();
}

QRect WindowGeometry::WindowArea(const QRect& client) const {
  return titleBar_ != nullptr ? client.marginsAdded(OwnTitleBar::Frame()) : client;
}

// Only the time since the window went to the window system counts: a busy machine can
// take seconds to map a window, and a message shown while the window is being shown
// keeps it back for as long as the user takes to answer.
void WindowGeometry::Poll() {
  if (window_ == nullptr) return Finish();
  if (!window_->isVisible()) return poll_.stop();  // the show starts it again
  if (polls_ < kPolls && HandedToWindowSystem(window_)) ++polls_;
  switch (DecideFit(request_, Observe(), PlainScreenArea()).action) {
    case Fit::Action::PlaceCorner: break;
    case Fit::Action::PlaceClient:
      if (!settle_.isActive()) settle_.start();
      break;
    case Fit::Action::Leave: Finish(); break;
  }
}

void WindowGeometry::Settled() {
  if (window_ == nullptr) return Finish();
  const Fit fit = DecideFit(request_, Observe(), PlainScreenArea());
  if (fit.action == Fit::Action::PlaceCorner) return;  // the frame is gone again: wait on
  Apply(fit);
  Finish();
}

void WindowGeometry::Finish() {
  waiting_ = false;
  poll_.stop();
  settle_.stop();
  if (window_ != nullptr && fitted_) fitted_();
}

// The frame arrives while the window manager is still reparenting and configuring the
// window, and a fit in the middle of that can be overridden: every move and resize
// starts the quiet time again.
bool WindowGeometry::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::WindowStateChange && watched == window_) KeepNormalState();
  if (waiting_ && watched == window_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
    if (type == QEvent::Show && !poll_.isActive()) poll_.start();
    switch (DecideFit(request_, Observe(), PlainScreenArea()).action) {
      case Fit::Action::PlaceCorner: break;
      case Fit::Action::PlaceClient: settle_.start(); break;
      case Fit::Action::Leave: Finish(); break;
    }
  }
  return false;
}

// A window of fixed size that the window system minimised, maximised or made full screen
// (a button it offers, a request of another program) is shown normal again at once.
void WindowGeometry::KeepNormalState() {
  if (request_.sizing == Sizing::Free || !(window_->windowState() & kSpecialStates)) return;
  window_->setWindowState(window_->windowState() & ~kSpecialStates);
}

std::optional<QRect> ScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  return screen->availableGeometry();
}

std::vector<QRect> ScreenAreas() {
  std::vector<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (!screen->availableGeometry().isEmpty()) areas.push_back(screen->availableGeometry());
  }
  return areas;
}

QRect ToQRect(const Rect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

Rect FromQRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

QMargins ToQMargins(const Margins& margins) { return {margins.left, margins.top, margins.right, margins.bottom}; }

Margins FromQMargins(const QMargins& margins) {
  return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

bool HasMaximizeButton(const QWidget* window) {
  const Qt::WindowFlags flags = window->windowFlags();
  if (flags & Qt::CustomizeWindowHint) return (flags & Qt::WindowMaximizeButtonHint) != 0;
  return (flags & Qt::WindowType_Mask) == Qt::Window && window->minimumSize() != window->maximumSize();
}

