#include "platform/SystemLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "text/TextHelpers.h"

namespace {

// A locale with a given separator and code set, converted by the system's own means.
class LocaleWithSeparator : public SystemLocale {
 public:
  LocaleWithSeparator(std::string separator, std::string codeset)
      : separator_(std::move(separator)), codeset_(std::move(codeset)) {}
  std::string ThousandsSeparatorText() const override { return separator_; }
  std::string CodeSet() const override { return codeset_; }

 private:
  std::string separator_, codeset_;
};

TEST(SystemLocale, SeparatorInTheLocalesCodeSetBecomesItsWindows1252Character) {
  const struct {
    std::string separator, codeset;
    char expected;
  } cases[] = {
      {".", "UTF-8", '.'},
      {",", "UTF-8", ','},
      {"", "UTF-8", ','},
      {"", "ANSI_X3.4-1968", ','},             // the "C" locale has none
      {"\xC2\xA0", "UTF-8", '\xA0'},          // no-break space
      {"\xE2\x80\xAF", "UTF-8", ','},         // narrow no-break space: none in 1252
      {"\xE2\x80\x99", "UTF-8", '\x92'},      // right single quotation mark
      {"\xC0\xAE", "UTF-8", ','},              // an overlong "." is no "."
      {"'", "ISO-8859-1", '\''},
      {"\xA0", "ISO-8859-1", '\xA0'},           // Latin-1's no-break space
      {"\x9A", "KOI8-R", '\xA0'},               // KOI8-R's no-break space, not 1252's "\x9A"
      {"\xA0", "CP1251", '\xA0'},
      {"\xA0", "NO-SUCH-CODESET", ','},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ThousandsSeparatorFrom(LocaleWithSeparator(c.separator, c.codeset)), c.expected)
        << c.codeset << " '" << c.separator << "'";
  }
}

TEST(SystemLocale, ConvertsFromNamedCodeSetsToUtf8) {
  const struct {
    std::string text, codeset;
    std::optional<std::string> utf8;
  } cases[] = {
      {"Gr\xFC\xDF" "e", "ISO-8859-1", "Gr\xC3\xBC\xC3\x9F" "e"},
      {"Gr\xFC\xDF" "e", "iso-8859-1", "Gr\xC3\xBC\xC3\x9F" "e"},  // names in any letter case
      {"\xE8", "ISO-8859-1", "\xC3\xA8"},                          // è, which Latin-2 has as č
      {"\xD0", "ISO-8859-5", "\xD0\xB0"},                          // Cyrillic a
      {"\x80", "CP1252", "\xE2\x82\xAC"},                         // the euro sign
      {"\xA4", "ISO-8859-15", "\xE2\x82\xAC"},
      {"\xC1\xD2", "KOI8-R", "\xD0\xB0\xD1\x80"},                   // Cyrillic a, r
      {"\xE0", "CP1251", "\xD0\xB0"},
      {"", "KOI8-R", ""},
      {"\xE2\x80\x99", "UTF-8", "\xE2\x80\x99"},
      {"\xFF", "UTF-8", std::nullopt},                             // not UTF-8
      {"\xC0\xAE", "UTF-8", std::nullopt},                         // overlong
      {"\xE4", "ANSI_X3.4-1968", std::nullopt},                    // not ASCII
      {"abc", "NO-SUCH-CODESET", std::nullopt},
  };
  const SystemLocale locale;
  for (const auto& c : cases) {
    EXPECT_EQ(locale.ToUtf8(c.text, c.codeset), c.utf8) << c.codeset << " '" << c.text << "'";
  }
}

}  // namespace
