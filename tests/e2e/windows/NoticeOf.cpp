// Shows the notice for the text given, titled and with the icon as the program has
// them, on the Win32 widgetset: the picture a test compares the program's own notice
// with, so that the words it shows are known without reading them back.
//   NoticeOf.exe TITLE TEXT
#include "app/ProgramGlobals.h"
#include "controls/NoticeDialog.h"
#include "platform/Application.h"
#include "platform/Icon.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  if (argc != 3) return 2;
  ProgramTitle = argv[1];
  SetApplicationTitle(ProgramTitle);
  AppIcon = ApplicationIcon();
  ShowNotice(argv[2]);
  application.Finish(0);
  return 0;
}
