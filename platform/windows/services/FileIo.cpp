#include "platform/FileIo.h"

#include <windows.h>

#include <algorithm>

namespace {

// Closes the handle when it goes out of scope, unless it was handed on.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (Valid()) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  HANDLE Release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsMissingError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
         error == ERROR_BAD_NETPATH;
}

std::string FolderOf(const std::string& path) {
  const auto separator = path.find_last_of("\\/");
  if (separator == std::string::npos) return ".";
  // The root of a drive keeps its separator: "C:\".
  return separator == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, separator);
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// A new file beside the one it is to become, written and flushed; its path, or empty
// when anything failed (and then nothing stays behind).
std::string WriteNewFileIn(const std::string& folder, const std::string& bytes) {
  char name[MAX_PATH + 1] = {};
  if (::GetTempFileNameA(folder.c_str(), "set", 0, name) == 0) return "";
  Handle file(::CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  const bool written = file.Valid() && WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get());
  const bool closed = file.Valid() && ::CloseHandle(file.Release());
  if (!written || !closed) {
    ::DeleteFileA(name);
    return "";
  }
  return name;
}

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  // A folder cannot be opened this way, and a pipe or device is refused by its type
  // before anything is read from it.
  Handle file(::CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
  if (!file.Valid()) return IsMissingError(::GetLastError()) ? ReadResult::Missing : ReadResult::Failed;
  LARGE_INTEGER size{};
  if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.get(), &size) ||
      static_cast<unsigned long long>(size.QuadPart) > limit) {
    return ReadResult::Failed;
  }
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) return ReadResult::Failed;
    if (n == 0) return ReadResult::Read;
    if (bytes.size() + n > limit) return ReadResult::Failed;  // it grew meanwhile
    bytes.append(buffer, n);
  }
}

std::string ReadFileText(const std::string& path) {
  constexpr std::size_t kSystemFileLimit = 1 << 20;
  std::string bytes;
  return ReadWholeFile(path, bytes, kSystemFileLimit) == ReadResult::Read ? bytes : std::string();
}

int OpenForAppending(const std::string& path, bool createEmpty) {
  // The reparse point itself is opened, never what it names, and then refused.
  Handle file(::CreateFileA(path.c_str(), FILE_APPEND_DATA | FILE_WRITE_DATA | FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, createEmpty ? OPEN_ALWAYS : OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.Valid()) return -1;
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
      info.nNumberOfLinks > 1) {
    return -1;
  }
  // Emptied only now that it is known to be a file of its own, never before.
  if (createEmpty && !::SetEndOfFile(file.get())) return -1;
  // A handle that may only append writes each time at the file's end, as O_APPEND does,
  // also when another one wrote meanwhile.
  HANDLE appending = nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), file.get(), ::GetCurrentProcess(), &appending,
                         FILE_APPEND_DATA | SYNCHRONIZE, FALSE, 0)) {
    return -1;
  }
  // Windows keeps handles within 32 bits, so that they pass as an int. (HandleToLong and
  // LongToHandle are macros in the 32-bit headers: no scope before them.)
  return static_cast<int>(HandleToLong(appending));
}

bool AppendToFile(int fd, const std::string& bytes) {
  DWORD written = 0;
  return ::WriteFile(LongToHandle(fd), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

void CloseFile(int fd) { ::CloseHandle(LongToHandle(fd)); }

bool ReplaceFileContents(const std::string& path, const std::string& bytes) {
  const DWORD old = ::GetFileAttributesA(path.c_str());
  const bool exists = old != INVALID_FILE_ATTRIBUTES;
  if (exists && (old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) return false;
  const std::string made = WriteNewFileIn(FolderOf(path), bytes);
  if (made.empty()) return false;
  const bool named = exists ? ::ReplaceFileA(path.c_str(), made.c_str(), nullptr, 0, nullptr, nullptr)
                            : ::MoveFileExA(made.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
  if (!named) {
    ::DeleteFileA(made.c_str());
    return false;
  }
  // Windows keeps the old file's attributes on the new content; Wine does not.
  if (exists) ::SetFileAttributesA(path.c_str(), old);
  return true;
}

bool CreateFileWithContents(const std::string& path, const std::string& bytes) {
  const std::string made = WriteNewFileIn(FolderOf(path), bytes);
  if (made.empty()) return false;
  // Without MOVEFILE_REPLACE_EXISTING the move fails where any entry has the name.
  if (!::MoveFileExA(made.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
    ::DeleteFileA(made.c_str());
    return false;
  }
  return true;
}

bool EntryExists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool EntryIsReadOnly(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return true;
  // A folder's read-only attribute means nothing to Windows: only files are tried.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  Handle file(::CreateFileA(path.c_str(), FILE_WRITE_DATA, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
  // Another process holding it open without sharing does not make it read-only.
  return !file.Valid() && ::GetLastError() == ERROR_ACCESS_DENIED;
}
