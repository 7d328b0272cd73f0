// A picture reduced as it is read by a whole factor k: each k x k block
// (smaller at the right and bottom edges) becomes one pixel, dark when at
// least half of its pixels are dark.
#pragma once

#include <cstdint>
#include <memory>

#include "image/line_source.h"

// `rows` gives the width x height pixels a row at a time. Rows that arrive
// bottom row first (bottomUp) are reduced to the same blocks, counted from
// the top: the first block they give is the bottom one, whatever rows of
// it the height leaves. Rows asked for past the last one are light.
std::unique_ptr<TLineSource> ReducedRows(std::unique_ptr<TLineSource> rows, std::int64_t width, std::int64_t height,
                                         int factor, bool bottomUp = false);

// The reduced size of a side.
inline std::int64_t ReducedSide(std::int64_t side, int factor) { return (side + factor - 1) / factor; }
