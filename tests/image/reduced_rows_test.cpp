// Reduction by a whole factor: a block is dark when at least half of its
// pixels are, the blocks at the right and bottom edges counted by the
// pixels they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "image/picture_module.h"
#include "image/reduced_rows.h"
#include "picture_files.h"

namespace {

class ArtReader : public TPictureReader {
 public:
  explicit ArtReader(Art art) : art_(std::move(art)) {}
  std::int64_t Width() const override { return static_cast<std::int64_t>(art_[0].size()); }
  std::int64_t Height() const override { return static_cast<std::int64_t>(art_.size()); }
  bool NextRow(std::uint8_t* bits) override {
    std::memset(bits, 0, static_cast<std::size_t>(Width() + 7) / 8);  // the row's bytes, no more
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
  const auto width = static_cast<std::int64_t>(art[0].size()), height = static_cast<std::int64_t>(art.size());
  auto rows = ReducedRows(std::make_unique<ArtReader>(art), width, height, factor);
  const std::int64_t columns = ReducedSide(width, factor);
  Art out;
  for (std::int64_t y = 0; y < ReducedSide(height, factor); ++y) {
    std::uint8_t bits[8];
    EXPECT_TRUE(rows->NextRow(bits));
    std::string line;
    for (std::int64_t x = 0; x < columns; ++x) line += bits[x / 8] >> (7 - x % 8) & 1 ? '#' : '.';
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

// Pictures of random pixels, a row's bits read whole words at a time:
// widths across word boundaries, factors from 2 to beyond a word, each
// block judged against its pixels counted one by one; the rows given top
// row first and bottom row first (as a BMP stores them), the blocks
// counted from the top either way.
class RandomReader : public TPictureReader {
 public:
  RandomReader(std::int64_t width, std::int64_t height, int darkPercent, unsigned seed, bool bottomUp)
      : width_(width), height_(height), bottomUp_(bottomUp), pixels_(static_cast<std::size_t>(width * height)) {
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = static_cast<int>(random() % 100) < darkPercent;
  }
  bool Dark(std::int64_t x, std::int64_t y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  std::int64_t Width() const override { return width_; }
  std::int64_t Height() const override { return height_; }
  bool NextRow(std::uint8_t* bits) override {
    std::memset(bits, 0, static_cast<std::size_t>(width_ + 7) / 8);
    const std::int64_t y = bottomUp_ ? height_ - 1 - row_ : row_;
    for (std::int64_t x = 0; row_ < height_ && x < width_; ++x)
      if (Dark(x, y)) bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    ++row_;
    return true;
  }
  bool Rewind() override {
    row_ = 0;
    return true;
  }

 private:
  std::int64_t width_, height_;
  bool bottomUp_;
  std::vector<bool> pixels_;
  std::int64_t row_ = 0;
};

TEST(ReducedRows, EveryBlockCountsItsOwnPixels) {
  struct Case {
    std::int64_t Width, Height;
    int Factor, DarkPercent;
  };
  const Case cases[] = {{200, 9, 2, 50},   {201, 10, 2, 50},  {65, 4, 2, 40},    {4961, 8, 2, 50},
                        {129, 7, 3, 45},   {1000, 12, 5, 50}, {64, 64, 8, 50},   {300, 20, 7, 45},
                        {500, 70, 63, 50}, {400, 70, 65, 50}, {700, 140, 130, 50}, {191, 17, 17, 70}};
  for (const Case& c : cases) {
    for (const bool bottomUp : {false, true}) {
      auto owned =
          std::make_unique<RandomReader>(c.Width, c.Height, c.DarkPercent, static_cast<unsigned>(c.Width), bottomUp);
      const RandomReader& pixels = *owned;
      auto rows = ReducedRows(std::move(owned), c.Width, c.Height, c.Factor, bottomUp);
      const std::int64_t columns = ReducedSide(c.Width, c.Factor), blockRows = ReducedSide(c.Height, c.Factor);
      std::vector<std::uint8_t> bits(static_cast<std::size_t>(columns + 7) / 8);
      int dark = 0;
      for (std::int64_t read = 0; read < blockRows; ++read) {
        ASSERT_TRUE(rows->NextRow(bits.data()));
        const std::int64_t y = bottomUp ? blockRows - 1 - read : read;
        for (std::int64_t x = 0; x < columns; ++x) {
          int count = 0, all = 0;
          for (std::int64_t j = y * c.Factor; j < std::min((y + 1) * c.Factor, c.Height); ++j)
            for (std::int64_t i = x * c.Factor; i < std::min((x + 1) * c.Factor, c.Width); ++i, ++all)
              count += pixels.Dark(i, j);
          const bool want = 2 * count >= all;
          ASSERT_EQ(bits[x / 8] >> (7 - x % 8) & 1, want ? 1 : 0) << c.Width << " x " << c.Height << " by " << c.Factor
                                                                  << (bottomUp ? " bottom up" : "") << ": block " << x
                                                                  << ", " << y;
          dark += want;
        }
      }
      EXPECT_GT(dark, 0) << c.Width << " by " << c.Factor;
    }
  }
}

// A block's colour key is its middle pixel's, the middle counted from the
// block's top whichever way the rows come (a BMP's bottom block of 2 of 3
// rows: its lower row).
TEST(ReducedRows, KeysAreTheBlocksMiddlePixels) {
  const std::int64_t width = 11, height = 8;
  for (const bool bottomUp : {false, true}) {
    auto owned = std::make_unique<RandomReader>(width, height, 50, 5, bottomUp);
    const RandomReader& pixels = *owned;
    auto rows = ReducedRows(std::move(owned), width, height, 3, bottomUp);
    for (std::int64_t read = 0; read < 3; ++read) {
      std::uint16_t keys[4];
      ASSERT_TRUE(rows->NextKeyRow(keys, 4));
      const std::int64_t y = bottomUp ? 2 - read : read, rowsOfBlock = y == 2 ? 2 : 3;
      for (std::int64_t c = 0; c < 4; ++c) {
        const std::int64_t x = 3 * c + (c == 3 ? 2 : 3) / 2;  // the last block 2 wide
        EXPECT_EQ(keys[c], pixels.Dark(x, 3 * y + rowsOfBlock / 2) ? kBlackKey : kWhiteKey)
            << (bottomUp ? "bottom up, " : "") << "block " << c << ", " << y;
      }
    }
  }
}

// Rows a reader announces as uniform (an RLE BMP's rows after its end code
// or under a delta) are passed without being read where they are light, and
// give the very dots and keys that reading them gives: whole blocks of them,
// runs that start or end inside a block, dark runs, the rows bottom row
// first. Art rows marked 'u' are announced, a run of equal rows at a time.
class AnnouncingReader : public ArtReader {
 public:
  AnnouncingReader(Art art, std::string announced, bool announce)
      : ArtReader(art), art_(std::move(art)), announced_(std::move(announced)), announce_(announce) {}
  bool NextRow(std::uint8_t* bits) override {
    if (Announced(row_) && art_[row_][0] == '.') ++lightRowsRead_;
    ++row_;
    return ArtReader::NextRow(bits);
  }
  TUniformRows UniformRowsAhead() const override {
    if (!announce_ || !Announced(row_)) return {};
    std::int64_t rows = 0;
    while (Announced(row_ + rows) && art_[row_ + rows] == art_[row_]) ++rows;
    const bool dark = art_[row_][0] == '#';
    return {rows, dark, dark ? kBlackKey : kWhiteKey};
  }
  bool SkipUniformRows(std::int64_t rows) override {
    std::uint8_t bits[8];
    for (std::int64_t r = 0; r < rows; ++r) ArtReader::NextRow(bits);
    row_ += static_cast<std::size_t>(rows);
    return true;
  }
  bool Rewind() override {
    row_ = 0;
    return ArtReader::Rewind();
  }
  int LightRowsRead() const { return lightRowsRead_; }

 private:
  bool Announced(std::size_t row) const { return row < announced_.size() && announced_[row] == 'u'; }

  Art art_;
  std::string announced_;
  bool announce_;
  std::size_t row_ = 0;
  int lightRowsRead_ = 0;
};

TEST(ReducedRows, UniformRowsGiveTheDotsOfTheirPixels) {
  struct Case {
    const char* Name;
    Art Rows;
    std::string Announced;
  };
  const Case cases[] = {
      {"light after the data", {"#.##..#", "##.#.##", ".......", ".......", ".......", ".......", ".......",
                                 ".......", ".......", "......."}, "..uuuuuuuu"},
      {"light inside a block", {"#.##..#", ".......", ".......", ".......", ".......", "##.#.##", "#..#..#"},
       ".uuuu.."},
      {"dark runs", {"#######", "#######", "#######", "#######", "..#....", "#######", "#######", "......."},
       "uuuu.uuu"},
  };
  for (const Case& c : cases) {
    for (const bool bottomUp : {false, true}) {
      const auto width = static_cast<std::int64_t>(c.Rows[0].size()), height = static_cast<std::int64_t>(c.Rows.size());
      const std::int64_t columns = ReducedSide(width, 3);
      // Row by row, then as keys, with and without the announcement.
      std::vector<std::uint8_t> dots[2];
      std::vector<std::uint16_t> keys[2];
      for (const bool announce : {false, true}) {
        auto owned = std::make_unique<AnnouncingReader>(c.Rows, c.Announced, announce);
        const AnnouncingReader& reader = *owned;
        auto rows = ReducedRows(std::move(owned), width, height, 3, bottomUp);
        for (std::int64_t y = 0; y < ReducedSide(height, 3); ++y) {
          std::uint8_t bits[8];
          ASSERT_TRUE(rows->NextRow(bits));
          dots[announce].push_back(bits[0]);
        }
        if (announce) {
          EXPECT_EQ(reader.LightRowsRead(), 0) << c.Name;
        }
        ASSERT_TRUE(rows->Rewind());
        for (std::int64_t y = 0; y < ReducedSide(height, 3); ++y) {
          std::uint16_t row[3];
          ASSERT_TRUE(rows->NextKeyRow(row, columns));
          keys[announce].insert(keys[announce].end(), row, row + columns);
        }
      }
      EXPECT_EQ(dots[1], dots[0]) << c.Name << (bottomUp ? ", bottom up" : "");
      EXPECT_EQ(keys[1], keys[0]) << c.Name << (bottomUp ? ", bottom up" : "");
      EXPECT_NE(std::count(dots[0].begin(), dots[0].end(), 0), static_cast<std::ptrdiff_t>(dots[0].size()))
          << c.Name;
    }
  }
}

}  // namespace
