// Shows one button dialog and prints its result: ButtonDialogDemo TEXT KIND FLAGS.
// Texts on the command line are UTF-8.
#include <cstdio>
#include <cstdlib>

#include "controls/ButtonDialog.h"
#include "platform/Application.h"
#include "text/Cp1252.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  if (argc != 4) return 2;
  const auto kind = static_cast<std::uint8_t>(std::atoi(argv[2]));
  const auto flags = static_cast<std::uint16_t>(std::strtol(argv[3], nullptr, 0));
  std::printf("%u\n", ShowButtonDialog(Cp1252FromUtf8(argv[1]), kind, flags));
  std::fflush(stdout);
  application.Finish(0);  // as the program does: the widgetset's teardown can hang under Wayland
  return 0;
}
