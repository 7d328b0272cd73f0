// A whole picture as dark and light pixels, for the text finding: it needs
// every row at once, while the conversion never holds more than a strip.
// One bit a pixel (a 6000 x 6000 picture in 4.5 MB), each row as a line
// source gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/line_source.h"

class TBitPicture {
 public:
  TBitPicture() = default;
  TBitPicture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::size_t RowBytes() const { return rowBytes_; }
  // Row y, bit (7 - x % 8) of byte x / 8 for pixel x, 1 dark.
  std::uint8_t* Row(int y) { return bits_.data() + static_cast<std::size_t>(y) * rowBytes_; }
  const std::uint8_t* Row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * rowBytes_; }
  // Pixels outside the picture are light.
  bool Dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && (Row(y)[x >> 3] >> (7 - (x & 7)) & 1);
  }
  void Set(int x, int y, bool dark) {
    std::uint8_t& byte = Row(y)[x >> 3];
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    byte = dark ? byte | bit : byte & ~bit;
  }

 private:
  int width_ = 0, height_ = 0;
  std::size_t rowBytes_ = 0;
  std::vector<std::uint8_t> bits_;
};

// Every row of `rows` into a picture of width x height, top row first: rows
// that come bottom row first are turned over. Then back to the first row,
// for the conversion. False when the picture cannot be read to its end
// (rows.Failure() says why).
bool ReadWholePicture(TLineSource& rows, bool bottomRowFirst, TBitPicture& picture);

// The grey picture the text finder reads: dark pixels black, light white.
std::vector<std::uint8_t> GreyOf(const TBitPicture& picture);
