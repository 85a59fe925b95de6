#include "app/DocumentOpener.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/ProgramGlobals.h"
#include "platform/Application.h"
#include "platform/posix/ChildWatch.h"
#include "platform/ShellOpen.h"
#include "tests/TestSupport.h"
#include "tests/app/ShellReports.h"

extern char** environ;

namespace {

TEST(ReportShellError, ShowsEachCodeAsTheTableSays) {
  ProgramTitle = "Flimmerbox 1.1";
  SetApplicationTitle(ProgramTitle);
  const struct {
    std::int32_t code;
    Shown shown;
    std::string text;
  } table[] = {
      {0, Shown::Nothing, ""},
      {1, Shown::PlainBox, "Unbekannter Fehler: 1"},
      {2, Shown::Notice, "Datei nicht gefunden"},
      {3, Shown::Notice, "Pfad nicht gefunden"},
      {5, Shown::Notice, "Zugriff verweigert"},
      {8, Shown::PlainBox, "Fehler: nicht genug freier Speicher zur Ausf\xFChrung des Programms"},
      {11, Shown::PlainBox, "Fehler: Keine EXE-Datei"},
      {26, Shown::PlainBox, "Fehler bei der Shareverwaltung"},
      {27, Shown::PlainBox, "Fehler: Der Dateiname ist ung\xFCltig"},
      {28, Shown::PlainBox, "Unbekannter Fehler: 28"},
      {29, Shown::PlainBox, "Unbekannter Fehler: 29"},
      {30, Shown::PlainBox, "Unbekannter Fehler: 30"},
      {31, Shown::PlainBox, "Fehler: Es existiert keine Verkn\xFCpfung mit der Datei"},
      {32, Shown::Notice, "Eine DLL konnte nicht gefunden werden"},
      {33, Shown::Nothing, ""},
      {42, Shown::Nothing, ""},
      {INT32_MAX, Shown::Nothing, ""},
      {-1, Shown::Nothing, ""},
      {INT32_MIN, Shown::Nothing, ""},
  };
  for (const auto& row : table) {
    const QImage notice = row.shown == Shown::Notice ? NoticePicture(row.text) : QImage();
    ReportWatcher watcher;
    ReportShellError(row.code);
    if (row.shown == Shown::Nothing) {
      EXPECT_TRUE(watcher.reports.empty()) << row.code;
      continue;
    }
    ASSERT_EQ(watcher.reports.size(), 1u) << row.code;
    EXPECT_EQ(watcher.reports[0].shown, row.shown) << row.code;
    if (row.shown == Shown::Notice) {
      ASSERT_FALSE(notice.isNull()) << row.code;
      EXPECT_EQ(watcher.reports[0].picture, notice) << row.code;
    } else {
      EXPECT_EQ(watcher.reports[0].text, row.text) << row.code;
    }
    EXPECT_EQ(watcher.reports[0].caption, "Flimmerbox 1.1") << row.code;
  }
}

TEST(ShellOpen, TellsAddressesFromPaths) {
  const struct {
    const char* target;
    bool address;
  } table[] = {
      {"https://www.example.org/?a=1&b=2", true},
      {"mailto:anna@example.org", true},
      {"file:///tmp/x.txt", true},
      {"web+flimmer.v2-test:x", true},
      {"x:", true},
      {"/tmp/a:b", false},
      {"a/b:c", false},
      {"2x:y", false},
      {"-x:y", false},
      {".x:y", false},
      {"Bericht.txt", false},
      {"", false},
  };
  for (const auto& row : table) EXPECT_EQ(IsAddress(row.target), row.address) << row.target;
}

// Whatever the target, the opener gets one argument that is no option: addresses and
// absolute paths unchanged, relative paths joined to the current folder, bytes as they are.
TEST(ShellOpen, GivesTheOpenerAnAddressOrAnAbsolutePath) {
  const struct {
    const char* target;
    const char* folder;
    const char* argument;
  } table[] = {
      {"https://www.example.org/a b?x=1&y=2#z", "/home/anna", "https://www.example.org/a b?x=1&y=2#z"},
      {"/tmp/-x", "/home/anna", "/tmp/-x"},
      {"-x", "/home/anna", "/home/anna/-x"},
      {"--help", "/", "/--help"},
      {"Briefe/\xD0\xA4\xFF.txt", "/home/anna/", "/home/anna/Briefe/\xD0\xA4\xFF.txt"},
      {"../x; rm -rf ~", "/home/anna", "/home/anna/../x; rm -rf ~"},
  };
  for (const auto& row : table) EXPECT_EQ(OpenerArgument(row.target, row.folder), row.argument) << row.target;
}

struct Fixture {
  Fixture() : root(MakeTempFolder("opener")) {
    std::ofstream(root + "file.txt") << "x";
    ::mkdir((root + "folder").c_str(), 0755);
    ::symlink((root + "loop").c_str(), (root + "loop").c_str());
    ::symlink((root + "gone.txt").c_str(), (root + "dangling").c_str());
  }
  ~Fixture() { std::filesystem::remove_all(root); }
  const std::string root;
};

TEST(ShellOpen, ChecksALocalTargetBeforeOpeningIt) {
  Fixture f;
  const struct {
    std::string path;
    std::int32_t code;
  } table[] = {
      {f.root + "file.txt", 0},
      {f.root + "folder", 0},
      {f.root + "folder/", 0},
      {f.root + "missing.txt", kShellFileNotFound},
      {f.root + "dangling", kShellFileNotFound},
      {f.root + "folder/missing.txt", kShellFileNotFound},
      {f.root + "nowhere/missing.txt", kShellPathNotFound},
      {f.root + "nowhere/", kShellPathNotFound},
      {f.root + "file.txt/x", kShellPathNotFound},
      {f.root + "loop", kShellPathNotFound},
      {f.root + std::string(300, 'n'), kShellAssociationBroken},
  };
  for (const auto& row : table) EXPECT_EQ(LocalTargetCode(row.path), row.code) << row.path;
}

// As another user than root, a file without read permission and a folder that cannot
// be searched give "access denied". The check runs in a child that drops to nobody.
TEST(ShellOpen, AnUnreadableTargetIsAccessDenied) {
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  Fixture f;
  ::chmod(f.root.c_str(), 0755);
  ::chmod((f.root + "file.txt").c_str(), 0600);
  ::mkdir((f.root + "closed").c_str(), 0700);
  std::ofstream(f.root + "closed/inside.txt") << "x";
  std::ofstream(f.root + "open.txt") << "x";
  ::chmod((f.root + "open.txt").c_str(), 0644);
  const auto asNobody = [&](const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(99);
      ::_exit(LocalTargetCode(path));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(asNobody(f.root + "file.txt"), kShellAccessDenied);
  EXPECT_EQ(asNobody(f.root + "closed/inside.txt"), kShellAccessDenied);
  EXPECT_EQ(asNobody(f.root + "open.txt"), 0);
}

TEST(ShellOpen, MapsTheOpenersExitStatus) {
  const struct {
    int status;
    std::int32_t code;
  } table[] = {
      {W_EXITCODE(0, 0), kShellOpened},
      {W_EXITCODE(1, 0), kShellAssociationBroken},  // it took the argument for no file or address
      {W_EXITCODE(2, 0), kShellFileNotFound},
      {W_EXITCODE(3, 0), kShellNoAssociation},
      {W_EXITCODE(4, 0), kShellAssociationBroken},  // the associated program failed
      {W_EXITCODE(5, 0), kShellAccessDenied},
      {W_EXITCODE(6, 0), kShellOtherFailure},
      {W_EXITCODE(127, 0), kShellOtherFailure},
      {W_EXITCODE(0, SIGKILL), kShellOtherFailure},
      {W_EXITCODE(0, SIGSEGV), kShellOtherFailure},
  };
  for (const auto& row : table) EXPECT_EQ(OpenerExitCode(row.status), row.code) << row.status;
  EXPECT_GT(kShellOpened, 32);
}

TEST(ShellOpen, MapsAFailedStart) {
  EXPECT_EQ(SpawnErrorCode(ENOENT), kShellNoAssociation);
  EXPECT_EQ(SpawnErrorCode(EACCES), kShellNoAssociation);
  EXPECT_EQ(SpawnErrorCode(ENOMEM), kShellOutOfMemory);
  EXPECT_EQ(SpawnErrorCode(EAGAIN), kShellOutOfMemory);
  EXPECT_EQ(SpawnErrorCode(E2BIG), kShellOtherFailure);
}

// Targets that never reach the opener.
TEST(ShellOpen, RefusesWhatCannotBeOpened) {
  Fixture f;
  EXPECT_EQ(ShellOpen(""), kShellFileNotFound);
  EXPECT_EQ(ShellOpen(f.root + std::string("a\0b", 3)), kShellFileNotFound);
  EXPECT_EQ(ShellOpen(f.root + "missing.txt"), kShellFileNotFound);
  EXPECT_EQ(ShellOpen(f.root + "nowhere/missing.txt"), kShellPathNotFound);
  // Relative to the current folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(f.root + "folder");
  EXPECT_EQ(ShellOpen("-missing"), kShellFileNotFound);
  EXPECT_EQ(ShellOpen("../nowhere/x"), kShellPathNotFound);
  std::filesystem::current_path(before);
}

// Without any opener on the path, nothing is associated with anything.
TEST(ShellOpen, WithoutAnOpenerNothingIsAssociated) {
  Fixture f;
  const std::string path = qEnvironmentVariable("PATH").toStdString();
  ::setenv("PATH", (f.root + "folder").c_str(), 1);
  const std::int32_t code = ShellOpen(f.root + "file.txt");
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(code, kShellNoAssociation);
}

pid_t Spawn(const char* script) {
  pid_t pid = 0;
  const char* argv[] = {"sh", "-c", script, nullptr};
  EXPECT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  return pid;
}

// The process is gone entirely: no entry left, not even a zombie.
bool Reaped(pid_t pid) { return !std::filesystem::exists("/proc/" + std::to_string(pid)); }

TEST(ChildWatch, ReapsAChildAsSoonAsItEnds) {
  const pid_t quick = Spawn("exit 3");
  ChildWatch watch(quick);
  int calls = 0;
  watch.onExit = [&] { ++calls; };
  ASSERT_TRUE(WaitUntil([&] { return watch.Status().has_value(); }));
  EXPECT_TRUE(WIFEXITED(*watch.Status()));
  EXPECT_EQ(WEXITSTATUS(*watch.Status()), 3);
  EXPECT_TRUE(Reaped(quick));
  EXPECT_LE(calls, 1);
}

TEST(ChildWatch, WaitsWithoutBlockingAndReapsWhenTheChildEndsLater) {
  const pid_t slow = Spawn("exec sleep 30");
  ChildWatch watch(slow);
  bool ended = false;
  watch.onExit = [&] { ended = true; };
  QTest::qWait(100);  // the event loop runs on meanwhile
  EXPECT_FALSE(watch.Status().has_value());
  EXPECT_FALSE(Reaped(slow));
  ::kill(slow, SIGTERM);
  ASSERT_TRUE(WaitUntil([&] { return ended; }));
  EXPECT_TRUE(WIFSIGNALED(*watch.Status()));
  EXPECT_TRUE(Reaped(slow));
}

}  // namespace
