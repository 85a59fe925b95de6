// Any bytes load as a settings file without crashing; reads and writes work on them;
// what is saved is every line followed by CR LF; a value written (key without "=",
// texts without line breaks or NUL) reads back in the same object, and after saving in
// a second object whenever the section's header occurs once, so that both objects must
// find the same one. The file is removed after each input.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/Tinifile2.h"
#include "text/TextHelpers.h"

namespace {

std::string Clean(std::string text, bool key) {
  std::string out;
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == '\0' || (key && c == '=')) continue;
    out += c;
  }
  return out;
}

int HeaderCount(const std::vector<std::string>& lines, const std::string& section) {
  const std::string header = UpperText("[" + section + "]");
  int count = 0;
  for (const std::string& line : lines) count += UpperText(line) == header;
  return count;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saves and checks that the file holds exactly the lines, each followed by CR LF.
void SaveAndCompare(Tinifile2& ini, const std::string& path) {
  std::string expected;
  for (const std::string& line : ini.Lines()) expected += line + "\r\n";
  ini.Save();
  if (FileBytes(path) != expected) std::abort();
}

const std::string& FilePath() {
  static const std::string path = "/tmp/flimmerbox-fuzz-" + std::to_string(::getpid()) + ".ini";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = Clean(input.ConsumeRandomLengthString(16), false);
  const std::string key = Clean(input.ConsumeRandomLengthString(16), true);
  const std::string value = Clean(input.ConsumeRandomLengthString(16), false);
  const std::string other = input.ConsumeRandomLengthString(16);
  const std::string content = input.ConsumeRemainingBytesAsString();
  std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << content;

  {
    Tinifile2 ini(FilePath());
    (void)ini.ReadString(other, other, "");
    (void)ini.ReadInteger(other, key, 1);
    (void)ini.ReadBool(section, other, true);
    ini.WriteString(other, other, other);  // any texts, even with line breaks
    (void)ini.ReadString(section, key, "");
    SaveAndCompare(ini, FilePath());
  }

  std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << content;
  Tinifile2 ini(FilePath());
  (void)ini.ReadString(other, key, "");  // moves the remembered section somewhere
  ini.WriteString(section, key, value);
  if (ini.ReadString(section, key, "\x01") != value) std::abort();
  const bool unique = HeaderCount(ini.Lines(), section) == 1;
  const std::vector<std::string> lines = ini.Lines();
  SaveAndCompare(ini, FilePath());
  ini.Release();
  {
    Tinifile2 again(FilePath());
    if (again.Lines() != lines) std::abort();  // no line holds a line break or NUL here
    if (unique && again.ReadString(section, key, "\x01") != value) std::abort();
  }
  std::remove(FilePath().c_str());
  return 0;
}
