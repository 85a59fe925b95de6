#include "platform/FrameLog.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::FILE* OpenFrameLog() {
  const char* path = std::getenv("FLIMMERBOX_FRAME_LOG");
  if (path == nullptr || *path == '\0') return nullptr;
  std::FILE* file = std::fopen(path, "w");
  // Line buffering is full buffering in this C library: each line is flushed itself.
  return file;
}

long long Microseconds(const LARGE_INTEGER& count, const LARGE_INTEGER& frequency) {
  // Whole seconds and the rest apart, so that the product cannot overflow.
  const long long seconds = count.QuadPart / frequency.QuadPart;
  const long long rest = count.QuadPart % frequency.QuadPart;
  return seconds * 1000000 + rest * 1000000 / frequency.QuadPart;
}

}  // namespace

void LogShownFrame() {
  static std::FILE* const log = OpenFrameLog();
  if (log == nullptr) return;
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f{};
    ::QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  std::fprintf(log, "%lld\n", Microseconds(now, frequency));
  std::fflush(log);
}
