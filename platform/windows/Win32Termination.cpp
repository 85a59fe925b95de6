// The system's requests to end the program on Windows: the session ending (logging
// off, shutting down), which every top-level window hears as WM_QUERYENDSESSION and
// then WM_ENDSESSION. A program without a console hears no console events.
#include "platform/Termination.h"
#include "platform/windows/Win32Widgetset.h"

namespace {

bool handled = false;

std::function<void()>& OnRequest() {
  static std::function<void()> onRequest;
  return onRequest;
}

}  // namespace

void WatchTerminationRequests(std::function<void()> onRequest) { OnRequest() = std::move(onRequest); }

bool TerminationHandled() { return handled; }

// Each top-level window of the program hears the message: the first one runs the
// handler. It runs at once, not from the message loop, because the session may end the
// process as soon as WM_ENDSESSION has been answered.
void SessionEnding() {
  if (handled) return;
  handled = true;
  if (OnRequest()) OnRequest()();
}
