// Runs the program's start-up from wherever this file was copied to, as the program
// does: the parameters as given ("/L" switches the log on, its notice is answered),
// then writes one value into the settings file in the save folder. Prints what the
// start-up found, one "name=value" line each, values in the system's bytes, the notice
// as shown (UTF-8); the exit code is the start-up's.
#include <QApplication>
#include <cstdio>

#include "app/ProgramEnvironment.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramIdentity.h"
#include "platform/Folders.h"
#include "settings/Tinifile2.h"
#include "tests/TestSupport.h"

int main(int argc, char** argv) {
  SetCommandLine(argc, argv);
  QApplication application(argc, argv);
  ModalAnswerer answers;
  int code = 0;
  try {
    InitProgramIdentity();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  for (const auto& [name, value] : {std::pair{"ProgramDir", ProgramDir}, {"SavePath", SavePath},
                                    {"CommandParams", CommandParams}, {"LogEnabled", LogEnabled ? "1" : "0"},
                                    {"InstanceMutex", InstanceMutex ? "1" : "0"}}) {
    std::printf("%s=%s\n", name, value.c_str());
  }
  for (const QString& shown : answers.shown) std::printf("shown=%s\n", shown.toUtf8().constData());
  if (code == 0) {
    try {
      Tinifile2 ini(SavePath + ProgramName + ".ini");
      ini.WriteInteger("ini", "modus", 3);
      ini.Release();
    } catch (const SettingsFileError&) {
      std::printf("settings=not written\n");  // no candidate was writable
    }
  }
  DoneProgramIdentity();
  return code;
}
