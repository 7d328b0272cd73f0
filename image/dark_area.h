// The dark area under every dot of one dot row of the resized conversion,
// except the corner terms: the wholly covered pixels, then the top and bottom
// edge column by column, then the left and right edge row by row.
//
// The plain algorithm adds these terms one by one in that order, and the
// dot is raised when the sum exceeds the threshold; since every addition
// rounds, another order can give another last bit. Exact(x) adds them in
// that very order, term by term, and gives the same double; it skips only
// what cannot change it: a light pixel's term is an exact +0, and the
// wholly covered pixels are counted (an integer sum of ones is exact).
//
// Most dots lie far from the threshold, where no rounding can matter:
// Estimate(x) is the same sum from counts of dark pixels per edge, a few
// operations whatever the dot's size. All terms are at least 0 and there
// are fewer than 400 of them, each addition off by at most half a unit in
// the last place (2^-53 of the sum): so the plain sum and the estimate
// differ by less than 400 * 2^-52 * (81 * 81) < 1e-9. Where an estimate
// (with the corner terms) lies within kTolerance of the threshold, the
// conversion asks for Exact(x).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "image/picture_limits.h"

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

  // Where an estimate may lie on the other side of the threshold than the
  // plain sum: far more than the estimate can be off.
  static constexpr double kTolerance = 1e-7;

  // Counts the dark pixels of one dot row. fullFirst: the strip row of the
  // first wholly covered source row (fullRows of them); top and bottom: the
  // strip rows of the partly covered first and last source row, null when
  // their weight is 0.
  void Prepare(const std::uint8_t* fullFirst, int fullRows, const std::uint8_t* top, double edgeTop,
               const std::uint8_t* bottom, double edgeBottom, const std::uint8_t* stripEnd);
  // The sum of dot x from the counts (less than 1e-9 off).
  double Estimate(int x) const { return estimates_[x]; }
  // The sum of dot x as the plain algorithm adds it.
  double Exact(int x) const;

  // Dark pixels of a dot: wholly covered, and in its columns of the top and
  // bottom row.
  struct Counts {
    int Covered, Top, Bottom;
  };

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
  // The dark pixels of a column in the wholly covered rows (0 when unused).
  int ColumnCount(const Pixel& pixel) const;
  void EstimateAll();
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
  // The dot row being worked on.
  const std::uint8_t* fullFirst_ = nullptr;
  int fullRows_ = 0;
  double edgeTop_ = 0, edgeBottom_ = 0;
  std::uint64_t topWords_[kWords], bottomWords_[kWords];  // in column order
  std::vector<Counts> counts_;
  std::vector<double> estimates_;
};

// Whole and fractional part of a non-negative position.
inline void SplitPosition(double position, std::int16_t& whole, double& fraction) {
  const double integral = std::trunc(position);
  whole = static_cast<std::int16_t>(integral);
  fraction = position - integral;
}
