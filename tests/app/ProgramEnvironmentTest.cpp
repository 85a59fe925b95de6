#include "app/ProgramEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ProgramGlobals.h"
#include "app/RegistryStore.h"
#include "platform/Folders.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

TEST(JoinParameters, JoinsWithSingleBlanks) {
  EXPECT_EQ(JoinParameters({"a", "zwei Worte", "c"}), "a zwei Worte c");
  EXPECT_EQ(JoinParameters({}), "");
  EXPECT_EQ(JoinParameters({" x ", "y"}), "x  y");
  char program[] = "prog", a[] = "a", empty[] = "", b[] = "b c";
  char* argv[] = {program, a, empty, b};
  SetCommandLine(4, argv);
  EXPECT_EQ(CommandLineParameters(), (std::vector<std::string>{"a", "b c"}));  // "" is no parameter
  SetCommandLine(1, argv);
}

TEST(NormalizeDir, TrimsEndsWithSlashAndUpperCasesTheFirstCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/anna", "/home/anna/"}, {"  /data  ", "/data/"},   {"home/x", "Home/x/"}, {"/tmp/", "/tmp/"},
      {"ab", "ab"},                  {"", ""},                  {"   ", ""},           {"\xE4pfel", "\xE4pfel/"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeDir(in), out) << "'" << in << "'";
}

class TempFolder : public testing::Test {
 protected:
  void SetUp() override {
    root = MakeTempFolder("env");
  }
  void TearDown() override { fs::remove_all(root); }
  std::string root;
};

TEST_F(TempFolder, PathAvailableTellsFoldersFromEverythingElse) {
  std::ofstream(root + "file") << "x";
  EXPECT_FALSE(PathAvailable(""));
  EXPECT_TRUE(PathAvailable("/"));
  EXPECT_TRUE(PathAvailable(root));
  EXPECT_TRUE(PathAvailable(root.substr(0, root.size() - 1)));
  EXPECT_FALSE(PathAvailable(root + "file"));
  EXPECT_FALSE(PathAvailable(root + "missing"));
}

TEST_F(TempFolder, SaveFolderIsTheFirstWritableCandidate) {
  std::ofstream(root + "file") << "x";
  const std::string blocked = root + "file/";  // a regular file as parent: nothing can be created
  const std::string second = root + "second/";
  fs::create_directory(second);
  EXPECT_EQ(ProbeSaveFolder({root, second}), root);
  EXPECT_EQ(ProbeSaveFolder({blocked, second}), second);
  EXPECT_EQ(ProbeSaveFolder({blocked, blocked + "a/", blocked + "b/"}), blocked + "b/");  // none: the last
  EXPECT_FALSE(fs::exists(second + "test.$$$"));
}

TEST_F(TempFolder, ProbeReplacesAnOldTestFileAndNeverFollowsALink) {
  std::ofstream(root + "test.$$$") << "alt";
  EXPECT_EQ(ProbeSaveFolder({root}), root);
  EXPECT_FALSE(fs::exists(root + "test.$$$"));
  std::ofstream(root + "target") << "bleibt";
  fs::create_symlink(root + "target", root + "test.$$$");
  EXPECT_EQ(ProbeSaveFolder({root}), root);
  EXPECT_FALSE(fs::exists(fs::symlink_status(root + "test.$$$")));
  std::ifstream in(root + "target");
  std::string content;
  in >> content;
  EXPECT_EQ(content, "bleibt");
}

// The whole start-up without the single-instance rule, with the configuration folder
// pointing into a temporary folder.
class StartUp : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    savedHome = std::getenv("HOME");
    savedConfig = std::getenv("XDG_CONFIG_HOME");
    fs::create_directories(root + "home/Dokumente");
    fs::create_directories(root + "config");
    ::setenv("HOME", (root + "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
    ProgramName = "Flimmerbox";
  }
  void TearDown() override {
    ::setenv("HOME", savedHome.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    TempFolder::TearDown();
  }
  std::string savedHome, savedConfig;
};

TEST_F(StartUp, FoldersComeFromTheUsersConfiguration) {
  std::ofstream(root + "config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  DateTextFormat.clear();
  InitProgramEnvironment(false);
  EXPECT_EQ(WindowsDir, root + "config/");
  EXPECT_EQ(PersonalDir, root + "home/Dokumente/");
  EXPECT_EQ(ProgramFilesDir, fs::is_directory("/opt") ? "/opt/" : "/");
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(ProgramDir, exe.substr(0, exe.rfind('/') + 1));  // the executable's own letter case
  EXPECT_EQ(SavePath, ProgramDir);                            // the build folder is writable
  EXPECT_FALSE(InstanceMutex);
  EXPECT_EQ(DateTextFormat, "dd.MM.yyyy");
  EXPECT_FALSE(fs::exists(RegistryStorePath()));  // nothing needed writing
}

TEST_F(StartUp, MissingDocumentsFolderFallsBackAndIsWrittenToTheStore) {
  InitProgramEnvironment(false);
  EXPECT_EQ(PersonalDir, "/Eigene Dateien/");
  const auto stored = ReadRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, "/Eigene Dateien/");
  EXPECT_TRUE(fs::exists(root + "config/flimmerbox/registry.ini"));
}

TEST_F(StartUp, StoredValuesComeBeforeTheSystemsOwn) {
  ASSERT_TRUE(WriteRegistryText(RegistryHive::LocalMachine, kMachineKey, "ProgramFilesDir", root + "programme"));
  ASSERT_TRUE(WriteRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal", root + "docs"));
  InitProgramEnvironment(false);
  EXPECT_EQ(ProgramFilesDir, root + "programme/");
  EXPECT_EQ(PersonalDir, root + "docs/");
}

TEST_F(StartUp, ConfigurationFolderDefaultsToDotConfigInHome) {
  ::unsetenv("XDG_CONFIG_HOME");
  InitProgramEnvironment(false);
  EXPECT_EQ(WindowsDir, root + "home/.config/");
}

}  // namespace
