#pragma once
// The screens, as forms and the diagnostic log need them.
#include <optional>
#include <vector>

#include "platform/Geometry.h"

// The primary screen's whole size; none without a screen.
std::optional<Size> PrimaryScreenSize();
// The primary screen's mode: size, colour depth in bits per pixel, refresh rate in Hz
// (0 where unknown).
struct ScreenMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;
};
std::optional<ScreenMode> PrimaryScreenMode();
// The size of all screens together.
Size VirtualScreenSize();
// Whether the window system tells a program where its windows are (X11 and Windows do;
// Wayland does not: a position asked for is ignored and the one reported made up).
bool WindowPositionsKnown();
