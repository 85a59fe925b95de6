// Any text parses as a small model of the parsing rules says, and every 64-bit value
// written by IntToText (plain or grouped with points) reads back as itself. Besides the
// input as it is, the input spelt in the characters a number is made of is parsed, so
// that signs, prefixes, points, commas and long runs of digits meet often.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/TextHelpers.h"

namespace {

// The rules, step by step, on a copy: cut at the first comma, drop the points, skip
// blanks, a sign, a "$" or "0x" prefix, then digits into a 64-bit register that wraps,
// read only while it is neither negative nor above the limit.
std::int64_t ModelParse(std::string text) {
  text = text.substr(0, text.find(','));
  std::string s;
  for (char c : text) {
    if (c != '.') s.push_back(c);
  }
  std::size_t at = s.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  s.erase(0, at);
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.erase(0, 1);
  int base = 10;
  if (s.rfind("$", 0) == 0) {
    base = 16;
    s.erase(0, 1);
  } else if (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0) {
    base = 16;
    s.erase(0, 2);
  }
  const std::string digits = base == 16 ? "0123456789abcdef" : "0123456789";
  const std::uint64_t limit = base == 16 ? 0x0FFFFFFFFFFFFFFFu : 922337203685477580u;  // 2^60 - 1, (2^63 - 1) div 10
  std::uint64_t value = 0;
  for (char c : s) {
    const char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c + 32) : c;
    const std::size_t digit = digits.find(lower);
    if (digit == std::string::npos) break;
    if (value >= (std::uint64_t{1} << 63) || value > limit) break;
    value = value * static_cast<std::uint64_t>(base) + digit;
  }
  return static_cast<std::int64_t>(negative ? 0 - value : value);
}

std::string Spelt(const std::uint8_t* data, std::size_t size) {
  static const char kAlphabet[] = "0123456789999999aAfFgxX$+-., \t";
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text.push_back(kAlphabet[data[i] % (sizeof kAlphabet - 1)]);
  return text;
}

void ExpectModel(const std::string& text) {
  if (ParseNumber(text) != ModelParse(text)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ExpectModel(std::string(reinterpret_cast<const char*>(data), size));
  ExpectModel(Spelt(data, size));
  if (size >= sizeof(std::int64_t)) {
    std::int64_t value;
    std::memcpy(&value, data, sizeof value);
    if (ParseNumber(IntToText(value)) != value) std::abort();
    if (ParseNumber(IntToGroupedText(value, '.')) != value) std::abort();
    if (ParseNumber("  " + IntToText(value) + ",99 Euro") != value) std::abort();
  }
  return 0;
}
