#pragma once
// One running instance per user and program name. The instance that holds the lock (a
// non-blocking exclusive flock on a lock file in the user's private runtime folder,
// dropped by the kernel when the process dies) also listens on a local socket beside
// it, where a second instance asks it to come to the front. When the socket file's
// path would be too long for a local address, an abstract address named after the
// user and the folder serves instead. Both sides talk only to a peer of the same user.
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

class InstanceLock {
 public:
  // Takes the lock and starts listening; nullptr when the lock cannot be had, be it
  // held by another instance or be there no private folder or lock file for it.
  // onActivate runs on the GUI thread with the activation token the caller passed.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& programName,
                                               std::function<void(const std::string& token)> onActivate);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Whether a second instance can reach this one (the socket could be set up).
  bool Listening() const { return listenFd_ >= 0; }

 private:
  InstanceLock(int lockFd, std::function<void(const std::string&)> onActivate);
  void Listen(const std::string& socketName);
  void AcceptPending();

  int lockFd_;
  int listenFd_ = -1;
  std::string socketFile_;  // removed again at the end; empty for an abstract address
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void(const std::string&)> onActivate_;
};

// Asks the instance holding the lock to come to the front, retrying for up to
// timeoutMs while it may not be listening yet; true once it has answered.
bool ActivateRunningInstance(const std::string& programName, const std::string& token, int timeoutMs);

// Where the instance holding the lock in `folder` listens: the socket file's path when
// it fits a local address (107 bytes), else an abstract name, which starts with a NUL.
std::string InstanceSocketName(const std::string& folder, const std::string& programName);
