// Writes one value into a settings file and releases it, the way the program does:
//   ini_write_tool FILE SECTION KEY VALUE
// Prints "gespeichert", or the error, as UTF-8; exit code 0 or 1. Tests run it under
// limits (a file-size limit for a full disk) that must not touch the test process.
#include <cstdio>

#include "settings/Tinifile2.h"
#include "text/Cp1252.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  try {
    Tinifile2 ini(argv[1]);  // a path: the system's bytes as they are
    ini.WriteString(Cp1252FromUtf8(argv[2]), Cp1252FromUtf8(argv[3]), Cp1252FromUtf8(argv[4]));
    ini.Release();
  } catch (const SettingsFileError& error) {
    std::printf("%s\n", error.what());
    return 1;
  }
  std::printf("gespeichert\n");
  return 0;
}
