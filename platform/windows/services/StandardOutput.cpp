#include "platform/StandardOutput.h"

#include <windows.h>

#include "platform/windows/CodePages.h"

namespace {

// Windows ends a line of text with CR LF.
std::wstring WithWindowsLineEnds(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

bool WriteToConsole(HANDLE console, const std::wstring& text) {
  DWORD written = 0;
  return ::WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 &&
         written == text.size();
}

bool WriteToFile(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
         written == bytes.size();
}

// The console of the process that started this one, while the answer is written.
bool WriteToParentConsole(const std::wstring& text) {
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  const HANDLE console = ::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
  const bool written = console != INVALID_HANDLE_VALUE && WriteToConsole(console, text);
  if (console != INVALID_HANDLE_VALUE) ::CloseHandle(console);
  ::FreeConsole();
  return written;
}

}  // namespace

bool AnswerOnStandardOutput(const std::string& utf8, const std::string& titleUtf8) {
  const std::wstring text = WithWindowsLineEnds(WideFromCodePage(utf8, CP_UTF8));
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) {
    return IsConsole(out) ? WriteToConsole(out, text) : WriteToFile(out, CodePageFromWide(text, CP_ACP));
  }
  if (WriteToParentConsole(text)) return true;
  const std::wstring title = WideFromCodePage(titleUtf8, CP_UTF8);
  return ::MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION) != 0;
}
