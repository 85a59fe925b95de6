#pragma once
// Where a window may open so that its title bar can be reached: the windows build's
// own small rule until the placement rules are shared by every widgetset.
#include <vector>

#include "platform/Geometry.h"

// The work areas of all monitors, the primary one first.
std::vector<Rect> MonitorWorkAreas();
// The place asked for where 100 pixels of its title bar (or the whole bar, where it is
// narrower) show in full height on one work area; else the least move that brings the
// whole title bar onto the nearest work area, the size fitted to it where larger.
Rect WithinReach(const Rect& asked, int titleHeight, const std::vector<Rect>& workAreas);
