#include "platform/WindowGeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

// The frame the window manager announces in _NET_FRAME_EXTENTS, read from the X server
// itself: Qt keeps the frame it saw last until the window is configured again, and
// that can be the placeholder of a frame still being built.
std::optional<QMargins> X11FrameExtents(const QWidget* window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr || !window->testAttribute(Qt::WA_WState_Created)) {
    return std::nullopt;
  }
  xcb_connection_t* connection = x11->connection();
  static const xcb_atom_t extentsAtom = [connection] {
    constexpr char kName[] = "_NET_FRAME_EXTENTS";
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, sizeof kName - 1, kName);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }();
  if (extentsAtom == XCB_ATOM_NONE) return std::nullopt;
  const xcb_get_property_cookie_t cookie = xcb_get_property(
      connection, 0, static_cast<xcb_window_t>(window->winId()), extentsAtom, XCB_ATOM_CARDINAL, 0, 4);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
    return std::nullopt;
  }
  // Left, right, top, bottom.
  const auto* side = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  if (side[0] + side[1] + side[2] + side[3] == 0) return std::nullopt;
  return QMargins(static_cast<int>(side[0]), static_cast<int>(side[2]), static_cast<int>(side[1]),
                  static_cast<int>(side[3]));
}

// The real frame around the window, once the window system has reported one.
std::optional<QMargins> KnownFrame(const QWidget* window) {
  if (!window->isVisible()) return std::nullopt;
  if (std::optional<QMargins> extents = X11FrameExtents(window)) return extents;
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  if (!IsRealFrame(frame, inner)) return std::nullopt;
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                  frame.bottom() - inner.bottom());
}

QMargins AssumedFrame() { return {kAssumedBorder, kAssumedTitleBar, kAssumedBorder, kAssumedBorder}; }

bool FrameKnown(const QWidget* window) { return KnownFrame(window).has_value(); }

// Waits for the real frame, then places the window once more. The frame arrives while
// the window manager is still reparenting and configuring the window, sometimes with
// no event of the window's own, and a placement in the middle of that can be
// overridden: so it looks for the frame on every move and resize and every 50 ms for
// ten seconds (a busy machine can take that long to map a window), and places the
// window once its geometry has been quiet for a moment.
class FrameWatcher : public QObject {
 public:
  static constexpr const char* kName = "frameWatcher";

  FrameWatcher(QWidget* window, const QRect& outer) : QObject(window), window_(window), outer_(outer) {
    setObjectName(kName);
    settle_.setSingleShot(true);
    settle_.setInterval(kQuietMs);
    connect(&settle_, &QTimer::timeout, this, &FrameWatcher::Place);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] {
      if (++polls_ > kPolls) poll_.stop();
      if (!settle_.isActive() && FrameKnown(window_)) {
        poll_.stop();
        settle_.start();
      }
    });
    poll_.start();
    window->installEventFilter(this);
  }
  const QRect& Outer() const { return outer_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) && FrameKnown(window_)) {
      settle_.start();  // restarts while events keep coming
    }
    return false;
  }

 private:
  static constexpr int kQuietMs = 100;
  static constexpr int kPollMs = 50;
  static constexpr int kPolls = 200;

  void Place() {
    window_->removeEventFilter(this);
    SetOuterGeometry(window_, outer_);
    deleteLater();
  }

  QWidget* window_;
  QRect outer_;
  QTimer settle_;
  QTimer poll_;
  int polls_ = 0;
};

FrameWatcher* PendingPlacement(const QWidget* window) {
  for (QObject* child : window->findChildren<QObject*>(FrameWatcher::kName, Qt::FindDirectChildrenOnly)) {
    if (auto* watcher = dynamic_cast<FrameWatcher*>(child)) return watcher;
  }
  return nullptr;
}

}  // namespace

bool IsRealFrame(const QRect& frame, const QRect& inner) {
  return frame != inner && frame.contains(inner);
}

QMargins FrameMargins(const QWidget* window) { return KnownFrame(window).value_or(AssumedFrame()); }

QRect InnerFromOuter(const QRect& outer, const QMargins& frame) { return outer.marginsRemoved(frame); }

QRect OuterFromInner(const QRect& inner, const QMargins& frame) { return inner.marginsAdded(frame); }

QRect OuterGeometry(const QWidget* window) {
  if (const FrameWatcher* pending = PendingPlacement(window)) return pending->Outer();
  return OuterFromInner(window->geometry(), FrameMargins(window));
}

namespace {

// Places the window; tells whether the real frame was known for it.
bool PlaceByFrame(QWidget* window, const QRect& outer) {
  const std::optional<QMargins> frame = KnownFrame(window);
  const QRect inner = InnerFromOuter(outer, frame.value_or(AssumedFrame()));
  // A window with nothing inside cannot be shown on X11: keep one pixel at least.
  const QSize size = inner.size().expandedTo(QSize(1, 1));
  if (frame) {
    // With the real frame known the client area is placed: Qt would place the frame by
    // the frame it saw last, which may be out of date.
    window->setGeometry(QRect(inner.topLeft(), size));
  } else {
    // Before that, Qt and the window manager place the frame's top-left corner.
    window->resize(size);
    window->move(outer.topLeft());
  }
  return frame.has_value();
}

}  // namespace

void SetOuterGeometry(QWidget* window, const QRect& outer) { PlaceByFrame(window, outer); }

void PlaceOuterGeometry(QWidget* window, const QRect& outer) {
  // A newer placement replaces one still waiting for the frame.
  if (FrameWatcher* old = PendingPlacement(window)) {
    window->removeEventFilter(old);
    delete old;
  }
  if (!PlaceByFrame(window, outer)) new FrameWatcher(window, outer);
}

QSize BoundedOuterSize(QSize outer, QSize virtualScreen) {
  return outer.expandedTo(kMinimumTrackSize)
      .boundedTo(virtualScreen + QSize(kTrackingMargin, kTrackingMargin))
      .expandedTo(kMinimumTrackSize);
}

QSize VirtualScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->virtualGeometry().size() : QSize(1024, 768);
}

bool HasMaximizeButton(const QWidget* window) {
  const Qt::WindowFlags flags = window->windowFlags();
  if (flags & Qt::CustomizeWindowHint) return (flags & Qt::WindowMaximizeButtonHint) != 0;
  return (flags & Qt::WindowType_Mask) == Qt::Window && window->minimumSize() != window->maximumSize();
}
