// The registry store on Linux: an INI file in the settings file's format, so that
// either reads what the other wrote, changed in place and refused when read-only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/RegistryStore.h"
#include "settings/Tinifile2.h"
#include "tests/TestSupport.h"

namespace {

// A section is named by the hive, a backslash and the key, so the same key under two hives gives
// two sections.
const char* const kPersonalSection =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const char* const kMachineSection = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion";

// Points XDG_CONFIG_HOME at a fresh folder for each test, so that the store's path falls inside it
// and not in the user's own configuration. Only the config folder itself is made: a test that
// writes the file directly makes the flimmerbox folder first, while the others leave that to
// WriteRegistryText.
class RegistryStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    // Empty stands for a variable to unset again in TearDown.
    saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    config = MakeTempFolder("store") + "config";
    ::mkdir(config.c_str(), 0700);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  void TearDown() override {
    if (saved.empty()) {
      ::unsetenv("XDG_CONFIG_HOME");
    } else {
      ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    }
  }
  std::string saved, config;
};

TEST_F(RegistryStore, WritesTheSettingsFilesFormat) {
  ASSERT_TRUE(WriteRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal", "/M\xFCller/"));
  ASSERT_TRUE(WriteRegistryText(RegistryHive::LocalMachine, kMachineKey, "ProgramFilesDir", "/programme"));
  // Writes the first name again after another section has followed. The value must change where it
  // stands: one Personal line, still in the first section, with nothing left of the older text.
  ASSERT_TRUE(WriteRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal", "/docs/"));
  EXPECT_EQ(RegistryStorePath(), config + "/flimmerbox/registry.ini");
  EXPECT_EQ(ReadFileBytes(RegistryStorePath()), std::string("[") + kPersonalSection + "]\r\nPersonal=/docs/\r\n\r\n[" +
                                                    kMachineSection + "]\r\nProgramFilesDir=/programme\r\n");
  Tinifile2 ini(RegistryStorePath());
  EXPECT_EQ(ini.ReadString(kPersonalSection, "Personal", "-"), "/docs/");
  EXPECT_EQ(ini.ReadString(kMachineSection, "ProgramFilesDir", "-"), "/programme");
}

TEST_F(RegistryStore, ReadsWhatTheSettingsFileWroteAndAddsToItsSection) {
  ::mkdir((config + "/flimmerbox").c_str(), 0700);
  {
    Tinifile2 ini(RegistryStorePath());
    ini.WriteString(kPersonalSection, "Other", "1");
    // The same name in another section, as a decoy: the later write to Personal must leave this
    // line alone.
    ini.WriteString("Elsewhere", "Personal", "/not-this/");
    ini.Release();
  }
  // Names compare without regard to the case of their letters.
  std::ofstream(RegistryStorePath(), std::ios::app) << "[hkey_current_user\\software\\x]\r\npersonal=/lower/\r\n";
  // Hive, key and name all differ in case from the file's lines, and the value still comes back as
  // written.
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, "SOFTWARE\\X", "Personal"), "/lower/");
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Other"), "1");
  ASSERT_TRUE(WriteRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal", "/docs/"));
  Tinifile2 ini(RegistryStorePath());
  // The new line goes directly after Other=1, before the blank line that closes the section,
  // rather than at the end of the file. The sections behind it keep their order and spelling.
  EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"[" + std::string(kPersonalSection) + "]", "Other=1",
                                                    "Personal=/docs/", "", "[Elsewhere]", "Personal=/not-this/",
                                                    "[hkey_current_user\\software\\x]", "personal=/lower/"}));
}

TEST_F(RegistryStore, AReadOnlyStoreIsLeftAsItIs) {
  ASSERT_TRUE(WriteRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal", "/docs/"));
  const std::string before = ReadFileBytes(RegistryStorePath());
  // Taking away the write bits does not by itself prevent a replacement by rename, which needs
  // write access only to the folder. The refusal expected below must therefore heed the mode of
  // the file itself.
  ASSERT_EQ(::chmod(RegistryStorePath().c_str(), 0444), 0);
  EXPECT_FALSE(WriteRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal", "/other/"));
  EXPECT_EQ(ReadFileBytes(RegistryStorePath()), before);
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal"), "/docs/");
}

TEST_F(RegistryStore, AValueMissingFromItsSectionIsNotTakenFromTheNext) {
  ::mkdir((config + "/flimmerbox").c_str(), 0700);
  // No new header follows the blank line, yet the blank line already ends the section, so Personal
  // behind it counts as missing. The lines end in a bare \n here, unlike those the store writes.
  std::ofstream(RegistryStorePath()) << "[" << kPersonalSection << "]\nOther=1\n\nPersonal=/after-the-gap/\n";
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal"), std::nullopt);
}

TEST_F(RegistryStore, ANulByteEndsTheText) {
  ::mkdir((config + "/flimmerbox").c_str(), 0700);
  // The NUL is streamed as a single char, because inside the literal it would end the string
  // before reaching the file.
  std::ofstream(RegistryStorePath()) << "[" << kPersonalSection << "]\r\nPersonal=/docs/" << '\0'
                                     << "rest\r\nOther=1\r\n";
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal"), "/docs/");
  // Other stands on an intact line of its own, but behind the NUL: the byte ends the text of the
  // whole file, not just the value it interrupts.
  EXPECT_EQ(ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Other"), std::nullopt);
}

}  // namespace
