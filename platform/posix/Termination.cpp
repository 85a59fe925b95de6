#include "platform/Termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/EventLoop.h"

namespace {

constexpr int kRequests[] = {SIGTERM, SIGHUP, SIGINT};

int wakeUp[2] = {-1, -1};  // the signal handler writes, the event loop reads
volatile std::sig_atomic_t requested = 0;
bool handled = false;

std::function<void()>& OnRequest() {
  static std::function<void()> onRequest;
  return onRequest;
}

// Runs in the signal handler: only async-signal-safe calls.
void Request(int signal) {
  if (requested != 0) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);  // delivered as soon as this handler returns
    return;
  }
  requested = 1;
  const int saved = errno;
  const char byte = 1;
  (void)!::write(wakeUp[1], &byte, 1);
  errno = saved;
}

void Handle() {
  char bytes[16];
  while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
  }
  if (handled) return;
  handled = true;
  if (OnRequest()) OnRequest()();
}

}  // namespace

void WatchTerminationRequests(std::function<void()> onRequest) {
  OnRequest() = std::move(onRequest);
  if (wakeUp[0] >= 0 || ::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // Watched for as long as the application object lives.
  auto* watch = new ReadWatch(wakeUp[0], &Handle);
  AtApplicationEnd([watch] { delete watch; });
  struct sigaction action{};
  action.sa_handler = Request;
  sigemptyset(&action.sa_mask);
  for (const int signal : kRequests) sigaddset(&action.sa_mask, signal);  // one request at a time
  action.sa_flags = SA_RESTART;
  for (const int signal : kRequests) {
    struct sigaction old{};
    // A signal ignored from the start (nohup) stays ignored: the user asked for that.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
}

bool TerminationHandled() { return handled; }
