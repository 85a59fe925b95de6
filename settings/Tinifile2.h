#pragma once
// The program's INI settings file: the whole file held in memory as lines, looked up
// by section and key, changed in place and written back when released after a change.
//
// Format: Windows-1252 bytes taken as they are; lines end at CR LF, CR or LF and are
// written back with CR LF; a NUL byte ends the text. A section's entries run from its
// header "[name]" to the first empty line. Keys and values are not trimmed. Section
// names and keys compare through UpperText. New sections go at the end after one
// empty line.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/ReadableText.h"

// A settings file that cannot be opened or written. Message() is the German text for
// the user, naming the file as the system has it; what() is the same in UTF-8.
class SettingsFileError : public std::runtime_error {
 public:
  explicit SettingsFileError(const ReadableText& message);
  const ReadableText& Message() const { return message_; }

 private:
  ReadableText message_;
};

// A settings file larger than this is refused as one that cannot be opened, and a save
// that would make it larger is refused as one that cannot be written: whatever the
// program writes, it reads again. Its own file holds a few hundred bytes.
constexpr std::size_t kSettingsFileLimit = 4 * 1024 * 1024;

class Tinifile2 {
 public:
  // Loads the file when it exists; a missing file gives no lines. Throws
  // SettingsFileError "Datei ... kann nicht geöffnet werden" for a file that exists
  // but cannot be read, is no plain file (a folder, a named pipe: never waited on) or
  // is larger than kSettingsFileLimit. The file name is a path in the system's bytes.
  explicit Tinifile2(std::string fileName);
  // Saves a modified object. A destructor must not throw: a failed save here is
  // reported on standard error and swallowed. Call Release() to receive it.
  ~Tinifile2();
  Tinifile2(const Tinifile2&) = delete;
  Tinifile2& operator=(const Tinifile2&) = delete;

  // Saves when modified, then lets go of the lines; the object is spent afterwards.
  // Throws SettingsFileError "Datei ... kann nicht erstellt werden", also when the
  // lines, written with CR LF, would exceed kSettingsFileLimit; the old file stays.
  void Release();

  std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback);
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool ReadBool(const std::string& section, const std::string& key, bool fallback);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  std::int64_t ReadInteger(const std::string& section, const std::string& key, std::int64_t fallback);
  void WriteInteger(const std::string& section, const std::string& key, std::int64_t value);

  // The index of the section's header line, or -1. Starts behind the section found
  // last and wraps around.
  std::int32_t FindSection(const std::string& name);
  // Writes the lines to the file, or warns when the file is read-only.
  void Save();
  // Off, a read-only file is not warned about in a dialog: saving throws
  // SettingsFileError with the warning's text instead (for an end without dialogs).
  void SetInteractive(bool interactive) { interactive_ = interactive; }

  const std::string& FileName() const { return fileName_; }
  bool Modified() const { return modified_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::string& CachedSection() const { return cachedSection_; }
  std::int32_t CachedIndex() const { return cachedIndex_; }

 private:
  std::string cachedSection_;
  std::string fileName_;
  bool modified_ = false;
  std::vector<std::string> lines_;
  std::int32_t cachedIndex_ = -1;
  bool released_ = false;
  bool interactive_ = true;
};

// True when the path (system bytes) names an entry that is read-only: its owner has
// no write permission (what `chmod a-w` sets, which holds even for root) or this user
// may not write it. Symbolic links count by their target.
bool IsReadOnlyFile(const std::string& path);
