#include "image/line_bits.h"

#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "image/strip_bits.h"

namespace {

// Eight palette indices of 8 bits to eight pixels (the first in the top
// bit): a pixel is dark when its index is not 0.
std::uint8_t DarkOfBytes(const std::uint8_t* line) {
  std::uint64_t v;
  std::memcpy(&v, line, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  // The top bit of each byte set when the byte is not 0.
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t nonZero = (((v & kLow7) + kLow7) | v) & ~kLow7;
  // Gathers the eight flags (byte j's at bit 8j) into the top byte, byte j
  // at bit 63 - j; no two partial products meet, so nothing carries.
  return static_cast<std::uint8_t>(((nonZero >> 7) * 0x8040201008040201ull) >> 56);
}

// Sixteen palette indices of 4 bits (two a byte, the left one in the high
// nibble) to sixteen pixels in two bytes: a pixel is dark when its index is
// not 0.
void DarkOfNibbles(const std::uint8_t* line, std::uint8_t* out, int bytes) {
  std::uint64_t v;
  std::memcpy(&v, line, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  // The top bit of each nibble set when the nibble is not 0.
  constexpr std::uint64_t kLow3 = 0x7777777777777777ull;
  const std::uint64_t nonZero = (((v & kLow3) + kLow3) | v) & ~kLow3;
  // Byte j: bit 1 its left pixel, bit 0 its right one.
  constexpr std::uint64_t kBit0 = 0x0101010101010101ull;
  const std::uint64_t pairs = (nonZero >> 6 & kBit0 << 1) | (nonZero >> 3 & kBit0);
  // Gathers the pairs of four bytes (byte j's at bits 8j, 8j + 1) into the
  // top byte, byte j at bits 62 - 2j and 63 - 2j; no two partial products
  // meet, so nothing carries.
  constexpr std::uint64_t kGather = (1ull << 62) | (1ull << 52) | (1ull << 42) | (1ull << 32);
  out[0] = static_cast<std::uint8_t>(((pairs & 0xFFFFFFFF) * kGather) >> 56);
  if (bytes > 1) out[1] = static_cast<std::uint8_t>(((pairs >> 32) * kGather) >> 56);
}

}  // namespace

void LineToBits(std::uint8_t* row, const std::uint8_t* line, int width, int depth) {
  const int usedBytes = (width + 7) / 8;
  // Whole bytes of eight pixels; the bits of the last one past the width
  // (from padding or the next plane) are cleared after.
  if (depth == 1) {
    std::memcpy(row, line, usedBytes);
  } else if (depth == 8) {
    int byte = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: a comparison with 0 gives a mask of the light
    // ones, leftmost in the lowest bit, which is turned around.
    for (; byte + 2 <= usedBytes; byte += 2) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 8 * byte));
      const int light = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
      row[byte] = stripbits::kReversed[~light & 0xFF];
      row[byte + 1] = stripbits::kReversed[~light >> 8 & 0xFF];
    }
#endif
    for (; byte < usedBytes; ++byte) row[byte] = DarkOfBytes(line + 8 * byte);
  } else if (depth == 4) {
    // Reads up to 4 bytes past the last pixel, still inside the line buffer.
    for (int byte = 0; byte < usedBytes; byte += 2) DarkOfNibbles(line + 4 * byte, row + byte, usedBytes - byte);
  } else {
    return;
  }
  if (width % 8 != 0) row[usedBytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - width % 8));
}

