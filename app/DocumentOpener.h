#pragma once
// Opening a file, a folder or a web address with the program the desktop associates
// with it (for a web address, the default browser), and telling the user in German
// when that fails.
#include <cstdint>
#include <string>

// Hands the target to the desktop's opener and reports a failure with
// ReportShellError; the caller learns nothing of the outcome. The target is a web
// address or a path, in the system's own bytes; it reaches the opener unchanged (a
// relative path made absolute from the current folder). Waits about two seconds at
// most for the opener's answer, painting and timers going on meanwhile.
void OpenDocument(const std::string& target);

// Shows the message for a shell result code: the notice for 2, 3, 5 and 32, the plain
// message box for the other codes from 1 to 31; nothing for 0, negative codes and
// codes above 32 (success).
void ReportShellError(std::int32_t code);
