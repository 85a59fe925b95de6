#include "platform/ShellOpen.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <set>

#include "platform/posix/ChildWatch.h"
#include "platform/posix/EventLoop.h"

extern char** environ;

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Signals the child starts with at their defaults, whatever this process did to them.
void SetDefaultSignals(posix_spawnattr_t& attributes) {
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
}

// Starts the opener with the one argument: no shell, standard input from /dev/null,
// none of our other file descriptors, in a session of its own (a browser it starts
// outlives us and our terminal). Answers 0 or the error number.
int SpawnOpener(const std::string& argument, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  SetDefaultSignals(attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
  std::string program = "xdg-open";
  std::string copy = argument;
  char* argv[] = {program.data(), copy.data(), nullptr};
  const int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

// The watches of openers still running when their answer was due: each goes once its
// opener has ended, or with the application.
std::set<ChildWatch*>& LingeringWatches() {
  static std::set<ChildWatch*> watches;
  return watches;
}

void DropLingeringWatch(ChildWatch* watch) {
  if (LingeringWatches().erase(watch) != 0) delete watch;
}

// The first of a number of lingering watches asks the application to take them along
// when it goes; a farewell that finds none left does nothing.
void KeepUntilEnded(ChildWatch* watch) {
  if (LingeringWatches().empty()) {
    AtApplicationEnd([] {
      for (ChildWatch* w : LingeringWatches()) delete w;
      LingeringWatches().clear();
    });
  }
  LingeringWatches().insert(watch);
  watch->onExit = [watch] { RunFromLoop([watch] { DropLingeringWatch(watch); }); };
}

// Waits for the opener's answer, at most kOpenerAnswerMs, with the event loop running
// but user input held back. An opener that has not answered is reaped later.
std::optional<int> AwaitOpener(pid_t pid) {
  auto watch = std::make_unique<ChildWatch>(pid);
  if (!watch->Status()) {
    QuietRun run;
    watch->onExit = [&run] { run.Quit(); };
    run.RunAtMost(kOpenerAnswerMs);
  }
  const std::optional<int> status = watch->Status();
  if (!status) KeepUntilEnded(watch.release());
  return status;
}

std::string CurrentFolder() {
  std::string folder(4096, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return {};
    folder.resize(folder.size() * 2);
  }
  folder.resize(folder.find('\0'));
  return folder;
}

// The folder a path lies in, "/" for the root's entries.
std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::int32_t MissingTargetCode(const std::string& path) {
  std::string name = path;
  const bool folder = name.size() > 1 && name.back() == '/';
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  if (folder) return kShellPathNotFound;
  struct stat info {};
  const bool parentThere = ::stat(ParentFolder(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  return parentThere ? kShellFileNotFound : kShellPathNotFound;
}

}  // namespace

bool IsAddress(const std::string& target) {
  if (target.empty() || !IsAsciiLetter(target[0])) return false;
  for (char c : target.substr(1)) {
    if (c == ':') return true;
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

std::string OpenerArgument(const std::string& target, const std::string& currentFolder) {
  if (IsAddress(target) || target.front() == '/') return target;
  const bool slashed = !currentFolder.empty() && currentFolder.back() == '/';
  return currentFolder + (slashed ? "" : "/") + target;
}

std::int32_t LocalTargetCode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    return ::access(path.c_str(), R_OK) == 0 || errno != EACCES ? 0 : kShellAccessDenied;
  }
  switch (errno) {
    case ENOENT: return MissingTargetCode(path);
    case ENOTDIR:
    case ELOOP: return kShellPathNotFound;
    case EACCES:
    case EPERM: return kShellAccessDenied;
    case ENAMETOOLONG: return kShellAssociationBroken;
    case ENOMEM: return kShellOutOfMemory;
    default: return kShellOtherFailure;
  }
}

// xdg-open's exit statuses: 0 success, 1 a malformed argument, 2 no such file, 3 no
// program found for the target, 4 the program found failed, 5 no permission to read.
std::int32_t OpenerExitCode(int waitStatus) {
  if (!WIFEXITED(waitStatus)) return kShellOtherFailure;
  switch (WEXITSTATUS(waitStatus)) {
    case 0: return kShellOpened;
    case 1: return kShellAssociationBroken;
    case 2: return kShellFileNotFound;
    case 3: return kShellNoAssociation;
    case 4: return kShellAssociationBroken;
    case 5: return kShellAccessDenied;
    default: return kShellOtherFailure;
  }
}

std::int32_t SpawnErrorCode(int error) {
  switch (error) {
    case ENOENT:
    case EACCES:
    case ENOEXEC: return kShellNoAssociation;  // no opener to be run
    case ENOMEM:
    case EAGAIN: return kShellOutOfMemory;
    default: return kShellOtherFailure;
  }
}

std::int32_t ShellOpen(const std::string& target) {
  // A name with a NUL byte cannot reach the system unchanged; an empty one names nothing.
  if (target.empty() || target.find('\0') != std::string::npos) return kShellFileNotFound;
  std::string argument = target;
  if (!IsAddress(target)) {
    const std::string folder = target.front() == '/' ? std::string() : CurrentFolder();
    if (target.front() != '/' && folder.empty()) return kShellPathNotFound;
    argument = OpenerArgument(target, folder);
    if (const std::int32_t code = LocalTargetCode(argument); code != 0) return code;
  }
  pid_t pid = 0;
  if (const int error = SpawnOpener(argument, pid); error != 0) return SpawnErrorCode(error);
  const std::optional<int> status = AwaitOpener(pid);
  return status ? OpenerExitCode(*status) : kShellOpened;
}
