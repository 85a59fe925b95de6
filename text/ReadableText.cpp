#include "text/ReadableText.h"

#include <ostream>

#include "text/Cp1252.h"
#include "text/LocaleFacts.h"

ReadableText::ReadableText(const std::string& programText) : utf8_(Utf8FromCp1252(programText)) {}

ReadableText::ReadableText(const char* programText) : ReadableText(std::string(programText)) {}

ReadableText ReadableText::FromUtf8(std::string utf8) {
  ReadableText text;
  text.utf8_ = std::move(utf8);
  return text;
}

ReadableText& ReadableText::operator+=(const ReadableText& more) {
  utf8_ += more.utf8_;
  return *this;
}

ReadableText ReadableText::LowerCaseGerman() const {
  std::string out(utf8_);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // Ä, Ö and Ü are C3 84, C3 96 and C3 9C; their small letters lie 0x20 higher.
      const auto next = static_cast<unsigned char>(out[i + 1]);
      if (next == 0x84 || next == 0x96 || next == 0x9C) out[i + 1] = static_cast<char>(next + 0x20);
    }
  }
  return FromUtf8(std::move(out));
}

ReadableText SystemName(const std::string& systemBytes) {
  return ReadableText::FromUtf8(SystemLocaleFacts().NameToUtf8(systemBytes));
}

std::ostream& operator<<(std::ostream& out, const ReadableText& text) { return out << text.Utf8(); }
