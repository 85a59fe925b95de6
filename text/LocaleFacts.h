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
};

// The locale facts of the system the program runs on, for the whole process.
const LocaleFacts& SystemLocaleFacts();
