#include "text/TextHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "text/LocaleFacts.h"

namespace {

struct ParseCase {
  std::string text;
  std::int64_t expected;
};

TEST(ParseNumber, ReadsGermanNotationAndToleratesTrailingText) {
  const ParseCase cases[] = {
      {"1.234,56", 1234},
      {"-1.234", -1234},
      {"12,9", 12},
      {"  17 cm", 17},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {".", 0},
      {"   ", 0},
      {"$1F", 31},
      {"1e5", 1},
      {"\t5", 0},  // a tab is not skipped and ends the number
      {"-0", 0},
      {"-", 0},
      {"+42", 42},
      {"0x10", 16},
      {"0X1f", 31},
      {"0x", 0},
      {"$", 0},
      {"-$10", -16},
      {"1.024", 1024},
      {"12,5", 12},
      {" -7", -7},
      {"- 7", 0},
      {"9.223.372.036.854.775.807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"99999999999999999999", 999999999999999999},  // stops before the overflow: 18 nines
      {"0xFFFFFFFFFFFFFFFF", -1},                    // 16 hex digits fill the register
      {"0x1FFFFFFFFFFFFFFFF", 0x1FFFFFFFFFFFFFFF},   // more than 2^60-1 after 16: stops
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.expected) << "text: \"" << c.text << "\"";
  }
}

TEST(ParseNumber, HexStopsWhenRegisterWouldPass60Bits) {
  // After 15 digits the register is at most 2^60 - 1, so one more digit is taken;
  // after that it is beyond 2^60 - 1 (or negative) and reading stops.
  EXPECT_EQ(ParseNumber("0x123456789ABCDEF01"), static_cast<std::int64_t>(0x123456789ABCDEF0ULL));
}

TEST(IntToText, CoversTheWhole64BitRange) {
  const std::int64_t values[] = {0, 7, -7, 1000, std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()};
  const std::string texts[] = {"0", "7", "-7", "1000", "9223372036854775807", "-9223372036854775808"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(IntToText(values[i]), texts[i]);
    EXPECT_EQ(ParseNumber(IntToText(values[i])), values[i]);
  }
}

TEST(IntToGroupedText, InsertsSeparatorsButNeverAfterTheSign) {
  const std::pair<std::int64_t, std::string> dotted[] = {
      {0, "0"},           {999, "999"},           {1000, "1.000"},   {1234567, "1.234.567"},
      {-123, "-123"},     {-1234, "-1.234"},      {-123456, "-123.456"}, {-1234567, "-1.234.567"},
      {std::numeric_limits<std::int64_t>::min(), "-9.223.372.036.854.775.808"},
  };
  for (const auto& [value, text] : dotted) EXPECT_EQ(IntToGroupedText(value, '.'), text) << value;
  EXPECT_EQ(IntToGroupedText(1234567, ','), "1,234,567");
  // The grouped largest value reads back through the German parser.
  EXPECT_EQ(ParseNumber(IntToGroupedText(std::numeric_limits<std::int64_t>::max(), '.')),
            std::numeric_limits<std::int64_t>::max());
}

// Locale facts as a test gives them: a separator, its code set and the conversions the
// "system" knows; it notes which conversions it was asked for.
class ScriptedLocale : public LocaleFacts {
 public:
  ScriptedLocale(std::string separator, std::string codeset, std::map<std::string, std::string> known)
      : separator_(std::move(separator)), codeset_(std::move(codeset)), known_(std::move(known)) {}
  std::string ThousandsSeparatorText() const override { return separator_; }
  std::string CodeSet() const override { return codeset_; }
  std::optional<std::string> ToUtf8(const std::string& text, const std::string& codeset) const override {
    asked += codeset + ":" + text + ";";
    const auto found = known_.find(codeset + ":" + text);
    if (found == known_.end()) return std::nullopt;
    return found->second;
  }
  std::string NameToUtf8(const std::string& systemBytes) const override { return systemBytes; }
  std::string SystemTextFromUtf8(const std::string& utf8) const override { return utf8; }
  mutable std::string asked;

 private:
  std::string separator_, codeset_;
  std::map<std::string, std::string> known_;
};

TEST(ThousandsSeparator, TakesTheLocalesFirstCharacterInWindows1252) {
  const std::map<std::string, std::string> known = {
      {"KOI8-R:\x9A", "\xC2\xA0"},        // KOI8-R's no-break space, not 1252's "\x9A"
      {"ISO-8859-1:'", "'"},
      {"ISO-8859-5:\xA0\xA0", "\xC2\xA0\xC2\xA0"},
      {"EMPTY-SET:x", ""},
  };
  const struct {
    std::string separator, codeset;
    char expected;
    std::string asked;  // the conversion asked of the locale
  } cases[] = {
      {".", "UTF-8", '.', ""},
      {",", "UTF-8", ',', ""},
      {"", "UTF-8", ',', ""},
      {"", "KOI8-R", ',', ""},                         // none: nothing to convert
      {"\xC2\xA0", "UTF-8", '\xA0', ""},              // no-break space
      {"\xE2\x80\xAF", "UTF-8", ',', ""},             // narrow no-break space: none in 1252
      {"\xE2\x80\x99", "UTF-8", '\x92', ""},          // right single quotation mark
      {"\xE2\x80\x99.", "UTF-8", '\x92', ""},         // the first character only
      {".\xE2\x80\x99", "UTF-8", '.', ""},
      {"\xC0\xAE", "UTF-8", ',', ""},                  // an overlong "." is no "."
      {"\x9A", "KOI8-R", '\xA0', "KOI8-R:\x9A;"},      // read in its own code set
      {"'", "ISO-8859-1", '\'', "ISO-8859-1:';"},
      {"\xA0\xA0", "ISO-8859-5", '\xA0', "ISO-8859-5:\xA0\xA0;"},
      {"\xA0", "NO-SUCH-CODESET", ',', "NO-SUCH-CODESET:\xA0;"},  // cannot be converted
      {"'", "NO-SUCH-CODESET", ',', "NO-SUCH-CODESET:';"},      // not even a plain character
      {"x", "EMPTY-SET", ',', "EMPTY-SET:x;"},           // converted to nothing
  };
  for (const auto& c : cases) {
    const ScriptedLocale locale(c.separator, c.codeset, known);
    EXPECT_EQ(ThousandsSeparatorFrom(locale), c.expected) << c.codeset << " '" << c.separator << "'";
    EXPECT_EQ(locale.asked, c.asked) << c.codeset << " '" << c.separator << "'";
  }
}

TEST(IntToPaddedText, PadsWithZerosAndNeverCuts) {
  EXPECT_EQ(IntToPaddedText(7, 2), "07");
  EXPECT_EQ(IntToPaddedText(2024, 2), "2024");
  EXPECT_EQ(IntToPaddedText(5, 0), "5");
  EXPECT_EQ(IntToPaddedText(5, 1), "5");
  EXPECT_EQ(IntToPaddedText(0, 3), "000");
  EXPECT_EQ(IntToPaddedText(-5, 3), "0-5");
}

TEST(LastPos, FindsTheRightmostPossiblyOverlappingOccurrence) {
  EXPECT_EQ(LastPos("aa", "aaa"), 2);
  EXPECT_EQ(LastPos("/", "/usr/local/bin/"), 15);
  EXPECT_EQ(LastPos("/", "/usr/local/bin/x"), 15);
  EXPECT_EQ(LastPos("/", "name"), 0);
  EXPECT_EQ(LastPos("", "text"), 0);
  EXPECT_EQ(LastPos("x", ""), 0);
  EXPECT_EQ(LastPos("long", "lo"), 0);
  EXPECT_EQ(LastPos("abc", "abc"), 1);
}

TEST(Contains, EmptyPartsNeverOccur) {
  EXPECT_TRUE(Contains("b", "abc"));
  EXPECT_FALSE(Contains("B", "abc"));
  EXPECT_FALSE(Contains("", "abc"));
  EXPECT_FALSE(Contains("a", ""));
  EXPECT_TRUE(ContainsNoCase("/L", "x /l y"));
  EXPECT_TRUE(ContainsNoCase("/L", "/L"));
  EXPECT_TRUE(ContainsNoCase("\xE4", "M\xC4RZ"));  // ä in MÄRZ
  EXPECT_FALSE(ContainsNoCase("", "abc"));
}

TEST(CountOccurrences, CountsNonOverlappingFromTheLeft) {
  EXPECT_EQ(CountOccurrences("aa", "aaaa"), 2);
  EXPECT_EQ(CountOccurrences("aa", "aaa"), 1);
  EXPECT_EQ(CountOccurrences("\r", "a\r\nb\r\nc\r\n"), 3);
  EXPECT_EQ(CountOccurrences("", "abc"), 0);
  EXPECT_EQ(CountOccurrences("a", ""), 0);
}

// The upper-casing table written out independently of the implementation.
int ExpectedUpper(int c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0xFF: return 0x9F;
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    default: return c;
  }
}

TEST(UpperText, MapsEveryByteByTheWindows1252Table) {
  for (int c = 0; c < 256; ++c) {
    const std::string in(1, static_cast<char>(c));
    EXPECT_EQ(static_cast<unsigned char>(UpperText(in)[0]), ExpectedUpper(c)) << "byte " << c;
  }
  EXPECT_EQ(UpperText("stra\xDF" "e \xB5 \xF7"), "STRA\xDF" "E \xB5 \xF7");  // ß, µ, ÷ stay
}

TEST(LowerGerman, LowersOnlyAsciiAndUmlauts) {
  EXPECT_EQ(LowerGerman("\xC4\xD6\xDC\xC9"), "\xE4\xF6\xFC\xC9");  // ÄÖÜÉ -> äöüÉ
  EXPECT_EQ(LowerGerman("Die Datei IST"), "die datei ist");
}

TEST(ProperCase, CapitalisesAfterSeparatorsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"HALLO welt", "HALLO Welt"},
      {"m\xFCller-l\xFC" "denscheid", "M\xFCller-L\xFC" "denscheid"},
      {"  a.b  ", "A.B"},
      {"", ""},
      {"   ", ""},
      {"a&b#c(d)e,f:g", "A&B#C(D)E,F:G"},
      {"a/b", "A/b"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ProperCase(in), out) << in;
}

TEST(TrimText, RemovesControlCharactersAtBothEndsOnly) {
  EXPECT_EQ(TrimText("\t a b \r\n"), "a b");
  EXPECT_EQ(TrimText("\x01\x1F"), "");
  EXPECT_EQ(TrimText("x"), "x");
  EXPECT_EQ(TrimText("\xA0x\xA0"), "\xA0x\xA0");  // the no-break space is above 32
}

TEST(LeftPartAndTailFrom, CutAtTheirBounds) {
  EXPECT_EQ(LeftPart("abc", 0), "");
  EXPECT_EQ(LeftPart("abc", -1), "");
  EXPECT_EQ(LeftPart("abc", 2), "ab");
  EXPECT_EQ(LeftPart("abc", 9), "abc");
  EXPECT_EQ(TailFrom("abc", 0), "abc");
  EXPECT_EQ(TailFrom("abc", 1), "abc");
  EXPECT_EQ(TailFrom("abc", 3), "c");
  EXPECT_EQ(TailFrom("abc", 4), "");
  EXPECT_EQ(IfText(true, "a", "b"), "a");
  EXPECT_EQ(IfText(false, "a", "b"), "b");
}

TEST(ColorFromName, KnowsEveryNameWithItsValue) {
  const std::pair<const char*, Color> table[] = {
      {"clBlack", 0x000000},                 {"clMaroon", 0x000080},                {"clGreen", 0x008000},
      {"clOlive", 0x008080},                 {"clNavy", 0x800000},                  {"clPurple", 0x800080},
      {"clTeal", 0x808000},                  {"clGray", 0x808080},                  {"clSilver", 0xC0C0C0},
      {"clRed", 0x0000FF},                   {"clLime", 0x00FF00},                  {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},                  {"clFuchsia", 0xFF00FF},               {"clAqua", 0xFFFF00},
      {"clWhite", 0xFFFFFF},                 {"clScrollBar", 0x80000000},           {"clBackground", 0x80000001},
      {"clActiveCaption", 0x80000002},       {"clInactiveCaption", 0x80000003},     {"clMenu", 0x80000004},
      {"clWindow", 0x80000005},              {"clWindowFrame", 0x80000006},         {"clMenuText", 0x80000007},
      {"clWindowText", 0x80000008},          {"clCaptionText", 0x80000009},         {"clActiveBorder", 0x8000000A},
      {"clInactiveBorder", 0x8000000B},      {"clAppWorkSpace", 0x8000000C},        {"clHighlight", 0x8000000D},
      {"clHighlightText", 0x8000000E},       {"clBtnFace", 0x8000000F},             {"clBtnShadow", 0x80000010},
      {"clGrayText", 0x80000011},            {"clBtnText", 0x80000012},             {"clInactiveCaptionText", 0x80000013},
      {"clBtnHighlight", 0x80000014},        {"cl3DDkShadow", 0x80000015},          {"cl3DLight", 0x80000016},
      {"clInfoText", 0x80000017},            {"clInfoBk", 0x80000018},              {"clNone", 0x1FFFFFFF},
  };
  for (const auto& [name, value] : table) {
    EXPECT_EQ(ColorFromName(name), value) << name;
    EXPECT_EQ(ColorFromName(UpperText(name)), value) << name;
    EXPECT_EQ(ColorFromName(LowerGerman(name)), value) << name;
  }
}

TEST(ColorFromName, AnyOtherNameIsBlack) {
  for (const char* name : {"rot", "", "cl", "clRe", "clRedd", " clRed", "clRed ", "clInfoBkx", "clInfo", "Red"}) {
    EXPECT_EQ(ColorFromName(name), 0u) << '"' << name << '"';
  }
}

TEST(ReplaceAllNoCase, ReplacesEveryOccurrenceKeepingTheRest) {
  const struct {
    std::string text, find, replacement, expected;
  } cases[] = {
      {"/l a /L b", "/L", "", " a  b"},
      {"/L/l/L", "/L", "", ""},
      {"abc", "x", "y", "abc"},
      {"abc", "", "y", "abc"},
      {"aAa", "a", "aa", "aaaaaa"},  // the replacement is not searched again
      {"Stra\xDF" "e", "E", "\xE9", "Stra\xDF\xE9"},
      {"\xE4pfel \xC4PFEL", "\xC4", "Ae", "Aepfel AePFEL"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    ReplaceAllNoCase(text, c.find, c.replacement);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(SplitLines, SplitsAtEveryLineBreakFormAndStopsAtNul) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR ends two lines
      {"\r\n\r\n", {"", ""}},
      {"a=1\r\nb", {"a=1", "b"}},
      {std::string("a=1\r\nb=2\0c=3\r\n", 15), {"a=1", "b=2"}},
      {std::string("\0a", 2), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
}

}  // namespace
