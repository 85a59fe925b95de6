// Ends the session for one program, as Windows does at logging off: every top-level
// window of the process holding the window of that title is asked WM_QUERYENDSESSION,
// then told WM_ENDSESSION. Prints "query N" with the answers' product (1: all agreed).
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

struct Search {
  DWORD process;
  std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process == search->process) search->windows.push_back(hwnd);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HWND main = FindWindowA(nullptr, argv[1]);
  if (main == nullptr) return 3;
  Search search{0, {}};
  GetWindowThreadProcessId(main, &search.process);
  EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
  int agreed = 1;
  for (HWND hwnd : search.windows) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
    if (answer == 0) agreed = 0;
  }
  for (HWND hwnd : search.windows) {
    SendMessageTimeoutA(hwnd, WM_ENDSESSION, agreed, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, nullptr);
  }
  std::printf("query %d\n", agreed);
  return 0;
}
