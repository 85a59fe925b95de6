#pragma once
// One running instance per user and program name. The instance that holds the lock (a
// non-blocking exclusive flock on a lock file in the user's private runtime folder,
// dropped by the kernel when the process dies) also listens on a local socket beside
// it, where a second instance asks it to come to the front. When the socket file's
// path would be too long for a local address, an abstract address named after the
// user and the folder serves instead. Both sides talk only to a peer of the same user.
//
// Neither side can be held up by the other: the running instance serves a few
// connections at a time, drops one that has not asked within a second, and backs off
// when it cannot accept (no descriptors left); a second start gives up at its deadline,
// also when the running instance is stopped and its queue of connections is full.
//
// On Windows the lock is a named mutex of the program's name, which the system lets go
// of when the process ends; there is no socket: a second start finds the running
// instance's top-level windows itself and brings them to the front.
#include <functional>
#include <memory>
#include <string>

class InstanceLock {
 public:
  // Takes the lock and starts listening; nullptr when the lock cannot be had, be it
  // held by another instance or be there no private folder or lock file for it.
  // onActivate runs on the GUI thread with the activation token the caller passed
  // (on Windows it never runs: the second start raises the windows itself).
  static std::unique_ptr<InstanceLock> Acquire(const std::string& programName,
                                               std::function<void(const std::string& token)> onActivate);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Whether a second instance can reach this one (the socket could be set up; on
  // Windows always, as it looks for the windows).
  bool Listening() const;

  // Connections served at once; further ones wait in the system's queue.
  static constexpr int kMostPeers = 4;
  // A connection that has not sent its request by then is dropped.
  static constexpr int kPeerPatienceMs = 1000;
  // After a failed accept (no descriptor left, say), accepting rests this long.
  static constexpr int kAcceptRestMs = 250;

 private:
#ifdef _WIN32
  explicit InstanceLock(void* mutex) : mutex_(mutex) {}
  void* mutex_;  // the named mutex's handle
#else
  InstanceLock(int lockFd, std::function<void(const std::string&)> onActivate);
  void Listen(const std::string& socketName);
  void AcceptPending();
  void Serve(int fd);
  void UpdateAccepting();
  void DropEndedPeers();

  struct Serving;  // the watch on the socket, the rest after a failure, the connections

  int lockFd_;
  int listenFd_ = -1;
  std::string socketFile_;  // removed again at the end; empty for an abstract address
  std::unique_ptr<Serving> serving_;
  std::function<void(const std::string&)> onActivate_;
#endif
};

// Asks the instance holding the lock to come to the front, retrying while it may not
// be listening yet or its queue is full; true once it has answered. Gives up after
// timeoutMs in all, whatever the running instance does. On Windows: brings the visible
// top-level windows of other processes whose title holds the program name to the
// front, a minimised one restored, retrying while there is none yet; the token is
// not needed there.
bool ActivateRunningInstance(const std::string& programName, const std::string& token, int timeoutMs);

// Where the instance holding the lock in `folder` listens: the socket file's path when
// it fits a local address (107 bytes), else an abstract name, which starts with a NUL.
// Not on Windows.
std::string InstanceSocketName(const std::string& folder, const std::string& programName);
