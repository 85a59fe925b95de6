#pragma once
// The user's locale as the system keeps it. One header, one source per system:
// posix/SystemLocalePosix.cpp (the numeric locale named by LC_ALL, LC_NUMERIC or LANG; iconv)
// and windows/SystemLocaleWindows.cpp (the user's default locale; the code-page conversions).
#include "text/LocaleFacts.h"

class SystemLocale : public LocaleFacts {
 public:
  std::string ThousandsSeparatorText() const override;
  std::string CodeSet() const override;
  std::optional<std::string> ToUtf8(const std::string& text, const std::string& codeset) const override;
  std::string NameToUtf8(const std::string& systemBytes) const override;
  std::string SystemTextFromUtf8(const std::string& utf8) const override;
};
