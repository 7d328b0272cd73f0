// The dot matrix: one byte per dot, 1 raised and 0 flat, indexed
// [row][column]. It holds the largest paper; the part in use is the paper's
// width and height from the top left.
#pragma once

#include <array>
#include <cstdint>

constexpr int kMatrixRows = 271;
constexpr int kMatrixCols = 176;
using TDotMatrix = std::array<std::array<std::uint8_t, kMatrixCols>, kMatrixRows>;
