#include "text/Cp1252.h"

#include <gtest/gtest.h>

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

}  // namespace
