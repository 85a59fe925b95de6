#include "app/ProgramEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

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

// Whatever lies at the probe's name: an old test file or a link is replaced (a link
// never followed, a hard link's other name untouched); a named pipe, a device or a
// folder makes that folder "not writable" at once, stays where it is, and is never
// waited on. The next candidate is then taken.
TEST_F(TempFolder, ProbeReplacesOldTestFilesAndLinksAndSkipsEverythingElse) {
  const std::string next = root + "next/";
  fs::create_directory(next);
  const std::string target = root + "target";
  const std::pair<Planted, bool> cases[] = {
      {Planted::Nothing, true},    {Planted::File, true},   {Planted::Symlink, true},
      {Planted::DanglingSymlink, true}, {Planted::HardLink, true}, {Planted::NamedPipe, false},
      {Planted::Folder, false},    {Planted::Device, false},
  };
  for (const auto& [kind, writable] : cases) {
    SCOPED_TRACE(NameOf(kind));
    std::ofstream(target) << "bleibt";
    Plant(kind, root + "test.$$$", target);
    const auto probed = RunInChild(5, [&] { return ProbeSaveFolder({root, next}) == root ? 1 : 2; });
    ASSERT_TRUE(probed) << "the probe waited";
    EXPECT_EQ(*probed, writable ? 1 : 2);
    EXPECT_EQ(fs::exists(fs::symlink_status(root + "test.$$$")), !writable);  // ours removed, others' left
    EXPECT_FALSE(fs::exists(next + "test.$$$"));
    EXPECT_EQ(ReadFileBytes(target), "bleibt");
    EXPECT_FALSE(fs::exists(target + ".missing"));
    fs::remove_all(root + "test.$$$");
  }
}

// Runs a program with these arguments and gives what it printed.
std::string RunAndRead(const std::vector<std::string>& arguments) {
  int out[2];
  if (::pipe(out) != 0) return "";
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  return output;
}

std::map<std::string, std::vector<std::string>> ParseLines(const std::string& output) {
  std::map<std::string, std::vector<std::string>> values;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)].push_back(line.substr(equals + 1));
  }
  return values;
}

// The real start-up run from program folders whose names Windows-1252 cannot hold, or
// that are no UTF-8 at all: every step finds the same folder, so the probe takes it,
// the settings go there and the log names it with its own bytes; a parameter keeps
// its bytes too. The notice shows the folder as the system has it.
TEST_F(TempFolder, AProgramFolderInAnyScriptStaysTheSameFolder) {
  const std::string parameter = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
  const std::pair<std::string, std::string> cases[] = {  // the folder's bytes, and as the notice shows it
      {"\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0",  // Программа
       "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0"},
      {"\xCE\xA0\xCF\x81\xCF\x8C\xCE\xB3\xCF\x81\xCE\xB1\xCE\xBC\xCE\xBC\xCE\xB1",  // Πρόγραμμα
       "\xCE\xA0\xCF\x81\xCF\x8C\xCE\xB3\xCF\x81\xCE\xB1\xCE\xBC\xCE\xBC\xCE\xB1"},
      {"\xE7\xA8\x8B\xE5\xBA\x8F", "\xE7\xA8\x8B\xE5\xBA\x8F"},  // 程序
      {"Prog\xE9", "prog\xEF\xBF\xBD"},  // a Latin-1 byte: no UTF-8
      {"\xC3\x84rger Ordner", "\xC3\xA4rger ordner"},  // Ärger Ordner
  };
  for (const auto& [name, shown] : cases) {
    SCOPED_TRACE(name);
    const std::string folder = root + name + "/";
    fs::create_directory(folder);
    fs::copy_file(START_UP_RUN, folder + "Flimmerbox");
    auto found = ParseLines(RunAndRead({folder + "Flimmerbox", "/L", parameter}));
    EXPECT_EQ(found["ProgramDir"], std::vector<std::string>{folder});
    EXPECT_EQ(found["SavePath"], std::vector<std::string>{folder});
    EXPECT_EQ(found["CommandParams"], std::vector<std::string>{parameter});
    EXPECT_EQ(found["LogEnabled"], std::vector<std::string>{"1"});
    std::string lowerRoot = root;
    for (char& c : lowerRoot) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(found["shown"], std::vector<std::string>{"Logbuch wird gespeichert in: " + lowerRoot + shown + "/Flimmerbox.log"});
    const std::string log = ReadFileBytes(folder + "Flimmerbox.log");
    for (const std::string& line : {"Programm:   " + folder + "Flimmerbox", "Parameter:  " + parameter, "Savepfad:  " + folder}) {
      EXPECT_NE(log.find("\r\n" + line + "\r\n"), std::string::npos) << line << " in\n" << log;
    }
    EXPECT_EQ(ReadFileBytes(folder + "Flimmerbox.ini"), "[ini]\r\nmodus=3\r\n");
  }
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
