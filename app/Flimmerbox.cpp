// Flimmerbox: 500 coloured points turning in three dimensions.
#include <memory>
#include <string>

#include "MakerSettings.h"
#include "app/InformationRequest.h"
#include "app/ProgramEnvironment.h"
#include "app/ProgramIdentity.h"
#include "illusion/ExitFlow.h"
#include "illusion/Flimmerbox_.h"
#include "illusion/endeform_.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/Termination.h"

namespace {

// The name the program was started by, without its folder; on Windows either slash
// ends the folder.
std::string CommandName(const char* argv0) {
  const std::string path = argv0 != nullptr && argv0[0] != '\0' ? argv0 : "flimmerbox";
#ifdef _WIN32
  return path.substr(path.find_last_of("\\/") + 1);
#else
  return path.substr(path.find_last_of('/') + 1);
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  SetCommandLine(argc, argv);
  // "--help" and "--version" are answered before anything else, without a display.
  if (const InformationRequest request = FindInformationRequest(CommandLineParameters());
      request != InformationRequest::None) {
    return AnswerInformationRequest(request, CommandName(argv[0])) ? 0 : 1;
  }
  TApplication application(argc, argv);
  application.SetApplicationId(ApplicationId());  // ties the window to its menu entry
  SetRaiseRequestHandler([](const std::string& token) {
    if (mainform != nullptr) mainform->BringToFront(token);
  });
  // Asked to end by the system, the program keeps this run's settings and ends with
  // code 0, leaving every message loop (a dialog's too) and skipping the closing dialog.
  WatchTerminationRequests([] {
    if (mainform != nullptr) mainform->EndOnRequest();
    TerminateApplication(0);
  });
  try {
    InitProgramIdentity();
  } catch (const ProgramExit& exit) {
    DoneProgramIdentity();
    application.Finish(exit.code);
    return exit.code;
  }
  auto mainWindow = std::make_unique<Tmainform>();
  mainform = mainWindow.get();
  std::unique_ptr<Tendeform> closingDialog;
  MakeClosingDialogLater(*mainform, closingDialog);
  EndWithTheMainWindow(*mainform);
  mainform->Show();
  ForgetLaunchActivationToken();
  // A request handled while the window was being shown (a message at start-up) has
  // ended that dialog's loop already; the main loop must not start after it.
  const int exitCode = TerminationHandled() ? 0 : application.Run();
  DoneProgramIdentity();
  mainform = nullptr;
  mainWindow.reset();
  endeform = nullptr;
  closingDialog.reset();
  application.Finish(exitCode);
  return exitCode;
}
