// Reduction by a whole factor: a block is dark when at least half of its
// pixels are, the blocks at the right and bottom edges counted by the
// pixels they hold.
#include <gtest/gtest.h>

#include <cstring>

#include "image/reduced_rows.h"
#include "picture_files.h"

namespace {

class ArtReader : public TPictureReader {
 public:
  explicit ArtReader(Art art) : art_(std::move(art)) {}
  std::int64_t Width() const override { return static_cast<std::int64_t>(art_[0].size()); }
  std::int64_t Height() const override { return static_cast<std::int64_t>(art_.size()); }
  bool NextRow(std::uint8_t* bits) override {
    std::memset(bits, 0, 8);
    if (row_ < art_.size())
      for (std::size_t x = 0; x < art_[row_].size(); ++x)
        if (art_[row_][x] == '#') bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    ++row_;
    return true;
  }
  bool Rewind() override {
    row_ = 0;
    return true;
  }

 private:
  Art art_;
  std::size_t row_ = 0;
};

Art Reduce(const Art& art, int factor) {
  auto rows = ReducedRows(std::make_unique<ArtReader>(art), factor);
  const std::int64_t width = ReducedSide(static_cast<std::int64_t>(art[0].size()), factor);
  Art out;
  for (std::int64_t y = 0; y < ReducedSide(static_cast<std::int64_t>(art.size()), factor); ++y) {
    std::uint8_t bits[8];
    EXPECT_TRUE(rows->NextRow(bits));
    std::string line;
    for (std::int64_t x = 0; x < width; ++x) line += bits[x / 8] >> (7 - x % 8) & 1 ? '#' : '.';
    out.push_back(line);
  }
  return out;
}

TEST(ReducedRows, BlocksDarkFromHalfTheirPixels) {
  const Art art = {
      "##.#.#.",  // 2 x 2 blocks: 4, 1, 1 of 4 dark; the last column 1 of 2
      "##....#",
      "#......",  // 1, 0, 0 of 4; 1 of 2
      "......#",
      "#....#.",  // the last row's blocks: 1, 0, 1 of 2; 0 of 1
  };
  EXPECT_EQ(Reduce(art, 2), (Art{"#..#", "...#", "#.#."}));
  // 3 x 3 blocks: 5 and 2 of 9, 1 of 3; below them 1 and 1 of 6, 1 of 2.
  EXPECT_EQ(Reduce(art, 3), (Art{"#..", "..#"}));
}

}  // namespace
