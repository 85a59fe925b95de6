/*
 * Gives the tests throwaway folders, raw file access that bypasses the code under test, and a
 * second process to compete with. Folders are recorded as they are made and removed when the
 * process ends normally. A helper is this same program started again: the test first makes two
 * named events, the helper opens them, signals ready and then waits for quit. Its exit code
 * carries the outcome: 0 when asked to end, 2 for a mutex already taken, 3 for missing events, 4
 * for waiting too long and 5 for a window that could not be made.
 */
#include "tests/platform/windows/WindowsTestSupport.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/SingleInstance.h"

namespace {

// Deletes depth first, because Windows removes only empty folders. The path must end in a
// backslash, since "*" and the entries' names are appended directly.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA entry{};
  const HANDLE listing = ::FindFirstFileA((folder + "*").c_str(), &entry);
  if (listing != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      // Following ".." would climb out of the folder and delete its surroundings. In a do-while
      // loop, continue still runs the condition, so the listing moves on.
      if (name == "." || name == "..") continue;
      const std::string path = folder + name;
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveTree(path + "\\");
      } else {
        ::DeleteFileA(path.c_str());
      }
    } while (::FindNextFileA(listing, &entry));
    ::FindClose(listing);
  }
  ::RemoveDirectoryA(folder.c_str());
}

// The folders this run made, removed when it ends. Wine gives process ids again after
// its server was started anew, so a name is taken only where nothing has it yet.
struct MadeFolders {
  std::vector<std::string> folders;
  ~MadeFolders() {
    for (const std::string& folder : folders) RemoveTree(folder);
  }
};

MadeFolders& Made() {
  // Constructed at the first folder and destroyed at normal exit, which is when the folders are
  // removed.
  static MadeFolders made;
  return made;
}

}  // namespace

std::string MakeTempFolder(const std::string& name) {
  char temp[MAX_PATH + 1] = {};
  ::GetTempPathA(sizeof temp, temp);
  for (unsigned attempt = 0;; ++attempt) {
    // Adding the attempt changes the name even when the tick count has not moved since the last
    // try.
    const std::string folder = std::string(temp) + "flimmerbox-" + std::to_string(::GetCurrentProcessId()) + "-" +
                               std::to_string(::GetTickCount64() + attempt) + "-" + name + "\\";
    // CreateDirectoryA fails on a name that exists, so success proves that the folder is new and
    // empty.
    if (::CreateDirectoryA(folder.c_str(), nullptr)) {
      Made().folders.push_back(folder);
      return folder;
    }
  }
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // The marker keeps a missing file apart from an empty one, which gives "".
  if (!file) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

std::string FolderNames(const std::string& folder) {
  WIN32_FIND_DATAA entry{};
  const HANDLE listing = ::FindFirstFileA((folder + "*").c_str(), &entry);
  // A folder that cannot be listed gives "", the same as an empty one.
  if (listing == INVALID_HANDLE_VALUE) return "";
  std::string names;
  do {
    const std::string name = entry.cFileName;
    if (name == "." || name == "..") continue;
    names += (names.empty() ? "" : "|") + name;
  } while (::FindNextFileA(listing, &entry));
  ::FindClose(listing);
  return names;
}

HANDLE StartHelper(const std::string& arguments) {
  char program[MAX_PATH + 1] = {};
  ::GetModuleFileNameA(nullptr, program, sizeof program);
  // The quotes keep a program path with spaces together as one argument.
  std::string line = "\"" + std::string(program) + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // No handles are inherited; the helper reaches the events by their names alone.
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return nullptr;
  }
  ::CloseHandle(process.hThread);
  return process.hProcess;
}

// Manual reset keeps the event signalled after a wait has seen it. If the name is still in use,
// the existing event is opened in whatever state it has.
HANDLE MakeEvent(const std::string& name) { return ::CreateEventA(nullptr, TRUE, FALSE, name.c_str()); }

int WaitForHelper(HANDLE process, DWORD timeoutMs) {
  DWORD code = static_cast<DWORD>(-1);
  // A process still running after the timeout is ended by force, so no helper outlives its test. A
  // null handle makes the wait fail and gives -1 as well.
  if (::WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0 || !::GetExitCodeProcess(process, &code)) {
    ::TerminateProcess(process, 99);
    code = static_cast<DWORD>(-1);
  }
  ::CloseHandle(process);
  return static_cast<int>(code);
}

namespace {

// Tells the test it is ready, then waits to be asked to end, handling its windows'
// messages meanwhile.
int SignalReadyAndWait(const std::string& name) {
  const HANDLE ready = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, (name + "-ready").c_str());
  const HANDLE quit = ::OpenEventA(SYNCHRONIZE, FALSE, (name + "-quit").c_str());
  if (ready == nullptr || quit == nullptr) return 3;
  ::SetEvent(ready);
  // Longer than the tests' waits of 10 seconds, yet it ends a helper whose test died without
  // setting quit.
  const ULONGLONG deadline = ::GetTickCount64() + 20000;
  while (::GetTickCount64() < deadline) {
    // Wakes for quit, for a message or after 100 ms. Messages have to be handled here, or calls
    // from the test to this process's windows would hang.
    if (::MsgWaitForMultipleObjects(1, &quit, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0) return 0;
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
  }
  return 4;
}

HWND MakeWindow(const char* title, DWORD style) {
  // Registered once and shared by all windows made here; registering the same class name again
  // would fail.
  static const ATOM windowClass = [] {
    WNDCLASSA description{};
    description.lpfnWndProc = ::DefWindowProcA;
    description.hInstance = ::GetModuleHandleA(nullptr);
    description.lpszClassName = "FlimmerboxTestWindow";
    return ::RegisterClassA(&description);
  }();
  return ::CreateWindowA(MAKEINTATOM(windowClass), title, style, 10, 10, 200, 100, nullptr, nullptr,
                         ::GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

int HoldMutexUntilAsked(const std::string& name) {
  // The lock lives until the function returns, so the mutex stays held for the whole wait.
  const auto lock = InstanceLock::Acquire(name, nullptr);
  if (!lock) return 2;
  return SignalReadyAndWait(name);
}

// A minimised window whose title holds the name, a hidden one that does too and a
// minimised one of another title.
int ShowWindowsUntilAsked(const std::string& name) {
  const DWORD minimised = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE;
  // The hidden window differs by lacking WS_VISIBLE. All three exist before ready is signalled, so
  // the test can look them up at once.
  if (MakeWindow(("Maker - " + name + " 1.1 - Freeware").c_str(), minimised) == nullptr ||
      MakeWindow(("Hidden " + name).c_str(), WS_OVERLAPPEDWINDOW | WS_MINIMIZE) == nullptr ||
      MakeWindow("Another program", minimised) == nullptr) {
    return 5;
  }
  return SignalReadyAndWait(name);
}
