// Flimmerbox: 500 coloured points turning in three dimensions.
#include <QApplication>
#include <QIcon>
#include <iostream>
#include <memory>
#include <string>

#include "MakerSettings.h"
#include "app/InformationRequest.h"
#include "app/ProgramEnvironment.h"
#include "app/ProgramIdentity.h"
#include "illusion/Flimmerbox_.h"
#include "illusion/endeform_.h"
#include "platform/Activation.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/PaintBox.h"
#include "platform/Termination.h"

namespace {

// The name the program was started by, without its folder.
std::string CommandName(const char* argv0) {
  const std::string path = argv0 != nullptr && argv0[0] != '\0' ? argv0 : "flimmerbox";
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  SetCommandLine(argc, argv);
  // "--help" and "--version" are answered before anything else, without a display.
  if (const InformationRequest request = FindInformationRequest(CommandLineParameters());
      request != InformationRequest::None) {
    return AnswerInformationRequest(request, CommandName(argv[0]), std::cout) ? 0 : 1;
  }
  KeepActivationToken();
  QApplication application(argc, argv);
  application.setWindowIcon(QIcon(":/MAINICON.ico"));
  QGuiApplication::setDesktopFileName(ApplicationId());  // Wayland app id; ties the window to its menu entry
  SetRaiseRequestHandler([](const std::string& token) {
    if (mainform != nullptr) BringWindowToFront(mainform, token);
  });
  // Asked to end by the system, the program keeps this run's settings and ends with
  // code 0, leaving every event loop (a dialog's too) and skipping the closing dialog.
  WatchTerminationRequests([] {
    if (mainform != nullptr) mainform->EndOnRequest();
    QApplication::exit(0);
  });
  try {
    InitProgramIdentity();
  } catch (const ProgramExit& exit) {
    DoneProgramIdentity();
    EndBeforeWaylandTeardown(exit.code);
    return exit.code;
  }
  auto mainWindow = std::make_unique<Tmainform>();
  mainform = mainWindow.get();
  // The closing dialog, hidden until the main window closes, and its fonts are not
  // needed for the first frame: made once that is on the screen, or at closing if the
  // window closes before.
  std::unique_ptr<Tendeform> closingDialog;
  mainform->MakeClosingDialog = [&closingDialog] {
    if (closingDialog) return;
    closingDialog = std::make_unique<Tendeform>();
    endeform = closingDialog.get();
  };
  QObject::connect(mainform->im, &TPaintBox::painted, mainform, mainform->MakeClosingDialog,
                   static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  mainform->show();
  ForgetLaunchActivationToken();
  // A request handled while the window was being shown (a message at start-up) has
  // ended that dialog's loop already; the main loop must not start after it.
  const int exitCode = TerminationHandled() ? 0 : QApplication::exec();
  DoneProgramIdentity();
  mainform = nullptr;
  mainWindow.reset();
  endeform = nullptr;
  closingDialog.reset();
  EndBeforeWaylandTeardown(exitCode);
  return exitCode;
}
