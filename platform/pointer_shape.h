// A 16 x 16 graphics pointer in the mouse driver's format, and how it is laid
// over a picture. Row 0 is the top; bit 15 of a word is the leftmost pixel.
// Per pixel: AND with the screen mask (1 keeps the colour, 0 makes it black),
// then XOR with the cursor mask over all four colour bits. So screen/cursor
// 1/0 is transparent, 0/0 black, 0/1 white, 1/1 the inverted colour.
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct PointerShape {
  std::array<std::uint16_t, 16> ScreenMask;
  std::array<std::uint16_t, 16> CursorMask;
};

// Lays the shape over a 640 x 480 picture of palette indices with its hot spot
// at (x, y); the parts outside the picture are cut off.
void DrawPointer(std::span<std::uint8_t> picture, const PointerShape& shape, int hotX, int hotY,
                 int x, int y);
