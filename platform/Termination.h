#pragma once
// The system's requests to end the program: SIGTERM (logging out, a plain kill), SIGHUP
// (the terminal or the session went away) and SIGINT (Ctrl+C in the terminal). The
// first request is handed to the GUI thread, where the program keeps what it must and
// ends; a second one that comes meanwhile ends the process at once, as that signal
// does by default.
#include <functional>

// Starts watching; onRequest runs once, on the GUI thread, from the event loop. Needs
// the application object. Started again, it only changes onRequest.
void WatchTerminationRequests(std::function<void()> onRequest);
// Whether onRequest has run.
bool TerminationHandled();
