#include "platform/RegistryStore.h"

#include <windows.h>

#include <vector>

const char* const kMachineKey = "Software\\Microsoft\\Windows\\CurrentVersion";
const char* const kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

namespace {

// The older key beside "User Shell Folders", which holds the folders expanded.
const char* const kExpandedFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

HKEY RootOf(RegistryHive hive) { return hive == RegistryHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

std::string Expanded(const std::string& text) {
  const DWORD size = ::ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
  if (size == 0) return text;
  std::vector<char> expanded(size + 1);
  const DWORD length = ::ExpandEnvironmentStringsA(text.c_str(), expanded.data(), size + 1);
  return length == 0 || length > size + 1 ? text : std::string(expanded.data());
}

// A text value of the key (REG_SZ, or REG_EXPAND_SZ with its variables expanded).
std::optional<std::string> QueryText(HKEY root, const std::string& key, const std::string& name) {
  HKEY opened = nullptr;
  if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  std::optional<std::string> text;
  if (::RegQueryValueExA(opened, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    std::vector<char> bytes(size + 1, '\0');
    if (::RegQueryValueExA(opened, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) ==
        ERROR_SUCCESS) {
      const std::string value(bytes.data());  // up to the first NUL, which may be missing
      text = type == REG_EXPAND_SZ ? Expanded(value) : value;
    }
  }
  ::RegCloseKey(opened);
  return text;
}

bool SetText(HKEY root, const std::string& key, const std::string& name, const std::string& value) {
  HKEY created = nullptr;
  if (::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const LONG result = ::RegSetValueExA(created, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>(value.size() + 1));
  ::RegCloseKey(created);
  return result == ERROR_SUCCESS;
}

bool IsShellFolders(RegistryHive hive, const std::string& key) {
  return hive == RegistryHive::CurrentUser && key == kShellFoldersKey;
}

}  // namespace

std::string RegistryStorePath() { return ""; }

std::optional<std::string> ReadRegistryText(RegistryHive hive, const std::string& key, const std::string& name) {
  if (auto value = QueryText(RootOf(hive), key, name)) return value;
  if (IsShellFolders(hive, key)) return QueryText(HKEY_CURRENT_USER, kExpandedFoldersKey, name);
  return std::nullopt;
}

bool WriteRegistryText(RegistryHive hive, const std::string& key, const std::string& name, const std::string& value) {
  if (!SetText(RootOf(hive), key, name, value)) return false;
  return !IsShellFolders(hive, key) || SetText(HKEY_CURRENT_USER, kExpandedFoldersKey, name, value);
}
