#pragma once
// Outer geometry (frame and title bar included) versus Qt's inner geometry of a
// top-level window. Where the window system already reports the frame, the real frame
// counts; before that, a fixed frame: 4-pixel borders at the left, right and bottom,
// and 23 pixels at the top for the title bar with its border.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

constexpr int kAssumedBorder = 4;
constexpr int kAssumedTitleBar = 23;

// Whether a frame rectangle the window system reports really surrounds the client
// area. While the window manager is still building its frame window, the reported
// frame can be a placeholder (one pixel in size), which must not count.
bool IsRealFrame(const QRect& frame, const QRect& inner);
// The frame around the client area: real when known, else the assumed one.
QMargins FrameMargins(const QWidget* window);
// The outer rectangle; while a placement waits for the real frame, the one asked for.
QRect OuterGeometry(const QWidget* window);
// Places the window so that its outer rectangle is outer.
void SetOuterGeometry(QWidget* window, const QRect& outer);
QRect InnerFromOuter(const QRect& outer, const QMargins& frame);
QRect OuterFromInner(const QRect& inner, const QMargins& frame);

// Places the window at outer now and once more when the window system has reported
// its real frame, so that the outer rectangle comes out right whatever frame the
// window manager adds (and a size stored from it does not creep from run to run).
void PlaceOuterGeometry(QWidget* window, const QRect& outer);

// The window system's bounds on a top-level window's outer size: at least 112 x 27
// pixels, at most the whole virtual screen plus 12 pixels each way.
constexpr QSize kMinimumTrackSize{112, 27};
constexpr int kTrackingMargin = 12;
QSize BoundedOuterSize(QSize outer, QSize virtualScreen);
QSize VirtualScreenSize();

// Whether the window's title bar offers a maximize button.
bool HasMaximizeButton(const QWidget* window);
