// Which pixels are the shape (raised) and which the background: the dark
// ones (the rule of every format), the light ones (--negative: a white logo
// on black), or every pixel at least half opaque whatever its colour
// (--opaque: a white icon on a transparent ground). A pixel less than half
// opaque is background by the first two rules as well, so that a
// transparent ground never turns into the shape.
#pragma once

#include <cstdint>
#include <cstring>

enum class TShapeRule : std::uint8_t { DarkPixels, LightPixels, OpaquePixels };

// A pixel judged dark or light by its format's rule (its colour, or its
// palette index or bit), and opaque or not, is the shape.
constexpr bool IsShape(bool dark, bool opaque, TShapeRule rule) {
  if (!opaque) return false;
  switch (rule) {
    case TShapeRule::LightPixels: return !dark;
    case TShapeRule::OpaquePixels: return true;
    default: return dark;
  }
}

// A row of `width` pixels of a picture without transparency, judged dark (1)
// and light (0), as the rule's shape: kept, inverted, or all set; the bits
// past the width stay 0.
inline void ShapeOpaqueRow(std::uint8_t* bits, std::int64_t width, TShapeRule rule) {
  if (rule == TShapeRule::DarkPixels || width <= 0) return;
  const std::size_t bytes = static_cast<std::size_t>(width + 7) / 8;
  if (rule == TShapeRule::OpaquePixels) {
    std::memset(bits, 0xFF, bytes);
  } else {
    for (std::size_t i = 0; i < bytes; ++i) bits[i] = static_cast<std::uint8_t>(~bits[i]);
  }
  if (width % 8) bits[bytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - width % 8));
}

// A table of dark palette indices (or of a format's index rule) as the
// rule's shape, every index opaque.
template <class Table>
void ShapeOpaqueTable(Table& dark, TShapeRule rule) {
  for (auto& d : dark) d = IsShape(d, true, rule);
}
