/*
 * Writes one steady-clock time in microseconds per call to the file that FLIMMERBOX_FRAME_LOG
 * names, emptied at the first call; unset or empty, calls do nothing.
 */
#include "platform/FrameLog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

std::FILE* OpenFrameLog() {
  const char* path = std::getenv("FLIMMERBOX_FRAME_LOG");
  if (path == nullptr || *path == '\0') return nullptr;
  std::FILE* file = std::fopen(path, "we");
  // Line buffering hands each finished line to the system.
  if (file != nullptr) std::setvbuf(file, nullptr, _IOLBF, 0);
  return file;
}

}  // namespace

void LogShownFrame() {
  static std::FILE* const log = OpenFrameLog();
  if (log == nullptr) return;
  using namespace std::chrono;
  const auto now = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  std::fprintf(log, "%lld\n", static_cast<long long>(now));
}
