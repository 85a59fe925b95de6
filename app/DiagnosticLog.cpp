#include "app/DiagnosticLog.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "app/ProgramGlobals.h"
#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/SystemFacts.h"
#include "text/Cp1252.h"
#include "text/LocaleFacts.h"
#include "text/TextHelpers.h"

namespace {

// The file is the system's text, like every other file its user reads: UTF-8 on Linux,
// the ANSI code page on Windows.
bool AppendLine(int fd, const ReadableText& line) {
  const std::string bytes = SystemLocaleFacts().SystemTextFromUtf8(line.Utf8()) + "\r\n";
  return AppendToFile(fd, bytes);
}

// The log goes only into a plain file of its own name: a symbolic link, a named pipe,
// a device or a folder of that name leaves the log off, and nothing waits for it.
int OpenLog(bool createEmpty) { return OpenForAppending(LogFilePath(), createEmpty); }

}  // namespace

std::string LogFilePath() {
  const std::string name = UpperText(ProgramName) == ProgramName ? ProperCase(LowerGerman(ProgramName)) : ProgramName;
  return SavePath + Utf8FromCp1252(name + ".log");
}

void OpenDiagnosticLog() {
  ReplaceAllNoCase(CommandParams, "/L", "");  // only the bytes of "/L" or "/l" go; the others stay as they are
  CommandParams = TrimText(CommandParams);
  ShowPlainMessage("Logbuch wird gespeichert in: " + SystemName(SavePath).LowerCaseGerman() + ProgramName + ".log");
  const int fd = OpenLog(true);
  LogEnabled = fd >= 0;
  if (LogEnabled) {
    AppendLine(fd, DateTimeText(LocalTimeNow()));
    AppendLine(fd, "Programm:   " + SystemName(ExecutablePath()));
    AppendLine(fd, "Parameter:  " + SystemName(CommandParams));
    AppendLine(fd, "Prog.Titel: " + ProgramTitle);
    CloseFile(fd);
  }
  WriteLog("Savepfad:  " + SystemName(SavePath));
  WriteLog("Computername: " + ComputerNameText());
  WriteLog("Benutzer: " + UserNameText());
  WriteLog("Speed: " + IntToGroupedText(MeasureCpuMhz()) + " Mhz");
  WriteLog(IntToGroupedText(MemoryFigure(false)) + "% in use/" + IntToGroupedText(MemoryFigure(true) / 1000000) +
           " MByte");
  WriteLog("OS: " + WindowsVersionText());
  WriteLog("Screen: " + ScreenModeText());
  WriteLog(DiskLine(SavePath, ProgramDir));
}

// A line that cannot be written is dropped; the program goes on.
void WriteLog(const ReadableText& line) {
  if (!LogEnabled) return;
  int fd = OpenLog(false);
  if (fd < 0) fd = OpenLog(true);
  if (fd < 0) return;
  AppendLine(fd, line);
  CloseFile(fd);
}

std::string DateTimeText(const std::tm& moment) {
  int year = moment.tm_year + 1900;
  if (year < 1900) year += 100;
  return IntToText(moment.tm_mday) + "." + IntToPaddedText(moment.tm_mon + 1, 2) + "." + IntToPaddedText(year, 4) +
         "  " + IntToText(moment.tm_hour) + ":" + IntToPaddedText(moment.tm_min, 2) + ":" +
         IntToPaddedText(moment.tm_sec, 2);
}

ReadableText ComputerNameText() { return SystemName(SystemHostName()); }

ReadableText UserNameText() { return SystemName(SystemUserName()); }

std::string VersionTextOf(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor,
                          const std::string& servicePack) {
  const std::string numbers = IntToText(major) + "." + IntToText(minor);
  std::string text = numbers;
  if (platformId == 1) {
    if (major == 4 && minor == 0) text = "95";
    if (major == 4 && minor == 10) text = servicePack.size() >= 2 && servicePack[1] == 'A' ? "98 SE" : "98";
    if (major == 4 && minor == 90) text = "ME";
  } else if (platformId == 2) {
    if (major <= 4) text = "NT";
    if (major == 5 && minor == 0) text = "2000/NT 5";
    if (major == 5 && minor == 1) text = "Whistler";
  }
  return "Win " + text;
}

// On Windows the version GetVersionExA gives, by the table of VersionTextOf; on Linux
// the system's name and release and the distribution, without "Win ".
ReadableText WindowsVersionText() {
#ifdef _WIN32
  const std::optional<WindowsVersion> version = ReadWindowsVersion();
  if (!version) return "unbekannt";
  return VersionTextOf(version->platformId, version->major, version->minor, version->servicePack);
#else
  const std::string text = SystemVersionText();
  return text.empty() ? ReadableText("unbekannt") : SystemName(text);
#endif
}

std::string ScreenModeTextOf(int width, int height, int bitsPerPixel, int refreshRate) {
  std::string text = IntToGroupedText(width) + " x " + IntToGroupedText(height) + " " + IntToText(bitsPerPixel) + "bit";
  if (refreshRate != 0) text += "  " + IntToText(refreshRate) + " Hz";
  return text;
}

std::string ScreenModeText() {
  const std::optional<ScreenMode> mode = PrimaryScreenMode();
  if (!mode) return ScreenModeTextOf(0, 0, 0, 0);
  return ScreenModeTextOf(mode->width, mode->height, mode->bitsPerPixel, mode->refreshRate);
}

std::int32_t MhzFromTicks(std::uint64_t ticks) {
  const auto low = static_cast<std::uint32_t>(ticks);  // modulo 2^32
  return static_cast<std::int32_t>(std::nearbyint(low / 300000.0));
}

// Measures the time-stamp counter over 300 ms at the highest priority the process
// may take; a refusal to raise it is ignored, and the priority is put back after.
std::int32_t MeasureCpuMhz() {
  const std::optional<int> oldPriority = ProcessPriority();
  (void)SetProcessPriority(-20);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::uint64_t t0 = ReadTimeStampCounter();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::uint64_t t1 = ReadTimeStampCounter();
  if (oldPriority) (void)SetProcessPriority(*oldPriority);
  return MhzFromTicks(t1 - t0);
}

std::int64_t MemoryFigure(bool total) {
  const auto status = ReadMemoryStatus();
  if (!status) return 0;
  return total ? status->totalBytes : status->loadPercent;
}

std::int32_t DriveTypeOf(const std::string& folder) { return DriveTypeOfFolder(folder); }

ReadableText DiskLine(const std::string& savePath, const std::string& programDir) {
  const ReadableText s = SystemName(LeftPart(savePath, 1));
  const ReadableText p = SystemName(LeftPart(programDir, 1));
  const std::int64_t free = FreeBytesOf(savePath);
  return "Disk " + s + ":" + IntToGroupedText(free / 1000000) + " MB" + " " + "Type " + s + ":" +
         IntToText(DriveTypeOf(savePath)) + " " + p + ":" + IntToText(DriveTypeOf(programDir));
}
