#include "text/TextHelpers.h"

#include <array>
#include <cstring>

#include "text/Cp1252.h"
#include "text/LocaleFacts.h"

namespace {

constexpr std::array<char, 256> MakeUpperTable() {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    int upper = c;
    if (c >= 'a' && c <= 'z') upper = c - 32;
    if ((c >= 0xE0 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFE)) upper = c - 32;
    if (c == 0xFF) upper = 0x9F;
    if (c == 0x9A || c == 0x9C || c == 0x9E) upper = c - 0x10;
    table[c] = static_cast<char>(upper);
  }
  return table;
}

constexpr std::array<char, 256> kUpper = MakeUpperTable();

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a signed integer in a 64-bit two's-complement register as described for
// ParseNumber: blanks, sign, "$"/"0x" prefix, digits up to the first other character.
std::int64_t ReadInteger(const std::string& s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == ' ') ++i;
  bool negative = false;
  if (i < n && s[i] == '-') {
    negative = true;
    ++i;
  } else if (i < n && s[i] == '+') {
    ++i;
  }
  bool hex = false;
  if (i < n && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  const std::uint64_t base = hex ? 16 : 10;
  const std::uint64_t limit = hex ? (std::uint64_t{1} << 60) - 1 : 922337203685477580ULL;
  std::uint64_t reg = 0;
  for (; i < n; ++i) {
    const int digit = DigitValue(s[i], hex);
    if (digit < 0) break;
    if (static_cast<std::int64_t>(reg) < 0 || reg > limit) break;
    reg = reg * base + static_cast<std::uint64_t>(digit);
  }
  if (negative) reg = 0 - reg;
  return static_cast<std::int64_t>(reg);
}

bool MatchesAt(const std::string& part, const std::string& text, std::size_t at) {
  return text.compare(at, part.size(), part) == 0;
}

}  // namespace

std::int64_t ParseNumber(const std::string& text) {
  std::string s = text.substr(0, text.find(','));
  std::string digits;
  digits.reserve(s.size());
  for (char c : s) {
    if (c != '.') digits += c;
  }
  return ReadInteger(digits);
}

std::string IntToText(std::int64_t value) {
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  // Work on the magnitude as unsigned so the smallest value needs no special case.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  return std::string(p, end);
}

std::string IntToGroupedText(std::int64_t value, char separator) {
  std::string s = IntToText(value);
  const std::size_t sign = value < 0 ? 1 : 0;
  for (std::size_t k = 3; s.size() > k + sign; k += 4) {
    s.insert(s.size() - k, 1, separator);
  }
  return s;
}

std::string IntToGroupedText(std::int64_t value) { return IntToGroupedText(value, ThousandsSeparator()); }

std::string IntToPaddedText(std::int64_t value, std::uint8_t width) {
  std::string s = IntToText(value);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

std::int32_t LastPos(const std::string& part, const std::string& text) {
  if (part.empty() || part.size() > text.size()) return 0;
  for (std::size_t at = text.size() - part.size() + 1; at >= 1; --at) {
    if (MatchesAt(part, text, at - 1)) return static_cast<std::int32_t>(at);
  }
  return 0;
}

bool Contains(const std::string& part, const std::string& text) {
  return !part.empty() && !text.empty() && text.find(part) != std::string::npos;
}

bool ContainsNoCase(const std::string& part, const std::string& text) {
  return Contains(UpperText(part), UpperText(text));
}

std::int32_t CountOccurrences(const std::string& part, const std::string& text) {
  if (part.empty()) return 0;
  std::int32_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

char UpperChar(char c) { return kUpper[static_cast<unsigned char>(c)]; }

std::string UpperText(const std::string& text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

std::string LowerGerman(const std::string& text) {
  std::string out(text);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || u == 0xC4 || u == 0xD6 || u == 0xDC) c = static_cast<char>(u + 32);
  }
  return out;
}

std::string ProperCase(const std::string& text) {
  const std::string t = TrimText(text);
  std::string out;
  out.reserve(t.size());
  bool startOfWord = true;
  for (char c : t) {
    out += startOfWord ? UpperChar(c) : c;
    startOfWord = std::strchr(" #&(),-.:", c) != nullptr && c != '\0';
  }
  return out;
}

std::string TrimText(const std::string& text) {
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string LeftPart(const std::string& text, std::int32_t n) {
  if (n <= 0) return {};
  return text.substr(0, static_cast<std::size_t>(n));
}

std::string TailFrom(const std::string& text, std::int32_t n) {
  if (n <= 1) return text;
  if (static_cast<std::size_t>(n) > text.size()) return {};
  return text.substr(static_cast<std::size_t>(n) - 1);
}

std::string IfText(bool flag, const std::string& whenTrue, const std::string& whenFalse) {
  return flag ? whenTrue : whenFalse;
}

Color ColorFromName(const std::string& name) {
  struct NamedColor {
    const char* name;
    Color value;
  };
  static const NamedColor kFixed[] = {
      {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},   {"clOlive", 0x008080},
      {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},    {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
      {"clNone", 0x1FFFFFFF},
  };
  static const char* const kSystem[] = {
      "clScrollBar",   "clBackground",   "clActiveCaption",       "clInactiveCaption", "clMenu",
      "clWindow",      "clWindowFrame",  "clMenuText",            "clWindowText",      "clCaptionText",
      "clActiveBorder", "clInactiveBorder", "clAppWorkSpace",     "clHighlight",       "clHighlightText",
      "clBtnFace",     "clBtnShadow",    "clGrayText",            "clBtnText",         "clInactiveCaptionText",
      "clBtnHighlight", "cl3DDkShadow",  "cl3DLight",             "clInfoText",        "clInfoBk",
  };
  // Only A to Z are folded here, unlike UpperText.
  auto sameName = [&name](const char* candidate) {
    if (std::strlen(candidate) != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
      if (fold(name[i]) != fold(candidate[i])) return false;
    }
    return true;
  };
  for (const NamedColor& entry : kFixed) {
    if (sameName(entry.name)) return entry.value;
  }
  for (Color n = 0; n < std::size(kSystem); ++n) {
    if (sameName(kSystem[n])) return 0x80000000u + n;
  }
  return 0;
}

void ReplaceAllNoCase(std::string& text, const std::string& find, const std::string& replacement) {
  if (find.empty()) return;
  const std::string upperFind = UpperText(find);
  const std::string upperText = UpperText(text);
  std::size_t at = upperText.find(upperFind);
  if (at == std::string::npos) return;
  std::string result;
  std::size_t from = 0;
  // Positions in the upper-cased copy are valid in the original: case mapping keeps lengths.
  for (; at != std::string::npos; at = upperText.find(upperFind, from)) {
    result.append(text, from, at - from);
    result += replacement;
    from = at + find.size();
  }
  result.append(text, from, std::string::npos);
  text = std::move(result);
}

char ThousandsSeparatorFrom(const LocaleFacts& locale) {
  const std::string separator = locale.ThousandsSeparatorText();
  if (separator.empty()) return ',';
  const std::string codeset = locale.CodeSet();
  const std::optional<std::string> utf8 = codeset == "UTF-8" ? separator : locale.ToUtf8(separator, codeset);
  if (!utf8) return ',';
  std::size_t pos = 0;
  const int byte = UnicodeToCp1252(DecodeUtf8(*utf8, pos));
  return byte <= 0 ? ',' : static_cast<char>(byte);
}

char ThousandsSeparator() {
  static const char separator = ThousandsSeparatorFrom(SystemLocaleFacts());
  return separator;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}
