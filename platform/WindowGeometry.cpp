#include "platform/WindowGeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

bool FrameKnown(const QWidget* window) { return window->isVisible() && window->frameGeometry() != window->geometry(); }

// Waits for the real frame, then places the window once more. The frame arrives while
// the window manager is still reparenting and configuring the window, sometimes with
// no event of the window's own, and a placement in the middle of that can be
// overridden: so it looks for the frame on every move and resize and every 50 ms for
// two seconds, and places the window once its geometry has been quiet for a moment.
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
  static constexpr int kPolls = 40;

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

QMargins FrameMargins(const QWidget* window) {
  if (FrameKnown(window)) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
  }
  return {kAssumedBorder, kAssumedTitleBar, kAssumedBorder, kAssumedBorder};
}

QRect InnerFromOuter(const QRect& outer, const QMargins& frame) { return outer.marginsRemoved(frame); }

QRect OuterFromInner(const QRect& inner, const QMargins& frame) { return inner.marginsAdded(frame); }

QRect OuterGeometry(const QWidget* window) {
  if (const FrameWatcher* pending = PendingPlacement(window)) return pending->Outer();
  return OuterFromInner(window->geometry(), FrameMargins(window));
}

void SetOuterGeometry(QWidget* window, const QRect& outer) {
  const QRect inner = InnerFromOuter(outer, FrameMargins(window));
  // A window with nothing inside cannot be shown on X11: keep one pixel at least.
  window->resize(inner.size().expandedTo(QSize(1, 1)));
  // For a top-level window Qt's move() places the frame's top-left corner.
  window->move(outer.topLeft());
}

void PlaceOuterGeometry(QWidget* window, const QRect& outer) {
  // A newer placement replaces one still waiting for the frame.
  if (FrameWatcher* old = PendingPlacement(window)) {
    window->removeEventFilter(old);
    delete old;
  }
  SetOuterGeometry(window, outer);
  if (!FrameKnown(window)) new FrameWatcher(window, outer);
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
