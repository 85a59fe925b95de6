#pragma once
// Watches a child process of ours and reaps it as soon as it ends, so that it never
// lingers as a zombie. The event loop is woken by the kernel through a process file
// descriptor, or by a poll every 100 ms where the kernel has none. Nothing blocks.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/posix/EventLoop.h"

class ChildWatch {
 public:
  // Watches pid, a child not yet waited for.
  explicit ChildWatch(pid_t pid);
  ~ChildWatch();
  ChildWatch(const ChildWatch&) = delete;
  ChildWatch& operator=(const ChildWatch&) = delete;

  // The wait status once the child has ended and been reaped.
  const std::optional<int>& Status() const { return status_; }
  // Called once, from the event loop, when the child has ended.
  std::function<void()> onExit;

 private:
  void Check();

  const pid_t pid_;
  int pidfd_ = -1;
  std::unique_ptr<ReadWatch> exited_;
  LoopTimer poll_;
  std::optional<int> status_;
};
