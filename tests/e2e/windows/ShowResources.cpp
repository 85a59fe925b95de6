// Prints what an executable carries for Windows' shell and loader: its version
// resource, its manifest's own identity, whether the manifest asks for the common
// controls 6 and system DPI awareness, and whether it holds the main icon. One "name=value" line each.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Manifest(HMODULE module) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  if (found == nullptr) return "";
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return bytes == nullptr ? "" : std::string(bytes, SizeofResource(module, found));
}

bool Holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The attributes of the manifest's first assembly identity, the program's own.
std::string OwnIdentity(const std::string& manifest) {
  const std::string start = "<assemblyIdentity ";
  const std::size_t from = manifest.find(start);
  if (from == std::string::npos) return "";
  const std::size_t to = manifest.find("/>", from);
  if (to == std::string::npos) return "";
  return manifest.substr(from + start.size(), to - from - start.size());
}

void PrintVersion(const char* path) {
  DWORD ignored = 0;
  std::vector<char> data(GetFileVersionInfoSizeA(path, &ignored));
  if (data.empty() || !GetFileVersionInfoA(path, 0, static_cast<DWORD>(data.size()), data.data())) return;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr) {
    std::printf("FileVersion=%u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)}, unsigned{LOWORD(fixed->dwFileVersionMS)},
                unsigned{HIWORD(fixed->dwFileVersionLS)}, unsigned{LOWORD(fixed->dwFileVersionLS)});
  }
  for (const char* name : {"ProductName", "ProductVersion", "CompanyName", "OriginalFilename"}) {
    char* value = nullptr;
    const std::string key = std::string("\\StringFileInfo\\040704B0\\") + name;
    if (VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) && value != nullptr) {
      std::printf("%s=%s\n", name, value);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HMODULE module = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return 3;
  PrintVersion(argv[1]);
  const std::string manifest = Manifest(module);
  std::printf("Identity=%s\n", OwnIdentity(manifest).c_str());
  std::printf("CommonControls6=%d\n", Holds(manifest, "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"") ? 1 : 0);
  std::printf("SystemDpiAware=%d\n", Holds(manifest, "<dpiAware>true</dpiAware>") ? 1 : 0);
  std::printf("MainIcon=%d\n", FindResourceA(module, "MAINICON", MAKEINTRESOURCEA(14)) != nullptr ? 1 : 0);
  FreeLibrary(module);
  return 0;
}
