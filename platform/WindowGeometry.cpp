#include "platform/WindowGeometry.h"

#include <QWidget>

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  if (window->isVisible() && frame != inner) {
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
  }
  return {kAssumedBorder, kAssumedTitleBar, kAssumedBorder, kAssumedBorder};
}

QRect InnerFromOuter(const QRect& outer, const QMargins& frame) { return outer.marginsRemoved(frame); }

QRect OuterFromInner(const QRect& inner, const QMargins& frame) { return inner.marginsAdded(frame); }

QRect OuterGeometry(const QWidget* window) { return OuterFromInner(window->geometry(), FrameMargins(window)); }

void SetOuterGeometry(QWidget* window, const QRect& outer) {
  const QRect inner = InnerFromOuter(outer, FrameMargins(window));
  window->resize(inner.size());
  // For a top-level window Qt's move() places the frame's top-left corner.
  window->move(outer.topLeft());
}
