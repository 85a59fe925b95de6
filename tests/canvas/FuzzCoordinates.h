#pragma once
// Seeded coordinates for the drawing tests: near a picture, at and around the ends of
// the 32-bit range, around powers of two and around the bound of the 64-bit clipping.
// A fixed seed makes every failure repeat; FLIMMERBOX_SOAK=N runs N times as many cases.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>

inline int SoakFactor() {
  const char* soak = std::getenv("FLIMMERBOX_SOAK");
  const int factor = soak == nullptr ? 1 : std::atoi(soak);
  return factor < 1 ? 1 : factor;
}

class FuzzCoordinates {
 public:
  // Coordinates stay margin away from the ends, so that x - margin and x + margin fit.
  explicit FuzzCoordinates(std::uint64_t seed, int margin = 0) : random_(seed), margin_(margin) {}

  // A coordinate for a picture axis of the given size.
  int Next(int size) {
    const std::int64_t low = std::numeric_limits<std::int32_t>::min() + std::int64_t{margin_};
    const std::int64_t high = std::numeric_limits<std::int32_t>::max() - std::int64_t{margin_};
    std::int64_t v = 0;
    switch (Uniform(0, 6)) {
      case 0: v = Uniform(-8, size + 8); break;
      case 1: v = Uniform(0, 1) ? low + Uniform(0, 3) : high - Uniform(0, 3); break;
      case 2: v = (Uniform(0, 1) ? 1 : -1) * ((std::int64_t{1} << Uniform(0, 31)) + Uniform(-3, 3)); break;
      case 3: v = Uniform(low, high); break;
      case 4: v = Uniform(-(1 << 20), 1 << 20); break;
      case 5: v = (Uniform(0, 1) ? 1 : -1) * ((std::int64_t{1} << 28) + Uniform(-2, 2)); break;
      default: v = Uniform(-3 * size, 4 * size); break;
    }
    return static_cast<int>(v < low ? low : (v > high ? high : v));
  }

  std::int64_t Uniform(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
  }

 private:
  std::mt19937_64 random_;
  int margin_;
};
