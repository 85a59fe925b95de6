#include "platform/ChildWatch.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace {

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

}  // namespace

ChildWatch::ChildWatch(pid_t pid, QObject* parent) : QObject(parent), pid_(pid), pidfd_(OpenPidFd(pid)) {
  if (pidfd_ >= 0) {
    // Readable once the process has ended.
    notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ChildWatch::Check);
  } else {
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &ChildWatch::Check);
    poll_.start();
  }
  Check();
}

ChildWatch::~ChildWatch() {
  if (notifier_ != nullptr) notifier_->setEnabled(false);
  if (pidfd_ >= 0) ::close(pidfd_);
}

void ChildWatch::Check() {
  if (status_) return;
  int status = 0;
  pid_t reaped;
  do reaped = ::waitpid(pid_, &status, WNOHANG);
  while (reaped < 0 && errno == EINTR);
  if (reaped == 0) return;  // still running
  // Reaped now, or (ECHILD) by someone else already: either way it is gone.
  status_ = reaped == pid_ ? status : -1;
  poll_.stop();
  if (notifier_ != nullptr) notifier_->setEnabled(false);
  if (onExit) onExit();
}
