#pragma once
// The application object and its message loop, and what the program keeps about it
// beyond the widgetset's own: the title that plain message boxes carry.
#include <functional>
#include <memory>
#include <string>

#include "text/ReadableText.h"

// Made first in main, before any form: keeps the launcher's activation token,
// connects to the window system and loads the main icon. One per process.
class TApplication {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The reverse-DNS application id ("org.example.Flimmerbox"): it ties the windows to
  // the program's menu entry (the Wayland app id, the desktop file's name).
  void SetApplicationId(const std::string& id);

  // Runs the message loop until Terminate; returns its exit code.
  int Run();
  // Everything the program does at its end is done: where the widgetset's teardown
  // could hang (Qt under Wayland), the process ends right here with the exit code;
  // elsewhere it returns.
  void Finish(int exitCode);

 private:
  struct State;  // the widgetset's own
  std::unique_ptr<State> state_;
};

// Ends every message loop, a modal form's too; Run returns exitCode.
void TerminateApplication(int exitCode);
// Runs fn from the message loop once what is pending has been handled.
void CallSoon(std::function<void()> fn);

// The activation token the launcher gave this start (kept by TApplication), for a
// second start to pass on; empty when none.
std::string KeptActivationToken();
// Takes the launcher's token out of the environment once the first window is shown, so
// that no program started later inherits a token that is not its own.
void ForgetLaunchActivationToken();

// The program's own title (Windows-1252).
void SetApplicationTitle(const std::string& title);
// The title set last; before that, the default title made from the executable's name.
ReadableText ApplicationTitle();
// The executable's file name (the system's bytes) up to its first ".", every letter
// after the first in lower case: "FLIMMERBOX.bin" gives "Flimmerbox", and a name in
// another script keeps its script: "ФЛИМ" gives "Флим".
ReadableText DefaultApplicationTitle(const std::string& executableFileName);
