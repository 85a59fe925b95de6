// Flimmerbox: 500 coloured points turning in three dimensions.
#include <QApplication>
#include <QIcon>
#include <memory>

#include "MakerSettings.h"
#include "app/ProgramEnvironment.h"
#include "app/ProgramIdentity.h"
#include "illusion/Flimmerbox_.h"
#include "illusion/endeform_.h"
#include "platform/Activation.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/Termination.h"

int main(int argc, char* argv[]) {
  SetCommandLine(argc, argv);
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
  auto closingDialog = std::make_unique<Tendeform>();  // hidden until the main window closes
  endeform = closingDialog.get();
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
