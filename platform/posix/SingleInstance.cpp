#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <list>
#include <thread>

#include "platform/posix/Descriptor.h"
#include "platform/posix/EventLoop.h"
#include "platform/Folders.h"

namespace {

constexpr std::size_t kLongestRequest = 4096;

std::string LockPath(const std::string& folder, const std::string& name) { return folder + "/" + name + ".lock"; }

struct LocalAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

// InstanceSocketName keeps every name within the address; a longer one is cut.
LocalAddress AddressOf(const std::string& socketName) {
  LocalAddress a;
  a.address.sun_family = AF_UNIX;
  const std::size_t size = std::min(socketName.size(), sizeof a.address.sun_path - 1);
  std::memcpy(a.address.sun_path, socketName.data(), size);
  // A path carries its terminating NUL; an abstract name is exactly its bytes.
  const bool abstract = !socketName.empty() && socketName[0] == '\0';
  a.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + size + (abstract ? 0 : 1));
  return a;
}

bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// One connection being served: it reads one request line, answers "ok" to an
// activation and closes. Ended when the peer hangs up, sends too much or takes too
// long; onEnded then asks for it to go, which happens from the event loop.
class Peer {
 public:
  Peer(int fd, std::function<void(const std::string&)> onActivate, std::function<void()> onEnded)
      : fd_(fd),
        readable_(fd, [this] { Read(); }),
        patience_([this] { End(); }, TimerPrecision::Precise),
        onActivate_(std::move(onActivate)),
        onEnded_(std::move(onEnded)) {
    patience_.StartOnce(InstanceLock::kPeerPatienceMs);
    Read();
  }
  ~Peer() {
    readable_.SetEnabled(false);  // before its descriptor goes
    ::close(fd_);
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool Ended() const { return ended_; }

 private:
  void Read() {
    char buffer[512];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) return;  // the rest comes later
      if (n <= 0) return End();              // hung up, or failed
      request_.append(buffer, static_cast<std::size_t>(n));
      const auto end = request_.find('\n');
      if (end != std::string::npos) return Answer(request_.substr(0, end));
      if (request_.size() > kLongestRequest) return End();
    }
  }
  void Answer(const std::string& line) {
    if (line.rfind("activate", 0) == 0) {
      onActivate_(line.size() > 9 ? line.substr(9) : std::string());
      (void)!::send(fd_, "ok\n", 3, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    End();
  }
  void End() {
    if (ended_) return;
    ended_ = true;
    readable_.SetEnabled(false);
    patience_.Stop();
    onEnded_();
  }

  int fd_;
  bool ended_ = false;
  std::string request_;
  ReadWatch readable_;
  LoopTimer patience_;
  std::function<void(const std::string&)> onActivate_;
  std::function<void()> onEnded_;
};

// Connects without waiting: a full queue (the instance is stopped or busy) answers at
// once instead of holding the caller up. False when no connection could be made.
bool ConnectWithin(int fd, const LocalAddress& address, std::chrono::steady_clock::time_point deadline) {
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.address), address.length) == 0) return true;
  if (errno != EINPROGRESS) return false;  // EAGAIN: the queue is full; ENOENT, ECONNREFUSED: no one listens
  pollfd ready{fd, POLLOUT, 0};
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) != 1) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// One request on one connection: true when the peer, a process of this user,
// answered "ok" before the deadline.
bool AskOnce(const LocalAddress& address, const std::string& request,
             std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (socket.get() < 0 || !ConnectWithin(socket.get(), address, deadline)) return false;
  if (!PeerIsThisUser(socket.get())) return false;
  if (::send(socket.get(), request.data(), request.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
      static_cast<ssize_t>(request.size())) {
    return false;
  }
  std::string reply;
  while (reply.find('\n') == std::string::npos && reply.size() < 64) {
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{socket.get(), POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    char buffer[64];
    const ssize_t n = ::read(socket.get(), buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  return reply.substr(0, reply.find('\n')) == "ok";
}

}  // namespace

// Declared so that they go in this order: the watch on the socket first, then the
// connections, then the timers.
struct InstanceLock::Serving {
  Serving(int listenFd, InstanceLock& lock)
      : rest([&lock] { lock.UpdateAccepting(); }),
        dropEnded([&lock] { lock.DropEndedPeers(); }),
        listener(listenFd, [&lock] { lock.AcceptPending(); }) {}

  LoopTimer rest;       // runs while accepting rests after a failure
  LoopTimer dropEnded;  // lets the ended connections go once their own calls are done
  std::list<std::unique_ptr<Peer>> peers;
  ReadWatch listener;
};

std::string InstanceSocketName(const std::string& folder, const std::string& programName) {
  const std::string path = folder + "/" + programName + ".socket";
  if (path.size() < sizeof(sockaddr_un::sun_path)) return path;
  // FNV-1a of the folder: each folder keeps an address of its own.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const unsigned char c : folder) hash = (hash ^ c) * 1099511628211ULL;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, "-%u-%016llx", static_cast<unsigned>(::geteuid()),
                static_cast<unsigned long long>(hash));
  return std::string(1, '\0') + programName.substr(0, 48) + suffix;
}

InstanceLock::InstanceLock(int lockFd, std::function<void(const std::string&)> onActivate)
    : lockFd_(lockFd), onActivate_(std::move(onActivate)) {}

bool InstanceLock::Listening() const { return listenFd_ >= 0; }

InstanceLock::~InstanceLock() {
  serving_.reset();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (!socketFile_.empty()) ::unlink(socketFile_.c_str());
  ::close(lockFd_);  // closing drops the lock; the lock file itself stays
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& programName,
                                                    std::function<void(const std::string&)> onActivate) {
  const std::string folder = RuntimeFolder(programName);
  if (folder.empty()) return nullptr;
  Descriptor lock(::open(LockPath(folder, programName).c_str(),
                         O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
  if (lock.get() < 0) return nullptr;
  struct stat info{};
  if (::fstat(lock.get(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) return nullptr;
  std::unique_ptr<InstanceLock> held(new InstanceLock(lock.Release(), std::move(onActivate)));
  held->Listen(InstanceSocketName(folder, programName));
  return held;
}

void InstanceLock::Listen(const std::string& socketName) {
  const bool abstract = socketName[0] == '\0';
  // Holding the lock, a socket file left behind belongs to a dead instance.
  if (!abstract) ::unlink(socketName.c_str());
  Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  const LocalAddress address = AddressOf(socketName);
  if (listener.get() < 0 || ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0) {
    return;  // e.g. an abstract name someone else took: the lock holds, a raise cannot reach us
  }
  if (!abstract) socketFile_ = socketName;
  if (::listen(listener.get(), 16) != 0) return;
  listenFd_ = listener.Release();
  serving_ = std::make_unique<Serving>(listenFd_, *this);
}

// Accepts while there is room. A failure other than "none waiting" (above all, no
// descriptor left) leaves the connection queued and would wake us again at once: rest.
void InstanceLock::AcceptPending() {
  while (static_cast<int>(serving_->peers.size()) < kMostPeers) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
      Serve(fd);
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) serving_->rest.StartOnce(kAcceptRestMs);
    break;
  }
  UpdateAccepting();
}

void InstanceLock::UpdateAccepting() {
  serving_->listener.SetEnabled(static_cast<int>(serving_->peers.size()) < kMostPeers && !serving_->rest.Active());
}

void InstanceLock::DropEndedPeers() {
  serving_->peers.remove_if([](const std::unique_ptr<Peer>& peer) { return peer->Ended(); });
  UpdateAccepting();
}

void InstanceLock::Serve(int fd) {
  if (!PeerIsThisUser(fd)) {
    ::close(fd);
    return;
  }
  serving_->peers.push_back(std::make_unique<Peer>(fd, onActivate_, [this] { serving_->dropEnded.StartOnce(0); }));
}

bool ActivateRunningInstance(const std::string& programName, const std::string& token, int timeoutMs) {
  const std::string folder = RuntimeFolder(programName);
  if (folder.empty()) return false;
  const LocalAddress address = AddressOf(InstanceSocketName(folder, programName));
  const std::string request = "activate " + token.substr(0, token.find_first_of("\r\n")) + "\n";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (AskOnce(address, request, deadline)) return true;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        std::chrono::milliseconds(50), deadline - std::chrono::steady_clock::now()));
  }
  return false;
}
