// The 128-bit integers of the line arithmetic: the compiler's own on 64-bit builds,
// the canvas's small class on 32-bit ones, which must give the same results.
#include "canvas/Wide.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::int64_t kLargest = INT64_MAX;
const Int128 kTwoTo64 = Int128{kAllOnes} + 1;

TEST(Wide, MulHighIsTheProductsUpperHalf) {
  EXPECT_EQ(MulHigh(kAllOnes, kAllOnes), kAllOnes - 1);  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
  EXPECT_EQ(MulHigh(std::uint64_t{1} << 32, std::uint64_t{1} << 32), 1u);
  EXPECT_EQ(MulHigh(std::uint64_t{1} << 63, 2), 1u);
  EXPECT_EQ(MulHigh(kAllOnes, 1), 0u);
  EXPECT_EQ(MulHigh(0x123456789ABCDEF0u, 0x0FEDCBA987654321u), 0x0121FA00AD77D742u);
}

TEST(Wide, SumsCarryIntoTheUpperWord) {
  EXPECT_GT(kTwoTo64, Int128{kAllOnes});
  EXPECT_EQ(static_cast<std::uint64_t>(kTwoTo64), 0u);
  EXPECT_EQ(static_cast<std::uint64_t>(kTwoTo64 - 1), kAllOnes);
  EXPECT_EQ(kTwoTo64 - kTwoTo64, 0);
  EXPECT_EQ(Int128{-1} + 1, 0);
  EXPECT_LT(-kTwoTo64, Int128{INT64_MIN});
  EXPECT_EQ(-kTwoTo64 + kTwoTo64, 0);
}

TEST(Wide, ProductsAndQuotientsBeyond64Bits) {
  const Int128 product = Int128{kLargest} * kLargest * 2;  // 2^127 - 2^65 + 2
  EXPECT_EQ(product / kLargest / 2, kLargest);
  // 2 (2^63 - 1)^2 / 3 = (2^127 - 2^65 + 2) / 3, which is 0x2AAAAAAAAAAAAAAA * 2^64.
  EXPECT_EQ(product / 3, kTwoTo64 * 0x2AAAAAAAAAAAAAAAu);
  EXPECT_EQ(product / kTwoTo64, 0x7FFFFFFFFFFFFFFEu);  // 2^63 - 2 and a little
  EXPECT_EQ(Int128{-3} * -kTwoTo64, kTwoTo64 * 3);
}

TEST(Wide, DivisionTruncatesTowardsZero) {
  const Int128 large = kTwoTo64 * 3 - 5;  // 55340232221128654843
  EXPECT_EQ(large / 7, 7905747460161236406);
  EXPECT_EQ(-large / 7, -7905747460161236406);
  EXPECT_EQ(large / -7, -7905747460161236406);
  EXPECT_EQ(-large / -7, 7905747460161236406);
  EXPECT_EQ(Int128{-7} / 2, -3);
  EXPECT_EQ(Int128{7} / -2, -3);
  EXPECT_EQ(Int128{6} / 7, 0);
}

TEST(Wide, ComparisonsAreSigned) {
  EXPECT_LT(Int128{-1}, 0);
  EXPECT_LT(-kTwoTo64, -1);
  EXPECT_LE(Int128{INT64_MIN}, INT64_MIN);
  EXPECT_GT(kTwoTo64 * (std::int64_t{1} << 62) - 1, kTwoTo64);  // 2^126 - 1, the sign bit clear
  EXPECT_LT(kTwoTo64 * INT64_MIN, -kTwoTo64);                   // -2^127, the sign bit set
  EXPECT_EQ(static_cast<std::int64_t>(Int128{-5}), -5);
}

}  // namespace
