#pragma once
// The program's name, version and title, fixed before any window exists. The start-up
// may end the process early (ProgramExit from the environment); the shutdown runs then too.
#include <cstdint>
#include <string>

// The program's name and version: the hundreds are the major number, the rest the minor.
inline const std::string kProgramName = "Flimmerbox";
constexpr std::int32_t kProgramVersion = 101;

void InitProgramIdentity();
void DoneProgramIdentity();

// " 1.1" for version 101: a blank, the hundreds, a dot, the remainder, no padding.
std::string VersionSuffix(std::int32_t version);
