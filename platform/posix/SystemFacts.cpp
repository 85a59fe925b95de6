/*
 * Answers questions about the machine and this process from system calls, /proc, /sys and the
 * os-release files. The parsing functions and DriveTypeOfFileSystem work only on what they are
 * given, and the readers fetch the live text or number and pass it in. ParseAssignments serves
 * both the system's name and the documents folder. Failure has its own mark in each answer, such
 * as nullopt, -1 or "-", so callers must check for the one that belongs to the function.
 */
#include "platform/SystemFacts.h"

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <x86intrin.h>

#include <cerrno>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "platform/FileIo.h"

namespace {

// KEY=value lines as in os-release and user-dirs.dirs, with shell-style quoting.
std::map<std::string, std::string> ParseAssignments(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto first = line.find_first_not_of(" \t");
    // Blank lines, comments and, below, lines without an equals sign are skipped rather than
    // failing the whole text.
    if (first == std::string::npos || line[first] == '#') continue;
    const auto equals = line.find('=', first);
    if (equals == std::string::npos) continue;
    std::string value;
    const std::string raw = line.substr(equals + 1);
    // The open quote character, or 0 outside quotes. Quotes are dropped and may start in
    // mid-value: a"b c"d gives ab cd.
    char quote = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (quote == 0 && (c == '"' || c == '\'')) {
        quote = c;
      } else if (c == quote) {
        quote = 0;
      } else if (c == '\\' && quote != '\'' && i + 1 < raw.size()) {
        // Outside quotes and in double quotes a backslash makes the next character literal; in
        // single quotes, or as the last character of the line, it stands for itself.
        value += raw[++i];
      } else {
        value += c;
      }
    }
    // A key that occurs twice keeps its last value.
    values[line.substr(first, equals - first)] = value;
  }
  return values;
}

std::int64_t MeminfoKilobytes(const std::string& text, const std::string& key) {
  const auto at = text.find(key + ":");
  if (at == std::string::npos) return -1;
  // strtoll skips the padding before the number and stops at the unit after it.
  return std::strtoll(text.c_str() + at + key.size() + 1, nullptr, 10);
}

}  // namespace

std::optional<MemoryStatus> ParseMeminfo(const std::string& text) {
  const std::int64_t total = MeminfoKilobytes(text, "MemTotal");
  const std::int64_t available = MeminfoKilobytes(text, "MemAvailable");
  // A total of zero would divide by zero below; zero available is a valid answer and means full
  // load.
  if (total <= 0 || available < 0) return std::nullopt;
  // With 8000 kB in total and 2000 available the load is 100 * (1 - 0.25) = 75. More available
  // than total would give a negative load, which is raised to 0.
  const double load = 100.0 * (1.0 - static_cast<double>(available) / static_cast<double>(total));
  return MemoryStatus{static_cast<std::int64_t>(std::nearbyint(std::max(load, 0.0))), total * 1024};
}

std::optional<MemoryStatus> ReadMemoryStatus() { return ParseMeminfo(ReadFileText("/proc/meminfo")); }

std::string ParseOsRelease(const std::string& text) {
  const auto values = ParseAssignments(text);
  std::string result;
  // The order here is the order in the result: NAME=Foo and VERSION_ID=12 give "Foo 12". A missing
  // or empty value leaves no stray space.
  for (const char* key : {"NAME", "VERSION_ID"}) {
    const auto it = values.find(key);
    if (it == values.end() || it->second.empty()) continue;
    if (!result.empty()) result += ' ';
    result += it->second;
  }
  return result;
}

std::string SystemVersionText() {
  std::string text;
  struct utsname name{};
  if (::uname(&name) == 0) {
    const std::string release = name.release;
    // Cuts the release at its first hyphen: 6.1.0-18-amd64 becomes 6.1.0. Without a hyphen find
    // gives npos, and substr keeps the whole text.
    text = std::string(name.sysname) + " " + release.substr(0, release.find('-'));
  }
  std::string os = ParseOsRelease(ReadFileText("/etc/os-release"));
  // The second file counts only when the first yields neither a name nor a version.
  if (os.empty()) os = ParseOsRelease(ReadFileText("/usr/lib/os-release"));
  if (!os.empty()) text += (text.empty() ? "(" : " (") + os + ")";
  return text;
}

// 4 stands for network file systems, 5 for optical discs, 6 for those held in memory; 0 leaves the
// question open, and DriveTypeOfFolder then asks the block device.
int DriveTypeOfFileSystem(std::int64_t fsType) {
  switch (fsType) {
    case 0x6969:      // NFS
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x517B:      // SMB
    case 0x5346414F:  // AFS
    case 0x73757245:  // Coda
    case 0x01021997:  // 9P
    case 0x00C36400:  // Ceph
      return 4;
    case 0x9660:      // ISO 9660
    case 0x15013346:  // UDF
      return 5;
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
      return 6;
    default: return 0;
  }
}

bool ParseRemovableFlag(const std::string& text) { return !text.empty() && text[0] == '1'; }

int DriveTypeOfFolder(const std::string& folder) {
  struct stat info{};
  // A folder that cannot be examined gives 1, one whose file system cannot be told gives 0.
  if (::stat(folder.c_str(), &info) != 0) return 1;
  struct statfs fs{};
  if (::statfs(folder.c_str(), &fs) != 0) return 0;
  // Keeps the low 32 bits, so that a magic number with its top bit set, such as 0xFF534D42, still
  // matches after sign extension.
  const int byType = DriveTypeOfFileSystem(static_cast<std::int64_t>(fs.f_type) & 0xFFFFFFFF);
  if (byType != 0) return byType;
  // A partition's "removable" flag sits with its whole disk, one folder up.
  const std::string device =
      "/sys/dev/block/" + std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev));
  // The device's path is a link into the device tree, so ".." leads to the parent of the link's
  // target. The first file with any text decides; when neither has any, the answer is 3.
  for (const char* file : {"/removable", "/../removable"}) {
    const std::string flag = ReadFileText(device + file);
    if (!flag.empty()) return ParseRemovableFlag(flag) ? 2 : 3;
  }
  return 3;
}

std::int64_t FreeBytesOf(const std::string& folder) {
  struct statvfs fs{};
  if (::statvfs(folder.c_str(), &fs) != 0) return -1;
  // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. Both are widened
  // before the multiplication.
  return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

std::string ParseDocumentsDir(const std::string& text, const std::string& home) {
  const auto values = ParseAssignments(text);
  const auto it = values.find("XDG_DOCUMENTS_DIR");
  if (it == values.end()) return {};
  std::string dir = it->second;
  // 5 is the length of "$HOME": with home /home/u, "$HOME/Docs" becomes "/home/u/Docs". A result
  // that is not an absolute path is refused next, and trailing slashes go, except that of the root
  // itself.
  if (dir.rfind("$HOME", 0) == 0) dir = home + dir.substr(5);
  if (dir.empty() || dir[0] != '/') return {};
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string SystemHostName() {
  char name[256] = {};
  // One byte less than the array is offered, so the last stays zero and ends even a name that was
  // cut short.
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "-";
  return name;
}

std::string SystemUserName() {
  // Holds the strings that the entry's pointers refer to, so it must live until pw_name has been
  // copied into the result.
  std::vector<char> buffer(16384);
  struct passwd entry{};
  struct passwd* found = nullptr;
  // A user id without an entry is no error to getpwuid_r: it returns 0 and leaves the result
  // pointer null.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return "-";
  return found->pw_name;
}

std::uint64_t ReadTimeStampCounter() { return __rdtsc(); }

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return local;
}

// -1 is a priority as well as the error answer: errno tells them apart.
std::optional<int> ProcessPriority() {
  // A successful call does not reset errno, so an old value would pass for a failure.
  errno = 0;
  const int priority = ::getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return std::nullopt;
  return priority;
}

bool SetProcessPriority(int priority) { return ::setpriority(PRIO_PROCESS, 0, priority) == 0; }
