// Any text parses without crashing or overflowing, and every 64-bit value written by
// IntToText (plain or grouped with points) reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/TextHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)ParseNumber(text);
  if (size >= sizeof(std::int64_t)) {
    std::int64_t value;
    std::memcpy(&value, data, sizeof value);
    if (ParseNumber(IntToText(value)) != value) std::abort();
    if (ParseNumber(IntToGroupedText(value, '.')) != value) std::abort();
    if (ParseNumber("  " + IntToText(value) + ",99 Euro") != value) std::abort();
  }
  return 0;
}
