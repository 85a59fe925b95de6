#pragma once
// One running instance per user and program name. The instance that holds the lock
// (a non-blocking exclusive flock on a per-user lock file, dropped by the kernel when
// the process dies) also listens on a per-user local socket, where a second instance
// asks it to come to the front.
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

class InstanceLock {
 public:
  // Takes the lock and starts listening; nullptr when another instance holds it (or
  // no safe folder for the lock exists, which then counts as held elsewhere).
  // onActivate runs on the GUI thread with the activation token the caller passed.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& programName,
                                               std::function<void(const std::string& token)> onActivate);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  InstanceLock(int fd, QLocalServer* server);
  int fd_;
  QLocalServer* server_;
};

// Asks the instance holding the lock to come to the front, retrying for up to
// timeoutMs while it may not be listening yet; true once it has answered.
bool ActivateRunningInstance(const std::string& programName, const std::string& token, int timeoutMs);
