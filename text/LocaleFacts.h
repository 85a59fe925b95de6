#pragma once
// What the text helpers need to know of the user's locale, and the one conversion they
// need: an interface, so that the helpers call no system function themselves. The
// platform layer implements it for the system the program is built for
// (platform/posix, platform/windows) and defines SystemLocaleFacts().
#include <optional>
#include <string>

class LocaleFacts {
 public:
  virtual ~LocaleFacts() = default;

  // The thousands separator of the user's numeric locale, as that locale writes it,
  // in the code set that CodeSet() names ("UTF-8", "ISO-8859-1", "KOI8-R", ...).
  virtual std::string ThousandsSeparatorText() const = 0;
  virtual std::string CodeSet() const = 0;

  // A text written in the named code set, as UTF-8; nothing when the code set is
  // unknown here or the text is not valid in it.
  virtual std::optional<std::string> ToUtf8(const std::string& text, const std::string& codeset) const = 0;

  // A name as the system hands it to the program (a path, a parameter, a host or user
  // name) as a person reads it, in UTF-8. POSIX systems keep names as bytes, which are
  // taken as they are; Windows gives them in its ANSI code page, which is converted.
  virtual std::string NameToUtf8(const std::string& systemBytes) const = 0;
  // Readable text (UTF-8) in the system's own text encoding, as its text files and
  // pipes hold it: UTF-8 on POSIX systems, the ANSI code page on Windows, where a
  // character the code page lacks becomes "?".
  virtual std::string SystemTextFromUtf8(const std::string& utf8) const = 0;
};

// The locale facts of the system the program runs on, for the whole process.
const LocaleFacts& SystemLocaleFacts();
