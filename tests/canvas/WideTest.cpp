// The 128-bit integers of the line arithmetic: the compiler's own where it has them,
// and the canvas's small class, which 32-bit builds use instead and which must give
// the same results. Each case runs for every type of them this compiler has.
#include "canvas/Wide.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::int64_t kLargest = INT64_MAX;

// The high half of a 64 by 64 bit product, as the lines take it and from halves.
void ExpectMulHighIsTheProductsUpperHalf(std::uint64_t (*mulHigh)(std::uint64_t, std::uint64_t)) {
  EXPECT_EQ(mulHigh(kAllOnes, kAllOnes), kAllOnes - 1);  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
  EXPECT_EQ(mulHigh(std::uint64_t{1} << 32, std::uint64_t{1} << 32), 1u);
  EXPECT_EQ(mulHigh(std::uint64_t{1} << 63, 2), 1u);
  EXPECT_EQ(mulHigh(kAllOnes, 1), 0u);
  EXPECT_EQ(mulHigh(0x123456789ABCDEF0u, 0x0FEDCBA987654321u), 0x0121FA00AD77D742u);
}

TEST(Wide, MulHighIsTheProductsUpperHalf) { ExpectMulHighIsTheProductsUpperHalf(MulHigh); }

TEST(Wide, MulHighOfHalvesIsTheProductsUpperHalf) { ExpectMulHighIsTheProductsUpperHalf(MulHighOfHalves); }

template <typename Wide>
class WideInteger : public ::testing::Test {
 protected:
  const Wide kTwoTo64 = Wide{kAllOnes} + 1;
};

#if defined(__SIZEOF_INT128__)
using WideTypes = ::testing::Types<__int128, TwoWordInt128>;
#else
using WideTypes = ::testing::Types<TwoWordInt128>;
#endif
TYPED_TEST_SUITE(WideInteger, WideTypes);

TYPED_TEST(WideInteger, SumsCarryIntoTheUpperWord) {
  using Wide = TypeParam;
  const Wide kTwoTo64 = this->kTwoTo64;
  EXPECT_GT(kTwoTo64, Wide{kAllOnes});
  EXPECT_EQ(static_cast<std::uint64_t>(kTwoTo64), 0u);
  EXPECT_EQ(static_cast<std::uint64_t>(kTwoTo64 - 1), kAllOnes);
  EXPECT_EQ(kTwoTo64 - kTwoTo64, 0);
  EXPECT_EQ(Wide{-1} + 1, 0);
  EXPECT_LT(-kTwoTo64, Wide{INT64_MIN});
  EXPECT_EQ(-kTwoTo64 + kTwoTo64, 0);
}

TYPED_TEST(WideInteger, ProductsAndQuotientsBeyond64Bits) {
  using Wide = TypeParam;
  const Wide kTwoTo64 = this->kTwoTo64;
  const Wide product = Wide{kLargest} * kLargest * 2;  // 2^127 - 2^65 + 2
  EXPECT_EQ(product / kLargest / 2, kLargest);
  // 2 (2^63 - 1)^2 / 3 = (2^127 - 2^65 + 2) / 3, which is 0x2AAAAAAAAAAAAAAA * 2^64.
  EXPECT_EQ(product / 3, kTwoTo64 * 0x2AAAAAAAAAAAAAAAu);
  EXPECT_EQ(product / kTwoTo64, 0x7FFFFFFFFFFFFFFEu);  // 2^63 - 2 and a little
  EXPECT_EQ(Wide{-3} * -kTwoTo64, kTwoTo64 * 3);
}

TYPED_TEST(WideInteger, DivisionTruncatesTowardsZero) {
  using Wide = TypeParam;
  const Wide large = this->kTwoTo64 * 3 - 5;  // 55340232221128654843
  EXPECT_EQ(large / 7, 7905747460161236406);
  EXPECT_EQ(-large / 7, -7905747460161236406);
  EXPECT_EQ(large / -7, -7905747460161236406);
  EXPECT_EQ(-large / -7, 7905747460161236406);
  EXPECT_EQ(Wide{-7} / 2, -3);
  EXPECT_EQ(Wide{7} / -2, -3);
  EXPECT_EQ(Wide{6} / 7, 0);
}

TYPED_TEST(WideInteger, ComparisonsAreSigned) {
  using Wide = TypeParam;
  const Wide kTwoTo64 = this->kTwoTo64;
  EXPECT_LT(Wide{-1}, 0);
  EXPECT_LT(-kTwoTo64, -1);
  EXPECT_LE(Wide{INT64_MIN}, INT64_MIN);
  EXPECT_GT(kTwoTo64 * (std::int64_t{1} << 62) - 1, kTwoTo64);  // 2^126 - 1, the sign bit clear
  EXPECT_LT(kTwoTo64 * INT64_MIN, -kTwoTo64);                   // -2^127, the sign bit set
  EXPECT_EQ(static_cast<std::int64_t>(Wide{-5}), -5);
}

}  // namespace
