#pragma once
// Helpers of the Windows services' tests: private folders, raw files, the registry
// and helper processes of the same test program.
#include <windows.h>

#include <string>

// A new empty folder under the temporary folder, with a trailing "\".
std::string MakeTempFolder(const std::string& name);
// The file's bytes, or "<missing>".
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The names in the folder, "." and ".." left out, joined with "|" in listing order.
std::string FolderNames(const std::string& folder);

// Starts this test program again with the arguments; the handle of its process, or
// nullptr.
HANDLE StartHelper(const std::string& arguments);
// A named event for talking to a helper, made unsignalled (manual reset).
HANDLE MakeEvent(const std::string& name);
// Waits for the process to end and closes its handle; its exit code, or -1 when it did
// not end within the time.
int WaitForHelper(HANDLE process, DWORD timeoutMs);

// The helpers' work (the program's main picks them by the first argument).
int HoldMutexUntilAsked(const std::string& name);
int ShowWindowsUntilAsked(const std::string& name);
