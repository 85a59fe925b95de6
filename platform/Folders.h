#pragma once
// Where things are on this system: the executable, the user's folders, and the
// probing of folders. Paths, parameters and environment values are the system's own
// bytes, passed on unchanged; folder texts returned here have no trailing "/".
// On Windows they are the ANSI code page's bytes with "\" between the names, and only
// a drive's root ("C:\") ends in one.
#include <string>
#include <vector>

// Keeps the command line as main() received it, before Qt takes its options out.
void SetCommandLine(int argc, char** argv);
// The parameters after the program name; empty arguments are no parameters.
std::vector<std::string> CommandLineParameters();

std::string ExecutablePath();  // from /proc/self/exe; on Windows GetModuleFileNameA
// The executable's file name without its folder, in the system's own bytes.
std::string ExecutableFileName();
std::string HomeFolder();      // $HOME, else the passwd entry; empty when neither
// $XDG_CONFIG_HOME, else $HOME/.config; empty when neither can be found. On Windows
// the user's application data folder.
std::string ConfigFolder();
// On Windows only: the Windows folder (GetWindowsDirectoryA); empty when unknown.
std::string WindowsFolder();
// A folder for this user's lock and socket: $XDG_RUNTIME_DIR when it is a folder of
// this user's that no one else may enter, else /tmp/NAME-UID, created with mode 0700
// and checked the same way (a link of that name does not count); empty when neither
// will do. Not on Windows, where the single instance needs no folder.
std::string RuntimeFolder(const std::string& programName);

// Creates the folder with mode 0700 (less the umask); false when it could not be
// made, also when an entry of that name is there already.
bool CreatePrivateFolder(const std::string& path);
// True when the folder can be listed (it exists and is a folder).
bool FolderListable(const std::string& path);
// True when the file system holding the path can report its free space.
bool FileSystemReady(const std::string& path);
// Creates `file` for writing and deletes it again; true when that worked. A file or
// symbolic link of that name is replaced (a link is never followed); anything else
// of that name (a named pipe, a device, a folder) makes it false at once.
bool ProbeWritable(const std::string& file);
