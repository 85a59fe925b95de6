#pragma once
// The program environment, process-wide: fixed during start-up, read everywhere.
// The program's own texts (name, title, date format) are Windows-1252. Folders and the
// parameters are the system's own bytes, as read, and go back to the system unchanged;
// shown to a person they join a message or the log through SystemName. Every folder
// text ends with "/" (on Windows "\").
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Icon.h"
#include "platform/SingleInstance.h"

extern std::string ProgramName;
extern std::string ProgramTitle;
extern std::int32_t ProgramVersion;
// The application object's icon; TIcon shares its data, so this is the same icon,
// not a copy of its pictures.
extern TIcon AppIcon;

extern std::string CommandParams;    // parameters joined by blanks, without "/L"
extern std::string ProgramDir;       // the executable's folder
extern std::string SavePath;         // where the INI file and the log live
extern std::string WindowsDir;       // the user's configuration folder
extern std::string ProgramFilesDir;  // the folder for installed programs
extern std::string PersonalDir;      // the user's documents folder
extern bool LogEnabled;
// Held while this instance runs, when the single-instance rule applied.
extern std::unique_ptr<InstanceLock> InstanceMutex;
extern std::string DateTextFormat;
