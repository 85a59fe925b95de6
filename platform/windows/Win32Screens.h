#pragma once
// The screens as the window rules take them.
#include <optional>
#include <vector>

#include "platform/Geometry.h"

// The work areas of all monitors (without task bars), the primary one first.
std::vector<Rect> MonitorWorkAreas();
// The primary monitor's work area.
std::optional<Rect> PrimaryWorkArea();
