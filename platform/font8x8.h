// The built-in 8 x 8 font in code page 437 order (glyph 29 is the
// double-headed arrow): 8 rows per character, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

extern const std::array<std::array<std::uint8_t, 8>, 256> Font8x8;
