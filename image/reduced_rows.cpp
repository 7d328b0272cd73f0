#include "image/reduced_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "image/lightness.h"

namespace {

// The columns' counts of dark pixels over the rows of one block row,
// bit-sliced: bit p of column c's count is bit 63 - c % 64 of plane p of
// word c / 64. A row adds 64 columns a word with a few logical operations;
// a block's count is then the difference of the dark pixels before its end
// and before its start, each one population count a plane, however many
// rows and columns the block has. (Counting each row's blocks on their own
// took a shift, a byte swap and a population count per block and row.)
class TColumnCounts {
 public:
  TColumnCounts(std::int64_t width, int factor)
      : words_(static_cast<std::size_t>((width + 63) / 64)),
        planeCount_(std::bit_width(static_cast<unsigned>(factor))),
        planes_(static_cast<std::size_t>(planeCount_) * words_),
        before_(words_ + 1) {}

  void Clear() { std::fill(planes_.begin(), planes_.end(), 0); }

  // Adds a row (leftmost pixel in the top bit; readable up to a whole word
  // past its last pixel, the bits past it 0).
  void AddRow(const std::uint8_t* row) {
    for (std::size_t w = 0; w < words_; ++w) {
      std::uint64_t word;
      std::memcpy(&word, row + 8 * w, 8);
      if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
      std::uint64_t* plane = planes_.data() + w * planeCount_;
      for (int p = 0; p < planeCount_ && word != 0; ++p) {
        const std::uint64_t carry = plane[p] & word;
        plane[p] ^= word;
        word = carry;
      }
    }
  }

  // Marks the blocks of `factor` columns (the last one narrower) whose
  // dark pixels over the `rows` rows added are at least half of theirs.
  void MarkDarkBlocks(std::int64_t width, int factor, std::int64_t rows, std::uint8_t* bits);

 private:
  std::size_t words_;
  int planeCount_;
  std::vector<std::uint64_t> planes_;  // planeCount_ a word
  std::vector<std::uint64_t> before_;  // dark pixels before each word
};

// The marking for kPlanes planes (0: planeCount of them), so that the
// planes' loop unrolls for the common factors.
template <int kPlanes>
__attribute__((always_inline)) inline void MarkBlocks(const std::uint64_t* planes, int planeCount,
                                                      std::size_t words, std::uint64_t* before, std::int64_t width,
                                                      int factor, std::int64_t rows, std::uint8_t* bits) {
  if constexpr (kPlanes > 0) planeCount = kPlanes;
  before[0] = 0;
  for (std::size_t w = 0; w < words; ++w) {
    std::uint64_t dark = 0;
    for (int p = 0; p < planeCount; ++p)
      dark += static_cast<std::uint64_t>(std::popcount(planes[w * planeCount + p])) << p;
    before[w + 1] = before[w] + dark;
  }
  // The dark pixels of the columns before column x.
  auto darkBefore = [&](std::uint64_t x) {
    const std::size_t w = x / 64;
    std::uint64_t dark = before[w];
    if (x % 64 != 0) {
      const std::uint64_t mask = ~std::uint64_t{0} << (64 - x % 64);
      for (int p = 0; p < planeCount; ++p)
        dark += static_cast<std::uint64_t>(std::popcount(planes[w * planeCount + p] & mask)) << p;
    }
    return dark;
  };
  const std::int64_t columns = ReducedSide(width, factor);
  std::uint64_t start = 0;  // dark pixels before the block
  for (std::int64_t c = 0; c < columns; ++c) {
    const std::int64_t end = std::min<std::int64_t>((c + 1) * factor, width);
    const std::uint64_t upToEnd = darkBefore(static_cast<std::uint64_t>(end));
    const std::uint64_t blockWidth = static_cast<std::uint64_t>(end - c * factor);
    if (2 * (upToEnd - start) >= static_cast<std::uint64_t>(rows) * blockWidth) SetDarkBit(bits, static_cast<int>(c));
    start = upToEnd;
  }
}

// Blocks of 2 x 2 pixels, 32 of them from a word of each plane: a block is
// dark when at least 2 of its 4 pixels are, that is when a column of it is
// dark in both rows (the twos plane) or both columns in one row each (the
// ones plane). A last block one column wide is dark with any dark pixel.
void MarkPairs(const std::uint64_t* planes, std::size_t words, std::int64_t width, std::uint8_t* bits) {
  const std::int64_t columns = ReducedSide(width, 2);
  const std::size_t bytes = static_cast<std::size_t>(columns + 7) / 8;
  for (std::size_t w = 0; w < words; ++w) {
    const std::uint64_t ones = planes[2 * w], twos = planes[2 * w + 1];
    // At each block's first column (the odd bits, column c of the word in
    // bit 63 - c): the column beside it shifted onto it.
    std::uint64_t dark = (twos | twos << 1 | (ones & ones << 1)) >> 1 & 0x5555555555555555ull;
    // The 32 blocks' bits side by side, the first in bit 31.
    dark = (dark | dark >> 1) & 0x3333333333333333ull;
    dark = (dark | dark >> 2) & 0x0F0F0F0F0F0F0F0Full;
    dark = (dark | dark >> 4) & 0x00FF00FF00FF00FFull;
    dark = (dark | dark >> 8) & 0x0000FFFF0000FFFFull;
    dark = (dark | dark >> 16) & 0x00000000FFFFFFFFull;
    for (std::size_t i = 0; i < 4 && 4 * w + i < bytes; ++i)
      bits[4 * w + i] = static_cast<std::uint8_t>(dark >> (24 - 8 * i));
  }
  if (width % 2 != 0) {
    const std::int64_t last = width - 1;  // the last block's only column
    const std::uint64_t bit = std::uint64_t{1} << (63 - last % 64);
    const std::size_t w = static_cast<std::size_t>(last / 64);
    if ((planes[2 * w] | planes[2 * w + 1]) & bit) SetDarkBit(bits, static_cast<int>(columns - 1));
  }
}

// Built twice, with and without the processor's population count, the
// choice made when the program starts (the count is most of a reduction's
// work).
__attribute__((target_clones("popcnt", "default"))) void TColumnCounts::MarkDarkBlocks(std::int64_t width,
                                                                                       int factor, std::int64_t rows,
                                                                                       std::uint8_t* bits) {
  const std::uint64_t* planes = planes_.data();
  if (factor == 2 && rows == 2) {
    MarkPairs(planes, words_, width, bits);
    return;
  }
  std::uint64_t* before = before_.data();
  switch (planeCount_) {
    case 2: MarkBlocks<2>(planes, 2, words_, before, width, factor, rows, bits); break;
    case 3: MarkBlocks<3>(planes, 3, words_, before, width, factor, rows, bits); break;
    case 4: MarkBlocks<4>(planes, 4, words_, before, width, factor, rows, bits); break;
    default: MarkBlocks<0>(planes, planeCount_, words_, before, width, factor, rows, bits); break;
  }
}

// A block row whose rows the reader knows to be uniform is passed at once,
// never judged pixel by pixel: an RLE picture that ends at once claims up to
// a million rows of a million pixels.
class Reduced : public TLineSource {
 public:
  Reduced(std::unique_ptr<TLineSource> reader, std::int64_t width, std::int64_t height, int factor, bool bottomUp)
      : reader_(std::move(reader)),
        factor_(factor),
        width_(width),
        height_(height),
        bottomUp_(bottomUp),
        row_((static_cast<std::size_t>(width_) + 63) / 64 * 8),
        counts_(width_, factor) {}

  bool NextRow(std::uint8_t* bits) override {
    const std::int64_t columns = ReducedSide(width_, factor_);
    std::memset(bits, 0, static_cast<std::size_t>(columns + 7) / 8);
    const std::int64_t rows = BlockRows(block_++);
    if (rows == 0) return true;
    if (const TUniformRows uniform = reader_->UniformRowsAhead(); uniform.Rows >= rows) {
      // Every block of dark rows is dark throughout.
      if (uniform.Dark) MarkAll(bits, columns);
      return reader_->SkipUniformRows(rows);
    }
    counts_.Clear();
    for (std::int64_t r = 0; r < rows;) {
      // Light rows add nothing to the counts.
      if (const TUniformRows uniform = reader_->UniformRowsAhead(); uniform.Rows > 0 && !uniform.Dark) {
        const std::int64_t passed = std::min(uniform.Rows, rows - r);
        if (!reader_->SkipUniformRows(passed)) return false;
        r += passed;
        continue;
      }
      if (!reader_->NextRow(row_.data())) return false;
      counts_.AddRow(row_.data());
      ++r;
    }
    counts_.MarkDarkBlocks(width_, factor_, rows, bits);
    return true;
  }

  // A block's key is its middle pixel's: the dots of a reduced picture
  // span dozens of its pixels, whose majority decides a dot's class.
  bool NextKeyRow(std::uint16_t* keys, std::int64_t) override {
    const std::int64_t columns = ReducedSide(width_, factor_);
    const std::int64_t rows = BlockRows(block_++);
    if (rows == 0) {
      std::fill(keys, keys + columns, std::uint16_t{0x7FFF});
      return true;
    }
    if (const TUniformRows uniform = reader_->UniformRowsAhead(); uniform.Rows >= rows) {
      std::fill(keys, keys + columns, uniform.Key);
      return reader_->SkipUniformRows(rows);
    }
    keyRow_.resize(static_cast<std::size_t>(width_));
    // The middle row counted from the block's top, whichever way they come;
    // the others are only passed, as bits (a key a pixel costs far more).
    const std::int64_t middle = bottomUp_ ? rows - 1 - rows / 2 : rows / 2;
    for (std::int64_t r = 0; r < rows; ++r) {
      if (!(r == middle ? reader_->NextKeyRow(keyRow_.data(), width_) : reader_->NextRow(row_.data()))) return false;
    }
    for (std::int64_t c = 0; c < columns; ++c) {
      const std::int64_t blockWidth = std::min<std::int64_t>(factor_, width_ - c * factor_);
      keys[c] = keyRow_[static_cast<std::size_t>(c * factor_ + blockWidth / 2)];
    }
    return true;
  }
  bool GaveColours() const override { return reader_->GaveColours(); }
  bool SawTransparency() const override { return reader_->SawTransparency(); }

  bool Rewind() override {
    block_ = 0;
    return reader_->Rewind();
  }
  TPictureFailure Failure() const override { return reader_->Failure(); }

 private:
  // The source rows of the block read `block`-th (0 past the last one).
  std::int64_t BlockRows(std::int64_t block) const {
    const std::int64_t blocks = ReducedSide(height_, factor_);
    if (block >= blocks) return 0;
    const std::int64_t fromTop = bottomUp_ ? blocks - 1 - block : block;
    return std::min<std::int64_t>(factor_, height_ - fromTop * factor_);
  }

  static void MarkAll(std::uint8_t* bits, std::int64_t columns) {
    std::memset(bits, 0xFF, static_cast<std::size_t>(columns / 8));
    if (columns % 8 != 0) bits[columns / 8] = static_cast<std::uint8_t>(0xFF << (8 - columns % 8));
  }

  std::unique_ptr<TLineSource> reader_;
  int factor_;
  std::int64_t width_, height_;
  bool bottomUp_;
  std::int64_t block_ = 0;
  std::vector<std::uint8_t> row_;  // whole words
  TColumnCounts counts_;
  std::vector<std::uint16_t> keyRow_;
};

}  // namespace

std::unique_ptr<TLineSource> ReducedRows(std::unique_ptr<TLineSource> rows, std::int64_t width, std::int64_t height,
                                         int factor, bool bottomUp) {
  if (factor <= 1) return rows;
  return std::make_unique<Reduced>(std::move(rows), width, height, factor, bottomUp);
}
