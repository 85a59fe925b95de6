#include "platform/SingleInstance.h"

#include <windows.h>

#include <vector>

namespace {

constexpr DWORD kRetryMs = 50;

struct Scan {
  std::string titlePart;
  DWORD ownProcess;
  std::vector<HWND> found;
};

std::string TitleOf(HWND window) {
  char title[512] = {};
  const int length = ::GetWindowTextA(window, title, sizeof title);
  return length > 0 ? std::string(title, static_cast<std::size_t>(length)) : std::string();
}

// Only windows the user can see count: a hidden one is no window of the program's to
// show, and this process's own windows are not the running instance's.
BOOL CALLBACK CollectProgramWindow(HWND window, LPARAM parameter) {
  Scan& scan = *reinterpret_cast<Scan*>(parameter);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process != scan.ownProcess && ::IsWindowVisible(window) &&
      TitleOf(window).find(scan.titlePart) != std::string::npos) {
    scan.found.push_back(window);
  }
  return TRUE;
}

std::vector<HWND> ProgramWindows(const std::string& programName) {
  Scan scan{programName, ::GetCurrentProcessId(), {}};
  ::EnumWindows(CollectProgramWindow, reinterpret_cast<LPARAM>(&scan));
  return scan.found;
}

void BringForward(HWND window) {
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  ::SetForegroundWindow(window);
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& programName,
                                                    std::function<void(const std::string&)>) {
  const HANDLE mutex = ::CreateMutexA(nullptr, FALSE, programName.c_str());
  if (mutex == nullptr) return nullptr;
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return nullptr;
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(mutex));
}

// Closing the last handle ends the mutex, so that the name is free again.
InstanceLock::~InstanceLock() { ::CloseHandle(static_cast<HANDLE>(mutex_)); }

bool InstanceLock::Listening() const { return true; }

bool ActivateRunningInstance(const std::string& programName, const std::string&, int timeoutMs) {
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    const std::vector<HWND> windows = ProgramWindows(programName);
    for (HWND window : windows) BringForward(window);
    if (!windows.empty()) return true;
    // The running instance may hold the mutex before its first window shows.
    if (::GetTickCount64() + kRetryMs > deadline) return false;
    ::Sleep(kRetryMs);
  }
}
