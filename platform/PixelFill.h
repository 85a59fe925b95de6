#pragma once
// Sets runs of 32-bit pixels to one value with 16-byte stores, so that it is fast at
// every optimisation level: GCC 12 turns std::fill into vector stores only at -O3, and
// at -O2 clearing a large picture took almost three times as long.
#include <cstddef>
#include <cstdint>

// Four pixels, stored at any pixel address.
typedef std::uint32_t PixelQuad __attribute__((vector_size(16), aligned(4), may_alias));

inline void StoreQuad(std::uint32_t* p, PixelQuad quad) { *reinterpret_cast<PixelQuad*>(p) = quad; }

inline void FillPixels(std::uint32_t* p, std::size_t count, std::uint32_t value) {
  const PixelQuad quad = {value, value, value, value};
  for (; count >= 16; count -= 16, p += 16) {
    StoreQuad(p, quad);
    StoreQuad(p + 4, quad);
    StoreQuad(p + 8, quad);
    StoreQuad(p + 12, quad);
  }
  for (; count >= 4; count -= 4, p += 4) StoreQuad(p, quad);
  for (; count > 0; --count) *p++ = value;
}
