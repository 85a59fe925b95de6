#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>

#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// Each test takes locks under a name of its own, so that its fallback folder in /tmp
// is its own too, and restores the runtime folder it found.
class InstanceRule : public testing::Test {
 protected:
  void SetUp() override {
    root = MakeTempFolder("instance");
    name = "FlimmerTest" + std::to_string(::getpid());
    fallback = "/tmp/" + name + "-" + std::to_string(::geteuid());
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    saved = runtime != nullptr ? runtime : "";
  }
  void TearDown() override {
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    fs::remove_all(root);
    fs::remove_all(fallback);
  }
  // A private folder whose path has exactly `length` bytes.
  std::string PrivateFolderOfLength(std::size_t length) {
    const std::string folder = root + std::string(length - root.size(), 'r');
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    return folder;
  }
  std::string root, name, fallback, saved;
};

bool HeldBySomeone(const std::string& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// Runs the GUI side's event loop while a child process does its part; the child's
// exit code, or -1 when it had to be stopped.
int ChildWhileServing(const std::function<int()>& child) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(child());
  for (int i = 0; i < 1000; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::usleep(5000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

// A connection to the instance that sends nothing; -1 when the queue is full.
int IdleConnection(const std::string& socketName) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketName.data(), socketName.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

// True when the instance has closed its end: the peer reads the end of the stream.
bool ClosedByInstance(int fd) {
  char byte;
  return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

int OpenDescriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Runs the event loop as the program does, for this long.
void Serve(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double CpuSeconds() {
  rusage used{};
  ::getrusage(RUSAGE_SELF, &used);
  return static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
         static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

void BecomeNobody() {
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(99);
}

// The lock lives in $XDG_RUNTIME_DIR when that is a folder of this user's that no
// one else may enter; otherwise in a private folder in /tmp, so the program still
// runs under the rule. When neither will do, the lock cannot be had and the start is
// refused (the caller shows the message).
TEST_F(InstanceRule, TheLockLivesInAPrivateFolderOrCannotBeHad) {
  enum Place { kRuntime, kFallback, kNone };
  const std::string runtime = root + "runtime";
  const struct {
    const char* what;
    std::function<std::string()> prepare;  // gives XDG_RUNTIME_DIR, "-" to unset it
    Place place;
  } cases[] = {
      {"a private runtime folder", [&] { fs::create_directory(runtime); fs::permissions(runtime, fs::perms::owner_all); return runtime; }, kRuntime},
      {"a link to a private runtime folder", [&] { fs::create_directory(runtime); fs::permissions(runtime, fs::perms::owner_all); fs::create_symlink(runtime, root + "link"); return root + "link"; }, kRuntime},
      {"no runtime folder set", [&] { return std::string("-"); }, kFallback},
      {"a relative runtime folder", [&] { return std::string("runtime"); }, kFallback},
      {"a missing runtime folder", [&] { return root + "missing"; }, kFallback},
      {"a file as runtime folder", [&] { std::ofstream(runtime) << "x"; return runtime; }, kFallback},
      {"someone else's runtime folder", [&] { fs::create_directory(runtime); fs::permissions(runtime, fs::perms::owner_all); ::chown(runtime.c_str(), kNobody, kNobody); return runtime; }, kFallback},
      {"a runtime folder open to others", [&] { fs::create_directory(runtime); fs::permissions(runtime, fs::perms::all); return runtime; }, kFallback},
      {"no runtime folder, someone else's in /tmp", [&] { fs::create_directory(fallback); fs::permissions(fallback, fs::perms::owner_all); ::chown(fallback.c_str(), kNobody, kNobody); return root + "missing"; }, kNone},
      {"no runtime folder, a link in /tmp", [&] { fs::create_directory(runtime); fs::permissions(runtime, fs::perms::owner_all); fs::create_symlink(runtime, fallback); return root + "missing"; }, kNone},
      {"no runtime folder, a file in /tmp", [&] { std::ofstream(fallback) << "x"; return root + "missing"; }, kNone},
      {"a folder where the lock file belongs", [&] { fs::create_directories(runtime + "/" + name + ".lock"); fs::permissions(runtime, fs::perms::owner_all); return runtime; }, kNone},
      {"a named pipe where the lock file belongs", [&] { fs::create_directory(runtime); fs::permissions(runtime, fs::perms::owner_all); Plant(Planted::NamedPipe, runtime + "/" + name + ".lock", ""); return runtime; }, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string value = c.prepare();
    if (value == "-") {
      ::unsetenv("XDG_RUNTIME_DIR");
    } else {
      ::setenv("XDG_RUNTIME_DIR", value.c_str(), 1);
    }
    auto lock = InstanceLock::Acquire(name, [](const std::string&) {});
    EXPECT_EQ(lock != nullptr, c.place != kNone);
    if (c.place != kNone) {
      const std::string folder = c.place == kRuntime ? value : fallback;
      EXPECT_TRUE(HeldBySomeone(folder + "/" + name + ".lock"));
      EXPECT_TRUE(lock->Listening());
      EXPECT_FALSE(InstanceLock::Acquire(name, [](const std::string&) {})) << "a second lock was had";
    } else {
      EXPECT_FALSE(ActivateRunningInstance(name, "", 100));
    }
    lock.reset();
    fs::remove_all(root + "runtime");
    fs::remove_all(root + "link");
    fs::remove_all(fallback);
  }
}

// A second start reaches the first through its socket, also where the socket file's
// path would not fit a local address: then an abstract address serves. The longest
// path that fits is 107 bytes; a runtime folder of 120 characters needs the other way.
TEST_F(InstanceRule, ASecondStartRaisesTheFirstWhateverTheFoldersLength) {
  const std::size_t socketPart = std::string("/" + name + ".socket").size();
  const struct {
    std::size_t folderLength;
    bool socketFile;
  } cases[] = {
      {40, true}, {107 - socketPart, true}, {108 - socketPart, false}, {120, false}, {200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("runtime folder of " + std::to_string(c.folderLength) + " bytes");
    const std::string folder = PrivateFolderOfLength(c.folderLength);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    std::vector<std::string> tokens;
    auto lock = InstanceLock::Acquire(name, [&](const std::string& token) { tokens.push_back(token); });
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->Listening());
    EXPECT_EQ(fs::exists(folder + "/" + name + ".socket"), c.socketFile);
    const int answered = ChildWhileServing([&] { return ActivateRunningInstance(name, "token 7", 5000) ? 0 : 1; });
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(tokens, std::vector<std::string>{"token 7"});
    lock.reset();
    std::vector<std::string> left;  // no socket file stays behind, under its name or cut short
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{name + ".lock"});
    fs::remove_all(folder);
  }
}

// A running instance that takes no calls (stopped with Ctrl+Z, or busy) cannot hold a
// second start up: it gives up at its deadline, also when the instance's queue of
// connections is full and a plain connect would wait for ever.
TEST_F(InstanceRule, ASecondStartGivesUpWhenTheInstanceTakesNoCalls) {
  const std::string folder = PrivateFolderOfLength(40);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  for (const int waiting : {0, 1, 100}) {
    SCOPED_TRACE(std::to_string(waiting) + " connections made before");
    auto lock = InstanceLock::Acquire(name, [](const std::string&) {});
    ASSERT_TRUE(lock && lock->Listening());
    std::vector<int> queued;  // the event loop does not run: nothing is accepted
    for (int i = 0; i < waiting; ++i) queued.push_back(IdleConnection(InstanceSocketName(folder, name)));
    if (waiting == 100) {
      ASSERT_EQ(queued.back(), -1) << "the queue never filled";
    }
    const auto gaveUp = RunInChild(20, [&] { return ActivateRunningInstance(name, "x", 1500) ? 1 : 0; });
    EXPECT_EQ(gaveUp, std::optional<int>(0)) << "the second start did not give up";
    for (const int fd : queued) ::close(fd);
  }
}

// Connections that send nothing are served a few at a time and dropped after a short
// while, so that they cannot use up the instance's descriptors; a real request is
// still answered afterwards.
TEST_F(InstanceRule, IdleConnectionsAreServedAFewAtATimeAndDropped) {
  const std::string folder = PrivateFolderOfLength(40);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  bool raised = false;
  auto lock = InstanceLock::Acquire(name, [&](const std::string&) { raised = true; });
  ASSERT_TRUE(lock && lock->Listening());
  const int before = OpenDescriptors();
  std::vector<int> idle;
  for (int i = 0; i < 10; ++i) idle.push_back(IdleConnection(InstanceSocketName(folder, name)));
  ASSERT_EQ(std::count(idle.begin(), idle.end(), -1), 0);
  Serve(InstanceLock::kPeerPatienceMs / 4);
  EXPECT_EQ(OpenDescriptors() - before - 10, InstanceLock::kMostPeers) << "connections being served";
  EXPECT_EQ(std::count_if(idle.begin(), idle.end(), ClosedByInstance), 0) << "dropped too soon";
  EXPECT_TRUE(WaitUntil([&] { return std::all_of(idle.begin(), idle.end(), ClosedByInstance); }))
      << "idle connections were not dropped";
  EXPECT_EQ(ChildWhileServing([&] { return ActivateRunningInstance(name, "", 5000) ? 0 : 1; }), 0);
  EXPECT_TRUE(raised);
  for (const int fd : idle) ::close(fd);
}

// Without a free descriptor, accepting fails and the connection stays queued, so the
// instance is woken again at once: it must rest instead of spinning, and take calls
// again once descriptors are free.
TEST_F(InstanceRule, AnInstanceOutOfDescriptorsRestsAndRecovers) {
#ifdef FLIMMERBOX_SANITIZED
  // The undefined-behaviour sanitizer tests memory through a pipe of its own before it
  // checks a virtual call; without a free descriptor it reports every such call.
  GTEST_SKIP() << "needs free descriptors under the sanitizers";
#endif
  const std::string folder = PrivateFolderOfLength(40);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  bool raised = false;
  auto lock = InstanceLock::Acquire(name, [&](const std::string&) { raised = true; });
  ASSERT_TRUE(lock && lock->Listening());
  const int queued = IdleConnection(InstanceSocketName(folder, name));
  ASSERT_GE(queued, 0);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  const rlimit saved = limit;
  const int lowestFree = ::dup(0);
  ::close(lowestFree);
  limit.rlim_cur = static_cast<rlim_t>(lowestFree);  // no new descriptor can be had
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  Serve(1000);
  const double usedCpu = CpuSeconds() - cpu;
  const double usedWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_LT(usedCpu, 0.25 * usedWall) << "the instance spun on its failing accept";
  ::close(queued);
  EXPECT_EQ(ChildWhileServing([&] { return ActivateRunningInstance(name, "", 5000) ? 0 : 1; }), 0);
  EXPECT_TRUE(raised);
}

// Each runtime folder has an instance of its own, also where both need abstract
// addresses.
TEST_F(InstanceRule, EachRuntimeFolderKeepsItsOwnAddress) {
  const std::string first = PrivateFolderOfLength(120);
  const std::string second = first.substr(0, first.size() - 1) + "s";
  fs::create_directory(second);
  fs::permissions(second, fs::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", first.c_str(), 1);
  auto one = InstanceLock::Acquire(name, [](const std::string&) {});
  ::setenv("XDG_RUNTIME_DIR", second.c_str(), 1);
  auto other = InstanceLock::Acquire(name, [](const std::string&) {});
  ASSERT_TRUE(one && other);
  EXPECT_TRUE(one->Listening());
  EXPECT_TRUE(other->Listening());
}

// An abstract address has no file permissions to guard it: each side checks that the
// other is a process of the same user. Another user's process neither raises the
// window nor can pose as the running instance.
TEST_F(InstanceRule, AnAbstractAddressServesOnlyTheSameUser) {
  const std::string folder = PrivateFolderOfLength(120);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  const std::string socketName = InstanceSocketName(folder, name);
  ASSERT_EQ(socketName[0], '\0');
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketName.data(), socketName.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketName.size());

  // Another user asks the running instance to come to the front.
  bool raised = false;
  auto lock = InstanceLock::Acquire(name, [&](const std::string&) { raised = true; });
  ASSERT_TRUE(lock && lock->Listening());
  const int stranger = ChildWhileServing([&] {
    BecomeNobody();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) return 2;
    (void)!::send(fd, "activate x\n", 11, MSG_NOSIGNAL);
    char reply[8] = {};
    return ::read(fd, reply, sizeof reply - 1) > 0 && std::strncmp(reply, "ok", 2) == 0 ? 0 : 1;
  });
  EXPECT_EQ(stranger, 1) << "another user's request was answered";
  EXPECT_FALSE(raised);
  lock.reset();

  // Another user holds the address and answers everyone: the lock still holds, but no
  // one is taken for the running instance.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t squatter = ::fork();
  if (squatter == 0) {
    BecomeNobody();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, 8) != 0) ::_exit(3);
    (void)!::write(ready[1], "r", 1);
    for (;;) {
      const int peer = ::accept(fd, nullptr, nullptr);
      char request[64];
      (void)!::read(peer, request, sizeof request);  // waits for the request, as the instance would
      (void)!::send(peer, "ok\n", 3, MSG_NOSIGNAL);
      ::close(peer);
    }
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  lock = InstanceLock::Acquire(name, [](const std::string&) {});
  EXPECT_TRUE(lock);
  if (lock) {
    EXPECT_FALSE(lock->Listening());
  }
  EXPECT_FALSE(ActivateRunningInstance(name, "x", 300)) << "another user's process was taken for the instance";
  ::kill(squatter, SIGKILL);
  ::waitpid(squatter, nullptr, 0);
}

}  // namespace
