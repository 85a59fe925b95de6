#pragma once
// Whole-file reading and safe replacing. Paths here are the operating system's own
// (UTF-8 bytes); the program converts its Windows-1252 texts before calling.
#include <string>

enum class ReadResult { Missing, Read, Failed };

// Reads the whole file. Missing: nothing of that name (or a parent is not a folder).
// Failed: the entry exists but cannot be read (no permission, a folder, an I/O error).
ReadResult ReadWholeFile(const std::string& path, std::string& bytes);

// The whole file, or the empty text when it cannot be read; for small text files of
// the system (/proc, os-release, user-dirs.dirs) where a missing file says enough.
std::string ReadFileText(const std::string& path);

// Replaces the file's content so that the file is always either the old or the new
// content: the bytes go into a new file beside it, which is flushed to disk and then
// renamed over the old one. The old file's permissions (and, where allowed, owner)
// are kept; a new file gets 0666 less the umask. A symbolic link stays a link: its
// target is replaced. Returns false, leaving the old file untouched, on any failure.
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
