#include "platform/FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/posix/Descriptor.h"

namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the path of the entry they finally name (which may not
// exist yet). Gives up after 40 links, as the kernel does. Only links that this user
// or the owner of their folder made are followed: a link that someone else put into a
// shared folder gives nullopt, so nothing is ever written where they aim it.
std::optional<std::string> ResolveLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    struct stat folder{};
    if (info.st_uid != ::geteuid() && (::stat(FolderOf(path).c_str(), &folder) != 0 || folder.st_uid != info.st_uid)) {
      return std::nullopt;
    }
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = ::readlink(path.c_str(), target.data(), PATH_MAX);
    if (length <= 0) return path;
    std::string next(target.data(), static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

mode_t DefaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  // Never waits: a named pipe opens at once without a writer and is then refused, as
  // is anything else that is not a plain file.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
  struct stat info{};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > limit) {
    return ReadResult::Failed;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ReadResult::Failed;  // EIO, ...
    if (n == 0) return ReadResult::Read;
    if (bytes.size() + static_cast<std::size_t>(n) > limit) return ReadResult::Failed;  // it grew meanwhile
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string ReadFileText(const std::string& path) {
  constexpr std::size_t kSystemFileLimit = 1 << 20;
  std::string bytes;
  return ReadWholeFile(path, bytes, kSystemFileLimit) == ReadResult::Read ? bytes : std::string();
}

int OpenForAppending(const std::string& path, bool createEmpty) {
  const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (createEmpty ? O_CREAT : 0);
  Descriptor file(::open(path.c_str(), flags, 0644));
  if (file.get() < 0) return -1;
  struct stat info{};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1) return -1;
  // Emptied only now that it is known to be a file of its own, never before.
  if (createEmpty && ::ftruncate(file.get(), 0) != 0) return -1;
  return file.Release();
}

bool AppendToFile(int fd, const std::string& bytes) {
  return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void CloseFile(int fd) { ::close(fd); }

namespace {

constexpr char kNewFilePrefix[] = ".settings-";
constexpr std::size_t kNewFileSuffixLength = 6;  // what mkostemp puts in place of XXXXXX

bool IsNewFileName(const char* name) {
  const std::string_view text(name);
  const std::string_view prefix(kNewFilePrefix);
  if (text.size() != prefix.size() + kNewFileSuffixLength || text.substr(0, prefix.size()) != prefix) return false;
  for (const char c : text.substr(prefix.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the entry when it is a new file that a save began and never finished: a plain
// file of this user's, not a link, that no running save holds locked (a save holds its
// new file locked until it has its name; the kernel lets go of a killed one's lock).
void RemoveIfLeftOver(int folder, const char* name) {
  struct stat entry{};
  if (::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode) ||
      entry.st_uid != ::geteuid()) {
    return;
  }
  Descriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened{};
  if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !SameEntry(entry, opened)) return;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;  // a save in another process is writing it
  struct stat now{};
  if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(now, opened)) ::unlinkat(folder, name, 0);
}

// A save killed before its new file got its name leaves that file behind; the next save
// in the folder removes it.
void RemoveLeftOverNewFiles(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (IsNewFileName(entry->d_name)) RemoveIfLeftOver(::dirfd(listing), entry->d_name);
  }
  ::closedir(listing);
}

// A new file written beside the one it is to become, kept locked (through a second
// descriptor of the same open file) until it has its name or is removed, so that no
// other save takes it for a leftover.
struct NewFile {
  std::string path;  // empty when it could not be written
  Descriptor locked{-1};
};

// Writes the bytes into a new file in the folder, flushed to disk, with the mode given
// and, where allowed, the owner of `like`. Anything failed: nothing stays behind.
// A new file of the save's name pattern, locked. Between its making and its locking
// another save's clean-up may take it for a leftover and remove it: then, or while that
// save holds it, a new one is made.
Descriptor MakeLockedNewFile(const std::string& folder, std::string& path) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    path = folder + "/" + kNewFilePrefix + "XXXXXX";
    Descriptor file(::mkostemp(path.data(), O_CLOEXEC));
    if (file.get() < 0) return Descriptor(-1);
    struct stat opened{}, named{};
    if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(file.get(), &opened) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && SameEntry(opened, named)) {
      return file;
    }
  }
  return Descriptor(-1);
}

NewFile WriteNewFileIn(const std::string& folder, const std::string& bytes, mode_t mode, const struct stat* like) {
  RemoveLeftOverNewFiles(folder);
  NewFile made;
  Descriptor file = MakeLockedNewFile(folder, made.path);
  if (file.get() < 0) return {};
  made.locked = Descriptor(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
  const bool written = made.locked.get() >= 0 && WriteAll(file.get(), bytes) && ::fchmod(file.get(), mode) == 0 &&
                       ::fsync(file.get()) == 0;
  if (written && like != nullptr) {
    // Only root may give the file away; for anyone else the owner is already right.
    (void)!::fchown(file.get(), like->st_uid, like->st_gid);
  }
  if (!written || !file.CloseChecked()) {
    ::unlink(made.path.c_str());
    return {};
  }
  return made;
}

void SyncFolder(const std::string& folder) {
  Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.get() >= 0) ::fsync(handle.get());
}

// Gives the new file its name unless an entry of that name exists; where the file
// system cannot refuse a rename, a second hard link does the same.
bool NameNewFile(const std::string& temporary, const std::string& path) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(temporary.c_str(), path.c_str()) != 0) return false;
  ::unlink(temporary.c_str());
  return true;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& bytes) {
  const std::optional<std::string> resolved = ResolveLinks(path);
  if (!resolved) return false;
  const std::string& target = *resolved;
  struct stat old{};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return false;
  const mode_t mode = exists ? (old.st_mode & 07777) : DefaultFileMode();
  const NewFile made = WriteNewFileIn(FolderOf(target), bytes, mode, exists ? &old : nullptr);
  if (made.path.empty()) return false;
  if (::rename(made.path.c_str(), target.c_str()) != 0) {
    ::unlink(made.path.c_str());
    return false;
  }
  SyncFolder(FolderOf(target));
  return true;
}

bool CreateFileWithContents(const std::string& path, const std::string& bytes) {
  const NewFile made = WriteNewFileIn(FolderOf(path), bytes, DefaultFileMode(), nullptr);
  if (made.path.empty()) return false;
  if (!NameNewFile(made.path, path)) {
    ::unlink(made.path.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

bool EntryExists(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0;
}

bool EntryIsReadOnly(const std::string& path) {
  struct stat info{};
  if (::stat(path.c_str(), &info) != 0) return false;
  return (info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}
