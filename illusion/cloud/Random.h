#pragma once
// The program's one pseudo-random generator.
#include <cstdint>

// Seeds the generator from the time of day, unless it has been seeded already: the
// generator is seeded once per process.
void Randomize();
// Seeds with a fixed value, so that a test sees the same cloud every time.
void RandSeed(std::uint32_t seed);
// A uniformly distributed integer r with 0 <= r < n (0 when n <= 0).
std::int32_t Random(std::int32_t n);
