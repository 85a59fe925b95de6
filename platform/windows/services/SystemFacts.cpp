#include "platform/SystemFacts.h"

#include <windows.h>
#include <intrin.h>

// winnt.h has a macro of this name, which would rename the function defined here.
#undef ReadTimeStampCounter

namespace {

struct PriorityStep {
  int highestValue;  // the class holds the values from the step before up to this one
  int value;         // the value the class reads as
  DWORD priorityClass;
};

constexpr PriorityStep kPrioritySteps[] = {
    {-16, -20, REALTIME_PRIORITY_CLASS},   {-8, -10, HIGH_PRIORITY_CLASS},
    {-1, -5, ABOVE_NORMAL_PRIORITY_CLASS}, {0, 0, NORMAL_PRIORITY_CLASS},
    {9, 5, BELOW_NORMAL_PRIORITY_CLASS},   {19, 19, IDLE_PRIORITY_CLASS},
};

// The root of the folder's drive, "C:\" or "\\server\share\"; empty when the path
// names neither.
std::string RootOf(const std::string& folder) {
  if (folder.size() >= 2 && folder[1] == ':') return folder.substr(0, 2) + "\\";
  if (folder.rfind("\\\\", 0) != 0) return "";
  const std::size_t share = folder.find('\\', 2);
  if (share == std::string::npos) return "";
  const std::size_t end = folder.find('\\', share + 1);
  return (end == std::string::npos ? folder : folder.substr(0, end)) + "\\";
}

int DayOfYear(const SYSTEMTIME& day) {
  static constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (day.wYear % 4 == 0 && day.wYear % 100 != 0) || day.wYear % 400 == 0;
  return kDaysBefore[day.wMonth - 1] + day.wDay - 1 + (leap && day.wMonth > 2 ? 1 : 0);
}

std::string NameOr(bool known, const char* name) { return known && name[0] != '\0' ? std::string(name) : "-"; }

}  // namespace

std::optional<MemoryStatus> ReadMemoryStatus() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return std::nullopt;
  return MemoryStatus{static_cast<std::int64_t>(status.dwMemoryLoad), static_cast<std::int64_t>(status.ullTotalPhys)};
}

// GetVersionExA is kept for what it tells: the version the program is given.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::optional<WindowsVersion> ReadWindowsVersion() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!::GetVersionExA(&info)) return std::nullopt;
  return WindowsVersion{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber & 0xFFFF,
                        info.szCSDVersion};
}
#pragma GCC diagnostic pop

std::string SystemVersionText() {
  const auto version = ReadWindowsVersion();
  if (!version) return "";
  std::string text = "Windows " + std::to_string(version->major) + "." + std::to_string(version->minor) + "." +
                     std::to_string(version->build);
  if (!version->servicePack.empty()) text += " " + version->servicePack;
  return text;
}

std::optional<DisplayMode> ReadDisplayMode() {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (!::EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return std::nullopt;
  return DisplayMode{static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
                     static_cast<int>(mode.dmBitsPerPel), static_cast<int>(mode.dmDisplayFrequency)};
}

int DriveTypeOfFolder(const std::string& folder) {
  const std::string root = RootOf(folder);
  if (root.empty() || ::GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) return DRIVE_NO_ROOT_DIR;
  return static_cast<int>(::GetDriveTypeA(root.c_str()));
}

std::int64_t FreeBytesOf(const std::string& folder) {
  ULARGE_INTEGER available{};
  if (!::GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr)) return -1;
  return static_cast<std::int64_t>(available.QuadPart);
}

std::string SystemHostName() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof name;
  return NameOr(::GetComputerNameA(name, &size) != 0, name);
}

std::string SystemUserName() {
  char name[257] = {};
  DWORD size = sizeof name;
  return NameOr(::GetUserNameA(name, &size) != 0, name);
}

std::uint64_t ReadTimeStampCounter() { return __rdtsc(); }

std::tm LocalTimeNow() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  std::tm moment{};
  moment.tm_year = now.wYear - 1900;
  moment.tm_mon = now.wMonth - 1;
  moment.tm_mday = now.wDay;
  moment.tm_hour = now.wHour;
  moment.tm_min = now.wMinute;
  moment.tm_sec = now.wSecond;
  moment.tm_wday = now.wDayOfWeek;
  moment.tm_yday = DayOfYear(now);
  moment.tm_isdst = -1;
  return moment;
}

std::optional<int> ProcessPriority() {
  const DWORD priorityClass = ::GetPriorityClass(::GetCurrentProcess());
  for (const PriorityStep& step : kPrioritySteps) {
    if (step.priorityClass == priorityClass) return step.value;
  }
  return std::nullopt;
}

bool SetProcessPriority(int priority) {
  for (const PriorityStep& step : kPrioritySteps) {
    if (priority <= step.highestValue) return ::SetPriorityClass(::GetCurrentProcess(), step.priorityClass) != 0;
  }
  return ::SetPriorityClass(::GetCurrentProcess(), IDLE_PRIORITY_CLASS) != 0;
}
