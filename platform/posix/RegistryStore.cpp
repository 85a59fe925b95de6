/*
 * Keeps registry-style text values in an INI file under the config folder, one bracketed section
 * per hive and key. A read looks in the store first and falls back to values derived from the
 * system, so a stored entry overrides them. A write loads all lines, changes or adds one and
 * replaces the whole file. Nothing is cached: each call reads the store again, and no lock spans a
 * write's reading and replacing.
 */
#include "platform/RegistryStore.h"

#include <cstddef>
#include <vector>

#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "platform/SystemFacts.h"
#include "text/TextHelpers.h"

const char* const kMachineKey = "Software\\Microsoft\\Windows\\CurrentVersion";
const char* const kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

namespace {

// The settings file's own limit: a larger store is not read, nor written larger.
constexpr std::size_t kStoreLimit = 4 * 1024 * 1024;

std::string Section(RegistryHive hive, const std::string& key) {
  return (hive == RegistryHive::LocalMachine ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") + key;
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Ignores case for ASCII letters only; other bytes, such as those of UTF-8 letters, must match
// exactly.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

// The store's lines as the settings file reads them: up to a NUL, split at CR LF, CR
// or LF. Nothing when the store exists but cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
  std::string bytes;
  const ReadResult result = ReadWholeFile(path, bytes, kStoreLimit);
  if (result == ReadResult::Failed) return std::nullopt;
  return SplitLines(bytes);
}

std::ptrdiff_t FindHeader(const std::vector<std::string>& lines, const std::string& section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (SameName(lines[i], "[" + section + "]")) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// The name must fill everything before the first '=', so "Personal =x" is no entry of "Personal".
bool IsEntryOf(const std::string& line, const std::string& name) {
  const std::size_t equals = line.find('=');
  return equals != std::string::npos && SameName(line.substr(0, equals), name);
}

// The index of the name's entry in the section behind the header, or else of the
// section's end (its first empty line, or the end of the lines).
std::size_t FindEntry(const std::vector<std::string>& lines, std::size_t header, const std::string& name) {
  // Only an empty line ends the section; a bracketed line directly below the entries does not.
  std::size_t j = header + 1;
  while (j < lines.size() && !lines[j].empty() && !IsEntryOf(lines[j], name)) ++j;
  return j;
}

void SetEntry(std::vector<std::string>& lines, const std::string& section, const std::string& name,
              const std::string& value) {
  const std::string line = name + "=" + value;
  const std::ptrdiff_t header = FindHeader(lines, section);
  if (header < 0) {
    // Without this empty line FindEntry would run on from the section above into the new one.
    if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
    lines.push_back("[" + section + "]");
    lines.push_back(line);
    return;
  }
  const std::size_t j = FindEntry(lines, static_cast<std::size_t>(header), name);
  if (j < lines.size() && !lines[j].empty()) {
    lines[j] = line;
  } else {
    // With "[A]", "x=1", "", "[B]", adding y to A gives j = 2, so the entry lands before the empty
    // line and stays in A.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(j), line);
  }
}

std::optional<std::string> StoredValue(const std::string& store, const std::string& section, const std::string& name) {
  const auto lines = ReadLines(store);
  if (!lines) return std::nullopt;  // an unreadable store holds nothing
  const std::ptrdiff_t header = FindHeader(*lines, section);
  if (header < 0) return std::nullopt;
  const std::size_t j = FindEntry(*lines, static_cast<std::size_t>(header), name);
  if (j >= lines->size() || (*lines)[j].empty()) return std::nullopt;
  // Cuts at the first '=', so "a=b=c" gives "b=c", and "a=" gives an empty value rather than
  // nullopt.
  return (*lines)[j].substr((*lines)[j].find('=') + 1);
}

// Key and name must match exactly here, case included, unlike in the store.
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
    if (auto value = StoredValue(store, Section(hive, key), name)) return value;
  }
  return SystemValue(hive, key, name);
}

// Folders are made parent first, as each call creates one level; failure is ignored because they
// may already exist, and a folder still missing makes the final replace fail.
bool WriteRegistryText(RegistryHive hive, const std::string& key, const std::string& name, const std::string& value) {
  const std::string store = RegistryStorePath();
  if (store.empty()) return false;
  (void)CreatePrivateFolder(ConfigFolder());
  (void)CreatePrivateFolder(store.substr(0, store.rfind('/')));
  // A read-only store is left as it is, without a warning: start-up just goes on.
  if (EntryIsReadOnly(store)) return false;
  auto lines = ReadLines(store);
  // Stops here so that a store that exists but could not be read is not overwritten with a single
  // entry; a missing one goes on and is created.
  if (!lines) return false;
  SetEntry(*lines, Section(hive, key), name, value);
  std::string bytes;
  for (const std::string& line : *lines) bytes += line + "\r\n";
  // The limit is checked after every line got CR LF, since a store with bare LF grows by a byte
  // per line; beyond it, ReadLines would refuse the file.
  return bytes.size() <= kStoreLimit && ReplaceFileContents(store, bytes);
}
