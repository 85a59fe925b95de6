#pragma once
// The program's identity, process-wide. Texts are Windows-1252.
#include <QIcon>
#include <cstdint>
#include <string>

extern std::string ProgramName;
extern std::string ProgramTitle;
extern std::int32_t ProgramVersion;
// The application object's icon; QIcon shares its data, so this is the same icon,
// not a copy of its pictures.
extern QIcon AppIcon;
