#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUnicode) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t cp = Cp1252ToUnicode(static_cast<unsigned char>(byte));
    EXPECT_EQ(UnicodeToCp1252(cp), byte) << "byte " << byte;
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Cp1252FromUtf8(Utf8FromCp1252(one)), one) << "byte " << byte;
  }
}

TEST(Cp1252, HighBlockMapsToItsTypographicCharacters) {
  EXPECT_EQ(Cp1252ToUnicode(0x80), U'\u20AC');  // euro sign
  EXPECT_EQ(Cp1252ToUnicode(0x84), U'\u201E');  // German low quotation mark
  EXPECT_EQ(Cp1252ToUnicode(0x9F), U'\u0178');
  EXPECT_EQ(Cp1252ToUnicode(0xE4), U'\u00E4');
  EXPECT_EQ(Utf8FromCp1252("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(Utf8FromCp1252("Gr\xFC\xDF" "e"), "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST(Cp1252, UnmappableAndMalformedInputBecomesQuestionMarks) {
  EXPECT_EQ(UnicodeToCp1252(U'\u202F'), -1);
  EXPECT_EQ(Cp1252FromUtf8("a\xE2\x80\xAF" "b"), "a?b");   // narrow no-break space
  EXPECT_EQ(Cp1252FromUtf8("\xF0\x9F\x98\x80"), "?");      // emoji, four bytes
  EXPECT_EQ(Cp1252FromUtf8("\xC3"), "?");                  // cut-off sequence
  EXPECT_EQ(Cp1252FromUtf8("\xFF" "a"), "?a");             // invalid lead byte
}

std::vector<char32_t> DecodeAll(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t pos = 0; pos < utf8.size();) out.push_back(DecodeUtf8(utf8, pos));
  return out;
}

// Each malformed sequence gives one replacement character per byte; the well-formed
// neighbours at each limit decode to their code point.
TEST(DecodeUtf8, RejectsOverlongFormsSurrogatesAndCodePointsAboveTheLast) {
  constexpr char32_t X = 0xFFFD;
  const struct {
    std::string utf8;
    std::vector<char32_t> decoded;
  } cases[] = {
      {"\xC0\xAF", {X, X}},                          // overlong "/"
      {"\xC0\xAE", {X, X}},                          // overlong "."
      {"\xC1\xBF", {X, X}},                          // overlong U+007F
      {"\xC2\x80", {0x80}},                          // the first two-byte character
      {"\xE0\x80\xAF", {X, X, X}},                   // overlong "/" in three bytes
      {"\xE0\x9F\xBF", {X, X, X}},                   // overlong U+07FF
      {"\xE0\xA0\x80", {0x800}},                     // the first three-byte character
      {"\xED\x9F\xBF", {0xD7FF}},                    // just below the surrogates
      {"\xED\xA0\x80", {X, X, X}},                   // surrogate U+D800
      {"\xED\xBF\xBF", {X, X, X}},                   // surrogate U+DFFF
      {"\xEE\x80\x80", {0xE000}},                    // just above them
      {"\xF0\x80\x80\xAF", {X, X, X, X}},            // overlong "/" in four bytes
      {"\xF0\x8F\xBF\xBF", {X, X, X, X}},            // overlong U+FFFF
      {"\xF0\x90\x80\x80", {0x10000}},               // the first four-byte character
      {"\xF4\x8F\xBF\xBF", {0x10FFFF}},              // the last code point
      {"\xF4\x90\x80\x80", {X, X, X, X}},            // U+110000
      {"\xF5\x80\x80\x80", {X, X, X, X}},            // lead byte beyond the range
      {"\xF8\x88\x80\x80\x80", {X, X, X, X, X}},     // five-byte form
      {"a\xE2\x82\xAC" "b", {'a', 0x20AC, 'b'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeAll(c.utf8), c.decoded) << testing::PrintToString(c.utf8);
  }
  EXPECT_EQ(Cp1252FromUtf8("..\xC0\xAF..\xC0\xAE"), "..??..??");  // never a path's "/" or "."
}

}  // namespace
