// The fixed bytes that frame a braille graphic file: the embosser's opening
// and closing control sequences, and the end of each text line.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kGraOpening[] = {0x1B, 0x35, 0x00, 0x1B, 0x07};
inline constexpr std::uint8_t kGraClosing[] = {0x1B, 0x06, 0x1A};
inline constexpr std::uint8_t kGraLineEnd[] = {0x0D, 0x0A};
// Each text line holds four dot rows, one bit of a character each.
inline constexpr int kDotRowsPerLine = 4;
