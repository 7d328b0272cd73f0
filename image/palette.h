// The palette of a PCX or BMP picture, and which of its colours are dark.
#pragma once

#include <array>
#include <cstdint>

#include "image/lightness.h"
#include "image/little_endian.h"

class TFileStream;

using TRgb = std::array<std::uint8_t, 3>;
using TPalette = std::array<TRgb, 256>;

// A palette's entries as red, green, blue: `count` of `entryBytes` each
// (red first when rgbOrder, else blue first) from `offset`; entries missing
// from the file read as black.
TPalette ReadPalette(TFileStream& in, std::int64_t offset, int count, int entryBytes, bool rgbOrder);

inline bool DarkEntry(const TRgb& c, int lightness) { return DarkColour(c[0], c[1], c[2], 255, lightness); }
