// Prints 1234567 grouped with the thousands separator of the locale it runs under,
// as UTF-8: the locale is read once per process, so each locale needs a run of its own.
#include <cstdio>

#include "text/Cp1252.h"
#include "text/TextHelpers.h"

int main() {
  std::printf("%s\n", Utf8FromCp1252(IntToGroupedText(1234567)).c_str());
  return 0;
}
