// What Windows itself reports of the program's windows, for the end-to-end tests:
//   window_facts count TITLE   the number of visible top-level windows of exactly that title
//   window_facts rect TITLE    "LEFT TOP WIDTH HEIGHT" of the first one (GetWindowRect)
//   window_facts state TITLE   "iconic N foreground N" of the first one
//   window_facts texts TITLE   the texts of its child windows, one a line, in UTF-8
// Titles are taken as Windows has the command line (UTF-16), whatever the ANSI code
// page. Exit code 3 when no such window exists.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8FromWide(const std::wstring& wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  utf8.resize(utf8.size() - 1);
  return utf8;
}

std::wstring TitleOf(HWND window) {
  wchar_t title[1000] = {};
  const int length = GetWindowTextW(window, title, 1000);
  return std::wstring(title, static_cast<std::size_t>(length > 0 ? length : 0));
}

struct Search {
  std::wstring title;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTitled(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  if (IsWindowVisible(window) && TitleOf(window) == search->title) search->found.push_back(window);
  return TRUE;
}

BOOL CALLBACK PrintText(HWND child, LPARAM) {
  const std::wstring text = TitleOf(child);
  if (!text.empty()) std::printf("%s\n", Utf8FromWide(text).c_str());
  return TRUE;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 3) return 2;
  const std::wstring what = argv[1];
  Search search{argv[2], {}};
  EnumWindows(&CollectTitled, reinterpret_cast<LPARAM>(&search));
  if (what == L"count") {
    std::printf("%u\n", static_cast<unsigned>(search.found.size()));
    return 0;
  }
  if (search.found.empty()) return 3;
  HWND window = search.found.front();
  if (what == L"rect") {
    RECT rect = {};
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  } else if (what == L"state") {
    std::printf("iconic %d foreground %d\n", IsIconic(window) ? 1 : 0, GetForegroundWindow() == window ? 1 : 0);
  } else if (what == L"texts") {
    EnumChildWindows(window, &PrintText, 0);
  } else {
    return 2;
  }
  return 0;
}
