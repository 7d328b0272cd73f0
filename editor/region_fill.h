// The fill tool: the region of lowered dots under the pointer, taken dot by
// dot through its four neighbours and bounded by raised dots and the paper's
// edge, is filled solid or with one of the textures. One lowered dot is left
// all along the region's boundary, so that fingers find the outline apart
// from what fills it. With the eraser the fill works the other way round: a
// region of raised dots, bounded by lowered ones, has the pattern's dots
// lowered and keeps one raised dot along its boundary (solid hollows a
// filled shape to its outline).
#pragma once

#include <cstdint>

#include "document/dot_matrix.h"
#include "document/textures.h"
#include "editor/dot_place.h"

// What a fill puts in: solid, or texture n - 1 of document/textures.h for
// pattern n (1 .. kTextureCount), as the keys Alt+0 to Alt+5 choose.
inline constexpr int kSolidFill = 0;
inline constexpr int kFillPatterns = 1 + kTextureCount;

// Whether the pattern raises the dot at this column and row of the paper.
bool FillRaises(int pattern, int column, int row);

// Fills the region under seed with value (1 raises, as the pencil does; 0
// lowers, as the eraser does): the region is the dots without that value
// reached from seed. A dot of the region that touches a dot with the value
// (diagonally too) or lies on the paper's edge stays as it is; every other
// where the pattern raises, anchored to the paper's grid, takes the value.
// False when seed is off the paper or has the value already: then nothing
// changes.
bool FillRegion(TDotMatrix& matrix, PaperSize paper, TDotPlace seed, int pattern, std::uint8_t value = 1);
