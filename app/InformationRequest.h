#pragma once
// The two questions every command-line program answers before anything else: what it
// is for ("--help") and which version it is ("--version"). They are answered on
// standard output without a display, a lock, a probe file or a log; every other
// parameter is the start-up's.
#include <string>
#include <vector>

#include "text/ReadableText.h"

enum class InformationRequest { None, Help, Version };

// The first parameter that is exactly "--help" or "--version"; a lone "--" ends the
// search, so that what follows it is never taken for a question.
InformationRequest FindInformationRequest(const std::vector<std::string>& parameters);

// "Flimmerbox 1.1".
ReadableText VersionText();
// A short German usage: the call, the parameters, the keys and where the settings live.
// `command` is the name the program was started by, as the system has it.
ReadableText UsageText(const std::string& command);

// Writes the answer on the program's standard output, as the system shows text there
// (platform/StandardOutput.h); true when it was shown whole, and when there was no
// question to answer.
bool AnswerInformationRequest(InformationRequest request, const std::string& command);
