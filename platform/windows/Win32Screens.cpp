/*
 * Asks Windows for the area of each monitor that task bars leave free, and hands it on as a Rect.
 */
#include "platform/windows/Win32Screens.h"

#include "platform/windows/Win32.h"

namespace {

// Called once for each monitor. It returns TRUE even where the query fails, so that one unreadable
// monitor is left out and the others still follow.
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

}  // namespace

std::vector<Rect> MonitorWorkAreas() {
  std::vector<Rect> areas;
  // The enumeration ends before the call returns, so the callback may fill this local list.
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

std::optional<Rect> PrimaryWorkArea() {
  RECT area{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) return std::nullopt;
  return RectFrom(area);
}
