// A picture reduced as it is read by a whole factor k: each k x k block
// (smaller at the right and bottom edges) becomes one pixel, dark when at
// least half of its pixels are dark.
#pragma once

#include <memory>

#include "image/picture_module.h"

std::unique_ptr<TLineSource> ReducedRows(std::unique_ptr<TPictureReader> reader, int factor);

// The reduced size of a side.
inline std::int64_t ReducedSide(std::int64_t side, int factor) { return (side + factor - 1) / factor; }
