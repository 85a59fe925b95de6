#pragma once
// Outer geometry (frame and title bar included) versus Qt's inner geometry of a
// top-level window. Where the window system already reports the frame, the real frame
// counts; before that, a fixed frame: 4-pixel borders at the left, right and bottom,
// and 23 pixels at the top for the title bar with its border.
#include <QMargins>
#include <QRect>

class QWidget;

constexpr int kAssumedBorder = 4;
constexpr int kAssumedTitleBar = 23;

// The frame around the client area: real when known, else the assumed one.
QMargins FrameMargins(const QWidget* window);
QRect OuterGeometry(const QWidget* window);
// Places the window so that its outer rectangle is outer.
void SetOuterGeometry(QWidget* window, const QRect& outer);
QRect InnerFromOuter(const QRect& outer, const QMargins& frame);
QRect OuterFromInner(const QRect& inner, const QMargins& frame);
