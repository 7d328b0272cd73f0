/*
 * Collects a line source's rows into one packed bitmap, which can then be widened to one byte a
 * pixel.
 */
#include "image/bit_picture.h"

// Width 9 takes 2 bytes a row; bits_ is sized from rowBytes_, so that must stay declared before
// it. All pixels start light.
TBitPicture::TBitPicture(int width, int height)
    : width_(width),
      height_(height),
      rowBytes_((static_cast<std::size_t>(width) + 7) / 8),
      bits_(rowBytes_ * static_cast<std::size_t>(height)) {}

bool ReadWholePicture(TLineSource& rows, bool bottomRowFirst, TBitPicture& picture) {
  const int height = picture.Height();
  // Bottom row first with height 3 fills rows 2, 1, 0; a failure leaves the rest unfilled and the
  // source not rewound.
  for (int i = 0; i < height; ++i)
    if (!rows.NextRow(picture.Row(bottomRowFirst ? height - 1 - i : i))) return false;
  return rows.Rewind();
}

std::vector<std::uint8_t> GreyOf(const TBitPicture& picture) {
  const int width = picture.Width(), height = picture.Height();
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height, 255);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = grey.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x)
      if (picture.Dark(x, y)) out[x] = 0;
  }
  return grey;
}
