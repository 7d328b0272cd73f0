// A picture shown as its orientation says (the EXIF and TIFF orientations 1
// to 8): the rows given are those of the upright picture. A picture that is
// turned or flipped upside down is held whole as it is read, at one bit a
// pixel (its colour keys too, when those are asked for); the picture is the
// reduced one, within the strip's limits.
#pragma once

#include <cstdint>
#include <memory>

#include "image/line_source.h"

// Whether the upright picture's width is the stored height.
inline bool SidesSwapped(int orientation) { return orientation >= 5 && orientation <= 8; }

// `rows` gives `width` x `height` pixels as stored.
std::unique_ptr<TLineSource> OrientedRows(std::unique_ptr<TLineSource> rows, std::int64_t width, std::int64_t height,
                                          int orientation);
