#include "canvas/PixelFill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kOld = 0x12345678u, kNew = 0xFF0000FFu;

// Fills count pixels from start in a row of old pixels: exactly the run is set, its
// neighbours stay.
void ExpectExactlyTheRunSet(std::size_t start, std::size_t count) {
  std::vector<std::uint32_t> pixels(start + count + 10, kOld);
  FillPixels(pixels.data() + start, count, kNew);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const bool inside = i >= start && i < start + count;
    ASSERT_EQ(pixels[i], inside ? kNew : kOld) << "start " << start << " count " << count << " pixel " << i;
  }
}

// Every count around the 4- and 16-pixel steps, at every start within a block of 16
// bytes.
TEST(FillPixels, SetsExactlyTheRunAtAnyStartAndLength) {
  for (std::size_t start = 0; start < 4; ++start) {
    for (std::size_t count = 0; count <= 70; ++count) ExpectExactlyTheRunSet(start, count);
  }
}

// Runs around the length from which the string store takes over, and a picture's
// worth of rows.
TEST(FillPixels, SetsExactlyTheLongRuns) {
  for (std::size_t start = 0; start < 4; ++start) {
    for (std::size_t count : {kLongFillPixels - 1, kLongFillPixels, kLongFillPixels + 1, kLongFillPixels + 7,
                              std::size_t{385 * 316}}) {
      ExpectExactlyTheRunSet(start, count);
    }
  }
}

}  // namespace
