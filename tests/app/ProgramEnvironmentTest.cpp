#include "app/ProgramEnvironment.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/ProgramGlobals.h"
#include "platform/RegistryStore.h"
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

struct ProgramRun {
  int status = -1;  // the exit code; -1 when the program did not end by itself
  std::string output;
};

// Runs a program with these arguments and gives its exit code and what it printed;
// as `user` when one is given.
ProgramRun RunProgram(const std::vector<std::string>& arguments, const passwd* user = nullptr) {
  ProgramRun run;
  int out[2];
  if (::pipe(out) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    if (user != nullptr && (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0)) {
      ::_exit(126);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string RunAndRead(const std::vector<std::string>& arguments) { return RunProgram(arguments).output; }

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

// The save folder as the start-up builds its candidates: the program folder, the
// configuration folder, the documents folder, the folder for installed programs, the
// root and the home folder, the first one writable. The start-up runs as nobody, for
// whom the folders root owns are not writable: root owns the first k candidates.
TEST_F(StartUp, SaveFolderIsTheFirstWritableOfTheStartUpsCandidates) {
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
  const std::string program = root + "program/";
  const std::vector<std::string> candidates = {program, root + "config/", root + "docs/", root + "programme/",
                                               root + "home/"};
  for (const std::string& folder : candidates) fs::create_directories(folder);
  fs::copy_file(START_UP_RUN, program + "Flimmerbox");
  ASSERT_TRUE(WriteRegistryText(RegistryHive::LocalMachine, kMachineKey, "ProgramFilesDir", root + "programme"));
  ASSERT_TRUE(WriteRegistryText(RegistryHive::CurrentUser, kShellFoldersKey, "Personal", root + "docs"));
  const auto readable = fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(root, readable, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(root)) fs::permissions(entry, readable, fs::perm_options::add);
  for (std::size_t rootOwns = 0; rootOwns <= candidates.size(); ++rootOwns) {
    SCOPED_TRACE(rootOwns);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const bool roots = i < rootOwns;
      ASSERT_EQ(::chown(candidates[i].c_str(), roots ? 0 : nobody->pw_uid, roots ? 0 : nobody->pw_gid), 0);
    }
    auto found = ParseLines(RunProgram({program + "Flimmerbox"}, nobody).output);
    EXPECT_EQ(found["ProgramDir"], std::vector<std::string>{program});
    // With none writable (nor the root), the probe ends with the last candidate.
    EXPECT_EQ(found["SavePath"], std::vector<std::string>{candidates[std::min(rootOwns, candidates.size() - 1)]});
    for (const std::string& folder : candidates) {
      EXPECT_FALSE(fs::exists(folder + "test.$$$")) << folder;
      fs::remove(folder + "Flimmerbox.ini");
    }
  }
}

// The single-instance rule applies with a settings file next to the program and no
// "=" in the parameters; then the instance holds the lock.
TEST_F(TempFolder, TheInstanceLockIsHeldWhereTheRuleApplies) {
  const struct {
    bool settingsNextToProgram;
    std::vector<std::string> parameters;
    bool held;
  } cases[] = {
      {true, {}, true}, {true, {"a", "b"}, true}, {true, {"a", "modus=1"}, false}, {false, {}, false},
  };
  int number = 0;
  for (const auto& c : cases) {
    const std::string folder = root + std::to_string(++number) + "/";
    SCOPED_TRACE(folder);
    fs::create_directory(folder);
    fs::copy_file(START_UP_RUN, folder + "Flimmerbox");
    if (c.settingsNextToProgram) std::ofstream(folder + "Flimmerbox.ini") << "[ini]\r\n";
    std::vector<std::string> arguments = {folder + "Flimmerbox"};
    arguments.insert(arguments.end(), c.parameters.begin(), c.parameters.end());
    auto found = ParseLines(RunProgram(arguments).output);
    EXPECT_EQ(found["InstanceMutex"], std::vector<std::string>{c.held ? "1" : "0"});
  }
}

// With "/L" the log is opened before the first check of the protected texts, "-Uti"
// is written between the two checks and "-Utili" after the second: a copy whose first
// text was altered ends with code 2 after the fact lines, one whose second text was
// altered after "-Uti".
TEST_F(TempFolder, TheLogShowsHowFarTheStartUpCame) {
  const std::string original = ReadFileBytes(START_UP_RUN);
  const struct {
    std::string marker;
    int status;
    std::size_t lines;
    std::string last;
  } cases[] = {{"", 0, 14, "-Utili"}, {"FBXTXT1", 2, 12, "Disk "}, {"FBXTXT2", 2, 13, "-Uti"}};
  for (const auto& c : cases) {
    const std::string folder = root + (c.marker.empty() ? "unchanged" : c.marker) + "/";
    SCOPED_TRACE(folder);
    fs::create_directory(folder);
    std::string bytes = original;
    if (!c.marker.empty()) {
      const std::string marker(c.marker.c_str(), 8);  // with its closing zero
      std::size_t changed = 0;
      for (auto at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1), ++changed) {
        bytes[at + 8 + 5] ^= 0x20;  // a byte inside the protected text behind the marker
      }
      ASSERT_GT(changed, 0u);
    }
    std::ofstream(folder + "Flimmerbox", std::ios::binary) << bytes;
    fs::permissions(folder + "Flimmerbox", fs::perms::owner_all);
    const ProgramRun run = RunProgram({folder + "Flimmerbox", "/L"});
    EXPECT_EQ(run.status, c.status);
    const std::string log = ReadFileBytes(folder + "Flimmerbox.log");
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(log.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), c.lines) << log;
    EXPECT_EQ(lines.back().rfind(c.last, 0), 0u) << lines.back();
  }
}

}  // namespace
