#pragma once
// Sets runs of 32-bit pixels to one value.
//
// Short runs take 16-byte stores, so that they are fast at every optimisation level:
// GCC 12 turns std::fill into vector stores only at -O3, and at -O2 clearing a large
// picture took almost three times as long. Long runs (a picture's rows being cleared)
// take the processor's string store on x86-64: it writes whole cache lines without
// reading them from memory first, which made clearing a 3840 x 2160 picture band by
// band about a quarter faster than any loop of vector stores. Builds with the address
// sanitizer keep the loop, whose stores it checks.
#include <cstddef>
#include <cstdint>

// Four pixels, stored at any pixel address.
typedef std::uint32_t PixelQuad __attribute__((vector_size(16), aligned(4), may_alias));

inline void StoreQuad(std::uint32_t* p, PixelQuad quad) { *reinterpret_cast<PixelQuad*>(p) = quad; }

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLIMMERBOX_CHECKED_STORES 1
#endif
#endif
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && !defined(FLIMMERBOX_CHECKED_STORES)
#define FLIMMERBOX_STRING_STORE 1
#endif

// From this many pixels on, a run is set by the string store where there is one.
constexpr std::size_t kLongFillPixels = 1024;

inline void FillPixels(std::uint32_t* p, std::size_t count, std::uint32_t value) {
#ifdef FLIMMERBOX_STRING_STORE
  if (count >= kLongFillPixels) {
    asm volatile("rep stosl" : "+D"(p), "+c"(count) : "a"(value) : "memory");
    return;
  }
#endif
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
