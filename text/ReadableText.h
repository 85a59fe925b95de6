#pragma once
// Text that a person reads: a message, a line of the log, a window title. It is
// Unicode, held as UTF-8, and made of two kinds of pieces, each converted once, where
// it joins:
// - the program's own texts (Windows-1252, like every other std::string of the
//   program's words), which join as they are: "Datei " + ... + " kann nicht ..."
// - names as the system has them (file and folder names, command-line parameters,
//   environment values, host and user names: the system's own bytes), which join
//   only through SystemName(). On Linux a name keeps its bytes, so a Cyrillic folder
//   reads in Cyrillic; a byte that is no UTF-8 stays too, and the log keeps it while a
//   dialog shows a replacement character. On Windows a name comes in the ANSI code
//   page and is converted from it.
// Paths themselves never become readable text until they are shown: they stay in the
// system's bytes from where they are read until they reach the system again.
#include <iosfwd>
#include <string>

class ReadableText {
 public:
  ReadableText() = default;
  // A text of the program's own, in Windows-1252.
  ReadableText(const std::string& programText);  // NOLINT(google-explicit-constructor)
  ReadableText(const char* programText);         // NOLINT(google-explicit-constructor)

  // Already UTF-8 (or a name's own bytes).
  static ReadableText FromUtf8(std::string utf8);

  const std::string& Utf8() const { return utf8_; }
  bool empty() const { return utf8_.empty(); }

  ReadableText& operator+=(const ReadableText& more);
  friend ReadableText operator+(ReadableText left, const ReadableText& right) { return left += right; }
  friend bool operator==(const ReadableText& left, const ReadableText& right) = default;

  // The German lower-casing of LowerGerman (A to Z, Ä, Ö, Ü), applied to the
  // characters of this text; everything else stays as it is.
  ReadableText LowerCaseGerman() const;

 private:
  std::string utf8_;
};

// A name as the system has it, by the system's own rule (LocaleFacts::NameToUtf8): on
// Linux its bytes, unchanged; on Windows converted from the ANSI code page.
ReadableText SystemName(const std::string& systemBytes);

std::ostream& operator<<(std::ostream& out, const ReadableText& text);
