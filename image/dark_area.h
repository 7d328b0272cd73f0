// The dark area under every dot of one dot row of the resized conversion,
// except the corner terms: the wholly covered pixels, then the top and bottom
// edge column by column, then the left and right edge row by row. The terms
// are added in that order, each one to the running sum as the plain
// pixel-by-pixel algorithm adds it, so that the result is the same double;
// the work skips what cannot change it:
// - wholly covered pixels are counted (an integer sum of ones is exact), 64
//   pixels at a time;
// - a light pixel's term is an exact +0 and is not added at all;
// - edge columns without a dark pixel in any row are not looked at.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/app.h"

class DarkAreas {
 public:
  static constexpr int kWords = (kMaxPictureSide + 63) / 64;

  // The columns of one dot, the same in every dot row.
  struct Dot {
    std::int16_t First, Last, FullFirst, FullLast;
    double EdgeLeft, EdgeRight;
  };

  // For dots 0 to width - 1 at the given positions (pos[x] to pos[x + 1]),
  // on a picture whose columns past lastColumn are light.
  DarkAreas(const std::vector<double>& pos, int width, int lastColumn);

  const Dot& Column(int x) const { return dots_[x]; }

  // One dot row. rows: the strip rows of the wholly covered source rows
  // (fullRows of them, from fullFirst on); top and bottom: the strip rows of
  // the partly covered first and last source row, null when their weight is
  // 0. sums[x] receives the sum for dot x.
  void Sum(const std::uint8_t* fullFirst, int fullRows, const std::uint8_t* top, double edgeTop,
           const std::uint8_t* bottom, double edgeBottom, const std::uint8_t* stripEnd, double* sums);

  // A piece of a dot's wholly covered columns within one 64-column word,
  // in column order and in the order of the bytes in memory.
  struct Piece {
    std::int32_t Word;
    std::uint64_t Mask;
    std::uint64_t MemoryMask;
  };
  static constexpr int kPlanes = 7;  // counts up to 127: the strip holds 81 rows

 private:
  // A single column, when it has a weight and lies in the picture.
  struct Pixel {
    bool Used = false;
    std::int32_t Byte = 0, Shift = 0;  // its bit in a strip row
    std::int32_t Word = 0;             // its bit in the counts
    std::uint64_t Mask = 0;
  };

  void LoadWords(const std::uint8_t* row, const std::uint8_t* stripEnd, std::uint64_t* words) const;
  // Counts every column's dark pixels over `rows` strip rows from `first` on
  // into planes_: bit k of the count of column c is the bit of c in word
  // c / 64 of plane k, the word's bytes in memory order.
  void CountColumns(const std::uint8_t* first, int rows, const std::uint8_t* stripEnd);

  int width_;
  int lastColumn_;
  int words_;  // 64-column words covering columns 0 to lastColumn
  std::vector<Dot> dots_;
  int perDot_ = 1;             // pieces of every dot
  std::vector<Piece> pieces_;  // dot x's: perDot_ from x * perDot_ on
  std::vector<Pixel> left_, right_;
  std::uint64_t planes_[kPlanes][kWords];
  int planeCount_ = 0;

};

// Whole and fractional part of a non-negative position.
inline void SplitPosition(double position, std::int16_t& whole, double& fraction) {
  const double integral = std::trunc(position);
  whole = static_cast<std::int16_t>(integral);
  fraction = position - integral;
}
