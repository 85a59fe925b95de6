#include "platform/SystemLocale.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace {

// The locale the numeric category takes from the environment: LC_ALL, else
// LC_NUMERIC, else LANG, the first one set and not empty; "C" when none is.
std::string NumericLocaleName() {
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "C";
}

// One fact of the numeric category's locale. The separator and the code set it is
// written in both come from that locale alone: the character-type category may name
// another locale, or one that is not installed. A numeric locale that is not
// installed gives no facts (as the "C" locale, which has no separator).
std::string NumericLocaleFact(nl_item item) {
  locale_t numeric = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, NumericLocaleName().c_str(), static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return {};
  std::string fact = nl_langinfo_l(item, numeric);
  freelocale(numeric);
  return fact;
}

}  // namespace

std::string SystemLocale::ThousandsSeparatorText() const { return NumericLocaleFact(THOUSEP); }

std::string SystemLocale::CodeSet() const { return NumericLocaleFact(CODESET); }

std::optional<std::string> SystemLocale::ToUtf8(const std::string& text, const std::string& codeset) const {
  iconv_t converter = iconv_open("UTF-8", codeset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string input = text;
  std::string utf8(4 * text.size() + 4, '\0');
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = utf8.data();
  std::size_t outLeft = utf8.size();
  const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  if (!converted) return std::nullopt;
  utf8.resize(utf8.size() - outLeft);
  return utf8;
}

// Names are bytes here and text files UTF-8: both pass unchanged.
std::string SystemLocale::NameToUtf8(const std::string& systemBytes) const { return systemBytes; }

std::string SystemLocale::SystemTextFromUtf8(const std::string& utf8) const { return utf8; }

const LocaleFacts& SystemLocaleFacts() {
  static const SystemLocale locale;
  return locale;
}
