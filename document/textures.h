// The textures that fill regions of a tactile graphic: five patterns that
// fingers tell apart, each repeating with its own period in dots. A texture is
// anchored to the paper's grid (column 0, row 0 of the paper), not to the
// region it fills, so that two regions of the same texture side by side line
// up and a region filled twice looks the same.
//
// Every element of a pattern (a block of dots, a line) has at least three
// dots, and two elements lie at least two empty dots apart in every
// direction, diagonals included: a filled area passes the tactile check on
// every dot distance and cleaning with groups under 3 keeps it.
#pragma once

#include <array>
#include <string_view>

struct TTexture {
  std::string_view Name;  // what the key and the editor call it
  int Period;             // the pattern repeats every Period columns and rows
};

inline constexpr int kTextureCount = 5;

// Densest first: the conversion gives the darkest colour class texture 0.
inline constexpr std::array<TTexture, kTextureCount> kTextures{{
    {"dense dots", 4},        // 2 x 2 blocks, two empty dots between: 25 %
    {"horizontal lines", 4},  // every fourth row: 25 %
    {"vertical lines", 4},    // every fourth column: 25 %
    {"diagonal lines", 6},    // rising to the right, every sixth diagonal: 17 %
    {"sparse dots", 6},       // 2 x 2 blocks, four empty dots between: 11 %
}};

// Whether the texture raises the dot at this column and row of the paper
// (both counted from 0). A texture outside 0 .. kTextureCount - 1 raises
// nothing, nor does a negative column or row.
bool TextureRaised(int texture, int column, int row);
