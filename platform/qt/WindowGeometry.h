#pragma once
// Places and sizes a top-level window by its outer geometry: the rectangle of the
// window with its frame and title bar, as the user sees it and the settings store it.
//
// The window system reports the frame only once the window is on the screen, on a busy
// machine seconds later, and some never report one. So every request is fitted at once
// with an assumed frame (4-pixel borders, a 23-pixel title bar) and fitted again when
// the frame is known: the frame the window system reports, or none at all when the
// window is on the screen and nothing is reported (no window manager, a borderless one,
// an offscreen platform; under a window manager that announces itself, only after ten
// seconds of waiting in vain, counted from when the window goes to the window system).
// After that second fit the request is spent: later moves and resizes are the user's,
// and Rect() answers where the window really is. A window that draws its own title bar
// (OwnTitleBar.h) knows its frame from the start.
//
// A window creates one as a child and asks it for everything, dialogs included:
//   auto* outer = new WindowGeometry(&dialog);
//   outer->FixClientSize({256, 67});   // or FixOuterSize(...), or nothing: sizeable
//   outer->Centre();                   // or Place(rect), PlaceWithinReach(rect)
//   outer->OnFitted([&] { ... });      // what depends on the real frame
//   dialog.exec();
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Screen.h"
#include "platform/WindowRules.h"

class OwnTitleBar;

// The frame of a dialog of fixed size: a title bar with the close box only. Some window
// managers offer minimise or full screen all the same (openbox, for every dialog):
// WindowGeometry takes such a window back to its normal state. Under Wayland, where
// Qt's own title bar would offer them too, the dialog draws a title bar of its own.
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                   Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                   Qt::WindowCloseButtonHint;

class WindowGeometry : public QObject {
 public:
  explicit WindowGeometry(QWidget* window);

  QWidget* Window() const { return window_; }
  // The outer rectangle: while a request waits for the real frame, the one asked for.
  QRect Rect() const;
  // The frame in use: the reported one, none once the window is on the screen without
  // one, else the assumed one.
  QMargins Frame() const;
  bool Waiting() const { return waiting_; }

  // Puts the outer rectangle there; a window of fixed size takes only the corner.
  void Place(const QRect& outer);
  // The same, unless the title bar would be out of reach on every screen: then it goes
  // where ReachablePlace puts it, with the title bar of the frame in use. Where the
  // window system keeps window positions to itself (Wayland), the same as Place.
  void PlaceWithinReach(const QRect& outer);
  // Centres the outer rectangle on the primary screen's available area, and again
  // when the real frame changes the outer size. Without a screen the window stays.
  void Centre();
  // Fixes the window's size, given with its frame or as the size of the client area.
  // A window of fixed size is never left minimised, maximised or full screen.
  void FixOuterSize(QSize outer);
  void FixClientSize(QSize client);
  // Runs `fitted` whenever a request is spent: from then on Rect() is the window's
  // real outer rectangle, with the frame the window system reports (or none).
  void OnFitted(std::function<void()> fitted) { fitted_ = std::move(fitted); }
  // Gives the window a title bar of the program's own (OwnTitleBar.h) in place of the
  // window system's frame: fixing the size does so where that is wanted (Wayland).
  void DrawOwnTitleBar();
  OwnTitleBar* TitleBar() const { return titleBar_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OuterRequest CurrentRequest() const;
  OuterRequest PlaceRequest(const QRect& outer, std::vector<::Rect> keepOn) const;
  std::optional<QMargins> KnownFrame() const;
  FrameState Observe() const;
  void Request(const OuterRequest& request);
  void Apply(const Fit& fit);
  void Poll();
  void Settled();
  void Finish();
  void KeepNormalState();
  QRect ClientNow() const;
  QRect WindowArea(const QRect& client) const;

  QPointer<QWidget> window_;
  OuterRequest request_;
  bool waiting_ = false;
  QRect placed_;  // the client area as the last fit left it
  QTimer poll_;
  QTimer settle_;
  int polls_ = 0;
  std::function<void()> fitted_;
  OwnTitleBar* titleBar_ = nullptr;
};

// The primary screen's available area, if there is a screen at all.
std::optional<QRect> ScreenArea();
// Every screen's available area, the primary screen's first.
std::vector<QRect> ScreenAreas();

// The layer's plain rectangles and frames (Geometry.h) and Qt's.
QRect ToQRect(const Rect& rect);
Rect FromQRect(const QRect& rect);
QMargins ToQMargins(const Margins& margins);
Margins FromQMargins(const QMargins& margins);

// Every state but the normal one. A window of fixed size is taken back from each: shrunk
// to the task bar or grown to the screen, it would leave its modal loop out of sight or
// break its size; and a window goes back from each before its place is stored.
constexpr Qt::WindowStates kSpecialStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Whether the window's title bar offers a maximize button.
bool HasMaximizeButton(const QWidget* window);
