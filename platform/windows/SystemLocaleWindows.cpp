#include "platform/SystemLocale.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/windows/CodePages.h"

namespace {

constexpr UINT kAscii = 20127;

// A UTF-16 text as UTF-8; nothing when it holds a lone surrogate.
std::optional<std::string> Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  std::string utf8 = CodePageFromWide(wide, CP_UTF8, WC_ERR_INVALID_CHARS);
  if (utf8.empty()) return std::nullopt;
  return utf8;
}

std::string UpperAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The number after a prefix, as in "CP1251" or "WINDOWS-1252"; 0 when the rest of the
// name is not a plain decimal number.
UINT NumberAfter(const std::string& name, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  if (name.size() <= length || name.compare(0, length, prefix) != 0) return 0;
  UINT number = 0;
  for (std::size_t i = length; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || number > 100000) return 0;
    number = number * 10 + static_cast<UINT>(name[i] - '0');
  }
  return number;
}

// The Windows code page of a code set named as POSIX systems name them (letter case
// ignored); 0 for a name it does not know.
UINT CodePageOf(const std::string& codeset) {
  const std::string name = UpperAscii(codeset);
  if (name == "UTF-8" || name == "UTF8") return CP_UTF8;
  if (name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII") return kAscii;
  if (name == "KOI8-R") return 20866;
  if (name == "KOI8-U") return 21866;
  if (name == "ISO-8859-13") return 28603;
  if (name == "ISO-8859-15") return 28605;
  if (const UINT part = NumberAfter(name, "ISO-8859-"); part >= 1 && part <= 9) return 28590 + part;
  for (const char* prefix : {"CP", "WINDOWS-", "IBM"}) {
    if (const UINT page = NumberAfter(name, prefix); page != 0 && IsValidCodePage(page)) return page;
  }
  return 0;
}

// A text of one code page in another, through UTF-16; a character the target lacks
// becomes "?" (the code page's default character), a malformed source byte U+FFFD.
std::string Reencoded(const std::string& text, UINT from, UINT to) {
  return CodePageFromWide(WideFromCodePage(text, from), to);
}

}  // namespace

// Windows gives the separator in UTF-16; it is handed on as UTF-8.
std::string SystemLocale::ThousandsSeparatorText() const {
  wchar_t separator[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  if (length <= 1) return {};
  return Utf8FromWide(std::wstring(separator, static_cast<std::size_t>(length - 1))).value_or(std::string());
}

std::string SystemLocale::CodeSet() const { return "UTF-8"; }

std::optional<std::string> SystemLocale::ToUtf8(const std::string& text, const std::string& codeset) const {
  const UINT codePage = CodePageOf(codeset);
  if (codePage == 0) return std::nullopt;
  // Windows reads a byte above 0x7F in ASCII as the byte without its top bit.
  const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (codePage == kAscii && !std::all_of(text.begin(), text.end(), isAscii)) return std::nullopt;
  if (text.empty()) return std::string();
  const std::wstring wide = WideFromCodePage(text, codePage, MB_ERR_INVALID_CHARS);
  if (wide.empty()) return std::nullopt;
  return Utf8FromWide(wide);
}

// The "A" calls give names, and take text, in the ANSI code page.
std::string SystemLocale::NameToUtf8(const std::string& systemBytes) const {
  return Reencoded(systemBytes, CP_ACP, CP_UTF8);
}

std::string SystemLocale::SystemTextFromUtf8(const std::string& utf8) const { return Reencoded(utf8, CP_UTF8, CP_ACP); }

const LocaleFacts& SystemLocaleFacts() {
  static const SystemLocale locale;
  return locale;
}
