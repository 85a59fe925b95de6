#pragma once
// Integers of 128 bits for the canvas's line arithmetic, and the high half of a 64 by
// 64 bit product. Where the compiler has them (x86-64) they are its own; 32-bit
// compilers have none, so there Int128 is TwoWordInt128, a small class with exactly the
// operations the lines use: the same results, only slower, which matters little as
// only lines far outside the picture need them. The class is compiled everywhere, so
// that its tests run beside the compiler's type wherever there is one.
#include <concepts>
#include <cstdint>

// The high half of a * b, from four products of 32-bit halves.
inline std::uint64_t MulHighOfHalves(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32, bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const std::uint64_t low = aLow * bLow, middle1 = aHigh * bLow, middle2 = aLow * bHigh;
  const std::uint64_t carry = ((low >> 32) + (middle1 & 0xFFFFFFFFu) + (middle2 & 0xFFFFFFFFu)) >> 32;
  return aHigh * bHigh + (middle1 >> 32) + (middle2 >> 32) + carry;
}

// Two's complement in two 64-bit words; division truncates towards zero, as C++'s does.
class TwoWordInt128 {
 public:
  constexpr TwoWordInt128() = default;
  template <std::integral I>
  constexpr TwoWordInt128(I value)  // NOLINT: converts as the built-in type does
      : high_(value < 0 ? ~std::uint64_t{0} : 0), low_(static_cast<std::uint64_t>(value)) {}
  explicit constexpr operator std::int64_t() const { return static_cast<std::int64_t>(low_); }
  explicit constexpr operator std::uint64_t() const { return low_; }

  friend TwoWordInt128 operator+(TwoWordInt128 a, TwoWordInt128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return Words(a.high_ + b.high_ + (low < a.low_), low);
  }
  friend TwoWordInt128 operator-(TwoWordInt128 a) { return Words(~a.high_ + (a.low_ == 0), ~a.low_ + 1); }
  friend TwoWordInt128 operator-(TwoWordInt128 a, TwoWordInt128 b) { return a + -b; }
  friend TwoWordInt128 operator*(TwoWordInt128 a, TwoWordInt128 b) {
    return Words(MulHighOfHalves(a.low_, b.low_) + a.high_ * b.low_ + a.low_ * b.high_, a.low_ * b.low_);
  }
  friend TwoWordInt128 operator/(TwoWordInt128 a, TwoWordInt128 b) {
    const TwoWordInt128 quotient = UnsignedDivide(Magnitude(a), Magnitude(b));
    return a.Negative() != b.Negative() ? -quotient : quotient;
  }
  friend bool operator==(TwoWordInt128 a, TwoWordInt128 b) { return a.high_ == b.high_ && a.low_ == b.low_; }
  friend bool operator<(TwoWordInt128 a, TwoWordInt128 b) {
    if (a.high_ != b.high_) return static_cast<std::int64_t>(a.high_) < static_cast<std::int64_t>(b.high_);
    return a.low_ < b.low_;
  }
  friend bool operator>(TwoWordInt128 a, TwoWordInt128 b) { return b < a; }
  friend bool operator<=(TwoWordInt128 a, TwoWordInt128 b) { return !(b < a); }
  friend bool operator>=(TwoWordInt128 a, TwoWordInt128 b) { return !(a < b); }

 private:
  static constexpr TwoWordInt128 Words(std::uint64_t high, std::uint64_t low) {
    TwoWordInt128 value;
    value.high_ = high;
    value.low_ = low;
    return value;
  }
  bool Negative() const { return (high_ >> 63) != 0; }
  static TwoWordInt128 Magnitude(TwoWordInt128 a) { return a.Negative() ? -a : a; }
  // Long division a bit at a time, both taken as unsigned.
  static TwoWordInt128 UnsignedDivide(TwoWordInt128 a, TwoWordInt128 b) {
    TwoWordInt128 quotient, remainder;
    for (int bit = 127; bit >= 0; --bit) {
      remainder = Words(remainder.high_ << 1 | remainder.low_ >> 63, remainder.low_ << 1 | a.Bit(bit));
      quotient = Words(quotient.high_ << 1 | quotient.low_ >> 63, quotient.low_ << 1);
      if (!UnsignedLess(remainder, b)) {
        remainder = remainder - b;
        quotient.low_ |= 1;
      }
    }
    return quotient;
  }
  std::uint64_t Bit(int bit) const { return (bit >= 64 ? high_ >> (bit - 64) : low_ >> bit) & 1; }
  static bool UnsignedLess(TwoWordInt128 a, TwoWordInt128 b) {
    return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
  }

  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__)

using Int128 = __int128;

inline std::uint64_t MulHigh(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(a) * b) >> 64);
}

#else

using Int128 = TwoWordInt128;

inline std::uint64_t MulHigh(std::uint64_t a, std::uint64_t b) { return MulHighOfHalves(a, b); }

#endif
