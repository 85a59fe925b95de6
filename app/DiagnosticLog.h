#pragma once
// The diagnostic log that "/L" switches on: a text file in the save folder with the
// start time, the program, its parameters and facts about the machine.
#include <cstdint>
#include <ctime>
#include <string>

#include "text/ReadableText.h"

void OpenDiagnosticLog();
// Appends one line; does nothing while the log is off. A line is text a person reads:
// the program's words as they are, names of the system through SystemName.
void WriteLog(const ReadableText& line);
// SavePath + the file name + ".log", in the system's bytes.
std::string LogFilePath();

// "5.03.2024  9:07:02": day and hour without, month, minute, second with a leading zero.
std::string DateTimeText(const std::tm& moment);
ReadableText ComputerNameText();
ReadableText UserNameText();
ReadableText WindowsVersionText();
// The version text of a (platform id, major, minor, service pack) record.
std::string VersionTextOf(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor,
                          const std::string& servicePack);
std::string ScreenModeText();
std::string ScreenModeTextOf(int width, int height, int bitsPerPixel, int refreshRate);
std::int32_t MeasureCpuMhz();
// The clock from a counter difference over 300 ms, as MeasureCpuMhz computes it.
std::int32_t MhzFromTicks(std::uint64_t ticks);
// Memory load in percent, or with total the physical memory in bytes.
std::int64_t MemoryFigure(bool total);
// The drive-type code of the file system holding the folder (system bytes).
std::int32_t DriveTypeOf(const std::string& folder);
ReadableText DiskLine(const std::string& savePath, const std::string& programDir);
