// Pixels of a strip row taken 64 at a time: a row stores the leftmost pixel of
// each byte in its top bit, so bytes read as one big-endian word keep the
// pixels in column order, column c of the word in bit 63 - c.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace stripbits {

// Up to 64 pixels from column `first` on: column `first` in bit 63. Bytes at
// or past `end` (the end of the strip block) are never read and give 0; the
// caller masks off what lies beyond the columns it wants.
inline std::uint64_t Word(const std::uint8_t* row, int first, const std::uint8_t* end) {
  const std::uint8_t* at = row + (first >> 3);
  std::uint64_t word = 0;
  if (end - at >= 8) {
    std::memcpy(&word, at, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  } else {
    for (int i = 0; i < 8; ++i) word = word << 8 | (at + i < end ? at[i] : 0);
  }
  return word << (first & 7);
}

// Calls visit(word, count, column) for the pixels of columns first to last
// (inclusive, first <= last), in pieces of at most 64: the pieces' pixels
// stand in the top `count` bits of `word`, the lower bits are 0.
template <typename Visit>
inline void ForEachWord(const std::uint8_t* row, int first, int last, const std::uint8_t* end, Visit visit) {
  for (int column = first; column <= last;) {
    const int count = std::min(64 - (column & 7), last - column + 1);
    std::uint64_t word = Word(row, column, end);
    if (count < 64) word &= ~std::uint64_t{0} << (64 - count);
    visit(word, count, column);
    column += count;
  }
}

// The number of dark pixels in columns first to last (none when first > last).
inline int CountDark(const std::uint8_t* row, int first, int last, const std::uint8_t* end) {
  int dark = 0;
  if (first <= last)
    ForEachWord(row, first, last, end, [&](std::uint64_t word, int, int) { dark += std::popcount(word); });
  return dark;
}

inline int Pixel(const std::uint8_t* row, int column) { return row[column >> 3] >> (7 - (column & 7)) & 1; }

}  // namespace stripbits
