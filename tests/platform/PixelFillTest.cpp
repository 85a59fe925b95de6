#include "platform/PixelFill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Every count around the 4- and 16-pixel steps, at every start within a block of 16
// bytes: exactly the run is set, its neighbours stay.
TEST(FillPixels, SetsExactlyTheRunAtAnyStartAndLength) {
  constexpr std::uint32_t kOld = 0x12345678u, kNew = 0xFF0000FFu;
  for (std::size_t start = 0; start < 4; ++start) {
    for (std::size_t count = 0; count <= 70; ++count) {
      std::vector<std::uint32_t> pixels(80, kOld);
      FillPixels(pixels.data() + start, count, kNew);
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        const bool inside = i >= start && i < start + count;
        ASSERT_EQ(pixels[i], inside ? kNew : kOld) << "start " << start << " count " << count << " pixel " << i;
      }
    }
  }
}

}  // namespace
