#include "settings/Tinifile2.h"

#include <cstdio>

#include "controls/ButtonDialog.h"
#include "platform/FileIo.h"
#include "text/TextHelpers.h"

namespace {

// A line matches a key when everything up to and including its first "=" equals
// the key and "=", ignoring case.
bool MatchesKey(const std::string& line, const std::string& upperKeyWithEquals) {
  const auto equals = line.find('=');
  if (equals == std::string::npos || equals + 1 != upperKeyWithEquals.size()) return false;
  for (std::size_t i = 0; i <= equals; ++i) {
    if (UpperChar(line[i]) != upperKeyWithEquals[i]) return false;
  }
  return true;
}

std::string ValueOf(const std::string& line) { return line.substr(line.find('=') + 1); }

std::string JoinSettingsLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

SettingsFileError::SettingsFileError(const ReadableText& message) : std::runtime_error(message.Utf8()), message_(message) {}

Tinifile2::Tinifile2(std::string fileName) : fileName_(std::move(fileName)) {
  std::string bytes;
  switch (ReadWholeFile(fileName_, bytes, kSettingsFileLimit)) {
    case ReadResult::Missing: return;
    case ReadResult::Failed:
      throw SettingsFileError("Datei " + SystemName(fileName_) + " kann nicht ge\xF6" "ffnet werden");
    case ReadResult::Read: lines_ = SplitLines(bytes); return;
  }
}

Tinifile2::~Tinifile2() {
  try {
    Release();
  } catch (const SettingsFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
}

void Tinifile2::Release() {
  if (released_) return;
  released_ = true;
  if (modified_) Save();
  lines_.clear();
  lines_.shrink_to_fit();
}

std::int32_t Tinifile2::FindSection(const std::string& name) {
  // Only a section actually found counts as remembered: before the first find the
  // empty name must not answer "none" for a "[]" header that is there.
  if (cachedIndex_ >= 0 && name == cachedSection_) return cachedIndex_;
  const std::string header = UpperText("[" + name + "]");
  const auto count = static_cast<std::int32_t>(lines_.size());
  for (std::int32_t step = 1; step <= count; ++step) {
    const std::int32_t i = (cachedIndex_ + step) % count;
    if (lines_[i].size() == header.size() && UpperText(lines_[i]) == header) {
      cachedSection_ = name;
      cachedIndex_ = i;
      return i;
    }
  }
  return -1;
}

std::string Tinifile2::ReadString(const std::string& section, const std::string& key, const std::string& fallback) {
  const std::int32_t header = FindSection(section);
  if (header < 0) return fallback;
  const std::string wanted = UpperText(key) + "=";
  for (std::size_t j = static_cast<std::size_t>(header) + 1; j < lines_.size(); ++j) {
    if (lines_[j].empty()) return fallback;
    if (MatchesKey(lines_[j], wanted)) return ValueOf(lines_[j]);
  }
  return fallback;
}

void Tinifile2::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  std::string line = key + "=" + value;
  modified_ = true;
  const std::int32_t header = FindSection(section);
  if (header < 0) {
    if (!lines_.empty() && !lines_.back().empty()) lines_.emplace_back();
    lines_.push_back("[" + section + "]");
    cachedSection_ = section;
    cachedIndex_ = static_cast<std::int32_t>(lines_.size()) - 1;
    lines_.push_back(std::move(line));
    return;
  }
  const std::string wanted = UpperText(key) + "=";
  for (std::size_t j = static_cast<std::size_t>(header) + 1; j < lines_.size(); ++j) {
    if (lines_[j].empty()) {
      lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(j), std::move(line));
      return;
    }
    if (MatchesKey(lines_[j], wanted)) {
      lines_[j] = std::move(line);
      return;
    }
  }
  lines_.push_back(std::move(line));
}

bool Tinifile2::ReadBool(const std::string& section, const std::string& key, bool fallback) {
  return ReadString(section, key, fallback ? "1" : "0") != "0";
}

void Tinifile2::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::int64_t Tinifile2::ReadInteger(const std::string& section, const std::string& key, std::int64_t fallback) {
  return ParseNumber(ReadString(section, key, IntToText(fallback)));
}

void Tinifile2::WriteInteger(const std::string& section, const std::string& key, std::int64_t value) {
  WriteString(section, key, IntToText(value));
}

void Tinifile2::Save() {
  if (EntryExists(fileName_) && IsReadOnlyFile(fileName_)) {
    const ReadableText warning = "Die Datei " + SystemName(fileName_) + " ist schreibgesch\xFCtzt. Nicht gespeichert.";
    if (!interactive_) throw SettingsFileError(warning);
    ShowButtonDialog(warning, 0, kButtonOk);
    return;
  }
  const std::string bytes = JoinSettingsLines(lines_);
  if (bytes.size() > kSettingsFileLimit || !ReplaceFileContents(fileName_, bytes)) {
    throw SettingsFileError("Datei " + SystemName(fileName_) + " kann nicht erstellt werden");
  }
  modified_ = false;
}

bool IsReadOnlyFile(const std::string& path) { return EntryIsReadOnly(path); }
