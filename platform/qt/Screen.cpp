#include "platform/qt/QtWidgetset.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "platform/qt/QtApplication.h"

std::optional<Size> QtWidgetset::PrimaryScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  return Size{screen->size().width(), screen->size().height()};
}

std::optional<ScreenMode> QtWidgetset::PrimaryScreenMode() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  return ScreenMode{screen->size().width(), screen->size().height(), screen->depth(),
                    static_cast<int>(std::lround(screen->refreshRate()))};
}

// Without a screen, the size of the smallest screen the program was made for.
Size QtWidgetset::VirtualScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {1024, 768};
  const QSize size = screen->virtualGeometry().size();
  return {size.width(), size.height()};
}

// X11 does; Wayland does not: the compositor places every window and keeps its position
// to itself, so a position asked for is ignored and the one Qt reports is made up.
bool QtWidgetset::WindowPositionsKnown() { return !OnWayland(); }
