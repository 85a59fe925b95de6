#include "illusion/cloud/Random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

bool seeded = false;

}  // namespace

void RandSeed(std::uint32_t seed) {
  Generator().seed(seed);
  seeded = true;
}

void Randomize() {
  if (seeded) return;
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  const auto sinceMidnight = duration_cast<microseconds>(now % days{1});
  RandSeed(static_cast<std::uint32_t>(sinceMidnight.count()));
}

std::int32_t Random(std::int32_t n) {
  if (n <= 0) return 0;
  // Scaling a 32-bit draw gives the same sequence on every standard library,
  // unlike std::uniform_int_distribution.
  return static_cast<std::int32_t>((std::uint64_t{Generator()()} * static_cast<std::uint64_t>(n)) >> 32);
}
