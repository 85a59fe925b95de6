// Prints what a shortcut (.lnk) of Windows' shell points to, as the shell reads it:
// its target, its arguments, its working folder and its icon with the icon's index.
// One "name=value" line each, in the ANSI code page; exit code 1 when the file is no
// shortcut the shell can load.
//   show_shortcut.exe SHORTCUT
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

std::wstring Wide(const char* text) {
  wchar_t wide[MAX_PATH + 1] = {};
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide, MAX_PATH);
  return wide;
}

void Print(const char* name, const char* value) { std::printf("%s=%s\n", name, value); }

int PrintShortcut(IShellLinkA* link, const char* path) {
  IPersistFile* file = nullptr;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) return 1;
  const bool loaded = SUCCEEDED(file->Load(Wide(path).c_str(), STGM_READ));
  file->Release();
  if (!loaded) return 1;
  char text[MAX_PATH + 1] = {};
  int index = -1;
  link->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH);
  Print("Target", text);
  link->GetArguments(text, sizeof text);
  Print("Arguments", text);
  link->GetWorkingDirectory(text, sizeof text);
  Print("WorkingDirectory", text);
  link->GetIconLocation(text, sizeof text, &index);
  Print("Icon", (std::string(text) + "," + std::to_string(index)).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: show_shortcut.exe SHORTCUT\n");
    return 2;
  }
  if (FAILED(CoInitialize(nullptr))) return 1;
  IShellLinkA* link = nullptr;
  int status = 1;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    status = PrintShortcut(link, argv[1]);
    link->Release();
  }
  CoUninitialize();
  return status;
}
