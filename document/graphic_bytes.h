// The fixed bytes that frame a braille graphic file: the embosser's opening
// and closing control sequences.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kGraOpening[] = {0x1B, 0x35, 0x00, 0x1B, 0x07};
inline constexpr std::uint8_t kGraClosing[] = {0x1B, 0x06, 0x1A};
