#include "app/Integrity.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::uint32_t Crc32(const char* text, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= static_cast<unsigned char>(text[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

constexpr unsigned char Mask(std::size_t i) { return static_cast<unsigned char>(0x5A + 7 * i); }

// A text as it is stored: a marker (so that the file's own tests can find it), the
// masked bytes and the check value of the plain text.
template <std::size_t N>
struct ProtectedText {
  char marker[8];
  std::array<unsigned char, N> bytes;
  std::uint32_t check;
};

template <std::size_t N>
constexpr ProtectedText<N - 1> Protect(const char (&marker)[8], const char (&text)[N]) {
  ProtectedText<N - 1> stored{};
  for (std::size_t i = 0; i < 8; ++i) stored.marker[i] = marker[i];
  for (std::size_t i = 0; i + 1 < N; ++i) stored.bytes[i] = static_cast<unsigned char>(text[i]) ^ Mask(i);
  stored.check = Crc32(text, N - 1);
  return stored;
}

[[gnu::used]] constexpr auto kStage1 = Protect("FBXTXT1", "Flimmerbox ist Freeware.");
[[gnu::used]] constexpr auto kStage2 = Protect("FBXTXT2", "Punkte, die sich drehen.");

// Reads the stored bytes through volatile access, so that the check really looks at
// the file's bytes and is not worked out while compiling.
template <std::size_t N>
bool Intact(const ProtectedText<N>& stored) {
  const volatile unsigned char* bytes = stored.bytes.data();
  char plain[N];
  for (std::size_t i = 0; i < N; ++i) plain[i] = static_cast<char>(bytes[i] ^ Mask(i));
  const volatile std::uint32_t* check = &stored.check;
  return Crc32(plain, N) == *check;
}

}  // namespace

bool ProtectedTextIntact(int stage) { return stage == 1 ? Intact(kStage1) : Intact(kStage2); }
