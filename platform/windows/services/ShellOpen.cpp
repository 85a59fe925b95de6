#include "platform/ShellOpen.h"

#include <windows.h>
#include <shellapi.h>

std::int32_t ShellExecuteCode(std::intptr_t result) {
  if (result > 32) return static_cast<std::int32_t>(result);
  switch (result) {
    case 0:
    case SE_ERR_OOM: return kShellOutOfMemory;
    case ERROR_FILE_NOT_FOUND: return kShellFileNotFound;
    case ERROR_PATH_NOT_FOUND: return kShellPathNotFound;
    case SE_ERR_ACCESSDENIED: return kShellAccessDenied;
    case ERROR_BAD_FORMAT:
    case SE_ERR_ASSOCINCOMPLETE: return kShellAssociationBroken;
    case SE_ERR_NOASSOC: return kShellNoAssociation;
    default: return kShellOtherFailure;
  }
}

// The shell itself finds the program for the target, or the browser for an address.
std::int32_t ShellOpen(const std::string& target) {
  const HINSTANCE result = ::ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOW);
  return ShellExecuteCode(reinterpret_cast<std::intptr_t>(result));
}
