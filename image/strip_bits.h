// Pixels of a strip row taken 64 at a time: a row stores the leftmost pixel of
// each byte in its top bit, so bytes read as one big-endian word keep the
// pixels in column order, column c of the word in bit 63 - c.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace stripbits {

// Each byte with its bits in reverse order: a mask with the leftmost pixel in
// its lowest bit turned into a strip byte.
constexpr std::array<std::uint8_t, 256> kReversed = [] {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i)
      if (b >> i & 1) table[b] |= static_cast<std::uint8_t>(0x80 >> i);
  return table;
}();


inline std::uint64_t FromBigEndian(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// Up to 64 pixels from column `first` on: column `first` in bit 63. Bytes at
// or past `end` (the end of the strip block) are never read and give 0; the
// caller masks off what lies beyond the columns it wants.
inline std::uint64_t Word(const std::uint8_t* row, int first, const std::uint8_t* end) {
  const std::uint8_t* at = row + (first >> 3);
  std::uint64_t word = 0;
  if (end - at >= 8) {
    std::memcpy(&word, at, 8);
    word = FromBigEndian(word);
  } else {
    for (int i = 0; i < 8; ++i) word = word << 8 | (at + i < end ? at[i] : 0);
  }
  return word << (first & 7);
}

inline int Pixel(const std::uint8_t* row, int column) { return row[column >> 3] >> (7 - (column & 7)) & 1; }

}  // namespace stripbits
