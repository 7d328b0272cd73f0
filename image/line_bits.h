// A stored line of palette indices or bits turned into a row of dark (1) and
// light (0) pixels, the leftmost pixel of a byte in its top bit.
#pragma once

#include <cstdint>

// Writes the (width + 7) / 8 bytes of the row from a line of the given
// depth: 1 bit a pixel (a set bit is dark) or 4 or 8 (an index other than 0
// is dark); the bits past the width are 0. Reads up to 8 bytes past the
// line's last pixel. Other depths give no pixels and leave the row as it was.
void LineToBits(std::uint8_t* row, const std::uint8_t* line, int width, int depth);
