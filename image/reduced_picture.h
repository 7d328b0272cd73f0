// A PCX or BMP beyond what its reader reads as it is (a side over
// kMaxPictureSide pixels, a line over kLineBufferBytes bytes): its reader
// at full size judges every pixel as ever, and its rows are reduced as they
// are read by the smallest whole factor that fits the strip on the paper,
// as a picture of a library is. Its data must hold every row: one that ends
// before its last row is damaged (a few bytes would otherwise claim hours of
// rows read as zero).
#pragma once

#include <cstdint>
#include <memory>

#include "image/picture.h"
#include "image/picture_limits.h"

// Whether the reader reads a picture of these sides and stored lines as it
// is; `anyLine`: its rows are judged pixel by pixel, whatever their length.
inline bool ReadAsItIs(std::int64_t width, std::int64_t height, std::int64_t lineBytes, bool anyLine) {
  return width <= kMaxPictureSide && height <= kMaxPictureSide && (anyLine || lineBytes <= kLineBufferBytes);
}

// `full` reads the picture at its own size, its rows in file order.
TOpenedPicture ReducedPicture(std::unique_ptr<TPicture> full, const TPictureOpening& opening);
