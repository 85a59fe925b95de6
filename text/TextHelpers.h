#pragma once
// Text and number helpers shared by the whole program. Texts are Windows-1252 byte
// strings; positions are 1-based and 0 means "not found". None of them fails: every
// input, empty or malformed, has a defined result.
#include <cstdint>
#include <string>
#include <vector>

// Colour value as the drawing layer takes it: 0x00BBGGRR, 0x80000000 + n for system
// colour n, 0x1FFFFFFF for no colour.
using Color = std::uint32_t;

std::int64_t ParseNumber(const std::string& text);
std::string IntToText(std::int64_t value);
std::string IntToGroupedText(std::int64_t value);
std::string IntToGroupedText(std::int64_t value, char separator);
std::string IntToPaddedText(std::int64_t value, std::uint8_t width);

std::int32_t LastPos(const std::string& part, const std::string& text);
bool Contains(const std::string& part, const std::string& text);
bool ContainsNoCase(const std::string& part, const std::string& text);
std::int32_t CountOccurrences(const std::string& part, const std::string& text);

std::string UpperText(const std::string& text);
char UpperChar(char c);
std::string LowerGerman(const std::string& text);
std::string ProperCase(const std::string& text);
std::string TrimText(const std::string& text);
// The text up to its first NUL, split into lines at CR LF, CR or LF, as the settings
// file and the folder store read their files; a last line without a line end counts.
std::vector<std::string> SplitLines(const std::string& bytes);
std::string LeftPart(const std::string& text, std::int32_t n);
std::string TailFrom(const std::string& text, std::int32_t n);
std::string IfText(bool flag, const std::string& whenTrue, const std::string& whenFalse);

Color ColorFromName(const std::string& name);
void ReplaceAllNoCase(std::string& text, const std::string& find, const std::string& replacement);

class LocaleFacts;

// The thousands separator of the user's numeric locale (SystemLocaleFacts), read once
// per process.
char ThousandsSeparator();
// How a locale's thousands-separator string, written in the locale's code set, becomes
// one Windows-1252 character: its first character, "," when it is empty or has no
// Windows-1252 form, or when the code set cannot be read.
char ThousandsSeparatorFrom(const LocaleFacts& locale);
