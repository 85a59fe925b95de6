#include "platform/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : "";
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string ExecutablePath() {
  char path[PATH_MAX + 1] = {};
  const ssize_t length = ::readlink("/proc/self/exe", path, PATH_MAX);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
}

std::string ExecutableFileName() {
  const std::string path = ExecutablePath();
  return path.substr(path.rfind('/') + 1);
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (home.empty()) {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
  }
  return WithoutTrailingSlash(home);
}

std::string ConfigFolder() {
  const std::string config = Environment("XDG_CONFIG_HOME");
  if (!config.empty()) return WithoutTrailingSlash(config);
  const std::string home = HomeFolder();
  return home.empty() ? "" : home + "/.config";
}

std::string RuntimeFolder(const std::string& programName) {
  // Only a folder that this user owns and no one else may enter will do: anyone who
  // could write there could take the lock or answer in the program's name.
  auto isPrivate = [](const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
  };
  struct stat info{};
  const std::string runtime = WithoutTrailingSlash(Environment("XDG_RUNTIME_DIR"));
  if (!runtime.empty() && ::stat(runtime.c_str(), &info) == 0 && isPrivate(info)) return runtime;
  const std::string folder = "/tmp/" + programName + "-" + std::to_string(::geteuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
  // Someone else may have made it first; a link of that name counts as theirs.
  if (::lstat(folder.c_str(), &info) != 0 || !isPrivate(info)) return "";
  return folder;
}

bool CreatePrivateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }

bool FolderListable(const std::string& path) {
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return false;
  ::closedir(folder);
  return true;
}

bool FileSystemReady(const std::string& path) {
  struct statvfs fs{};
  return ::statvfs(path.c_str(), &fs) == 0;
}

bool ProbeWritable(const std::string& file) {
  // An old test file, or a symbolic link of that name, is removed (never followed),
  // and the new one is made afresh. Anything else of that name (a named pipe, a
  // device, a folder) is not the program's to remove: the folder counts as not
  // writable, and nothing ever waits on it.
  struct stat info{};
  if (::lstat(file.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return false;
    ::unlink(file.c_str());
  }
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(file.c_str());
  return true;
}
