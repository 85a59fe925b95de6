#pragma once
// The few registry values the start-up reads and writes. On Windows they are the real
// registry's, read and written with the A calls, so the values are the ANSI code
// page's bytes; "Personal" is read from "User Shell Folders" (with its variables
// expanded) and else from "Shell Folders", and written into both.
//
// Elsewhere they are kept in a small store of the program's own: an INI file in the
// user's configuration folder, one section per hive and key, one entry per value, in
// the settings file's format (CR LF, a section up to its first empty line, names
// compared without regard to the case of ASCII letters). A value the store does not
// hold is read from the system where it has one: "ProgramFilesDir" is /opt when that
// folder exists, "Personal" is the documents folder of the user's user-dirs.dirs.
// Writes go into the store only, never into the desktop's own files. The values are
// folders, kept in the system's own bytes (the store takes bytes as they are); key
// and value names are the program's own ASCII texts.
#include <optional>
#include <string>

enum class RegistryHive { LocalMachine, CurrentUser };

extern const char* const kMachineKey;       // Software\Microsoft\Windows\CurrentVersion
extern const char* const kShellFoldersKey;  // ...\Explorer\User Shell Folders

std::optional<std::string> ReadRegistryText(RegistryHive hive, const std::string& key, const std::string& name);
// False when the store cannot be written; the caller goes on without it.
bool WriteRegistryText(RegistryHive hive, const std::string& key, const std::string& name, const std::string& value);
// The store's file, empty when there is no configuration folder (and on Windows,
// where the registry keeps the values).
std::string RegistryStorePath();
