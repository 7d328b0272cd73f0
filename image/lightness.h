// The lightness rule for pictures that carry colours: a pixel is dark when
// it is at least half opaque and its lightness lies below N tenths of white,
// N being the lightness threshold (the -t switch, 1 to 9).
#pragma once

#include <cstdint>

#include "image/shape_rule.h"

constexpr int kDefaultLightness = 5;

// Lightness of an 8-bit colour, the integer part of the weighted sum.
inline unsigned Lightness(unsigned red, unsigned green, unsigned blue) {
  return (299 * red + 587 * green + 114 * blue) / 1000;
}

inline bool DarkLightness(unsigned lightness, unsigned alpha, int threshold) {
  return alpha >= 128 && 10 * lightness < 255u * static_cast<unsigned>(threshold);
}

inline bool DarkColour(unsigned red, unsigned green, unsigned blue, unsigned alpha, int threshold) {
  return DarkLightness(Lightness(red, green, blue), alpha, threshold);
}

// The same pixel as the shape of `rule` (image/shape_rule.h).
inline bool ShapeColour(unsigned red, unsigned green, unsigned blue, unsigned alpha, int threshold, TShapeRule rule) {
  return IsShape(DarkLightness(Lightness(red, green, blue), 255, threshold), alpha >= 128, rule);
}

inline void SetDarkBit(std::uint8_t* bits, int x) { bits[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7)); }
