#pragma once
// Whole-file reading, safe replacing and appending. Paths here are the system's own
// bytes, as the program keeps every path.
//
// On Windows the paths are the ANSI code page's bytes (the A calls), a descriptor is
// the file handle's value, and the POSIX details read as follows: "a symbolic link" is
// any reparse point, permissions are the read-only attribute (a new file has none,
// a replaced one keeps the old one's attributes, and a read-only one is not replaced),
// and the new file beside a save is named by GetTempFileNameA.
#include <cstddef>
#include <string>

enum class ReadResult { Missing, Read, Failed };

// Reads the whole file, never waiting on it. Missing: nothing of that name (or a
// parent is not a folder). Failed: the entry exists but is no plain file (a folder, a
// named pipe, a device), cannot be read (no permission, an I/O error), or holds more
// than limit bytes.
ReadResult ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit);

// The whole file, or the empty text when it cannot be read or holds more than 1 MiB;
// for small text files of the system (/proc, os-release, user-dirs.dirs) where a
// missing file says enough.
std::string ReadFileText(const std::string& path);

// Opens a plain file for appending and returns its descriptor, or -1. With
// createEmpty a missing file is created and an existing one emptied. Writes only into
// a regular file that has this one name: a symbolic link is never followed, a named
// pipe or device never waited on, and a folder, pipe, device or a file with further
// hard links is refused without being changed.
int OpenForAppending(const std::string& path, bool createEmpty);
// Hands the bytes to the file in one write; true when all of them went.
bool AppendToFile(int fd, const std::string& bytes);
// Closes a descriptor OpenForAppending gave.
void CloseFile(int fd);

// Replaces the file's content so that the file is always either the old or the new
// content: the bytes go into a new file beside it, which is flushed to disk and then
// renamed over the old one. The old file's permissions (and, where allowed, owner)
// are kept; a new file gets 0666 less the umask. A symbolic link stays a link: its
// target is replaced, but only for links that this user or the folder's owner made
// (another user's link in a shared folder fails). Returns false, leaving the old file
// untouched, on any failure.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);

// Creates the file with the bytes, all or nothing: they go into a new file beside it,
// flushed to disk, which takes the name only if no entry of that name exists (a link
// of that name is never followed). The file gets 0666 less the umask, so its owner may
// write it. Returns false, leaving nothing behind, on any failure.
bool CreateFileWithContents(const std::string& path, const std::string& bytes);

// True when an entry of that name exists (file, folder or anything else; symbolic
// links by their target).
bool EntryExists(const std::string& path);

// True when the entry exists and its owner may not write it, or this user may not.
bool EntryIsReadOnly(const std::string& path);
