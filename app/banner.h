#pragma once

#include <string_view>

// The title line; it ends with its own line feed and carriage return.
inline constexpr std::string_view kBanner =
    "Dudivizi v1.0 2000   braille graphics from PCX and BMP pictures\n\r";
