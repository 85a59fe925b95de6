#include "app/ProgramGlobals.h"

std::string ProgramName;
std::string ProgramTitle;
std::int32_t ProgramVersion = 0;
TIcon AppIcon;
std::string CommandParams;
std::string ProgramDir;
std::string SavePath;
std::string WindowsDir;
std::string ProgramFilesDir;
std::string PersonalDir;
bool LogEnabled = false;
std::unique_ptr<InstanceLock> InstanceMutex;
std::string DateTextFormat;
