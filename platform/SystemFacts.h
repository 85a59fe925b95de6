#pragma once
// Facts about the machine for the diagnostic log, and the small parsers behind them.
// Each outside source is read by a pure function that tests feed with fixture text;
// the system calls around them stay thin. Texts returned are UTF-8 (the system's); on
// Windows they are in the ANSI code page, and the parsers of POSIX sources are not there.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// /proc/meminfo: load in percent and total in bytes.
struct MemoryStatus {
  std::int64_t loadPercent;
  std::int64_t totalBytes;
};
std::optional<MemoryStatus> ParseMeminfo(const std::string& text);
std::optional<MemoryStatus> ReadMemoryStatus();

// os-release: NAME and VERSION_ID joined, e.g. "Debian GNU/Linux 12"; empty when
// neither is there. Values may be quoted, with backslash escapes.
std::string ParseOsRelease(const std::string& text);
// "Linux 6.1.0 (Debian GNU/Linux 12)" from uname and os-release; empty when neither
// can be read. The release is cut at its first "-".
std::string SystemVersionText();

// On Windows only: the version as GetVersionExA tells it (platform 2 for the NT line),
// and "Windows 6.1.7601 Service Pack 1" as SystemVersionText.
struct WindowsVersion {
  std::uint32_t platformId;
  std::uint32_t major;
  std::uint32_t minor;
  std::uint32_t build;
  std::string servicePack;  // empty when none
};
std::optional<WindowsVersion> ReadWindowsVersion();

// On Windows only: the primary display's current mode (EnumDisplaySettingsA).
struct DisplayMode {
  int width;
  int height;
  int bitsPerPixel;
  int refreshRate;  // 0 or 1 when the hardware's default
};
std::optional<DisplayMode> ReadDisplayMode();

// The drive-type code of a file system by its statfs type number: 4 network,
// 5 optical, 6 RAM, 0 when the number says nothing of the kind (then the block
// device decides: 2 removable, 3 fixed).
int DriveTypeOfFileSystem(std::int64_t fsType);
// The content of a block device's sysfs "removable" file.
bool ParseRemovableFlag(const std::string& text);
// 1 when the folder does not exist, else by its file system and device (on Windows
// GetDriveTypeA of its drive: 2 removable, 3 fixed, 4 network, 5 optical, 6 RAM).
int DriveTypeOfFolder(const std::string& folder);
// Bytes available to this user in the folder's file system, -1 when unknown.
std::int64_t FreeBytesOf(const std::string& folder);

// The user-dirs.dirs entry XDG_DOCUMENTS_DIR with $HOME expanded, without a
// trailing "/"; empty when missing or not absolute.
std::string ParseDocumentsDir(const std::string& text, const std::string& home);

std::string SystemHostName();  // "-" when unavailable
std::string SystemUserName();  // the effective user's passwd name, "-" when unavailable
std::uint64_t ReadTimeStampCounter();

// The local time of the moment, by the system's time zone.
std::tm LocalTimeNow();

// This process's scheduling priority (its nice value, -20 highest to 19 lowest);
// nothing when it cannot be read. On Windows the priority class on the same scale:
// realtime -20, high -10, above normal -5, normal 0, below normal 5, idle 19; a
// value asked for takes the class whose range holds it (up to -16, -8, -1, 0, 9, 19).
// Windows gives a process without the privilege high for realtime.
std::optional<int> ProcessPriority();
// Asks for that priority for the whole process; false when refused (only a privileged
// process may raise it).
bool SetProcessPriority(int priority);
