#include "image/reduced_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "image/lightness.h"

namespace {

// The dark pixels among `count` from column `first` of a row (leftmost
// pixel in the top bit; at least 8 bytes readable past the row's last
// pixel), taken up to 56 at a time from a big-endian word.
inline int CountDark(const std::uint8_t* row, std::int64_t first, std::int64_t count) {
  int total = 0;
  while (count > 0) {
    const int take = static_cast<int>(std::min<std::int64_t>(count, 56));
    std::uint64_t word;
    std::memcpy(&word, row + first / 8, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    word = word << (first % 8) >> (64 - take);
    total += std::popcount(word);
    first += take;
    count -= take;
  }
  return total;
}

// Adds every block's dark pixels of one row to its count. Built twice, with
// and without the processor's population count, the choice made when the
// program starts (the count is most of a reduction's work).
__attribute__((target_clones("popcnt", "default"))) void CountBlocks(const std::uint8_t* row, std::int64_t width,
                                                                    int factor, std::uint32_t* counts) {
  const std::int64_t columns = ReducedSide(width, factor);
  for (std::int64_t c = 0; c < columns; ++c)
    counts[c] += static_cast<std::uint32_t>(CountDark(row, c * factor, std::min<std::int64_t>(factor, width - c * factor)));
}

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
      CountBlocks(row_.data(), width_, factor_, counts_.data());
    }
    for (std::int64_t c = 0; c < columns; ++c) {
      const std::int64_t blockWidth = std::min<std::int64_t>(factor_, width_ - c * factor_);
      if (2 * static_cast<std::int64_t>(counts_[c]) >= rows * blockWidth) SetDarkBit(bits, static_cast<int>(c));
    }
    return true;
  }

  // A block's key is its middle pixel's: the dots of a reduced picture
  // span dozens of its pixels, whose majority decides a dot's class.
  bool NextKeyRow(std::uint16_t* keys, std::int64_t) override {
    const std::int64_t columns = ReducedSide(width_, factor_);
    const std::int64_t first = block_ * factor_, rows = std::clamp<std::int64_t>(height_ - first, 0, factor_);
    ++block_;
    if (rows == 0) {
      std::fill(keys, keys + columns, std::uint16_t{0x7FFF});
      return true;
    }
    keyRow_.resize(static_cast<std::size_t>(width_));
    for (std::int64_t r = 0; r < rows; ++r) {
      if (!reader_->NextKeyRow(r == rows / 2 ? keyRow_.data() : Scratch(), width_)) return false;
    }
    for (std::int64_t c = 0; c < columns; ++c) {
      const std::int64_t blockWidth = std::min<std::int64_t>(factor_, width_ - c * factor_);
      keys[c] = keyRow_[static_cast<std::size_t>(c * factor_ + blockWidth / 2)];
    }
    return true;
  }
  bool GaveColours() const override { return reader_->GaveColours(); }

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
  std::uint16_t* Scratch() {
    scratch_.resize(static_cast<std::size_t>(width_));
    return scratch_.data();
  }

  std::vector<std::uint8_t> row_;
  std::vector<std::uint32_t> counts_;
  std::vector<std::uint16_t> keyRow_, scratch_;
};

}  // namespace

std::unique_ptr<TLineSource> ReducedRows(std::unique_ptr<TPictureReader> reader, int factor) {
  if (factor <= 1) return reader;
  return std::make_unique<Reduced>(std::move(reader), factor);
}
