// Opens one target as the program would, reporting a failure with the notice or the
// plain message box: DocumentOpenerDemo TARGET.
#include "app/DocumentOpener.h"
#include "app/ProgramGlobals.h"
#include "platform/Application.h"
#include "platform/Icon.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  if (argc != 2) return 2;
  ProgramTitle = "Flimmerbox 1.1";
  SetApplicationTitle(ProgramTitle);
  AppIcon = ApplicationIcon();
  OpenDocument(argv[1]);
  application.Finish(0);  // as the program does: Qt's Wayland teardown can hang
  return 0;
}
