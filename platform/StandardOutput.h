#pragma once
// An answer for the user on the program's standard output (the answers to --help and
// --version), as the system shows text: on Linux UTF-8, as it is. On Windows a console
// shows it in its own characters, whatever its code page: the program's console, or
// the one it was started from, since a program with windows has none of its own; a
// file or a pipe gets the ANSI code page with CR LF, as Windows programs write them.
// Started without any (from a shortcut), the answer is shown in a message box of that
// title instead.
#include <string>

// The text in UTF-8 with "\n" ending its lines; true when it was shown whole.
bool AnswerOnStandardOutput(const std::string& utf8, const std::string& titleUtf8);
