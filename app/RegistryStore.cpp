#include "app/RegistryStore.h"

#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "platform/SystemFacts.h"
#include "settings/Tinifile2.h"

const char* const kMachineKey = "Software\\Microsoft\\Windows\\CurrentVersion";
const char* const kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

namespace {

constexpr const char* kMissing = "\x01";

std::string Section(RegistryHive hive, const std::string& key) {
  return (hive == RegistryHive::LocalMachine ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") + key;
}

std::optional<std::string> SystemValue(RegistryHive hive, const std::string& key, const std::string& name) {
  if (hive == RegistryHive::LocalMachine && key == kMachineKey && name == "ProgramFilesDir") {
    if (FolderListable("/opt")) return "/opt";
  }
  if (hive == RegistryHive::CurrentUser && key == kShellFoldersKey && name == "Personal") {
    const std::string config = ConfigFolder();
    if (config.empty()) return std::nullopt;
    const std::string documents = ParseDocumentsDir(ReadFileText(config + "/user-dirs.dirs"), HomeFolder());
    if (!documents.empty()) return documents;
  }
  return std::nullopt;
}

}  // namespace

std::string RegistryStorePath() {
  const std::string config = ConfigFolder();
  return config.empty() ? "" : config + "/flimmerbox/registry.ini";
}

std::optional<std::string> ReadRegistryText(RegistryHive hive, const std::string& key, const std::string& name) {
  const std::string store = RegistryStorePath();
  if (!store.empty()) {
    try {
      Tinifile2 ini(store);
      const std::string value = ini.ReadString(Section(hive, key), name, kMissing);
      if (value != kMissing) return value;
    } catch (const SettingsFileError&) {
      // An unreadable store holds nothing.
    }
  }
  return SystemValue(hive, key, name);
}

bool WriteRegistryText(RegistryHive hive, const std::string& key, const std::string& name, const std::string& value) {
  const std::string store = RegistryStorePath();
  if (store.empty()) return false;
  (void)CreatePrivateFolder(ConfigFolder());
  (void)CreatePrivateFolder(store.substr(0, store.rfind('/')));
  // A read-only store would bring up the settings file's warning: start-up just goes on.
  if (IsReadOnlyFile(store)) return false;
  try {
    Tinifile2 ini(store);
    ini.WriteString(Section(hive, key), name, value);
    ini.Release();
    return true;
  } catch (const SettingsFileError&) {
    return false;
  }
}
