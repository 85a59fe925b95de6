// The start-up's folders on Windows, through the real system calls under Wine: every
// folder text ends with a backslash and holds no slash, the program folder is the
// executable's, the Windows folder the system's.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/ProgramEnvironment.h"
#include "app/ProgramGlobals.h"
#include "platform/Folders.h"
#include "text/TextHelpers.h"

namespace {

std::string ExecutableFolder() {
  char path[MAX_PATH + 1] = {};
  const std::string exe(path, GetModuleFileNameA(nullptr, path, sizeof path));
  return exe.substr(0, exe.rfind('\\') + 1);
}

std::string SystemWindowsFolder() {
  char path[MAX_PATH + 1] = {};
  return std::string(path, GetWindowsDirectoryA(path, sizeof path));
}

bool IsFolderText(const std::string& folder) {
  return !folder.empty() && folder.back() == '\\' && folder.find('/') == std::string::npos;
}

constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// The older key beside it, with the folders expanded, which is read when the first
// holds none.
constexpr char kExpandedFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The documents folder's entry in one key of the registry, taken away for a test and
// put back after it as it was.
class WithoutPersonalEntry {
 public:
  explicit WithoutPersonalEntry(const char* key) : key_(key) {
    DWORD size = sizeof value_;
    had_ = RegGetValueA(HKEY_CURRENT_USER, key_, "Personal", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                        &type_, value_, &size) == ERROR_SUCCESS;
    size_ = size;
    RegDeleteKeyValueA(HKEY_CURRENT_USER, key_, "Personal");
  }
  ~WithoutPersonalEntry() {
    if (had_) RegSetKeyValueA(HKEY_CURRENT_USER, key_, "Personal", type_, value_, size_);
  }
  std::string Stored() const {
    char value[MAX_PATH + 1] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, key_, "Personal", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return "";
    return value;
  }

 private:
  const char* key_;
  bool had_ = false;
  DWORD type_ = REG_SZ, size_ = 0;
  char value_[MAX_PATH + 1] = {};
};

class StartUpOnWindows : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "Flimmerbox.exe";
    char* argv[] = {name, nullptr};
    SetCommandLine(1, argv);
    ProgramName = "Flimmerbox";
    InitProgramEnvironment(false);
  }
  void TearDown() override { DoneProgramEnvironment(); }
};

TEST(NormalizeDirOnWindows, EndsWithABackslashAndUpperCasesTheDrive) {
  EXPECT_EQ(NormalizeDir(" c:\\Daten "), "C:\\Daten\\");
  EXPECT_EQ(NormalizeDir("d:\\Spiele\\"), "D:\\Spiele\\");
  EXPECT_EQ(NormalizeDir("c:"), "c:");  // shorter than three characters: as it is
}

// The save folder keeps the executable's spelling; the program folder is upper-cased,
// as Windows ignores the letter case of names. The build folder is writable and its
// path has small letters (Wine's Z:\ drive holds the build's own path).
TEST_F(StartUpOnWindows, TheProgramFolderIsTheExecutablesWithItsBackslash) {
  ASSERT_NE(ExecutableFolder(), UpperText(ExecutableFolder()));
  EXPECT_EQ(SavePath, ExecutableFolder());
  EXPECT_EQ(ProgramDir, UpperText(ExecutableFolder()));
}

TEST_F(StartUpOnWindows, TheWindowsFolderIsTheSystems) {
  const std::string system = SystemWindowsFolder();
  ASSERT_GE(system.size(), 3u);
  EXPECT_EQ(WindowsDir, std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(system[0])))) +
                            system.substr(1) + "\\");
}

TEST_F(StartUpOnWindows, EveryFolderTextEndsWithABackslash) {
  for (const std::string* folder : {&ProgramDir, &SavePath, &WindowsDir, &ProgramFilesDir, &PersonalDir}) {
    EXPECT_TRUE(IsFolderText(*folder)) << *folder;
  }
}

TEST_F(StartUpOnWindows, FoldersAreFoundWithOrWithoutTheirBackslash) {
  EXPECT_TRUE(PathAvailable(WindowsDir));
  EXPECT_TRUE(PathAvailable(WindowsDir.substr(0, WindowsDir.size() - 1)));
  EXPECT_TRUE(PathAvailable(WindowsDir.substr(0, 3)));  // the drive's root
  EXPECT_FALSE(PathAvailable(WindowsDir + "no such folder"));
}

// Without a documents folder in the registry, the start-up takes one on the Windows
// folder's drive and writes it there.
TEST(StartUpWithoutDocuments, TheDocumentsFolderIsOnTheWindowsDrivesRoot) {
  WithoutPersonalEntry missing(kShellFolders), missingExpanded(kExpandedFolders);
  char name[] = "Flimmerbox.exe";
  char* argv[] = {name, nullptr};
  SetCommandLine(1, argv);
  InitProgramEnvironment(false);
  const std::string expected = WindowsDir.substr(0, 3) + "Eigene Dateien\\";
  EXPECT_EQ(PersonalDir, expected);
  EXPECT_EQ(missing.Stored(), expected);
  EXPECT_EQ(missingExpanded.Stored(), expected);
  DoneProgramEnvironment();
}

}  // namespace
