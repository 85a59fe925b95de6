#include "app/DiagnosticLog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "app/ProgramGlobals.h"
#include "platform/qt/QtText.h"
#include "platform/SystemFacts.h"
#include "tests/TestSupport.h"
#include "text/Cp1252.h"
#include "text/TextHelpers.h"

namespace fs = std::filesystem;

namespace {

TEST(DateTimeText, DayAndHourWithoutLeadingZero) {
  std::tm a{};
  a.tm_year = 124, a.tm_mon = 2, a.tm_mday = 5, a.tm_hour = 9, a.tm_min = 7, a.tm_sec = 2;
  EXPECT_EQ(DateTimeText(a), "5.03.2024  9:07:02");
  std::tm b{};
  b.tm_year = 123, b.tm_mon = 11, b.tm_mday = 31, b.tm_hour = 23, b.tm_min = 59, b.tm_sec = 59;
  EXPECT_EQ(DateTimeText(b), "31.12.2023  23:59:59");
  std::tm c{};
  c.tm_year = -1, c.tm_mon = 0, c.tm_mday = 1;  // 1899 shows as 1999
  EXPECT_EQ(DateTimeText(c), "1.01.1999  0:00:00");
}

TEST(VersionTextOf, FollowsThePlatformTable) {
  const struct {
    unsigned id, major, minor;
    const char* servicePack;
    const char* text;
  } cases[] = {
      {1, 4, 0, "", "Win 95"},        {1, 4, 10, " A ", "Win 98 SE"},      {1, 4, 10, "", "Win 98"},
      {1, 4, 10, "A", "Win 98"},      {1, 4, 90, "", "Win ME"},            {1, 5, 3, "", "Win 5.3"},
      {2, 3, 51, "", "Win NT"},       {2, 4, 0, "", "Win NT"},             {2, 5, 0, "", "Win 2000/NT 5"},
      {2, 5, 1, "", "Win Whistler"},  {2, 6, 1, "", "Win 6.1"},            {3, 4, 0, "", "Win 4.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(VersionTextOf(c.id, c.major, c.minor, c.servicePack), c.text);
  const std::string here = WindowsVersionText().Utf8();
  EXPECT_TRUE(here.rfind("Linux ", 0) == 0 || here == "unbekannt") << here;
}

TEST(ScreenModeTextOf, LeavesOutARefreshRateOfZero) {
  EXPECT_EQ(ScreenModeTextOf(1024, 768, 32, 75), IntToGroupedText(1024) + " x 768 32bit  75 Hz");
  EXPECT_EQ(ScreenModeTextOf(800, 600, 16, 0), "800 x 600 16bit");
}

TEST(MeasureCpuMhz, CountsTicksPerMicrosecond) {
  EXPECT_EQ(MhzFromTicks(900000000ULL), 3000);
  EXPECT_EQ(MhzFromTicks(450000ULL), 2);          // 1.5 rounds to even
  EXPECT_EQ(MhzFromTicks((1ULL << 32) + 300000ULL), 1);  // modulo 2^32
}

// The counter runs at a fixed rate, whatever clock the processor runs at this moment.
// Between the two readings lie at least the 300 ms sleep and at most the whole call
// but its first 10 ms: the result lies between the rate over the whole call and that
// rate times the share of the call the readings can span.
TEST(MeasureCpuMhz, CountsTheCounterOverThreeHundredMilliseconds) {
  errno = 0;
  const int ownPriority = ::getpriority(PRIO_PROCESS, 0);
  ASSERT_EQ(errno, 0);
  ASSERT_EQ(::setpriority(PRIO_PROCESS, 0, 7), 0);
  const auto start = std::chrono::steady_clock::now();
  const std::uint64_t before = ReadTimeStampCounter();
  const int measured = MeasureCpuMhz();
  const std::uint64_t after = ReadTimeStampCounter();
  const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), 7) << "the priority is put back";
  ::setpriority(PRIO_PROCESS, 0, ownPriority);
  const double ticksPerMicro = static_cast<double>(after - before) / micros;
  EXPECT_GE(measured, std::floor(ticksPerMicro * 0.999)) << "over " << micros << " us";
  EXPECT_LE(measured, std::ceil(ticksPerMicro * (micros - 10000) / 300000 * 1.001)) << "over " << micros << " us";
}

// A number as the log writes it: one to three digits, then groups of three, each behind
// the thousands separator (as UTF-8, byte by byte).
std::string GroupedNumberPattern() {
  std::string separator;
  for (const unsigned char byte : Utf8FromCp1252(std::string(1, ThousandsSeparator()))) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    separator += escaped;
  }
  return "(0|[1-9]\\d{0,2}(" + separator + "\\d{3})*)";
}

std::string WithoutSeparators(const std::string& number) {
  std::string digits;
  for (const char c : number) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  return digits;
}

std::int64_t MemTotalKilobytes() {
  std::ifstream meminfo("/proc/meminfo");
  for (std::string line; std::getline(meminfo, line);) {
    if (line.rfind("MemTotal:", 0) == 0) return std::stoll(line.substr(9));
  }
  return -1;
}

class LogFile : public testing::Test {
 protected:
  void SetUp() override {
    root = MakeTempFolder("log");
    ProgramName = "Flimmerbox";
    ProgramTitle = "Flimmerbox";
    ProgramDir = "/opt/flimmerbox/";
    SavePath = root;
    LogEnabled = true;
  }
  void TearDown() override {
    LogEnabled = false;
    fs::remove_all(root);
  }
  std::string root;
};

TEST_F(LogFile, HoldsTheFourteenLinesInOrder) {
  CommandParams = "a /l b x/Ly";
  ModalAnswerer boxes;
  OpenDiagnosticLog();
  WriteLog("-Uti");
  WriteLog("-Utili");
  EXPECT_EQ(CommandParams, "a  b xy");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Logbuch wird gespeichert in: " + LowerGerman(root) + "Flimmerbox.log");
  const std::string log = ReadFileBytes(root + "Flimmerbox.log");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(log.substr(start, end - start));
  }
  EXPECT_EQ(start, log.size()) << "every line ends with CR LF";
  ASSERT_EQ(lines.size(), 14u) << log;
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  const std::string grouped = GroupedNumberPattern();
  const std::string patterns[] = {
      R"(\d{1,2}\.\d\d\.\d{4}  \d{1,2}:\d\d:\d\d)",
      "Programm:   " + exe,
      "Parameter:  a  b xy",
      "Prog\\.Titel: Flimmerbox",
      "Savepfad:  " + root,
      "Computername: .+",
      "Benutzer: .+",
      "Speed: " + grouped + " Mhz",
      R"((\d|[1-9]\d|100)% in use/)" + grouped + " MByte",
      "OS: (Linux .+|unbekannt)",
      "Screen: " + grouped + " x " + grouped + R"( \d+bit(  \d+ Hz)?)",
      "Disk /:" + grouped + R"( MB Type /:\d /:\d)",
      "-Uti",
      "-Utili",
  };
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(std::regex_match(lines[i], std::regex(patterns[i]))) << lines[i];
  // The total is the physical memory in bytes divided by 1 000 000.
  std::smatch total;
  ASSERT_TRUE(std::regex_search(lines[8], total, std::regex("/(.+) MByte")));
  EXPECT_EQ(WithoutSeparators(total[1]), std::to_string(MemTotalKilobytes() * 1024 / 1000000));
}

std::string AsciiLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A save folder in any script, or with a byte that is no UTF-8: the log goes into
// that very folder and names it with its own bytes; the notice shows it in German
// lower case (A to Z and Ä, Ö, Ü only), other scripts as they are.
TEST_F(LogFile, TheSaveFolderIsUsedAndShownAsTheSystemHasIt) {
  const struct {
    std::string folder;  // the system's bytes
    std::string shownFolder;
  } cases[] = {
      {"\xC3\x84\xC3\x96\xC3\x9C-Ordner", "\xC3\xA4\xC3\xB6\xC3\xBC-ordner"},  // ÄÖÜ-Ordner
      {"\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0",  // Программа
       "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0"},
      {"\xCE\xA6\xCE\xAC\xCE\xBA\xCE\xB5\xCE\xBB\xCE\xBF\xCF\x82 A", "\xCE\xA6\xCE\xAC\xCE\xBA\xCE\xB5\xCE\xBB\xCE\xBF\xCF\x82 a"},  // Φάκελος A
      {"\xE7\xA8\x8B\xE5\xBA\x8F", "\xE7\xA8\x8B\xE5\xBA\x8F"},  // 程序
      {"Caf\xE9", "caf\xEF\xBF\xBD"},  // Latin-1 é: no UTF-8, shown as U+FFFD, kept in the log
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    SavePath = root + c.folder + "/";
    fs::create_directory(SavePath);
    CommandParams = "/L";
    ModalAnswerer boxes;
    OpenDiagnosticLog();
    EXPECT_TRUE(LogEnabled);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0],
              QString::fromUtf8("Logbuch wird gespeichert in: " + AsciiLower(root) + c.shownFolder + "/Flimmerbox.log"));
    const std::string log = ReadFileBytes(SavePath + "Flimmerbox.log");
    EXPECT_NE(log.find("\r\nSavepfad:  " + SavePath + "\r\n"), std::string::npos) << log;
  }
}

// Anything but a plain file of its own at the log's path leaves the log off: a link
// is never followed (its target keeps its bytes), a hard link's other name is never
// written, a named pipe, device or folder is refused, and nothing waits for them.
TEST_F(LogFile, OnlyAPlainFileOfItsOwnBecomesTheLog) {
  const std::string log = root + "Flimmerbox.log";
  const std::string target = root + "bashrc";
  for (const Planted kind : {Planted::Symlink, Planted::DanglingSymlink, Planted::HardLink, Planted::NamedPipe,
                             Planted::Folder, Planted::Device}) {
    SCOPED_TRACE(NameOf(kind));
    std::ofstream(target, std::ios::binary) << "export PATH\n";
    Plant(kind, log, target);
    // With no reader on a pipe, a blocking open would wait for ever: a child tries.
    const auto appended = RunInChild(5, [] {
      LogEnabled = true;
      WriteLog("-Uti");
      return 0;
    });
    EXPECT_TRUE(appended) << "writing the log waited";
    // With a reader, a pipe opens at once: the log must still refuse it.
    std::optional<PipeReader> reader;
    if (kind == Planted::NamedPipe) reader.emplace(log);
    CommandParams = "/L";
    ModalAnswerer boxes;
    OpenDiagnosticLog();
    WriteLog("-Uti");
    EXPECT_FALSE(LogEnabled);
    EXPECT_EQ(ReadFileBytes(target), "export PATH\n");
    EXPECT_FALSE(fs::exists(target + ".missing"));
    if (reader) {
      EXPECT_TRUE(reader->Empty()) << "the pipe got the log";
    }
    fs::remove_all(log);
  }
}

TEST_F(LogFile, AFolderWithoutRoomForTheLogStartsNormallyWithoutOne) {
  std::ofstream(root + "datei") << "x";
  SavePath = root + "datei/";
  CommandParams = "/L";
  ModalAnswerer boxes;
  OpenDiagnosticLog();
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_FALSE(LogEnabled);
  WriteLog("-Uti");
  EXPECT_FALSE(fs::exists(root + "datei/Flimmerbox.log"));
}

TEST_F(LogFile, WriteLogCreatesADeletedLogAnewAndNothingWhenOff) {
  WriteLog("erste");
  fs::remove(root + "Flimmerbox.log");
  WriteLog("zweite");
  EXPECT_EQ(ReadFileBytes(root + "Flimmerbox.log"), "zweite\r\n");
  LogEnabled = false;
  fs::remove(root + "Flimmerbox.log");
  WriteLog("dritte");
  EXPECT_FALSE(fs::exists(root + "Flimmerbox.log"));
}

TEST_F(LogFile, ACapitalNameGivesAProperCaseFileName) {
  ProgramName = "FLIMMERBOX";
  EXPECT_EQ(LogFilePath(), root + "Flimmerbox.log");
  ProgramName = "FlimmerBox";
  EXPECT_EQ(LogFilePath(), root + "FlimmerBox.log");
}

TEST(DiskLine, ShowsFreeSpaceAndTypesOfBothFolders) {
  const std::string line = DiskLine("/no/such/", "/no/such/either/").Utf8();
  EXPECT_EQ(line, "Disk /:0 MB Type /:1 /:1");
}

}  // namespace
