#pragma once
// The program's environment, fixed before any window exists: parameters, folders,
// the save folder, the single-instance rule and the diagnostic log.
#include <string>
#include <vector>

// Ends start-up early with an exit code; the program body still runs its shutdown.
struct ProgramExit {
  int code;
};

// Throws ProgramExit{0} for a refused second instance, ProgramExit{2} when a
// protected text was altered.
void InitProgramEnvironment(bool singleInstance);
void DoneProgramEnvironment();

// Trimmed, ending with "/", a first letter a to z upper-cased; texts shorter than 3
// characters stay as they are. Folders are the system's bytes, here as everywhere.
std::string NormalizeDir(const std::string& text);
// Whether the folder (or, for up to 3 characters, the file system) exists.
bool PathAvailable(const std::string& path);

// Parameters joined by single blanks, trimmed at both ends.
std::string JoinParameters(const std::vector<std::string>& parameters);
// The first candidate folder in which a file can be created and deleted; the last
// candidate when none.
std::string ProbeSaveFolder(const std::vector<std::string>& candidates);
