// The diagnostic log's facts, the shell's codes, the frame log and the registry values
// of the start-up, through the real calls of Wine's private prefix.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <vector>

#include "platform/FileIo.h"
#include "platform/FrameLog.h"
#include "platform/RegistryStore.h"
#include "platform/ShellOpen.h"
#include "platform/SystemFacts.h"
#include "tests/platform/windows/WindowsTestSupport.h"

namespace {

// Asks the platform layer for facts about the machine and compares them with a second source:
// environment variables, the C runtime, direct Win32 calls, or a plausible range where the value
// depends on the machine. Variable supplies expected texts and gives "" for a variable that is
// unset as well as for one too long for its buffer. Several tests change state outside themselves,
// namely the process's priority, its environment and the user's registry. The priority test goes
// back to normal at its end, and the registry fixture saves the documents folder before each of
// its tests and writes it back afterwards.
std::string Variable(const char* name) {
  char value[1024] = {};
  const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof value);
  // On success the call returns the length without the terminating zero; for a buffer too small it
  // returns the size needed, which is why a length of sizeof value or more counts as a failure.
  return length > 0 && length < sizeof value ? value : "";
}

TEST(WindowsFacts, MemoryVersionAndNamesArePlausible) {
  const auto memory = ReadMemoryStatus();
  ASSERT_TRUE(memory);
  EXPECT_GE(memory->loadPercent, 0);
  EXPECT_LE(memory->loadPercent, 100);
  // 64ll << 20 is 64 MiB, 67,108,864 bytes, a floor that stays far below what the machine should
  // have.
  EXPECT_GT(memory->totalBytes, 64ll << 20);
  const auto version = ReadWindowsVersion();
  ASSERT_TRUE(version);
  EXPECT_EQ(version->platformId, 2u) << "the NT line";
  EXPECT_GE(version->major, 5u);
  const std::string text = SystemVersionText();
  // rfind with position 0 can match only at the start, so this asks whether the text begins with,
  // say, "Windows 10.0."; what follows the second dot is left open.
  EXPECT_EQ(text.rfind("Windows " + std::to_string(version->major) + "." + std::to_string(version->minor) + ".", 0), 0u)
      << text;
  EXPECT_EQ(SystemHostName(), Variable("COMPUTERNAME"));
  EXPECT_NE(SystemHostName(), "-");
  EXPECT_EQ(SystemUserName(), Variable("USERNAME"));
  EXPECT_NE(SystemUserName(), "-");
}

TEST(WindowsFacts, DrivesAreToldByTheirTypeAndFreeSpace) {
  EXPECT_EQ(DriveTypeOfFolder("C:\\windows"), 3) << "fixed";
  EXPECT_EQ(DriveTypeOfFolder("C:\\"), 3);
  // The answers are GetDriveType's numbers, 3 for a fixed drive and 1 for no valid root. A missing
  // folder on an existing drive, a missing drive and a relative path all have to give 1.
  EXPECT_EQ(DriveTypeOfFolder("C:\\no-such-folder"), 1);
  EXPECT_EQ(DriveTypeOfFolder("D:\\"), 1) << "no such drive";
  EXPECT_EQ(DriveTypeOfFolder("relative"), 1);
  EXPECT_GT(FreeBytesOf("C:\\windows\\"), 0);
  // -1 keeps a drive that can't be asked apart from a full one, which would have 0 bytes free.
  EXPECT_EQ(FreeBytesOf("D:\\"), -1);
}

TEST(WindowsFacts, TheDisplayModeIsPlausible) {
  const auto mode = ReadDisplayMode();
  ASSERT_TRUE(mode);
  EXPECT_GT(mode->width, 0);
  EXPECT_GT(mode->height, 0);
  EXPECT_GE(mode->bitsPerPixel, 8);
}

TEST(WindowsFacts, TheTimeStampCounterAdvancesAndTheLocalTimeIsTheClocks) {
  const std::uint64_t before = ReadTimeStampCounter();
  ::Sleep(20);
  EXPECT_GT(ReadTimeStampCounter(), before);
  const std::time_t now = std::time(nullptr);
  // localtime hands out a pointer to storage that a later call may overwrite, so the value is
  // copied before LocalTimeNow runs.
  std::tm expected = *std::localtime(&now);
  const std::tm moment = LocalTimeNow();
  EXPECT_EQ(moment.tm_year, expected.tm_year);
  EXPECT_EQ(moment.tm_yday, expected.tm_yday);
  EXPECT_EQ(moment.tm_mon, expected.tm_mon);
  EXPECT_EQ(moment.tm_mday, expected.tm_mday);
  EXPECT_EQ(moment.tm_wday, expected.tm_wday);
  const int seconds = moment.tm_hour * 3600 + moment.tm_min * 60 + moment.tm_sec;
  const int clock = expected.tm_hour * 3600 + expected.tm_min * 60 + expected.tm_sec;
  // The two clocks are read one after the other, so a second may turn in between: 12:00:59 is
  // 43259 and 12:01:00 is 43260. Comparing seconds of the day lets that pass, where comparing
  // minutes and seconds singly would not.
  EXPECT_LE(std::abs(seconds - clock), 2);
}

TEST(WindowsFacts, PrioritiesMapOntoTheClassesAndBack) {
  // The value read back is one fixed number per class, not the number asked for: -15 and -8 both
  // select the high class and both read as -10.
  struct Case {
    int asked;
    DWORD priorityClass;
    int read;
  };
  // Each class's range at both its ends.
  const Case cases[] = {{-20, REALTIME_PRIORITY_CLASS, -20},    {-16, REALTIME_PRIORITY_CLASS, -20},
                        {-15, HIGH_PRIORITY_CLASS, -10},        {-8, HIGH_PRIORITY_CLASS, -10},
                        {-7, ABOVE_NORMAL_PRIORITY_CLASS, -5},  {-1, ABOVE_NORMAL_PRIORITY_CLASS, -5},
                        {0, NORMAL_PRIORITY_CLASS, 0},          {1, BELOW_NORMAL_PRIORITY_CLASS, 5},
                        {9, BELOW_NORMAL_PRIORITY_CLASS, 5},    {10, IDLE_PRIORITY_CLASS, 19},
                        {19, IDLE_PRIORITY_CLASS, 19}};
  ASSERT_EQ(ProcessPriority(), 0) << "a process starts at normal";
  for (const Case& c : cases) {
    ASSERT_TRUE(SetProcessPriority(c.asked)) << c.asked;
    const DWORD got = ::GetPriorityClass(::GetCurrentProcess());
    // Windows may give high where realtime is not allowed.
    EXPECT_TRUE(got == c.priorityClass || (c.priorityClass == REALTIME_PRIORITY_CLASS && got == HIGH_PRIORITY_CLASS))
        << c.asked;
    // Where high was given in place of realtime, reading back can't yield the -20 of the table, so
    // that check is left out.
    if (got == c.priorityClass) {
      EXPECT_EQ(ProcessPriority(), c.read) << c.asked;
    }
  }
  // The priority belongs to the whole process, so tests that run later in it would otherwise
  // inherit the idle class of the last case.
  ASSERT_TRUE(SetProcessPriority(0));
  EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
}

TEST(WindowsShell, ResultCodesGoIntoTheTable) {
  // ShellExecute reports success by a value above 32, and such values pass through unchanged. 32
  // itself is still a failure and stands in the list at the end.
  EXPECT_EQ(ShellExecuteCode(33), 33);
  EXPECT_EQ(ShellExecuteCode(42), 42);
  // 0 and 8 are separate codes for a lack of memory and share one result.
  EXPECT_EQ(ShellExecuteCode(0), kShellOutOfMemory);
  EXPECT_EQ(ShellExecuteCode(8), kShellOutOfMemory);
  EXPECT_EQ(ShellExecuteCode(2), kShellFileNotFound);
  EXPECT_EQ(ShellExecuteCode(3), kShellPathNotFound);
  EXPECT_EQ(ShellExecuteCode(5), kShellAccessDenied);
  EXPECT_EQ(ShellExecuteCode(11), kShellAssociationBroken);
  EXPECT_EQ(ShellExecuteCode(27), kShellAssociationBroken);
  EXPECT_EQ(ShellExecuteCode(31), kShellNoAssociation);
  for (const std::intptr_t failure : {26, 28, 29, 30, 32, 1, 4}) EXPECT_EQ(ShellExecuteCode(failure), kShellOtherFailure);
}

TEST(WindowsShell, AMissingFileIsNotFound) {
  const std::string folder = MakeTempFolder("shell");
  EXPECT_EQ(ShellOpen(folder + "none.txt"), kShellFileNotFound);
}

// The browser Wine starts for an address is a stub that writes the address it was
// given into a file beside itself (FLIMMERBOX_BROWSER_STUB, a Unix path).
TEST(WindowsShell, AnAddressGoesToTheBrowserExactly) {
  const std::string stub = Variable("FLIMMERBOX_BROWSER_STUB");
  ASSERT_FALSE(stub.empty());
  // Wine shows the Unix root as drive Z:, so a stub at /tmp/stub/run has its record at
  // Z:\tmp\stub\address.txt once the slashes are turned. A record left there earlier is deleted
  // before the call, or the wait below would end at once with old text.
  std::string record = "Z:" + stub.substr(0, stub.rfind('/')) + "/address.txt";
  for (char& c : record) c = c == '/' ? '\\' : c;
  ::DeleteFileA(record.c_str());
  HKEY key = nullptr;
  // Wine's browser launcher takes the program to start from the value "Browsers" under this key,
  // so it has to be written before ShellOpen is called.
  ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExA(key, "Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(stub.c_str()),
                   static_cast<DWORD>(stub.size() + 1));
  // The "&" and the percent escapes are what a command line or a second round of escaping would be
  // likely to alter.
  const std::string address = "https://www.example.org/flimmerbox/?a=1&b=%C3%A4";
  EXPECT_GT(ShellOpen(address), 32);
  std::string seen;
  // Wine's browser starts the stub on its own time: ten seconds at most on a busy machine.
  for (int i = 0; i < 200 && seen.empty(); ++i, ::Sleep(50)) seen = ReadFileText(record);
  ::RegDeleteValueA(key, "Browsers");
  ::RegCloseKey(key);
  EXPECT_EQ(seen, address + "\n");
}

TEST(WindowsFrameLog, EachFrameAppendsARisingMicrosecondStamp) {
  // Not in a folder of its own: the log stays open until the program ends, and an
  // open file's folder cannot be removed.
  char temp[MAX_PATH + 1] = {};
  ::GetTempPathA(sizeof temp, temp);
  // The process id keeps runs apart, since a file left by another run would add its stamps to the
  // count.
  const std::string log = std::string(temp) + "flimmerbox-frames-" + std::to_string(::GetCurrentProcessId()) + ".txt";
  ASSERT_TRUE(::SetEnvironmentVariableA("FLIMMERBOX_FRAME_LOG", log.c_str()));
  // The C runtime keeps its own copy of the environment, which SetEnvironmentVariableA does not
  // update. Both are set, so the log is found by getenv as well as by the Win32 call, and before
  // the first frame is logged.
  ASSERT_EQ(_putenv(("FLIMMERBOX_FRAME_LOG=" + log).c_str()), 0);
  for (int i = 0; i < 3; ++i) {
    LogShownFrame();
    ::Sleep(30);
  }
  std::istringstream lines(ReadFileText(log));
  std::vector<long long> stamps;
  // Reading stops at the first thing that is no number, so a malformed line shows up as too few
  // stamps.
  for (long long stamp = 0; lines >> stamp;) stamps.push_back(stamp);
  ASSERT_EQ(stamps.size(), 3u) << ReadFileText(log);
  for (std::size_t i = 1; i < stamps.size(); ++i) {
    // The bounds also pin the unit: a pause of 30 ms is about 30,000 in microseconds, but 30 in
    // milliseconds and 30,000,000 in nanoseconds, both outside them. The 5 ms below the pause
    // allow for the coarse timing of Sleep.
    EXPECT_GE(stamps[i] - stamps[i - 1], 25000) << "30 ms apart";
    EXPECT_LT(stamps[i] - stamps[i - 1], 1000000);
  }
}

// The prefix's own values, read as they are and put back after a test.
class WindowsRegistry : public ::testing::Test {
 protected:
  static constexpr const char* kExpandedKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  // Reads a text value past the layer under test. RRF_NOEXPAND leaves variables such as
  // %USERPROFILE% as they are written, so the fixture can put back the original and not its
  // expansion. A missing value, another type or a text too long for the buffer gives nullopt.
  static std::optional<std::string> Raw(HKEY root, const char* key, const char* name) {
    char value[1024] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    if (::RegGetValueA(root, key, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, value, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    return std::string(value);
  }
  static void Delete(HKEY root, const char* key, const char* name) { ::RegDeleteKeyValueA(root, key, name); }
  // Writes the value "Personal" and no other. Without a value it does nothing, and does not delete
  // what is there. The size counts the terminating zero, as the registry expects for text.
  static void Put(HKEY root, const char* key, DWORD type, const std::optional<std::string>& value) {
    if (value) ::RegSetKeyValueA(root, key, "Personal", type, value->c_str(), static_cast<DWORD>(value->size() + 1));
  }
  // The prefix's own documents folder, put back after each test whatever it did.
  void SetUp() override {
    user = Raw(HKEY_CURRENT_USER, kShellFoldersKey, "Personal");
    expanded = Raw(HKEY_CURRENT_USER, kExpandedKey, "Personal");
  }
  // GoogleTest runs this after a failed ASSERT too, so a test that stops halfway doesn't leave its
  // folder behind. Each key gets back its own type, since only REG_EXPAND_SZ marks a text whose
  // variables are to be expanded.
  void TearDown() override {
    Put(HKEY_CURRENT_USER, kShellFoldersKey, REG_EXPAND_SZ, user);
    Put(HKEY_CURRENT_USER, kExpandedKey, REG_SZ, expanded);
  }
  std::optional<std::string> user, expanded;
};

TEST_F(WindowsRegistry, TheProgramFilesFolderIsTheMachines) {
  const auto folder = ReadRegistryText(RegistryHive::LocalMachine, kMachineKey, "ProgramFilesDir");
  ASSERT_TRUE(folder);
  // Windows sets this variable to suit the process's own bitness, so the comparison holds for a
  // 32-bit and a 64-bit build alike.
  EXPECT_EQ(*folder, Variable("ProgramFiles"));
  // A 32-bit program on 64-bit Windows reads the registry's 32-bit view, which names
  // the folder of 32-bit programs; a 64-bit one, or any on 32-bit Windows, the other.
  BOOL wow64 = FALSE;
  ASSERT_TRUE(::IsWow64Process(::GetCurrentProcess(), &wow64));
  EXPECT_EQ(folder->ends_with(" (x86)"), wow64 != FALSE) << *folder;
  EXPECT_EQ(RegistryStorePath(), "") << "no file of the program's own";
}

TEST_F(WindowsRegistry, PersonalIsExpandedFromUserShellFoldersElseReadFromShellFolders) {
  // Both values must exist at the start, because the steps below remove them one by one to reach
  // the fallback and then the empty case.
  ASSERT_TRUE(user && expanded) << "a fresh prefix has both";
  ASSERT_EQ(user->rfind("%USERPROFILE%", 0), 0u) << *user;
  const auto read = ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal");
  ASSERT_TRUE(read);
  // "%USERPROFILE%" has 13 characters, so substr(13) is the rest of the path:
  // "%USERPROFILE%\Documents" must read as the profile folder followed by "\Documents".
  EXPECT_EQ(*read, Variable("USERPROFILE") + user->substr(13));
  Delete(HKEY_CURRENT_USER, kShellFoldersKey, "Personal");
  ::RegSetKeyValueA(HKEY_CURRENT_USER, kExpandedKey, "Personal", REG_SZ, "C:\\Older", 9);
  // With the first key's value gone the second one answers. The 9 bytes written above are the
  // eight characters of C:\Older and the terminating zero.
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal"), "C:\\Older");
  Delete(HKEY_CURRENT_USER, kExpandedKey, "Personal");
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal"), std::nullopt);
  // A missing folder is written into both keys.
  const std::string folder = "C:\\Eigene Dateien\\";
  EXPECT_TRUE(WriteRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal", folder));
  EXPECT_EQ(Raw(HKEY_CURRENT_USER, kShellFoldersKey, "Personal"), folder);
  EXPECT_EQ(Raw(HKEY_CURRENT_USER, kExpandedKey, "Personal"), folder);
}

TEST_F(WindowsRegistry, Windows1252TextsRoundTripAndMissingValuesAreNothing) {
  const std::string key = "Software\\Flimmerbox-Test-" + std::to_string(::GetCurrentProcessId());
  ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());  // left by an earlier run of the same process id
  const std::string text = "C:\\M\xFC" "ller \x80 \xC4\xD6\xDC\xDF\\";
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, key, "Folder"), std::nullopt) << "no key";
  EXPECT_TRUE(WriteRegistryText(RegistryHive::CurrentUser, key, "Folder", text));
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, key, "Folder"), text);
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, key, "Other"), std::nullopt) << "no value";
  const DWORD number = 0x41414141;  // "AAAA" if it were taken for text
  ::RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), "Number", REG_DWORD, &number, sizeof number);
  // The value's type decides, not its bytes: four times 0x41 would pass for letters.
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, key, "Number"), std::nullopt) << "no text";
  wchar_t wide[64] = {};
  DWORD size = sizeof wide;
  // Read back as UTF-16, past the layer's own conversion: a wrong code page used both for writing
  // and for reading would cancel out in the round trip above. Here 0x80 must have been stored as
  // U+20AC.
  ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, std::wstring(key.begin(), key.end()).c_str(), L"Folder", RRF_RT_REG_SZ,
                           nullptr, wide, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(wide), L"C:\\M\u00FCller \u20AC \u00C4\u00D6\u00DC\u00DF\\") << "Windows-1252 as the system has it";
  ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
}

}  // namespace
