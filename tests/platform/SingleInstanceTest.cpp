#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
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
