// The document opener with the real xdg-open, in a real X server (run by
// document_opener_test.sh). A private home names the test's own stub programs as the
// default browser and the handler of plain text: they record what they were given.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/DocumentOpener.h"
#include "app/ProgramGlobals.h"
#include "platform/Application.h"
#include "tests/TestSupport.h"
#include "tests/app/ShellReports.h"

namespace {

std::string Root() {
  static const std::string root = MakeTempFolder("opener-e2e");
  return root;
}
std::string RecordFile() { return Root() + "record"; }

void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  ::chmod(path.c_str(), mode);
}

// A stub program and the desktop entry that names it, for the given types.
void AddHandler(const std::string& name, const std::string& script, const std::string& types) {
  const std::string program = Root() + name;
  WriteFile(program, "#!/bin/sh\n" + script, 0755);
  const std::string applications = std::string(qgetenv("XDG_DATA_HOME")) + "/applications/";
  std::filesystem::create_directories(applications);
  WriteFile(applications + "flimmerbox-" + name + ".desktop",
            "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + program + " %u\nMimeType=" + types + "\n");
}

class OpenDocumentE2e : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs in an X session";
    // QtTestMain gave this process a fresh home; the rest of the desktop's settings
    // point into it as well. No desktop environment: xdg-open's generic way.
    const std::string home = qEnvironmentVariable("HOME").toStdString();
    qputenv("XDG_DATA_HOME", (home + "/.local/share").c_str());
    qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
    for (const char* name : {"DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"})
      qunsetenv(name);
    // An empty list of browsers: xdg-open tries none of those the machine may have.
    qputenv("BROWSER", ":");
    AddHandler("browser", "for a; do printf '%s\\0' \"$a\"; done >>'" + RecordFile() + "'\n",
               "x-scheme-handler/http;x-scheme-handler/https;text/plain;");
    AddHandler("slow", "echo $$ >'" + Root() + "slow.pid'\nexec sleep 60\n", "x-scheme-handler/flimmerbox-slow;");
    AddHandler("failing", "exit 1\n", "x-scheme-handler/flimmerbox-fail;");
    WriteFile(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() + "/mimeapps.list",
              "[Default Applications]\n"
              "x-scheme-handler/http=flimmerbox-browser.desktop\n"
              "x-scheme-handler/https=flimmerbox-browser.desktop\n"
              "text/plain=flimmerbox-browser.desktop\n"
              "x-scheme-handler/flimmerbox-slow=flimmerbox-slow.desktop\n"
              "x-scheme-handler/flimmerbox-fail=flimmerbox-failing.desktop\n");
    ProgramTitle = "Flimmerbox 1.1";
    SetApplicationTitle(ProgramTitle);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(Root()); }
  void SetUp() override { std::filesystem::remove(RecordFile()); }

  // What the browser stub was given, argument by argument.
  static std::vector<std::string> Received() {
    std::vector<std::string> arguments;
    const std::string bytes = ReadFileBytes(RecordFile());
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = bytes.find('\0', at);
      arguments.push_back(bytes.substr(at, end - at));
      at = end + 1;
    }
    return arguments;
  }
};

// Children of this process, running or not yet reaped.
std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    pid_t parent;
    if (rest >> state >> parent && parent == ::getpid()) children.push_back(std::stoi(entry.path().filename()));
  }
  return children;
}

TEST_F(OpenDocumentE2e, AnAddressReachesTheBrowserUnchanged) {
  const std::string witness = Root() + "witness";
  for (const std::string& url : {std::string("https://www.example.org/flimmerbox/?a=1&b=2#teil"),
                                 "http://www.example.org/a b;'$(touch " + witness + ")'`touch " + witness + "`&x"}) {
    std::filesystem::remove(RecordFile());
    ReportWatcher watcher;
    OpenDocument(url);
    ASSERT_TRUE(WaitUntil([] { return !Received().empty(); })) << url;
    EXPECT_EQ(Received(), std::vector<std::string>{url});
    EXPECT_TRUE(watcher.reports.empty()) << url;
  }
  EXPECT_FALSE(std::filesystem::exists(witness)) << "a shell read the address";
}

TEST_F(OpenDocumentE2e, AFileReachesItsHandlerAsThatFile) {
  const std::string file = Root() + "Bericht -x.txt";
  WriteFile(file, "Hallo\n");
  ReportWatcher watcher;
  OpenDocument(file);
  ASSERT_TRUE(WaitUntil([] { return !Received().empty(); }));
  EXPECT_EQ(Received(), std::vector<std::string>{file});
  // A relative name that looks like an option reaches it as the file in the current folder.
  WriteFile(Root() + "-h.txt", "Hallo\n");
  std::filesystem::remove(RecordFile());
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Root());
  OpenDocument("-h.txt");
  std::filesystem::current_path(before);
  ASSERT_TRUE(WaitUntil([] { return !Received().empty(); }));
  EXPECT_EQ(Received(), std::vector<std::string>{Root() + "-h.txt"});
  EXPECT_TRUE(watcher.reports.empty());
}

TEST_F(OpenDocumentE2e, MissingFilesAndFoldersShowTheirNotices) {
  const QImage fileMissing = NoticePicture("Datei nicht gefunden");
  const QImage folderMissing = NoticePicture("Pfad nicht gefunden");
  ASSERT_FALSE(fileMissing.isNull() || folderMissing.isNull());
  ReportWatcher watcher;
  OpenDocument(Root() + "Fehlt.txt");
  OpenDocument(Root() + "Fehlt/Bericht.txt");
  ASSERT_EQ(watcher.reports.size(), 2u);
  EXPECT_EQ(watcher.reports[0].shown, Shown::Notice);
  EXPECT_EQ(watcher.reports[0].picture, fileMissing);
  EXPECT_EQ(watcher.reports[1].shown, Shown::Notice);
  EXPECT_EQ(watcher.reports[1].picture, folderMissing);
  EXPECT_EQ(watcher.reports[1].caption, "Flimmerbox 1.1");
  EXPECT_TRUE(Received().empty());
}

TEST_F(OpenDocumentE2e, WithoutAHandlerThePlainBoxSaysSo) {
  ReportWatcher watcher;
  OpenDocument("flimmerbox-none://www.example.org/");
  ASSERT_EQ(watcher.reports.size(), 1u);
  EXPECT_EQ(watcher.reports[0].shown, Shown::PlainBox);
  EXPECT_EQ(watcher.reports[0].text, "Fehler: Es existiert keine Verkn\xFCpfung mit der Datei");
  EXPECT_EQ(watcher.reports[0].caption, "Flimmerbox 1.1");
}

TEST_F(OpenDocumentE2e, AHandlerThatFailsIsReported) {
  ReportWatcher watcher;
  OpenDocument("flimmerbox-fail:x");
  ASSERT_EQ(watcher.reports.size(), 1u);
  EXPECT_EQ(watcher.reports[0].shown, Shown::PlainBox);
  EXPECT_EQ(watcher.reports[0].text, "Fehler: Der Dateiname ist ung\xFCltig");
}

// A browser that stays in the foreground: after about two seconds the opening counts
// as done, while timers went on meanwhile; the opener is reaped once it ends.
TEST_F(OpenDocumentE2e, ABrowserInTheForegroundDoesNotHoldTheProgram) {
  ASSERT_TRUE(Children().empty());
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(50);
  ReportWatcher watcher;
  QElapsedTimer took;
  took.start();
  OpenDocument("flimmerbox-slow:x");
  const qint64 elapsed = took.elapsed();
  EXPECT_GE(elapsed, 1900);
  EXPECT_LT(elapsed, 30000) << "waited for the browser to end";
  EXPECT_GE(ticks, 5) << "timers stood still while waiting";
  EXPECT_TRUE(watcher.reports.empty());
  ASSERT_TRUE(WaitUntil([] { return std::filesystem::exists(Root() + "slow.pid"); }));
  EXPECT_EQ(Children().size(), 1u) << "the opener still runs, waiting for the browser";
  ::kill(std::stoi(ReadFileBytes(Root() + "slow.pid")), SIGTERM);
  EXPECT_TRUE(WaitUntil([] { return Children().empty(); })) << "the opener was not reaped";
}

}  // namespace
