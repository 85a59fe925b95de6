#pragma once
// Opening a file, a folder or a web address with the desktop's opener, xdg-open, which
// honours the user's default browser and file associations. The outcome is told in
// the shell's result codes: above 32 success, else one of
//   2 no such file, 3 no such folder on the way, 5 the target cannot be read,
//   8 not enough memory, 27 the associated program could not be run or the name is
//   not acceptable, 29 another failure, 31 nothing is associated with the target.
#include <cstdint>
#include <string>

constexpr std::int32_t kShellOpened = 42;
constexpr std::int32_t kShellFileNotFound = 2;
constexpr std::int32_t kShellPathNotFound = 3;
constexpr std::int32_t kShellAccessDenied = 5;
constexpr std::int32_t kShellOutOfMemory = 8;
constexpr std::int32_t kShellAssociationBroken = 27;
constexpr std::int32_t kShellOtherFailure = 29;
constexpr std::int32_t kShellNoAssociation = 31;

// How long the opener may take to answer. It may run the browser in the foreground,
// so an opener still running then counts as success; it is reaped when it ends.
constexpr int kOpenerAnswerMs = 2000;

// Hands the target (the system's own bytes) to the opener as its one argument, with
// no shell between, and answers with the code of the outcome. The event loop goes on
// (timers, painting, but no user input) while it waits.
std::int32_t ShellOpen(const std::string& target);

// The steps of ShellOpen, each on its own.

// A web address or other URL: a scheme ("https", "mailto", "file", ...) and a colon
// in front. Everything else is a path.
bool IsAddress(const std::string& target);
// What the opener is given: an address unchanged, a relative path joined to the
// folder, so that no argument starts with "-" and reads as an option.
std::string OpenerArgument(const std::string& target, const std::string& currentFolder);
// For an absolute path: 0 when the file or folder is there and readable, else the
// code that says why not. A path ending in "/" names a folder.
std::int32_t LocalTargetCode(const std::string& path);
// The code for the opener's wait status (as waitpid gives it).
std::int32_t OpenerExitCode(int waitStatus);
// The code for an error number of starting the opener.
std::int32_t SpawnErrorCode(int error);

// On Windows ShellExecuteA itself opens the target, and this gives the code for what
// it returned: above 32 as it is, 0 (out of resources) as 8, a program that is no
// valid executable (11) as 27, sharing, DDE and DLL failures (26, 28-30, 32) as 29,
// the table's own codes as they are, anything else as 29.
std::int32_t ShellExecuteCode(std::intptr_t result);
