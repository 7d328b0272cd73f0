#include "image/reduced_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/lightness.h"

namespace {

class Reduced : public TLineSource {
 public:
  Reduced(std::unique_ptr<TPictureReader> reader, int factor)
      : reader_(std::move(reader)),
        factor_(factor),
        width_(reader_->Width()),
        height_(reader_->Height()),
        row_((static_cast<std::size_t>(width_) + 7) / 8 + 8),
        counts_(static_cast<std::size_t>(ReducedSide(width_, factor))) {}

  bool NextRow(std::uint8_t* bits) override {
    const std::int64_t columns = ReducedSide(width_, factor_);
    std::memset(bits, 0, static_cast<std::size_t>(columns + 7) / 8);
    const std::int64_t first = block_ * factor_, rows = std::clamp<std::int64_t>(height_ - first, 0, factor_);
    ++block_;
    if (rows == 0) return true;
    std::fill(counts_.begin(), counts_.end(), 0);
    for (std::int64_t r = 0; r < rows; ++r) {
      if (!reader_->NextRow(row_.data())) return false;
      const std::size_t bytes = static_cast<std::size_t>(width_ + 7) / 8;
      for (std::size_t b = 0; b < bytes; ++b) {
        // Most bytes of a picture are all light or all dark.
        const std::uint8_t byte = row_[b];
        if (byte == 0) continue;
        for (int i = 0; i < 8; ++i)
          if (byte >> (7 - i) & 1) ++counts_[(b * 8 + static_cast<std::size_t>(i)) / static_cast<std::size_t>(factor_)];
      }
    }
    for (std::int64_t c = 0; c < columns; ++c) {
      const std::int64_t blockWidth = std::min<std::int64_t>(factor_, width_ - c * factor_);
      if (2 * static_cast<std::int64_t>(counts_[c]) >= rows * blockWidth) SetDarkBit(bits, static_cast<int>(c));
    }
    return true;
  }

  bool Rewind() override {
    block_ = 0;
    return reader_->Rewind();
  }
  TPictureFailure Failure() const override { return reader_->Failure(); }

 private:
  std::unique_ptr<TPictureReader> reader_;
  int factor_;
  std::int64_t width_, height_;
  std::int64_t block_ = 0;
  std::vector<std::uint8_t> row_;
  std::vector<std::uint32_t> counts_;
};

}  // namespace

std::unique_ptr<TLineSource> ReducedRows(std::unique_ptr<TPictureReader> reader, int factor) {
  if (factor <= 1) return reader;
  return std::make_unique<Reduced>(std::move(reader), factor);
}
