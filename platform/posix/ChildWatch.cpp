#include "platform/posix/ChildWatch.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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

ChildWatch::ChildWatch(pid_t pid) : pid_(pid), pidfd_(OpenPidFd(pid)), poll_([this] { Check(); }) {
  if (pidfd_ >= 0) {
    // Readable once the process has ended.
    exited_ = std::make_unique<ReadWatch>(pidfd_, [this] { Check(); });
  } else {
    poll_.StartRepeating(100);
  }
  Check();
}

ChildWatch::~ChildWatch() {
  exited_.reset();  // before its descriptor goes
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
  poll_.Stop();
  if (exited_) exited_->SetEnabled(false);
  if (onExit) onExit();
}
