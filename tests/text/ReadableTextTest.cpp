#include "text/ReadableText.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The program's words are Windows-1252 on every system, and read as its characters;
// joined with text that is already UTF-8, each part stays as it was made.
TEST(ReadableText, ProgramTextsConvertFromWindows1252) {
  const struct {
    ReadableText text;
    std::string utf8;
  } cases[] = {
      {ReadableText("Datei ge\xF6" "ffnet \x80"), "Datei ge\xC3\xB6" "ffnet \xE2\x82\xAC"},
      {ReadableText(std::string("gro\xDF \x84" "a\x93 \x9F")), "gro\xC3\x9F \xE2\x80\x9E" "a\xE2\x80\x9C \xC5\xB8"},
      {"Datei " + ReadableText::FromUtf8("\xCE\xB1") + " fehlt \xFC", "Datei \xCE\xB1 fehlt \xC3\xBC"},
      {ReadableText(""), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text.Utf8(), c.utf8) << c.utf8;
}

#ifndef _WIN32
// A name keeps the system's bytes, whatever they are; joined with the program's words,
// each part stays as it was made.
TEST(ReadableText, ProgramTextsConvertAndNamesKeepTheirBytes) {
  const struct {
    ReadableText text;
    std::string utf8;
  } cases[] = {
      {SystemName("/home/\xD0\x9F\xD1\x80\xD0\xBE"), "/home/\xD0\x9F\xD1\x80\xD0\xBE"},  // Cyrillic stays
      {SystemName("/tmp/caf\xE9"), "/tmp/caf\xE9"},  // no UTF-8, and still not taken for Windows-1252
      {"Datei " + SystemName("/\xCE\xB1/x.ini") + " fehlt \xFC", "Datei /\xCE\xB1/x.ini fehlt \xC3\xBC"},
      {std::string("a") + SystemName("\xE4") + std::string("\xE4"), "a\xE4\xC3\xA4"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text.Utf8(), c.utf8) << c.utf8;
}

#else
// Windows gives names in its ANSI code page, Windows-1252 here (the tests run with it):
// they read as the characters of that page, as the program's own words do. A machine
// of another language has another ANSI code page, in which these bytes mean other
// characters.
TEST(ReadableText, NamesComeInTheAnsiCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not Windows-1252";
  const struct {
    ReadableText text;
    std::string utf8;
  } cases[] = {
      {SystemName("C:\\caf\xE9"), "C:\\caf\xC3\xA9"},
      {SystemName("B\xDC" "RO \x80"), "B\xC3\x9C" "RO \xE2\x82\xAC"},
      {"Datei " + SystemName("C:\\J\xFCrgen\\x.ini") + " fehlt", "Datei C:\\J\xC3\xBCrgen\\x.ini fehlt"},
      {SystemName(""), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text.Utf8(), c.utf8) << c.utf8;
  EXPECT_EQ(SystemName("C:\\\xC4\xD6\xDC-ORDNER\\").LowerCaseGerman().Utf8(), "c:\\\xC3\xA4\xC3\xB6\xC3\xBC-ordner\\");
}
#endif

TEST(ReadableText, LowerCaseGermanChangesOnlyAToZAndUmlauts) {
  const std::pair<std::string, std::string> cases[] = {
      {"/HOME/\xC3\x84\xC3\x96\xC3\x9C-Ordner/", "/home/\xC3\xA4\xC3\xB6\xC3\xBC-ordner/"},  // ÄÖÜ
      {"\xC3\x89\xC3\x9F", "\xC3\x89\xC3\x9F"},                       // É and ß stay
      {"\xD0\x9F\xD0\xA0\xD0\x9E", "\xD0\x9F\xD0\xA0\xD0\x9E"},       // Cyrillic capitals stay as they are
      {"\xC4\x84\xC4\x8C", "\xC4\x84\xC4\x8C"},                       // Ą Č: lead byte C4 is no Ä
      {"\xC3" "A\xC3", "\xC3" "a\xC3"},                               // stray bytes stay
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ReadableText::FromUtf8(in).LowerCaseGerman().Utf8(), out) << in;
}

}  // namespace
