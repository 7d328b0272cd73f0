// Line sources for the BMP kinds that the old row rules do not cover: 2 bits
// per pixel, 16, 24 and 32 bits (plain and with bit fields), RLE4 and RLE8,
// top-down rows, and palette pictures judged by their colours. Each reads
// the stored rows from the input stream in file order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "image/line_source.h"
#include "image/palette.h"
#include "image/shape_rule.h"

class TFileStream;

// Which palette indices are dark.
using TDarkIndices = std::array<bool, 256>;

enum class BmpRows : std::uint8_t { Plain, Rle8, Rle4 };

struct TBmpLayout {
  BmpRows Kind = BmpRows::Plain;
  std::int64_t DataOffset = 0;
  int Width = 0, Height = 0;
  int Bits = 0;
  std::int64_t LineBytes = 0;  // a stored row of plain rows, padding included
  // 16 and 32 bits: red, green, blue and alpha masks; an alpha mask of 0 is
  // an opaque picture.
  std::array<std::uint32_t, 4> Masks{};
  int Lightness = 0;        // for 16, 24 and 32 bits
  TShapeRule Shape = TShapeRule::DarkPixels;  // for 16, 24 and 32 bits
  TDarkIndices Dark{};      // for 1 to 8 bits: the shape's indices
  TPalette Palette{};       // for 1 to 8 bits: the colour keys
};

std::unique_ptr<TLineSource> MakeBmpRows(TFileStream& in, const TBmpLayout& layout);
