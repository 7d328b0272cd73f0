/*
 * Turns or mirrors a picture by reading its whole source into memory when the first row is asked
 * for, then building each upright row by looking up the stored pixel for every position. Bits and
 * colour keys are held apart, each filled on first use, and share one row counter. What is held
 * outlives Rewind, so a later pass of the same kind decodes nothing again.
 */
#include "image/oriented_rows.h"

#include <cstring>
#include <vector>

#include "image/lightness.h"

namespace {

// The stored pixel that the upright picture shows at (x, y).
struct TStoredPixel {
  std::int64_t X, Y;
};

class Oriented : public TLineSource {
 public:
  Oriented(std::unique_ptr<TLineSource> rows, std::int64_t width, std::int64_t height, int orientation)
      : rows_(std::move(rows)), width_(width), height_(height), orientation_(orientation) {
    outWidth_ = SidesSwapped(orientation) ? height : width;
    outHeight_ = SidesSwapped(orientation) ? width : height;
  }

  bool NextRow(std::uint8_t* bits) override {
    std::memset(bits, 0, static_cast<std::size_t>(outWidth_ + 7) / 8);
    if (bits_.empty() && !HoldBits()) return false;
    const std::int64_t y = row_++;
    // Rows past the last one are light and still count as success.
    if (y >= outHeight_) return true;
    for (std::int64_t x = 0; x < outWidth_; ++x) {
      const TStoredPixel p = Stored(x, y);
      if (bits_[static_cast<std::size_t>(p.Y * rowBytes_ + p.X / 8)] >> (7 - p.X % 8) & 1)
        SetDarkBit(bits, static_cast<int>(x));
    }
    return true;
  }

  bool NextKeyRow(std::uint16_t* keys, std::int64_t) override {
    if (keys_.empty() && !HoldKeys()) return false;
    const std::int64_t y = row_++;
    for (std::int64_t x = 0; x < outWidth_; ++x) {
      if (y >= outHeight_) {
        keys[x] = kWhiteKey;
        continue;
      }
      const TStoredPixel p = Stored(x, y);
      keys[x] = keys_[static_cast<std::size_t>(p.Y * width_ + p.X)];
    }
    return true;
  }
  bool GaveColours() const override { return rows_->GaveColours(); }
  bool SawTransparency() const override { return rows_->SawTransparency(); }

  // The source goes back too, although held rows no longer need it: a pass that asks for the other
  // kind of row fills its store from the source's first row.
  bool Rewind() override {
    row_ = 0;
    return rows_->Rewind();
  }
  TPictureFailure Failure() const override { return rows_->Failure(); }
  std::int64_t RowsHeld() const override { return rows_->RowsHeld(); }

 private:
  // With orientation 6 and 4 x 3 stored pixels, the upright picture is 3 x 4: its (0, 0) comes
  // from stored (0, 2) and its (2, 3) from (3, 0).
  TStoredPixel Stored(std::int64_t x, std::int64_t y) const {
    const std::int64_t w = width_ - 1, h = height_ - 1;
    switch (orientation_) {
      case 2: return {w - x, y};
      case 3: return {w - x, h - y};
      case 4: return {x, h - y};
      case 5: return {y, x};
      case 6: return {y, h - x};
      case 7: return {w - y, h - x};
      case 8: return {w - y, x};
      default: return {x, y};
    }
  }

  // The whole stored picture, read from its first row (the source is at
  // its first row whenever nothing is held yet).
  bool HoldBits() {
    rowBytes_ = (width_ + 7) / 8;
    // The extra byte keeps the vector from being empty, since empty means not yet held.
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(rowBytes_ * height_) + 1);
    for (std::int64_t y = 0; y < height_; ++y)
      if (!rows_->NextRow(whole.data() + y * rowBytes_)) return false;
    // Stored only once every row is read, so a failure never leaves part of a picture looking
    // held.
    bits_ = std::move(whole);
    return true;
  }
  bool HoldKeys() {
    std::vector<std::uint16_t> whole(static_cast<std::size_t>(width_ * height_) + 1);
    for (std::int64_t y = 0; y < height_; ++y)
      if (!rows_->NextKeyRow(whole.data() + y * width_, width_)) return false;
    keys_ = std::move(whole);
    return true;
  }

  std::unique_ptr<TLineSource> rows_;
  std::int64_t width_, height_, outWidth_ = 0, outHeight_ = 0;
  int orientation_;
  std::int64_t row_ = 0, rowBytes_ = 0;
  std::vector<std::uint8_t> bits_;
  std::vector<std::uint16_t> keys_;
};

}  // namespace

std::unique_ptr<TLineSource> OrientedRows(std::unique_ptr<TLineSource> rows, std::int64_t width, std::int64_t height,
                                          int orientation) {
  if (orientation <= 1 || orientation > 8) return rows;
  return std::make_unique<Oriented>(std::move(rows), width, height, orientation);
}
