#include "platform/windows/WindowRules.h"

#include <algorithm>
#include <climits>

#include "platform/windows/Win32.h"

namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& areas = *reinterpret_cast<std::vector<Rect>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(monitor, &info)) return TRUE;
  const Rect area = RectFrom(info.rcWork);
  if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
    areas.insert(areas.begin(), area);
  } else {
    areas.push_back(area);
  }
  return TRUE;
}

bool TitleBarShows(const Rect& asked, int titleHeight, const Rect& area) {
  const int needed = std::min(100, asked.width);
  const int overlap = std::min(asked.Right(), area.Right()) - std::max(asked.left, area.left);
  return overlap >= needed && asked.top >= area.top && asked.top + titleHeight <= area.Bottom();
}

// How far the rectangle lies from the area: 0 where they meet.
long long Distance(const Rect& rect, const Rect& area) {
  const long long dx = std::max({0, area.left - rect.Right(), rect.left - area.Right()});
  const long long dy = std::max({0, area.top - rect.Bottom(), rect.top - area.Bottom()});
  return dx * dx + dy * dy;
}

}  // namespace

std::vector<Rect> MonitorWorkAreas() {
  std::vector<Rect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

Rect WithinReach(const Rect& asked, int titleHeight, const std::vector<Rect>& workAreas) {
  if (workAreas.empty()) return asked;
  const Rect* nearest = &workAreas.front();
  long long best = LLONG_MAX;
  for (const Rect& area : workAreas) {
    if (TitleBarShows(asked, titleHeight, area)) return asked;
    const long long distance = Distance(asked, area);
    if (distance < best) {
      best = distance;
      nearest = &area;
    }
  }
  const Rect& area = *nearest;
  Rect placed = asked;
  placed.width = std::min(asked.width, area.width);
  placed.height = std::min(asked.height, area.height);
  placed.left = std::clamp(asked.left, area.left, area.Right() - placed.width);
  placed.top = std::clamp(asked.top, area.top, std::max(area.top, area.Bottom() - titleHeight));
  return placed;
}
