#include "platform/Folders.h"

#include <windows.h>
#include <shlobj.h>

namespace {

// A text a call wrote into the buffer and measured: empty when it failed or did not
// fit.
std::string Measured(const char* buffer, DWORD length, DWORD size) {
  return length == 0 || length >= size ? std::string() : std::string(buffer, length);
}

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

std::string Variable(const char* name) {
  char value[MAX_PATH + 1] = {};
  return WithoutTrailingSeparator(Measured(value, ::GetEnvironmentVariableA(name, value, sizeof value), sizeof value));
}

// The path as FindFirstFileA takes a folder's listing: "PATH\*".
std::string ListingPattern(const std::string& path) {
  const bool separated = !path.empty() && (path.back() == '\\' || path.back() == '/');
  return path + (separated ? "*" : "\\*");
}

}  // namespace

std::string ExecutablePath() {
  char path[32768] = {};
  return Measured(path, ::GetModuleFileNameA(nullptr, path, sizeof path), sizeof path);
}

std::string ExecutableFileName() {
  const std::string path = ExecutablePath();
  return path.substr(path.find_last_of("\\/") + 1);
}

std::string HomeFolder() { return Variable("USERPROFILE"); }

std::string ConfigFolder() {
  char path[MAX_PATH + 1] = {};
  if (::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return "";
  return WithoutTrailingSeparator(path);
}

std::string WindowsFolder() {
  char path[MAX_PATH + 1] = {};
  return WithoutTrailingSeparator(Measured(path, ::GetWindowsDirectoryA(path, sizeof path), sizeof path));
}

// The folder inherits its parent's permissions, which within the user's profile are
// the user's own.
bool CreatePrivateFolder(const std::string& path) { return ::CreateDirectoryA(path.c_str(), nullptr) != 0; }

bool FolderListable(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  WIN32_FIND_DATAA entry{};
  const HANDLE listing = ::FindFirstFileA(ListingPattern(path).c_str(), &entry);
  // An empty listing of an existing folder still has "." and "..", except for a
  // drive's root, which may hold nothing at all.
  if (listing == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  ::FindClose(listing);
  return true;
}

bool FileSystemReady(const std::string& path) {
  ULARGE_INTEGER available{};
  return ::GetDiskFreeSpaceExA(path.c_str(), &available, nullptr, nullptr) != 0;
}

bool ProbeWritable(const std::string& file) {
  // An old test file is removed and the new one made afresh; a folder or anything
  // else of that name is not the program's to remove.
  const DWORD attributes = ::GetFileAttributesA(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) return false;
    ::DeleteFileA(file.c_str());
  }
  const HANDLE made = ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (made == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(made);  // deletes it
  return true;
}
