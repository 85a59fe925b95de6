// Opens one target as the program would, reporting a failure with the notice or the
// plain message box: DocumentOpenerDemo TARGET.
#include <QApplication>

#include "app/DocumentOpener.h"
#include "app/ProgramGlobals.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) return 2;
  ProgramTitle = "Flimmerbox 1.1";
  SetApplicationTitle(ProgramTitle);
  AppIcon = QIcon(":/MAINICON.ico");
  QApplication::setWindowIcon(AppIcon);
  OpenDocument(argv[1]);
  EndBeforeWaylandTeardown(0);  // as the program does: Qt's Wayland teardown can hang
  return 0;
}
