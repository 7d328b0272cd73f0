#include "image/dark_area.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "image/strip_bits.h"

namespace {

// The top n bits (1 <= n <= 64) of a word.
std::uint64_t LeftBits(int n) { return ~std::uint64_t{0} << (64 - n); }

// Words of strip rows are counted as loaded, in the machine's byte order; a
// mask made in column order (column c of the word in bit 63 - c % 64) is
// turned into that order once.
std::uint64_t InMemoryOrder(std::uint64_t columnOrder) { return stripbits::FromBigEndian(columnOrder); }

// A carry-save adder: a + b + c = 2 * high + low, bit by bit.
inline void AddThree(std::uint64_t& high, std::uint64_t& low, std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  const std::uint64_t u = a ^ b;
  high = (a & b) | (u & c);
  low = u ^ c;
}

// Adds the word to the bit-sliced counts, plane by plane.
inline void AddOne(std::uint64_t* planes, int count, std::uint64_t word) {
  for (int k = 0; k < count && word != 0; ++k) {
    const std::uint64_t carry = planes[k] & word;
    planes[k] ^= word;
    word = carry;
  }
}

// Adds the terms of pairs of edge pixels, from the top bit down: for each
// bit, (first's bit * firstWeight + sum) + second's bit * secondWeight, as
// the plain algorithm adds them. Where both pixels are light both terms are
// an exact 0, so only bits where either is dark are visited.
inline void AddPairs(double& sum, std::uint64_t first, double firstWeight, std::uint64_t second,
                     double secondWeight) {
  for (std::uint64_t both = first | second; both != 0;) {
    const int shift = 63 - std::countl_zero(both);
    sum = static_cast<int>(first >> shift & 1) * firstWeight + sum;
    sum = sum + static_cast<int>(second >> shift & 1) * secondWeight;
    both &= ~(std::uint64_t{1} << shift);
  }
}

// The dark pixels of every dot's wholly covered columns (from the bit-sliced
// counts) and of the same columns in the top and bottom row. Built twice,
// with and without the processor's population count, the choice made when
// the program starts.
template <int kPieces>
__attribute__((always_inline)) inline void CountFromPlanesOf(const std::uint64_t (*planes)[DarkAreas::kWords],
                                                             int planeCount, const DarkAreas::Piece* pieces,
                                                             int width, const std::uint64_t* top,
                                                             const std::uint64_t* bottom, DarkAreas::Counts* counts) {
  for (int x = 0; x < width; ++x, pieces += kPieces) {
    int covered = 0, topDark = 0, bottomDark = 0;
    for (int p = 0; p < kPieces; ++p) {
      for (int k = 0; k < planeCount; ++k)
        covered += std::popcount(planes[k][pieces[p].Word] & pieces[p].MemoryMask) << k;
      topDark += std::popcount(top[pieces[p].Word] & pieces[p].Mask);
      bottomDark += std::popcount(bottom[pieces[p].Word] & pieces[p].Mask);
    }
    counts[x] = {covered, topDark, bottomDark};
  }
}

__attribute__((target_clones("popcnt", "default"))) void CountFromPlanes(
    const std::uint64_t (*planes)[DarkAreas::kWords], int planeCount, const DarkAreas::Piece* pieces, int perDot,
    int width, const std::uint64_t* top, const std::uint64_t* bottom, DarkAreas::Counts* counts) {
  // Every dot has the same number of pieces (unused ones are empty), so the
  // loop has no branch that depends on the dot.
  switch (perDot) {
    case 1: CountFromPlanesOf<1>(planes, planeCount, pieces, width, top, bottom, counts); break;
    case 2: CountFromPlanesOf<2>(planes, planeCount, pieces, width, top, bottom, counts); break;
    default: CountFromPlanesOf<3>(planes, planeCount, pieces, width, top, bottom, counts); break;
  }
}

}  // namespace

DarkAreas::DarkAreas(const std::vector<double>& pos, int width, int lastColumn)
    : width_(width),
      lastColumn_(lastColumn),
      words_(lastColumn / 64 + 1),
      dots_(static_cast<std::size_t>(width)),
      left_(static_cast<std::size_t>(width)),
      right_(static_cast<std::size_t>(width)),
      counts_(static_cast<std::size_t>(width)),
      estimates_(static_cast<std::size_t>(width)) {
  auto pixel = [lastColumn](int column, double weight) {
    Pixel p;
    p.Used = weight != 0 && column <= lastColumn;
    if (p.Used) {
      p.Byte = column / 8;
      p.Shift = 7 - column % 8;
      p.Word = column / 64;
      p.Mask = InMemoryOrder(std::uint64_t{1} << (63 - column % 64));
    }
    return p;
  };
  for (int x = 0; x < width; ++x) {
    Dot& dot = dots_[x];
    SplitPosition(pos[x], dot.First, dot.EdgeLeft);
    if (dot.EdgeLeft != 0) dot.EdgeLeft = 1 - dot.EdgeLeft;
    SplitPosition(pos[x + 1], dot.Last, dot.EdgeRight);
    dot.FullFirst = static_cast<std::int16_t>(dot.First + (dot.EdgeLeft != 0 ? 1 : 0));
    dot.FullLast = static_cast<std::int16_t>(dot.Last - 1);
    const int first = dot.FullFirst, last = std::min(static_cast<int>(dot.FullLast), lastColumn);
    if (first <= last) perDot_ = std::max(perDot_, last / 64 - first / 64 + 1);
    left_[x] = pixel(dot.First, dot.EdgeLeft);
    right_[x] = pixel(dot.Last, dot.EdgeRight);
  }
  // A dot spans at most 81 columns, so at most three words.
  pieces_.assign(static_cast<std::size_t>(width) * perDot_, Piece{0, 0, 0});
  for (int x = 0; x < width; ++x) {
    const int first = dots_[x].FullFirst, last = std::min(static_cast<int>(dots_[x].FullLast), lastColumn);
    for (int w = first / 64, k = 0; first <= last && w <= last / 64; ++w, ++k) {
      std::uint64_t mask = ~std::uint64_t{0};
      if (w == first / 64) mask &= ~std::uint64_t{0} >> (first % 64);
      if (w == last / 64) mask &= LeftBits(last % 64 + 1);
      pieces_[x * perDot_ + k] = {w, mask, InMemoryOrder(mask)};
    }
  }
}

void DarkAreas::LoadWords(const std::uint8_t* row, const std::uint8_t* stripEnd, std::uint64_t* words) const {
  for (int w = 0; w < words_; ++w) words[w] = stripbits::Word(row, w * 64, stripEnd);
  words[words_ - 1] &= LeftBits(lastColumn_ % 64 + 1);
}

void DarkAreas::CountColumns(const std::uint8_t* first, int rows, const std::uint8_t* stripEnd) {
  planeCount_ = std::bit_width(static_cast<unsigned>(rows));
  const std::uint64_t lastUsed = InMemoryOrder(LeftBits(lastColumn_ % 64 + 1));
  for (int w = 0; w < words_; ++w) {
    const std::uint8_t* at = first + 8 * w;
    // Every word but the last lies inside its row; the last one's bytes past
    // the row belong to the next row (or lie past the strip) and are masked.
    const bool last = w == words_ - 1;
    auto load = [&](int i) {
      const std::uint8_t* bytes = at + i * kStripRowBytes;
      std::uint64_t word = 0;
      if (!last || stripEnd - bytes >= 8) {
        std::memcpy(&word, bytes, 8);
      } else {
        std::memcpy(&word, bytes, static_cast<std::size_t>(stripEnd - bytes));
      }
      return last ? word & lastUsed : word;
    };
    // Sixteen rows at a time through a tree of carry-save adders: ones, twos,
    // fours and eights hold the low bits of every column's count, the
    // sixteens of each block go to the higher planes.
    std::uint64_t planes[kPlanes] = {};
    std::uint64_t& ones = planes[0];
    std::uint64_t& twos = planes[1];
    std::uint64_t& fours = planes[2];
    std::uint64_t& eights = planes[3];
    // Each adds its rows to the low planes and gives the carry into the
    // next plane: of four rows into fours, of eight into eights, ...
    auto fourRows = [&](int at) {
      std::uint64_t twosA, twosB, foursCarry;
      AddThree(twosA, ones, ones, load(at), load(at + 1));
      AddThree(twosB, ones, ones, load(at + 2), load(at + 3));
      AddThree(foursCarry, twos, twos, twosA, twosB);
      return foursCarry;
    };
    auto eightRows = [&](int at) {
      const std::uint64_t first = fourRows(at), second = fourRows(at + 4);
      std::uint64_t eightsCarry;
      AddThree(eightsCarry, fours, fours, first, second);
      return eightsCarry;
    };
    int i = 0;
    for (; i + 16 <= rows; i += 16) {
      const std::uint64_t first = eightRows(i), second = eightRows(i + 8);
      std::uint64_t sixteens;
      AddThree(sixteens, eights, eights, first, second);
      AddOne(planes + 4, kPlanes - 4, sixteens);
    }
    for (; i < rows; ++i) AddOne(planes, kPlanes, load(i));
    for (int k = 0; k < kPlanes; ++k) planes_[k][w] = planes[k];
  }
}

void DarkAreas::Prepare(const std::uint8_t* fullFirst, int fullRows, const std::uint8_t* top, double edgeTop,
                        const std::uint8_t* bottom, double edgeBottom, const std::uint8_t* stripEnd) {
  fullFirst_ = fullFirst;
  fullRows_ = fullRows;
  edgeTop_ = top ? edgeTop : 0;
  edgeBottom_ = bottom ? edgeBottom : 0;
  CountColumns(fullFirst, fullRows, stripEnd);
  std::fill(std::begin(topWords_), std::end(topWords_), 0);
  std::fill(std::begin(bottomWords_), std::end(bottomWords_), 0);
  if (top) LoadWords(top, stripEnd, topWords_);
  if (bottom) LoadWords(bottom, stripEnd, bottomWords_);
  EstimateAll();
}

int DarkAreas::ColumnCount(const Pixel& pixel) const {
  int count = 0;
  if (pixel.Used)
    for (int k = 0; k < planeCount_; ++k) count += ((planes_[k][pixel.Word] & pixel.Mask) != 0) << k;
  return count;
}

void DarkAreas::EstimateAll() {
  // Counts of dark pixels: wholly covered ones, and those of each edge.
  CountFromPlanes(planes_, planeCount_, pieces_.data(), perDot_, width_, topWords_, bottomWords_, counts_.data());
  for (int x = 0; x < width_; ++x) {
    const Counts& n = counts_[x];
    estimates_[x] = n.Covered + n.Top * edgeTop_ + n.Bottom * edgeBottom_ + ColumnCount(left_[x]) * dots_[x].EdgeLeft +
                    ColumnCount(right_[x]) * dots_[x].EdgeRight;
  }
}

double DarkAreas::Exact(int x) const {
  double sum = counts_[x].Covered;
  // Top and bottom edge, column by column: the top pixel's share, then the
  // bottom pixel's.
  for (int p = x * perDot_; p < (x + 1) * perDot_; ++p) {
    const std::uint64_t topBits = topWords_[pieces_[p].Word] & pieces_[p].Mask;
    const std::uint64_t bottomBits = bottomWords_[pieces_[p].Word] & pieces_[p].Mask;
    AddPairs(sum, topBits, edgeTop_, bottomBits, edgeBottom_);
  }
  // Left and right edge, row by row: the left pixel's share, then the right
  // one's. A column without a dark pixel in any of the rows is not read.
  const Pixel& left = left_[x];
  const Pixel& right = right_[x];
  const bool leftDark = ColumnCount(left) != 0, rightDark = ColumnCount(right) != 0;
  if (!leftDark && !rightDark) return sum;
  const double edgeLeft = dots_[x].EdgeLeft, edgeRight = dots_[x].EdgeRight;
  // The two columns' pixels, 64 rows at a time, the first row in the top bit.
  for (int start = 0; start < fullRows_; start += 64) {
    const int rows = std::min(fullRows_ - start, 64);
    std::uint64_t leftRows = 0, rightRows = 0;
    const std::uint8_t* row = fullFirst_ + start * kStripRowBytes;
    for (int i = 0; i < rows; ++i, row += kStripRowBytes) {
      leftRows = leftRows << 1 | (row[left.Byte] >> left.Shift & 1);
      rightRows = rightRows << 1 | (row[right.Byte] >> right.Shift & 1);
    }
    leftRows = leftDark ? leftRows << (64 - rows) : 0;
    rightRows = rightDark ? rightRows << (64 - rows) : 0;
    AddPairs(sum, leftRows, edgeLeft, rightRows, edgeRight);
  }
  return sum;
}
