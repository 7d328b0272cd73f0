// The strip: up to 81 source rows of one dot row, each of dark (1) and light
// (0) pixels, one bit each, the leftmost pixel of a byte in its most
// significant bit. Places are given column first, then row.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "image/picture_limits.h"

class TStrip {
 public:
  // The strip in `block` of at least kStripBytes bytes, cleared.
  explicit TStrip(std::unique_ptr<std::uint8_t[]> block) : bytes_(std::move(block)) { Clear(); }

  std::uint8_t* Row(int row) { return bytes_.get() + row * kStripRowBytes; }
  const std::uint8_t* Row(int row) const { return bytes_.get() + row * kStripRowBytes; }
  // The end of the strip's bytes: nothing at or past it is read.
  const std::uint8_t* End() const { return bytes_.get() + kStripBytes; }
  int Pixel(int column, int row) const { return Row(row)[column >> 3] >> (7 - (column & 7)) & 1; }
  void Clear() { std::memset(bytes_.get(), 0, kStripBytes); }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
};
