// Paper sizes in dots: row = paper x 3 + dot distance (paper A4 vertical,
// A4 horizontal, A3 vertical; distance 2.5, 2.0, 1.6 mm); row 9 is custom.
#pragma once

#include <array>
#include <cstdint>

struct PaperSize {
  std::uint16_t Width;
  std::uint16_t Height;
};

using PaperSizeTable = std::array<PaperSize, 10>;
inline constexpr std::uint8_t kCustomSizeIndex = 9;

// The dot matrix holds every paper from 2 x 2 to these.
inline constexpr int kMinPaperSide = 2;
inline constexpr int kMaxPaperWidth = 175;
inline constexpr int kMaxPaperHeight = 270;

// Each side of the paper lies within those limits; any other size is
// refused before a dot is read or written.
constexpr bool PaperInLimits(PaperSize paper) {
  return paper.Width >= kMinPaperSide && paper.Width <= kMaxPaperWidth && paper.Height >= kMinPaperSide &&
         paper.Height <= kMaxPaperHeight;
}

inline constexpr PaperSizeTable DefaultPaperSizes{{
    {76, 112}, {95, 140}, {118, 176},
    {101, 80}, {126, 100}, {157, 124},
    {101, 160}, {126, 200}, {157, 252},
    {0, 0},
}};

// The dot distance in millimetres of the paper at table row sizeIndex. A
// custom size does not say its own: it is taken at 2.5 mm, the coarsest.
inline constexpr double kDotDistancesMm[3] = {2.5, 2.0, 1.6};
constexpr double DotDistanceMm(std::uint8_t sizeIndex) {
  return sizeIndex < kCustomSizeIndex ? kDotDistancesMm[sizeIndex % 3] : kDotDistancesMm[0];
}
