#pragma once
// The program's environment, fixed before any window exists: parameters, folders,
// the save folder, the single-instance rule and the diagnostic log.
#include <functional>
#include <string>
#include <vector>

// Ends start-up early with an exit code; the program body still runs its shutdown.
struct ProgramExit {
  int code;
};

// Throws ProgramExit{0} for a refused second instance, ProgramExit{2} when a
// protected text was altered. A second instance is refused also when the lock cannot
// be had at all.
void InitProgramEnvironment(bool singleInstance);
// How this instance brings its window to the front when a later start asks it to,
// with that start's activation token; the program body hands it over before the
// start-up runs. Without one, such a request is answered and nothing moves.
void SetRaiseRequestHandler(std::function<void(const std::string& token)> raise);
void DoneProgramEnvironment();

// Trimmed, ending with "/" (on Windows "\"), a first letter a to z upper-cased; texts
// shorter than 3 characters stay as they are. Folders are the system's bytes, here as
// everywhere.
std::string NormalizeDir(const std::string& text);
// Whether the folder (or, for up to 3 characters, the file system) exists.
bool PathAvailable(const std::string& path);

// Parameters joined by single blanks, trimmed at both ends.
std::string JoinParameters(const std::vector<std::string>& parameters);
// The first candidate folder in which a file can be created and deleted; the last
// candidate when none.
std::string ProbeSaveFolder(const std::vector<std::string>& candidates);
