// The fill tool: the region of lowered dots under the pointer, taken dot by
// dot through its four neighbours and bounded by raised dots and the paper's
// edge, is filled solid or with one of the textures. One lowered dot is left
// all along the region's boundary, so that fingers find the outline apart
// from what fills it.
#pragma once

#include "document/dot_matrix.h"
#include "document/textures.h"
#include "editor/dot_place.h"

// What a fill puts in: solid, or texture n - 1 of document/textures.h for
// pattern n (1 .. kTextureCount), as the keys Alt+0 to Alt+5 choose.
inline constexpr int kSolidFill = 0;
inline constexpr int kFillPatterns = 1 + kTextureCount;

// Whether the pattern raises the dot at this column and row of the paper.
bool FillRaises(int pattern, int column, int row);

// Fills the region under seed. A dot of the region that touches a raised dot
// (diagonally too) or lies on the paper's edge stays lowered; every other
// takes the pattern, anchored to the paper's grid. False when seed is off the
// paper or raised: then nothing changes.
bool FillRegion(TDotMatrix& matrix, PaperSize paper, TDotPlace seed, int pattern);
